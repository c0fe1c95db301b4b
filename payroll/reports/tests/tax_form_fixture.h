// The federal forms' payroll: ACME TOOL CO with Ann, Ben and Carl in California, paid on
// 01/14, 02/15, 03/15 and 04/15/2005 with the same amounts each time; slot 0 "State WH", the
// employer tax rows FUI and SUI (7000, 0.8% and 3.4%). Tests change it before `open`.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_store.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/report_state.h"
#include "platform/testing/temp_folder.h"
#include "runtime/day_date.h"

namespace brisko::payroll::test {

// The forms' tables give amounts in cents.
inline Currency c(std::int64_t cents) { return Currency::fromCents(cents); }

struct Pay {
  std::int32_t key;
  int month, day;
  std::int64_t gross, fwh, ss, medicare, stateWh;  // cents
};

inline PayrollPrcRec payOf(const Pay& p, int year = 2005) {
  PayrollPrcRec c = paycheck(p.key, dayNumberOf(year, p.month, p.day), p.gross);
  c.Amounts[kFederalWh] = Currency::fromCents(p.fwh);
  c.Amounts[kSocSec] = Currency::fromCents(p.ss);
  c.Amounts[kMedicare] = Currency::fromCents(p.medicare);
  c.Amounts[kDedSlot0] = Currency::fromCents(p.stateWh);
  c.Amounts[kNetPay] = Currency::fromCents(p.gross - p.fwh - p.ss - p.medicare - p.stateWh);
  return c;
}

inline std::vector<Pay> fixtureFPays() {
  std::vector<Pay> out;
  for (auto [m, d] : {std::pair{1, 14}, {2, 15}, {3, 15}, {4, 15}}) {
    out.push_back({kAnn, m, d, 200000, 20000, 12400, 2900, 5000});
    out.push_back({kBen, m, d, 300000, 35000, 18600, 4350, 9000});
    out.push_back({kCarl, m, d, 150000, 12000, 9300, 2175, 3000});
  }
  return out;
}

// Messages kept, the semiweekly question (the yes/no set) answered as asked.
struct AnsweringDialogs : ReportDialogs {
  std::vector<std::string> messages;
  int questions = 0;
  bool semiweekly = false;
  std::string askInput(const shell::InputRequest&) override { return ""; }
  int showMessage(const std::string& text, int buttonSet, int, bool) override {
    if (buttonSet == 0) {
      ++questions;
      return semiweekly ? 1 : 0;
    }
    messages.push_back(text);
    return 1;
  }
  void beep() override {}
};

class TaxFormFixture {
 public:
  TaxFormFixture() {
    setNewConfigDefaults(cfg);
    cfg.EmployerName = "ACME TOOL CO";
    cfg.TradeName = "";
    cfg.EmployerAddress = "100 MAIN ST";
    cfg.EmployerCityStateZip = "SACRAMENTO, CA 95814";
    cfg.FederalId = "12-3456789";
    cfg.StateId = "12345678";
    cfg.DedSlotType = {};
    cfg.DedSlotType[0] = kDedStateWh;
    cfg.DedSlotHeading[0] = "State WH";
    cfg.OtherIncomeType = {};
    cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
    cfg.EmployerTaxLimit = {7000, 7000, 0, 0};
    cfg.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
    cfg.ReportFontName = "Arial";
    cfg.ReportFontSize = 10;
    employees = {employee(kAnn, "Ann", "Able"), employee(kBen, "Ben", "Baker"), employee(kCarl, "Carl", "Cole")};
    for (PayrollEmpRec& e : employees) e.StateTable = "CA";
    for (const Pay& p : fixtureFPays()) checks.push_back(payOf(p));
  }

  // Writes the folder and loads it; the period ends with the last check dated `ending`.
  void open(PeriodKind kind, DayNumber ending) {
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    dir.write("KVPR.CFG", std::string(raw.begin(), raw.end()));
    dir.write("KVPR.EMP", fileOf(employees));
    dir.write("KVPR.PRC", fileOf(checks));
    store = PayrollStore{};
    ASSERT_EQ(OpenDataFiles(store, dir.path()).status, LoadStatus::Loaded);
    store.Cfg = cfg;
    store.EmpCount = static_cast<int>(employees.size());
    GrowEmpArray(store);
    for (std::size_t i = 0; i < employees.size(); ++i) store.EmpArray[i + 1] = employees[i];
    kind_ = kind;
    const CheckRange range = periodChecks(store, kind, ending);
    report.FirstCheck = range.first;
    report.LastCheck = range.last;
    ASSERT_TRUE(CalcBalances(report, store, range.first, range.last));
  }

  // The run of the period opened, with the report screen's state list of these employees.
  ReportRun run() {
    ReportRun r{store, report, dialogs, {}};
    r.periodName = "03/15/2005";
    r.kind = kind_;
    std::set<std::string> states;
    for (const PayrollEmpRec& e : employees) states.insert(rtrimText(e.StateTable));
    r.stateEntries = 1 + static_cast<int>(states.size());
    r.today = dayNumberOf(2005, 3, 31);
    return r;
  }

  AnsweringDialogs dialogs;
  PayrollCfgRec cfg;
  std::vector<PayrollEmpRec> employees;
  std::vector<PayrollPrcRec> checks;
  testing::TempFolder dir;
  PayrollStore store;
  ReportState report;

 private:
  PeriodKind kind_ = PeriodKind::Quarter;
};

}  // namespace brisko::payroll::test
