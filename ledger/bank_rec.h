// What the bank reconciliation computes, without its screen: the period's checks and deposits
// of a bank account, the items its lists hold, the reconciled balance and the difference, and
// the reconciliation file kept for each account between uses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "ledger/period_trn_source.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"
#include "shell/chart_store.h"

namespace brisko::ledger {

// One check or deposit: the 5-character reference, the date as DateFmt shows it and the amount.
struct RecItem {
  std::string reference;
  std::string date;
  Currency amount;
  bool operator==(const RecItem&) const = default;
};

// The list text: reference, a tab, the date, a tab, the amount "0.00".
std::string recItemText(const RecItem& item);
// ParseRec: a list text (or an older line without tabs) back into its parts.
RecItem parseRec(const std::string& text);

struct CheckList {
  std::vector<RecItem> items;           // sorted by their texts, as the list shows them
  std::vector<std::string> suspects;    // references never listed
};
// BuildCheckList over records first..last of `trn`: consecutive records sharing reference and
// date form one item, the sum of their lines to other accounts than `bank`; an item whose sum
// is 0 is not listed. A line to the bank account with a positive amount met while its item's
// sum is still 0 and a reference above 0 makes the reference a suspect.
CheckList buildCheckList(const TrnSource& trn, std::int32_t first, std::int32_t last, const std::string& bank,
                         const std::string& dateFmt);
// "The following check(s):" ... "may have been posted to the bank account by mistake."; empty
// when there are no suspects.
std::string suspectMessage(const std::vector<std::string>& suspects);

// The account's ledger balance: balance forward plus its records up to the current period's end.
Currency glBalance(const LedgerCoaRec& account, const TrnSource& trn, const PeriodBreaks& breaks, int currentPeriod);

struct Reconciled {
  Currency reconciled;  // statement + adjustments - outstanding
  Currency difference;  // reconciled - ledger
  bool balanced() const { return difference == Currency{}; }
  std::string caption() const { return balanced() ? "Account is balanced." : "Out of balance by:"; }
};
// `amounts`: the statement balance and the five adjustments as typed.
Reconciled reconcile(const std::array<std::string, 6>& amounts, Currency outstanding, Currency ledger);

// What the file keeps of one account's reconciliation.
struct RecFile {
  std::array<std::string, 5> descriptions;
  std::array<std::string, 6> amounts;  // statement balance, then the five adjustments
  std::vector<std::string> outstanding;  // item texts
  bool empty() const;
};
// KVGL.REC for the configured bank account, else the trimmed account and ".REC".
std::string reconciliationFileName(const std::string& account, const std::string& configuredBank);
// An account whose file name would leave the data folder ("/", "\", NUL, "." or "..") is not
// taken as a bank account.
bool usableBankAccount(const std::string& account);
// Reads `path`; what could be read stands, the rest stays empty. nullopt when there is no file.
std::optional<RecFile> readRecFile(const std::string& path);
// Writes the file anew (each line one double-quoted value, CR LF), or deletes it when the
// reconciliation is empty. The old file stays whole when the write fails.
FileError saveRecFile(const std::string& path, const RecFile& rec);
// A double quote would end a value early: descriptions refuse it.
inline bool descriptionKeyAllowed(int keyAscii) { return keyAscii != '"'; }

// LoadRecFile's matching: each outstanding item is found again in the period's list. An item
// whose entry changed its amount is replaced by the list's item of the same reference and date.
struct Matched {
  std::vector<std::string> outstanding;  // the items, replaced where the list changed them
  std::vector<bool> selected;            // per item of the check list
  Currency total;
};
Matched matchOutstanding(const std::vector<std::string>& outstanding, const std::vector<RecItem>& list);

}  // namespace brisko::ledger
