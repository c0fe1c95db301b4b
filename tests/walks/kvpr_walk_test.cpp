// KVPR walked with the keyboard and the mouse: every box with a focus rule (the whole text
// selected, or a date's day part) entered by a click and by Tab, a hire date's day typed over
// after a click, and a paycheck's hours typed into a box clicked into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "runtime/day_date.h"
#include "tests/walks/walk.h"

namespace brisko::walks {
namespace {

namespace payroll_records = payroll::test;

template <typename Rec>
std::vector<Rec> readRecords(const std::string& path) {
  const std::string raw = testing::readFile(path);
  std::vector<Rec> out;
  for (std::size_t off = 0; off + Rec::kLength <= raw.size(); off += Rec::kLength) {
    const std::vector<std::uint8_t> bytes(raw.begin() + static_cast<std::ptrdiff_t>(off),
                                          raw.begin() + static_cast<std::ptrdiff_t>(off + Rec::kLength));
    out.push_back(Rec::decode(bytes));
  }
  return out;
}

// What a box's focus rule selects: all of its text, or the day part of a MM/DD/YY date.
enum class Selects { All, DayPart };

struct FocusRule {
  const char* screen;
  const char* box;
  const char* before;  // the box Tab leaves for it
  Selects selects;
};

constexpr int kHired = 46001;  // 12/10/25

class KvprWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!walk_.unavailable().empty()) GTEST_SKIP() << walk_.unavailable();
    PayrollCfgRec cfg;
    payroll::setNewConfigDefaults(cfg);
    cfg.DataVersion = 2006;
    cfg.DefaultPayPeriods = 26;
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    testing::writeFile(walk_.data() + "KVPR.CFG", std::string(raw.begin(), raw.end()));
    PayrollEmpRec ann = payroll_records::employee(111111111, "Ann", "Lee");
    ann.HireDate = kHired;
    ann.EmpAddress = "12 Elm Street";
    ann.EmpCityStateZip = "Springfield, IL 62701";
    ann.Department = "7";
    ann.PayRate = 20;
    testing::writeFile(walk_.data() + "KVPR.EMP", payroll_records::fileOf(std::vector{ann}));
    ASSERT_TRUE(walk_.start()) << walk_.lastProblem() << "\n" << walk_.dialogLog();
    ASSERT_TRUE(walk_.answerAll()) << walk_.lastProblem();
  }

  void open(const std::string& menu, const std::string& screen) {
    ASSERT_TRUE(walk_.menu(menu)) << walk_.lastProblem();
    ASSERT_TRUE(walk_.waitUntil([&] {
      walk_.answerAll();
      return walk_.showing(screen);
    })) << menu << ": " << walk_.lastProblem();
    EXPECT_EQ(walk_.covered(screen), std::vector<std::string>{});
  }

  // Checks what the focus rule selected in `box`, just entered.
  void expectSelected(const FocusRule& rule, const char* how) {
    EXPECT_TRUE(walk_.waitUntil([&] { return walk_.focusOn(rule.screen, rule.box); }))
        << how << " " << rule.box << ": focus on " << walk_.focus();
    const std::optional<Shown> box = walk_.control(rule.screen, rule.box);
    ASSERT_TRUE(box) << rule.box;
    if (rule.selects == Selects::All) {
      EXPECT_EQ(box->selStart, 0) << how << " " << rule.box << " \"" << box->text << "\"";
      EXPECT_EQ(box->selLength, static_cast<int>(box->text.size())) << how << " " << rule.box << " \"" << box->text << "\"";
    } else {
      EXPECT_EQ(box->selStart, 3) << how << " " << rule.box << " \"" << box->text << "\"";
      EXPECT_EQ(box->selLength, 2) << how << " " << rule.box << " \"" << box->text << "\"";
    }
  }

  // Each box entered by Tab from the box before it, then by a click from elsewhere: the rule
  // holds both ways.
  void walkFocusRules(const std::vector<FocusRule>& rules, const std::string& elsewhere) {
    for (const FocusRule& rule : rules) {
      SCOPED_TRACE(rule.box);
      ASSERT_TRUE(walk_.click(rule.screen, rule.before)) << walk_.lastProblem();
      ASSERT_TRUE(walk_.key("Tab")) << walk_.lastProblem();
      expectSelected(rule, "Tab into");
      ASSERT_TRUE(walk_.click(rule.screen, elsewhere)) << walk_.lastProblem();
      ASSERT_TRUE(walk_.click(rule.screen, rule.box)) << walk_.lastProblem();
      expectSelected(rule, "click into");
    }
  }

  Walk walk_{"KVPR"};
};

TEST_F(KvprWalk, EmployeeBoxesSelectOnAClickAsOnTabAndAHireDatesDayIsTypedOver) {
  open("Employees", "EmpFrm");
  walkFocusRules({{"EmpFrm", "Txt(6)", "Txt(9)", Selects::All},
                  {"EmpFrm", "Txt(19)", "Txt(5)", Selects::DayPart},
                  {"EmpFrm", "Txt(18)", "Txt(11)", Selects::All}},
                 "Txt(1)");

  // The day typed over the selected day part of a clicked hire date.
  ASSERT_TRUE(walk_.click("EmpFrm", "Txt(1)") && walk_.click("EmpFrm", "Txt(19)")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("EmpFrm", "Txt(19)"); })) << walk_.focus();
  ASSERT_TRUE(walk_.type("05")) << walk_.lastProblem();
  EXPECT_EQ(walk_.control("EmpFrm", "Txt(19)")->text, "12/05/25");
  ASSERT_TRUE(walk_.click("EmpFrm", "CmdSave")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] {
    walk_.answerAll();
    return walk_.control("EmpFrm", "Txt(19)").has_value();
  }));
  EXPECT_TRUE(walk_.screenshot("employees"));
  // The employees are written when the program saves its data.
  ASSERT_TRUE(walk_.menu("File/Save and Exit")) << walk_.lastProblem();
  ASSERT_EQ(walk_.waitForExit(), 0) << walk_.dialogLog();
  EXPECT_EQ(readRecords<PayrollEmpRec>(walk_.data() + "KVPR.EMP").at(0).HireDate, kHired - 5);
}

TEST_F(KvprWalk, PaycheckBoxesSelectOnAClickAsOnTabAndHoursAreTypedOverTheZero) {
  open("Paychecks", "PRC");
  walkFocusRules({{"PRC", "TotHrsTxt", "CheckTxt", Selects::All},
                  {"PRC", "OtHrsTxt", "TotHrsTxt", Selects::All},
                  {"PRC", "OtherIncTxt(0)", "OtHrsTxt", Selects::All}},
                 "CheckTxt");
  ASSERT_TRUE(walk_.click("PRC", "CheckTxt") && walk_.type("101")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.click("PRC", "TotHrsTxt")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] { return walk_.focusOn("PRC", "TotHrsTxt"); })) << walk_.focus();
  ASSERT_TRUE(walk_.type("80")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.key("Tab")) << walk_.lastProblem();
  EXPECT_EQ(walk_.control("PRC", "TotHrsTxt")->text, "80.00");
  ASSERT_TRUE(walk_.click("PRC", "CmdSave")) << walk_.lastProblem();
  ASSERT_TRUE(walk_.waitUntil([&] {
    walk_.answerAll();
    return walk_.showing("PRC");
  }));
  EXPECT_TRUE(walk_.screenshot("paychecks"));
  ASSERT_TRUE(walk_.menu("File/Save and Exit")) << walk_.lastProblem();
  ASSERT_EQ(walk_.waitForExit(), 0) << walk_.dialogLog();
  const std::vector<PayrollPrcRec> checks = readRecords<PayrollPrcRec>(walk_.data() + "KVPR.PRC");
  ASSERT_EQ(checks.size(), 1u) << walk_.dialogLog();
  EXPECT_EQ(checks[0].Hours, 80.0f);
}

}  // namespace
}  // namespace brisko::walks
