// One budgeted account of KVBUDGET.DAT: 148 bytes, the account and 17 currency slots (slot 0
// the prior year's balance forward, 1..P the periods, P+1 the row total), then two reserved
// fields carried unchanged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko::budget {

inline constexpr int kBudgetSlots = 17;
inline constexpr int kMaxBudgetPeriods = 15;
inline constexpr int kMaxPeriodHeadings = 15;
using Slots = std::array<Currency, kBudgetSlots>;

struct BudgetDatRec {
  static constexpr std::size_t kLength = 148;

  std::string Account = std::string(4, '\0');  // the stored bytes: zero in a row never filled
  Slots Slot{};
  std::array<std::uint8_t, 8> Reserved{};

  void decode(ConstBytes rec);
  static BudgetDatRec fromBytes(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko::budget
