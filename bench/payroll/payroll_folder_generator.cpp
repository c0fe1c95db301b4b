/*
 * Builds a year of payroll in memory, then writes it out as three files. The settings and
 * employees come first, because a paycheck is worked out from both of them and from that
 * employee's running year-to-date totals. Paychecks are made week by week, and the totals carry
 * over from one week to the next. Values derive from the employee index, the week and the shape,
 * with no random source.
 */
#include "bench/payroll/payroll_folder_generator.h"

#include <stdexcept>
#include <vector>

#include "bench/bench_client.h"
#include "bench/record_writer.h"
#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/paycheck_calc.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "runtime/day_date.h"

namespace brisko::bench {

namespace {

using namespace brisko::payroll;

constexpr int kPayPeriods = 52;
constexpr const char* kFirstNames[] = {"Ann",  "Bob",  "Carl", "Dora", "Eve",  "Frank", "Gail", "Hank",
                                       "Iris", "Jack", "Kate", "Leo",  "Mary", "Ned",   "Olga", "Paul"};
constexpr const char* kLastNames[] = {"Adams", "Baker", "Clark",  "Davis", "Evans", "Fisher", "Green",
                                      "Hall",  "Irwin", "Jones",  "King",  "Lopez", "Moore",  "Nash",
                                      "Owens", "Price", "Quinn",  "Reed",  "Stone", "Turner", "Young"};
// Picked by i % 4, so M comes up for two employees in four.
constexpr const char* kStatuses[] = {"S", "M", "M", "H"};

// "First I Last" as the employee screen stores it: first, blank, initial or blank, blank, last.
void name(PayrollEmpRec& e, int i) {
  const std::string first = kFirstNames[i % std::size(kFirstNames)];
  // The index at the end keeps last names distinct although the list repeats: employee 5 becomes
  // "Frank F Baker5".
  const std::string last = kLastNames[(i / 3) % std::size(kLastNames)] + std::to_string(i);
  const char initial = i % 4 == 0 ? ' ' : static_cast<char>('A' + i % 26);
  e.EmpName = first + ' ' + initial + ' ' + last;
  // The last name's position counted from 1: the first name, then blank, initial and blank. For
  // "Frank F Baker5" that is 5 + 4 = 9.
  e.NameSplit = static_cast<std::int16_t>(first.size() + 4);
  e.EmpSortCode = last.substr(0, 10);
}

PayrollEmpRec employee(int i, int year) {
  PayrollEmpRec e;
  name(e, i);
  e.EmpAddress = std::to_string(200 + i) + " Elm Street";
  e.EmpCityStateZip = "Springfield, IL " + std::to_string(62701 + i % 12);
  e.EmployeeKey = 300000000 + i * 7919;  // distinct nine-digit numbers
  e.W4Status = kStatuses[i % 4];
  e.FedAllowances = static_cast<std::uint8_t>(i % 5);
  e.StateAllowances = static_cast<std::uint8_t>(i % 3);
  e.StateTable = kClientState;
  e.Department = std::to_string(1 + i % 6);
  // Hired in an earlier year, so everyone is employed for all the weeks paid. Days stop at 28 to
  // be valid in any month: for 2005, employee 13 gets February 14, 2000.
  e.HireDate = dayNumberOf(year - 1 - i % 9, 1 + i % 12, 1 + i % 28);
  e.EmpPayPeriods = kPayPeriods;
  // Salaried pay runs from 2,000 to 2,600 a week, at least 104,000 over 52 weeks; hourly rates run
  // from 9.50 to 32.00.
  if (i % 25 == 0) {
    e.setFlag(kSalaried, true);
    e.PayRate = 2000.0f + static_cast<float>(i % 7) * 100.0f;  // a week's pay, past the wage base
  } else {
    e.PayRate = 9.5f + static_cast<float>(i % 31) * 0.75f;
  }
  return e;
}

PayrollCfgRec config(int year) {
  PayrollCfgRec cfg;
  // Defaults go in first so that the assignments below override them.
  setNewConfigDefaults(cfg);
  cfg.EmployerName = kClientName;
  cfg.EmployerAddress = kClientStreet;
  cfg.EmployerCityStateZip = kClientCityStateZip;
  cfg.FederalId = kClientFederalId;
  cfg.StateId = kClientStateId;
  cfg.DefaultPayPeriods = kPayPeriods;
  // Name, limit and rate are matched by position, and the last two places stay empty.
  cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
  cfg.EmployerTaxLimit = {7000, 9000, 0, 0};
  cfg.EmployerTaxRate = {0.8f, 3.1f, 0, 0};
  cfg.AutoBackup = 0;
  cfg.DataVersion = static_cast<std::int16_t>(year + 1);  // the next year's program, before its new year
  return cfg;
}

}  // namespace

PayrollFolder writePayrollFolder(const std::string& folder, const PayrollFolderShape& shape) {
  // Checked before anything is written. A year has at most 53 Fridays, and the product is taken in
  // 64 bits so it cannot overflow before the comparison.
  if (shape.employees < 1 || shape.employees > PayrollEmpRec::kMaxEmployees || shape.weeks < 1 ||
      shape.weeks > 53 || static_cast<std::int64_t>(shape.employees) * shape.weeks > PayrollPrcRec::kMaxChecks) {
    throw std::invalid_argument("payroll folder shape out of range");
  }
  const PayrollCfgRec cfg = config(shape.year);
  std::vector<PayrollEmpRec> emps;
  for (int i = 0; i < shape.employees; ++i) emps.push_back(employee(i, shape.year));

  // The year's first Friday, and every Friday after it.
  DayNumber friday = dayNumberOf(shape.year, 1, 1);
  while (weekday(friday) != 6) ++friday;
  std::vector<PaycheckTotals> ytd(emps.size());
  std::vector<PayrollPrcRec> checks;
  checks.reserve(static_cast<std::size_t>(shape.employees) * static_cast<std::size_t>(shape.weeks));
  int number = 1001;
  // Weeks are the outer loop so that the records come out in check-date order and the unnumbered
  // week lands at the end.
  for (int w = 0; w < shape.weeks; ++w) {
    const bool lastWeek = w == shape.weeks - 1;
    for (std::size_t e = 0; e < emps.size(); ++e) {
      PayrollPrcRec c;
      c.EmployeeKey = emps[e].EmployeeKey;
      c.CheckDate = friday + 7 * w;
      c.CheckPayPeriods = kPayPeriods;
      // The default shape numbers 51 weeks of 500 checks, 1001 to 26500; the modulo keeps larger
      // shapes within five digits.
      c.CheckNumber = lastWeek ? "" : std::to_string(number++ % 100000);
      if (!emps[e].flag(kSalaried)) {
        c.Hours = 40.0f;
        c.OvertimeHours = static_cast<float>((e + static_cast<std::size_t>(w)) % 5);
      }
      CalcPaycheck(c, PaycheckContext{cfg, emps[e], ytd[e], kPayPeriods});
      // Added only after CalcPaycheck, which must see the totals of earlier checks without the
      // current one.
      for (int a = 0; a < kAmountCount; ++a) ytd[e][static_cast<std::size_t>(a)] += c.Amounts[static_cast<std::size_t>(a)];
      checks.push_back(c);
    }
  }

  std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
  cfg.encode(raw);
  writeBytesFile(folder + "KVPR.CFG", raw);
  writeRecordFile(folder + "KVPR.EMP", emps);
  writeRecordFile(folder + "KVPR.PRC", checks);

  PayrollFolder out;
  out.path = folder;
  out.employees = shape.employees;
  out.checks = static_cast<std::int32_t>(checks.size());
  // One check per employee in the last week; with a single week, every check is unnumbered.
  out.unnumbered = shape.employees;
  out.bytes = raw.size() + emps.size() * PayrollEmpRec::kLength + checks.size() * PayrollPrcRec::kLength;
  return out;
}

}  // namespace brisko::bench
