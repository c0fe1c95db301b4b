// The year-end wage statements' figures, plain code below the W-2 screen: the file set that
// holds the tax year, each employee's year totals, which deduction goes into which box, the
// box amounts of one W-2 and the W-3's sums of them. The tax year's employees live in
// W2YearData only, never in the program's employee table, so that saving the payroll data
// while an older set is shown cannot write its employees into the current set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr int kW2TaxYear = 2005;
inline constexpr std::int64_t kW2SocSecLimit = 90000;  // dollars
inline constexpr const char* kW2NotUsed = "{not used}";

struct W2FileSet {
  const char* prc;
  const char* emp;
};
// The sets tried, in order: current, prior year, parked, current.
inline constexpr std::array<W2FileSet, 4> kW2Candidates = {{{"KVPR.PRC", "KVPR.EMP"},
                                                            {"PRKVPR.PRC", "PRKVPR.EMP"},
                                                            {"NKVPR.PRC", "NKVPR.EMP"},
                                                            {"KVPR.PRC", "KVPR.EMP"}}};

using W2Totals = std::array<Currency, kAmountCount>;

struct W2YearData {
  bool found = false;  // a set whose first paycheck lies in the tax year
  std::string prcFileName = "KVPR.PRC";
  std::string empFileName = "KVPR.EMP";
  std::vector<PayrollEmpRec> emps;  // 0..empCount; 0 is spare
  std::vector<W2Totals> totals;     // 0..empCount, each amount summed in cents
  int empCount = 0;
  int checkCount = 0;  // records of the set's paycheck file
  FileError error;     // a file present but unreadable; none otherwise
  std::string errorFile;
};

// Reads the first set whose first paycheck is dated in `taxYear`. Files are only read: a
// missing or empty one is passed over, never created or deleted.
W2YearData readW2Data(const std::string& dataPath, int taxYear = kW2TaxYear);

// The state list: each employee's state once, in order of first appearance, a blank state
// as "{XX}" (the screen's list sorts them).
std::vector<std::string> w2StateCodes(const W2YearData& d);

// Which deduction heading stands in the six boxes 14a, 14b, 14c, 17a, 19a and 19 (local).
struct W2Boxes {
  std::array<std::string, 6> box;   // the heading, or kW2NotUsed
  std::vector<std::string> offered;  // every heading a box may take, slot order
  bool retirement = false;           // a retirement slot exists: box 12a code "D" offered
};
W2Boxes buildW2Boxes(const PayrollCfgRec& cfg);
// Box n's drop-down: kW2NotUsed, then every offered heading not standing in another box.
std::vector<std::string> w2BoxChoices(const W2Boxes& b, int n);
bool w2BoxUsed(const W2Boxes& b, int n);

// The 19 amounts of one W-2, by slot: 0 box 8, 1 box 12a, 2-4 box 14a-c, 5 box 17a, 6 box
// 19a, 7 box 9 (negated when printed), 8 box 2, 9 box 18, 10 box 19, 11 box 5, 12 box 6,
// 13 box 3, 14 box 4, 15 box 16, 16 box 17, 17 box 7, 18 box 1.
using W2Amounts = std::array<Currency, 19>;
enum W2Slot : int {
  kW2AllocTips = 0,
  kW2Box12a = 1,
  kW2Box14a = 2,
  kW2Box17a = 5,
  kW2Box19a = 6,
  kW2AdvEic = 7,
  kW2FedWh = 8,
  kW2LocalWages = 9,
  kW2LocalTax = 10,
  kW2MedWages = 11,
  kW2MedTax = 12,
  kW2SsWages = 13,
  kW2SsTax = 14,
  kW2StateWages = 15,
  kW2StateTax = 16,
  kW2SsTips = 17,
  kW2Wages = 18,
};

W2Amounts w2Amounts(const PayrollCfgRec& cfg, const W2Boxes& boxes, const PayrollEmpRec& emp,
                    const W2Totals& t, Currency allocTips);

struct W3Totals {
  W2Amounts sums{};
  int forms = 0;  // employees with wages
};
// `allocTips` by employee index 0..empCount (shorter reads as zero).
W3Totals w3Totals(const PayrollCfgRec& cfg, const W2Boxes& boxes, const W2YearData& d,
                  const std::vector<Currency>& allocTips);

// The retirement mark of box 13 and the W-3's box 12 go with these codes only.
bool w2RetirementCode(const std::string& code);

}  // namespace brisko::payroll
