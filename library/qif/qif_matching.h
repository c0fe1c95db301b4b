// Matching imported transactions to the ledger's accounts and to the vendors, and the
// amounts payables books: payments, negative in a QIF file, become positive, deposits
// negative. Letters are compared without regard to case; a blank text matches nothing.
#pragma once

#include <string>
#include <vector>

#include "formats/ledger/ledger_coa.h"
#include "formats/payables/vendor_rec.h"
#include "library/qif/qif_trn_rec.h"

namespace brisko::qif {

// The chart's entry accounts in file order, and the first income (type 3 or 7) and expense
// (type 6 or 8) account among them ("" when there is none).
struct QifChart {
  std::vector<LedgerCoaRec> accounts;
  std::string firstIncome;
  std::string firstExpense;
};
QifChart qifChartOf(const std::vector<LedgerCoaRec>& chart);

// A zero line amount is the total.
void completeAmount(QifTrnRec& t);

// The transaction's account, from the first test that finds one: its category equal to an
// account's description, its category's first four characters equal to an account number,
// then the same two tests with its memo.
void mapCategory(QifTrnRec& t, const QifChart& chart);

// The transaction's vendor, from the first test that finds one: its payee equal to a
// vendor's first name line, the payee's first ten characters equal to a code, the memo equal
// to a name, the memo's or else the category's first ten characters equal to a code. A
// transaction still without an account takes the vendor's default account.
void mapPayee(QifTrnRec& t, const std::vector<VendorRec>& vendors);

// The rest: no account: the first income account for an amount above 0, else the first
// expense account, else `defaultAccount`; no vendor: "DEPOSITS" above 0, else "EXPENSES";
// an amount not on the default account changes sign.
void settleTransaction(QifTrnRec& t, const QifChart& chart, const std::string& defaultAccount);

}  // namespace brisko::qif
