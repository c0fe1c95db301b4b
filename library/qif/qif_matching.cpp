/*
 * Turns parsed QIF transactions into payables entries by filling in account, vendor and booking
 * amount. The steps hand over through the transaction itself: a blank Account or VendorCode means
 * "not found yet", so each later step fills only what earlier ones left open. The line amount must
 * be completed before settling, because its sign picks the fallbacks. Settling comes last and
 * flips that sign, so it runs once per transaction.
 */
#include "library/qif/qif_matching.h"

#include <cstdint>
#include <functional>
#include <limits>

#include "library/sorts/sort_key.h"

namespace brisko::qif {

namespace {

bool blank(const std::string& text) { return rtrimText(text).empty(); }

// Both at `width` characters, letters a to z taken as A to Z.
bool sameText(const std::string& a, const std::string& b, std::size_t width) {
  // Only `a` needs the blank test, since a `b` equal to it cannot be blank either. Padding to one
  // width lets "410 Misc" at width 4 equal the account "410 ".
  return !blank(fixedText(a, width)) &&
         compareFolded(fixedText(a, width), fixedText(b, width)) == 0;
}

bool isIncome(const LedgerCoaRec& a) { return a.AccountType == 3 || a.AccountType == 7; }
bool isExpense(const LedgerCoaRec& a) { return a.AccountType == 6 || a.AccountType == 8; }

Currency negated(Currency c) {
  const std::int64_t raw = c.raw();
  // The lowest 64-bit value has no positive counterpart, so it becomes the highest one instead of
  // overflowing.
  return raw == std::numeric_limits<std::int64_t>::min()
             ? Currency::fromRaw(std::numeric_limits<std::int64_t>::max())
             : -c;
}

// The first candidate passing the first test that any candidate passes; null for none.
template <typename T>
const T* firstMatch(const std::vector<T>& candidates,
                    std::initializer_list<std::function<bool(const T&)>> tests) {
  // Tests form the outer loop, so a later candidate passing an earlier test beats an earlier
  // candidate passing a later one. The result points into `candidates`.
  for (const auto& test : tests) {
    for (const T& c : candidates) {
      if (test(c)) return &c;
    }
  }
  return nullptr;
}

}  // namespace

QifChart qifChartOf(const std::vector<LedgerCoaRec>& chart) {
  QifChart c;
  for (const LedgerCoaRec& a : chart) {
    if (!a.isEntryAccount()) continue;
    c.accounts.push_back(a);
    if (c.firstIncome.empty() && isIncome(a)) c.firstIncome = a.Account;
    if (c.firstExpense.empty() && isExpense(a)) c.firstExpense = a.Account;
  }
  return c;
}

void completeAmount(QifTrnRec& t) {
  // With T-20 and U-5 the line stays -5; a split line's total is zero, so its own zero amount
  // stays zero.
  if (t.LineAmount.isZero()) t.LineAmount = t.TotalAmount;
}

void mapCategory(QifTrnRec& t, const QifChart& chart) {
  const std::string memo = fixedText(t.Memo, 27);
  const LedgerCoaRec* found = firstMatch<LedgerCoaRec>(
      chart.accounts,
      {[&](const LedgerCoaRec& a) { return sameText(t.Category, a.Description, 27); },
       [&](const LedgerCoaRec& a) { return sameText(t.Category, a.Account, 4); },
       [&](const LedgerCoaRec& a) { return sameText(memo, a.Description, 27); },
       [&](const LedgerCoaRec& a) { return sameText(memo, a.Account, 4); }});
  if (found) {
    t.Account = found->Account;
    t.AccountSource = QifTrnRec::kMatched;
  }
}

void mapPayee(QifTrnRec& t, const std::vector<VendorRec>& vendors) {
  const VendorRec* found = firstMatch<VendorRec>(
      vendors, {[&](const VendorRec& v) { return sameText(t.Payee, v.NameLine1, 32); },
                [&](const VendorRec& v) { return sameText(t.Payee, v.Code, 10); },
                [&](const VendorRec& v) { return sameText(t.Memo, v.NameLine1, 32); },
                [&](const VendorRec& v) { return sameText(t.Memo, v.Code, 10); },
                [&](const VendorRec& v) { return sameText(t.Category, v.Code, 10); }});
  if (!found) return;
  t.VendorCode = found->Code;
  t.VendorSource = QifTrnRec::kMatched;
  // An account found by category or memo wins over the vendor's default.
  if (blank(t.Account) && !blank(found->DefaultAccount)) {
    t.Account = found->DefaultAccount;
    t.AccountSource = QifTrnRec::kMatched;
  }
}

void settleTransaction(QifTrnRec& t, const QifChart& chart, const std::string& defaultAccount) {
  // Taken before the sign changes below; a zero amount counts as an expense.
  const bool deposit = t.LineAmount > Currency();
  if (blank(t.Account)) {
    const std::string& first = deposit ? chart.firstIncome : chart.firstExpense;
    if (!first.empty()) {
      t.Account = first;
      t.AccountSource = QifTrnRec::kMatched;
    } else {
      t.Account = defaultAccount;
      t.AccountSource = QifTrnRec::kDefault;
    }
  }
  if (blank(t.VendorCode)) {
    t.VendorCode = deposit ? "DEPOSITS" : "EXPENSES";
    t.VendorSource = QifTrnRec::kDefault;
  }
  // A payment of -50.00 becomes 50.00 here, and a deposit of 500.00 becomes -500.00.
  if (t.AccountSource != QifTrnRec::kDefault) t.LineAmount = negated(t.LineAmount);
}

}  // namespace brisko::qif
