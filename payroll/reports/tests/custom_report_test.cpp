// The custom report: its lists and defaults, Custom.rpt, the period's sums and the report on
// paper and in the report text file.
#include "payroll/reports/custom_report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/tests/report_fixture.h"

namespace brisko::payroll {
namespace {

using test::linesOf;
using test::namedEmployee;
using test::printedTexts;
using test::tokens;
using Tokens = std::vector<std::string>;

using test::kAnn;
using test::kBen;

PayrollCfgRec fixtureConfig() {
  PayrollCfgRec c;
  c.EmployerName = "ACME TOOL CO";
  c.EmployerAddress = "100 MAIN ST";
  c.EmployerCityStateZip = "SACRAMENTO, CA 95814";
  c.FederalId = "12-3456789";
  c.StateId = "12345678";
  c.DedSlotType = {kDedStateWh, kDedSdiTax, 0, 0, 0, 0, 0, 0};
  c.DedSlotHeading = {"State WH  ", "CA SDI    ", "", "", "", "", "", ""};
  c.OtherIncomeType = {kIncomeCafeteria, 0, 0, 0};
  return c;
}

TEST(CustomReportListTest, FieldNamesFollowTheConfiguration) {
  const std::vector<std::string> names = CustomFieldList(fixtureConfig());
  ASSERT_EQ(names.size(), 56u);
  // Pairs a field number, which is the index in the list, with its name. The third, unused slot is
  // "Exempt: 3" at 20 but "Ded: 6" at 51, and the Ded name keeps the heading's trailing blanks.
  const std::pair<int, const char*> cases[] = {
      {0, "{Not Used}"}, {4, "{Not Used}"}, {17, "Exempt: Medicare"}, {18, "Exempt: State WH"},
      {19, "Exempt: CA SDI"}, {20, "Exempt: 3"}, {24, "Status"}, {37, "DD Routing #"}, {42, "Cafeteria"},
      {43, "Oth Inc 2"}, {45, "Gross Pay"}, {49, "Ded: State WH  "}, {51, "Ded: 6"}, {54, "Ded: 9"},
      {55, "Net Pay"}};
  for (const auto& [n, name] : cases) {
    EXPECT_EQ(names[static_cast<std::size_t>(n)], name) << n;
  }
}

// Pins the saved layout: title at 0 (60 bytes), 11 heading numbers at 60, 21 field numbers at 104,
// 21 titles of 20 bytes at 188, 84 zero bytes at 608 and blanks from 692 to 1024.
TEST(CustomReportListTest, DefaultsAsSaved) {
  testing::TempFolder dir;
  PayrollCfgRec c = fixtureConfig();
  ASSERT_FALSE(WriteCustomReport(dir.path(), CustomReportDefaults(c)));
  const std::string b = dir.read("Custom.rpt");
  ASSERT_EQ(b.size(), 1024u);
  const std::vector<std::uint8_t> u(b.begin(), b.end());
  EXPECT_EQ(b.substr(0, 60), fixedText("Employee Totals", 60));
  const std::int32_t headings[] = {0, 0, 1, 0, 0, 3, 5, 0, 4, 6, -1};
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(getI32(u, 60 + 4 * i), headings[i]) << i;
  }
  // The four zeros are unused deduction slots, whose columns stay in place so that Net Pay keeps
  // column 15; the six entries after it are -1 with blank titles.
  const std::int32_t fields[] = {1, 5, 38, 39, 45, 46, 47, 48, 49, 50, 0, 0, 0, 0, 55, -1, -1, -1, -1, -1, -1};
  for (std::size_t i = 0; i < 21; ++i) {
    EXPECT_EQ(getI32(u, 104 + 4 * i), fields[i]) << i;
  }
  EXPECT_EQ(b.substr(188, 20), fixedText("Name", 20));
  EXPECT_EQ(b.substr(188 + 8 * 20, 20), fixedText("Ded: State WH", 20));
  EXPECT_EQ(b.substr(188 + 10 * 20, 20), std::string(20, ' '));
  EXPECT_EQ(b.substr(188 + 14 * 20, 20), fixedText("Net Pay", 20));
  EXPECT_EQ(b.substr(188 + 15 * 20, 120), std::string(120, ' '));
  EXPECT_EQ(b.substr(608, 84), std::string(84, '\0'));
  EXPECT_EQ(b.substr(692), std::string(332, ' '));

  // A trade name moves the heading choices: slot 0 goes from 0 to 1 and slot 2 from 1 to 2.
  c.TradeName = "ACME SUPPLY";
  const CustomReportRec two = CustomReportDefaults(c);
  EXPECT_EQ(two.HeadingChoice[0], 1);
  EXPECT_EQ(two.HeadingChoice[2], 2);
}

// Amounts add as exact cents of each check, hours as exact decimals; Singles lost cents.
TEST(CustomReportSumsTest, ExactSums) {
  struct Case {
    const char* what;
    std::vector<float> values;  // one check each, as regular pay and as hours
    const char* pay;
    const char* hours;
  };
  // Half a cent rounds away from zero. Pay rounds on each check, so three of 0.005 give 0.03;
  // hours round only when shown, so their 0.015 gives 0.02.
  const Case cases[] = {
      {"large totals", {100000.01f, 100000.02f, 0.01f}, "200000.04", "200000.04"},
      {"half a cent per check", {0.005f, 0.005f, 0.005f}, "0.03", "0.02"},
      {"negative half a cent", {-0.005f}, "-0.01", "-0.01"},
      {"tenths", {0.1f, 0.1f, 0.1f}, "0.30", "0.30"},
      {"none", {}, "0.00", "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomFieldSums sums(2);
    for (float v : c.values) {
      PayrollPrcRec check;
      check.RegularPay = v;
      check.Hours = v;
      check.OvertimePay = v;
      sums.add(2, check);
    }
    // Entry 0 receives the totals here. Only employee 2 was given checks, so employee 1 must still
    // read 0.00.
    sums.total();
    EXPECT_EQ(sums.text(40, 0), c.pay);
    EXPECT_EQ(sums.text(41, 0), c.pay);
    EXPECT_EQ(sums.text(38, 0), c.hours);
    EXPECT_EQ(sums.text(40, 1), "0.00");
  }
}

class CustomReportTest : public test::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    // Replacing the whole configuration would lose the font name the base fixture set, so it is
    // carried over.
    const std::string font = s.Cfg.ReportFontName;
    s.Cfg = fixtureConfig();
    s.Cfg.ReportFontName = font;
    s.Cfg.ReportFontSize = 10;
    PayrollEmpRec ann = namedEmployee(kAnn, "Ann B Cole", "CA", "SHOP");
    ann.PayRate = 20;
    // A negative value is a percentage: Ann's prints as "2.50%", while Ben's zero prints as
    // "0.00".
    ann.FixedDed1 = -2.5f;
    ann.DdAccount = "12345";
    // A negative routing number prints without its sign, in a row that also shows "Svg".
    ann.DdRouting = -123456789;
    PayrollEmpRec ben = namedEmployee(kBen, "Ben Doe", "CA", "OFFICE");
    employees = {ann, ben};
    checks = {check(kAnn, 160000, 4000, 128760), check(kBen, 200000, 6000, 160700)};
    report.FirstCheck = 1;
    report.LastCheck = 2;
  }
  // Amounts are in cents, so 160000 is 1600.00; the state tax goes in the first deduction slot,
  // which is field 49.
  static PayrollPrcRec check(std::int32_t key, std::int64_t gross, std::int64_t stateWh, std::int64_t net) {
    PayrollPrcRec c = test::paycheck(key, dayNumberOf(2005, 3, 18), gross);
    c.Amounts[kDedSlot0] = Currency::fromCents(stateWh);
    c.Amounts[kNetPay] = Currency::fromCents(net);
    return c;
  }
  // Starts from the defaults and overwrites all 15 columns, so a column past the given list
  // becomes 0 and does not print. A number outside 1 to 55 gets a blank title instead of indexing
  // the names.
  void define(const std::vector<int>& fields, const std::string& title = "Employee Totals") {
    CustomReportRec rec = CustomReportDefaults(s.Cfg);
    rec.ReportTitle = title;
    const std::vector<std::string> names = CustomFieldList(s.Cfg);
    for (std::size_t i = 0; i < 15; ++i) {
      const int f = i < fields.size() ? fields[i] : 0;
      rec.ColumnField[i] = f;
      rec.ColumnTitle[i] = f > 0 && f < 56 ? names[static_cast<std::size_t>(f)] : "";
    }
    ASSERT_FALSE(WriteCustomReport(dir.path(), rec));
  }
  std::string text() {
    // A test may print more than once, so the file left open by the run before is closed ahead of
    // loading again.
    s.PrcFile.close();
    load(employees, checks);
    return textOf([](ReportRun& r) { PCustom(r); });
  }
  std::vector<std::string> paper() {
    s.PrcFile.close();
    load(employees, checks);
    return printedBy([](ReportRun& r) { PCustom(r); }, 2);
  }
  // Returns the first matching line as words, so spacing does not matter; no match gives an empty
  // list, which fails the comparison.
  static Tokens lineWith(const std::string& text, const std::string& what) {
    for (const std::string& l : linesOf(text)) {
      if (l.find(what) != std::string::npos) return tokens(l);
    }
    return {};
  }
  std::vector<PayrollEmpRec> employees;
  std::vector<PayrollPrcRec> checks;
};

const std::vector<int> kMixed = {1, 5, 0, 31, 35, 37, 45, 49};

TEST_F(CustomReportTest, EveryFieldsValueAndTotals) {
  define(kMixed);
  const std::string t = text();
  EXPECT_EQ(lineWith(t, "Cole"), (Tokens{"Cole,", "Ann", "B", "111-22-3333", "2.50%", "Svg", "123456789", "1600.00", "40.00"}));
  EXPECT_EQ(lineWith(t, "Doe"), (Tokens{"Doe,", "Ben", "222-33-4444", "0.00", "2000.00", "60.00"}));
  // The label and the sums are on separate lines: 1600.00 + 2000.00 and 40.00 + 60.00. The fixed
  // deduction column has no total.
  EXPECT_EQ(lineWith(t, "TOTALS:"), Tokens{"TOTALS:"});
  EXPECT_EQ(lineWith(t, "3600.00"), (Tokens{"3600.00", "100.00"}));
  const Tokens titles = lineWith(t, "SSN");
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "WH");  // "State WH", the "Ded: " taken off
  EXPECT_EQ(titles[titles.size() - 2], "State");
  EXPECT_EQ(lineWith(t, "Fixed"), (Tokens{"Fixed", "DD", "DD"}));
  EXPECT_EQ(lineWith(t, "ENDING"), (Tokens{"Employee", "Totals", "PERIOD", "ENDING:", "03/18/2005"}));
  EXPECT_EQ(lineWith(t, "Fed ID"), (Tokens{"100", "MAIN", "ST", "Fed", "ID:", "12-3456789"}));

  // An empty column takes no room: the same report without it.
  define({1, 5, 31, 35, 37, 45, 49});
  EXPECT_EQ(text(), t);
}

TEST_F(CustomReportTest, TextFileColumnsAndOneHeading) {
  define({1, 5, 45});
  const std::string t = text();
  const std::vector<std::string> lines = linesOf(t);
  int headings = 0, rules = 0;
  for (const std::string& l : lines) {
    headings += l.find("PERIOD ENDING: 03/18/2005") != std::string::npos;
    // An empty line also has no character other than '=', so it is excluded before a rule is
    // counted.
    if (!l.empty() && l.find_first_not_of('=') == std::string::npos) {
      ++rules;
      EXPECT_EQ(l.size(), 225u);
    }
    for (const char* name : {"Cole, Ann B", "Doe, Ben"}) {
      if (l.find(name) == std::string::npos) continue;
      EXPECT_EQ(l.find(name), 2u);
      // The longer name fills positions 2 to 12, so after one blank the SSN starts at 14; both
      // gross amounts end at 38.
      EXPECT_EQ(l.substr(14, 3), name[0] == 'C' ? "111" : "222");
      EXPECT_EQ(l.find_last_not_of(' '), 38u) << l;
    }
  }
  EXPECT_EQ(headings, 1);
  EXPECT_EQ(rules, 1);
  EXPECT_EQ(report.Layout.LastAmountColumn, 10);
}

TEST_F(CustomReportTest, FailuresAndAnEmptyPeriod) {
  {
    SCOPED_TRACE("no Custom.rpt");
    const std::string t = text();
    EXPECT_EQ(ask.log, (std::vector<std::string>{"msg No custom report available."}));
    EXPECT_TRUE(ReportRun::aborted());
    EXPECT_EQ(t, "");
  }
  s.PrcFile.close();
  // The abort flag and the log would carry over into the next case, so both are reset.
  shell::reportOutput().AbortPrint = 0;
  ask.log.clear();
  {
    SCOPED_TRACE("a check of a deleted employee");
    define(kMixed);
    // No employee has this key, and LastCheck must reach 3 to bring the check into the period. One
    // such check stops the whole report.
    checks.push_back(check(999999999, 100, 0, 100));
    report.LastCheck = 3;
    const std::string t = text();
    EXPECT_EQ(ask.log, (std::vector<std::string>{"msg Invalid Data - An employee has been deleted"}));
    EXPECT_TRUE(ReportRun::aborted());
    EXPECT_EQ(t, "");
  }
  s.PrcFile.close();
  shell::reportOutput().AbortPrint = 0;
  ask.log.clear();
  {
    SCOPED_TRACE("a period without checks");
    // A first check past the last is an empty period. The deleted employee's check is still stored
    // but out of range, so both employees print with zeros and no message appears.
    report.FirstCheck = 4;
    report.LastCheck = 3;
    const std::string t = text();
    EXPECT_TRUE(ask.log.empty());
    EXPECT_EQ(lineWith(t, "Cole"), (Tokens{"Cole,", "Ann", "B", "111-22-3333", "2.50%", "Svg", "123456789", "0.00", "0.00"}));
    EXPECT_EQ(lineWith(t, "Doe"), (Tokens{"Doe,", "Ben", "222-33-4444", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(tokens(linesOf(t).back()), (Tokens{"0.00", "0.00"}));
  }
}

TEST_F(CustomReportTest, DamagedDefinitionPrintsTheOtherColumns) {
  define({1, 5, 45});
  std::string b = dir.read("Custom.rpt");
  std::vector<std::uint8_t> u(b.begin(), b.end());
  // 99 is beyond the last field, 55, so the SSN column disappears. The cut at 600 bytes falls
  // after the titles of the 15 columns, which end at 488, so name and gross still print.
  putI32(u, 104 + 4, 99);  // column 2
  putI32(u, 60, 12);       // heading slot 0
  u.resize(600);
  dir.write("Custom.rpt", std::string(u.begin(), u.end()));
  const std::string t = text();
  EXPECT_EQ(lineWith(t, "Cole"), (Tokens{"Cole,", "Ann", "B", "1600.00"}));
}

TEST_F(CustomReportTest, OnPaper) {
  define(kMixed);
  // Enough employees to run past one page.
  for (int i = 0; i < 60; ++i) employees.push_back(namedEmployee(300000000 + i, "Eve Extra", "CA", ""));
  int periodWidth = 0;
  s.PrcFile.close();
  load(employees, checks);
  std::vector<std::string> rec = printedBy(
      [&](ReportRun& r) {
        PCustom(r);
        std::string period = "PERIOD ENDING: 03/18/2005";
        // Measured inside the print callback, right after the report, so that the heading's right
        // edge can be checked below.
        periodWidth = PRNTWPTEXTWIDTH(period);
      },
      2);
  const auto texts = printedTexts(rec);
  auto find = [&](const std::string& what) {
    auto it = std::find_if(texts.begin(), texts.end(), [&](const auto& p) { return p.text == what; });
    return it == texts.end() ? test::PrintedText{-1, 0, "", ""} : *it;
  };
  int pages = 0;
  std::string font;
  for (const std::string& l : rec) {
    pages += l.rfind("page ", 0) == 0;
    // Keeps the latest font record, so each text is checked against the font in force when it was
    // printed.
    if (l.rfind("font ", 0) == 0) font = l;
    if (l.rfind("text ", 0) == 0) {
      EXPECT_NE(font.find(" 66 "), std::string::npos) << l;  // 8 points at 600 dots an inch
    }
  }
  EXPECT_GT(pages, 1);
  const int headings = static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const auto& p) {
    return p.text == "PERIOD ENDING: 03/18/2005";
  }));
  EXPECT_EQ(headings, pages);
  EXPECT_NEAR(find("PERIOD ENDING: 03/18/2005").x + periodWidth, 14824, 3);
  EXPECT_EQ(find("TOTALS:").x, 240);
  EXPECT_EQ(find("Cole, Ann B").x, 240);
  EXPECT_EQ(report.Layout.ExtraWidth, 3300);

  // A field-4 column prints nothing and takes only the gap.
  const int gross = find("1600.00").x;
  // Field 4 takes the place of the 0 in kMixed, so the columns after it shift right by the gap
  // alone, about 108.
  define({1, 5, 4, 31, 35, 37, 45, 49});
  employees.resize(2);
  rec = paper();
  const auto moved = printedTexts(rec);
  auto it = std::find_if(moved.begin(), moved.end(), [](const auto& p) { return p.text == "1600.00"; });
  ASSERT_NE(it, moved.end());
  EXPECT_NEAR(it->x - gross, 108, 3);
}

}  // namespace
}  // namespace brisko::payroll
