/*
 * Sorts ledger, payables and receivables arrays in place by a key chosen with a short text. Each
 * public sort looks up a function that makes a SortKey from an element, cuts off the spare last
 * element with sortedRange and hands both to sortRange. That builds every key before anything
 * moves and leaves the stable reordering to reorderByKeys. An unknown key text finds no function,
 * so nothing is moved.
 */
#include "library/sorts/record_sorts.h"

#include <optional>
#include <vector>

#include "library/sorts/sort_key.h"
#include "runtime/bytes.h"

namespace brisko {
namespace {

// The caller's data: every element but the spare last one, from element `first` (0-based).
template <typename T>
std::span<T> sortedRange(std::span<T> all, std::size_t first = 0) {
  // The size test comes first because size() - 1 would wrap around on an empty span. With 5
  // elements and first 1, the result covers indexes 1 to 3.
  if (all.size() < 2 || first >= all.size() - 1) return {};
  return all.subspan(first, all.size() - 1 - first);
}

template <typename T, typename KeyOf>
void sortRange(std::span<T> range, KeyOf keyOf) {
  std::vector<SortKey> keys;
  keys.reserve(range.size());
  for (const T& element : range) keys.push_back(keyOf(element));
  reorderByKeys(range, keys);
}

using LedgerKeyOf = SortKey (*)(const LedgerTrnRec&);

// The lambdas capture nothing, so they convert to plain function pointers. The text must match
// exactly: "01" selects nothing.
std::optional<LedgerKeyOf> ledgerKey(const std::string& key) {
  if (key == "0") return [](const LedgerTrnRec& t) { return textSortKey(t.Description, 21); };
  if (key == "1") return [](const LedgerTrnRec& t) { return textSortKey(t.Reference, 5); };
  if (key == "2") return [](const LedgerTrnRec& t) { return numberSortKey(t.TrnDate); };
  if (key == "3") return [](const LedgerTrnRec& t) { return textSortKey(t.Account, 4); };
  if (key == "4") return [](const LedgerTrnRec& t) { return numberSortKey(t.Amount.raw()); };
  return std::nullopt;
}

using PayablesKeyOf = SortKey (*)(const PayablesInvRec&);

// These numbers differ from APSORTDISPLAY's columns: "0" is the vendor code here but the check
// number there.
std::optional<PayablesKeyOf> payablesKey(const std::string& key) {
  if (key == "0") return [](const PayablesInvRec& r) { return textSortKey(r.VendorCode, 10); };
  if (key == "1") return [](const PayablesInvRec& r) { return numberSortKey(r.InvoiceDate); };
  if (key == "2") return [](const PayablesInvRec& r) { return textSortKey(r.CheckNumber, 5); };
  if (key == "3") return [](const PayablesInvRec& r) { return numberSortKey(r.DueDate); };
  if (key == "4") return [](const PayablesInvRec& r) { return numberSortKey(r.CheckDate); };
  if (key == "5") return [](const PayablesInvRec& r) { return textSortKey(r.InvoiceNumber, 14); };
  if (key == "6") return [](const PayablesInvRec& r) { return textSortKey(r.Account, 4); };
  if (key == "7") return [](const PayablesInvRec& r) { return numberSortKey(r.Amount.raw()); };
  return std::nullopt;
}

using ReceivablesKeyOf = SortKey (*)(const ReceivablesInvRec&);

// Key "9" is absent because it needs the sales code table; ARSORTINV handles it before coming
// here.
std::optional<ReceivablesKeyOf> receivablesKey(const std::string& key) {
  if (key == "0") return [](const ReceivablesInvRec& r) { return textSortKey(r.CustomerCode, 10); };
  if (key == "1") return [](const ReceivablesInvRec& r) { return numberSortKey(r.TransDate); };
  if (key == "2") return [](const ReceivablesInvRec& r) { return textSortKey(r.Reference, 14); };
  if (key == "3") return [](const ReceivablesInvRec& r) { return textSortKey(r.SalesCode, 4); };
  if (key == "4") return [](const ReceivablesInvRec& r) { return numberSortKey(r.Amount.raw()); };
  return std::nullopt;
}

// Searches the table for each charge and takes the first match. Both codes are brought to 4
// characters before comparing, so a shorter code equals its blank-padded form.
SortKey salesAccountKey(const ReceivablesInvRec& charge, std::span<const SalesCodeAccount> table) {
  const std::string code = fixedText(charge.SalesCode, 4);
  for (const SalesCodeAccount& pair : table) {
    if (compareFolded(fixedText(pair.SalesCode, 4), code) == 0) return textSortKey(pair.Account, 4);
  }
  // A deleted sales code: its charges form one group after all accounts.
  return SortKey{1, {}, 0};
}

}  // namespace
}  // namespace brisko

void GLSORTTRN(std::span<brisko::LedgerTrnRec> trns, const std::string& key) {
  using namespace brisko;
  if (auto keyOf = ledgerKey(key)) sortRange(sortedRange(trns), *keyOf);
}

void APSORTINV(std::span<brisko::PayablesInvRec> invoices, const std::string& key) {
  using namespace brisko;
  if (auto keyOf = payablesKey(key)) sortRange(sortedRange(invoices), *keyOf);
}

void ARSORTINV(std::span<brisko::ReceivablesInvRec> charges, const std::string& key,
               std::span<const brisko::SalesCodeAccount> salesCodeAccounts, int start) {
  using namespace brisko;
  // Turns the 1-based start into an index: 3 gives 2. Values of 1 or less are caught before the
  // cast, where a negative one would become huge.
  const std::size_t first = start <= 1 ? 0 : static_cast<std::size_t>(start - 1);
  std::span<ReceivablesInvRec> range = sortedRange(charges, first);
  if (key == "9") {
    sortRange(range,
              [&](const ReceivablesInvRec& r) { return salesAccountKey(r, salesCodeAccounts); });
  } else if (auto keyOf = receivablesKey(key)) {
    sortRange(range, *keyOf);
  }
}
