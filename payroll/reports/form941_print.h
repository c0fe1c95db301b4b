// The quarterly federal return on plain paper: page 1 with the quarter's figures, page 2 with
// the deposit state and schedule, designee, signer and preparer, and the semiweekly
// depositors' liability schedule. Each draws on the print engine's open page.
#pragma once

#include <optional>
#include <string>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/reports/form941_figures.h"
#include "payroll/reports/tax_form_info.h"

namespace brisko::payroll {

// The employer's data as the header prints it; empty EIN digits leave their boxes empty.
struct Form941Employer {
  std::string name1, name2, address;  // leading blanks removed
  std::string einDigits;
  CityStateZip cityStateZip;
};
Form941Employer form941Employer(const PayrollCfgRec& cfg);

void PrintForm941Page1(const Form941Employer& employer, const Form941Figures& f, const TaxFormInfoRec& info);

// Line 15's schedule: the first box below 2,500.00, else monthly (with the three months'
// liabilities) or semiweekly as the user answered.
struct Form941Schedule {
  enum Kind { Small, Monthly, Semiweekly } kind = Small;
  std::array<Currency, 3> months{};
};
struct Form941Page2 {
  std::string name1Stored;  // all 32 characters
  std::string federalIdStored;
  std::optional<std::string> state;
  Form941Schedule schedule;
  std::string today;  // in the short date format
};
void PrintForm941Page2(const Form941Page2& page, const TaxFormInfoRec& info);

void PrintScheduleB(const Form941Employer& employer, int quarter, const DailyLiabilityTable& days);

}  // namespace brisko::payroll
