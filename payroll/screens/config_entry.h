// The configuration screen's rules, free of the screen: how limits and rates are shown and
// read back, the heading a slot keeps, the unemployment-tax rows that take the federal figures,
// and the exemption bits that follow deduction slots whose type changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/payroll/payroll_cfg_rec.h"

namespace brisko::payroll {

// A deduction slot's limit: "None" above 1000000, "Hours" for WA L&I, else its shortest form.
std::string formatDedLimit(float limit, int type);
// Read back: 1e30 for a text beginning with N, negative when it ends with "-", 0 for WA L&I.
float parseDedLimit(std::string_view text, int type);

// An employer tax's limit: "None" above 1000000, "Hours" below -1000000.
std::string formatTaxLimit(float limit);
// Read back: 1e30 for a text beginning with N, -1e30 for one beginning with H.
float parseTaxLimit(std::string_view text);
// What the limit box shows once left: a number above 1000000 is "None", a negative one
// "Hours"; anything else unchanged.
std::string settledTaxLimitText(std::string_view text);

// Percents with two to five decimals.
std::string formatRate(float rate);

// The heading a slot shows for a newly chosen type: "Fxd Ded 1", "Fxd Ded 2", none for "Not Used",
// else the type's name.
std::string headingForType(int type);
// The heading stored when the screen is left: the typed one, or the type's default.
std::string storedHeading(int type, std::string_view typed);

// Every employer-tax row named FUI or FUTA takes the federal wage base 7000 and rate 0.8.
void resetFederalUnemploymentRows(PayrollCfgRec& cfg);

// An employee's exemption bits after slots changed type: a changed slot's bit is cleared,
// then set for Adv EIC unless EIC is claimed, or when the employee was exempt from a slot whose
// type at entry is the slot's new type (an exemption moves with its deduction).
std::int16_t followChangedSlots(std::int16_t flags, const std::array<std::int16_t, 6>& typeAtEntry,
                                const std::array<std::int16_t, 6>& typeNow);

}  // namespace brisko::payroll
