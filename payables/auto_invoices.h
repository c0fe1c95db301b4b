// Records that join the current period from outside the registers: the vendors' standing
// monthly charges dated this month (an unpaid invoice due on the charge's day, or for a day of
// 0 or below a check line "AUTO1"/"AUTO2" dated the day's absolute value), and the
// transactions of an imported QIF file as check lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "library/qif/qif_trn_rec.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::payables {

struct AutoVendor {
  VendorRec vendor;
  VendorMemoRec memo;  // the descriptions of the two charges
};

struct AutoRun {
  std::vector<PayablesInvRec> records;  // in vendor order, charge 1 before charge 2
  Currency checkTotal;
  Currency invoiceTotal;
  bool anyCheck = false;
};

// The records of every filled charge (amount above 0.009, an account), at most `room` of them.
AutoRun autoInvoices(const std::vector<AutoVendor>& vendors, DayNumber today, std::int32_t room);

// What the run shows when it wrote checks: each total (as the library spells amounts) with its
// words, and their sum.
std::string autoChecksText(const AutoRun& run);

// The check lines of QIF transactions, dated by their date texts in `dateFmt` (years up to
// 1979 a century on). A date that is no date stops the import: `badEntry` is its number (from
// 1) and no line is returned.
struct QifLines {
  std::vector<PayablesInvRec> records;
  std::size_t badEntry = 0;
};
QifLines qifCheckLines(const std::vector<QifTrnRec>& entries, const std::string& dateFmt, DayNumber today);

}  // namespace brisko::payables
