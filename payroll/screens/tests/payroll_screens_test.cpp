// The employee and configuration screens in-process over a real data folder, loaded by the
// program's own hooks, typed into key by key, with the dialogs answered by the test; what
// they store is read back from the files.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "library/checks/micr_file.h"
#include "library/checks/micr_routines.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/payroll_program.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/program/routing_number.h"
#include "payroll/screens/cfg_frm.h"
#include "payroll/screens/custom_frm.h"
#include "payroll/screens/emp_frm.h"
#include "payroll/screens/paycheck_entry.h"
#include "payroll/screens/prc_frm.h"
#include "payroll/screens/dd_frm.h"
#include "payroll/screens/tax_frm.h"
#include "payroll/screens/report_frm.h"
#include "payroll/screens/tests/payroll_screen_fixture.h"
#include "payroll/program/qif_command.h"
#include "payroll/program/year_commands.h"
#include "payroll/entry/tax_deposit_file.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/forms/menu_item.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/testing/qstring_print.h"
#include "platform/testing/screen_check.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/report_output.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/tests/shell_fixture.h"

namespace brisko::payroll {
namespace {

using dialogs::DialogAnswer;
using dialogs::RecordingResponder;

using test::bytes;
using test::employee;
using test::fileOf;
using test::paycheck;

using test::PayrollScreenTest;

// ---- the employee screen

TEST_F(PayrollScreenTest, NewEmployeeWithDirectDepositAsKvprEmpHoldsIt) {
  // A routing number of the employer is what makes the direct deposit frame Fr1(3) appear. Kept as
  // an integer, 011000015 loses its leading zero.
  cfg_.EmployerRouting = 11000015;
  load();
  RecordingResponder responder;
  // Answers are queued before the dialogs come up. This one is for the new-hire notice, the one
  // dialog this test expects.
  responder.then(DialogAnswer::enter());
  EmpFrm& frm = showEmp();
  // With no employee on file the screen opens ready to add one. Save stays disabled until the name
  // has been typed.
  ASSERT_TRUE(frm.AddingEmp());
  EXPECT_EQ(frm.Caption(), "Enter or Change Employees [Adding New Employee]");
  EXPECT_TRUE(frm.Fr1(3).Visible());
  EXPECT_FALSE(frm.CmdSave.Enabled());
  type(frm.EName(0), "Mary");
  type(frm.EName(1), "J");
  type(frm.EName(2), "Smith");
  EXPECT_TRUE(frm.CmdSave.Enabled());
  type(frm.Txt(4), "123-45-6789");
  type(frm.Txt(2), "Sacramento, CA 95814");
  // The state box is filled from the city line once the focus has moved on, so the check has to
  // follow leaveBox.
  leaveBox(frm.Txt(5));
  EXPECT_EQ(frm.Txt(9).Text(), "CA");
  // Index 1 of this list is "Weekly" and index 1 of the account list below is "Savings", as the
  // texts shown on browsing confirm.
  frm.PpdList.SetListIndex(1);
  type(frm.Txt(5), "25");
  type(frm.Txt(11), "1");
  frm.DDAcct.SetListIndex(1);
  type(frm.Txt(14), "021000021");
  type(frm.Txt(15), "12345678");
  leaveBox(frm.Txt(5));
  EXPECT_EQ(frm.Txt(14).Text(), "021000021");
  frm.CmdSave.Click();
  EXPECT_EQ(texts(responder), "If your state requires the reporting of new employees, use the 'New Hire Report'.\n");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
  // Ready for the next one.
  EXPECT_TRUE(frm.AddingEmp());
  EXPECT_EQ(frm.EName(0).Text(), "");
  EXPECT_TRUE(testing::ScreenFits(frm));
  leave();

  // One employee takes 280 bytes. The screen has to be left before the file is read, because
  // ordinary changes stay in memory until then.
  ASSERT_EQ(file("KVPR.EMP").size(), 280u);
  test::ExpectMarySmithRecord(empRecord(1));
  // Offset 204 holds a four-byte day number, which for a new employee is today's. The temporary
  // string lives to the end of the full expression, so reading through its data() here is valid.
  EXPECT_EQ(getI32(ConstBytes(reinterpret_cast<const std::uint8_t*>(empRecord(1).data()), 280), 204), today());

  // Browsing shows her as she was typed.
  EmpFrm& again = showEmp();
  // With an employee on file the same screen opens browsing instead of adding.
  EXPECT_FALSE(again.AddingEmp());
  EXPECT_EQ(again.Caption(), "Enter or Change Employees [Browsing Employee 1 of 1]");
  EXPECT_EQ(again.EName(0).Text(), "Mary");
  EXPECT_EQ(again.Txt(4).Text(), "123-45-6789");
  EXPECT_EQ(again.Txt(5).Text(), "25.00");
  EXPECT_EQ(again.Txt(14).Text(), "021000021");
  EXPECT_EQ(again.DDAcct.Text(), "Savings");
  EXPECT_EQ(again.PpdList.Text(), "Weekly");
  EXPECT_TRUE(testing::ScreenFits(again));
}

// Leaves the employer's routing number at its default, so the direct deposit frame stays hidden,
// and then tries the rules of the city line and of the name length.
TEST_F(PayrollScreenTest, NameAndCityLineRules) {
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  EmpFrm& frm = showEmp();
  EXPECT_FALSE(frm.Fr1(3).Visible());  // no employer routing number
  type(frm.Txt(2), "Springfield 62704");
  leaveBox(frm.Txt(5));
  EXPECT_EQ(frm.Txt(9).Text(), "");
  // Twenty letters leave room for nine, since the two names may have 29 together. Keys are typed
  // one by one, so the tenth letter of "Abcdefghij" raises the message and is taken back, leaving
  // "Abcdefghi".
  type(frm.EName(0), std::string(20, 'F'));
  type(frm.EName(2), "Abcdefghij");
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text,
            "The length of the first name plus the length of the last name cannot exceed 29 characters.");
  EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  EXPECT_EQ(frm.EName(2).Text(), "Abcdefghi");

  // No initial: three blanks between the names, the last name at position 8.
  frm.EName(0).SetText("Mary");
  frm.EName(2).SetText("Smith");
  frm.Txt(4).SetText("123456789");
  // The answer is for the new-hire notice. SetUp cleared the flag that says it was shown, so the
  // first save of this test brings it up.
  responder.then(DialogAnswer::enter());
  frm.CmdSave.Click();
  leave();
  EXPECT_EQ(empRecord(1).substr(0, 12), "Mary   Smith");
  // The split position is a two-byte number, low byte first, at offset 214: "Mary" and three
  // blanks take seven characters, so the last name begins at 8.
  EXPECT_EQ(empRecord(1).substr(214, 2), bytes({0x08, 0x00}));
}

// Runs three refused numbers, then two accepted ones, on one open screen. The employee count in
// the store shows whether a save went through, and the number of dialogs shows whether the notice
// came again.
TEST_F(PayrollScreenTest, SocialSecurityNumbersAreTestedAndTheNewHireNoticeComesOnce) {
  writeEmployees({employee(123456789, "Ann", "Lee")});
  load();
  RecordingResponder responder;
  EmpFrm& frm = showEmp();
  ASSERT_FALSE(frm.AddingEmp());
  // Ann is on file, so the screen starts by browsing and needs this click before it takes a new
  // employee.
  frm.CmdAdd.Click();
  ASSERT_TRUE(frm.AddingEmp());
  frm.EName(0).SetText("Bob");
  frm.EName(2).SetText("Ray");
  const struct {
    const char* ssn;
    const char* message;
    int set;
  } refused[] = {
      {"123-45-6789", "Duplicate Soc. Sec. Number. 123456789 has already been used.", 3},
      {"12345678", "Invalid Soc. Sec. Number.", 16},
      {"12345678O", "Invalid Soc. Sec. Number.", 16},  // pasted, with a letter
  };
  // SetText goes around the key handlers, as pasting would, so the number is tested on saving. The
  // name stays in the boxes after each refusal, and the count must still be 1.
  for (const auto& r : refused) {
    frm.Txt(4).SetText(r.ssn);
    responder.then(DialogAnswer::enter());
    frm.CmdSave.Click();
    ASSERT_FALSE(responder.shown().empty());
    EXPECT_EQ(responder.shown().back().text, r.message) << r.ssn;
    EXPECT_EQ(responder.shown().back().buttonSet, r.set) << r.ssn;
    EXPECT_EQ(program().store.EmpCount, 1) << r.ssn;
  }
  // Dialogs are counted from here: the first accepted save adds one, the notice, and the save
  // after it adds none. That is why no answer is queued for the second.
  const std::size_t before = responder.shown().size();
  frm.Txt(4).SetText("987654321");
  responder.then(DialogAnswer::enter());
  frm.CmdSave.Click();
  EXPECT_EQ(responder.shown().size(), before + 1);
  EXPECT_EQ(responder.shown().back().text,
            "If your state requires the reporting of new employees, use the 'New Hire Report'.");
  frm.EName(0).SetText("Cy");
  frm.EName(2).SetText("Day");
  frm.Txt(4).SetText("555443333");
  frm.CmdSave.Click();
  EXPECT_EQ(responder.shown().size(), before + 1);
  EXPECT_EQ(program().store.EmpCount, 3);
  // Sorted by last name: Day, Lee, Ray.
  leave();
  // "Cy", three blanks, "Day" and one padding blank are nine characters. Cy was entered last but
  // is written first, because the file follows the order of the last names.
  EXPECT_EQ(empRecord(1).substr(0, 9), "Cy   Day ");
  EXPECT_EQ(empRecord(3).substr(0, 9), "Bob   Ray");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

// The two employees differ in one thing: Ann has a paycheck this year and Bob has none. Deleting
// Ann turns her into a former employee, while Bob's record is removed.
TEST_F(PayrollScreenTest, DeletingKeepsEmployeesWithPaychecksAsFormerEmployees) {
  writeEmployees({employee(111111111, "Ann", "Lee"), employee(222222222, "Bob", "Ray")});
  writeChecks({paycheck(111111111, dayNumberOf(2006, 1, 13), 100000)});
  load();
  RecordingResponder responder;
  EmpFrm& frm = showEmp();
  frm.HScroll1.SetValue(1);
  EXPECT_EQ(frm.EName(0).Text(), "Ann");
  // Two answers: one for the question whether to delete, one for the message that she was kept.
  responder.then(DialogAnswer::button("Yes")).then(DialogAnswer::enter());
  frm.CmdDelete.Click();
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[0].text, "Delete this employee?");
  EXPECT_EQ(responder.shown()[0].defaultResult, 0);
  EXPECT_EQ(responder.shown()[1].text,
            "Employees with current year paychecks cannot be deleted. Employee was changed to an ex-employee.");
  // EmpArray counts from 1, so entry 1 is Ann. The same flag appears as ExemCk(10) on the screen.
  EXPECT_TRUE(program().store.EmpArray[1].flag(kFormerEmployee));
  // The scroll bar has moved on to Bob, who goes altogether.
  EXPECT_EQ(frm.EName(0).Text(), "Bob");
  responder.then(DialogAnswer::button("Yes"));
  frm.CmdDelete.Click();
  // Bob is gone from memory at this point, but the file still has both records, 2 x 280 = 560
  // bytes. Leaving the screen cuts it to 280.
  EXPECT_EQ(program().store.EmpCount, 1);
  EXPECT_EQ(frm.EName(0).Text(), "Ann");
  EXPECT_TRUE(frm.ExemCk(10).Value());
  EXPECT_EQ(file("KVPR.EMP").size(), 560u);  // until the screen is left
  leave();
  ASSERT_EQ(file("KVPR.EMP").size(), 280u);
  EXPECT_EQ(empRecord(1).substr(0, 3), "Ann");
  // The flag word at offset 193 reads 0x0400 with the low byte first, which is bit 10, the
  // former-employee flag.
  EXPECT_EQ(empRecord(1).substr(193, 2), bytes({0x00, 0x04}));
}

// The Social Security number is the key that ties a paycheck to its employee. Changing it in one
// file alone would orphan the checks, so both files and the index in memory must carry the new key
// as soon as Save returns.
TEST_F(PayrollScreenTest, ANewSocialSecurityNumberMovesThePaychecksAndIsOnDiskAtOnce) {
  writeEmployees({employee(111111111, "Ann", "Lee"), employee(222222222, "Bob", "Ray")});
  writeChecks({paycheck(111111111, dayNumberOf(2006, 1, 13), 100000), paycheck(222222222, dayNumberOf(2006, 1, 13), 5000),
               paycheck(111111111, dayNumberOf(2006, 1, 27), 100000)});
  load();
  EmpFrm& frm = showEmp();
  frm.HScroll1.SetValue(1);
  frm.Txt(4).SetText("333-22-1111");
  frm.CmdSave.Click();
  // Not waiting for the screen to be left: a program ended now leaves matching keys.
  const std::string prc = file("KVPR.PRC");
  const std::string newKey = bytes({0xF7, 0x8C, 0xDC, 0x13});  // 333221111
  // Paycheck records are 145 bytes long and start with the key, so the three keys stand at 0, 145
  // and 290. Ann's two change, Bob's in between does not.
  EXPECT_EQ(prc.substr(0, 4), newKey);
  EXPECT_EQ(prc.substr(145, 4), bytes({0x8E, 0xD7, 0x3E, 0x0D}));  // Bob's, 222222222
  EXPECT_EQ(prc.substr(290, 4), newKey);
  ASSERT_EQ(file("KVPR.EMP").size(), 560u);
  // In the employee record the key stands at offset 106, low byte first as in the paychecks.
  EXPECT_EQ(empRecord(1).substr(106, 4), newKey);
  // CheckIndex counts from 1 as well: entry 3 is Ann's second check. Without this update the
  // program would go on looking for her old number.
  EXPECT_EQ(program().store.CheckIndex[3].EmployeeKey, 333221111);
}

// Works through three features of the browsing screen in turn: the totals list, the button that
// hides former employees, and the search, which has to undo the hiding when its match is a former
// employee.
TEST_F(PayrollScreenTest, TotalsFindAndFormerEmployeesHidden) {
  writeEmployees({employee(111111111, "Ann", "Lee", 1 << kFormerEmployee), employee(222222222, "Bob", "Ray"),
                  employee(333333333, "Cy", "Smith")});
  writeChecks({paycheck(222222222, dayNumberOf(2006, 1, 13), 100000), paycheck(222222222, dayNumberOf(2006, 4, 14), 50000)});
  load();
  RecordingResponder responder;
  EmpFrm& frm = showEmp();
  frm.HScroll1.SetValue(2);
  // Bob's checks are 1000.00 in January and 500.00 in April. The quarter column holds April's
  // check alone, 500.00, and the year column both, 1500.00. The totals list takes the place of
  // frame Fr1(1) while it is open.
  frm.CmdTotal.Click();
  ASSERT_TRUE(frm.TotalList.Visible());
  EXPECT_FALSE(frm.Fr1(1).Visible());
  ASSERT_GE(frm.TotalList.ListCount(), 6);
  EXPECT_EQ(frm.TotalList.List(0), "\tQuarter 2\tYear To Date");
  EXPECT_EQ(frm.TotalList.List(1), "Gross\t500.00\t1500.00");
  EXPECT_EQ(frm.TotalList.List(5), "State WH\t0.00\t0.00");
  EXPECT_EQ(frm.TotalList.List(frm.TotalList.ListCount() - 1), "NET PAY\t400.00\t1200.00");
  EXPECT_TRUE(testing::ScreenFits(frm));

  // Hidden former employees are skipped while browsing.
  frm.CmdView.Click();
  EXPECT_FALSE(frm.ShowExEmps());
  EXPECT_EQ(frm.CmdView.Caption(), "Show Ex-Employees");
  // Position 1 is Ann, now hidden, so the screen goes on to Bob. The caption keeps his true
  // position, 2 of 3, and adds the number of active employees.
  frm.HScroll1.SetValue(1);
  EXPECT_EQ(frm.EName(0).Text(), "Bob");
  EXPECT_EQ(frm.Caption(), "Enter or Change Employees [Browsing Employee 2 of 3 --- 2 Active]");

  // Finding a former employee shows former employees again.
  responder.then(DialogAnswer::accept("lee")).then(DialogAnswer::button("No"));
  frm.CmdFind.Click();
  EXPECT_EQ(frm.EName(0).Text(), "Ann");
  EXPECT_TRUE(frm.ShowExEmps());
  // Part of a Social Security number with its dash is enough to find Cy. Yes goes on searching
  // after him; nobody else matches, so "End of list" comes up and Cy stays on the screen.
  responder.then(DialogAnswer::accept("333-33")).then(DialogAnswer::button("Yes")).then(DialogAnswer::enter());
  frm.CmdFind.Click();
  EXPECT_EQ(frm.EName(0).Text(), "Cy");
  EXPECT_EQ(responder.shown().back().text, "End of list");
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

// Exemption box 4 + n belongs to deduction slot n, the same numbering as the bits of the stored
// flags. Whether such a box can be used depends on the slot's heading as well as on its type.
TEST_F(PayrollScreenTest, SlotCaptionsAndTheBoxesTheyEnable) {
  cfg_.DedSlotType = {kDedStateWh, kDedFixed1, kDedRetirement, kDedAdvEic, 0, 0, 0, 0};
  cfg_.DedSlotHeading = {"State WH", "", "401k Ded", "Adv EIC", "", "", "", ""};
  cfg_.OtherIncomeType = {kIncome401k, kIncomeSect125, 0, 0};
  writeEmployees({employee(111111111, "Ann", "Lee")});
  load();
  EmpFrm& frm = showEmp();
  // Slot 1 has a type but an empty heading. The label of the amount falls back to the type's name
  // in parentheses, while the exemption box of the same slot reads "{not used}" and is disabled.
  EXPECT_EQ(frm.Fxd1Lbl.Caption(), "(Fixed Ded 1)");
  EXPECT_EQ(frm.Fxd2Lbl.Caption(), "{not used}");
  EXPECT_EQ(frm.RetLbl.Caption(), "(401k Ded)");
  EXPECT_EQ(frm.ExemCk(5).Caption(), "{not used}");  // a type without a heading
  EXPECT_FALSE(frm.ExemCk(5).Enabled());
  EXPECT_EQ(frm.ExemCk(6).ToolTipText(), "Exempts this employee from 401k Ded");
  for (int i : {7, 17, 20, 13}) EXPECT_TRUE(frm.Txt(i).Enabled()) << i;
  EXPECT_FALSE(frm.Txt(10).Enabled());
  EXPECT_TRUE(frm.ExemCk(12).Enabled());
  // Exempt from the retirement slot: no retirement amount; the advance EIC box and EIC claimed
  // exclude each other.
  frm.ExemCk(6).SetValue(1);
  EXPECT_FALSE(frm.Txt(17).Enabled());
  // Box 12 is EIC claimed and box 7 the exemption from the advance EIC in slot 3. Ticking 12
  // clears 7, and clearing 12 ticks 7 again, so an employee who claims no EIC is exempt from the
  // advance.
  frm.ExemCk(12).SetValue(1);
  EXPECT_EQ(frm.ExemCk(7).Value(), 0);
  frm.ExemCk(12).SetValue(0);
  EXPECT_EQ(frm.ExemCk(7).Value(), 1);
  frm.ExemCk(1).SetValue(1);
  EXPECT_FALSE(frm.Txt(12).Enabled());
  EXPECT_TRUE(testing::ScreenFits(frm));
}

TEST_F(PayrollScreenTest, AnInvalidRoutingNumberIsSaidAndEmptied) {
  // By the standard check with weights 3, 7 and 1, the digits of 011000015 add up to 20, a
  // multiple of ten, and those of 011000014 to 19. The second bad number is one digit short.
  EXPECT_TRUE(CheckRoutingNumber("011000015"));
  EXPECT_TRUE(CheckRoutingNumber("122000247"));
  for (const char* bad : {"011000014", "01100001"}) {
    // A fresh responder for each number, so that exactly one dialog can be expected every time.
    RecordingResponder responder;
    responder.then(DialogAnswer::enter());
    EXPECT_FALSE(CheckRoutingNumber(bad)) << bad;
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].text, "Invalid Routing Number");
    EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  }
  cfg_.EmployerRouting = 11000015;
  writeEmployees({employee(111111111, "Ann", "Lee")});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  EmpFrm& frm = showEmp();
  type(frm.Txt(14), "011000014");
  leaveBox(frm.Txt(15));
  // Leaving the box runs the check. A bad number is cleared and the focus comes back, although it
  // had already moved on to box 15.
  EXPECT_EQ(frm.Txt(14).Text(), "");
  EXPECT_EQ(QApplication::focusWidget(), frm.Txt(14).hWnd());
  EXPECT_EQ(texts(responder), "Invalid Routing Number\n");
}

// ---- the configuration screen

TEST_F(PayrollScreenTest, LimitsPeriodsAndOrderAsKvprCfgHoldsThem) {
  // Sets values on three pages of the configuration, leaves the screen to store them, checks the
  // bytes in the file, and then opens the screen again to see them turned back into the same
  // texts.
  writeEmployees({employee(111111111, "Ann", "Lee")});
  load();
  CfgFrm& frm = showCfg();
  EXPECT_EQ(frm.Page(), 1);
  EXPECT_TRUE(testing::ScreenFits(frm));
  frm.Txt8(0).SetText("none");
  frm.Txt8(1).SetText("500-");
  // Choosing the type fills in both the limit, "Hours", and the default heading. The "123" set
  // afterwards does not count for this type: 0 is stored, and "Hours" is shown next time.
  frm.Cbo1(2).SetListIndex(kDedWaLi);
  EXPECT_EQ(frm.Txt8(2).Text(), "Hours");
  EXPECT_EQ(frm.DedTitle(2).Text(), "WA L&I");
  frm.Txt8(2).SetText("123");
  frm.CboPeriod.SetListIndex(5);
  frm.Ck3.SetValue(0);
  frm.OptLbl_Click(2);
  EXPECT_TRUE(testing::ScreenFits(frm));
  frm.Txt11(1).SetText("Hours");
  // Typed and then left, because the box settles its text when the focus goes: 2000000 turns into
  // "None".
  type(frm.Txt11(2), "2000000");
  leaveBox(frm.Txt12(2));
  EXPECT_EQ(frm.Txt11(2).Text(), "None");
  frm.OptLbl_Click(3);
  EXPECT_TRUE(testing::ScreenFits(frm));
  frm.ESort(1).SetValue(1);  // Department
  frm.ESort(4).SetValue(1);  // First Name, which unticks Last Name
  EXPECT_EQ(frm.ESort(3).Value(), 0);
  leave();

  const std::string c = file("KVPR.CFG");
  ASSERT_EQ(c.size(), 1608u);
  // The slot limits are four-byte floats from offset 929 on. The first is 1e30 for "none", the
  // second -500 for "500-", the third 0 for the hours-based type.
  EXPECT_EQ(c.substr(929, 4), bytes({0xCA, 0xF2, 0x49, 0x71}));
  EXPECT_EQ(c.substr(933, 4), bytes({0x00, 0x00, 0xFA, 0xC3}));
  EXPECT_EQ(c.substr(937, 4), bytes({0, 0, 0, 0}));
  EXPECT_EQ(c.substr(917, 2), bytes({11, 0}));
  EXPECT_EQ(c.substr(993 + 20, 10), "WA L&I    ");
  // The employer tax rows use the signed pair instead: row 1 at 240 is -1e30 for "Hours", row 2 at
  // 244 is 1e30 for "None". The two differ in the sign bit alone, F1 against 71.
  EXPECT_EQ(c.substr(240, 4), bytes({0xCA, 0xF2, 0x49, 0xF1}));
  EXPECT_EQ(c.substr(244, 4), bytes({0xCA, 0xF2, 0x49, 0x71}));
  // Index 5 of the period list is "Quarterly", and what is stored is the number of periods in a
  // year, 4.
  EXPECT_EQ(c.substr(158, 2), bytes({0x04, 0x00}));
  // With Ck3 cleared the four bytes at 1592 hold 400, which is 0x190. Ticking it again further
  // down stores 0.
  EXPECT_EQ(c.substr(1592, 4), bytes({0x90, 0x01, 0x00, 0x00}));
  EXPECT_EQ(c.substr(1606, 2), bytes({0x0A, 0x00}));
  // Sorting by first name also turns the names round throughout the program: "Ann Lee" instead of
  // the last name in front.
  EXPECT_FALSE(program().store.LastNameFirst);
  EXPECT_EQ(FormatEmpName(program().store, 1, program().store.LastNameFirst, program().nameParser()), "Ann Lee");

  CfgFrm& again = showCfg();
  EXPECT_EQ(again.Txt8(0).Text(), "None");
  EXPECT_EQ(again.Txt8(1).Text(), "-500");
  EXPECT_EQ(again.Txt8(2).Text(), "Hours");
  EXPECT_EQ(again.Txt11(1).Text(), "Hours");
  EXPECT_EQ(again.CboPeriod.Text(), "Quarterly");
  EXPECT_EQ(again.Ck3.Value(), 0);
  EXPECT_EQ(again.ESort(4).Value(), 1);
  again.Ck3.SetValue(1);
  leave();
  EXPECT_EQ(file("KVPR.CFG").substr(1592, 4), bytes({0, 0, 0, 0}));
  // First name first on the employee screen too.
  EmpFrm& emp = showEmp();
  // The name boxes change places on the employee screen, so the first name must lie to the left of
  // the last.
  EXPECT_LT(emp.EName(0).Left(), emp.EName(2).Left());
}

// The same rule as in the unit tests, now through the screen and the files: changing slot types in
// the configuration must rewrite the flags of the employees on file, or their exemptions would
// apply to the wrong deductions.
TEST_F(PayrollScreenTest, ExemptionsMoveWithTheirDeductions) {
  cfg_.DedSlotType = {kDedStateWh, kDedMisc, kDedMedIns, kDedUnion, 0, 0, 0, 0};
  cfg_.DedSlotHeading = {"State WH", "Misc Ded", "Med Ins", "Union", "", "", "", ""};
  writeEmployees({employee(111111111, "Ann", "Lee", 1 << 7), employee(222222222, "Bob", "Ray", 1 << 6),
                  employee(333333333, "Cy", "Sun", 1 << kEicClaimed)});
  load();
  CfgFrm& frm = showCfg();
  // Two slots change in one visit: slot 2 from Med Ins to Union, which slot 3 has too, and slot 1
  // from Misc to the advance EIC.
  frm.Cbo1(2).SetListIndex(kDedUnion);
  frm.Cbo1(1).SetListIndex(kDedAdvEic);
  leave();
  auto flags = [this](int n) { return empRecord(n).substr(193, 2); };
  // Ann was exempt from Union in slot 3, bit 7. Slot 2 is Union now, which adds bit 6, and the
  // advance EIC adds bit 5: 0x20 + 0x40 + 0x80 = 0xE0.
  EXPECT_EQ(flags(1), bytes({0xE0, 0x00}));  // 5, 6 and 7
  // Bob's exemption was from Med Ins alone. No slot has that type any more, so bit 6 goes and bit
  // 5 is what remains.
  EXPECT_EQ(flags(2), bytes({0x20, 0x00}));  // only the new advance EIC slot
  // Cy claims EIC, bit 12, so the new advance EIC slot does not get an exemption. The word stays
  // 0x1000.
  EXPECT_EQ(flags(3), bytes({0x00, 0x10}));  // claims EIC
  EXPECT_EQ(savedCfg().DedSlotHeading[2], "Union     ");
}

// Two corrections are made on leaving the screen. Rows named for federal unemployment are reset
// without a question, while the California SDI figures are replaced after the user agrees.
TEST_F(PayrollScreenTest, FederalUnemploymentRowsAndTheCaliforniaSdiQuestion) {
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::button("Yes"));
  CfgFrm& frm = showCfg();
  // The limit and rate typed into this row, 9000 and 0.6, do not last: the name "futa" makes it a
  // federal row, and 7000 and 0.8 are stored.
  frm.Txt10(2).SetText("futa");
  frm.Txt11(2).SetText("9000");
  frm.Txt12(2).SetText("0.6");
  // The question needs the state from this address line together with an SDI slot whose figures
  // differ from those the program knows.
  frm.Txt1(3).SetText("Fresno, CA 93650");
  frm.Cbo1(4).SetListIndex(kDedSdiTax);
  frm.Txt8(4).SetText("90000");
  frm.Txt9(4).SetText("1.2");
  leave();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text,
            "2005 California SDI\n         Limit        79418\n         Percent    1.08\n\nUpdate configuration "
            "automatically?");
  EXPECT_EQ(responder.shown()[0].buttonSet, 0);
  const std::string c = file("KVPR.CFG");
  // Read as floats with the low byte first: 7000 at 244 and 0.8 at 260 for tax row 2, then 79418
  // at 945 and 1.08 at 977 for deduction slot 4.
  EXPECT_EQ(c.substr(244, 4), bytes({0x00, 0xC0, 0xDA, 0x45}));
  EXPECT_EQ(c.substr(260, 4), bytes({0xCD, 0xCC, 0x4C, 0x3F}));
  EXPECT_EQ(c.substr(945, 4), bytes({0x00, 0x1D, 0x9B, 0x47}));
  EXPECT_EQ(c.substr(977, 4), bytes({0x71, 0x3D, 0x8A, 0x3F}));
  EXPECT_TRUE(program().captions.ManyDeductions);
}

// A slot with money on file may not lose its type, or the amounts in the paychecks would have no
// name. The choice in the list has to jump back by itself.
TEST_F(PayrollScreenTest, SlotsWithAmountsOnFileCannotBeGivenUp) {
  cfg_.DedSlotType[5] = kDedMisc;
  cfg_.DedSlotHeading[5] = "Loan";
  PayrollPrcRec check = paycheck(111111111, dayNumberOf(2006, 1, 13), 100000);
  // The deductions start at index 4 of the amounts, so index 9 is slot 5, here with 25.00.
  check.Amounts[9] = Currency::fromCents(2500);
  writeEmployees({employee(111111111, "Ann", "Lee")});
  writeChecks({check});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  CfgFrm& frm = showCfg();
  frm.Cbo1(5).SetListIndex(0);
  EXPECT_EQ(frm.Cbo1(5).ListIndex(), kDedMisc);
  EXPECT_EQ(texts(responder),
            "While the YTD total for this deduction is not zero, it cannot be set to Not Used.\n");
  frm.Cbo1(4).SetListIndex(kDedMedIns);
  frm.Cbo1(4).SetListIndex(0);  // slot 4 holds nothing: given up again
  EXPECT_EQ(frm.Cbo1(4).ListIndex(), 0);
  // Still the one dialog from slot 5: slot 4 has nothing on file, so giving it up asks nothing.
  EXPECT_EQ(responder.shown().size(), 1u);
}

// The menu item writes the configuration at once, with no screen to leave. True is stored as a
// two-byte -1, FF FF, and the second trigger puts 0 back.
TEST_F(PayrollScreenTest, AfterTheFactModeIsStoredAndTicked) {
  load();
  forms::MenuItem* item = shell::mainWindow().FindMenu("AfterTheFact");
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->Checked());
  item->action()->trigger();
  EXPECT_EQ(file("KVPR.CFG").substr(1073, 2), bytes({0xFF, 0xFF}));
  EXPECT_TRUE(item->Checked());
  item->action()->trigger();
  EXPECT_EQ(file("KVPR.CFG").substr(1073, 2), bytes({0, 0}));
  EXPECT_FALSE(item->Checked());
}

// Starting another program saves the data first. When that save fails the user has to hear of it,
// the message must begin with "Error ", and the paycheck file has to be open still so that work
// can go on.
TEST_F(PayrollScreenTest, ARunItemWhoseSaveFailsSaysSoAndPayrollGoesOn) {
  load();
  // Nobody may write the configuration: the save before starting the other program fails.
  std::filesystem::permissions(data() + "KVPR.CFG", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  program().StartProg_Click(3);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString().find("Error "), 0u);
  EXPECT_NE(responder.shown()[0].text.toStdString().find("The data could not be saved."), std::string::npos);
  EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  EXPECT_TRUE(program().store.PrcFile.isOpen());
  // Writable again, so that leaving the test saves quietly.
  std::filesystem::permissions(data() + "KVPR.CFG", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

TEST_F(PayrollScreenTest, ANewFolderOffersThePayPeriodsOfTheConfigurationInMemory) {
  // Neither load() nor writeCfg() is called, so the folder has no configuration file. The file the
  // program creates must carry the 52 set here in memory and not a default of its own; it is read
  // back as a two-byte number at offset 158.
  program().store.Cfg.DefaultPayPeriods = 52;
  program().LoadAllData(true);
  EXPECT_EQ(file("KVPR.CFG").substr(158, 2), bytes({52, 0}));
}

// ---- the paycheck screen

// Mary, weekly at 25.00, single with one allowance; Bob after her.
std::vector<PayrollEmpRec> payees() {
  PayrollEmpRec mary = employee(123456789, "Mary", "Smith");
  mary.EmpPayPeriods = 52;
  mary.PayRate = 25;
  mary.FedAllowances = 1;
  mary.StateAllowances = 1;
  mary.StateTable = "CA";
  PayrollEmpRec bob = employee(222334444, "Bob", "Young");
  bob.PayRate = 20;
  return {mary, bob};
}

// Dates in the current year keep the warning about checks of another year out of tests that are
// not about it.
DayNumber thisYear(int month, int day) { return dayNumberOf(civilDateOf(today()).year, month, day); }

// A paycheck of 500.00 gross with its own number, for tests that tell checks apart by it.
PayrollPrcRec checkOf(std::int32_t key, const char* number, DayNumber date) {
  PayrollPrcRec c = paycheck(key, date, 50000);
  c.CheckNumber = number;
  return c;
}

// Follows one check from typing to disk and on to the offer of the next. Unlike the employee
// screen, this one writes the record when Save is clicked, so the file is read without leaving.
TEST_F(PayrollScreenTest, ANewCheckIsCalculatedSavedAndTheNextOneOffered) {
  writeEmployees(payees());
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  EXPECT_EQ(frm.Caption(), "Add a New Paycheck");
  EXPECT_EQ(frm.NameCbo.Text(), "Smith, Mary");
  EXPECT_EQ(frm.CLbl(0).Caption(), "1 of 1");
  EXPECT_EQ(frm.CLbl(1).Caption(), "1 of 1");
  EXPECT_FALSE(frm.CmdSave.Enabled());
  EXPECT_TRUE(testing::ScreenFits(frm));
  type(frm.CheckTxt, "1001");
  // Hours may be typed as hours and minutes. Leaving the box turns 7:30 into 7.50, and 7.5 x 25.00
  // gives the gross of 187.50.
  type(frm.TotHrsTxt, "7:30");
  leaveBox(frm.OtHrsTxt);
  EXPECT_EQ(frm.PR(0).Text(), "187.50");
  EXPECT_EQ(frm.TotHrsTxt.Text(), "7.50");
  ASSERT_TRUE(frm.CmdSave.Enabled());
  frm.CmdSave_Click();
  EXPECT_TRUE(responder.shown().empty()) << texts(responder);
  const std::string prc = file("KVPR.PRC");
  ASSERT_EQ(prc.size(), PayrollPrcRec::kLength);
  // The key 123456789 comes first, then the check number padded to five characters, the 52 pay
  // periods at 15 and the hours at 17, where 00 00 F0 40 is the float 7.5.
  EXPECT_EQ(prc.substr(0, 4), bytes({0x15, 0xCD, 0x5B, 0x07}));
  EXPECT_EQ(prc.substr(4, 5), "1001 ");
  EXPECT_EQ(prc.substr(15, 2), bytes({52, 0}));
  EXPECT_EQ(prc.substr(17, 4), bytes({0x00, 0x00, 0xF0, 0x40}));
  // The next check: the next employee and number, counted as n+1 of n+1.
  EXPECT_EQ(frm.CheckTxt.Text(), "1002");
  EXPECT_EQ(frm.NameCbo.Text(), "Young, Bob");
  EXPECT_EQ(frm.CLbl(0).Caption(), "2 of 2");
  EXPECT_EQ(frm.CLbl(1).Caption(), "2 of 2");
  EXPECT_EQ(frm.PR(0).Text(), "0.00");
}

// Tooltips and captions built from stored numbers write them as they were typed: the slot
// boxes' limits and rates, and a fixed deduction kept as a percentage of the gross.
TEST_F(PayrollScreenTest, TooltipsAndCaptionsWriteStoredNumbersInTheirShortestForm) {
  // One row for each wording of the tooltip. The type chooses the formula, and the limit and rate
  // appear as short numbers, without trailing zeros or float noise such as 1.0800000429.
  struct Slot {
    int type;
    const char* heading;
    float limit, rate;
    const char* tip;
  };
  const Slot configured[] = {
      {kDedStateWh, "State WH", 1000, 3, "(Gross Pay x PayDays - 1000 x allowances) x 3 / PayDays + add'l W/H"},
      {kDedSdiTax, "SDI Tax", 79418, 1.08f, "YTD Gross Pay (up to 79418) x 0.0108 - previous SDI Tax withheld"},
      {kDedStateWh, "OR WH", 0, -50, "0.5 x Federal W/H + add'l W/H"},
      {kDedWaLi, "WA L&I", 0.5f, 12.5f, "12.5 x total hours worked"},
      {kDedMisc, "Union", PayrollCfgRec::kNoLimit, 2, "YTD Gross Pay x 0.02 - previous Union withheld"},
      {kDedFixed1, "Garnish", 0, 0, "Fixed deduction"},
  };
  // Fills the slots of cfg_ in the order of the table. The amount box of slot i is PR(i + 4),
  // which is why the check below adds 4.
  for (std::size_t i = 0; i < std::size(configured); ++i) {
    cfg_.DedSlotType[i] = static_cast<std::int16_t>(configured[i].type);
    cfg_.DedSlotHeading[i] = configured[i].heading;
    cfg_.DedSlotLimit[i] = configured[i].limit;
    cfg_.DedSlotRate[i] = configured[i].rate;
  }
  std::vector<PayrollEmpRec> employees = payees();
  employees[0].FixedDed1 = -12.5f;  // 12.5 % of the gross
  employees[1].FixedDed1 = 40;
  writeEmployees(employees);
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  // A rate is a percentage: 1.08 shows as 0.0108, and -50 as 0.5 of the federal withholding.
  // Without a limit, as for Union, the "(up to ...)" part is left out.
  for (std::size_t i = 0; i < std::size(configured); ++i) {
    EXPECT_EQ(frm.PR(static_cast<int>(i) + 4).ToolTipText(), configured[i].tip) << configured[i].heading;
  }
  ASSERT_EQ(frm.NameCbo.Text(), "Smith, Mary");
  // The negative amount is shown as a percentage and the positive one of the next employee as
  // money. Changing the name in the list must refresh the label.
  EXPECT_EQ(frm.ELbl(8).Caption(), "12.5%");
  frm.NameCbo.SetListIndex(1);
  EXPECT_EQ(frm.ELbl(8).Caption(), "40.00");
}

TEST_F(PayrollScreenTest, TheInlineEditorWritesTheEmployeeAtOnce) {
  cfg_.DedSlotType[1] = kDedFixed1;
  writeEmployees(payees());
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  // Clicking a label opens the edit box over it, and EndEmpEdit takes the text over. A failed
  // ASSERT returns from this lambda alone, so the loop below would still run its own checks.
  auto edit = [&](int label, const std::string& text) {
    QTest::mouseClick(frm.ELbl(label).hWnd(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(frm.EditTxt.Visible()) << label;
    frm.EditTxt.SetText(text);
    frm.EndEmpEdit();
  };
  struct Case {
    int label;
    const char* typed;
    std::size_t at;
    std::string stored;
  };
  // The cases run in order on one record, so a refused entry is checked against what the case
  // before it stored: "x" leaves the M, "-1" leaves the 7.
  const Case cases[] = {
      {1, "m", 114, "M"},
      {1, "x", 114, "M"},  // not a status: nothing changes
      {8, "150%", 161, bytes({0x00, 0x00, 0xC8, 0xC2})},
      {8, "2.5%", 161, bytes({0x00, 0x00, 0x20, 0xC0})},
      {8, "25", 161, bytes({0x00, 0x00, 0xC8, 0x41})},
      {2, "7", 192, bytes({7})},
      {2, "-1", 192, bytes({7})},  // no allowance count: the stored one stays
  };
  for (const Case& c : cases) {
    edit(c.label, c.typed);
    // Read straight from the file with the screen still open. The floats at 161 are -100 for the
    // capped "150%", -2.5 for "2.5%" and 25 for a plain amount.
    EXPECT_EQ(empRecord(1).substr(c.at, c.stored.size()), c.stored) << c.typed;
  }
  EXPECT_EQ(frm.ELbl(1).Caption(), "Married");
  EXPECT_TRUE(responder.shown().empty()) << texts(responder);
}

// A stored amount may sit in a slot that the configuration does not use. Browsing must not hide
// that money, so the program gives the slot a type and a heading and saves the configuration.
TEST_F(PayrollScreenTest, BrowsingShowsStoredAmountsAndDeletingTheOnlyCheckStartsANewOne) {
  PayrollPrcRec check = checkOf(123456789, "1001", thisYear(1, 6));
  check.Amounts[kDedSlot0 + 4] = Currency::fromUnits(10);  // slot 4, which is not used
  writeEmployees(payees());
  writeChecks({check});
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  // The screen opens adding, and the Add button switches over to browsing here.
  frm.CmdAdd_Click();
  EXPECT_FALSE(frm.AddingCheck());
  EXPECT_EQ(frm.Caption(), "Browse Paychecks");
  EXPECT_TRUE(frm.PR(8).Visible());
  EXPECT_EQ(frm.Label13(8).Caption(), "Misc Ded");
  // Slot types are two-byte numbers from 913 on, so slot 4 is at 921 and gets 1, the type
  // kDedMisc. Its heading is at 993 + 4 x 10 = 1033, padded to ten characters.
  EXPECT_EQ(file("KVPR.CFG").substr(921, 2), bytes({1, 0}));
  EXPECT_EQ(file("KVPR.CFG").substr(1033, 10), "Misc Ded  ");
  EXPECT_EQ(frm.PR(8).Text(), "10.00");
  EXPECT_TRUE(testing::ScreenFits(frm));

  responder.then(DialogAnswer::button("&Yes"));
  frm.CmdDelete_Click();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "Delete this check?");
  const std::string prc = file("KVPR.PRC");
  ASSERT_EQ(prc.size(), PayrollPrcRec::kLength);
  // Deleting does not shorten the file: the record keeps its place and its four bytes at offset 9
  // are set to FF. In memory the check count drops to 0, and with nothing left to browse the
  // screen goes back to adding.
  EXPECT_EQ(prc.substr(9, 4), bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(frm.Caption(), "Add a New Paycheck");
  EXPECT_EQ(program().store.CheckCount, 0);
}

// The only check on file is from last December, so a check dated today belongs to another year.
// The screen warns on opening, and Save then refuses; the unchanged file shows that nothing was
// written.
TEST_F(PayrollScreenTest, ACheckOfAnotherYearIsRefused) {
  writeEmployees(payees());
  const int year = civilDateOf(today()).year;
  writeChecks({checkOf(123456789, "1001", dayNumberOf(year - 1, 12, 30))});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  PrcFrm& frm = showPrc();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(),
            "WARNING! Start a new year if entering checks for " + std::to_string(year) + ".");
  type(frm.TotHrsTxt, "8");
  leaveBox(frm.OtHrsTxt);
  // Queued after the typing, right before the second dialog is due, so that it cannot be used up
  // by an earlier message.
  responder.then(DialogAnswer::enter());
  const std::string before = file("KVPR.PRC");
  frm.CmdSave_Click();
  ASSERT_EQ(responder.shown().size(), 2u);
  EXPECT_EQ(responder.shown()[1].text.toStdString().find(
                "Warning! This check is dated for a different year than the others.\n\nIf the year is correct"),
            0u);
  EXPECT_EQ(responder.shown()[1].buttonSet, 3);
  EXPECT_EQ(file("KVPR.PRC"), before);
}

TEST_F(PayrollScreenTest, PeriodEndingDates) {
  writeEmployees(payees());
  // With an offset of 400 the ending date is not kept separately: its box is disabled and repeats
  // the check date.
  cfg_.PeriodEndingOffset = 400;
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  EXPECT_FALSE(frm.PEText.Enabled());
  EXPECT_EQ(frm.PEText.Text(), frm.DateTxt.Text());
  leave();

  // An ending date more than 400 days away is no distance to keep.
  cfg_.PeriodEndingOffset = 7;
  load();
  showPrc();
  type(frm.TotHrsTxt, "8");
  leaveBox(frm.OtHrsTxt);
  // Starts from the date of the check on the screen and goes one day past the allowed distance.
  // The two bytes at 47 must then be 0 and not 401.
  frm.PEText.SetText(formatDate(frm.CurrentCheck().CheckDate + 401, shell::shellGlobals().DateFmt));
  frm.CmdSave_Click();
  EXPECT_EQ(file("KVPR.PRC").substr(47, 2), bytes({0, 0}));
}

// The tab order depends on how a slot is filled. Normally the calculated amounts are skipped over
// and the typed ones come early; in After-the-Fact mode the amounts are typed in, so those with a
// title follow one another.
TEST_F(PayrollScreenTest, AfterTheFactModeTabsThroughTheTitledAmounts) {
  cfg_.DedSlotType = {kDedStateWh, kDedMedIns, kDedNotUsed, kDedMisc, kDedNotUsed, kDedNotUsed, 0, 0};
  cfg_.DedSlotHeading = {"State WH", "Med Ins", "", "Misc Ded", "", "", "", ""};
  writeEmployees(payees());
  load();
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  // Sorts the box numbers by tab index. The sort is stable, so boxes with equal indexes would stay
  // in the order of their numbers.
  auto order = [&] {
    std::vector<int> boxes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](int a, int b) { return frm.PR(a).TabIndex() < frm.PR(b).TabIndex(); });
    return boxes;
  };
  // Manually entered deductions follow the hours; the others come last.
  EXPECT_FALSE(frm.ATFLbl.Visible());
  // PR(5) and PR(7) are slots 1 and 3, the medical insurance and the miscellaneous deduction,
  // which are entered by hand.
  EXPECT_EQ(order().front(), 5);
  EXPECT_EQ(order()[1], 7);
  EXPECT_LT(frm.PR(7).TabIndex(), frm.CmdSave.TabIndex());
  EXPECT_LT(frm.OtherIncTxt(2).TabIndex(), frm.PR(5).TabIndex());

  program().ToggleAfterTheFactMode();
  EXPECT_TRUE(frm.ATFLbl.Visible());
  // Boxes 1 to 4, 5 and 7 have titles. Slots 2, 4 and 5 are not used, so their boxes 6, 8 and 9
  // come at the end. The open screen has to follow the switch at once.
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3, 4, 5, 7, 6, 8, 9}));
}

TEST_F(PayrollScreenTest, BlankStockChecksKeepTheNextNumberAndDepositStubsNeverTouchIt) {
  cfg_.CheckType = 13;
  writeEmployees(payees());
  PayrollPrcRec deposit = checkOf(222334444, "D Dep", thisYear(1, 6));  // Bob's
  // The amounts 31.00 and 7.25 are 6.2 and 1.45 percent of the 500.00 gross.
  deposit.Amounts[kSocSec] = Currency::fromCents(3100);
  deposit.Amounts[kMedicare] = Currency::fromCents(725);
  writeChecks({deposit});
  MicrSetupRec settings = MicrSetupRec::defaults();
  settings.nextNumber = 1001;
  // The number record has to be in the folder before load() and the screen, which takes its first
  // check number from it. The call gives false when the write succeeded.
  ASSERT_FALSE(micr::writeMicrRecord(data(), settings));
  load();
  std::vector<std::string> printed;
  // Lets go of the current printer device before the backend is replaced, so that the next print
  // starts on the recording one. The same pair of steps at the end puts the system's backend back
  // for later tests.
  prn::releaseDevice();
  prn::PrinterBackend backend = prn::recordingBackend([&](const std::string& l) { printed.push_back(l); });
  prn::printState().backend = backend;
  RecordingResponder responder;
  PrcFrm& frm = showPrc();
  EXPECT_EQ(frm.CheckTxt.Text(), "1001");
  type(frm.TotHrsTxt, "8");
  leaveBox(frm.OtHrsTxt);
  frm.CmdSave_Click();
  EXPECT_TRUE(responder.shown().empty()) << texts(responder);
  // Saving uses up 1001, and both the file and the box on the screen move on to 1002.
  EXPECT_EQ(MICRGNCN(data()), "1002");
  EXPECT_EQ(frm.CheckTxt.Text(), "1002");

  // Reprinting the deposit stub: a stub and a void body, no check face, no number used.
  const std::string before = testing::readFile(micr::micrFilePath(data()));
  frm.CmdAdd_Click();
  // The deposit stub, dated the sixth of January, is the first check on file. The next line makes
  // sure of it before anything is printed.
  frm.HScroll1.SetValue(1);
  ASSERT_EQ(rtrimText(frm.CurrentCheck().CheckNumber), "D Dep");
  frm.CmdPrint_Click();
  prn::releaseDevice();
  prn::printState().backend = prn::systemBackend();
  // Compares the whole number file, since reprinting a stub may not change a byte of it.
  EXPECT_EQ(testing::readFile(micr::micrFilePath(data())), before);
  std::string all;
  for (const std::string& l : printed) all += l + "\n";
  EXPECT_NE(all.find("DIRECT DEPOSIT STUB"), std::string::npos) << all << texts(responder);
  EXPECT_TRUE(responder.shown().empty()) << texts(responder);
  EXPECT_EQ(all.find("font \"Brisko\""), std::string::npos) << all;
  EXPECT_TRUE(print::testing::PrintedTextsFit(printed));
  EXPECT_FALSE(frm.AddingCheck());
}

// Minutes become hundredths of an hour, rounded: 20 minutes are 0.33, not 0.3333. A colon with
// nothing after it counts as no minutes.
TEST(PaycheckEntry, HoursAndMinutes) {
  struct Case {
    const char* text;
    float hours;
  };
  for (Case c : {Case{"7:30", 7.5f}, Case{"7:20", 7.33f}, Case{"40", 40.0f}, Case{"8:", 8.0f}}) {
    EXPECT_EQ(hoursOfText(c.text), c.hours) << c.text;
  }
}

}  // namespace
}  // namespace brisko::payroll

// ---- the tax deposit and direct deposit screens

namespace brisko::payroll {
namespace {

class DepositScreenTest : public PayrollScreenTest {
 protected:
  TaxFrm& showTax() {
    program().ShowScreenByKey("Tax");
    return program().taxFrm();
  }
  DDFrm& showDD() {
    program().ShowScreenByKey("DD");
    return program().ddFrm();
  }
  // Clears the box before typing, because key clicks go into the text that is already there. The
  // keys still pass through the form's key handlers.
  static void retype(forms::TextBox& box, const std::string& text) {
    box.SetFocus();
    QApplication::processEvents();
    box.SetText("");
    QTest::keyClicks(box.hWnd(), QString::fromStdString(text));
  }
};

// Follows the empty position at the end of the scroll range: it becomes deposit 1 on saving, and a
// new empty position opens behind it.
TEST_F(DepositScreenTest, DepositsAreSavedEditedInPlaceAndZerosAreNotWritten) {
  shell::shellGlobals().DateFmt = "MM/DD/YY";
  load();
  TaxFrm& f = showTax();
  EXPECT_EQ(f.PosLbl.Caption(), "Add New Deposit");
  EXPECT_EQ(f.Lbl(1).Caption(), "State WH");
  // Amount box n from 1 to 6 belongs to deduction slot n - 1. The default configuration uses slot
  // 0 for State WH and leaves slot 1 free, so box 2 is disabled.
  EXPECT_EQ(f.Lbl(2).Caption(), "not used");
  EXPECT_FALSE(f.AmtTxt(2).Enabled());
  EXPECT_EQ(f.Lbl(7).Caption(), "FUI");

  // Nothing to deposit: nothing written.
  EXPECT_TRUE(f.SaveDeposit());
  EXPECT_EQ(file("KVPR.TDR"), "");

  retype(f.PayDateTxt, "01/13/06");
  retype(f.DepDateTxt, "01/15/06");
  retype(f.AmtTxt(0), "1250");
  retype(f.AmtTxt(1), "150");
  leaveBox(f.CmdSave);
  ASSERT_TRUE(f.SaveDeposit());
  const std::string tdr = file("KVPR.TDR");
  ASSERT_EQ(tdr.size(), 112u) << f.AmtTxt(0).Text();
  // The deposit date comes first, 0x974C for January 15, then the payroll date, 0x974A, two days
  // earlier. Amounts are eight-byte integers in ten-thousandths: 1250 is 12500000 or 0xBEBC20, 150
  // is 1500000 or 0x16E360.
  EXPECT_EQ(tdr.substr(0, 24), bytes({0x4C, 0x97, 0, 0, 0x4A, 0x97, 0, 0, 0x20, 0xBC, 0xBE, 0, 0, 0, 0, 0, 0x60, 0xE3,
                                      0x16, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.NewDepositPos, 2);
  EXPECT_EQ(f.PosLbl.Caption(), "Add New Deposit");

  // A date that is no date keeps the deposit back, the focus on it.
  retype(f.AmtTxt(0), "10");
  retype(f.DepDateTxt, "13/45/06");
  EXPECT_FALSE(f.SaveDeposit());
  EXPECT_EQ(QApplication::focusWidget(), f.DepDateTxt.hWnd());
  EXPECT_EQ(file("KVPR.TDR").size(), 112u);

  // The refused date does not hold the scroll bar back. Position 1 shows the stored deposit, its
  // amount written with two decimals.
  f.HScroll1.SetValue(1);
  EXPECT_EQ(f.PosLbl.Caption(), "Deposit 1 of 1");
  EXPECT_EQ(f.AmtTxt(0).Text(), "1250.00");
  EXPECT_EQ(f.PayDateTxt.Text(), "01/13/06");
}

TEST_F(DepositScreenTest, ElevenDepositsScrollByTen) {
  load();
  // Deposit number n is n units, so the amount on the screen tells which record was read.
  std::string eleven;
  for (int i = 0; i < 11; ++i) {
    TaxDepositRec d;
    d.PayrollDate = d.DepositDate = dayNumberOf(2006, 1, 1 + i);
    d.DepositAmounts[0] = Currency::fromUnits(i + 1);
    std::vector<std::uint8_t> raw(TaxDepositRec::kLength);
    d.encode(raw);
    eleven.append(raw.begin(), raw.end());
  }
  // Written after load(), so the screen must read the deposits when it is shown. Eleven of them
  // put the empty position at 12, where the scroll bar starts.
  testing::writeFile(data() + "KVPR.TDR", eleven);
  TaxFrm& f = showTax();
  EXPECT_EQ(f.NewDepositPos, 12);
  EXPECT_EQ(f.HScroll1.Value(), 12);
  f.HScroll1.SetValue(2);
  EXPECT_EQ(f.PosLbl.Caption(), "Deposit 2 of 11");
  EXPECT_EQ(f.AmtTxt(0).Text(), "2.00");
}

// The export checks the routing number first and the effective date second. Both tries have to
// stop before the question that would start it.
TEST_F(DepositScreenTest, DirectDepositRefusesABadRoutingNumberAndAnEffectiveDateThatIsNoDate) {
  cfg_.EmployerRouting = 11000015;
  load();
  DDFrm& f = showDD();
  EXPECT_EQ(f.RoutingTxt.Text(), "011000015");
  EXPECT_EQ(f.BatchDescTxt.Text(), "Payroll");
  RecordingResponder r;
  // The one answer is for the routing message. The second try needs none, because a bad date is
  // shown by the focus and the selection alone.
  r.then(DialogAnswer::enter());
  retype(f.RoutingTxt, "011000014");
  f.DoACH(0);
  EXPECT_EQ(f.RoutingTxt.Text(), "");
  EXPECT_NE(texts(r).find("Invalid Routing Number"), std::string::npos);

  retype(f.RoutingTxt, "011000015");
  retype(f.DateTxt, "99/99/99");
  f.DoACH(0);  // no question asked: the date is refused first
  EXPECT_EQ(QApplication::focusWidget(), f.DateTxt.hWnd());
  // All eight characters of "99/99/99" are selected, so that typing replaces them.
  EXPECT_EQ(f.DateTxt.SelLength(), 8);
  EXPECT_EQ(savedCfg().EmployerRouting, 11000015);
}

}  // namespace
}  // namespace brisko::payroll

// ---- the year switch from the File menu

namespace brisko::payroll {
namespace {

// Drives the year commands through the same functions the File menu calls. They work on whole
// files, so the tests compare sizes and contents in the folder.
class YearMenuTest : public PayrollScreenTest {
 protected:
  // Three employees (Bob a former one), five checks of 2006 and two deposits.
  void writeYear() {
    // Flag bit 10 marks Bob as a former employee, and a new year is expected to drop him.
    writeEmployees({employee(1, "Ann", "Lee"), employee(2, "Bob", "Ray", 1 << 10), employee(3, "Cy", "Tu")});
    std::vector<PayrollPrcRec> checks;
    // i % 3 deals the five checks to employees 1, 2, 3, 1, 2, dated the 13th of April to August.
    // Bob has checks too, and they must not keep him in the new year.
    for (int i = 0; i < 5; ++i) checks.push_back(paycheck(1 + i % 3, dayNumberOf(2006, 4 + i, 13), 1000));
    writeChecks(checks);
    // Two records of 112 bytes. Their content does not matter, as the file is just moved.
    testing::writeFile(data() + "KVPR.TDR", std::string(224, '\1'));
  }
  static forms::MenuItem& item(const char* name) { return *shell::mainWindow().FindMenu(name); }
  // The captions and enabled states are worked out when the menu opens, so a test calls this
  // before it looks at an item.
  static void openFileMenu() { FileMenu_Click(program()); }
  bool has(const std::string& name) const { return std::filesystem::exists(data() + name); }
};

TEST_F(YearMenuTest, ANewYearKeepsTheActiveEmployeesAndArchivesTheOldYear) {
  writeYear();
  load();
  // Read before the switch, to compare with both copies made of it: the one in the archive folder
  // and the one kept as the previous year.
  const std::string oldChecks = file("KVPR.PRC");
  openFileMenu();
  EXPECT_TRUE(item("NewYear").Enabled());
  EXPECT_EQ(item("NewYear").Caption(), "Start a New &Year");
  EXPECT_FALSE(item("PreviousYear").Enabled());

  RecordingResponder r;
  r.then(DialogAnswer::button("&Yes"));
  YearItem_Click(program());
  EXPECT_EQ(r.shown().front().text.toStdString(), "Start a New Year?");
  // The folder is named for the year of the checks, 2006, not for the day on which the switch is
  // made.
  EXPECT_TRUE(std::filesystem::is_directory(data() + "OLDDATA/KVPR2006"));
  EXPECT_EQ(testing::readFile(data() + "OLDDATA/KVPR2006/KVPR.PRC"), oldChecks);
  EXPECT_EQ(file("KVPR.PRC"), "");
  EXPECT_EQ(file("PRKVPR.PRC"), oldChecks);
  // The new year has two employees, 2 x 280 bytes, since Bob stays behind. The previous year keeps
  // the three, 840 bytes.
  EXPECT_EQ(file("KVPR.EMP").size(), 560u);
  EXPECT_EQ(file("PRKVPR.EMP").size(), 840u);
  EXPECT_EQ(file("PRKVPR.TDR").size(), 224u);
  EXPECT_FALSE(has("KVPR.TDR"));
  EXPECT_EQ(program().store.EmpCount, 2);
  EXPECT_EQ(program().store.CheckCount, 0);
  openFileMenu();
  // Without a check there is no year to close, so starting another one is off, while going back is
  // possible now.
  EXPECT_FALSE(item("NewYear").Enabled());
  EXPECT_TRUE(item("PreviousYear").Enabled());
}

// A last check in March suggests that the year has just begun, and a previous year is already
// there to be overwritten. That calls for a second question, and No must leave the folder as it
// was.
TEST_F(YearMenuTest, AnEarlyLastCheckWithAPriorYearAsksTwiceAndNoStopsIt) {
  writeEmployees({employee(1, "Ann", "Lee")});
  writeChecks({paycheck(1, dayNumberOf(2006, 3, 10), 1000)});
  // One record's length of zero bytes is enough to make a previous year exist.
  testing::writeFile(data() + "PRKVPR.PRC", std::string(145, '\0'));
  load();
  RecordingResponder r;
  r.then(DialogAnswer::button("&Yes")).then(DialogAnswer::button("&No"));
  YearItem_Click(program());
  ASSERT_EQ(r.shown().size(), 2u);
  EXPECT_EQ(r.shown()[1].text.toStdString(), "Are you sure you want to start a new year?");
  EXPECT_EQ(file("KVPR.PRC").size(), 145u);
  EXPECT_FALSE(has("OLDDATA"));
}

// Going back swaps the files: the current year is parked under names with an N in front and the
// previous one takes its place. The wage base follows the year of the data, 87900 for 2004 and
// 90000 for 2005.
TEST_F(YearMenuTest, ThePreviousYearOf2004UsesItsWageBaseAndOffersTheReturn) {
  writeEmployees({employee(1, "Ann", "Lee")});
  writeChecks({paycheck(1, dayNumberOf(2005, 2, 10), 1000)});
  // The two previous-year files are put there by hand, with a check of December 2004 that gives
  // the year away.
  testing::writeFile(data() + "PRKVPR.PRC", fileOf(std::vector{paycheck(1, dayNumberOf(2004, 12, 17), 1000)}));
  testing::writeFile(data() + "PRKVPR.EMP", fileOf(std::vector{employee(1, "Ann", "Lee")}));
  load();
  RecordingResponder r;
  r.then(DialogAnswer::button("&Yes")).then(DialogAnswer::enter());
  PreviousYear_Click(program());
  ASSERT_EQ(r.shown().size(), 2u) << texts(r);
  EXPECT_EQ(r.shown()[0].text.toStdString(), "Go back to PREVIOUS YEAR?");
  EXPECT_EQ(r.shown()[1].text.toStdString(), "Using previous year data and 2004 Social Security limit");
  EXPECT_EQ(program().store.SSWageBase, 87900);
  openFileMenu();
  // The same menu item now leads back, so its caption has to change when the menu opens again.
  EXPECT_EQ(item("NewYear").Caption(), "Return to Current &Year");

  // Back again: the parked year is current, nothing is left under N.
  RecordingResponder back;
  back.then(DialogAnswer::button("&Yes"));
  YearItem_Click(program());
  EXPECT_EQ(back.shown().front().text.toStdString(), "Return to Current Year?");
  // The date of the first check tells which year is in place. The temporary string lasts until the
  // whole expression is done, long enough for decoding.
  EXPECT_EQ(PayrollPrcRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(file("KVPR.PRC").data()), 145))
                .CheckDate,
            dayNumberOf(2005, 2, 10));
  EXPECT_FALSE(has("NKVPR.EMP") || has("NKVPR.PRC"));
  EXPECT_EQ(program().store.SSWageBase, 90000);
}

}  // namespace
}  // namespace brisko::payroll

// ---- the QIF export command

namespace brisko::payroll {
namespace {

// Ten checks, 1001 to 1010, the first marked as exported. "reset" in small letters must work like
// RESET, after which the category is asked for again.
TEST_F(PayrollScreenTest, QifExportTakesResetAnyCaseAndAsksTheFirstOfManyChecks) {
  writeEmployees({employee(1, "Ann", "Lee"), employee(2, "Bob", "Ray"), employee(3, "Cy", "Tu")});
  std::vector<PayrollPrcRec> checks;
  for (int i = 0; i < 10; ++i) {
    PayrollPrcRec c = paycheck(1 + i % 3, dayNumberOf(2006, 1, 2 + i), 1000);
    c.CheckNumber = std::to_string(1001 + i);
    c.CheckFlags = i == 0 ? 1 : 0;  // exported once already
    checks.push_back(c);
  }
  writeChecks(checks);
  load();
  RecordingResponder r;
  // The queue follows the dialogs one by one: the category, the confirmation of the reset, the
  // real category, a first check that does not exist, the message about it, a valid first check,
  // the file name, and the result. An answer out of place would be listed in problems().
  r.then(DialogAnswer::accept("reset"))
      .then(DialogAnswer::button("&Yes"))
      .then(DialogAnswer::accept("wages"))
      .then(DialogAnswer::accept("9999"))
      .then(DialogAnswer::enter())
      .then(DialogAnswer::accept("1004"))
      .then(DialogAnswer::accept(QString::fromStdString(data() + "Out.qif")))
      .then(DialogAnswer::enter());
  ExportQif_Click(program());
  const std::string shown = texts(r);
  EXPECT_NE(shown.find("Entering 'RESET' as the category allows exporting checks a second time."), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Check 9999 not found."), std::string::npos) << shown;
  // From 1004 to 1010 there are seven checks.
  EXPECT_NE(shown.find("7 checks exported"), std::string::npos) << shown;
  EXPECT_TRUE(r.problems().isEmpty()) << r.problems().join("\n").toStdString();
  // The name keeps its letter case; the category is stored as typed, upper-cased.
  const std::string qif = file("Out.qif");
  EXPECT_EQ(qif.substr(0, 12), "!Type:Bank\r\n");
  // The first check named is included and the one before it is not.
  EXPECT_NE(qif.find("N1004\r\n"), std::string::npos);
  EXPECT_EQ(qif.find("N1003\r\n"), std::string::npos);
  EXPECT_EQ(rtrimText(savedCfg().QifCategory), "WAGES");
}

}  // namespace
}  // namespace brisko::payroll

// ---- the report screen

namespace brisko::payroll {
namespace {

// The custom report designer, reached from the configuration screen and always left to it.
class CustomScreenTest : public PayrollScreenTest {
 protected:
  // The base class resets cfg_, so it has to run before the changes made here. load() comes last
  // and puts the finished configuration in the folder.
  void SetUp() override {
    PayrollScreenTest::SetUp();
    cfg_.EmployerName = "ACME TOOL CO";
    cfg_.DedSlotType = {kDedStateWh, kDedSdiTax, 0, 0, 0, 0, 0, 0};
    cfg_.DedSlotHeading = {"State WH  ", "CA SDI    ", "", "", "", "", "", ""};
    cfg_.OtherIncomeType = {kIncomeCafeteria, 0, 0, 0};
    load();
  }
  CustomFrm& open() {
    // Goes through the configuration screen's own button, since that is the screen the designer
    // returns to.
    showCfg().Custom.Click();
    return program().customFrm();
  }
  bool onConfiguration() { return program().cfgFrm().isVisible() && !program().customFrm().isVisible(); }
  std::string rpt() const { return file("Custom.rpt"); }
  bool rptExists() const { return std::filesystem::exists(data() + "Custom.rpt"); }
};

// Takes the three ways out in turn: Exit discards, Save writes the file, and closing the window
// goes back to the configuration. Until Save is clicked no Custom.rpt may exist.
TEST_F(CustomScreenTest, DefaultsColumnsAndEveryWayOut) {
  CustomFrm& frm = open();
  ASSERT_TRUE(frm.isVisible());
  EXPECT_EQ(frm.RptTitle.Text(), "Employee Totals");
  const std::pair<int, const char*> headings[] = {{0, "{Not Used}"}, {2, "Employer Name 1"}, {5, "Employer Address 1"},
                                                  {6, "Employer Federal ID"}, {8, "Employer Address 2"},
                                                  {9, "Employer State ID"}};
  for (const auto& [i, text] : headings) {
    EXPECT_EQ(frm.Hdg(i).Text(), text) << i;
  }
  const char* columns[] = {"Name", "SSN", "Reg/Total Hrs", "OT Hours", "Gross Pay"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frm.CH(i).Text(), fixedText(columns[i], 20)) << i;
    EXPECT_EQ(frm.CL(i).Caption(), "Column " + std::to_string(i + 1));
  }
  // The list of fields is built from the configuration: slot 0 shows up by its heading with the
  // "Exempt: " text in front, and the other income type by its name.
  EXPECT_EQ(frm.RptLst(0).List(18), "Exempt: State WH");
  EXPECT_EQ(frm.RptLst(0).List(42), "Cafeteria");
  EXPECT_FALSE(rptExists());

  // Five columns are visible at a time and the scroll value is the index of the first, so 10 shows
  // columns 11 to 15.
  frm.HScroll1.SetValue(10);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frm.CL(i).Caption(), "Column " + std::to_string(i + 11));
  }
  frm.HScroll1.SetValue(0);
  // Choosing a field sets the title as well: "{Not Used}" empties it and field 46 makes it "FWH".
  // Typing a title changes the title in the record, padded to 20 characters.
  frm.RptLst(0).SetListIndex(0);  // "{Not Used}"
  EXPECT_EQ(frm.CH(0).Text(), "");
  EXPECT_EQ(frm.edited().ColumnField[0], 0);
  frm.CH(1).SetText("Social Security");
  EXPECT_EQ(frm.edited().ColumnTitle[1], fixedText("Social Security", 20));
  frm.RptLst(1).SetListIndex(46);
  EXPECT_EQ(frm.CH(1).Text(), "FWH");

  frm.CmdExit.Click();
  EXPECT_TRUE(onConfiguration());
  EXPECT_FALSE(rptExists());
  CustomFrm& again = open();
  EXPECT_EQ(again.CH(0).Text(), fixedText("Name", 20));  // the changes were discarded
  again.RptTitle.SetText("Year-End Totals");
  again.CmdSave.Click();
  EXPECT_TRUE(onConfiguration());
  const std::string b = rpt();
  ASSERT_EQ(b.size(), 1024u);
  EXPECT_EQ(b.substr(0, 60), fixedText("Year-End Totals", 60));
  // The report title takes the first 60 bytes. Column titles begin at 188 with 20 bytes each, so
  // this is the ninth column, which gets State WH by default.
  EXPECT_EQ(b.substr(188 + 8 * 20, 20), fixedText("Ded: State WH", 20));

  open();
  // Unload reports false because the form stays loaded: the close box merely leads back to the
  // configuration.
  EXPECT_FALSE(program().customFrm().Unload(forms::Form::vbFormControlMenu));
  EXPECT_TRUE(onConfiguration());
}

// A file cut off at 600 of its 1024 bytes, with a field number of 99 and a heading choice of 12,
// must still open. Choices out of range show as "{Not Used}", and the valid column beside them
// keeps its field and title.
TEST_F(CustomScreenTest, DamagedFileShowsNothingChosen) {
  CustomReportRec rec;
  rec.ReportTitle = "Odd";
  rec.ColumnField[0] = 99;
  rec.ColumnField[1] = 5;
  rec.ColumnTitle[1] = "SSN";
  rec.HeadingChoice[0] = 12;
  std::vector<std::uint8_t> raw(CustomReportRec::kLength);
  rec.encode(raw);
  testing::writeFile(data() + "Custom.rpt", std::string(raw.begin(), raw.begin() + 600));
  CustomFrm& frm = open();
  EXPECT_EQ(frm.RptTitle.Text(), "Odd");
  EXPECT_EQ(frm.Hdg(0).Text(), "{Not Used}");
  EXPECT_EQ(frm.RptLst(0).Text(), "{Not Used}");
  EXPECT_EQ(frm.RptLst(1).Text(), "SSN");
  EXPECT_EQ(frm.CH(1).Text(), fixedText("SSN", 20));
  // Saves a picture of the form when BRISKO_SHOT names a file; otherwise nothing happens.
  if (const char* shot = std::getenv("BRISKO_SHOT"); shot && *shot) frm.grab().save(shot);
}

class ReportScreenTest : public PayrollScreenTest {
 protected:
  // Ann (CA), Ben (CA), Carl (NV); nine checks, the fourth of no employee.
  void loadPeriods() {
    shell::shellGlobals().DateFmt = "MM/DD/YY";
    const std::int32_t ann = 111223333, ben = 222334444, carl = 333445555, nobody = 999887777;
    auto emp = [](std::int32_t key, const char* first, const char* last, const char* state) {
      PayrollEmpRec e = employee(key, first, last);
      e.StateTable = state;
      return e;
    };
    // The nine checks below are in date order, which the expected first and last check numbers
    // rely on.
    writeEmployees({emp(ann, "Ann", "Cole", "CA"), emp(ben, "Ben", "Doe", "CA"), emp(carl, "Carl", "Evans", "NV")});
    auto check = [](std::int32_t key, int month, int day) { return paycheck(key, dayNumberOf(2005, month, day), 100000); };
    writeChecks({check(ann, 1, 7), check(ben, 1, 7), check(ann, 1, 21), check(nobody, 2, 4), check(ann, 2, 18),
                 check(ann, 3, 4), check(ann, 3, 18), check(carl, 3, 18), check(ann, 4, 1)});
    load();
  }
  ReportFrm& showReports() {
    program().ShowScreenByKey("Rep");
    return program().reportFrm();
  }
  static std::vector<std::string> entries(forms::ListBox& l) {
    std::vector<std::string> all;
    for (int i = 0; i < l.ListCount(); ++i) all.push_back(l.List(i));
    return all;
  }
};

// Nine checks have seven different dates, since two dates occur twice. The check of no employee is
// listed by its date like the others. The last date is chosen when the screen opens.
TEST_F(ReportScreenTest, PeriodListsStatesAndTheChecksAnEndingDateCovers) {
  loadPeriods();
  RecordingResponder responder;
  ReportFrm& f = showReports();
  EXPECT_TRUE(responder.shown().empty());
  EXPECT_EQ(f.PeriodList.Text(), "04/01/2005");
  EXPECT_EQ(entries(f.PeriodList), (std::vector<std::string>{"01/07/2005", "01/21/2005", "02/04/2005", "02/18/2005",
                                                             "03/04/2005", "03/18/2005", "04/01/2005"}));
  struct Case {
    int kind;
    std::vector<std::string> list;
    std::string chosen;
    int first, last;
  };
  // The list holds the last pay date of each month, quarter or year. For 03/18/2005 a month covers
  // checks 6 to 8, those of March; a quarter covers 1 to 8; the year runs through 9.
  for (const Case& c : {Case{1, {"01/21/2005", "02/18/2005", "03/18/2005", "04/01/2005"}, "03/18/2005", 6, 8},
                        Case{2, {"03/18/2005", "04/01/2005"}, "03/18/2005", 1, 8},
                        Case{3, {"04/01/2005"}, "04/01/2005", 1, 9}}) {
    // Choosing the kind rebuilds the list, so the entry has to be looked up by its text afterwards
    // and SetPeriod called last.
    f.PeriodOpt(c.kind).SetValue(true);
    EXPECT_EQ(entries(f.PeriodList), c.list) << c.kind;
    for (int i = 0; i < f.PeriodList.ListCount(); ++i) {
      if (f.PeriodList.List(i) == c.chosen) f.PeriodList.SetListIndex(i);
    }
    ASSERT_TRUE(f.SetPeriod());
    EXPECT_EQ(f.Report.FirstCheck, c.first) << c.kind;
    EXPECT_EQ(f.Report.LastCheck, c.last) << c.kind;
  }
  // A new configuration counts overtime as excess and has "Other Inc" in slot 1 only.
  EXPECT_EQ(f.Report.HoursColumnTitles[1], "Tot Hrs");
  EXPECT_EQ(f.Report.HoursColumnTitles[5], "Other Inc");
  EXPECT_EQ(f.Report.HoursColumnTitles[6], "");
  // Each state is listed once although two employees are in CA, and "* ALL" stands in front. The
  // box is filled from the start but appears when a report that uses it is ticked.
  ASSERT_EQ(f.StateCbo.ListCount(), 3);
  EXPECT_EQ(f.StateCbo.List(0), "* ALL");
  EXPECT_EQ(f.StateCbo.List(1), "CA");
  EXPECT_EQ(f.StateCbo.List(2), "NV");
  EXPECT_FALSE(f.StateCbo.Visible());
  f.Ck1(1).SetValue(1);
  EXPECT_TRUE(f.StateCbo.Visible());
  f.Ck1(kEmployeeHistory).SetValue(1);
  EXPECT_TRUE(f.EmpLst.Visible());
}

// ShowScreenByKey may end on another screen than the one asked for, so the test looks at the
// active screen instead of the report form.
TEST_F(ReportScreenTest, WithoutEmployeesTheEmployeeScreenComesInstead) {
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  program().ShowScreenByKey("Rep");
  EXPECT_EQ(texts(responder), "Enter employees first\n");
  EXPECT_EQ(shell::shellGlobals().ActiveScreen, "Emp");
}

// One week lies between the two checks, but the year changes, and that is what counts.
TEST_F(ReportScreenTest, ChecksOfTwoYearsAreWarnedOf) {
  shell::shellGlobals().DateFmt = "MM/DD/YY";
  writeEmployees({employee(111223333, "Ann", "Cole")});
  writeChecks({paycheck(111223333, dayNumberOf(2004, 12, 30), 100000), paycheck(111223333, dayNumberOf(2005, 1, 7), 100000)});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  showReports();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text, "Warning! The first and last checks are dated for different years.");
  EXPECT_EQ(responder.shown()[0].buttonSet, 3);
}

// Covers two limits on the choice of reports: what remains without paychecks, and printing to the
// screen, which paychecks do not allow.
TEST_F(ReportScreenTest, WithoutPaychecksOnlyTheEmployeeListingAndNoChecksOnScreen) {
  writeEmployees({employee(111223333, "Ann", "Cole")});
  load();
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  ReportFrm& f = showReports();
  EXPECT_EQ(texts(responder), "Until paychecks have been entered, only the Employee Listing can be printed.\n");
  EXPECT_EQ(f.Ck1(kEmployeeListing).Value(), 1);
  EXPECT_FALSE(f.Ck1(0).Enabled());
  EXPECT_FALSE(f.FR(2).Enabled());
  leave();

  // The screen was left first, so the new records are loaded and the next showing finds paychecks.
  loadPeriods();
  ReportFrm& g = showReports();
  const std::string before = file("KVPR.PRC");
  // Paychecks are ticked together with output to the screen. The program refuses, goes back to the
  // first print type and clears the tick; the file must be untouched.
  g.Ck1(0).SetValue(1);
  g.PrintType(1).SetValue(true);
  responder.then(DialogAnswer::enter());
  g.CmdPrint_Click();
  EXPECT_EQ(responder.shown().back().text, "Paychecks cannot be viewed on screen");
  EXPECT_TRUE(g.PrintType(0).Value());
  EXPECT_EQ(g.Ck1(0).Value(), 0);
  EXPECT_EQ(file("KVPR.PRC"), before);
  EXPECT_TRUE(responder.problems().isEmpty()) << responder.problems().join("\n").toStdString();
}

// The history row runs once for each employee chosen in the list, in list order.
TEST_F(ReportScreenTest, EmployeeHistoryOfEachChosenEmployee) {
  loadPeriods();
  RecordingResponder responder;
  ReportFrm& f = showReports();
  f.Ck1(kEmployeeHistory).SetValue(1);
  // Ann and Carl are chosen and Ben between them is not, so his name may not turn up in the text.
  for (int i = 0; i < f.EmpLst.ListCount(); ++i) f.EmpLst.SetSelected(i, i == 0 || i == 2);
  f.PeriodOpt(3).SetValue(true);
  ASSERT_TRUE(f.SetPeriod());
  // Sends the report to Temp.Txt. The row's function writes into an open report, so it runs
  // between OpenTextReport and CloseTextReport, and the file is read after closing.
  shell::reportOutput().ToPrinter = 0;
  ASSERT_TRUE(shell::OpenTextReport());
  f.Reports[kEmployeeHistory]();
  ASSERT_TRUE(shell::CloseTextReport());
  const std::string text = file("Temp.Txt");
  std::size_t histories = 0;
  // Counts the headings, moving one character past each match, to show that the report ran twice.
  // The order of the names is checked next.
  for (auto at = text.find("EMPLOYEE HISTORY"); at != std::string::npos; at = text.find("EMPLOYEE HISTORY", at + 1)) ++histories;
  EXPECT_EQ(histories, 2u) << text;
  EXPECT_LT(text.find("Cole, Ann"), text.find("Evans, Carl"));
  EXPECT_EQ(text.find("Doe, Ben"), std::string::npos);
  EXPECT_TRUE(responder.shown().empty());
}

}  // namespace
}  // namespace brisko::payroll
