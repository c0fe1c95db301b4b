// Payroll's fixed name tables: the kinds of other income and of deduction slots that the
// configuration stores as indexes, the amount column titles and the pay-period list.
#pragma once

#include <array>
#include <string_view>

namespace brisko::payroll {

// Each value is also the position of its title in IncomeTypeNames, so 11 shows "Tips Decl".
// Configurations already saved hold these numbers, so a new kind goes at the end; renumbering
// would change what existing slots mean.
enum IncomeType : int {
  kIncomeNotUsed = 0,
  kIncome401k = 1,
  kIncomeAutoAllow = 2,
  kIncomeBonus = 3,
  kIncomeCafeteria = 4,
  kIncomeCommissions = 5,
  kIncomeExpReimb = 6,
  kIncomeMisc = 7,
  kIncomeOther = 8,
  kIncomeRetirement = 9,
  kIncomeSect125 = 10,
  kIncomeTipsDecl = 11,
  kIncomeVacation = 12,
  kIncomePiecework = 13,
};

// Follows the same rule with DeductionTypeNames: 11 shows "WA L&I". The numbering is separate from
// the income kinds, where 11 is something else.
enum DeductionType : int {
  kDedNotUsed = 0,
  kDedMisc = 1,
  kDedStateWh = 2,
  kDedLocalWh = 3,
  kDedSdiTax = 4,
  kDedMedIns = 5,
  kDedTips = 6,
  kDedRetirement = 7,
  kDedOther = 8,
  kDedNycWh = 9,
  kDedAdvEic = 10,
  kDedWaLi = 11,
  kDedDraw = 12,
  kDedUnion = 13,
  kDedFixed1 = 14,
  kDedFixed2 = 15,
};

inline constexpr std::array<std::string_view, 14> IncomeTypeNames = {
    "{not used}", "401 K Plan", "Auto Allow", "Bonus",    "Cafeteria", "Commissions", "Exp Reimb",
    "Misc Inc",   "Other Inc",  "Retirement", "Sect 125", "Tips Decl", "Vacation",    "Piecework"};

// Keep the order and the length in step with DeductionType: a missing title at the end would still
// compile and leave an empty one.
inline constexpr std::array<std::string_view, 16> DeductionTypeNames = {
    "Not Used",  "Misc Ded",  "State WH", "Local WH", "SDI Tax", "Med Ins", "Tips Ded",    "Retiremnt",
    "Other Ded", "NYC WH",    "Adv EIC",  "WA L&I",   "Draw",    "Union",   "Fixed Ded 1", "Fixed Ded 2"};

inline constexpr std::array<std::string_view, 4> AmountColumnTitles = {"Gross", "Fed WH", "Soc Sec",
                                                                       "Medicare"};

struct PayPeriodChoice {
  std::string_view name;
  // Pay periods in a year: semi-monthly is 2 x 12 = 24, biweekly 52 / 2 = 26.
  int periods;
};
// Runs from most to fewest periods. Loading replaces a default of 0 periods with 26, which is the
// Biweekly entry here.
inline constexpr std::array<PayPeriodChoice, 7> PayPeriodList = {{{"Daily", 260},
                                                                   {"Weekly", 52},
                                                                   {"Biweekly", 26},
                                                                   {"Semi-monthly", 24},
                                                                   {"Monthly", 12},
                                                                   {"Quarterly", 4},
                                                                   {"Annually", 1}}};

}  // namespace brisko::payroll
