// In-place sorts of the programs' transaction, invoice and charge arrays. Each array holds
// the caller's data followed by one spare element, which is not sorted and stays last.
// Sorts are stable: elements with equal keys keep their previous order. Texts compare
// with a to z taken as A to Z; dates and amounts compare as exact numbers. A key text that
// is not one of a routine's keys leaves the array as it is.
#pragma once

#include <span>
#include <string>

#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/receivables/receivables_inv_rec.h"

namespace brisko {

// A receivables sales code and the ledger account its charges post to.
struct SalesCodeAccount {
  std::string SalesCode;  // 4
  std::string Account;    // 4
};

}  // namespace brisko

// Key "0" Description, "1" Reference, "2" TrnDate, "3" Account, "4" Amount.
void GLSORTTRN(std::span<brisko::LedgerTrnRec> trns, const std::string& key);

// Key "0" VendorCode, "1" InvoiceDate, "2" CheckNumber, "3" DueDate, "4" CheckDate,
// "5" InvoiceNumber, "6" Account, "7" Amount. `invoices` starts with element 1.
void APSORTINV(std::span<brisko::PayablesInvRec> invoices, const std::string& key);

// Key "0" CustomerCode, "1" TransDate, "2" Reference (the invoice number), "3" SalesCode,
// "4" Amount, "9" the ledger account of the charge's sales code in `salesCodeAccounts`
// (first pair whose code matches without regard to case; charges of a code not in the table
// sort after all others). `charges` starts with element 1; elements from `start` on are
// sorted, start 0 or less meaning element 1.
void ARSORTINV(std::span<brisko::ReceivablesInvRec> charges, const std::string& key,
               std::span<const brisko::SalesCodeAccount> salesCodeAccounts, int start);
