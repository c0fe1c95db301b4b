// The report page pieces as they reach the report text file.
#include "payroll/reports/report_page.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

class ReportPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ReportOutputState& out = shell::reportOutput();
    out.ToPrinter = 0;
    // The line buffer and line count are global and outlive a test; the expected counts below hold
    // only from an empty start.
    out.ReportLine.clear();
    out.ReportLineCount = 0;
    shell::shellGlobals().TwipsPerCol = 105;
    // The text file's left margin is the default one, whatever program an earlier test set.
    params_ = shell::shellGlobals().Params;
    shell::shellGlobals().Params = nullptr;
  }
  void TearDown() override { shell::shellGlobals().Params = params_; }
  const shell::ProgramParams* params_ = nullptr;
  static shell::ReportOutputState& out() { return shell::reportOutput(); }
};

TEST_F(ReportPageTest, FormLinesMoveToTheNextWholeLine) {
  FormLines f;
  GoToFormLine(f, -1, 0);  // a first page
  EXPECT_EQ(out().ReportLineCount, 1);
  GoToFormLine(f, 31, 0);
  EXPECT_EQ(out().ReportLineCount, 32);
  EXPECT_EQ(f.counter, 31);
  GoToFormLine(f, 31.2, 0);
  EXPECT_EQ(out().ReportLineCount, 33) << "one empty line";
  EXPECT_EQ(f.counter, 32);
  GoToFormLine(f, 31.5, 0);
  EXPECT_EQ(out().ReportLineCount, 33) << "already past it";
  GoToFormLine(f, -3, 0);  // a later page: three separator lines before line 0
  EXPECT_EQ(out().ReportLineCount, 36);
}

TEST_F(ReportPageTest, HeadingRuleOfEachLayoutInTheTextFile) {
  testing::TempFolder dir;
  const std::string before = shell::shellGlobals().DataPath;
  // The text report is opened in DataPath, so the folder is swapped before opening and put back
  // after closing.
  shell::shellGlobals().DataPath = dir.path();
  ReportState r;
  ASSERT_TRUE(shell::OpenTextReport());
  for (int last : {7, 9, 10}) {
    r.Layout.LastAmountColumn = last;
    PrintHeadingRule(r);
  }
  ASSERT_TRUE(shell::CloseTextReport());
  shell::shellGlobals().DataPath = before;
  EXPECT_EQ(dir.read("Temp.Txt"), std::string(108, '=') + "\r\n\r\n" + std::string(127, '=') + "\r\n\r\n" +
                                      std::string(225, '=') + "\r\n\r\n");
}

TEST_F(ReportPageTest, NumbersEndBeforeTheirPlace) {
  // Ten columns of 105 twips past 720 yield nine characters, six blanks and three digits, so the
  // number stops one column short of its place.
  PCNumStr(720 + 10 * 105, "123");
  EXPECT_EQ(out().ReportLine, std::string(6, ' ') + "123");
}

}  // namespace
}  // namespace brisko::payroll
