// KVPR through the damaged-input harness: its configuration, employees and paychecks.
#include <gtest/gtest.h>

#include "formats/payroll/custom_report_rec.h"
#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/entry/tax_deposit_file.h"
#include "payroll/reports/tax_form_info.h"
#include "platform/testing/temp_folder.h"
#include "runtime/day_date.h"
#include "tests/robustness/harness.h"
#include "tests/robustness/record_bytes.h"

namespace brisko::robustness {
namespace {

// Lists the configuration fields to damage: a fixed set, then array elements whose offsets are
// computed. They must lie within the 1608-byte record; EmployeeSortCode, 2 bytes at 1606, ends
// exactly where the record does.
std::vector<CountField> payrollCfgFields() {
  std::vector<CountField> f = {{"DefaultPayPeriods", 158, 2, 365}, {"TopMarginHalfLines", 268, 2, 20},
                               {"CheckType", 285, 2, 9},           {"WindowLeft", 297, 2, 32767},
                               {"WindowTop", 299, 2, 32767},        {"FormsFontSize", 873, 2, 72},
                               {"ReportFontSize", 895, 2, 72},      {"DataVersion", 911, 2, 2006},
                               {"AfterTheFactMode", 1073, 2, 0},    {"AutoBackup", 1081, 2, 1},
                               {"PeriodEndingOffset", 1592, 4, 400}, {"EmployeeSortCode", 1606, 2, 9}};
  // Elements are 2 bytes apart, so the three land at 160, 162 and 164, right after
  // DefaultPayPeriods at 158.
  for (int i = 0; i < 3; ++i) f.push_back({"OtherIncomeType(" + std::to_string(i) + ")", 160 + 2 * static_cast<std::size_t>(i), 2, 9});
  // Two slots stand for the array: slot 0 at 913 and slot 7 at 913 + 14 = 927.
  for (int s : {0, 7}) f.push_back({"DedSlotType(" + std::to_string(s) + ")", 913 + 2 * static_cast<std::size_t>(s), 2, 20});
  return f;
}

// Makes an employee whose pay, status and hire date are the same for every caller; fields not set
// here keep the record's defaults. split is the 1-based position of the last name's first letter:
// a four-letter first name and a space give 6. A paycheck belongs to the employee with the same
// key.
PayrollEmpRec employee(const char* name, int split, std::int32_t key, const char* state) {
  PayrollEmpRec e;
  e.EmpName = name;
  e.NameSplit = static_cast<std::int16_t>(split);
  e.EmployeeKey = key;
  e.PayRate = 18.5f;
  e.W4Status = "S";
  e.StateTable = state;
  e.FedAllowances = 1;
  e.HireDate = dayNumberOf(2004, 3, 1);
  e.EmpPayPeriods = 26;
  return e;
}

// Makes a paycheck dated in January 2006; a caller that needs another month overwrites CheckDate.
// Amounts come in cents: a gross of 148000 gives a RegularPay of 1480.0, which is 80 hours at the
// 18.50 of employee(), and a federal withholding of 14800, a tenth by integer division. Net pay is
// stored as passed, not computed.
PayrollPrcRec paycheck(std::int32_t key, const char* number, int day, std::int64_t grossCents, std::int64_t netCents) {
  PayrollPrcRec c;
  c.EmployeeKey = key;
  c.CheckNumber = number;
  c.CheckDate = dayNumberOf(2006, 1, day);
  c.CheckPayPeriods = 26;
  c.Hours = 80;
  c.RegularPay = static_cast<float>(grossCents) / 100;
  c.Amounts[kGrossPay] = Currency::fromCents(grossCents);
  c.Amounts[kFederalWh] = Currency::fromCents(grossCents / 10);
  c.Amounts[kNetPay] = Currency::fromCents(netCents);
  return c;
}

// The parts of this profile depend on each other: writeValidFolder writes the files under the
// names listed in p.files, and the script relies on the dates of the checks put there.
ProgramProfile kvprProfile() {
  ProgramProfile p;
  p.program = "KVPR";
  p.files = {
      {"KVPR.CFG", 1608, 1, payrollCfgFields()},
      {"KVPR.EMP", 280, 5000,
       {{"EmployeeKey", 106, 4, 999999999},
        {"AdditionalFwh", 155, 2, 32767},
        {"DdRouting", 182, 4, 999999999},
        {"EmpFlags", 193, 2, 32767},
        {"HireDate", 204, 4, kLastDay},
        {"EmpPayPeriods", 208, 2, 365},
        {"NameSplit", 214, 2, 32}}},
      {"KVPR.PRC", 145, 32760,
       {{"EmployeeKey", 0, 4, 999999999},
        {"CheckDate", 9, 4, kLastDay},
        {"ImportedToPayables", 13, 2, 0},
        {"CheckPayPeriods", 15, 2, 365},
        {"CheckFlags", 45, 2, 1},
        {"PeriodEndingDays", 47, 2, 400},
        {"GrossPay", 49, 8, 0x7FFFFFFFFFFFFFFF},
        {"NetPay", 129, 8, 0x7FFFFFFFFFFFFFFF}}},
      {"KVPR.TDR", 112, 32760, {{"DepositDate", 0, 4, kLastDay}, {"PayrollDate", 4, 4, kLastDay}}},
      {"Custom.rpt", 1024, 1, {{"HeadingChoice", 60, 4, 6}, {"ColumnField", 104, 4, 55}}},
  };
  // The previous year's employees and paychecks, read by the worker's compensation report: the
  // fields it goes by (keys and dates).
  for (std::size_t f : {1u, 2u}) {
    // Indexes 1 and 2 are KVPR.EMP and KVPR.PRC, so the order of p.files matters. This is a copy,
    // because its name and fields change and push_back may move the vector's elements.
    DataFileSpec previous = p.files[f];
    previous.name = "PR" + previous.name;
    // Fields are matched by exact name, which leaves one for the employees and two for the
    // paychecks. Renaming one of them in the list above would silently drop it here.
    std::erase_if(previous.fields, [](const CountField& c) { return c.name != "EmployeeKey" && c.name != "CheckDate"; });
    p.files.push_back(previous);
  }
  p.writeValidFolder = [](const std::string& data) {
    PayrollCfgRec cfg;
    // The defaults go in first, so that the name and version set after them stand.
    payroll::setNewConfigDefaults(cfg);
    cfg.EmployerName = "Lakeside Books";
    cfg.DataVersion = 2006;
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    testing::writeFile(data + "KVPR.CFG", std::string(raw.begin(), raw.end()));
    // The paychecks below use the first two keys; the third employee has no paycheck and is the
    // only one with another state table.
    testing::writeFile(data + "KVPR.EMP", recordBytes(std::vector<PayrollEmpRec>{
                                              employee("Ann M Baker", 7, 111223333, "CA"),
                                              employee("Carl Dunn", 6, 222334444, "CA"),
                                              employee("Eve Fox", 5, 333445555, "NY")}));
    testing::writeFile(data + "KVPR.PRC", recordBytes(std::vector<PayrollPrcRec>{
                                              paycheck(111223333, "1001", 13, 148000, 112000),
                                              paycheck(222334444, "1002", 13, 120000, 95000),
                                              paycheck(111223333, "1003", 27, 148000, 112000)}));
    // The prior year holds just the first employee, under the same key as in the current file.
    testing::writeFile(data + "PRKVPR.EMP", recordBytes(std::vector<PayrollEmpRec>{
                                                employee("Ann M Baker", 7, 111223333, "CA")}));
    PayrollPrcRec december = paycheck(111223333, "0990", 1, 148000, 112000);
    // paycheck() dates its checks in January 2006, so the day passed above is replaced. 30
    // December 2005 is also the first date the script enters for its last report; the second, 27
    // January 2006, is that of the latest check.
    december.CheckDate = dayNumberOf(2005, 12, 30);
    testing::writeFile(data + "PRKVPR.PRC", recordBytes(std::vector<PayrollPrcRec>{december}));
    std::string deposits;
    // One payroll falls in the first quarter and one in the second. Each deposit is two days
    // later, so 13 January gives 15 January, and the records are joined with no separator.
    for (int month : {1, 4}) {
      payroll::TaxDepositRec d;
      d.PayrollDate = dayNumberOf(2006, month, 13);
      d.DepositDate = d.PayrollDate + 2;
      d.DepositAmounts[0] = Currency::fromCents(125000);
      std::vector<std::uint8_t> raw(payroll::TaxDepositRec::kLength);
      d.encode(raw);
      deposits.append(raw.begin(), raw.end());
    }
    testing::writeFile(data + "KVPR.TDR", deposits);
    std::vector<std::uint8_t> report(CustomReportRec::kLength);
    CustomReportRec custom;
    custom.ReportTitle = "Employee Totals";
    custom.HeadingChoice = {1, 0, 3, 0, 0, 0, 5, 0, 0, 6, -1};
    // Columns and titles go together by position: five field numbers, five titles, and -1 in the
    // places left over. The last field number, 55, equals the bound given for ColumnField in
    // p.files.
    custom.ColumnField = {1, 5, 38, 45, 55, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    custom.ColumnTitle = {"Name", "SSN", "Reg/Total Hrs", "Gross Pay", "Net Pay"};
    custom.encode(report);
    testing::writeFile(data + "Custom.rpt", std::string(report.begin(), report.end()));
  };
  // The checks on file are of 2006, so the paycheck screen opens with its new-year warning;
  // the W-2 screen reads the 2005 checks of the prior year's files (and, with them damaged,
  // offers only the test form, so the walk goes on with its always-enabled Reset).
  p.walk =
      "menu Configure\n"
      "click OptLbl(1) on CfgFrm\n"
      "click OptLbl(2) on CfgFrm\n"
      "click Custom on CfgFrm\n"
      "click CmdExit on CustomFrm\n"
      "click OptLbl(3) on CfgFrm\n"
      "menu Employees\n"
      "click CmdTotal on EmpFrm\n"
      "click CmdAdd on EmpFrm\n"
      "menu Paychecks\n"
      "answer Continue\n"
      "click CmdAdd on PRC\n"
      "menu \"File/Tax Deposits\"\n"
      "menu \"File/Direct Deposit\"\n"
      "menu W-2\n"
      "click Cmd(2) on W2Frm\n"
      "menu Reports\n"
      "click Ck1(1) on ReportFrm\n"
      "click Ck1(2) on ReportFrm\n"
      "click Ck1(5) on ReportFrm\n"
      "click Ck1(13) on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Esc} into ReportLst on ReportViewer\n"
      "click Ck1(7) on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "input 12/30/05\n"
      "input 01/27/06\n"
      "type {Esc} into ReportLst on ReportViewer\n"
      "menu Configure\n";
  // Two commands on two lines: the data is saved before the program is left.
  p.exit = "menu \"File/Save Data\"\nmenu \"File/Save and Exit\"";
  return p;
}

// The federal forms read KVPR.94x: a run of its own home finds none of its own and reads the
// program folder's copy, damaged here, then prints the 941, its schedule and the 940-EZ.
ProgramProfile kvprFormsProfile() {
  ProgramProfile p;
  p.program = "KVPR";
  p.dataFolderIsProgramFolder = true;
  p.ownHome = true;
  // Only this file is listed for damage; the configuration, employees and paychecks are written
  // below as well, but stay as they are made.
  p.files = {{"KVPR.94x", 564, 1,
              {{"NumEmployees941", 0, 4, 5000},
               {"Deposits941", 4, 8, 0x7FFFFFFFFFFFFFFF},
               {"ApplyOverpayment941", 12, 4, 0},
               {"FutaDeposits940", 400, 8, 0x7FFFFFFFFFFFFFFF}}}};
  p.writeValidFolder = [](const std::string& data) {
    PayrollCfgRec cfg;
    payroll::setNewConfigDefaults(cfg);
    cfg.EmployerName = "ACME TOOL CO";
    cfg.EmployerCityStateZip = "SACRAMENTO, CA 95814";
    cfg.FederalId = "12-3456789";
    cfg.DataVersion = 2005;
    // Name, limit and rate go together by index. Each employee is paid 5000.00 three times, so
    // gross pay passes the 7000 limit in February: 5000, then 10000.
    cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
    cfg.EmployerTaxLimit = {7000, 7000, 0, 0};
    cfg.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    testing::writeFile(data + "KVPR.CFG", std::string(raw.begin(), raw.end()));
    testing::writeFile(data + "KVPR.EMP", recordBytes(std::vector<PayrollEmpRec>{
                                              employee("Ann M Baker", 7, 111223333, "CA"),
                                              employee("Carl Dunn", 6, 222334444, "CA")}));
    std::vector<PayrollPrcRec> checks;
    // Three months for two employees make six checks, all in the first quarter of 2005, with
    // 30000.00 gross between them.
    for (int month : {1, 2, 3}) {
      for (std::int32_t key : {111223333, 222334444}) {
        PayrollPrcRec c = paycheck(key, "1001", 14, 500000, 380000);
        c.CheckDate = dayNumberOf(2005, month, 14);
        // These follow from the gross and must change with it: 6.2 percent of 500000 cents is
        // 31000, and 1.45 percent is 7250.
        c.Amounts[kSocSec] = Currency::fromCents(31000);
        c.Amounts[kMedicare] = Currency::fromCents(7250);
        checks.push_back(c);
      }
    }
    testing::writeFile(data + "KVPR.PRC", recordBytes(checks));
    payroll::TaxFormInfoRec info;
    info.DesigneeName941 = "PAT DOE";
    info.DesigneePin941 = "12345";
    info.PreparerFirm941 = "BOOKS INC";
    std::vector<std::uint8_t> entries(payroll::TaxFormInfoRec::kLength);
    info.encode(entries);
    testing::writeFile(data + "KVPR.94x", std::string(entries.begin(), entries.end()));
  };
  // One print command serves the three boxes ticked; r941 is left first, then two questions are
  // answered, then r940 is left.
  p.walk =
      "menu Reports\n"
      "click PeriodOpt(2) on ReportFrm\n"
      "click Ck1(3) on ReportFrm\n"
      "click Ck1(11) on ReportFrm\n"
      "click Ck1(12) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "click C on r941\n"
      "answer No\n"
      "answer Continue\n"
      "click C on r940\n";
  p.exit = "menu \"File/Save and Exit\"";
  return p;
}

// Needs a profile of its own, because dataFolderIsProgramFolder and ownHome are set for a whole
// profile.
TEST(Robustness, KvprFederalFormsReadADamagedEntriesFile) {
  const HarnessReport report = runHarness(kvprFormsProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

TEST(Robustness, KvprNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvprProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
