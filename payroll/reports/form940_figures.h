// The figures of the annual federal unemployment return (940-EZ) and its payment voucher,
// worked out from every paycheck of the year apart from the page, and the checks made before
// it prints: one state only, and checks of the return's tax year.
#pragma once

#include <array>
#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/employer_taxes.h"
#include "payroll/reports/report_run.h"
#include "runtime/currency.h"

namespace brisko::payroll {

inline constexpr int kForm940Year = 2005;

struct Form940Figures {
  bool haveFui = false;
  bool haveSui = false;
  Currency lineA;        // the state unemployment contributions
  std::string stateB1;   // the first employee's state code
  Currency line1, line2, line3, line4, line5, line6;
  std::string line2Text;  // "Section 125", "Family Employee(s)" or both
  bool showLine3 = false;  // the year's gross is not all FUTA-taxable
  std::array<Currency, 4> quarterTax{};  // Part II
  bool partII = false;    // line 6 over 500
};
// `run.r.EmpYearTotals` holds the year to date at run.r.LastCheck (CalcBalances).
Form940Figures computeForm940(const ReportRun& run);

// Lines 7-9 and the voucher from the deposits.
struct Form940Balance {
  Currency line7, line8, line9;
  bool showLine7 = false;
  bool overpaid = false;  // line 9 and its box
  bool voucher = false;   // a balance is due
};
Form940Balance form940Balance(Currency line6, Currency deposits);

// Where the year's checks are when the data on hand is of another year.
enum class Form940Year { Current, InPreviousYearFiles, InParkedYearFiles, NotFound };
// `dataPath` ends with "/". Reads the first check of PRKVPR.PRC and NKVPR.PRC when the data on
// hand is of another year; creates nothing.
Form940Year findForm940Year(const std::string& dataPath, int firstCheckYear);

}  // namespace brisko::payroll
