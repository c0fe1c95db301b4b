// The paycheck screen's rules, free of the screen: hours typed as hours and minutes, the
// check counters, the pay-period list, the amount boxes' tab order and the number a new
// check proposes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_store.h"

namespace brisko::payroll {

// "7:30" is 7.5 hours and "7:20" 7.33 (minutes to cents of an hour); any other text its number.
float hoursOfText(std::string_view text);

// Index into PayPeriodList of a check's periods a year: Biweekly for anything unlisted.
int paycheckPeriodIndex(int periods);

// "Check:" counters, "n of m", for the check at `checkPos` (CheckCount while adding) dated
// `date`: over the year and over the checks of the same date.
struct CheckCounters {
  std::string year;
  std::string sameDate;
};
CheckCounters checkCounters(const PayrollStore& s, int checkPos, bool adding, DayNumber date);

// The tab order of amount boxes 1 to 9 as the positions each is given in turn, last first:
// after-the-fact mode puts the titled boxes right after the hours (8 on) and the untitled at
// the end (30 + box); otherwise all stand at 40 and only manually entered deductions follow
// the hours, in slot order.
struct TabPlacement {
  int box;
  int position;
};
std::vector<TabPlacement> amountTabPlacements(bool afterTheFact, const std::array<std::string, 10>& titles,
                                              const PayrollCfgRec& cfg);

// The number a new check proposes: one above the base (the MICR next number for blank stock);
// without a base, one above the last numbered check before a direct-deposit mark, nothing for
// a blank number, any other text kept.
std::string proposedCheckNumber(std::string base, bool micr, std::string_view micrNext,
                                std::string_view currentNumber, const PayrollStore& s);

}  // namespace brisko::payroll
