// KVGL walked with the keyboard and the mouse: the report screen's "Periods to Print" chosen by
// clicks, Ctrl+clicks, Shift with the arrows and "Select All", the payables entry among them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "payables/tests/payables_test_files.h"
#include "tests/walks/walk.h"

namespace brisko::walks {
namespace {

class KvglWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!walk_.unavailable().empty()) GTEST_SKIP() << walk_.unavailable();
    PeriodBreaks breaks = ledger::fixture::breaks();
    breaks[3] = breaks[2];  // period 3 open, still empty
    ledger::e2e::writeLedger(walk_.data(), ledger::fixture::chart(), ledger::fixture::entries(), breaks, 3);
    // Payables paid but not yet posted: the report screen offers them as "KVAP".
    PayablesCfgRec cfg = payables::test::cfgWith(1, {1});
    cfg.CashAccount = "110";
    cfg.PayablesAccount = "210";
    payables::test::writeCfg(walk_.data(), cfg);
    PayablesInvRec paid = payables::test::record("ACME", 4000, true);
    paid.Account = "500";
    testing::writeFile(walk_.data() + "KVAP.INV", payables::test::bytesOf(std::vector{paid}));
    ASSERT_TRUE(walk_.start()) << walk_.lastProblem() << "\n" << walk_.dialogLog();
    ASSERT_TRUE(walk_.answerAll()) << walk_.lastProblem();
  }

  std::set<std::string> selectedPeriods() const {
    std::set<std::string> out;
    for (const Shown& i : walk_.items("ReportFrm", "PeriodLst")) {
      if (i.selected) out.insert(i.text);
    }
    return out;
  }

  Walk walk_{"KVGL"};
};

using Periods = std::set<std::string>;

TEST_F(KvglWalk, PeriodsToPrintSelectByClickCtrlClickShiftArrowAndSelectAll) {
  ASSERT_TRUE(walk_.menu("Reports")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.item("ReportFrm", "PeriodLst", "KVAP").has_value(); }))
      << walk_.lastProblem() << "\n" << walk_.dialogLog();
  EXPECT_EQ(selectedPeriods(), (Periods{"3"})) << "the current period, chosen at load";
  EXPECT_EQ(walk_.covered("ReportFrm"), std::vector<std::string>{});

  // A step, then the selection it leaves: always one block of periods, "KVAP" after the last.
  // No item is clicked twice running, which would be a double click.
  struct Step {
    const char* what;
    std::function<bool(Walk&)> act;
    Periods selected;
  };
  const auto click = [](const char* text, unsigned modifiers = kNoModifier) {
    return [=](Walk& w) { return w.clickItem("ReportFrm", "PeriodLst", text, modifiers); };
  };
  const auto key = [](const char* name, unsigned modifiers) {
    return [=](Walk& w) { return w.key(name, modifiers); };
  };
  const Step steps[] = {
      {"click 1", click("1"), {"1"}},
      {"ctrl+click 3 leaves the clicked block", click("3", kCtrl), {"3"}},
      {"ctrl+click 2", click("2", kCtrl), {"2", "3"}},
      {"ctrl+click KVAP", click("KVAP", kCtrl), {"2", "3", "KVAP"}},
      {"click 1", click("1"), {"1"}},
      {"click KVAP alone", click("KVAP"), {"KVAP"}},
      {"click 1", click("1"), {"1"}},
      {"shift+down", key("Down", kShift), {"1", "2"}},
      {"shift+down", key("Down", kShift), {"1", "2", "3"}},
      {"shift+down onto KVAP", key("Down", kShift), {"1", "2", "3", "KVAP"}},
      {"click 2", click("2"), {"2"}},
      {"shift+click KVAP", click("KVAP", kShift), {"2", "3", "KVAP"}},
      {"select all", [](Walk& w) { return w.click("ReportFrm", "PAll"); }, {"1", "2", "3", "KVAP"}},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(s.act(walk_)) << s.what << ": " << walk_.lastProblem();
    EXPECT_EQ(selectedPeriods(), s.selected) << s.what;
  }
  EXPECT_TRUE(walk_.screenshot("periods"));
}

}  // namespace
}  // namespace brisko::walks
