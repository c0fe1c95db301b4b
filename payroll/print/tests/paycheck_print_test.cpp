// Paychecks printed on a recording surface of 1440 units an inch with no unprintable margins,
// so that device units are twips.
#include "payroll/print/paycheck_print.h"

#include <gtest/gtest.h>


#include "library/print/print_job.h"
#include "library/print/testing/recording_printer.h"
#include "payroll/entry/payroll_upgrade.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/print/testing/recorded_texts.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using Printed = print::testing::RecordedText;

class PaycheckPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::reportOutput().ToPrinter = -1;
    shell::shellGlobals().DateFmt = "MM/DD/YYYY";
    // The general defaults go in first, so the font, which print also names as its face, is set on
    // top of them.
    setNewConfigDefaults(cfg_);
    cfg_.FormsFontName = "Arial";
    cfg_.FormsFontSize = 10;
    emp_.EmpName = "Mary J Smith";
    emp_.EmpAddress = "12 Oak St";
    emp_.EmpCityStateZip = "Sacramento, CA 95814";
    emp_.EmployeeKey = 123456789;
    emp_.W4Status = "S";
    emp_.PayRate = 25;
    check_.CheckNumber = "1001";
    check_.CheckDate = dayNumberOf(2006, 3, 10);
    // 52 periods a year is what StubRows expects to see named "Weekly".
    check_.CheckPayPeriods = 52;
    check_.Amounts[kGrossPay] = Currency::fromUnits(100);
    // A net pay of 100 gives the "One Hundred" and "**100.00" that the tests look for.
    check_.Amounts[kNetPay] = Currency::fromUnits(100);
  }
  void TearDown() override {
    // The output setting is global to the process, so it is put back or the next test would start
    // with -1.
    shell::reportOutput().ToPrinter = 0;
  }

  // Prints one check as a whole print job. A failed ASSERT leaves only this helper, so the calling
  // test goes on with whatever was recorded by then.
  void print(int style) {
    // Without this a second print in the same test would also find the texts of the first.
    printer_.lines.clear();
    cfg_.CheckType = static_cast<std::int16_t>(style);
    // Worked out on each call, because tests change the deduction slots after SetUp.
    captions_ = SetFixedDedCaptions(cfg_);
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "KVPR Check", face = "Arial";
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 0, 0, title, 0), 1);
    ASSERT_EQ(PRNSTARTDOC(title), 1);
    ASSERT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 1);
    PRNPREPARE();
    // The layout is kept in a member so that tests can compare positions with the values the
    // printing was given.
    layout_ = checkLayoutFor(0, cfg_.CheckType);
    PaycheckPayee payee{emp_, "Smith, Mary J", "Mary J Smith", ytd_};
    PrintPaycheck(check_, payee, {cfg_, captions_, ""}, layout_);
    PRNENDPAGE();
    PRNENDDOC();
    EXPECT_TRUE(print::testing::PrintedTextsFit(printer_.lines));
  }

  std::vector<Printed> find(const std::string& wanted) const {
    return print::testing::recordedTexts(printer_.lines, wanted);
  }
  bool printed(const std::string& wanted) const { return !find(wanted).empty(); }
  // The texts on the check body's date and amount lines.
  std::vector<Printed> onBody(const std::vector<Printed>& texts) const {
    std::vector<Printed> out;
    for (const Printed& p : texts) {
      // 720 units is half an inch either way of the date line, which separates the body's date
      // from the one on the stub.
      if (std::abs(p.y - layout_.dateLineY) <= 720) out.push_back(p);
    }
    return out;
  }

  PayrollCfgRec cfg_;
  FixedDedCaptions captions_;
  PayrollEmpRec emp_;
  PayrollPrcRec check_;
  PaycheckTotals ytd_{};
  CheckLayout layout_;
  prn::testing::RecordingPrinter printer_;
};

// With a top margin of 0 the positions are fixed numbers: the words end at 10296, while the date
// and the amount share the left edge 9936 and stand 720 units apart, at 1140 and 1860.
TEST_F(PaycheckPrintTest, Style12WritesWordsAmountDateAndNameInTheirBoxes) {
  print(12);
  auto words = find("********** One Hundred");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].right(), 10296);
  EXPECT_EQ(words[0].y, layout_.wordsY);
  EXPECT_EQ(layout_.wordsY, 2370);
  auto amount = find("**100.00");
  ASSERT_EQ(amount.size(), 1u);
  EXPECT_EQ(amount[0].x, 9936);
  EXPECT_EQ(amount[0].y, 1860);
  auto date = onBody(find("03/10/2006"));
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].x, 9936);
  EXPECT_EQ(date[0].y, 1140);
  auto name = find("Mary J Smith");
  ASSERT_GE(name.size(), 1u);
  EXPECT_EQ(name[0].x, 1512);
  EXPECT_EQ(name[0].y, 1860);
}

TEST_F(PaycheckPrintTest, ADirectDepositStubIsVoidWithoutWordsDateOrAmount) {
  // Only the check number differs from an ordinary check. Date and net pay stay as in SetUp, so
  // their absence from the body comes from the direct-deposit form and not from empty data.
  check_.CheckNumber = "D Dep";
  print(8);
  auto stub = find("DIRECT DEPOSIT STUB");
  ASSERT_EQ(stub.size(), 1u);
  EXPECT_EQ(stub[0].x, 1368);
  EXPECT_EQ(stub[0].y, layout_.dateLineY);
  auto voided = find("**VOID**");
  ASSERT_EQ(voided.size(), 1u);
  EXPECT_EQ(voided[0].right(), layout_.amountX);
  EXPECT_EQ(voided[0].y, layout_.dateLineY);
  EXPECT_FALSE(printed("One Hundred and 00/100 Dollars"));
  EXPECT_FALSE(printed("One Hundred"));
  EXPECT_TRUE(onBody(find("03/10/2006")).empty()) << "the date stands on the stub only";
  EXPECT_TRUE(printed("12 Oak St"));
  EXPECT_TRUE(printed("Sacramento, CA 95814"));
}

TEST_F(PaycheckPrintTest, StubRows) {
  // The stub shows -5 as "5.00%". The caption "Retiremnt" needs both a slot of type 7 and a 401 K
  // or retirement income, so the slot and an income type are set together.
  emp_.Retirement = -5;
  cfg_.DedSlotType[0] = 7;
  cfg_.DedSlotHeading[0] = "Retiremnt";
  cfg_.OtherIncomeType[0] = 1;
  print(8);
  EXPECT_TRUE(printed("XXX-XX-6789"));
  EXPECT_TRUE(printed("5.00%"));
  EXPECT_TRUE(printed("Weekly"));
  EXPECT_TRUE(printed("401 K Plan"));
  EXPECT_TRUE(printed("Smith, Mary J"));
  emp_.Retirement = 0;
  print(8);
  // The heading may still appear elsewhere on the page; the check is only that none starts at x
  // 240 once the employee's own retirement is 0.
  for (const Printed& p : find("Retiremnt")) {
    EXPECT_NE(p.x, 240) << "no retirement of the employee's own";
  }

  struct Case {
    int periods;
    const char* name;
  };
  // 260 lies above the range in which unlisted values are "UNKNOWN"; 13 lies inside it and has no
  // name.
  for (Case c : {Case{260, "Daily"}, Case{13, "UNKNOWN"}, Case{1, "Annual"}, Case{24, "Semi-monthly"}}) {
    EXPECT_EQ(payPeriodName(c.periods), c.name);
  }
}

TEST_F(PaycheckPrintTest, SecondStubByStyle) {
  struct Case {
    int style;
    int stubs;
    int distance;
  };
  // The distance runs from the first stub's heading to the second's: 9900 units is 6.875 inches
  // and 5040 is 3.5 inches. It is not used for style 8, which has one stub.
  for (Case c : {Case{8, 1, 0}, Case{9, 2, 9900}, Case{12, 2, 5040}}) {
    SCOPED_TRACE(c.style);
    print(c.style);
    auto headings = find("Smith, Mary J");
    ASSERT_EQ(headings.size(), static_cast<std::size_t>(c.stubs));
    EXPECT_EQ(headings[0].y, layout_.stubY);
    if (c.stubs == 2) {
      EXPECT_EQ(headings[1].y - headings[0].y, c.distance);
    }
  }
}

}  // namespace
}  // namespace brisko::payroll
