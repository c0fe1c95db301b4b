/*
 * Derives the captions for fixed deductions and retirement from the configuration's six deduction
 * slots. A caption stays empty when no slot has its type, and a later slot of the same type
 * replaces an earlier one.
 */
#include "payroll/program/deduction_captions.h"

#include <algorithm>

#include "payroll/entry/payroll_types.h"
#include "runtime/text.h"

namespace brisko::payroll {

FixedDedCaptions SetFixedDedCaptions(const PayrollCfgRec& cfg) {
  FixedDedCaptions c;
  // Only the first three other incomes count.
  const bool retirementIncome = std::any_of(cfg.OtherIncomeType.begin(), cfg.OtherIncomeType.begin() + 3,
                                            [](std::int16_t t) { return t == kIncome401k || t == kIncomeRetirement; });
  for (std::size_t slot = 0; slot < 6; ++slot) {
    const std::string heading = trimText(cfg.DedSlotHeading[slot]);
    // A heading of blanks is empty after trimming and takes the fallback.
    auto orDefault = [&heading](const char* fallback) { return heading.empty() ? std::string(fallback) : heading; };
    switch (cfg.DedSlotType[slot]) {
      case kDedRetirement:
        if (retirementIncome) c.RetirementCaption = orDefault("Retiremnt");
        break;
      case kDedFixed1:
        c.FixedDed1Caption = orDefault("Fxd Ded 1");
        break;
      case kDedFixed2:
        c.FixedDed2Caption = orDefault("Fxd Ded 2");
        break;
      default:
        break;
    }
    // Slots count from 0, so this means the fifth and sixth, with any type above 0.
    if (slot >= 4 && cfg.DedSlotType[slot] > 0) c.ManyDeductions = true;
  }
  return c;
}

}  // namespace brisko::payroll
