/*
 * Works out the notices of the start from a day number and the pay periods, and hands them back as
 * messages for the caller to show. The one function that touches the disk reads the pay periods
 * straight from KVPR.CFG.
 */
#include "payroll/program/start_checks.h"

#include <vector>

#include "payroll/entry/payroll_load.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko::payroll {

namespace {
constexpr std::size_t kDefaultPayPeriodsAt = 158;
const std::string kWarningHead =
    "WARNING: This program contains " + std::to_string(kTaxTableYear) + " tax tables.\n\n";
}  // namespace

int payrollLookAheadDays(int payPeriods) {
  switch (payPeriods) {
    case 12: return 30;
    case 24: return 15;
    case 26: return 14;
    case 52: return 7;
    default: return 0;
  }
}

int defaultPayPeriodsIn(const std::string& dataPath) {
  std::vector<std::uint8_t> raw;
  // The value takes two bytes, at 158 and 159, so a file under 160 bytes counts as having none.
  if (readRegularFile(findDataFile(dataPath, "KVPR.CFG"), raw) || raw.size() < kDefaultPayPeriodsAt + 2) return 0;
  return getI16(ConstBytes(raw.data(), raw.size()), kDefaultPayPeriodsAt);
}

std::optional<PayrollMessage> taxTableWarning(DayNumber today, int payPeriods) {
  const int year = civilDateOf(today).year;
  // With 26 pay periods 12/10/2004 looks ahead 14 days to 12/24/2004 and warns, while 12/20/2004
  // reaches 01/03/2005 and does not.
  if (civilDateOf(today + payrollLookAheadDays(payPeriods)).year < kTaxTableYear) {
    const std::string before = std::to_string(kTaxTableYear - 1);
    return PayrollMessage{kWarningHead + "If you have not completed the last payroll for " + before +
                              ", click Abort, then reinstall the " + before + " version.",
                          2, {"&Ignore", "&Abort"}, 0};
  }
  if (year > kTaxTableYear) {
    return PayrollMessage{kWarningHead + "System date is " + std::to_string(year), 3, {"&Continue"}, 0};
  }
  return std::nullopt;
}

TaxTableNote taxTableNote(DayNumber today) {
  return {"This Program Contains " + std::to_string(kTaxTableYear) + " Tax Tables",
          civilDateOf(today).year != kTaxTableYear};
}

ReminderStep reminderStep(DayNumber today, bool reminderHidden) {
  const CivilDate d = civilDateOf(today);
  // The flag is cleared in the other eleven months, so hiding the reminder lasts for one December.
  if (d.month != 12) return reminderHidden ? ReminderStep::ClearHidden : ReminderStep::Nothing;
  return !reminderHidden && d.year == kTaxTableYear ? ReminderStep::Show : ReminderStep::Nothing;
}

PayrollMessage reminderMessage() {
  return {"The " + std::to_string(kProgramYear) +
              " payroll program, with updated tax calculations and tax forms, can now be ordered.",
          18, {"&Hide this message", "&Order Now from ", "&Print Order Form"}, 0};
}

}  // namespace brisko::payroll
