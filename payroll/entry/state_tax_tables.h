// The 2005 withholding tables of the states whose method is a deduction from the annual
// wages followed by brackets (and perhaps a credit per allowance).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "payroll/entry/bracket_tax.h"

namespace brisko::payroll {

enum class TaxRounding { Cents, Dimes, Dollars };

// The part of a state's method that depends on the W-4 status.
struct StatusVariant {
  std::string_view statuses;  // the status letters served, from "S", "M", "2", "H"
  std::int32_t perAllowance;  // annual wages -= perAllowance x allowances + fixed
  std::int32_t fixed;
  BracketList brackets;
};

struct BracketState {
  std::string_view code;
  std::span<const StatusVariant> variants;
  std::int32_t creditPerAllowance;  // subtracted from the annual tax
  std::int32_t minAnnualTaxMilli;   // a smaller annual tax (in thousandths) is no tax
  TaxRounding rounding;

  // The variant for a status; an unknown status is served as single.
  const StatusVariant& variantFor(char status) const;
};

// The bracket state of a code, or nullptr.
const BracketState* findBracketState(std::string_view code);

// Iowa's brackets, used with its own deduction.
BracketList iowaBrackets();

}  // namespace brisko::payroll
