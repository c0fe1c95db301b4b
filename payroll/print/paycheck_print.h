// One paycheck on the page the caller has started: the pay stub (twice on some forms), then
// the check body with the amount in words, or a voided direct-deposit body, and the payee.
// Plain code over the print engine, for the paycheck screen and the report screen's batch.
#pragma once

#include <cstdint>
#include <string>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/paycheck_calc.h"
#include "payroll/program/deduction_captions.h"

namespace brisko::payroll {

// Where a check style puts its fields, in twips (the library's check layout).
struct CheckLayout {
  std::int16_t wordsY = 0, stubY = 0, amountX = 0, dateX = 0, checkNoX = 0, payeeY = 0;
  std::int16_t smallPaper = 0, dateLineY = 0;
};
CheckLayout checkLayoutFor(std::int16_t topMarginHalfLines, std::int16_t checkType);

// The employee as the check shows it.
struct PaycheckPayee {
  const PayrollEmpRec& emp;
  std::string stubName;   // in the configured order ("Smith, Mary J" or "Mary J Smith")
  std::string payeeName;  // first name first
  const PaycheckTotals& ytd;  // year-to-date sums including this check
};

struct PaycheckForm {
  const PayrollCfgRec& cfg;
  const FixedDedCaptions& captions;
  std::string stubMemo;  // printed on every stub of the run
};

void PrintPaycheck(const PayrollPrcRec& check, const PaycheckPayee& payee, const PaycheckForm& form,
                   const CheckLayout& layout);

// "Annual" ... "Daily" by periods a year; "UNKNOWN" for other values below 53.
std::string payPeriodName(int periods);

}  // namespace brisko::payroll
