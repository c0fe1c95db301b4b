/*
 * Builds a table of balances sorted by customer code, then adds each transaction to its customer's
 * entry through a binary search. The status lookup uses the same search, so a table handed to it
 * must keep that order. A read error on either file ends the work with an empty table.
 */
#include "labels/customer_balances.h"

#include <algorithm>
#include <cstdint>

#include "formats/payables/deleted_code.h"
#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "labels/source_files.h"
#include "library/customers/customer_rec.h"

namespace brisko {

namespace {

CustBalanceTable storedBalances(ConstBytes cus) {
  CustBalanceTable table;
  if (isCurrentCustomerFile(cus.size())) {
    const std::size_t n = cus.size() / CustomerRec::kFileLength;
    for (std::size_t i = 0; i < n; ++i) {
      const CustomerRec c = CustomerRec::fromBytes(cus.subspan(i * CustomerRec::kFileLength, CustomerRec::kFileLength));
      table.push_back({c.Code, c.BalanceForward});
    }
    // Stable sorting keeps file order among equal codes, and findCode returns the first of them,
    // so that entry takes the transactions.
    std::stable_sort(table.begin(), table.end(),
                     [](const CustBalanceRec& a, const CustBalanceRec& b) { return a.Code < b.Code; });
    auto deleted = std::find_if(table.begin(), table.end(),
                                [](const CustBalanceRec& r) { return r.Code == kDeletedCode; });
    // Cuts from the first deleted code through the end of the sorted table; with none found the
    // range is empty.
    table.erase(deleted, table.end());
  } else {
    // The older form in file order; its live records come before the first deleted one.
    const std::size_t n = cus.size() / OldCustomerRec::kLength;
    for (std::size_t i = 0; i < n; ++i) {
      const OldCustomerRec c = OldCustomerRec::decode(cus.subspan(i * OldCustomerRec::kLength, OldCustomerRec::kLength));
      if (c.CustomerCode == kDeletedCode) break;
      table.push_back({c.CustomerCode, c.BalanceForward});
    }
    // Sorting comes after the cut here, since the cut depends on file order; findCode still needs
    // the sorted result.
    std::stable_sort(table.begin(), table.end(),
                     [](const CustBalanceRec& a, const CustBalanceRec& b) { return a.Code < b.Code; });
  }
  return table;
}

// Index of the entry with `code`, or the table's size when there is none.
std::size_t findCode(const CustBalanceTable& table, const std::string& code) {
  auto it = std::lower_bound(table.begin(), table.end(), code,
                             [](const CustBalanceRec& r, const std::string& c) { return r.Code < c; });
  return it != table.end() && it->Code == code ? static_cast<std::size_t>(it - table.begin()) : table.size();
}

}  // namespace

CustBalanceTable ComputeCustomerBalances(const std::string& dataPath, FileError* err) {
  std::vector<std::uint8_t> cus;
  std::vector<std::uint8_t> inv;
  FileError e = readSourceFile(dataPath, "KVAR.CUS", cus);
  // Skipped after a failure above, so `err` gets the first error.
  if (!e) e = readSourceFile(dataPath, "KVAR.INV", inv);
  if (err) *err = e;
  if (e) return {};
  CustBalanceTable table = storedBalances(cus);
  // The division drops a partial last record.
  const std::size_t n = inv.size() / ReceivablesInvRec::kLength;
  for (std::size_t i = 0; i < n; ++i) {
    const ReceivablesInvRec t = ReceivablesInvRec::decode(
        ConstBytes(inv).subspan(i * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength));
    // findCode's not-found value is the table's size, so a transaction for an unlisted customer is
    // passed over.
    if (std::size_t k = findCode(table, t.CustomerCode); k < table.size()) table[k].Balance += t.Amount;
  }
  return table;
}

int GetBalanceStatus(const CustBalanceTable& table, const std::string& code) {
  const std::size_t k = findCode(table, code);
  // The size test must come first, as it keeps the index in range; an unknown code gets the same
  // class as a debit balance.
  if (k == table.size() || table[k].Balance.raw() > 0) return 1;
  return table[k].Balance.isZero() ? -1 : -2;
}

}  // namespace brisko
