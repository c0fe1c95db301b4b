// Payroll's in-memory data store: the configuration, every employee, and an index of the
// paychecks, which stay in KVPR.PRC and are read one at a time. Indexes count from 1.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/paycheck_calc.h"
#include "runtime/day_date.h"
#include "runtime/record_file.h"

namespace brisko::payroll {

struct CheckIndexEntry {
  std::int32_t EmployeeKey = 0;
  DayNumber CheckDate = 0;
};

struct PayrollStore {
  PayrollCfgRec Cfg;
  std::vector<PayrollEmpRec> EmpArray;  // 0..EmpCapacity, in file order; 0 is scratch
  int EmpCount = 0;
  int EmpCapacity = 0;
  int CurEmp = 0;
  bool EmpsDirty = false;
  bool LastNameFirst = true;
  std::vector<CheckIndexEntry> CheckIndex;  // 0..CheckCapacity, in file order; 0 unused
  int CheckCount = 0;
  int CheckCapacity = 0;
  RecordFile PrcFile;  // KVPR.PRC, open between loading and the next save
  std::int32_t SSWageBase = kSSWageBase;
};

bool TestEmpFlag(const PayrollStore& s, int emp, int bit);
// Quarter 0 to 3 of the date of paycheck n.
int QuarterOfCheck(const PayrollStore& s, int n);
bool HasDirectDeposit(const PayrollStore& s, int emp);
// EmpCapacity becomes EmpCount + 100, keeping the employees.
void GrowEmpArray(PayrollStore& s);

// The library's name parser for names without a valid split: it may clean `full`.
using NameParser = std::function<void(std::string& full, std::string& first, std::string& middle,
                                      std::string& last)>;

struct EmpNameParts {
  std::string first;
  std::string middle;
  std::string last;
};
EmpNameParts SplitEmpName(PayrollStore& s, int emp, const NameParser& parse);
// The same for a record outside the employee table (the parser may clean its name).
EmpNameParts SplitEmpName(PayrollEmpRec& e, const NameParser& parse);
// "Last, First M" or "First M Last".
std::string FormatEmpName(PayrollStore& s, int emp, bool lastNameFirst, const NameParser& parse);
std::string FormatEmpName(PayrollEmpRec& e, bool lastNameFirst, const NameParser& parse);

struct YtdQtdSums {
  PaycheckTotals YtdSums{};
  PaycheckTotals QtdSums{};
};
// Sums paychecks 1..n of the employee; the quarter is that of the last check on file.
YtdQtdSums SumYtdQtd(const PayrollStore& s, int n, std::int32_t employeeKey);

}  // namespace brisko::payroll
