// The marked-check run without its printing: which marked invoices each check pays, the lines
// of its stub, its number, and the recording of the paid invoices as check lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "payables/payables_state.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"

namespace brisko::payables {

// One line of a stub: a run of the check's invoices with one invoice number, its first
// invoice's date and number and their sum.
struct StubLine {
  DayNumber invoiceDate = 0;
  std::string invoiceNumber;
  Currency amount;
};

struct PlannedCheck {
  std::string vendorCode;
  std::string number;  // 5 characters
  Currency total;
  std::vector<std::int32_t> positions;  // the paid invoices' places in the unpaid list, 1-based
  std::vector<StubLine> lines;
};

struct CheckRunPlan {
  std::vector<PlannedCheck> checks;
  std::string nextNumber;  // what NextCheckNumber becomes; "" when the run's number is no number
  bool wrapped = false;    // 99999 was used
};

// Scans the unpaid invoices in list order (`unpaid[0]` is position 1). Each still-marked
// invoice starts a group of the marked invoices of its vendor from there on, as many as give
// `stubCapacity` stub lines; a group whose total is not above zero is no check, and its later
// invoices may start smaller groups. Checks are numbered from `firstNumber` on; a number that
// is no number stays on every check.
CheckRunPlan planCheckRun(const std::vector<PayablesInvRec>& unpaid, int stubCapacity, const std::string& firstNumber);

// Records the planned checks: every paid invoice gets the check date, its check's number and
// no mark, in one rewrite of KVAP.INV; it leaves the unpaid list (the rest keep their order)
// for the end of the checks list, and the totals follow.
FileError recordCheckRun(PayablesState& state, const CheckRunPlan& plan, DayNumber checkDate);

}  // namespace brisko::payables
