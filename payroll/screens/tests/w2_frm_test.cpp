// The W-2 screen over a real data folder: which file set it lists, what it says on opening, its
// key rules and boxes, and what closing leaves in KVPR.CFG and KVPR.EMP.
#include "payroll/screens/w2_frm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "payroll/entry/payroll_types.h"
#include "payroll/screens/tests/payroll_screen_fixture.h"
#include "platform/forms/menu_item.h"
#include "runtime/day_date.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;
using test::employee;
using test::fileOf;
using test::paycheck;

using test::kAnn;
using test::kBen;
using test::kCarl;
constexpr std::int32_t kDan = test::kDana;

// The helpers build records, write them as files into the data folder and load them, so a test has
// to write its files before load(). What the program then holds is the KVPR set; the other sets in
// the folder are there for the W-2 screen to find.
class W2ScreenTest : public test::PayrollScreenTest {
 protected:
  static PayrollEmpRec emp(std::int32_t key, const char* first, const char* last, const char* state) {
    PayrollEmpRec e = employee(key, first, last);
    e.StateTable = state;
    return e;
  }
  // Each check is for the same amount, since these tests turn on whose check it is and its date.
  static PayrollPrcRec check(std::int32_t key, int year, int month, int day) {
    return paycheck(key, dayNumberOf(year, month, day), 100000);
  }
  // 2005 only in the prior year's set; the current set holds Dan's 2006 checks up to `last`.
  void priorYearFolder(DayNumber last) {
    writeEmployees({emp(kDan, "Dan", "Fox", "NV")});
    writeChecks({paycheck(kDan, dayNumberOf(2006, 1, 6), 100000), paycheck(kDan, last, 100000)});
    // Carl's state is two blanks on purpose: he is the employee who brings the "{XX}" entry into
    // the state list.
    testing::writeFile(data() + "PRKVPR.EMP", fileOf(std::vector{emp(kAnn, "Ann", "Cole", "CA"), emp(kBen, "Ben", "Doe", "CA"),
                                                                 emp(kCarl, "Carl", "Evans", "  ")}));
    testing::writeFile(data() + "PRKVPR.PRC",
                       fileOf(std::vector{check(kAnn, 2005, 1, 7), check(kBen, 2005, 1, 7), check(kCarl, 2005, 6, 3)}));
    load();
  }
  // Goes through the menu command, so loading and activation both run. The form comes back even
  // when opening ended in closing it, and a test can then ask it Loaded().
  W2Frm& showW2() {
    program().W2_Click();
    return program().w2Frm();
  }
  // Copies the entries in display order, so comparisons with it check the order as well as the
  // contents.
  static std::vector<std::string> items(forms::ListBox& l) {
    std::vector<std::string> all;
    for (int i = 0; i < l.ListCount(); ++i) all.push_back(l.List(i));
    return all;
  }
  static std::vector<std::string> items(forms::ComboBox& c) {
    std::vector<std::string> all;
    for (int i = 0; i < c.ListCount(); ++i) all.push_back(c.List(i));
    return all;
  }
  // The item doubles as a sign of the screen's state: loading the screen disables it and unloading
  // enables it again.
  static bool w2ItemEnabled() { return shell::mainWindow().FindMenu("W2")->Enabled(); }
};

// The screen reads the prior year's employees into its own Showing.year and not into the program's
// store. If the two were shared, the save made while the screen is open would put Ann, Ben and
// Carl into KVPR.EMP in place of Dan.
TEST_F(W2ScreenTest, APriorYearSetIsListedAndKvprEmpStaysTheCurrentOnes) {
  priorYearFolder(dayNumberOf(2006, 2, 10));
  const std::string employees = file("KVPR.EMP");
  RecordingResponder responder;
  W2Frm& f = showW2();
  EXPECT_TRUE(responder.shown().empty()) << texts(responder);
  EXPECT_EQ(f.Showing.year.empFileName, "PRKVPR.EMP");
  EXPECT_EQ(items(f.List1), (std::vector<std::string>{"Cole, Ann", "Doe, Ben", "Evans, Carl"}));
  // Ann and Ben share one CA entry, and Carl's blank state appears as "{XX}".
  EXPECT_EQ(items(f.StateCbo), (std::vector<std::string>{"CA", "{XX}"}));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(f.Op(i).Enabled()) << i;
  EXPECT_TRUE(f.Op(3).Value());
  EXPECT_FALSE(f.MsgLbl.Visible());
  EXPECT_EQ(f.SSLbl.Caption(), "SS Limit: $90,000");
  EXPECT_FALSE(w2ItemEnabled());

  // A save meanwhile writes the program's own employees, which are still the current ones.
  program().store.EmpsDirty = true;
  // The result of a save converts to true when it failed, so false here means the file was
  // written.
  ASSERT_FALSE(program().SaveAllData(false));
  EXPECT_EQ(file("KVPR.EMP"), employees);

  leave();
  EXPECT_EQ(file("KVPR.EMP"), employees);
  EXPECT_TRUE(w2ItemEnabled());
  EmpFrm& e = showEmp();
  (void)e;
  // EmpArray counts from 1, so the single employee is at index 1 and not 0.
  ASSERT_EQ(program().store.EmpCount, 1);
  EXPECT_EQ(program().store.EmpArray[1].EmployeeKey, kDan);
}

// The tax year is 2005. A last check in 2005 or in January to March 2006 brings no warning; a
// later one does, and so does one from before 2005.
TEST_F(W2ScreenTest, TheYearWarningGoesByTheCurrentSetsLastCheck) {
  const std::string warning =
      "WARNING: This program contains 2005 W-2 Printing.\n\nBecause the government does not release or approve the new "
      "forms until late in the year, the 2006 W-2 printing will be available as part of the 2007 program.\n";
  struct Case {
    int year, month, day;
    bool warned;
  };
  // March 31 and April 7 stand on the two sides of the limit, which goes by the month alone.
  for (Case c : {Case{2006, 2, 10, false}, Case{2006, 3, 31, false}, Case{2006, 4, 7, true}}) {
    SCOPED_TRACE(::testing::Message() << c.month << "/" << c.day << "/" << c.year);
    priorYearFolder(dayNumberOf(c.year, c.month, c.day));
    RecordingResponder responder;
    // An answer is queued just for the case that shows a message; the other two must open without
    // asking anything.
    if (c.warned) responder.then(DialogAnswer::enter());
    showW2();
    EXPECT_EQ(texts(responder), c.warned ? warning : "");
    leave();
  }
  // A current set of the year before the tax year is warned of too, and has no 2005 checks.
  writeEmployees({emp(kDan, "Dan", "Fox", "NV")});
  writeChecks({check(kDan, 2004, 12, 30)});
  // The loop's last pass left the prior year's files in the folder. With its checks still there
  // the screen would find 2005 paychecks and the "No 2005 checks" text would not stay up.
  std::filesystem::remove(data() + "PRKVPR.PRC");
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  W2Frm& f = showW2();
  EXPECT_EQ(texts(responder), warning);
  EXPECT_TRUE(f.MsgLbl.Visible());
  EXPECT_EQ(f.MsgLbl.Caption(), "No 2005 checks found in:\n" + data());
  // Only option 3, the test W-2, can be chosen when the year has no checks.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(f.Op(i).Enabled(), i == 3) << i;
  EXPECT_TRUE(f.Op(3).Value());
}

// Activation finds no checks, shows the message and brings up the background screen. That
// deactivates this form, which unloads itself and so enables the menu item again.
TEST_F(W2ScreenTest, WithoutPaychecksTheScreenSaysSoAndCloses) {
  writeEmployees({emp(kDan, "Dan", "Fox", "NV")});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  showW2();
  EXPECT_EQ(texts(responder), "Enter at least one employee and one paycheck first.\n");
  EXPECT_NE(shell::shellGlobals().ActiveScreen, "W2");
  EXPECT_FALSE(program().w2Frm().Loaded());
  EXPECT_TRUE(w2ItemEnabled());
}

TEST_F(W2ScreenTest, AnUnreadableCandidateIsSaidAndThePriorYearStillRead) {
  writeEmployees({emp(kDan, "Dan", "Fox", "NV")});
  writeChecks({check(kDan, 2006, 1, 6)});
  // A directory under the checks file's name exists but cannot be read as a file, so the candidate
  // fails with an error instead of passing for absent. The 2005 check is in the NKVPR pair, which
  // must still be reached.
  std::filesystem::create_directory(data() + "PRKVPR.PRC");
  testing::writeFile(data() + "NKVPR.EMP", fileOf(std::vector{emp(kAnn, "Ann", "Cole", "CA")}));
  testing::writeFile(data() + "NKVPR.PRC", fileOf(std::vector{check(kAnn, 2005, 1, 7)}));
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  W2Frm& f = showW2();
  // Exactly one message: the last current check is from January 2006, so the year warning stays
  // away and only the read error is shown.
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_NE(texts(responder).find(" reading " + data() + "PRKVPR.PRC\n"), std::string::npos) << texts(responder);
  EXPECT_EQ(items(f.List1), std::vector<std::string>{"Cole, Ann"});
}

TEST_F(W2ScreenTest, ClosingKeepsMarginsAndStyleAndThePlainPaperAdviceComesOnce) {
  priorYearFolder(dayNumberOf(2006, 2, 10));
  // The flag belongs to the program and outlasts the screen, so it is cleared here to make the
  // first click on Plain Paper count as the first.
  program().PlainPaperAdviceShown = false;
  RecordingResponder responder;
  W2Frm& f = showW2();
  responder.then(DialogAnswer::enter());
  f.PlainPaper.SetValue(true);
  EXPECT_FALSE(f.MTxt(2).Enabled());
  f.PrePrinted.SetValue(true);
  EXPECT_TRUE(f.MTxt(2).Enabled());
  f.PlainPaper.SetValue(true);
  EXPECT_EQ(texts(responder),
            "Be sure to give each employee a copy of the 'Notice to Employee'.\n\nFor the employer and government copies, "
            "use the 'Two Up' style. For the employee copies, use the 'Four Up' style.\n");
  // Typed margins are rewritten as numbers on leaving the box.
  for (auto [box, typed, shown] : {std::tuple{0, "0.1", "0.10"}, std::tuple{1, "-.25", "-0.25"}}) {
    type(f.MTxt(box), typed);
    // Moving the focus to the Print button fires the box's LostFocus, which does the rewriting:
    // "-.25" gains its leading zero and "0.1" its second decimal.
    leaveBox(f.PrintCmd);
    EXPECT_EQ(f.MTxt(box).Text(), shown) << typed;
  }
  leave();
  const PayrollCfgRec saved = savedCfg();
  EXPECT_EQ(saved.W2LeftAdjust, 0.1f);
  EXPECT_EQ(saved.W2TopAdjust, -0.25f);
  EXPECT_EQ(saved.W2PlainPaper, -1);
  // Where other editions of the program read them.
  const std::string raw = file("KVPR.CFG");
  // Two four-byte floats at 1596 and 1600 and a two-byte flag at 1604 end at 1606, the least size
  // the reads below need. The flag's -1 is two FF bytes.
  ASSERT_GE(raw.size(), 1606u);
  float left = 0, top = 0;
  std::memcpy(&left, raw.data() + 1596, 4);
  std::memcpy(&top, raw.data() + 1600, 4);
  EXPECT_EQ(left, 0.1f);
  EXPECT_EQ(top, -0.25f);
  EXPECT_EQ(raw.substr(1604, 2), std::string("\xFF\xFF"));

  // Shown again: the stored style and margins, and no second advice.
  W2Frm& g = showW2();
  // Restoring the stored style selects Plain Paper again; the program's flag keeps that from
  // bringing up the advice, so the count below is still 1.
  EXPECT_TRUE(g.PlainPaper.Value());
  EXPECT_EQ(g.MTxt(0).Text(), "0.10");
  EXPECT_EQ(g.MTxt(1).Text(), "-0.25");
  EXPECT_EQ(responder.shown().size(), 1u);
}

TEST_F(W2ScreenTest, BoxesOfferEachHeadingOnceAndResetRestoresThem) {
  // The retirement slot is what enables the box 12a code and gives it its "D". Headings come back
  // padded to ten characters, as in "NYC WH    ".
  cfg_.DedSlotType = {kDedStateWh, kDedLocalWh, kDedNycWh, kDedOther, kDedOther, kDedRetirement, 0, 0};
  cfg_.DedSlotHeading = {"State WH", "Local WH", "NYC WH", "Other 1", "Other 2", "401k", "", ""};
  cfg_.TopMarginHalfLines = 3;
  priorYearFolder(dayNumberOf(2006, 2, 10));
  RecordingResponder responder;
  W2Frm& f = showW2();
  std::vector<std::string> boxes;
  for (int n = 0; n < 6; ++n) boxes.push_back(f.DedCbo(n).Text());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Local WH  ", "Other 1   ", "{not used}", "{not used}", "{not used}",
                                             "NYC WH    "}));
  EXPECT_EQ(f.T5.Text(), "D");
  EXPECT_TRUE(f.T5.Enabled());

  // A box's list leaves out what another box holds.
  f.DedCbo_DropDown(2);
  // Boxes 0, 1 and 5 hold the three headings, so box 2 has nothing but "{not used}" to offer.
  EXPECT_EQ(items(f.DedCbo(2)), std::vector<std::string>{"{not used}"});
  f.DedCbo_DropDown(0);
  EXPECT_EQ(items(f.DedCbo(0)), (std::vector<std::string>{"{not used}", "Local WH  "}));
  // Choosing "{not used}" in box 0 frees "Local WH  ", and box 2 offers it the next time it drops
  // down.
  f.DedCbo(0).SetListIndex(0);
  f.DedCbo_DropDown(2);
  EXPECT_EQ(items(f.DedCbo(2)), (std::vector<std::string>{"{not used}", "Local WH  "}));

  type(f.MTxt(2), "0.5");
  f.Reset_Click();
  EXPECT_EQ(f.DedCbo(0).Text(), "Local WH  ");
  EXPECT_EQ(f.MTxt(1).Text(), "0.25");  // three half lines
  EXPECT_EQ(f.MTxt(2).Text(), "0.00");
  // Reset rebuilds the boxes and margins without reading the files again, so the three employees
  // are still listed.
  EXPECT_EQ(f.List1.ListCount(), 3);
}

TEST_F(W2ScreenTest, BoxTwelveCodeTakesItsLettersOnly) {
  priorYearFolder(dayNumberOf(2006, 2, 10));
  W2Frm& f = showW2();
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (Case c : {Case{"e", "E"}, Case{"i", ""}, Case{"7", ""}, Case{"u", ""}, Case{"s", "S"}}) {
    f.T5.SetText("");
    // Without a retirement slot the box is disabled, so it is enabled by hand for typing.
    f.T5.SetEnabled(true);
    type(f.T5, c.typed);
    EXPECT_EQ(f.T5.Text(), c.shown) << c.typed;
  }
}

}  // namespace
}  // namespace brisko::payroll
