// California's DE 6 and DE 7 and the quarterly state wage listing, by form line and column.
#include "payroll/reports/state_wage_reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "payroll/entry/payroll_types.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/tests/report_fixture.h"

namespace brisko::payroll {
namespace {

using test::linesOf;
using test::namedEmployee;
using test::PrintedText;
using test::printedTexts;
using test::tokens;
using Tokens = std::vector<std::string>;

using test::kAnn;
using test::kBen;
using test::kDana;

// Amounts are in cents. The withholding goes to slot 0 and the 401k to slot 2, which matches the
// slot types set in SetUp; reordering those would put the figures under the wrong deduction.
PayrollPrcRec paid(std::int32_t key, DayNumber day, std::int64_t gross, std::int64_t k401, std::int64_t stateWh) {
  PayrollPrcRec c = test::paycheck(key, day, gross);
  c.Amounts[kDedSlot0] = Currency::fromCents(stateWh);
  c.Amounts[kDedSlot0 + 2] = Currency::fromCents(k401);
  return c;
}

// Sets up an employer with state withholding, SDI and a 401k, and offers helpers that load checks,
// total a quarter and look up text by form line and twip position. Tests load first, then call
// quarter, then run a report, because the reports read the check range and the balances it leaves
// behind.
class StateReportTest : public test::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    PayrollCfgRec& c = s.Cfg;
    test::acmeEmployer(c, "Acme Tool Co");
    c.DedSlotType = {kDedStateWh, kDedSdiTax, kDedRetirement, 0, 0, 0, 0, 0};
    c.DedSlotHeading = {"State WH", "CA SDI", "401k", "", "", "", "", ""};
    c.DedSlotLimit[1] = 79418;
    c.DedSlotRate[1] = 1.08f;
    c.EmployerTaxName = {"FUI", "SUI", "", ""};
    // Both employer taxes stop at 7000.00 of wages a year; the taxable and excess figures in the
    // tests follow from this limit.
    c.EmployerTaxLimit = {7000, 7000, 0, 0};
    c.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
    c.DefaultPayPeriods = 52;
  }
  // Ann, Ben (exempt from FUI/SUI) and Dana (PA) in the second quarter.
  void secondQuarter(int benFlags = 1) {
    // Bit 0 of the flags exempts Ben from FUI and SUI. Ann's March check of 6000.00 lies before
    // the quarter but uses up most of her 7000.00 limit.
    PayrollEmpRec ben = namedEmployee(kBen, "Ben Doe", "CA", "");
    ben.EmpFlags = static_cast<std::int16_t>(benFlags);
    const DayNumber june24 = dayNumberOf(2005, 6, 24);
    load({namedEmployee(kAnn, "Ann B Cole", "CA", ""), ben, namedEmployee(kDana, "Dana Fox", "PA", "")},
         {paid(kAnn, dayNumberOf(2005, 3, 25), 600000, 0, 0), paid(kAnn, june24, 300000, 15000, 9000),
          paid(kBen, june24, 250000, 0, 4000), paid(kDana, june24, 400000, 20000, 12300)});
    quarter("06/24/2005", 2, 4);
  }
  // Sets the period and the check range together with the balances; changing one without the
  // others would leave a heading that does not fit its figures.
  void quarter(const char* ending, int first, int last) {
    periodName = ending;
    kind = PeriodKind::Quarter;
    report.FirstCheck = first;
    report.LastCheck = last;
    ASSERT_TRUE(CalcBalances(report, s, first, last));
  }
  // The text file's form line n (the first page starts one line before line 0).
  static std::string formLine(const std::string& text, int n) {
    const std::vector<std::string> lines = linesOf(text);
    return static_cast<std::size_t>(n + 1) < lines.size() ? lines[static_cast<std::size_t>(n + 1)] : "";
  }
  // Twips become a character column by whole division, so 864 / 105 gives column 8.
  static int column(int x) { return x / 105; }
  struct At {
    int line;
    int x;
    const char* text;
  };
  // Compares just the start of what stands at the column, so text after it is not checked. A line
  // that is too short yields an empty string and fails with the line shown.
  static void expectAt(const std::string& text, std::initializer_list<At> places) {
    for (const At& a : places) {
      const std::string line = formLine(text, a.line);
      const std::string here = line.size() > static_cast<std::size_t>(column(a.x)) ? line.substr(static_cast<std::size_t>(column(a.x))) : "";
      EXPECT_EQ(here.substr(0, std::string(a.text).size()), a.text)
          << a.text << " on line " << a.line << ": \"" << formLine(text, a.line) << "\"";
    }
  }
  static const PrintedText* printed(const std::vector<PrintedText>& all, const std::string& text) {
    return test::findPrinted(all, text);
  }
};

TEST_F(StateReportTest, De6FiguresOnTheirFormLines) {
  secondQuarter();
  // Ann's second amount is 3000.00 less her 150.00 of 401k, or 2850.00. The totals are 3000 + 2500
  // = 5500, 2850 + 2500 = 5350 and 90 + 40 = 130. July 31, 2005 is a Sunday, which moves the
  // delinquent date to 08/01.
  const std::string text = textOf(PCADE6);
  expectAt(text, {{8, 864, "QTR ENDED 06/30/05"},
                  {8, 3744, "DUE 07/01/05"},
                  {8, 5904, "DELINQUENT 08/01/05"},
                  {8, 10656, "05 2"},
                  {11, 9792, "123 4567 8"},
                  {16, 1440, "ACME TOOL CO"},
                  {18, 1440, "100 MAIN ST"},
                  {25, 1584, "111 22 3333"},
                  {25, 3888, "ANN"},
                  {25, 6624, "B"},
                  {25, 7056, "COLE"},
                  {27, 1872, "3 000.00"},
                  {27, 5328, "2 850.00"},
                  {27, 8928, "90.00"},
                  {29, 1584, "222 33 4444"},
                  {31, 1872, "2 500.00"},
                  {31, 5328, "2 500.00"},
                  {31, 8928, "40.00"},
                  {54, 1872, "5 500.00"},
                  {54, 5328, "5 350.00"},
                  {54, 8928, "130.00"},
                  {57, 1728, "5 500.00"},
                  {57, 5040, "5 350.00"},
                  {57, 8496, "130.00"}});
  // Dana's state is PA, so she is left out although the chosen state is "* ALL".
  EXPECT_EQ(text.find("FOX"), std::string::npos);
  EXPECT_EQ(text.find("DE 6"), std::string::npos) << "the printed form's own marks stay off the text";

  const std::vector<std::string> record = printedBy(PCADE6);
  EXPECT_NE(std::find(record.begin(), record.end(), "text 260 200 left \"DE 6\""), record.end());
  const std::vector<PrintedText> paper = printedTexts(record);
  const PrintedText* ssn = printed(paper, "111 22 3333");
  ASSERT_TRUE(ssn);
  EXPECT_EQ(ssn->y, 2300);
  for (const char* t : {"PAGE 1 OF 1", "B0060198", "I declare that the information herein is true and correct."}) {
    EXPECT_TRUE(printed(paper, t)) << t;
  }
  // Recorded positions count from the printable area's left edge, 240 twips less than the place on
  // the form. The tolerance covers rounding, as one device unit at 600 dpi is 2.4 twips.
  EXPECT_NEAR(printed(paper, "I declare that the information herein is true and correct.")->x, 2160 - 240, 2);
  EXPECT_TRUE(ask.log.empty());
}

TEST_F(StateReportTest, De6PagesOfSevenAndShortPages) {
  std::vector<PayrollEmpRec> emps;
  std::vector<PayrollPrcRec> checks;
  // Eight employees at seven a page put 7 000.00 on the first page and 1 000.00 on the second.
  for (int i = 0; i < 8; ++i) {
    emps.push_back(namedEmployee(100000001 + i, "Emp X Number" + std::string(1, static_cast<char>('A' + i)), "CA", ""));
    checks.push_back(paid(100000001 + i, dayNumberOf(2005, 6, 24), 100000, 0, 1000));
  }
  load(emps, checks);
  quarter("06/24/2005", 1, 8);
  const std::vector<PrintedText> paper = printedTexts(printedBy(PCADE6));
  for (const char* t : {"PAGE 1 OF 2", "PAGE 2 OF 2", "8 000.00", "7 000.00", "1 000.00"}) EXPECT_TRUE(printed(paper, t)) << t;
  EXPECT_EQ(std::count_if(paper.begin(), paper.end(), [](const PrintedText& t) { return t.text.rfind("I declare", 0) == 0; }), 2);
  const std::string text = textOf(PCADE6);
  expectAt(text, {{57, 1728, "8 000.00"}, {54, 1872, "7 000.00"}});

  // A 12-point report font leaves 53 lines a page: no declaration, a message after each page.
  s.Cfg.ReportFontSize = 12;
  const std::vector<PrintedText> small = printedTexts(printedBy(PCADE6));
  EXPECT_FALSE(printed(small, "I declare that the information herein is true and correct."));
  // Two pages give two messages, so the message comes once per page, not once per report.
  ASSERT_EQ(ask.log.size(), 2u);
  EXPECT_EQ(ask.log[0],
            "msg The printer's page height is too small to print the full page. The signature line will be omitted.\n\n"
            "Transfer the figures to a DE6, or try changing the printer's margin settings.");
}

TEST_F(StateReportTest, De6WithoutWagesOrWithoutStateWithholding) {
  secondQuarter();
  // The checks still hold withheld amounts; without a slot of the state withholding type the form
  // shows 0.00 instead of picking up whatever slot 0 contains.
  s.Cfg.DedSlotType[0] = 0;
  const std::string noWh = textOf(PCADE6);
  expectAt(noWh, {{27, 8928, "0.00"}, {31, 8928, "0.00"}, {54, 8928, "0.00"}});

  state = "CA";
  quarter("03/25/2005", 1, 1);  // Ann alone, in the first quarter
  // Moving Ann to NV leaves nobody for California. The heading, the employer and a zero count
  // still print, but the employee and total lines do not.
  s.EmpArray[1].StateTable = "NV";
  const std::string none = textOf(PCADE6);
  expectAt(none, {{8, 864, "QTR ENDED 03/31/05"}, {16, 1440, "ACME TOOL CO"}, {20, 8064, "0"}});
  EXPECT_EQ(formLine(none, 54), "");
  EXPECT_EQ(linesOf(none).size(), 26u) << "nothing past line 25";
}

TEST_F(StateReportTest, EmployeesPaidForThePeriodOfTheTwelfth) {
  std::vector<PayrollPrcRec> checks;
  // Weekly Fridays from July 1 to September 30 make 14 paydays. Dana joins on August 19, the other
  // two are paid on each one.
  for (DayNumber friday = dayNumberOf(2005, 7, 1); friday <= dayNumberOf(2005, 9, 30); friday += 7) {
    for (std::int32_t key : {kAnn, kBen, kDana}) {
      if (key != kDana || friday >= dayNumberOf(2005, 8, 19)) checks.push_back(paid(key, friday, 10000, 0, 0));
    }
  }
  load({namedEmployee(kAnn, "Ann B Cole", "CA", ""), namedEmployee(kBen, "Ben Doe", "CA", ""),
        namedEmployee(kDana, "Dana Fox", "CA", "")},
       checks);
  quarter("09/30/2005", 1, static_cast<int>(checks.size()));
  ReportRun r = run();
  // The pay date list is built by hand here because CountPaidOn12th is called directly, before any
  // form has run.
  BuildPayDateList(report, s);
  struct Case {
    int month;
    int paid;
  };
  // Dana counts for August although her first check is dated the 19th: a payday after the 12th can
  // cover the period that holds it. Taking just the checks dated by the 12th would give 2.
  for (const Case& c : {Case{7, 2}, Case{8, 3}, Case{9, 3}}) EXPECT_EQ(CountPaidOn12th(r, c.month, "CA"), c.paid) << c.month;
  EXPECT_EQ(CountPaidOn12th(r, 8, "NV"), 0);
  expectAt(textOf(PCADE6), {{20, 8064, "2"}, {20, 9216, "3"}, {20, 10512, "3"}, {8, 5904, "DELINQUENT 10/31/05"}});
}

TEST_F(StateReportTest, QuarterlyListing) {
  secondQuarter();
  const std::string text = textOf(PQtrListing);
  EXPECT_NE(text.find("QUARTER ENDING: 06/24/2005"), std::string::npos) << text;
  // A listing entry takes two lines, the name and below it the amounts, so the figures are read
  // from the line after the match.
  const auto amountsAfter = [&](const std::string& name) {
    const std::vector<std::string> lines = linesOf(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].find(name) != std::string::npos) return tokens(lines[i + 1]);
    }
    return Tokens{};
  };
  // With 6000.00 paid in March, 1000.00 of Ann's 3000.00 is still under the 7000.00 limit and
  // 2000.00 is over it.
  EXPECT_EQ(amountsAfter("Cole, Ann B"), (Tokens{"3000.00", "150.00", "2850.00", "90.00", "1000.00", "2000.00"})) << text;
  // Ben shows EXEMPT in place of a taxable amount, and his whole 2500.00 lands in the last column.
  EXPECT_EQ(amountsAfter("Doe, Ben"), (Tokens{"2500.00", "0.00", "2500.00", "40.00", "EXEMPT", "2500.00"}));
  // For Dana in PA the 401k is listed but not taken off her state wages, which stay at 4000.00;
  // for Ann in CA it is.
  EXPECT_EQ(amountsAfter("Fox, Dana"), (Tokens{"4000.00", "200.00", "4000.00", "123.00", "4000.00", "0.00"}));
  const std::vector<std::string> lines = linesOf(text);
  const auto totals = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("TOTALS:") != std::string::npos; });
  ASSERT_NE(totals, lines.end());
  // The taxable total is 1000 + 4000 = 5000, with EXEMPT counting as nothing, and the excess is
  // 2000 + 2500 = 4500.
  EXPECT_EQ(tokens(*totals), (Tokens{"TOTALS:", "9500.00", "350.00", "9350.00", "253.00", "5000.00", "4500.00"}));

  // Ben exempt from the state withholding slot as well: still in the totals.
  s.PrcFile.close();
  // Flag bits 0 and 4 are both set here; bit 4 belongs to slot 0, the state withholding.
  secondQuarter(1 | (1 << 4));
  const std::string exempt = textOf(PQtrListing);
  const std::vector<std::string> rows = linesOf(exempt);
  EXPECT_NE(std::find_if(rows.begin(), rows.end(), [](const std::string& l) {
              return tokens(l) == Tokens{"2500.00", "0.00", "2500.00", "EXEMPT", "EXEMPT", "2500.00"};
            }),
            rows.end())
      << exempt;
  // 90 + 40 + 123 = 253, so Ben's 40.00 is still summed although his own row prints EXEMPT.
  EXPECT_NE(exempt.find("253.00"), std::string::npos);

  state = "PA";
  const std::string pa = textOf(PQtrListing);
  EXPECT_EQ(pa.find("Cole"), std::string::npos);
  EXPECT_NE(pa.find("Fox, Dana"), std::string::npos);

  // A month inside the quarter lists the quarter to date.
  state = "* ALL";
  kind = PeriodKind::Month;
  report.FirstCheck = 2;
  ASSERT_TRUE(CalcBalances(report, s, 2, 4));
  // The whole text must match the quarterly run, heading included, so the kind of period alone
  // changes nothing in the listing.
  EXPECT_EQ(textOf(PQtrListing), exempt);
}

class De7Test : public StateReportTest {
 protected:
  void loadYear() {
    const DayNumber d = dayNumberOf(2005, 12, 16);
    PayrollEmpRec c = namedEmployee(kDana, "Carl Evans", "CA", "");
    // Carl is exempt through flag bit 0 and is stored under Dana's key; his wages separate the
    // taxes that honor the flag from those that do not.
    c.EmpFlags = 1;
    load({namedEmployee(kAnn, "Ann B Cole", "CA", ""), namedEmployee(kBen, "Ben Doe", "CA", ""), c},
         {paid(kAnn, d, 1000000, 0, 30000), paid(kBen, d, 500000, 0, 10000), paid(kDana, d, 800000, 0, 20000)});
    periodName = "12/16/2005";
    kind = PeriodKind::Year;
    report.FirstCheck = 1;
    report.LastCheck = 3;
    ASSERT_TRUE(CalcBalances(report, s, 1, 3));
  }
};

TEST_F(De7Test, TheYearsReconciliation) {
  loadYear();
  ask.inputs = {"1000"};
  const std::string text = textOf(PCADE7);
  // The prompt offers the computed total as its default, 408.00 + 19.00 + 248.40 + 600.00 =
  // 1275.40, so the taxes are worked out before the question is asked.
  EXPECT_EQ(ask.log, (std::vector<std::string>{"ask Enter your contributions and withholding paid for the year (Line I). [1275.40]"}));
  // The 3.40% line takes 7000 + 5000 = 12 000, without Carl. The 0.10% line also counts 7000 for
  // him and reaches 19 000, while the 1.08% line uses the full 23 000. Paying 1 000.00 leaves
  // 275.40 due.
  expectAt(text, {{9, 864, "ENDED 12/31/05"},
                  {9, 3744, "DUE 01/01/06"},
                  {9, 5904, "DELINQUENT 01/31/06"},
                  {9, 10656, "2005"},
                  {12, 8928, "123 4567 8"},
                  {24, 2160, "12-3456789"},
                  {29, 8640, "23 000.00"},
                  {32, 4752, "(Wages up to $7000)"},
                  {33, 1872, "3.40%"},
                  {33, 4176, "12 000.00"},
                  {33, 8640, "408.00"},
                  {37, 1872, "0.10%"},
                  {37, 4176, "19 000.00"},
                  {37, 8640, "19.00"},
                  {43, 1872, "1.08%"},
                  {43, 4176, "23 000.00"},
                  {43, 8640, "248.40"},
                  {50, 8640, "600.00"},
                  {53, 8640, "1 275.40"},
                  {55, 8640, "1 000.00"},
                  {57, 8640, "275.40"}});
  ask.inputs = {"1275.40"};
  expectAt(textOf(PCADE7), {{57, 8640, "0.00"}});

  ask.inputs = {"0"};
  const std::vector<std::string> record = printedBy(PCADE7);
  const std::vector<PrintedText> paper = printedTexts(record);
  const PrintedText* wages = printed(paper, "(Wages up to $7000)");
  ASSERT_TRUE(wages);
  EXPECT_NEAR(wages->x, 4752 - 240, 2);
  for (const char* t : {"DE 7", "B0070101", "Signature", "J. TOTAL TAXES DUE OR OVERPAID"}) EXPECT_TRUE(printed(paper, t)) << t;
}

TEST_F(De7Test, WithoutAnUnemploymentRateAndForAMonth) {
  loadYear();
  s.Cfg.EmployerTaxRate[1] = 0;
  ask.inputs = {""};
  // With no rate stored the report asks for one, and a blank answer ends it before a line is
  // written.
  EXPECT_EQ(textOf(PCADE7), "");
  EXPECT_EQ(ask.log, (std::vector<std::string>{"ask Enter your CA Unemployment Rate\nas a percentage. []"}));
  EXPECT_TRUE(ReportRun::aborted());

  // The abort flag is global and still set from the refused run, so it is cleared before the next
  // report.
  shell::reportOutput().AbortPrint = 0;
  s.Cfg.EmployerTaxRate[1] = 3.4f;
  kind = PeriodKind::Month;
  report.FirstCheck = report.LastCheck = 1;
  ASSERT_TRUE(CalcBalances(report, s, 1, 1));
  ask.inputs = {""};
  expectAt(textOf(PCADE7), {{29, 8640, "23 000.00"}});
  EXPECT_FALSE(report.BalancesCurrent) << "the next run totals its period again";
}

TEST_F(De7Test, SumsAreExactAtLargeAmounts) {
  const DayNumber d = dayNumberOf(2005, 12, 16);
  // Withholding of 100 000.01, 100 000.02 and 0.01 adds up to 200 000.04. Near 200 000 a
  // single-precision number moves in steps of 1/64 and cannot hold those cents.
  load({namedEmployee(kAnn, "Ann B Cole", "CA", ""), namedEmployee(kBen, "Ben Doe", "CA", ""),
        namedEmployee(kDana, "Dana Fox", "CA", "")},
       {paid(kAnn, d, 20000000, 0, 10000001), paid(kBen, d, 20000000, 0, 10000002), paid(kDana, d, 100, 0, 1)});
  periodName = "12/16/2005";
  kind = PeriodKind::Year;
  ASSERT_TRUE(CalcBalances(report, s, 1, 3));
  ask.inputs = {""};
  expectAt(textOf(PCADE7), {{50, 8640, "200 000.04"}});
}

TEST(StateFormParts, IdsAndDeadlines) {
  struct Id {
    const char* id;
    const char* pattern;
    const char* shown;
  };
  // Digits fill the pattern from the right, so one too many widens the first group: 12345678
  // becomes 123 4567 8. An id that already has dashes is returned as typed.
  for (const Id& c : {Id{"12345678", "## #### #", "123 4567 8"}, Id{"1234567", "## #### #", "12 3456 7"},
                      Id{"123-4567-8", "## #### #", "123-4567-8"}, Id{"123456789", "## ######", "123 456789"},
                      Id{"12-3456789", "## ######", "12-3456789"}}) {
    EXPECT_EQ(groupedId(c.id, c.pattern), c.shown) << c.id;
  }
  // Sunday moves one day and Saturday two, even across a month end; a weekday stays as it is.
  EXPECT_EQ(weekdayOrMonday(dayNumberOf(2005, 7, 31)), dayNumberOf(2005, 8, 1));   // Sunday
  EXPECT_EQ(weekdayOrMonday(dayNumberOf(2005, 4, 30)), dayNumberOf(2005, 5, 2));   // Saturday
  EXPECT_EQ(weekdayOrMonday(dayNumberOf(2006, 1, 31)), dayNumberOf(2006, 1, 31));  // Tuesday
}

}  // namespace
}  // namespace brisko::payroll
