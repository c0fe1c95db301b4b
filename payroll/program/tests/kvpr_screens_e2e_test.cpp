// KVPR's configuration and employee screens as a clerk uses them, the program started on a data
// folder and driven by UI scripts: the employer named and a deduction chosen, an employee added
// and found again after a restart, and a new Social Security number that is on disk, paychecks
// and all, even when the program is killed right after "Save".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/entry/tax_deposit_file.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "platform/print/recording_surface.h"
#include "platform/print/testing/print_record_check.h"
#include "platform/testing/program_run.h"
#include "platform/testing/xvfb_display.h"
#include "runtime/day_date.h"
#include "runtime/text.h"

namespace {

namespace fs = std::filesystem;
using brisko::testing::readFile;
using brisko::testing::writeFile;

using brisko::payroll::test::bytes;
using brisko::payroll::test::fileOf;

using brisko::testing::XvfbDisplay;

// The base of the tests in this file. GoogleTest builds a new fixture for each test, so the
// program run and the configuration are not shared between tests. A test changes cfg_, writes the
// data files, runs a script and then reads the files and the log back.
class KvprScreensTest : public ::testing::Test {
 protected:
  KvprScreensTest() {
    brisko::payroll::setNewConfigDefaults(cfg_);
    cfg_.DataVersion = 2006;
    cfg_.DefaultPayPeriods = 26;
  }
  // Must come before the program is started, as the program reads its configuration from the
  // folder. A later change to cfg_ stays in memory until this is called again, and the call then
  // replaces whatever the program saved in the meantime.
  void writeCfg() const {
    std::vector<std::uint8_t> raw(brisko::PayrollCfgRec::kLength);
    cfg_.encode(raw);
    writeFile(kvpr_.dataFile("KVPR.CFG"), std::string(raw.begin(), raw.end()));
  }
  std::string file(const std::string& name) const { return readFile(kvpr_.dataFile(name)); }
  // Runs a script to the program's end.
  void run(const std::string& script, const std::string& name) {
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run and may fail as well. The log is kept by name, so the runs of one test each
    // take a name of their own.
    ASSERT_EQ(kvpr_.run(script, name, 60000), 0) << kvpr_.logText(name);
    EXPECT_EQ(kvpr_.logText(name).find("script-error"), std::string::npos) << kvpr_.logText(name);
  }
  // Starts the program and waits for the script's mark; the program then runs on.
  bool startUntilMark(QProcess& p, const std::string& script, const std::string& name, const std::string& mark) {
    // On success the program is still running with its screen up; the caller has to end it with
    // kill(). False means that it did not start or that the mark did not show up in time.
    if (!kvpr_.start(p, script, name)) return false;
    // The newline is part of what is searched for, so a mark whose name merely begins with the
    // wanted one does not count.
    return brisko::testing::waitFor(
        [&] { return kvpr_.logText(name).find("mark\t" + mark + "\n") != std::string::npos; }, 60000);
  }
  // The screen as the clerk sees it, for a person to look at (BRISKO_E2E_KEEP=<folder>).
  void screenshot(const XvfbDisplay& x, const std::string& name) {
    // Without the import tool the picture is left out and the test goes on, since pictures are for
    // people and prove nothing here.
    if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()) return;
    EXPECT_TRUE(brisko::testing::takeScreenshot(x.display(), (kvpr_.root() / name).string()));
  }
  // SIGKILL cannot be caught, so the program gets no chance to save on its way out and the folder
  // holds just what was written before. The wait afterwards lets the files be read once the
  // process is gone.
  static void kill(QProcess& p) {
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(10000);
  }

  brisko::testing::ProgramRun kvpr_{"KVPR"};
  brisko::PayrollCfgRec cfg_;
};

// The texts of a print record with their places in device units and their font's height.
struct RecordedText {
  // Places are as the record gives them; the height is that of the last font line before the text,
  // or 0 when there was none.
  int x = 0, y = 0, height = 0;
  std::string text;
};
// Reads the record line by line, as a font line applies to the texts that follow it. The line
// `text 470 2700 left "Total"` gives x 470, y 2700 and the text Total.
std::vector<RecordedText> recordedTexts(const std::string& record) {
  static const std::regex font(R"re(^font "[^"]*" (\d+) .*)re");
  // The quoted part accepts a backslash with the character after it, so an escaped quote does not
  // end the text. The backslash stays in what is returned: a text with quotes has to be looked up
  // in its escaped form.
  static const std::regex text(R"re(^text (-?\d+) (-?\d+) \w+ "((?:[^"\\]|\\.)*)"$)re");
  std::vector<RecordedText> out;
  int height = 0;
  std::istringstream in(record);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, font)) height = std::stoi(m[1]);
    if (std::regex_match(line, m, text)) out.push_back({std::stoi(m[1]), std::stoi(m[2]), height, m[3]});
  }
  return out;
}

// Every start past the tables' year begins with their warning; the script answers it.
constexpr const char* kStart = "otherwise answer Continue\n";

// One run sets up the employer, a deduction and Mary and leaves through the menu; the files are
// then read byte by byte, and a second start must find her from those files.
TEST_F(KvprScreensTest, ClerkConfiguresAddsMaryAndFindsHerAfterARestart) {
  XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  kvpr_.setEnv("QT_QPA_PLATFORM", "xcb");
  kvpr_.setEnv("DISPLAY", x.display());
  // The routing number is kept as an integer, so 011000015 loses its leading zero. Mary's direct
  // deposit further down is entered with this employer number in place.
  cfg_.EmployerRouting = 11000015;
  writeCfg();

  run(std::string(kStart) +
          "menu Configure\n"
          "check CfgFrm\n"
          "click OptLbl(3) on CfgFrm\n"
          "check CfgFrm\n"
          "type \"Acme Payroll\" into Txt1(0) on CfgFrm\n"
          "mark named\n"
          "click OptLbl(1) on CfgFrm\n"
          "type {Down}{Down}{Down}{Down}{Down} into Cbo1(1) on CfgFrm\n"
          "menu Employees\n"
          "check EmpFrm\n"
          "type Mary into EName(0) on EmpFrm\n"
          "type J into EName(1) on EmpFrm\n"
          "type Smith into EName(2) on EmpFrm\n"
          "type 123-45-6789 into Txt(4) on EmpFrm\n"
          "type \"Sacramento, CA 95814{Tab}\" into Txt(2) on EmpFrm\n"
          "type {Up} into PpdList on EmpFrm\n"
          "type 25 into Txt(5) on EmpFrm\n"
          "type 1 into Txt(11) on EmpFrm\n"
          "type {Down} into DDAcct on EmpFrm\n"
          "type 021000021 into Txt(14) on EmpFrm\n"
          "type 12345678 into Txt(15) on EmpFrm\n"
          "check EmpFrm\n"
          "click CmdSave on EmpFrm\n"
          "answer Continue\n"
          "menu \"File/Save and Exit\"\n",
      "clerk");
  const std::string log = kvpr_.logText("clerk");
  EXPECT_NE(log.find("msgbox\tBrisko Accounting\t3\tIf your state requires the reporting of new employees, use the "
                     "'New Hire Report'.\n"),
            std::string::npos)
      << log;
  // Mary's bank number 021000021 has to pass the routing test: 14 + 1 + 14 = 29, and 10 - 9 = 1 is
  // its last digit. A refused number would leave "Invalid" in the log.
  EXPECT_EQ(log.find("Invalid"), std::string::npos) << log;

  const std::string cfg = file("KVPR.CFG");
  ASSERT_EQ(cfg.size(), 1608u);
  // Text fields have a fixed width and are filled with blanks, so the expected name is twelve
  // letters and twenty blanks.
  EXPECT_EQ(cfg.substr(0, 32), "Acme Payroll" + std::string(20, ' '));
  // The slots begin at 913 with two bytes for each type, so slot 1 is at 915, low byte first. Five
  // presses of {Down} in the script have to arrive here as type 5.
  EXPECT_EQ(cfg.substr(915, 2), bytes({5, 0}));  // slot 1: Med Ins
  // The headings are ten characters each, and choosing the type has to fill in the heading too, as
  // the script does not type one.
  EXPECT_EQ(cfg.substr(1003, 10), "Med Ins   ");
  brisko::payroll::test::ExpectMarySmithRecord(file("KVPR.EMP"));

  // Started again, the employee screen shows her; Find stops on her.
  QProcess again;
  // Searching for "smith" has to find "Smith" whatever the letter case. Answering No to the
  // question whether to go on searching keeps her on the screen for the picture.
  ASSERT_TRUE(startUntilMark(again,
                             std::string(kStart) +
                                 "menu Employees\n"
                                 "check EmpFrm\n"
                                 "click CmdFind on EmpFrm\n"
                                 "input smith\n"
                                 "answer No\n"
                                 "mark shown\n",
                             "again", "shown"))
      << kvpr_.logText("again");
  EXPECT_NE(kvpr_.logText("again").find("msgbox\tBrisko Accounting\t0\tContinue searching?\n"), std::string::npos)
      << kvpr_.logText("again");
  screenshot(x, "empfrm.png");
  kill(again);
}

// The script does not click Save: the trade name reaches the disk only if leaving the program
// takes over what the open screen holds. A screen that saved just on its own button would lose the
// clerk's last entry.
TEST_F(KvprScreensTest, WhatTheConfigurationScreenHoldsIsKeptWhenTheProgramIsLeftFromIt) {
  writeCfg();
  run(std::string(kStart) +
          "menu Configure\n"
          "click OptLbl(3) on CfgFrm\n"
          "type \"Acme Trading\" into Txt1(1) on CfgFrm\n"
          "menu \"File/Save and Exit\"\n",
      "exit");
  EXPECT_EQ(file("KVPR.CFG").substr(32, 32), "Acme Trading" + std::string(20, ' '));
}

// Splits the configuration in two: the names and other texts that belong to one employer must
// start blank, while the deduction slots go along to the new client. The values set below give
// both kinds something to carry.
TEST_F(KvprScreensTest, ANewClientStartsWithThisClientsPayrollSettings) {
  // Launchers go to a home of the test's own.
  const fs::path home = kvpr_.root() / "home";
  fs::create_directories(home);
  kvpr_.setEnv("HOME", home.string());
  kvpr_.setEnv("XDG_DATA_HOME", (home / ".local" / "share").string());
  kvpr_.setEnv("XDG_CONFIG_HOME", (home / ".config").string());
  cfg_.EmployerName = "Old Books";
  cfg_.TradeName = "Old Trade";
  cfg_.EmployerCityStateZip = "Fresno, CA 93650";
  cfg_.FederalId = "12-3456789";
  cfg_.DedSlotType[1] = 5;
  cfg_.DedSlotHeading[1] = "Med Ins";
  cfg_.EmployerRouting = 11000015;
  writeCfg();
  run(std::string(kStart) +
          "menu \"File/Add New Client\"\n"
          "type Acme into NameTxt on ShortcutDlg\n"
          "click CmdOK on ShortcutDlg\n"
          "check CfgFrm\n"
          "click CmdSave on CfgFrm\n"
          "menu \"File/Save and Exit\"\n",
      "client");
  // The new client's folder is made beside the program and takes the name typed in the dialog.
  const std::string fresh = readFile(kvpr_.programFile("Acme/KVPR.CFG"));
  ASSERT_EQ(fresh.size(), 1608u);
  EXPECT_EQ(fresh.substr(0, 32), "Acme" + std::string(28, ' '));
  // The blanks run from 32 to 157, the byte before the pay periods that defaultPayPeriodsIn reads
  // at 158. A trace of the old client's texts in this stretch fails the test.
  EXPECT_EQ(fresh.substr(32, 126), std::string(126, ' '));
  const std::string old = file("KVPR.CFG");
  // The 160 bytes from 913 run from the first slot's type to the end of the last heading: headings
  // start at 993, and eight of ten characters end at 1073. Comparing with the old file also covers
  // the limits and rates between them.
  EXPECT_EQ(fresh.substr(913, 160), old.substr(913, 160));  // the deduction slots
  EXPECT_EQ(fresh.substr(903, 4), old.substr(903, 4));
  EXPECT_TRUE(fs::exists(kvpr_.programFile("Acme/KVPR.EMP")));
  // The first client's file must still carry its own name, which shows that the new settings went
  // to the new folder and not over the old one.
  EXPECT_EQ(old.substr(0, 9), "Old Books");
}

// The number is the key that ties paychecks to an employee, so a change has to reach both files.
// Were one of them written later, at exit say, the kill would leave checks that belong to nobody.
TEST_F(KvprScreensTest, ANewSocialSecurityNumberSurvivesAKillRightAfterSave) {
  writeCfg();
  writeFile(kvpr_.dataFile("KVPR.EMP"), fileOf(std::vector{brisko::payroll::test::employee(111111111, "Ann", "Lee")}));
  // Two checks for the same employee show that the new key goes to all of her records and not just
  // to the first one found.
  const brisko::PayrollPrcRec check = brisko::payroll::test::paycheck(111111111, 38730, 100000);
  writeFile(kvpr_.dataFile("KVPR.PRC"), fileOf(std::vector{check, check}));

  QProcess p;
  ASSERT_TRUE(startUntilMark(p,
                             std::string(kStart) +
                                 "menu Employees\n"
                                 "type {End}{Backspace}{Backspace}{Backspace}{Backspace}2222 into Txt(4) on EmpFrm\n"
                                 "click CmdSave on EmpFrm\n"
                                 "mark saved\n",
                             "kill", "saved"))
      << kvpr_.logText("kill");
  kill(p);
  // The key is a 32-bit integer, low byte first: 111112222 is 0x069F701E. The script deletes the
  // last four digits of 111-11-1111 and types 2222.
  const std::string newKey = bytes({0x1E, 0x70, 0x9F, 0x06});  // 111112222
  const std::string prc = file("KVPR.PRC");
  // Paycheck records are 145 bytes with the key at their start, so the second check's key is at
  // 145.
  ASSERT_EQ(prc.size(), 290u);
  EXPECT_EQ(prc.substr(0, 4), newKey);
  EXPECT_EQ(prc.substr(145, 4), newKey);
  const std::string emp = file("KVPR.EMP");
  ASSERT_EQ(emp.size(), 280u);
  // In an employee record the key comes at 106.
  EXPECT_EQ(emp.substr(106, 4), newKey);
}

TEST_F(KvprScreensTest, ClerkAddsMaryAndPrintsHerFirstPaycheck) {
  XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  kvpr_.setEnv("QT_QPA_PLATFORM", "xcb");
  kvpr_.setEnv("DISPLAY", x.display());
  kvpr_.setEnv("LC_ALL", "en_US.UTF-8");
  const std::string record = (kvpr_.root() / "print.txt").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);

  QProcess p;
  ASSERT_TRUE(startUntilMark(p,
                             std::string(kStart) +
                                 "menu Employees\n"
                                 "type Mary into EName(0) on EmpFrm\n"
                                 "type J into EName(1) on EmpFrm\n"
                                 "type Smith into EName(2) on EmpFrm\n"
                                 "type 123-45-6789 into Txt(4) on EmpFrm\n"
                                 "type \"12 Oak St\" into Txt(1) on EmpFrm\n"
                                 "type \"Sacramento, CA 95814{Tab}\" into Txt(2) on EmpFrm\n"
                                 "type {Up} into PpdList on EmpFrm\n"
                                 "type 25 into Txt(5) on EmpFrm\n"
                                 "type 1 into Txt(11) on EmpFrm\n"
                                 "type 1 into Txt(18) on EmpFrm\n"
                                 "click CmdSave on EmpFrm\n"
                                 "menu Paychecks\n"
                                 "check PRC\n"
                                 "type 1001 into CheckTxt on PRC\n"
                                 "type 40{Tab} into TotHrsTxt on PRC\n"
                                 "check PRC\n"
                                 "click CmdPrint on PRC\n"
                                 "mark printed\n",
                             "paycheck", "printed"))
      << kvpr_.logText("paycheck");
  screenshot(x, "prc.png");
  kill(p);
  EXPECT_EQ(kvpr_.logText("paycheck").find("script-error"), std::string::npos) << kvpr_.logText("paycheck");

  const std::string prc = file("KVPR.PRC");
  ASSERT_EQ(prc.size(), 145u);
  // Mary's number 123456789 is 0x075BCD15, stored low byte first.
  EXPECT_EQ(prc.substr(0, 4), bytes({0x15, 0xCD, 0x5B, 0x07}));
  EXPECT_EQ(prc.substr(4, 5), "1001 ");
  // 0x34 is 52, the pay periods of the weekly pay chosen with {Up} in PpdList, not the 26 of the
  // configuration.
  EXPECT_EQ(prc.substr(15, 2), bytes({0x34, 0x00}));
  // Hours and the figure at 25 are 32-bit floats: 0x42200000 is 40 and 0x447A0000 is 1000, the 40
  // hours at 25.00.
  EXPECT_EQ(prc.substr(17, 4), bytes({0x00, 0x00, 0x20, 0x42}));
  EXPECT_EQ(prc.substr(25, 4), bytes({0x00, 0x00, 0x7A, 0x44}));
  // Gross, federal, Social Security, Medicare and California withholding in slot 0.
  const std::int64_t cents[] = {100000, 16000, 6200, 1450, 4771};
  for (std::size_t i = 0; i < 5; ++i) {
    std::int64_t raw = 0;
    // Copied rather than read through a pointer, as the amounts start at 49 and are not aligned
    // for a 64-bit integer.
    std::memcpy(&raw, prc.data() + 49 + 8 * i, 8);
    // Amounts are stored in ten-thousandths, so cents are multiplied by 100: 4771 cents are stored
    // as 477100.
    EXPECT_EQ(raw, cents[i] * 100) << "amount " << i;
  }
  // Net pay is 1000.00 - 160.00 - 62.00 - 14.50 - 47.71 = 715.79, stored as 7157900, which is
  // 0x6D388C.
  EXPECT_EQ(prc.substr(129, 8), bytes({0x8C, 0x38, 0x6D, 0, 0, 0, 0, 0}));

  // 600 units an inch, x and y from the printable area 100 units in.
  EXPECT_TRUE(brisko::print::testing::PrintedTextsFitInFile(record));
  const std::string printed = readFile(record);
  EXPECT_NE(printed.find("text 470 2700 left \"Seven Hundred Fifteen and 79/100 Dollars\""), std::string::npos)
      << printed;
  // Compares whole texts, so a search for "715.79" does not count the "$715.79" of the check, and
  // the counts below stay exact.
  auto find = [&](const std::string& wanted) {
    std::vector<RecordedText> out;
    for (const RecordedText& t : recordedTexts(printed)) {
      if (t.text == wanted) out.push_back(t);
    }
    return out;
  };
  // Turns twips, 1440 to the inch, into the record's units: 7260 twips are 3025 units from the
  // paper's edge and 2925 from the printable area. The division drops fractions.
  auto units = [](int twips) { return twips * 600 / 1440 - 100; };
  const auto amount = find("$715.79");
  ASSERT_EQ(amount.size(), 1u);
  // The amount is aligned on its right edge but recorded by its left one, so the width of the text
  // in the recorded font height is added. One unit of difference is allowed for rounding.
  const int right = amount[0].x + brisko::print::RecordingSurface::textWidthFor("Arial", amount[0].height, "$715.79");
  EXPECT_NEAR(right, units(11036), 1);
  EXPECT_EQ(amount[0].y, units(7260));
  for (const char* line : {"Mary J Smith", "12 Oak St", "Sacramento, CA 95814"}) {
    EXPECT_EQ(find(line).size(), 1u) << line;
  }
  EXPECT_EQ(find("Mary J Smith")[0].y, units(7940));
  const auto headings = find("Smith, Mary J");
  // The name with the surname first heads the two stubs, one above the check at 275 units and one
  // below it at 4400. The check's own name line reads "Mary J Smith" and is not counted here.
  ASSERT_EQ(headings.size(), 2u);
  EXPECT_EQ(headings[0].x, 240 * 600 / 1440);
  EXPECT_EQ(headings[0].y, units(900));
  EXPECT_EQ(headings[1].y, units(10800));
  for (const char* t : {"XXX-XX-6789", "1001", "Weekly"}) {
    // The stubs show the last four digits of the Social Security number and mask the others.
    EXPECT_EQ(find(t).size(), 2u) << t;
  }
  EXPECT_EQ(find("715.79").size(), 4u) << "current and year on both stubs";
}

// Every screen KVPR shows, in every state that shows other controls.
const char* const kEveryScreen =
    "check OpenFrm\n"
    "menu Employees\ncheck EmpFrm\n"
    "click CmdTotal on EmpFrm\ncheck EmpFrm\n"
    "click CmdAdd on EmpFrm\ncheck EmpFrm\n"
    "menu Paychecks\ncheck PRC\n"
    "click CmdAdd on PRC\ncheck PRC\n"
    "menu Configure\ncheck CfgFrm\n"
    "click OptLbl(2) on CfgFrm\ncheck CfgFrm\n"
    "click Custom on CfgFrm\ncheck CustomFrm\nclick CmdExit on CustomFrm\ncheck CfgFrm\n"
    "click OptLbl(3) on CfgFrm\ncheck CfgFrm\n"
    "menu \"File/Tax Deposits\"\ncheck TaxFrm\n"
    "menu \"File/Direct Deposit\"\ncheck DDFrm\n"
    "menu Reports\ncheck ReportFrm\n"
    "menu \"File/Save and Exit\"\n";

// Gives the screens enough data to show their texts: an employer with a routing number, an
// employee with a memo and one check.
class KvprEveryScreenTest : public KvprScreensTest {
 protected:
  // An employer with direct deposit, one employee and a check of this year.
  void writeFolder() {
    cfg_.EmployerRouting = 11000015;
    writeCfg();
    brisko::PayrollEmpRec ann = brisko::payroll::test::employee(111111111, "Ann", "Lee");
    ann.EmpMemo = "Shop floor";
    writeFile(kvpr_.dataFile("KVPR.EMP"), fileOf(std::vector{ann}));
    // The year is taken from the clock, so the check stays in the current year however long the
    // test is in use.
    const int year = brisko::civilDateOf(brisko::today()).year;
    writeFile(kvpr_.dataFile("KVPR.PRC"),
              fileOf(std::vector{brisko::payroll::test::paycheck(111111111, brisko::dayNumberOf(year, 1, 2), 100000)}));
  }
};

TEST_F(KvprEveryScreenTest, EveryScreenShowsAllItsTexts) {
  writeFolder();
  // The test has no checks of its own; it rests on run(), which wants exit code 0 and no
  // script-error in the log.
  run(std::string(kStart) + kEveryScreen, "screens");
}

// The same on a 1920 x 1080 screen with the main window kept maximised: the screens are
// scaled with their fonts, and still every text fits.
TEST_F(KvprEveryScreenTest, EveryScreenShowsAllItsTextsScaledInAMaximisedWindow) {
  // Has to be set before writeFolder(), which writes the configuration to the disk.
  cfg_.WindowTop = -1;
  writeFolder();
  const std::string screens = (kvpr_.root() / "screens.json").string();
  writeFile(screens, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  // Qt's offscreen platform takes its screen size from this file, so the test needs no X server
  // and is not skipped without one. The base dpi equals the logical dpi and the pixel ratio is 1,
  // so the scaling comes from the window and not from Qt.
  kvpr_.setEnv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
  run(std::string(kStart) + kEveryScreen, "scaled");
}

// The folder of a direct-deposit payroll: Ann Lee (savings) and Mary J Smith (checking) paid
// into their banks, Bob Ray by check; one check of 01/06 and four of 01/13/2006.
class KvprPayrollYearTest : public KvprScreensTest {
 protected:
  // Puts the same company, employees and checks in the folder for each test of this class, so the
  // amounts expected below can be fixed numbers.
  void writeFolder() {
    cfg_.EmployerName = "Acme Widgets Incorporated";
    cfg_.FederalId = "12-3456789";
    writeCfg();
    writeFile(kvpr_.dataFile("KVPR.EMP"), fileOf(brisko::payroll::test::acmeEmployees()));
    writeFile(kvpr_.dataFile("KVPR.PRC"), fileOf(brisko::payroll::test::acmeChecks()));
  }
  static bool pdfToolsThere() {
    for (const char* tool : {"Xvfb", "pdftotext", "pdftoppm"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
    }
    return true;
  }
  // No printer installed: what is printed becomes PDF files in the data folder.
  void printToPdf(const XvfbDisplay& x) {
    // The finished PDF is handed to a script that does nothing, so no viewer opens on the machine
    // that runs the tests.
    const fs::path bin = kvpr_.root() / "bin";
    fs::create_directories(bin);
    writeFile((bin / "xdg-open").string(), "#!/bin/sh\nexit 0\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    kvpr_.setEnv("QT_QPA_PLATFORM", "xcb");
    kvpr_.setEnv("DISPLAY", x.display());
    // Points CUPS at a socket that does not exist, so that a printer installed on the test machine
    // is not found and the program takes its way without one.
    kvpr_.setEnv("CUPS_SERVER", (kvpr_.root() / "no-cups.sock").string());
    kvpr_.setEnv("BRISKO_OPEN_COMMAND", (bin / "xdg-open").string());
  }
  // Runs the script and answers the text of the PDF it printed; its pages are kept as pictures.
  std::string printedPdf(const std::string& script, const std::string& name) {
    // PDFs of an earlier run are removed first, so that the one found after the run is sure to be
    // new.
    for (const auto& e : fs::directory_iterator(kvpr_.data())) {
      if (e.path().extension() == ".pdf") fs::remove(e.path());
    }
    run(script, name);
    std::string pdf;
    for (const auto& e : fs::directory_iterator(kvpr_.data())) {
      // Keeps one path, so this helper suits runs that print a single PDF; the W-2 test prints two
      // and collects them itself.
      if (e.path().extension() == ".pdf") pdf = e.path().string();
    }
    // EXPECT and an early return, because GoogleTest's ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_FALSE(pdf.empty()) << kvpr_.logText(name);
    if (pdf.empty()) return std::string();
    QProcess tool;
    // The layout option keeps columns side by side, and "-" sends the text to standard output.
    // pdftotext ends each page with a form feed, which is what the tests count as pages.
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    tool.waitForFinished(60000);
    const std::string text = tool.readAllStandardOutput().toStdString();
    const std::string png = (kvpr_.root() / name).string();
    QProcess picture;
    picture.start("pdftoppm", {"-png", "-r", "60", QString::fromStdString(pdf), QString::fromStdString(png)});
    picture.waitForFinished(60000);
    if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
      fs::create_directories(keep.toStdString());
      fs::copy_file(pdf, fs::path(keep.toStdString()) / (name + ".pdf"), fs::copy_options::overwrite_existing);
      // Takes all pictures in the run's folder, screenshots and pages of earlier runs of the same
      // test included.
      for (const auto& e : fs::directory_iterator(kvpr_.root())) {
        if (e.path().extension() == ".png") {
          fs::copy_file(e.path(), fs::path(keep.toStdString()) / e.path().filename(),
                        fs::copy_options::overwrite_existing);
        }
      }
    }
    return text;
  }
  // Splits at CR LF, so a file with bare line feeds gives no lines at all and fails the tests that
  // count them. Text after the last CR LF is dropped.
  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) break;
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
};

// A year's end in one run, in an order that matters: the bank file and the export need the year's
// checks, and the deposit has to be saved before the new year moves it. Starting the new year
// comes last because it empties KVPR.PRC.
TEST_F(KvprPayrollYearTest, ClerkPaysByDirectDepositRecordsADepositExportsAndStartsANewYear) {
  writeFolder();
  const std::string ach = kvpr_.dataFile("Payroll.ACH");
  const std::string qif = kvpr_.dataFile("KVPR.QIF");
  run(std::string(kStart) +
          "menu \"File/Direct Deposit\"\n"
          "type 011000015 into RoutingTxt on DDFrm\n"
          "click SendCmd(0) on DDFrm\n"
          "input \"" + ach + "\"\n"
          "answer Continue\n"
          "menu \"File/Tax Deposits\"\n"
          "type 1250 into AmtTxt(0) on TaxFrm\n"
          "type 150 into AmtTxt(1) on TaxFrm\n"
          "click CmdSave on TaxFrm\n"
          "menu \"File/Export Checks to .QIF File\"\n"
          "input Wages\n"
          "input \"" + qif + "\"\n"
          "answer Continue\n"
          "menu \"File/Start a New Year\"\n"
          "answer Yes\n"
          "menu \"File/Save and Exit\"\n",
      "year");
  const std::string log = kvpr_.logText("year");
  EXPECT_NE(log.find("msgbox\tDirect Deposit Payroll\t3\tFile created:\\n3 of 4 checks are direct deposits.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("5 checks exported"), std::string::npos) << log;

  // The file as the bank gets it, but for the date and time it was made.
  const std::vector<std::string> l = linesOf(readFile(ach));
  // Six records and four of filling: a bank file is made up to a multiple of ten lines.
  ASSERT_EQ(l.size(), 10u);
  // Positions 23 to 32, left out between this check and the next, hold the date and time of
  // making, which change from run to run.
  EXPECT_EQ(l[0].substr(0, 23), "101 011000015 011000015");
  EXPECT_EQ(l[0].substr(33), "1094101" + std::string(54, ' '));
  // The company name is cut to its 16 places, so "Incorporated" ends as "Inc". The company number
  // is a 1 followed by the federal ID without its hyphen. The dates at 63 to 74 are skipped.
  EXPECT_EQ(l[1].substr(0, 63), "5220Acme Widgets Inc                    1123456789PPDPayroll   ");
  EXPECT_EQ(l[1].substr(75), "   1011000010000001");
  // Code 32 after the leading 6 marks a deposit to savings and 22 in the next line one to
  // checking; 0000075025 is 750.25 in cents.
  EXPECT_EQ(l[2], "63212200024798765432         0000075025987-65-4321    Ann Lee                 0011000010000001");
  EXPECT_EQ(l[3], "62202100002112345678         0000071579123-45-6789    Mary J Smith            0011000010000002");
  // The total 146604 is 75025 + 71579 cents. The hash 0014300026 adds the first eight digits of
  // the two bank numbers, 12200024 + 2100002.
  EXPECT_EQ(l[4], "822000000200143000260000000000000000001466041123456789                         011000010000001");
  EXPECT_EQ(l[5], "9000001000001000000020014300026000000000000000000146604" + std::string(39, ' '));
  struct stat st {};
  ASSERT_EQ(::stat(ach.c_str(), &st), 0);
  // The file holds bank accounts and Social Security numbers, so its owner alone may read or write
  // it.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The deposit, of today, moved with the year.
  const std::string tdr = readFile(kvpr_.dataFile("PRKVPR.TDR"));
  // One deposit record of 112 bytes, now in the file of the year before.
  ASSERT_EQ(tdr.size(), 112u);
  const std::int32_t today = brisko::today();
  // The payroll date and the deposit date come first, four bytes each, and both are today, as the
  // script types only amounts.
  EXPECT_EQ(tdr.substr(0, 8), std::string(reinterpret_cast<const char*>(&today), 4) +
                                  std::string(reinterpret_cast<const char*>(&today), 4));
  // 0xBEBC20 is 12500000 and 0x16E360 is 1500000: the 1250.00 and 150.00 typed, in
  // ten-thousandths.
  EXPECT_EQ(tdr.substr(8, 16), bytes({0x20, 0xBC, 0xBE, 0, 0, 0, 0, 0, 0x60, 0xE3, 0x16, 0, 0, 0, 0, 0}));

  // The checks were exported and the new year began.
  const std::vector<std::string> q = linesOf(readFile(qif));
  ASSERT_FALSE(q.empty());
  EXPECT_EQ(q[0], "!Type:Bank");
  // The category is typed as "Wages" and comes out in capitals behind the L that marks a category
  // line.
  EXPECT_NE(std::find(q.begin(), q.end(), "LWAGES"), q.end());
  // The five checks move to the old year's file and the current one is left empty, while the three
  // employees stay on file for the new year.
  EXPECT_EQ(readFile(kvpr_.dataFile("KVPR.PRC")), "");
  EXPECT_EQ(readFile(kvpr_.dataFile("PRKVPR.PRC")).size(), 5 * brisko::PayrollPrcRec::kLength);
  EXPECT_EQ(readFile(kvpr_.dataFile("KVPR.EMP")).size(), 3 * brisko::PayrollEmpRec::kLength);
  EXPECT_FALSE(fs::exists(kvpr_.dataFile("KVPR.TDR")));
  EXPECT_TRUE(fs::is_directory(kvpr_.dataFile("OLDDATA/KVPR2006")));
}

// Each screen gets a start of its own, held at its mark while the picture is taken and then
// killed. The scripts' check lines and the marks are what is tested; the pictures are to look at.
TEST_F(KvprPayrollYearTest, TheDirectDepositScreenAsTheClerkSeesIt) {
  XvfbDisplay x;
  if (x.display().empty()) GTEST_SKIP() << "no Xvfb to run on";
  kvpr_.setEnv("QT_QPA_PLATFORM", "xcb");
  kvpr_.setEnv("DISPLAY", x.display());
  writeFolder();
  QProcess p;
  ASSERT_TRUE(startUntilMark(p,
                             std::string(kStart) +
                                 "menu \"File/Direct Deposit\"\n"
                                 "type 011000015 into RoutingTxt on DDFrm\n"
                                 "check DDFrm\n"
                                 "mark shown\n",
                             "dd", "shown"))
      << kvpr_.logText("dd");
  screenshot(x, "ddfrm.png");
  kill(p);

  QProcess deposits;
  ASSERT_TRUE(startUntilMark(deposits,
                             std::string(kStart) +
                                 "menu \"File/Tax Deposits\"\n"
                                 "type 1250 into AmtTxt(0) on TaxFrm\n"
                                 "check TaxFrm\n"
                                 "mark shown\n",
                             "tax", "shown"))
      << kvpr_.logText("tax");
  screenshot(x, "taxfrm.png");
  kill(deposits);

  QProcess reports;
  ASSERT_TRUE(startUntilMark(reports,
                             std::string(kStart) +
                                 "menu Reports\n"
                                 "click PeriodOpt(2) on ReportFrm\n"
                                 "click Ck1(8) on ReportFrm\n"
                                 "click Ck1(1) on ReportFrm\n"
                                 "check ReportFrm\n"
                                 "mark shown\n",
                             "rep", "shown"))
      << kvpr_.logText("rep");
  screenshot(x, "reportfrm.png");
  kill(reports);
}

// The deposit reports as printed with no printer installed: PDF pages, read back as text and
// kept as pictures (BRISKO_E2E_KEEP) to look at.
TEST_F(KvprPayrollYearTest, TaxDepositReportsPrintAsPdfPages) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  writeFolder();
  std::string tdr;
  // One deposit a month, each a cent more than the last, so a printed amount tells which deposit
  // it is: 1250.11 is December's. The total is 12 x 1250.00 + 0.66 = 15000.66, and the second
  // amount comes to 12 x 150.00 = 1800.00.
  for (int i = 0; i < 12; ++i) {
    brisko::payroll::TaxDepositRec d;
    d.PayrollDate = brisko::dayNumberOf(2006, 1 + i, 13);
    d.DepositDate = d.PayrollDate + 2;
    d.DepositAmounts[0] = brisko::Currency::fromCents(125000 + i);
    d.DepositAmounts[1] = brisko::Currency::fromCents(15000);
    std::vector<std::uint8_t> raw(brisko::payroll::TaxDepositRec::kLength);
    d.encode(raw);
    // The file is plain records one after another, with no header.
    tdr.append(raw.begin(), raw.end());
  }
  writeFile(kvpr_.dataFile("KVPR.TDR"), tdr);
  printToPdf(x);

  const std::string detail = printedPdf(std::string(kStart) + "menu \"File/Tax Deposits\"\nclick CmdPrint(0) on TaxFrm\nmenu \"File/Save and Exit\"\n", "detail");
  EXPECT_NE(detail.find("Acme Widgets Incorporated - TAX DEPOSIT REPORT - Printed"), std::string::npos) << detail;
  EXPECT_NE(detail.find("01/13/06"), std::string::npos) << detail;
  EXPECT_NE(detail.find("1250.11"), std::string::npos) << "the twelfth deposit, on the second page\n" << detail;
  EXPECT_NE(detail.find('\f'), std::string::npos) << "two pages";

  // A second run for the summary, as printedPdf() reads one PDF at a time and removes the detail
  // report before it starts.
  const std::string summary = printedPdf(std::string(kStart) + "menu \"File/Tax Deposits\"\nclick CmdPrint(1) on TaxFrm\nmenu \"File/Save and Exit\"\n", "summary");
  for (const char* t : {"JAN", "DEC", "QTR 1", "QTR 4", "YEAR", "15000.66", "1800.00"}) {
    EXPECT_NE(summary.find(t), std::string::npos) << t << "\n" << summary;
  }
}


// The period's paychecks printed from the report screen: renumbered from the starting number
// the clerk gives, one page each, the numbers in KVPR.PRC.
TEST_F(KvprPayrollYearTest, ReportScreenPrintsThePeriodsChecksFromANewStartingNumber) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  writeFolder();
  printToPdf(x);
  const std::string text = printedPdf(std::string(kStart) +
                                          "menu Reports\n"
                                          "check ReportFrm\n"
                                          "click Ck1(0) on ReportFrm\n"
                                          "click CmdPrint on ReportFrm\n"
                                          "input 2001\n"
                                          "menu \"File/Save and Exit\"\n",
                                      "checks");
  // One page for each of the four checks of 01/13; the check of 01/06 is outside the period.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 4) << kvpr_.logText("checks");
  for (const char* t : {"2001", "2004", "715.79"}) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  const std::string prc = readFile(kvpr_.dataFile("KVPR.PRC"));
  // The check of 01/06 comes first in the file and keeps its 0999; the four printed ones take 2001
  // to 2004 in file order.
  const char* numbers[] = {"0999 ", "2001 ", "2002 ", "2003 ", "2004 "};
  for (int n = 0; n < 5; ++n) {
    // The check number is five characters from byte 4 of its record, right after the key.
    EXPECT_EQ(prc.substr(static_cast<std::size_t>(n) * brisko::PayrollPrcRec::kLength + 4, 5), numbers[n]) << n;
  }
}


// The report screen run as a clerk runs it, on the printer through BRISKO_PRINT_RECORD and to
// the screen through Temp.Txt: Ann Cole (CA, SHOP), Ben Doe (CA, OFFICE) and Carl Evans (NV).
class KvprReportRunTest : public KvprPayrollYearTest {
 protected:
  // Builds an employee whose stored name may have several blanks before the surname, as the tests
  // need both "Ann B Cole" and "Ben   Doe".
  static brisko::PayrollEmpRec emp(std::int32_t key, const std::string& name, const char* state, const char* dept) {
    brisko::PayrollEmpRec e = brisko::payroll::test::employee(key, "x", "y");
    e.EmpName = name;
    // The split is the place of the surname's first letter, counted from 1. In "Ann B Cole" the
    // last blank has index 5, so the split is 7, the C. The name must contain a blank.
    e.NameSplit = static_cast<std::int16_t>(name.rfind(' ') + 2);
    e.StateTable = state;
    e.Department = dept;
    return e;
  }
  static brisko::PayrollPrcRec check(std::int32_t key, int year, int month, int day, std::int64_t gross) {
    brisko::PayrollPrcRec c = brisko::payroll::test::paycheck(key, brisko::dayNumberOf(year, month, day), gross);
    // Left without a number, so that a number found after a run was given by that run.
    c.CheckNumber = "";
    return c;
  }
  // Takes its own employees and checks and hides the base class's writeFolder(). It sets the
  // employer's name, address and state number itself; other settings, such as the printers, have
  // to be made before the call, as it writes the configuration.
  void writeFolder(const std::vector<brisko::PayrollEmpRec>& emps, const std::vector<brisko::PayrollPrcRec>& checks) {
    cfg_.EmployerName = "ACME TOOL CO";
    cfg_.EmployerAddress = "100 MAIN ST";
    cfg_.EmployerCityStateZip = "SACRAMENTO, CA 95814";
    cfg_.StateId = "12345678";
    writeCfg();
    writeFile(kvpr_.dataFile("KVPR.EMP"), fileOf(emps));
    writeFile(kvpr_.dataFile("KVPR.PRC"), fileOf(checks));
  }
  void firstQuarter() {
    const std::int32_t ann = 111223333, ben = 222334444, carl = 333445555;
    // Nine checks, of which seven belong to the first quarter and to someone on file. The one for
    // 999887777 has no employee and the last falls on April 1, so both must be left out when the
    // quarter is printed.
    writeFolder({emp(ann, "Ann B Cole", "CA", "SHOP"), emp(ben, "Ben   Doe", "CA", "OFFICE"),
                 emp(carl, "Carl   Evans", "NV", "")},
                {check(ann, 2005, 1, 7, 100000), check(ben, 2005, 1, 7, 50000), check(ann, 2005, 1, 21, 100000),
                 check(999887777, 2005, 2, 4, 25000), check(ann, 2005, 2, 18, 100000), check(ann, 2005, 3, 4, 100000),
                 check(ann, 2005, 3, 18, 100000), check(carl, 2005, 3, 18, 80000), check(ann, 2005, 4, 1, 100000)});
  }
  // The record's documents in order, each as the texts it prints.
  std::vector<std::string> documents(const std::string& record) {
    std::vector<std::string> docs;
    std::istringstream in(readFile(record));
    for (std::string line; std::getline(in, line);) {
      // Each doc line opens a new document, and lines before the first one are dropped. An empty
      // or missing record gives no documents.
      if (line.rfind("doc ", 0) == 0) docs.emplace_back();
      if (!docs.empty()) docs.back() += line + "\n";
    }
    return docs;
  }
  // Ann (CA) paid in both quarters, Ben (CA, exempt from FUI/SUI) and Dana (PA) in the second.
  void secondQuarter();
  // This script and the next stop at the click on Print. The test adds what follows: "choose 1"
  // when a named printer brings up its dialog, nothing when the pages go to a PDF.
  static constexpr const char* kQuarterRun =
      "menu Reports\ncheck ReportFrm\nclick PeriodOpt(2) on ReportFrm\n"
      "click PeriodList item \"06/24/2005\" on ReportFrm\nclick Ck1(5) on ReportFrm\nclick Ck1(13) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n";
  static constexpr const char* kYearRun =
      "menu Reports\ncheck ReportFrm\nclick PeriodOpt(3) on ReportFrm\nclick Ck1(14) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n";
  static std::string ticks(std::initializer_list<int> boxes) {
    std::string out;
    // ticks({0, 1}) gives two click lines, for Ck1(0) and Ck1(1), in the order listed.
    for (int b : boxes) out += "click Ck1(" + std::to_string(b) + ") on ReportFrm\n";
    return out;
  }
};

TEST_F(KvprReportRunTest, ChecksThenTheListingOnTheOfficePrinter) {
  // Checks and reports go to the same printer here, so the clerk has to change the paper in
  // between. The dialog comes up for each of the two documents, hence the two "choose 1" lines.
  cfg_.FormsPrinter = cfg_.ReportPrinter = "Office";
  firstQuarter();
  const std::string record = (kvpr_.root() / "print.txt").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);
  run(std::string(kStart) + "menu Reports\ncheck ReportFrm\n" + ticks({0, 1}) +
          "click PeriodOpt(2) on ReportFrm\n"
          "click PeriodList item \"03/18/2005\" on ReportFrm\n"
          "click CmdPrint on ReportFrm\n"
          "input 1001\n"
          "choose 1\n"
          "answer Continue\n"
          "choose 1\n"
          "menu \"File/Save and Exit\"\n",
      "checks");
  const std::vector<std::string> docs = documents(record);
  ASSERT_EQ(docs.size(), 2u) << readFile(record);
  std::size_t pages = 0;
  // Counts page lines with the line break before them, so the word inside a printed text is not
  // taken for a page. The first page is counted too, as a doc line stands above it.
  for (std::size_t at = docs[0].find("\npage "); at != std::string::npos; at = docs[0].find("\npage ", at + 1)) ++pages;
  EXPECT_EQ(pages, 7u) << "seven checks, the one of nobody on file left out";
  EXPECT_EQ(docs[0].find("PAYROLL CHECK LISTING"), std::string::npos);
  EXPECT_NE(docs[1].find("\"PAYROLL CHECK LISTING\""), std::string::npos) << docs[1];
  EXPECT_NE(docs[1].find("\"Quarter Totals\""), std::string::npos);
  const std::string log = kvpr_.logText("checks");
  EXPECT_NE(log.find("When printer stops, change to plain paper"), std::string::npos) << log;
  const std::string prc = file("KVPR.PRC");
  // In file order: the fourth check belongs to nobody and the ninth is of April, so both stay
  // blank, and they use up no number.
  const char* numbers[] = {"1001 ", "1002 ", "1003 ", "", "1004 ", "1005 ", "1006 ", "1007 ", ""};
  for (std::size_t n = 0; n < 9; ++n) {
    EXPECT_EQ(brisko::rtrimText(prc.substr(n * brisko::PayrollPrcRec::kLength + 4, 5)), brisko::rtrimText(numbers[n])) << n;
  }
}

// The same three reports run three times: to the screen, on paper as they are, and again with one
// more deduction, which has to turn the page. The order in the text follows the order of the
// boxes.
TEST_F(KvprReportRunTest, ThreeReportsToTheScreenThenOnPaperTurnedForSixDeductions) {
  firstQuarter();
  const std::string script = std::string(kStart) + "menu Reports\ncheck ReportFrm\n" + ticks({1, 2, 6}) +
                             "click PeriodOpt(1) on ReportFrm\n"
                             "click PeriodList item \"03/18/2005\" on ReportFrm\n";
  run(script + "click PrintType(1) on ReportFrm\nclick CmdPrint on ReportFrm\n"
               "type {Esc} into ReportLst on ReportViewer\nmenu \"File/Save and Exit\"\n",
      "screen");
  const std::string text = file("Temp.Txt");
  const std::size_t listing = text.find("PAYROLL CHECK LISTING"), ledger = text.find("PAYROLL LEDGER"),
                    employees = text.find("EMPLOYEE LISTING");
  EXPECT_NE(listing, std::string::npos) << text;
  EXPECT_LT(listing, ledger);
  EXPECT_LT(ledger, employees);
  EXPECT_NE(text.find("Month Totals"), std::string::npos);

  const std::string record = (kvpr_.root() / "print.txt").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);
  run(script + "click CmdPrint on ReportFrm\nmenu \"File/Save and Exit\"\n", "portrait");
  const std::string portrait = readFile(record);
  EXPECT_EQ(portrait.find("orientation landscape"), std::string::npos) << portrait;
  EXPECT_NE(portrait.find("\"PAYROLL LEDGER\""), std::string::npos);

  // Index 4 is the fifth slot. The configuration has to be written again, as the program reads it
  // when it starts.
  cfg_.DedSlotType[4] = 1;
  cfg_.DedSlotHeading[4] = "Misc 5";
  writeCfg();
  // The record of the upright run is removed first, so what is read next can come from this run
  // alone.
  fs::remove(record);
  run(script + "click CmdPrint on ReportFrm\nmenu \"File/Save and Exit\"\n", "landscape");
  const std::string landscape = readFile(record);
  EXPECT_NE(landscape.find("orientation landscape"), std::string::npos) << landscape;
  EXPECT_NE(landscape.find("\"Misc 5\""), std::string::npos);
}

TEST_F(KvprReportRunTest, QuarterlyListingDe6AndDe7OnTheReportPrinter) {
  cfg_.ReportPrinter = "Office";
  secondQuarter();
  const std::string record = (kvpr_.root() / "print.txt").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);
  run(std::string(kStart) + kQuarterRun + "choose 1\nmenu \"File/Save and Exit\"\n", "quarter");
  const std::string quarter = readFile(record);
  // The listing totals the quarter's three checks, 3000.00 + 2500.00 + 4000.00 = 9500.00. DE 6
  // takes the two California employees: Ann's 3000.00 less 150.00 for the 401k is 2 850.00, and
  // with Ben's 2500.00 that makes 5 350.00. The quarter ends on 06/30 though the last payday is
  // 06/24.
  for (const char* t : {"\"QUARTER ENDING: 06/24/2005\"", "\"TOTALS:\"", "\"9500.00\"", "\"DE 6\"", "\"QTR ENDED 06/30/05\"",
                        "\"111 22 3333\"", "\"2 850.00\"", "\"5 350.00\"", "\"PAGE 1 OF 1\""}) {
    EXPECT_NE(quarter.find(t), std::string::npos) << t << "\n" << quarter;
  }
  EXPECT_LT(quarter.find("\"TOTALS:\""), quarter.find("\"DE 6\""));

  // Removed so that the yearly form is looked for in its own run and not among the quarter's
  // pages.
  fs::remove(record);
  run(std::string(kStart) + kYearRun + "choose 1\ninput 1000\nmenu \"File/Save and Exit\"\n", "year");
  const std::string year = readFile(record);
  for (const char* t : {"\"ENDED 12/31/05\"", "\"DELINQUENT 01/31/06\"", "\"(Wages up to $7000)\"", "\"1 000.00\"",
                        "\"I declare that the information herein is true and correct.\""}) {
    EXPECT_NE(year.find(t), std::string::npos) << t << "\n" << year;
  }
}

// With no printer the forms become PDF pages: every figure on its form line.
TEST_F(KvprReportRunTest, De6AndDe7AsPdfPages) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  secondQuarter();
  printToPdf(x);
  const std::string de6 = printedPdf(std::string(kStart) + kQuarterRun + "menu \"File/Save and Exit\"\n", "de6");
  // July 31, 2005 was a Sunday, and the delinquent date expected is the Monday after it.
  for (const char* t : {"QTR ENDED 06/30/05", "DELINQUENT 08/01/05", "111 22 3333", "3 000.00", "2 850.00", "5 350.00",
                        "I declare that the information herein is true and correct.", "Signature"}) {
    EXPECT_NE(de6.find(t), std::string::npos) << t << "\n" << de6;
  }
  const std::string de7 = printedPdf(std::string(kStart) + kYearRun + "input 1000\nmenu \"File/Save and Exit\"\n", "de7");
  for (const char* t : {"ENDED 12/31/05", "C. TOTAL WAGES PAID THIS YEAR", "J. TOTAL TAXES DUE OR OVERPAID", "1 000.00"}) {
    EXPECT_NE(de7.find(t), std::string::npos) << t << "\n" << de7;
  }
}

void KvprReportRunTest::secondQuarter() {
  // Three slots in use, for state withholding, SDI and the 401k. The amounts below go to slots 0
  // and 2 to match this order.
  cfg_.DedSlotType = {2, 4, 7, 0, 0, 0, 0, 0};
  cfg_.DedSlotHeading = {"State WH", "CA SDI", "401k", "", "", "", "", ""};
  cfg_.DedSlotLimit[1] = 79418;
  cfg_.DedSlotRate[1] = 1.08f;
  cfg_.EmployerTaxName = {"FUI", "SUI", "", ""};
  cfg_.EmployerTaxLimit = {7000, 7000, 0, 0};
  cfg_.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
  cfg_.DefaultPayPeriods = 52;
  const std::int32_t ann = 111223333, ben = 222334444, dana = 444556666;
  // Puts the state withholding in slot 0 and the 401k in slot 2, all in cents. The other amounts
  // stay as paycheck() made them.
  auto paid = [](std::int32_t key, int month, int day, std::int64_t gross, std::int64_t k401, std::int64_t wh) {
    brisko::PayrollPrcRec c = check(key, 2005, month, day, gross);
    c.Amounts[brisko::kDedSlot0] = brisko::Currency::fromCents(wh);
    c.Amounts[brisko::kDedSlot0 + 2] = brisko::Currency::fromCents(k401);
    return c;
  };
  brisko::PayrollEmpRec exempt = emp(ben, "Ben   Doe", "CA", "");
  exempt.EmpFlags = 1;
  // Ann's 6000.00 in March lies before the quarter but counts toward the 7000 limit, so just
  // 1000.00 of her 3000.00 in June is still under it. Dana in PA has to appear in the listing and
  // stay off the California form.
  writeFolder({emp(ann, "Ann B Cole", "CA", ""), exempt, emp(dana, "Dana   Fox", "PA", "")},
              {paid(ann, 3, 25, 600000, 0, 0), paid(ann, 6, 24, 300000, 15000, 9000), paid(ben, 6, 24, 250000, 0, 4000),
               paid(dana, 6, 24, 400000, 20000, 12300)});
}

// The federal forms as a clerk prints them on ACME TOOL CO's first quarter of 2005: Ann, Ben
// and Carl paid on the 14th and 15th of each month, the 941 with deposits of 4,000.00, its
// schedule, the tax summary, and the year's 940-EZ; every page kept as a picture.
class KvprTaxFormsTest : public KvprPayrollYearTest {
 protected:
  void writeFormsFolder() {
    cfg_.EmployerName = "ACME TOOL CO";
    cfg_.EmployerAddress = "100 MAIN ST";
    cfg_.EmployerCityStateZip = "SACRAMENTO, CA 95814";
    cfg_.FederalId = "12-3456789";
    cfg_.StateId = "12345678";
    cfg_.DataVersion = 2005;
    // Clears all slots first, so that deductions from the new-configuration defaults do not change
    // the net pay or the forms.
    cfg_.DedSlotType = {};
    cfg_.DedSlotType[0] = 2;  // State WH
    cfg_.DedSlotHeading[0] = "State WH";
    cfg_.EmployerTaxName = {"FUI", "SUI", "", ""};
    cfg_.EmployerTaxLimit = {7000, 7000, 0, 0};
    cfg_.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
    cfg_.ReportFontName = "Arial";
    cfg_.ReportFontSize = 10;
    writeCfg();
    using brisko::payroll::test::employee;
    std::vector<brisko::PayrollEmpRec> emps = {employee(111223333, "Ann", "Able"), employee(222334444, "Ben", "Baker"),
                                               employee(333445555, "Carl", "Cole")};
    for (auto& e : emps) e.StateTable = "CA";
    writeFile(kvpr_.dataFile("KVPR.EMP"), fileOf(emps));
    std::vector<brisko::PayrollPrcRec> checks;
    struct Pay {
      std::int32_t key;
      std::int64_t gross, fwh, ss, medicare, state;
    };
    // Three paydays in the first quarter and one in April. Each pays 2000.00 + 3000.00 + 1500.00 =
    // 6500.00, so the quarter has 19500.00 of wages and the year 26000.00.
    for (auto [m, d] : {std::pair{1, 14}, {2, 15}, {3, 15}, {4, 15}}) {
      for (const Pay& p : {Pay{111223333, 200000, 20000, 12400, 2900, 5000}, Pay{222334444, 300000, 35000, 18600, 4350, 9000},
                           Pay{333445555, 150000, 12000, 9300, 2175, 3000}}) {
        brisko::PayrollPrcRec c = brisko::payroll::test::paycheck(p.key, brisko::dayNumberOf(2005, m, d), p.gross);
        c.Amounts[brisko::kFederalWh] = brisko::Currency::fromCents(p.fwh);
        c.Amounts[brisko::kSocSec] = brisko::Currency::fromCents(p.ss);
        c.Amounts[brisko::kMedicare] = brisko::Currency::fromCents(p.medicare);
        c.Amounts[brisko::kDedSlot0] = brisko::Currency::fromCents(p.state);
        // Net pay is worked out again, because paycheck() knows nothing of the withholdings set
        // here. For Ann it is 2000.00 - 200.00 - 124.00 - 29.00 - 50.00 = 1597.00.
        c.Amounts[brisko::kNetPay] = brisko::Currency::fromCents(p.gross - p.fwh - p.ss - p.medicare - p.state);
        checks.push_back(c);
      }
    }
    writeFile(kvpr_.dataFile("KVPR.PRC"), fileOf(checks));
    const fs::path config = kvpr_.root() / "config";
    fs::create_directories(config);
    // The entries typed for the tax forms are kept in the user's settings folder, so it is moved
    // into the test's own folder and the real one is left alone.
    kvpr_.setEnv("XDG_CONFIG_HOME", config.string());
  }
  // The clerk prints the 941, the Tax Summary and the 941-B of the first quarter, with
  // `afterStart` answering what comes between Start and the 941's dialog.
  static std::string quarterRun(const std::string& afterStart) {
    return std::string(kStart) +
           "menu Reports\n"
           "click PeriodOpt(2) on ReportFrm\n"
           "click PeriodList item 03/15/2005 on ReportFrm\n"
           "click Ck1(3) on ReportFrm\n"
           "click Ck1(4) on ReportFrm\n"
           "click Ck1(11) on ReportFrm\n"
           "click CmdPrint on ReportFrm\n" +
           afterStart +
           "type 4,000.00 into T(1) on r941\n"
           "click C on r941\n"
           "answer No\n"
           "menu \"File/Save and Exit\"\n";
  }
  std::string entriesFile() const { return (kvpr_.root() / "config" / "brisko" / "KVPR.94x").string(); }
};

TEST_F(KvprTaxFormsTest, TheQuartersFormsAndTheYearsUnemploymentReturnOnPaper) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  writeFormsFolder();
  printToPdf(x);
  // The dialog as the clerk fills it in.
  QProcess dialog;
  // This start is for the picture alone and is killed with the dialog open; the printing run below
  // types its entries again.
  ASSERT_TRUE(startUntilMark(dialog,
                             std::string(kStart) +
                                 "menu Reports\n"
                                 "click PeriodOpt(2) on ReportFrm\n"
                                 "click PeriodList item 03/15/2005 on ReportFrm\n"
                                 "click Ck1(3) on ReportFrm\n"
                                 "click CmdPrint on ReportFrm\n"
                                 "type 4,000.00 into T(1) on r941\n"
                                 "type \"PAT DOE\" into T(2) on r941\n"
                                 "mark r941\n",
                             "dialog", "r941"))
      << kvpr_.logText("dialog");
  screenshot(x, "r941.png");
  kill(dialog);
  const std::string quarter = printedPdf(quarterRun("check r941\n"), "quarter");
  EXPECT_EQ(std::count(quarter.begin(), quarter.end(), '\f'), 4) << quarter;
  // Wages are 19500.00 and federal tax 3 x 670.00 = 2010.00. Social Security at 12.4% is 2418.00
  // and Medicare at 2.9% is 565.50, together 2983.50. That makes 4993.50, and 993.50 is due after
  // the 4000.00 deposited. Each payday owes a third, 1664.50. The net pay of the quarter is
  // 15488.25.
  for (const char* t : {"9901", "19500.00", "2010.00", "2418.00", "565.50", "2983.50", "4993.50", "4000.00", "993.50",
                        "SACRAMENTO", "95814", "9902", "1664.50", "PAYROLL TAX SUMMARY", "15488.25", "9903"}) {
    EXPECT_NE(quarter.find(t), std::string::npos) << t << "\n" << quarter;
  }
  const std::string entries = readFile(entriesFile());
  ASSERT_EQ(entries.size(), 564u);
  EXPECT_EQ(entries.substr(0, 4), bytes({3, 0, 0, 0}));
  // The deposit typed as 4,000.00, in ten-thousandths: 40000000 is 0x02625A00.
  EXPECT_EQ(entries.substr(4, 8), bytes({0x00, 0x5A, 0x62, 0x02, 0, 0, 0, 0}));  // 40000000
  struct stat st {};
  ASSERT_EQ(::stat(entriesFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string year = printedPdf(std::string(kStart) +
                                          "menu Reports\n"
                                          "click PeriodOpt(3) on ReportFrm\n"
                                          "click Ck1(12) on ReportFrm\n"
                                          "click CmdPrint on ReportFrm\n"
                                          "check r940\n"
                                          "click C on r940\n"
                                          "menu \"File/Save and Exit\"\n",
                                      "year");
  // Of the 26000.00, Ann is 1000.00 over the 7000 limit and Ben 5000.00, which leaves 20000.00
  // taxed at 0.8%, or 160.00.
  for (const char* t : {"940-EZ", "12-3456789", "ACME TOOL CO", "26000.00", "20000.00", "160.00", "Payment Voucher"}) {
    EXPECT_NE(year.find(t), std::string::npos) << t << "\n" << year;
  }
}

// The same run as a clerk with a report printer of the office's: its print dialog comes up,
// and the pages are recorded, each figure where its box is.
TEST_F(KvprTaxFormsTest, TheQuartersFormsOnANamedReportPrinterAsRecorded) {
  // Set before the folder is written. A named printer brings up the print dialog, which the script
  // answers with "choose 1".
  cfg_.ReportPrinter = "Office";
  writeFormsFolder();
  const std::string record = (kvpr_.root() / "print.rec").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);
  run(quarterRun("choose 1\n"), "recorded");
  const std::string rec = readFile(record);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = rec.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(rec.substr(at, end - at));
  }
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }), 4);
  // Whole lines are compared, so a figure that moves by a single unit or changes its alignment
  // fails the test.
  for (const char* l : {R"(text 4460 210 left "9901")", R"(text 4145 1990 decimal "19500.00")",
                        R"(text 4205 5530 decimal "4000.00")", R"(text 3455 775 left "X")", R"(text 1243 500 left "1")",
                        "line 200 445 3200 445 pen 4 solid"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << l;
  }
}

// The clerk designs the custom report from the configuration screen, saves it and prints it:
// a landscape page with the title, the period and the employees' totals.
TEST_F(KvprPayrollYearTest, ClerkSavesTheCustomReportAndPrintsIt) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  writeFolder();
  printToPdf(x);
  std::string backspaces;
  // Fifteen backspaces from the end clear the title that stands there, so the new one does not run
  // on from it. A longer standing title would need more.
  for (int i = 0; i < 15; ++i) backspaces += "{Backspace}";  // "Employee Totals"
  const std::string text = printedPdf(std::string(kStart) +
                                          "menu Configure\n"
                                          "click OptLbl(2) on CfgFrm\n"
                                          "click Custom on CfgFrm\n"
                                          "check CustomFrm\n"
                                          "type \"{End}" + backspaces + "Year-End Totals\" into RptTitle on CustomFrm\n"
                                          "click CmdSave on CustomFrm\n"
                                          "check CfgFrm\n"
                                          "menu Reports\n"
                                          "check ReportFrm\n"
                                          "click Ck1(10) on ReportFrm\n"
                                          "click CmdPrint on ReportFrm\n"
                                          "menu \"File/Save and Exit\"\n",
                                      "custom");
  // Saving has to write the design to a file of its own, since the report is printed later from
  // the report screen.
  EXPECT_EQ(readFile(kvpr_.dataFile("Custom.rpt")).size(), 1024u) << kvpr_.logText("custom");
  for (const char* t : {"Year-End Totals", "PERIOD ENDING:", "Acme Widgets Incorporated", "Gross Pay", "TOTALS:"}) {
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  }
}

// The year-end W-2s and W-3 as a clerk prints them on plain paper: ACME TOOL CO with Ann B
// Cole, Ben Doe and Carl Evans paid in 2005, state tax in slot 1.
class KvprW2Test : public KvprReportRunTest {
 protected:
  void writeYear() {
    cfg_.FederalId = "12-3456789";
    cfg_.ReportFontName = "Arial";
    cfg_.ReportFontSize = 10;
    cfg_.DedSlotType[0] = 2;
    cfg_.DedSlotHeading[0] = "State WH";
    cfg_.DedSlotLimit[0] = 0;
    // Two checks each, half the year's figures in each: gross, federal, SS, Medicare, state.
    auto paid = [](std::int32_t key, int month, std::vector<std::int64_t> half) {
      brisko::PayrollPrcRec c = check(key, 2005, month, 15, half[0]);
      // Places 1 to 3 go to the amounts of the same number, and place 4 goes to deduction slot 0.
      // For Ann that is 400.00, 248.00, 58.00 and then 100.00 of state tax. Place 0 is the gross,
      // already passed to check().
      for (std::size_t k = 1; k < half.size(); ++k) c.Amounts[k < 4 ? k : static_cast<std::size_t>(brisko::kDedSlot0)] = brisko::Currency::fromCents(half[k]);
      return c;
    };
    const std::int32_t ann = 111223333, ben = 222334444, carl = 333445555;
    const std::vector<std::int64_t> annHalf = {400000, 40000, 24800, 5800, 10000}, benHalf = {600000, 70000, 37200, 8700, 18000},
                                    carlHalf = {300000, 24000, 18600, 4350, 6000};
    // The checks are mixed, with one round in March and one in September, so each form has to
    // gather its employee's two checks from different places in the file. Ann's year is 2 x
    // 4000.00 = 8000.00.
    writeFolder({emp(ann, "Ann B Cole", "CA", ""), emp(ben, "Ben   Doe", "CA", ""), emp(carl, "Carl   Evans", "CA", "")},
                {paid(ann, 3, annHalf), paid(ben, 3, benHalf), paid(carl, 3, carlHalf), paid(ann, 9, annHalf),
                 paid(ben, 9, benHalf), paid(carl, 9, carlHalf)});
    const fs::path bin = kvpr_.root() / "bin";
    fs::create_directories(bin);
    writeFile((bin / "open").string(), "#!/bin/sh\nexit 0\n");
    fs::permissions(bin / "open", fs::perms::owner_all);
    kvpr_.setEnv("BRISKO_OPEN_COMMAND", (bin / "open").string());
  }
  // The Copy A W-2s of everyone on plain paper, then the W-3; `printer` answers the print
  // dialog of a named printer.
  static std::string clerkRun(const std::string& printer) {
    // The printer's answer is put in twice, once for the W-2s and once for the W-3, as each is a
    // print job of its own. An empty answer suits the run without a printer.
    return std::string(kStart) +
           "menu W-2\ncheck W2Frm\nclick Op(0) on W2Frm\nclick PlainPaper on W2Frm\nanswer Continue\n"
           "click PrintCmd on W2Frm\n" + printer + "input 0\n"
           "click Op(5) on W2Frm\nclick PrintCmd on W2Frm\n" + printer +
           "input CA\ninput \"Pat Lee\"\ninput 9165551234\ninput pat@acme.test\ninput 9165550000\n"
           "menu \"File/Save and Exit\"\n";
  }
  static int pagesOf(const std::string& record) {
    int pages = 0;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);) pages += line.rfind("page ", 0) == 0 ? 1 : 0;
    return pages;
  }
};

TEST_F(KvprW2Test, CopyAOfEveryoneAndTheW3OnPlainPaperAsRecorded) {
  cfg_.FormsPrinter = "Office";
  writeYear();
  const std::string record = (kvpr_.root() / "print.txt").string();
  kvpr_.setEnv("BRISKO_PRINT_RECORD", record);
  run(clerkRun("choose 1\n"), "w2");
  const std::string log = kvpr_.logText("w2");
  EXPECT_NE(log.find("Be sure to give each employee a copy of the 'Notice to Employee'."), std::string::npos) << log;
  const std::vector<std::string> docs = documents(record);
  ASSERT_EQ(docs.size(), 2u) << readFile(record);
  EXPECT_EQ(pagesOf(docs[0]), 2) << "Ann and Ben on the first sheet, Carl on the second";
  EXPECT_EQ(pagesOf(docs[1]), 1);
  // Ann on the upper form, Ben on the lower one, each figure at its place on the 600-dpi page.
  for (const char* want : {R"(text 320 258 left "1")", R"(text 320 1258 left "111-22-3333")",
                           R"(text 3230 458 decimal "8000.00")", R"(text 320 3550 left "2")",
                           "line 200 175 200 2675 ", "line 200 3475 200 5975 "}) {
    EXPECT_NE(docs[0].find(want), std::string::npos) << want << "\n" << docs[0];
  }
  // The names come out in capitals and split at the stored place, so "Ann B Cole" gives "ANN B"
  // and "COLE". The money is twice the half-year figures.
  for (const char* t : {"\"800.00\"", "\"496.00\"", "\"116.00\"", "\"200.00\"", "\"ANN B\"", "\"COLE\"", "\"12345678\"",
                        "\"12000.00\"", "\"1400.00\"", "\"744.00\"", "\"174.00\"", "\"360.00\"", "\"BEN\"", "\"DOE\"",
                        "\"6000.00\"", "\"480.00\"", "\"372.00\"", "\"87.00\"", "\"120.00\"", "\"CARL\"", "\"EVANS\"",
                        "\"Copy A  For Social Security Administration -\""}) {
    EXPECT_NE(docs[0].find(t), std::string::npos) << t;
  }
  // Carl's sheet is drawn before his figures.
  const std::size_t sheet2 = docs[0].find("\npage 2");
  ASSERT_NE(sheet2, std::string::npos);
  // Both searches start at the second page, because the same frame line is also on the first.
  // Drawing the form first keeps its lines from covering the figures.
  EXPECT_LT(docs[0].find("line 200 175 200 2675 ", sheet2), docs[0].find(R"(text 320 258 left "3")", sheet2));
  // The W-3 adds up the three employees: 8000.00 + 12000.00 + 6000.00 = 26000.00, and in the same
  // way 800.00 + 1400.00 + 480.00 = 2680.00 of federal tax. The telephone number typed as ten
  // digits is printed as the area code and 555-1234.
  for (const char* t : {"\"W-3 Data\"", "\"26000.00\"", "\"2680.00\"", "\"1612.00\"", "\"377.00\"", "\"680.00\"",
                        "\"PAT LEE\"", "\"916\"", "\"555-1234\"", "\"PAT@ACME.TEST\"", "\"555-0000\"", "\"3\""}) {
    EXPECT_NE(docs[1].find(t), std::string::npos) << t << "\n" << docs[1];
  }
  // The year's figures stay where they were: printing changes no data file.
  EXPECT_EQ(file("KVPR.PRC").size(), 6u * brisko::PayrollPrcRec::kLength);
}

// With no printer the same run makes PDF pages; they are kept as pictures to look at
// (BRISKO_E2E_KEEP=<folder>).
TEST_F(KvprW2Test, CopyAAndTheW3AsPdfPages) {
  if (!pdfToolsThere()) GTEST_SKIP() << "Xvfb, pdftotext or pdftoppm is missing";
  XvfbDisplay x;
  ASSERT_FALSE(x.display().empty());
  writeYear();
  printToPdf(x);
  run(clerkRun(""), "pdf");
  std::vector<std::string> pdfs;
  for (const auto& e : fs::directory_iterator(kvpr_.data())) {
    if (e.path().extension() == ".pdf") pdfs.push_back(e.path().string());
  }
  // A folder is listed in no fixed order; sorting keeps the numbers of the kept copies steady.
  std::sort(pdfs.begin(), pdfs.end());
  ASSERT_EQ(pdfs.size(), 2u) << kvpr_.logText("pdf");
  std::string text;
  for (std::size_t n = 0; n < pdfs.size(); ++n) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdfs[n]), "-"});
    tool.waitForFinished(60000);
    text += tool.readAllStandardOutput().toStdString();
    if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
      fs::create_directories(keep.toStdString());
      QProcess picture;
      const std::string png = keep.toStdString() + "/w2-" + std::to_string(n);
      fs::copy_file(pdfs[n], png + ".pdf", fs::copy_options::overwrite_existing);
      picture.start("pdftoppm", {"-png", "-r", "100", QString::fromStdString(pdfs[n]), QString::fromStdString(png)});
      picture.waitForFinished(60000);
    }
  }
  // Three pages over both PDFs: two sheets of W-2s and one W-3.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << text;
  for (const char* t : {"111-22-3333", "222-33-4444", "333-44-5555", "ANN B", "COLE", "8000.00", "12000.00", "6000.00",
                        "W-3 Data", "26000.00", "2680.00", "PAT LEE", "555-1234", "Transmittal of Wage and Tax Statements"}) {
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  }
  // The screen as the clerk left it, with the list of the year's employees.
  QProcess shown;
  ASSERT_TRUE(startUntilMark(shown, std::string(kStart) + "menu W-2\ncheck W2Frm\nclick Op(1) on W2Frm\nmark shown\n", "shown",
                             "shown"))
      << kvpr_.logText("shown");
  screenshot(x, "w2frm.png");
  kill(shown);
}

}  // namespace
