// The figures of the quarterly federal return and its liability schedule, worked out from the
// paychecks apart from the page: lines 1-13, the tax liability of each day of the quarter, the
// employer's EIN digits, city, state and ZIP, and the state of the deposits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/report_state.h"
#include "runtime/currency.h"

namespace brisko::payroll {

// The first deduction slot (0..5) of each kind the return reads, -1 when none is.
struct TaxSlots {
  int retirement = -1;
  int tips = -1;
  int advanceEic = -1;
};
TaxSlots taxSlots(const PayrollCfgRec& cfg);

// Exact products of the return's rates, half away from zero to the cent.
Currency socialSecurityTax(Currency wages);  // 12.4%
Currency medicareTax(Currency wages);        // 2.9%
// The wages under the Social Security wage base: the period's gross less what the
// year-to-date gross passed the base by, never below zero while the gross is positive.
Currency wagesUnderBase(Currency periodGross, Currency yearToDate, Currency base);

struct Form941Figures {
  int quarter = 1;  // 1..4, of the period's last check
  int year = 0;
  int line1 = 0;  // employees paid on the first pay date from the 12th of the quarter's third month
  Currency line2, line3;
  Currency ssWages, ssTax, tips, tipsTax, medicareWages, medicareTax;  // 5a, 5b, 5c
  Currency line5d, line6, line7a, line8, line9, line10;
};
// `run.r.EmpYearTotals` holds the year to date at run.r.LastCheck (CalcBalances).
Form941Figures computeForm941(const ReportRun& run);

// Lines 11-13 from the deposits: a balance due, or an overpayment when they pass line 10.
struct Form941Balance {
  Currency line11, line12, line13;
  bool overpaid = false;
};
Form941Balance form941Balance(Currency line10, Currency deposits);

// The liability of each day (month 0..2 of the quarter, day 1..31) as the checks hold it:
// federal withholding, both shares of Social Security and Medicare, and the advance EIC.
using DailyLiabilityTable = std::array<std::array<Currency, 32>, 3>;
DailyLiabilityTable dailyLiability(const PayrollStore& s, int quarter);

// The nine digits of the federal ID, "" when it does not hold exactly nine.
std::string einDigits(const std::string& federalId);

// City, state and ZIP from the employer's second address line. A ZIP of five characters is
// kept even when the rest does not parse; `ok` is false when anything did not.
struct CityStateZip {
  std::string city, state, zip;
  bool ok = false;
};
CityStateZip parseCityStateZip(const std::string& line);

// The state the deposits were made in: the first employee's code, "MU" when a later employee
// has another non-blank code; nullopt when the first employee has none.
std::optional<std::string> depositState(const PayrollStore& s);

}  // namespace brisko::payroll
