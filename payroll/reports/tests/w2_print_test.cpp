// The W-2s and the W-3 printed on the recording surface (600 units an inch, 100 units of
// unprintable margin, report font Arial 10): ACME TOOL CO with Ann B Cole, Ben Doe and Carl
// Evans, their 2005 year totals as the W-2 screen reads them.
#include "payroll/reports/w2_print.h"

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "payroll/reports/tests/tax_form_fixture.h"
#include "payroll/reports/w2_paper_forms.h"
#include "payroll/reports/w3_print.h"
#include "platform/print/qt_surface.h"
#include "runtime/tests/money.h"
#include "shell/config_record.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using test::kAnn;
using test::kBen;
using test::kCarl;

using ::brisko::testing::money;

// One recorded text: page, left edge, top, alignment and the text.
struct Placed {
  // Pages count from 1. The position is in printer units from the corner of the printable area,
  // not of the paper.
  int page = 0, x = 0, y = 0;
  std::string align, text;
};

// Where a field should land: line n of a form, x in twips from the paper's edge, in Courier
// New of `size` points when decimal-aligned (its point two of its characters left of the end).
struct Field {
  // Lines count from 1 at six to the inch, 240 twips each, and may be fractional, as in 4.5.
  double line;
  int x;
  std::string text;
  int decimalSize = 0;
};

// The fixture records what the print engine draws as lines of text. A test adjusts cfg or people,
// calls print() or printAll() to fill lines_, and then asks count(), has(), pages() or at() about
// the result. The backend, output flags and configuration are globals of the process, so tests
// that use this fixture cannot run side by side in one process.
class W2PrintTest : public ::testing::Test, public test::TaxFormFixture {
 protected:
  void SetUp() override {
    // The device is released before the backend is exchanged, so nothing opened through the old
    // backend is carried into this test.
    prn::releaseDevice();
    // The callback holds a pointer to this fixture, so the backend must be replaced before the
    // fixture is destroyed. TearDown does that.
    prn::printState().backend = prn::recordingBackend([this](const std::string& l) { lines_.push_back(l); });
    shell::reportOutput().ToPrinter = -1;
    shell::reportOutput().AbortPrint = 0;
    // The three people share state CA and one slot amount each, the state withholding. Several
    // tests rely on their order, which gives Ann control number 1, Ben 2 and Carl 3.
    people = {person(kAnn, "Ann B Cole", 7, {800000, 80000, 49600, 11600, 20000}),
              person(kBen, "Ben   Doe", 7, {1200000, 140000, 74400, 17400, 36000}),
              person(kCarl, "Carl   Evans", 8, {600000, 48000, 37200, 8700, 12000})};
  }
  // Undoes the global changes for the tests that follow, again releasing the device before the
  // backend changes.
  void TearDown() override {
    shell::reportOutput().ToPrinter = 0;
    shell::reportOutput().AbortPrint = 0;
    prn::releaseDevice();
    prn::printState().backend = prn::systemBackend();
  }

  // Keeps the employee record and the year totals side by side, as w2Amounts needs both.
  struct Person {
    PayrollEmpRec rec;
    W2Totals totals{};
  };
  // The names "x" and "y" are only fillers for the record builder, since EmpName is replaced at
  // once.
  static Person person(std::int32_t key, const std::string& name, int split, std::vector<std::int64_t> cents) {
    Person p;
    p.rec = test::employee(key, "x", "y");
    p.rec.EmpName = name;
    // The split is the position, counted from 1, where the last name begins. "Ann B Cole" splits
    // at 7 and "Carl   Evans" at 8, the extra blanks counting as part of the first name's field.
    p.rec.NameSplit = static_cast<std::int16_t>(split);
    p.rec.StateTable = "CA";
    for (std::size_t i = 0; i < cents.size(); ++i) p.totals[i] = money(cents[i]);
    return p;
  }

  // Boxes are built anew from cfg on every call, so a test may change the slots first and see the
  // change in the amounts.
  W2Amounts amountsOf(Person& p, Currency tips = {}) const { return w2Amounts(cfg, buildW2Boxes(cfg), p.rec, p.totals, tips); }
  W2FormConfig formConfig(const std::string& code = "D") const { return {buildW2Boxes(cfg), code, ""}; }
  // Builds the year data as the reader lays it out, with a placeholder at index 0. It reads people
  // and cfg at the time of the call, so changes to them have to come first.
  W3Totals w3() const {
    W2YearData d;
    d.emps.push_back(PayrollEmpRec{});
    d.totals.push_back(W2Totals{});
    for (const Person& p : people) {
      d.emps.push_back(p.rec);
      d.totals.push_back(p.totals);
    }
    d.empCount = static_cast<int>(people.size());
    return w3Totals(cfg, buildW2Boxes(cfg), d, {});
  }

  // Runs `routine` in a new job on the report font's first page, then ends the page and job.
  template <typename Routine>
  void print(Routine routine) {
    // The configuration is encoded into the shell's global copy before the job starts, so the
    // shell and the test work from the same settings.
    std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
    cfg.encode(raw);
    shell::shellGlobals().Config = shell::ConfigRecord(shell::ProgramKind::Payroll, raw);
    // Each run starts an empty recording, so counts in a test that prints several times cover the
    // latest run only.
    lines_.clear();
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "KVPR W-2/W-3 Printing";
    // A failed ASSERT leaves this function but not the calling test. The routine then does not
    // run, and the checks after it look at an empty recording.
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 1, 0, title, 0), 1);
    ASSERT_EQ(shell::StartPrintJob(title, true, true), -1);
    // The routine leaves its last page open, because the page and the job are closed here.
    routine();
    PRNENDPAGE();
    PRNENDDOC();
  }
  // Each employee of `people` on the sheets of one run, control numbers from 1.
  void printAll(const W2Style& style, int copyType = 0) {
    print([&] {
      // One W2Sheets serves the whole loop, since it has to remember which form of the sheet comes
      // next. That is how Ben gets the lower half of Ann's sheet.
      W2Sheets sheets(style, w2Employer(cfg), formConfig());
      int count = 0;
      for (Person& p : people) sheets.PrintW2(w2Employee(p.rec, {}), amountsOf(p), ++count, copyType);
    });
  }

  // Turns the recorded lines into positions. The page number is not part of a text line, so it is
  // carried along by counting the "page " lines passed so far.
  std::vector<Placed> texts() const {
    // Coordinates may be negative because they start at the printable area. The greedy match runs
    // to the last quote of the line, so quotes inside a text are kept.
    static const std::regex text(R"re(^text (-?\d+) (-?\d+) (\w+) "(.*)"$)re");
    std::vector<Placed> out;
    int page = 0;
    for (const std::string& l : lines_) {
      if (l.rfind("page ", 0) == 0) ++page;
      std::smatch m;
      if (std::regex_match(l, m, text)) out.push_back({page, std::stoi(m[1]), std::stoi(m[2]), m[3], m[4]});
    }
    return out;
  }
  // Counts exact matches over all pages, so a caption that is part of a longer text does not
  // count.
  int count(const std::string& text) const {
    const auto all = texts();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Placed& p) { return p.text == text; }));
  }
  // Whether a recorded line starts with `line` (a rule's pen follows its ends).
  bool has(const std::string& line) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
  }
  int pages() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }));
  }
  // Whether `f` stands on `page` on a form whose top lies `offset` twips down.
  bool at(int page, const Field& f, int offset = 0) const {
    // There are 1440 twips and 600 units to the inch, hence 2.4, and the 100 units of margin come
    // off. For x = 1008 that is 420 - 100 = 320.
    int x = static_cast<int>(std::lround(f.x / 2.4)) - 100;
    if (f.decimalSize > 0) {
      const int height = static_cast<int>(std::lround(f.decimalSize * 600 / 72.0));
      const int width = static_cast<int>(std::lround(height * 0.6));
      // Moves from the decimal point's place to the left edge of the text. At 12 points a
      // character is 60 units wide, so "8000.00" at 8712 twips starts at 3530 + 120 - 420 = 3230.
      x += 2 * width - width * static_cast<int>(f.text.size());
    }
    const int y = static_cast<int>(std::lround((f.line - 1 + (offset + 140) / 240.0) * 100 - 100));
    for (const Placed& p : texts()) {
      // The vertical position may differ by one unit to allow for rounding at another step, while
      // the horizontal one must match exactly.
      if (p.page == page && p.text == f.text && p.x == x && std::abs(p.y - y) <= 1) return true;
    }
    return false;
  }

  std::vector<Person> people;
  std::vector<std::string> lines_;
};

// Three W-2s at two to a sheet need two pages. The raw lines checked first pin down the units
// independently of the arithmetic in at().
TEST_F(W2PrintTest, TwoUpPlainPaperCopyAFillsBothFormsOfASheet) {
  printAll({.plainPaper = true});
  EXPECT_EQ(pages(), 2);
  // Control number, SSN, box 1 and the forms' left rules where the forms put them.
  for (const char* want : {R"(text 320 258 left "1")", R"(text 320 1258 left "111-22-3333")",
                           R"(text 3230 458 decimal "8000.00")", R"(text 320 3550 left "2")",
                           "line 200 175 200 2675 ", "line 200 3475 200 5975 "}) {
    EXPECT_TRUE(has(want)) << want;
  }
  const std::vector<Field> ann = {
      {6, 1008, "12-3456789"},          {6, 8712, "8000.00", 12},  {6, 11160, "800.00", 12},
      {8, 1008, "ACME TOOL CO"},        {8, 8712, "8000.00", 12},  {8, 11160, "496.00", 12},
      {10, 1008, "100 MAIN ST"},        {10, 8712, "8000.00", 12}, {10, 11160, "116.00", 12},
      {11, 1008, "SACRAMENTO, CA 95814"}, {16, 1008, "ANN B"},     {16, 3564, "COLE"},
      {25, 936, "CA"},                  {25, 1512, "12345678"},    {25, 5256, "8000.00", 10},
      {25, 6840, "200.00", 10},
  };
  for (const Field& f : ann) EXPECT_TRUE(at(1, f)) << f.text << " on line " << f.line;
  // Ben fills the lower form of sheet 1, Carl the upper form of sheet 2 after its drawing.
  EXPECT_TRUE(at(1, {16, 1008, "BEN"}, 7900));
  EXPECT_TRUE(at(1, {6, 8712, "12000.00", 12}, 7900));
  EXPECT_TRUE(at(2, {4, 1008, "3"}));
  EXPECT_TRUE(at(2, {14, 1008, "333-44-5555"}));
  const auto page2 = std::find(lines_.begin(), lines_.end(), "page 2");
  // Has to stop the test here when page 2 is missing, because the searches below start from this
  // iterator.
  ASSERT_NE(page2, lines_.end());
  // The rule is searched from page 2 on, since page 1 has an identical one. It must come before
  // Carl's control number, so the form is drawn first and filled afterwards.
  const auto rule = std::find_if(page2, lines_.end(), [](const std::string& l) { return l.rfind("line 200 175 200 2675 ", 0) == 0; });
  const auto carl = std::find(page2, lines_.end(), R"(text 320 258 left "3")");
  EXPECT_LT(rule, carl);
  // Four captions for three W-2s: the drawing covers both halves of the second sheet even though
  // only the upper one is filled.
  EXPECT_EQ(count("Copy A  For Social Security Administration -"), 4);
  EXPECT_EQ(count("Send this entire"), 4);
}

TEST_F(W2PrintTest, MarginAdjustmentsMoveDrawingAndFieldsTogether) {
  struct Case {
    double left, top;
    const char* rule;
    const char* control;
  };
  // At 600 units an inch, 0.10 to the right moves 200 to 260 and 320 to 380, and 0.25 upwards
  // moves 175 to 25 and 258 to 108. The rule and the field shift by the same amount.
  const Case cases[] = {
      {0.10, 0, "line 260 175 260 2675 ", R"(text 380 258 left "1")"},
      {0, -0.25, "line 200 25 200 2525 ", R"(text 320 108 left "1")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    printAll({.plainPaper = true, .leftInches = c.left, .topInches = c.top});
    EXPECT_TRUE(has(c.rule));
    EXPECT_TRUE(has(c.control));
  }
}

TEST_F(W2PrintTest, CopyCaptionsAndTheCopyANotes) {
  struct Case {
    int copyType;
    const char* caption;
    bool notes;
  };
  // Types 0 and -1 both give Copy A, the one copy that carries the mailing notes. Note that type 2
  // is captioned Copy D.
  const Case cases[] = {{0, "Copy A  For Social Security Administration -", true},
                        {-1, "Copy A  For Social Security Administration -", true},
                        {1, "Copy 1  For State, City, or Local Tax Department", false},
                        {2, "Copy D  For Employer Records", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Draws the blank sheet directly without any employee, so each caption is expected twice, once
    // for each half.
    print([&] { PW2A(c.copyType, 0, 0); });
    EXPECT_EQ(count(c.caption), 2);
    EXPECT_EQ(count("Send this entire"), c.notes ? 2 : 0);
    EXPECT_EQ(count("page with Form W-3 to the Social Security Administration;"), c.notes ? 2 : 0);
    // The warning stands once, under the upper form.
    EXPECT_EQ(count("Do Not Cut, Fold, or Staple Forms on This Page - Do Not Cut, Fold, or Staple Forms on This Page"), 1);
  }
}

TEST_F(W2PrintTest, PreprintedFormsGetOnlyTheFields) {
  struct Case {
    bool fourUp;
    int pages;
    Field second;  // the second W-2's control number
    int offset;
  };
  // The in-between adjustment moves the lower form (7900 + 72 twips); four up has a sheet each.
  const Case cases[] = {{false, 2, {4, 1008, "2"}, 7972}, {true, 3, {4.5, 550 + 5940, "2"}, 7972}};
  // The same three W-2s take two sheets at two up but three at four up, where each sheet belongs
  // to one W-2. The second control number is therefore looked for on page 1 in one case and page 2
  // in the other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fourUp ? "four up" : "two up");
    print([&] {
      W2Sheets sheets({.fourUp = c.fourUp, .inBetweenInches = 0.05}, w2Employer(cfg), formConfig());
      for (int k = 0; k < 3; ++k) sheets.PrintW2(w2Employee(people[0].rec, {}), amountsOf(people[0]), k + 1, -1);
    });
    EXPECT_EQ(pages(), c.pages);
    // Without plainPaper the rules are already on the paper, so a single drawn line would be
    // wrong.
    EXPECT_FALSE(has("line "));
    EXPECT_TRUE(at(c.fourUp ? 2 : 1, c.second, c.offset));
  }
}

TEST_F(W2PrintTest, BoxesOfDeferralsTipsAndAdvanceEic) {
  // The slots replace those of the fixture, so the person below needs totals in this new order:
  // state 0.00, deferral 5000.00, tips 1000.00 and advance EIC -300.00.
  cfg.DedSlotType = {kDedStateWh, kDedRetirement, kDedTips, kDedAdvEic, 0, 0};
  cfg.DedSlotHeading = {"State WH", "401k", "Tips Ded", "Adv EIC", "", ""};
  Person p = person(kAnn, "Ann B Cole", 7, {9500000, 0, 0, 0, 0, 500000, 100000, -30000});
  struct Case {
    const char* code;
    bool mark;
  };
  for (const Case& c : {Case{"D", true}, Case{"C", false}}) {
    SCOPED_TRACE(c.code);
    print([&] {
      W2Sheets sheets({.plainPaper = true}, w2Employer(cfg), formConfig(c.code));
      sheets.PrintW2(w2Employee(p.rec, {}), amountsOf(p), 1, 0);
    });
    // Box 1 is 95000.00 - 5000.00, and Social Security wages are 90000.00 - 1000.00. The advance
    // EIC is kept as a negative total but printed as 300.00.
    for (const Field& f : std::vector<Field>{{6, 8712, "90000.00", 12},
                                             {8, 8712, "89000.00", 12},
                                             {10, 8712, "95000.00", 12},
                                             {12, 8712, "1000.00", 12},
                                             {14, 8712, "300.00", 12},
                                             {16, 9504, c.code},
                                             {16, 11160, "5000.00", 12}}) {
      EXPECT_TRUE(at(1, f)) << f.text << " on line " << f.line;
    }
    // The amount beside the code prints either way, and only the retirement mark depends on the
    // code, so the comparison covers both its presence and its absence.
    EXPECT_EQ(at(1, {18.25, 7650, "X"}), c.mark);
  }
}

TEST_F(W2PrintTest, LocalityNameFromTheIndianaMemoOrBox19) {
  W2Boxes boxes;
  // The last entry is box 19, whose heading is the fallback. It is returned with its padding,
  // which is why the expected text keeps the two blanks.
  boxes.box = {kW2NotUsed, kW2NotUsed, kW2NotUsed, kW2NotUsed, kW2NotUsed, "City Tax  "};
  struct Case {
    const char* state;
    const char* memo;
    const char* want;
  };
  // Only the digits right after the # count: in "SHIFT 2 #49 X" the 2 is ignored and the result is
  // C-49. Outside Indiana the memo is not used at all.
  const Case cases[] = {
      {"IN", "SHIFT 2 #49 X", "C-49"},
      {"IN", "#123", "C-123"},
      {"IN", "#7A", "C-7"},    // a letter ends the number
      {"IN", "NO COUNTY", "City Tax  "},
      {"OH", "SHIFT 2 #49 X", "City Tax  "},
  };
  for (const Case& c : cases) {
    W2Employee e;
    e.state = c.state;
    // The memo is brought to a fixed 40 characters, so the number has to be found in a field that
    // may end in blanks.
    e.memo = fixedText(c.memo, 40);
    EXPECT_EQ(w2Locality(e, boxes), c.want) << c.state << " " << c.memo;
  }
}

TEST_F(W2PrintTest, TestFormShowsEveryBoxAndTheMarginNotesOnTheUpperForm) {
  print([&] {
    W2Sheets sheets({.plainPaper = true}, w2Employer(cfg), formConfig());
    // Control number 0 goes with the text "TEST W-2" in place of a number. Two calls fill both
    // halves of one sheet, which lets the test see what appears on the upper form alone.
    for (int k = 0; k < 2; ++k) sheets.PrintW2(w2TestEmployee(), w2TestAmounts(), 0, -1);
  });
  EXPECT_EQ(pages(), 1);
  EXPECT_TRUE(at(1, {4, 1008, "TEST W-2"}));
  EXPECT_TRUE(at(1, {4, 1008, "TEST W-2"}, 7900));
  EXPECT_TRUE(at(1, {14, 1008, "999-99-9999"}));
  EXPECT_TRUE(at(1, {16, 1008, "FFFFFFFFFF M"}));
  EXPECT_TRUE(at(1, {16, 3564, "LLLLLLLLLLLLLLLLLLL"}));
  EXPECT_TRUE(at(1, {25, 936, "XX"}));
  EXPECT_TRUE(at(1, {14, 8712, "9999999.99", 12}));  // box 9 printed positive
  EXPECT_EQ(count("-9999999.99"), 0);
  // At least 15 boxes on each of the two forms show the test amount. Together with the check that
  // no negative one appears, this covers the sign of box 9.
  EXPECT_GE(count("9999999.99"), 2 * 15);
  // The notes and the Symbol face's arrows as their bytes, upper form only.
  EXPECT_EQ(count("THIS LINE SHOULD BE EXACTLY \xC2\xBD INCH FROM THE TOP EDGE OF THE PAPER"), 1);
  // The recording holds UTF-8, so the Symbol bytes AF and AC, the down and left arrows, appear as
  // two-byte sequences.
  EXPECT_TRUE(at(1, {2, 720, "\xC2\xAF"}));
  EXPECT_TRUE(at(1, {17.8, 720, "\xC2\xAC"}));
  EXPECT_EQ(count("FROM THE LEFT EDGE OF THE PAPER"), 1);
}

TEST_F(W2PrintTest, FourUpPlainPaperFillsFourCopiesOfOneEmployee) {
  printAll({.fourUp = true, .plainPaper = true});
  EXPECT_EQ(pages(), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string control = std::to_string(page);
    // The four copies stand 5832 twips apart across and 7560 down. Each must carry the same
    // control number, since a sheet holds one employee.
    for (auto [dx, offset] : {std::pair{0, 0}, {5832, 0}, {0, 7560}, {5832, 7560}}) {
      SCOPED_TRACE(::testing::Message() << "page " << page << " copy " << dx << "," << offset);
      EXPECT_TRUE(at(page, {4.5, 550 + dx, control}, offset));
      EXPECT_TRUE(at(page, {7.5, 550 + dx, "12-3456789"}, offset));
      EXPECT_TRUE(at(page, {26.45, 550 + dx, "CA"}, offset));
    }
  }
  EXPECT_TRUE(at(1, {4.5, 3600, "8000.00", 8}));
  EXPECT_TRUE(at(1, {15.7, 550, "ANN B COLE"}));
  // Checks the lower right copy of Ben's sheet: his federal withholding of 1400.00 must be on page
  // 2, not beside Ann's figures.
  EXPECT_TRUE(at(2, {4.5, 5616 + 5832, "1400.00", 8}, 7560));
  // Each of the three sheets has two copies with the state caption and one with the federal
  // caption.
  EXPECT_EQ(count("Copy 2 To Be Filed With Employee's State,"), 3 * 2);
  EXPECT_EQ(count("Copy B To Be Filed With Employee's"), 3);
}

TEST_F(W2PrintTest, W3OnPlainPaperWithTheCompanyAndContact) {
  const W3Totals totals = w3();
  print([&] {
    PrintW3({.plainPaper = true}, w2Employer(cfg), totals, "D",
            W3Company{"CA", "PAT LEE", "9165551234", "PAT@ACME.TEST", "9165550000"}, w3FilingTexts());
  });
  const std::vector<Field> want = {
      {4, 1080, "W-3 Data"},         {5.9, 2340, "X"},              {6, 7992, "26000.00", 10},
      {6, 11160, "2680.00", 10},     {8, 7992, "26000.00", 10},     {8, 11160, "1612.00", 10},
      {10, 1080, "3"},               {10, 7992, "26000.00", 10},    {10, 11160, "377.00", 10},
      {12, 1080, "12-3456789"},      {14, 1080, "ACME TOOL CO"},    {17, 1080, "100 MAIN ST"},
      {18, 1080, "SACRAMENTO, CA 95814"}, {24, 1080, "CA"},         {24, 1800, "12345678"},
      {24, 7992, "26000.00", 10},    {24, 11160, "680.00", 10},     {26, 7992, "0.00", 10},
      {26, 11160, "0.00", 10},       {28, 1080, "PAT LEE"},         {28, 5724, "916"},
      {28, 6444, "555-1234"},        {30, 1080, "PAT@ACME.TEST"},   {30, 6444, "555-0000"},
  };
  for (const Field& f : want) EXPECT_TRUE(at(1, f)) << f.text << " on line " << f.line;
  EXPECT_EQ(pages(), 1);
  EXPECT_EQ(count("Transmittal of Wage and Tax Statements"), 1);
  EXPECT_EQ(count(w3FilingTexts().cityLine), 1);
}

TEST_F(W2PrintTest, W3PreprintedWithoutCompanyAndBox12ByCode) {
  // Ann now defers 500.00, so total wages fall from 26000.00 to 25500.00. The amount and the slot
  // type must both be in place before w3() works out the totals.
  people[0].totals[kDedSlot0 + 1] = money(50000);
  cfg.DedSlotType[1] = kDedRetirement;
  cfg.DedSlotHeading[1] = "401k";
  const W3Totals totals = w3();
  // Box 12 needs both a deferral code and an amount: code C fails the first condition and the
  // empty totals fail the second.
  EXPECT_TRUE(w3Box12Prints(totals, "D"));
  EXPECT_FALSE(w3Box12Prints(totals, "C"));
  EXPECT_FALSE(w3Box12Prints(W3Totals{}, "D"));
  for (const char* code : {"D", "C"}) {
    SCOPED_TRACE(code);
    // Passing no company leaves out the name, the employer number and the state number even though
    // the employer is given.
    print([&] { PrintW3({}, w2Employer(cfg), totals, code, std::nullopt, w3FilingTexts()); });
    EXPECT_TRUE(at(1, {4, 1008, "W-3 Data"}));
    EXPECT_TRUE(at(1, {5.9, 2484, "X"}));
    EXPECT_TRUE(at(1, {6, 7992, "25500.00", 10}));
    EXPECT_EQ(count("ACME TOOL CO"), 0);
    EXPECT_EQ(count("12-3456789"), 0);
    EXPECT_EQ(count("12345678"), 0);
    EXPECT_EQ(count("Transmittal of Wage and Tax Statements"), 0);
    // The deferred 500.00 appears under D and must be absent under C, while the wages above stay
    // reduced in both cases.
    EXPECT_EQ(at(1, {16, 11160, "500.00", 10}), std::string(code) == "D");
  }
}

// The screen's print run over the engine: the job the run starts is the one the forms fill.
class EngineRunIo : public W2RunIo {
 public:
  bool selectPrinter() override {
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "KVPR W-2/W-3 Printing";
    return PRNSELECT(nullptr, printer, copies, 1, 0, title, 0) == 1;
  }
  bool startJob() override { return shell::StartPrintJob("KVPR W-2/W-3 Printing", true, true) == -1; }
  int printerResolution() override { return PRNRES(); }
  // Answers "0" to whatever the run asks, so the run can go on without a person at the screen.
  std::string askInput(const shell::InputRequest&, bool) override { return "0"; }
  // Keeps the messages instead of showing them. The test expects none, so a message raised by the
  // run makes it fail.
  int showMessage(const std::string& text, int, int, bool) override {
    said.push_back(text);
    return 0;
  }
  bool aborted() override { return false; }
  void status(const std::string&) override {}
  void enableControls(bool) override {}
  // Page and job ends go to the real engine calls, because here the run itself closes what it
  // started, where the other tests leave that to print().
  void endPage() override { PRNENDPAGE(); }
  void endJob() override { PRNENDDOC(); }
  std::vector<std::string> said;
};

TEST_F(W2PrintTest, TheScreensRunPrintsThroughTheEngine) {
  // This test does not go through print(), so it has to place the configuration in the shell
  // itself and clear the recording before each case.
  std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
  cfg.encode(raw);
  shell::shellGlobals().Config = shell::ConfigRecord(shell::ProgramKind::Payroll, raw);
  W2Showing sh;
  sh.boxes = buildW2Boxes(cfg);
  sh.year.emps.push_back(PayrollEmpRec{});
  sh.year.totals.push_back(W2Totals{});
  for (const Person& p : people) {
    sh.year.emps.push_back(p.rec);
    sh.year.totals.push_back(p.totals);
  }
  sh.year.empCount = 3;
  struct Case {
    int mode;
    bool twoUp;
    int pages;
    Field want;
    int offset;
  };
  // The test form takes its own amounts and name; everyone's Copy A fills two sheets.
  const Case cases[] = {{kW2Test, true, 1, {14, 8712, "9999999.99", 12}, 7900},
                        {kW2Test, false, 1, {4.5, 550 + 5832, "TEST Four Up"}, 7560},
                        {kW2All, true, 2, {6, 8712, "12000.00", 12}, 7900},
                        {kW2W3, true, 1, {6, 7992, "26000.00", 10}, 0}};
  // Each mode gets its own io, forms and choice, so neither messages nor sheet positions carry
  // over from the mode before.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.twoUp ? " two up" : " four up"));
    lines_.clear();
    EngineRunIo io;
    W2PaperForms forms(nullptr);
    W2RunChoice choice;
    choice.mode = c.mode;
    choice.twoUp = c.twoUp;
    choice.plainPaper = true;
    PrintW2Run(io, forms, sh, cfg, choice, nullptr, true);
    EXPECT_EQ(pages(), c.pages);
    EXPECT_TRUE(at(1, c.want, c.offset)) << c.want.text;
    EXPECT_TRUE(io.said.empty());
  }
}

// The real printer path: the test form's arrows come out as arrows in the PDF, whatever Symbol
// font the machine has (BRISKO_E2E_KEEP=<folder> keeps the PDF to look at).
TEST_F(W2PrintTest, SymbolArrowsPrintAsArrowsOnPaper) {
  // The PDF can be checked only by extracting its text, so the test is skipped where that tool is
  // not installed.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pdf = dir.filePath("test.pdf").toStdString();
  // Replaces just the opening of the default printer, so the job runs as in the other tests but
  // draws into a PDF file. TearDown puts the system backend back.
  prn::printState().backend.openDefault = [&](const print::PageSetup& setup) {
    return std::unique_ptr<print::PrintSurface>(print::QtSurface::forPdf(pdf, setup));
  };
  print([&] {
    W2Sheets sheets({.plainPaper = true}, w2Employer(cfg), formConfig());
    sheets.PrintW2(w2TestEmployee(), w2TestAmounts(), 0, -1);
  });
  QProcess p;
  // The "-" sends the extracted text to standard output, where it can be read without a second
  // file.
  p.start("pdftotext", {QString::fromStdString(pdf), "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  // U+2193 and U+2190 are the down and left arrows. Finding U+00AF instead would mean the Symbol
  // byte had been printed as an ordinary character.
  EXPECT_TRUE(out.contains(QChar(0x2193))) << out.toStdString();
  EXPECT_TRUE(out.contains(QChar(0x2190)));
  EXPECT_FALSE(out.contains(QChar(0xAF)));
  // The copy is made inside the test because the temporary folder is deleted with its
  // QTemporaryDir. A file kept from an earlier run is overwritten.
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    std::filesystem::create_directories(keep.toStdString());
    std::filesystem::copy_file(pdf, std::filesystem::path(keep.toStdString()) / "w2-test-form.pdf",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace brisko::payroll
