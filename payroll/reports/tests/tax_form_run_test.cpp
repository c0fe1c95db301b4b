// The federal forms and the tax summary printed on the recording surface (600 units an inch,
// 100 units of unprintable margin) in the report font Arial 10, with the dialogs answered by
// the test.
#include "payroll/reports/tax_form_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "library/print/print_job.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "payroll/reports/tests/tax_form_fixture.h"
#include "platform/print/testing/print_record_check.h"
#include "shell/config_record.h"
#include "shell/program_params.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using test::kAnn;
using test::kBen;

// Answers the forms' entry dialogs. `shown` is copied before any answer is applied, so a test can
// check what the form proposed apart from what was entered. An unset `deposits` accepts the
// proposed amount, and an empty `designee` leaves the designee as it was. File errors join the
// same list as the report's messages.
class RecordingIo : public TaxFormIo {
 public:
  RecordingIo(std::vector<std::string>& messages, TaxFormInfoPlace place) : messages_(messages), place_(std::move(place)) {}
  void editForm941(TaxFormInfoRec& info) override {
    shown = info;
    if (deposits) info.Deposits941 = readFormAmount(*deposits);
    if (!designee.empty()) {
      info.DesigneeName941 = designee;
      info.DesigneePin941 = formPin("1234567");
    }
  }
  void editForm940(TaxFormInfoRec& info) override {
    shown = info;
    if (deposits) info.FutaDeposits940 = readFormAmount(*deposits);
  }
  TaxFormInfoPlace entriesPlace() override { return place_; }
  void showFileError(const FileError& err) override { messages_.push_back("error " + std::to_string(err.number())); }

  std::optional<std::string> deposits;
  std::string designee;
  TaxFormInfoRec shown;

 private:
  std::vector<std::string>& messages_;
  TaxFormInfoPlace place_;
};

// Prints the fixture's payroll on a recording backend, which reports drawing as lines such as
// `text 4205 5530 decimal "4000.00"`; the helpers below search those lines. The printer, shell and
// report settings are shared by the whole process, so SetUp sets them before each test and
// TearDown follows it.
class TaxFormRunTest : public ::testing::Test, public test::TaxFormFixture {
 protected:
  void SetUp() override {
    prn::releaseDevice();
    prn::printState().backend = prn::recordingBackend([this](const std::string& l) { lines_.push_back(l); });
    shell::shellGlobals().AmountFmt = "0.00;(0.00)";
    shell::shellGlobals().DateFmt = "MM/DD/YYYY";
    shell::reportOutput().ToPrinter = -1;
    shell::reportOutput().AbortPrint = 0;
  }
  void TearDown() override {
    shell::shellGlobals().AmountFmt = amountFmt_;
    shell::shellGlobals().DateFmt = dateFmt_;
    shell::reportOutput().ToPrinter = 0;
    shell::reportOutput().AbortPrint = 0;
    // The recording backend's callback holds `this`, so it has to be replaced before the test
    // object goes away.
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
  }

  // Runs `routine` on a new document's first page in the report font, then ends it.
  template <typename Routine>
  void print(PeriodKind kind, DayNumber ending, Routine routine) {
    // `open` comes first because it writes and loads the records that `run` refers to, and the
    // shell then gets the same configuration. Clearing `lines_` makes pages count from 1 again
    // when a test prints more than once.
    open(kind, ending);
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    shell::shellGlobals().Config = shell::ConfigRecord(shell::ProgramKind::Payroll, raw);
    lines_.clear();
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "KVPR Reports";
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    ASSERT_EQ(shell::StartPrintJob(title, true, true), -1);
    ReportRun r = run();
    routine(r);
    PRNENDPAGE();
    PRNENDDOC();
  }
  bool has(const std::string& line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
  // The texts of page `page` (from 1).
  std::vector<std::string> texts(int page) const {
    std::vector<std::string> out;
    int at = 0;
    for (const std::string& l : lines_) {
      // Text recorded before the first page line counts as page 0, so it cannot pass for text of
      // page 1.
      if (l.rfind("page ", 0) == 0) ++at;
      if (at == page && l.rfind("text ", 0) == 0) out.push_back(l);
    }
    return out;
  }
  int pages() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }));
  }
  // The first text whose words are `wanted`, as "x y".
  std::string where(int page, const std::string& wanted) const {
    // The whole text must match, so a search for 0.00 does not find 4000.00. An absent text gives
    // an empty string, which the tests also use to prove that something was not printed.
    static const std::regex text(R"re(^text (-?\d+) (-?\d+) \w+ "(.*)"$)re");
    for (const std::string& l : texts(page)) {
      std::smatch m;
      if (std::regex_match(l, m, text) && m[3] == wanted) return m[1].str() + " " + m[2].str();
    }
    return "";
  }
  // Whether page `page` holds `text` at form line `line`, left-aligned at x, or in Courier New 12
  // with its decimal point at x (ending two of its character widths, 120 units, right of it).
  bool at(int page, double line, int x, const std::string& text, bool decimal = false) const {
    // One unit is 1440 / 600 = 2.4 twips, and the form's left edge lies 480 twips in. For 4000.00
    // at x 10332, (480 + 10332) / 2.4 = 4505; plus 120, less 7 characters of 60 units, the text
    // begins at 4205.
    int left = static_cast<int>(std::lround((480 + x) / 2.4));
    if (decimal) left += 120 - 60 * static_cast<int>(text.size());
    return placed(page, line, text, decimal ? "decimal" : "left", [left](int got) { return got == left; });
  }
  // Whether `text` stands on form line `line` (within a unit) with its left edge as `leftOk` wants.
  template <typename LeftOk>
  bool placed(int page, double line, const std::string& text, const std::string& align, LeftOk leftOk) const {
    static const std::regex pattern(R"re(^text (-?\d+) (-?\d+) (\w+) "(.*)"$)re");
    for (const std::string& l : texts(page)) {
      std::smatch m;
      if (!std::regex_match(l, m, pattern) || m[4] != text || m[3] != align) continue;
      // One unit of slack in y allows for rounding twips to units; how exact x must be is left to
      // the caller.
      if (std::abs(std::stoi(m[2]) - y(line)) <= 1 && leftOk(std::stoi(m[1]))) return true;
    }
    return false;
  }
  // The y of form line `line` on this surface (line 0 at the paper's top, 240 twips a line).
  static int y(double line) { return static_cast<int>(std::lround(line * 100 - 100)); }

  // A fresh answering of the dialogs, keeping the entries where they are.
  void again() {
    // Assigning a new value keeps the `messages` vector itself in place, so the reference that
    // `io` holds to it stays valid.
    dialogs = test::AnsweringDialogs{};
    io.deposits.reset();
    io.designee.clear();
  }

  // Both formats are copied when the test object is built, which is before SetUp changes them.
  const std::string amountFmt_ = shell::shellGlobals().AmountFmt;
  const std::string dateFmt_ = shell::shellGlobals().DateFmt;
  testing::TempFolder home, program;
  // Declared after the two folders because its initializer reads their paths; `dialogs` belongs to
  // a base class and exists already.
  RecordingIo io{dialogs.messages, {home.path() + "brisko", program.path()}};
  std::vector<std::string> lines_;
};

// The quarter takes in the January, February and March pay dates but not April: 3 x 6500.00 =
// 19500.00 in wages and 3 x 670.00 = 2010.00 withheld. Social security at 12.4% is 2418.00 and
// Medicare at 2.9% is 565.50, so the tax comes to 4993.50.
TEST_F(TaxFormRunTest, Form941PageOneAndTwoOfTheQuarter) {
  io.deposits = "4,000.00";
  print(PeriodKind::Quarter, dayNumberOf(2005, 3, 15), [this](ReportRun& run) { P941(run, 0, io); });
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{});
  EXPECT_EQ(dialogs.questions, 1);
  EXPECT_EQ(io.shown.NumEmployees941, 3);
  EXPECT_EQ(io.shown.Deposits941, Currency::fromCents(499350));
  EXPECT_EQ(io.shown.ApplyOverpayment941, 0);
  ASSERT_EQ(pages(), 2);
  for (const char* l : {R"(text 4460 210 left "9901")", R"(text 4145 1990 decimal "19500.00")",
                        R"(text 4205 5530 decimal "4000.00")", R"(text 3455 775 left "X")", R"(text 1243 500 left "1")",
                        "line 200 445 3200 445 pen 4 solid"}) {
    EXPECT_TRUE(has(l)) << l;
  }
  struct Figure {
    double line;
    int x;  // twips from the form's left edge: decimal point or left edge
    const char* text;
    bool decimal;
  };
  for (const Figure& f : {Figure{22.7, 10332, "2010.00", true}, {27.7, 4896, "19500.00", true},
                          {27.7, 7776, "2418.00", true}, {31.2, 4896, "19500.00", true}, {31.2, 7776, "565.50", true},
                          {32.8, 10332, "2983.50", true}, {34.6, 10332, "4993.50", true}, {51.2, 10332, "4993.50", true},
                          {54.6, 10332, "4993.50", true}, {56.3, 10332, "4000.00", true}, {58, 10332, "993.50", true},
                          {13.8, 1152, "SACRAMENTO", false}, {13.8, 4896, "CA", false}, {13.8, 5760, "95814", false},
                          {7.8, 2160, "ACME TOOL CO", false}, {11.5, 1152, "100 MAIN ST", false}}) {
    EXPECT_TRUE(at(1, f.line, f.x, f.text, f.decimal)) << f.text << " on line " << f.line << ", seen at " << where(1, f.text);
  }
  const std::vector<std::string> page1 = texts(1);
  EXPECT_EQ(std::count_if(page1.begin(), page1.end(),
                          [](const std::string& l) { return l.find(" 1820 right \"3\"") != std::string::npos; }),
            1);  // line 1 from the dialog
  // Nothing on the lines of 5b, 7a, 7h, 9 and 13.
  for (double line : {29.4, 37.3, 49.5, 52.9, 59.9}) {
    for (const std::string& l : texts(1)) {
      const bool onLine = l.find(" " + std::to_string(y(line)) + " decimal") != std::string::npos;
      EXPECT_FALSE(onLine) << l;
    }
  }
  // Page 2: the state one letter a box, the monthly box and its three months.
  EXPECT_TRUE(at(2, 10.5, 684, "C"));
  // The letter boxes are 432 twips apart: 684 + 432 = 1116.
  EXPECT_TRUE(at(2, 10.5, 1116, "A"));
  EXPECT_TRUE(at(2, 14.35, 1611, "X"));
  // A month's tax is 670.00 withheld plus 15.3% of 6500.00, which is 994.50, together 1664.50. The
  // months stand two form lines apart, and the three add up to the 4993.50 below them.
  for (int m = 0; m < 3; ++m) EXPECT_TRUE(at(2, 17.2 + 2 * m, 6228, "1664.50", true)) << m;
  EXPECT_TRUE(at(2, 23.2, 6228, "4993.50", true));
  EXPECT_TRUE(at(2, 49.5, 2304, "03/31/2005"));
  EXPECT_TRUE(at(2, 40.4, 594, "X"));  // no designee

  // The entries are the user's own, private and kept.
  struct stat st {};
  ASSERT_EQ(::stat((home.path() + "brisko/KVPR.94x").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 564);
  EXPECT_FALSE(std::filesystem::exists(program.file("KVPR.94x")));
  TaxFormInfoRec kept;
  ASSERT_FALSE(loadTaxFormInfo({home.path() + "brisko", ""}, kept));
  EXPECT_EQ(kept.NumEmployees941, 3);
  EXPECT_EQ(kept.Deposits941, Currency::fromUnits(4000));
}

TEST_F(TaxFormRunTest, Form941Page2StatesScheduleAndDesignee) {
  struct Case {
    std::vector<const char*> states;
    std::int64_t withheld;  // line 10: the federal withholding of one check
    bool semiweekly;
    const char* first;  // "" when the boxes stay empty
    const char* second;
    int questions;
    double scheduleLine;
    bool message;
  };
  // Two different states print as MU. A blank second state leaves CA standing although the third
  // is NV, and a blank first state leaves both boxes empty and brings a message.
  for (const Case& k : {Case{{"CA", "CA", "NV"}, 400000, true, "M", "U", 1, 24.65, false},
                        Case{{"CA", "  ", "NV"}, 400000, false, "C", "A", 1, 14.35, false},
                        Case{{"  ", "CA", "CA"}, 400000, false, "", "", 1, 14.35, true},
                        Case{{"CA", "CA", "CA"}, 249999, false, "C", "A", 0, 12.85, false},  // line 10 2499.99
                        Case{{"CA", "CA", "CA"}, 250000, false, "C", "A", 1, 14.35, false}}) {
    for (std::size_t i = 0; i < 3; ++i) employees[i].StateTable = k.states[i];
    checks = {test::payOf({kAnn, 2, 1, 1000000, k.withheld, 0, 0, 0})};
    again();
    dialogs.semiweekly = k.semiweekly;
    io.designee = "PAT DOE";
    print(PeriodKind::Quarter, dayNumberOf(2005, 3, 31), [this](ReportRun& run) { P941(run, 0, io); });
    EXPECT_EQ(dialogs.questions, k.questions) << k.withheld;
    EXPECT_TRUE(at(2, k.scheduleLine, 1611, "X")) << k.states[0] << " " << k.withheld;
    if (k.first[0] != '\0') {
      EXPECT_TRUE(at(2, 10.5, 684, k.first)) << k.states[0];
      EXPECT_TRUE(at(2, 10.5, 1116, k.second)) << k.states[0];
    }
    EXPECT_EQ(dialogs.messages.size(), k.message ? 1u : 0u) << k.states[0];
    // The designee's PIN typed with seven digits prints its first five, one a box.
    EXPECT_TRUE(at(2, 36.9, 594, "X"));
    EXPECT_TRUE(at(2, 36.9, 2880, "PAT DOE"));
    // The PIN boxes are 432 twips apart like the state's, which puts the fifth digit at 8352 +
    // 2160 = 10512. The page holding no 6 shows that the sixth digit was dropped.
    EXPECT_TRUE(at(2, 38.9, 8352 + 432 * 5, "5"));
    EXPECT_EQ(where(2, "6"), "");
  }
}

// A second argument of 1 prints the daily schedule on a page of its own instead of the two pages
// of the form.
TEST_F(TaxFormRunTest, ScheduleBDaysMonthsAndQuarter) {
  print(PeriodKind::Quarter, dayNumberOf(2005, 3, 15), [this](ReportRun& run) { P941(run, 1, io); });
  ASSERT_EQ(pages(), 1);
  // Day 14 is column 1, row 5; day 15 column 1, row 6.
  EXPECT_TRUE(at(1, 21.8 + 1.475 * 5, 1692 + 2088, "1664.50", true));
  // A column holds eight days, with columns and rows counted from 0: day 15 is 14 days after the
  // first, and 14 = 1 x 8 + 6. Each month's block begins 13 form lines below the one before.
  EXPECT_TRUE(at(1, 21.8 + 13 + 1.475 * 6, 1692 + 2088, "1664.50", true));
  EXPECT_TRUE(at(1, 21.8 + 26 + 1.475 * 6, 1692 + 2088, "1664.50", true));
  // Each month has a single pay date, so its total repeats the day's figure, and the quarter is 3
  // x 1664.50 = 4993.50.
  for (double line : {23.8, 36.9, 50.0}) EXPECT_TRUE(at(1, line, 10476, "1664.50", true)) << line;
  EXPECT_TRUE(at(1, 61.4, 10476, "4993.50", true));
  EXPECT_TRUE(at(1, 9.75, 7812, "X"));
  EXPECT_TRUE(at(1, 7.6, 2358, "1"));
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(home.path() + "brisko"));  // the schedule asks nothing
}

TEST_F(TaxFormRunTest, FormsRefuseTheScreenAndAFailingEntriesFile) {
  shell::reportOutput().ToPrinter = 0;
  open(PeriodKind::Quarter, dayNumberOf(2005, 3, 15));
  ReportRun r = run();
  // With ToPrinter at 0 each form gives one message instead of printing, and AbortPrint ends up at
  // -1.
  P941(r, 0, io);
  P940EZ(r, dir.path(), io);
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0], "The 941 forms cannot be viewed on screen or e-mailed. To view the 941 forms figures on "
                            "screen, use the Payroll Tax Summary.");
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);

  home.write("taken", "a file where the user's folder belongs");
  again();
  // Cleared so that the -1 checked below can only come from the failing entries file.
  shell::reportOutput().AbortPrint = 0;
  shell::reportOutput().ToPrinter = -1;
  RecordingIo failing{dialogs.messages, {home.file("taken"), ""}};
  print(PeriodKind::Quarter, dayNumberOf(2005, 3, 15), [&failing](ReportRun& run) { P941(run, 0, failing); });
  EXPECT_EQ(shell::reportOutput().AbortPrint, -1);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].rfind("error ", 0), 0u) << dialogs.messages[0];
  EXPECT_TRUE(texts(1).empty());  // nothing of the form was drawn
}

// A year with one pay date in each quarter for two employees. Ann gets 4 x 5000.00 and 300.00 of
// cafeteria income each time; Ben gets 4 x 2500.00 and is flagged exempt from FUI and SUI. These
// changes follow the base SetUp and must precede `open`, which writes them to the folder.
class Form940RunTest : public TaxFormRunTest {
 protected:
  void SetUp() override {
    TaxFormRunTest::SetUp();
    cfg.OtherIncomeType[1] = kIncomeCafeteria;
    employees.resize(2);
    employees[1].EmpFlags = 1 << kExemptFuiSui;
    checks.clear();
    for (int m : {2, 5, 8, 11}) {
      checks.push_back(test::payOf({kAnn, m, 10, 500000, 0, 0, 0, 0}));
      checks.back().OtherIncome[1] = 300;
      checks.push_back(test::payOf({kBen, m, 10, 250000, 0, 0, 0, 0}));
    }
  }
  void run940() {
    print(PeriodKind::Year, dayNumberOf(2005, 12, 31), [this](ReportRun& run) { P940EZ(run, dir.path(), io); });
  }
  // Arial 10 on this surface: 50 units a character; a decimal text ends 100 units right of x.
  bool figure(double line, int x, const std::string& text) const {
    // This form's left edge lies 240 twips in, not 480. For x 10584 the point is 10824 / 2.4 =
    // 4510. A text passes if it ends right of the point and starts less than 100 units past it:
    // 238.00 is 300 wide and ends at 4610, so it starts at 4310 and passes.
    const int point = static_cast<int>(std::lround((240 + x) / 2.4));
    const int width = 50 * static_cast<int>(text.size());
    return placed(1, line, text, "decimal", [=](int left) { return left < point + 100 && point < left + width; });
  }
};

// Total pay is 20000.00 + 10000.00 + 4 x 300.00 = 31200.00. Ben's 10000.00 and the 1200.00 of
// cafeteria income are exempt, 11200.00, and Ann's pay over the 7000.00 limit is another 13000.00.
// The 7000.00 left is taxed 56.00 at 0.8%, and 238.00 at the state's 3.4%.
TEST_F(Form940RunTest, TheYearWithSectionOneTwentyFiveAndAFamilyEmployee) {
  io.deposits = "0";
  run940();
  EXPECT_EQ(io.shown.StateReportingNo940.substr(0, 8), "12345678");
  // The tax is proposed as the deposits here too; the answer of 0 leaves the whole 56.00 due, and
  // the voucher carries it.
  EXPECT_EQ(io.shown.FutaDeposits940, Currency::fromUnits(56));
  EXPECT_EQ(io.shown.ApplyOverpayment940, 0);
  ASSERT_EQ(dialogs.messages.size(), 1u);  // the notice on the form's format
  ASSERT_EQ(pages(), 1);
  struct Figure {
    double line;
    int x;
    const char* text;
  };
  for (const Figure& f : {Figure{15.95, 10584, "238.00"}, {16.95, 10584, "CA"}, {17.85, 10584, "12345678"},
                          {21.75, 10584, "31200.00"}, {24.75, 7920, "11200.00"}, {26.75, 7920, "13000.00"},
                          {27.75, 10584, "24200.00"}, {28.75, 10584, "7000.00"}, {29.75, 10584, "56.00"},
                          {31.75, 10584, "56.00"}}) {
    EXPECT_TRUE(figure(f.line, f.x, f.text)) << f.text << " on " << f.line << ", seen at " << where(1, f.text);
  }
  // The voucher's amount begins at its box's left edge, clear of the rule at 8280.
  EXPECT_TRUE(placed(1, 54.35, "56.00", "left", [](int left) { return left == std::lround((264 + 8604) / 2.4); }))
      << where(1, "56.00");
  EXPECT_NE(where(1, "Section 125 / Family Employee(s)"), "");
  EXPECT_EQ(where(1, "0.00"), "");  // line 7 stays empty with no deposits
  EXPECT_NE(where(1, "12-3456789"), "");
  EXPECT_EQ(where(1, "14000.00"), "");  // no Part II
}

TEST_F(Form940RunTest, DepositsEqualToTheTaxLeaveTheVoucherEmpty) {
  io.deposits = "56.00";
  run940();
  EXPECT_TRUE(figure(30.75, 10584, "56.00"));
  EXPECT_TRUE(figure(31.75, 10584, "0.00"));
  EXPECT_FALSE(placed(1, 54.35, "0.00", "left", [](int) { return true; }));
}

// Three runs use the same folder. Two states stop the form before anything is drawn. Checks dated
// 2006 then bring one message when PRKVPR.PRC holds a 2005 check and another when that file is
// gone.
TEST_F(Form940RunTest, GuardsAndTheYearOfTheChecks) {
  employees[1].EmpFlags = 0;
  employees[1].StateTable = "NV";
  run940();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Multiple states - Must use Form 940 instead.\n\nMake sure the 'State Tax Table' setting "
                            "for each employee is correctly filled in - not blank.");
  EXPECT_TRUE(texts(1).empty());

  employees[1].StateTable = "CA";
  // Adding 365 days keeps the month and day, as no leap day falls between: 02/10/2005 becomes
  // 02/10/2006.
  for (PayrollPrcRec& c : checks) c.CheckDate += 365;  // 2006
  dir.write("PRKVPR.PRC", test::fileOf(std::vector{test::payOf({kAnn, 1, 7, 100, 0, 0, 0, 0})}));
  again();
  shell::reportOutput().AbortPrint = 0;
  run940();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1], "Click File, then Previous Year to print the 940-EZ for tax year 2005. The 2006 940-EZ "
                            "printing will be available in the next year's program.");
  EXPECT_NE(where(1, "Employer's Annual Federal"), "");  // the blank form

  std::filesystem::remove(dir.file("PRKVPR.PRC"));
  again();
  run940();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1], "Cannot find checks dated for 2005");
  // Looking for the earlier year's checks must not leave new files in the folder.
  EXPECT_FALSE(std::filesystem::exists(dir.file("PRKVPR.PRC")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("NKVPR.PRC")));
}

// Deductions are 2010.00 + 1209.00 + 282.75 + 510.00 = 4011.75, which leaves 15488.25 net of
// 19500.00. FUI and SUI stop at 7000.00 an employee: Ann's 6000.00, 7000.00 of Ben's 9000.00 and
// Carl's 4500.00 make 17500.00 taxable and 2000.00 exempt.
TEST_F(TaxFormRunTest, TaxSummaryOfTheQuarter) {
  print(PeriodKind::Quarter, dayNumberOf(2005, 3, 15), [this](ReportRun& run) { PTaxSummary(run); });
  for (const char* t : {"19500.00", "2010.00", "1209.00", "282.75", "510.00", "4011.75", "15488.25", "1491.75",
                        "2418.00", "565.50", "4993.50", "17500.00", "2000.00", "140.00", "595.00", "7000", "0.80%",
                        "3.40%", "19500.00  X 12.40%", "19500.00  X 02.90%", "PAYROLL TAX SUMMARY",
                        "FOR QUARTER ENDING 03/15/2005", "Federal ID: 12-3456789"}) {
    EXPECT_NE(where(1, t), "") << t;
  }
  // On failure the page's texts are listed, so a wrong figure can be seen beside the one expected.
  if (HasFailure()) {
    for (const std::string& l : texts(1)) std::cout << l << "\n";
  }
  EXPECT_EQ(where(1, "Part II"), "");
}

TEST_F(TaxFormRunTest, TaxSummaryOfTheYearIntoTheReportTextFile) {
  shell::ShellGlobals& g = shell::shellGlobals();
  // TearDown does not cover these three shell globals, so their values are kept here and put back
  // once the report has been read.
  const std::string path = g.DataPath;
  const shell::ProgramParams* params = g.Params;
  const auto twips = g.TwipsPerCol;
  g.DataPath = dir.path();
  g.Params = &shell::programParams(shell::ProgramKind::Payroll);
  g.TwipsPerCol = g.Params->twipsPerCol;
  shell::reportOutput().ToPrinter = 0;
  open(PeriodKind::Year, dayNumberOf(2005, 4, 15));
  ASSERT_TRUE(shell::OpenTextReport());
  ReportRun r = run();
  PTaxSummary(r);
  // The report is closed before it is read back, so that its whole text is in the file.
  ASSERT_TRUE(shell::CloseTextReport());
  const std::string text = dir.read("Temp.Txt");
  g.DataPath = path;
  g.Params = params;
  g.TwipsPerCol = twips;
  // Gives the text from the label's first occurrence to the end of that line, so a value has to
  // follow its label on the same line. A missing label gives an empty string, in which no value is
  // found.
  auto lineWith = [&text](const std::string& label) {
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
  };
  struct Row {
    const char* label;
    const char* value;
  };
  // All four pay dates count: 4 x 6500.00 = 26000.00. Ann's 8000.00 and Ben's 12000.00 pass the
  // limit by 6000.00 together, leaving 20000.00 taxed: 160.00 at 0.8% and 680.00 at 3.4%. The date
  // in the heading is the `periodName` that `run` sets, not the 04/15 given to `open`.
  for (const Row& k : {Row{"Fed ID#", "12-3456789"}, Row{"Line A", "680.00"}, Row{"Line B1", "CA"},
                       Row{"Line B2", "12345678"}, Row{"Line 1", "26000.00"}, Row{"Line 3", "6000.00"},
                       Row{"Line 5", "20000.00"}, Row{"Line 6", "160.00"}, Row{"Line 7", "Amt Deposited"},
                       Row{"Form 941:", "Printed on quarterly report only"}, Row{"FOR YEAR ENDING", "03/15/2005"}}) {
    EXPECT_NE(lineWith(k.label).find(k.value), std::string::npos) << k.label << "\n" << text;
  }
  EXPECT_EQ(text.find("Part II"), std::string::npos);
}

}  // namespace
}  // namespace brisko::payroll
