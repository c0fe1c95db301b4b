/*
 * Converts a budget record between its stored bytes and its fields, with encode writing to the
 * offsets decode reads. Four account bytes and 17 slots of 8 end at 140, where the reserved bytes
 * begin.
 */
#include "budget/budget_dat_rec.h"

#include <algorithm>
#include <cstring>

namespace brisko::budget {

void BudgetDatRec::decode(ConstBytes rec) {
  Account = getText(rec, 0, 4);
  for (int i = 0; i < kBudgetSlots; ++i) {
    Slot[static_cast<std::size_t>(i)] = Currency::fromRaw(getI64(rec, 4 + 8 * static_cast<std::size_t>(i)));
  }
  std::memcpy(Reserved.data(), rec.data() + 140, Reserved.size());
}

BudgetDatRec BudgetDatRec::fromBytes(ConstBytes rec) {
  BudgetDatRec out;
  out.decode(rec);
  return out;
}

void BudgetDatRec::encode(Bytes rec) const {
  // Zeroed first so that a short account leaves no old bytes behind it; a longer one is cut to
  // four.
  std::memset(rec.data(), 0, 4);
  std::memcpy(rec.data(), Account.data(), std::min<std::size_t>(4, Account.size()));
  for (int i = 0; i < kBudgetSlots; ++i) {
    putI64(rec, 4 + 8 * static_cast<std::size_t>(i), Slot[static_cast<std::size_t>(i)].raw());
  }
  std::memcpy(rec.data() + 140, Reserved.data(), Reserved.size());
}

}  // namespace brisko::budget
