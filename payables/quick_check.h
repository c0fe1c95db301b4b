// The rules of the quick check that need no screen: the sort code made from a payee's name,
// a temporary payee's code, and the check record written after the current period's last
// record.
#pragma once

#include <string>
#include <string_view>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "payables/payables_state.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"

namespace brisko::payables {

// The payee's last word followed by the words before it, upper case, ten characters at
// most ("John Smith" gives SMITHJOHN); a last word of ten characters or more stands alone.
// The name is line 1, or line 2 when line 1 is blank; "" when both are.
std::string DeriveVendorCode(std::string_view nameLine1, std::string_view nameLine2);

// The code a temporary payee is stored under: "~" in front, cut to ten characters.
std::string temporaryVendorCode(std::string_view code);

// What the dialog's boxes give the check.
struct QuickCheck {
  std::string vendorCode;
  std::string checkNumber;
  std::string invoiceNumber;
  std::string account;
  Currency amount;      // rounded to cents
  DayNumber checkDate;  // also the invoice and due date
};
PayablesInvRec quickCheckRecord(const QuickCheck& check);

// Adds the check after the current period's last record, into the checks list and its
// total; the period's break in `cfg` grows by one. The caller writes `cfg` at once.
FileError writeQuickCheckRecord(PayablesState& state, PayablesCfgRec& cfg, const PayablesInvRec& rec);

}  // namespace brisko::payables
