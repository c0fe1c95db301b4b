// The payroll listings over ACME TOOL CO's first quarter, into Temp.Txt and on the printer.
#include "payroll/reports/payroll_listings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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
using test::kCarl;
using test::kDana;

// Builds a 2005 check. The five cent amounts are federal tax, social security, Medicare, the first
// deduction slot and net pay, in that order. Net pay is stored as given, not worked out, so a new
// record must balance by hand: 1600.00 - 150.00 - 99.20 - 23.20 - 40.00 = 1287.60.
PayrollPrcRec check(std::int32_t key, int month, int day, const char* number, float hours, std::int64_t gross,
                    std::array<std::int64_t, 5> taxes) {
  PayrollPrcRec c = test::paycheck(key, dayNumberOf(2005, month, day), gross);
  c.CheckNumber = number;
  c.Hours = hours;
  c.RegularPay = static_cast<float>(gross) / 100;
  c.Amounts[kFederalWh] = Currency::fromCents(taxes[0]);
  c.Amounts[kSocSec] = Currency::fromCents(taxes[1]);
  c.Amounts[kMedicare] = Currency::fromCents(taxes[2]);
  c.Amounts[kDedSlot0] = Currency::fromCents(taxes[3]);
  c.Amounts[kNetPay] = Currency::fromCents(taxes[4]);
  return c;
}

// Holds three employees and four checks that the tests may alter before loading. Checks and
// employees are numbered from 1 when passed to the reports, while these vectors start at 0, so
// check 2 is checks[1].
class ListingTest : public test::ReportFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first because the lines below adjust the store and report it
    // provides.
    ReportFixture::SetUp();
    PayrollCfgRec& c = s.Cfg;
    test::acmeEmployer(c, "ACME TOOL CO");
    c.DedSlotType = {kDedStateWh, kDedFixed1, kDedRetirement, 0, 0, 0, 0, 0};
    c.DedSlotHeading = {"State WH", "Union", "401k", "", "", "", "", ""};
    c.OtherIncomeType = {kIncome401k, 0, 0, 0};
    report.HoursColumnTitles = {"Dept", "Reg Hrs", "OT Hrs", "Reg Pay", "OT Pay", "401 K Plan", "", ""};
    PayrollEmpRec ann = namedEmployee(kAnn, "Ann B Cole", "CA", "SHOP");
    ann.PayRate = 20;
    ann.FedAllowances = ann.StateAllowances = 2;
    // A negative fixed deduction is a percentage: the employee listing shows this one as 2.50%,
    // while the positive retirement value below appears as an amount of 50.00.
    ann.FixedDed1 = -2.5f;
    ann.Retirement = 50;
    ann.HireDate = dayNumberOf(2005, 3, 1);
    ann.EmpAddress = "12 ELM ST";
    ann.EmpCityStateZip = "SACRAMENTO, CA 95814";
    PayrollEmpRec ben = namedEmployee(kBen, "Ben Doe", "CA", "OFFICE");
    ben.W4Status = "M";
    ben.FedAllowances = 3;
    ben.StateAllowances = 1;
    ben.HireDate = dayNumberOf(2005, 1, 10);
    ben.EmpAddress = "9 OAK ST";
    ben.EmpCityStateZip = "DAVIS, CA 95616";
    PayrollEmpRec carl = namedEmployee(kCarl, "Carl Evans", "NV", "");
    // Flag 10 marks a former employee. It makes the employee listing ask whether such people are
    // to be included.
    carl.setFlag(10, true);
    carl.HireDate = dayNumberOf(2005, 3, 5);
    // The empty address is deliberate: it brings up the missing data message of the new hire
    // report.
    carl.EmpAddress = "";
    carl.EmpCityStateZip = "RENO, NV 89501";
    employees = {ann, ben, carl};
    // The checks are in date order, so 2 to 4 is the March 18 payroll and check 1 is what came
    // before it. Ben's number marks a direct deposit. Carl's begins with a blank and prints as an
    // empty number, and his pay counts among the checks.
    checks = {check(kAnn, 2, 18, "1000", 80, 160000, {15000, 9920, 2320, 4000, 128760}),
              check(kAnn, 3, 18, "1001", 80, 160000, {15000, 9920, 2320, 4000, 128760}),
              check(kBen, 3, 18, "D Dep", 80, 200000, {18000, 12400, 2900, 6000, 160700}),
              check(kCarl, 3, 18, " epay", 10, 15000, {0, 930, 218, 0, 13852})};
  }
  // Changes to employees or checks have no effect on a report until this is called.
  void loadAll() { load(employees, checks); }
  // Both check numbers are included in the range. The kind chooses the label of the totals, such
  // as Month Totals, and does not itself move the range.
  void period(PeriodKind k, int first, int last, const char* name = "03/18/2005") {
    kind = k;
    report.FirstCheck = first;
    report.LastCheck = last;
    periodName = name;
  }
  // The line after the first that starts with `label` (blanks aside), as tokens.
  static Tokens after(const std::string& text, const std::string& label, int skip = 1) {
    const std::vector<std::string> lines = linesOf(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Tokens t = tokens(lines[i]);
      // The label may stand anywhere in the line, so callers add blanks or punctuation to avoid an
      // earlier match. A match too near the end to have a line that far below it is passed over,
      // and no match at all gives an empty list.
      if (!t.empty() && lines[i].find(label) != std::string::npos && i + skip < lines.size()) {
        return tokens(lines[i + static_cast<std::size_t>(skip)]);
      }
    }
    return {};
  }
  static Tokens lineWith(const std::string& text, const std::string& what) { return after(text, what, 0); }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // The result points into the given vector, so callers keep that vector in a local variable for
  // as long as they use it. A text that was not printed gives null.
  static const PrintedText* printed(const std::vector<PrintedText>& all, const std::string& text) {
    return test::findPrinted(all, text);
  }
  std::vector<PayrollEmpRec> employees;
  std::vector<PayrollPrcRec> checks;
};

TEST_F(ListingTest, CheckListingTotalsDepositsAndDepartments) {
  loadAll();
  period(PeriodKind::Period, 2, 4);
  const std::string text = textOf([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); });
  EXPECT_EQ(count(text, "PAYROLL CHECK LISTING"), 1) << text;
  // The columns are gross, federal tax, social security, Medicare, the deduction slots and net:
  // 1600.00 + 2000.00 + 150.00 is 3750.00, and 1287.60 + 1607.00 + 138.52 is 3033.12.
  EXPECT_EQ(after(text, "Payroll Totals"),
            (Tokens{"3750.00", "330.00", "232.50", "54.38", "100.00", "0.00", "0.00", "0.00", "3033.12"}))
      << text;
  // Carl's 138.52 belongs here with Ann's 1287.60; Ben's 1607.00 alone is direct deposit.
  EXPECT_EQ(lineWith(text, "Checks"), (Tokens{"Checks", "1426.12"}));
  EXPECT_EQ(lineWith(text, "Direct Deposit"), (Tokens{"Direct", "Deposit", "1607.00"}));
  const std::vector<std::string> lines = linesOf(text);
  // Carl's line must begin with blanks, which shows that his stored number is not printed.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("  ", 0) == 0 && l.find("Evans, Carl") != std::string::npos; }),
            lines.end())
      << text;
  EXPECT_EQ(lineWith(text, "1001  "), (Tokens{"1001", "Cole,", "Ann", "B", "SHOP", "80.00", "0.00", "1600.00", "0.00"}));
  // Departments sorted by code: the blank one first.
  const auto at = [&](const Tokens& t) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (tokens(lines[i]) == t) return static_cast<int>(i);
    }
    return -1;
  };
  // Splitting into tokens drops the empty department code, so this row starts with its hours.
  const int blank = at({"10.00", "0.00", "150.00", "0.00"});
  const int office = at({"OFFICE", "80.00", "0.00", "2000.00", "0.00"});
  const int shop = at({"SHOP", "80.00", "0.00", "1600.00", "0.00"});
  EXPECT_GT(blank, 0) << text;
  EXPECT_EQ(office, blank + 1);
  EXPECT_EQ(shop, blank + 2);
  // The two blanks after the word keep this from matching Payroll Totals.
  EXPECT_EQ(lineWith(text, "Total  "), (Tokens{"Total", "170.00", "0.00", "3750.00", "0.00", "0.00", "0.00", "0.00"}));

  struct Case {
    PeriodKind kind;
    const char* label;
  };
  for (const Case& c : {Case{PeriodKind::Month, "Month Totals"}, Case{PeriodKind::Quarter, "Quarter Totals"},
                        Case{PeriodKind::Year, "Year Totals"}}) {
    period(c.kind, 2, 4);
    EXPECT_EQ(count(textOf([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); }), c.label), 1) << c.label;
  }
}

TEST_F(ListingTest, CheckListingOfOneStateOnPaper) {
  loadAll();
  period(PeriodKind::Period, 2, 4);
  state = "CA";
  const std::string text = textOf([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); });
  // Without Carl of Nevada the net pay is 1287.60 + 1607.00 = 2894.60.
  EXPECT_EQ(after(text, "Payroll Totals").back(), "2894.60") << text;
  EXPECT_EQ(text.find("Evans"), std::string::npos);
  const std::vector<PrintedText> paper =
      printedTexts(printedBy([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); }));
  const PrintedText* title = printed(paper, "PAYROLL CHECK LISTING for CA");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->x, 4248);
  // The first page carries no page number.
  EXPECT_FALSE(printed(paper, "Page 1"));
}

// The split of the net pay stands under the net pay column in both layouts.
TEST_F(ListingTest, ChecksAndDepositsUnderTheNetPay) {
  loadAll();
  period(PeriodKind::Period, 2, 4);
  struct Case {
    std::int16_t slot5;
    int net;
  };
  // Using the fifth deduction slot switches to the wider layout and moves the net pay column from
  // 11040 to 13920.
  for (const Case& c : {Case{0, 11040}, Case{1, 13920}}) {
    s.Cfg.DedSlotType[4] = c.slot5;
    // The layout is kept in the report, so it must be worked out again after the slot types
    // change.
    report.Layout = WideLayout(s.Cfg);
    const std::vector<PrintedText> paper = printedTexts(printedBy([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); }, 2));
    const PrintedText* net = printed(paper, "Net Pay");
    const PrintedText* deposits = printed(paper, "1607.00");
    ASSERT_TRUE(net && deposits);
    // The amount is printed twice, in Ben's own row and in the split below the totals. Going
    // through the whole list leaves the later one, which is the one to line up with the heading.
    const PrintedText* split = nullptr;
    for (const PrintedText& t : paper) {
      if (t.text == "1607.00") split = &t;  // the last one: "Direct Deposit"
    }
    EXPECT_EQ(split->x, net->x) << c.net;
    EXPECT_NEAR(printed(paper, "Direct Deposit")->x, c.net - 3040, 2);
  }
}

TEST_F(ListingTest, LongListingsBreakPagesOnPaperOnly) {
  std::vector<PayrollPrcRec> many;
  // Forty copies of one check are enough to run past the first sheet.
  for (int i = 0; i < 40; ++i) many.push_back(checks[1]);
  load(employees, many);
  period(PeriodKind::Period, 1, 40);
  const std::vector<std::string> record = printedBy([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); });
  const std::vector<PrintedText> paper = printedTexts(record);
  const PrintedText* page2 = printed(paper, "Page 2");
  ASSERT_TRUE(page2);
  EXPECT_EQ(page2->x, 8280);
  // These lower-case entries are the record's own page starts, not the printed page numbers looked
  // for above.
  EXPECT_GE(std::count_if(record.begin(), record.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }), 2);
  const std::string text = textOf([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); });
  EXPECT_EQ(count(text, "PAYROLL CHECK LISTING"), 1);
  EXPECT_EQ(count(text, "Page "), 0);
}

TEST_F(ListingTest, EmployeeHistoriesEachFromANewPage) {
  loadAll();
  period(PeriodKind::Month, 1, 4);
  // The list gives employee numbers in the order wanted, so Ben's history comes before Ann's.
  const std::string text = textOf([](ReportRun& r) { PEmployeeHistories(r, {2, 1}); });
  EXPECT_EQ(count(text, "EMPLOYEE HISTORY"), 2) << text;
  EXPECT_LT(text.find("Doe, Ben"), text.find("Cole, Ann"));
  EXPECT_EQ(count(text, "Cole, Ann"), 2) << "both of her checks";
  const std::vector<std::string> record = printedBy([](ReportRun& r) { PEmployeeHistories(r, {2, 1}); });
  EXPECT_EQ(std::count_if(record.begin(), record.end(), [](const std::string& l) { return l.rfind("page ", 0) == 0; }), 2);

  // Nobody's checks: the heading, zero totals and a zero total line.
  period(PeriodKind::Month, 1, 1, "02/18/2005");
  const std::string none = textOf([](ReportRun& r) { PEmployeeHistories(r, {3}); });
  EXPECT_EQ(count(none, "EMPLOYEE HISTORY"), 1);
  EXPECT_EQ(after(none, "Month Totals"), (Tokens{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(lineWith(none, "Total  "), (Tokens{"Total", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(ListingTest, LedgerBalancesChecksAndTotals) {
  loadAll();
  period(PeriodKind::Month, 2, 4);
  // The ledger prints balances prepared here, so this must run before it and with the same range
  // as the period.
  ASSERT_TRUE(CalcBalances(report, s, 2, 4));
  const std::string text = textOf(PLedger);
  EXPECT_EQ(count(text, "PAYROLL LEDGER"), 1);
  EXPECT_EQ(lineWith(text, "111-22-3333"), Tokens{"111-22-3333"});
  // Ann's February check lies before the range, so its 1600.00 is brought forward.
  EXPECT_EQ(lineWith(text, "Bal Fwd")[2], "1600.00") << text;
  EXPECT_EQ(lineWith(text, "#1001"), (Tokens{"03/18/05", "#1001", "1600.00", "150.00", "99.20", "23.20", "40.00",
                                             "0.00", "0.00", "0.00", "1287.60"}));
  // The blank inside this number splits it into two tokens, which moves the gross to position 3.
  // Carl's empty number leaves a lone # sign, so his stays at 2.
  EXPECT_EQ(lineWith(text, "#D Dep")[3], "2000.00");
  EXPECT_EQ(lineWith(text, "/05 #  ")[2], "150.00") << text;
  // Below Ann's balance come her one check, then her quarter and her year, each 1600.00 + 1600.00.
  // The year's label is three words long, hence the different position.
  EXPECT_EQ(after(text, "Bal Fwd", 2)[1], "3200.00") << "Ann's quarter";
  EXPECT_EQ(after(text, "Bal Fwd", 3)[3], "3200.00") << "Ann's year";
  EXPECT_EQ(lineWith(text, "Current")[1], "3750.00");
  const std::vector<std::string> lines = linesOf(text);
  // The closing totals are taken from the end of the text because the employees have rows of their
  // own further up. The quarter includes the February check: 3750.00 + 1600.00 = 5350.00.
  EXPECT_EQ(tokens(lines[lines.size() - 3]), (Tokens{"Quarter", "5350.00", "480.00", "331.70", "77.58", "140.00", "0.00",
                                                    "0.00", "0.00", "4320.72"}));
  EXPECT_EQ(tokens(lines[lines.size() - 2])[3], "5350.00");

  period(PeriodKind::Year, 1, 4);
  // The range now starts at the first check, so the balances are worked out again and nothing is
  // left to bring forward for the three employees.
  ASSERT_TRUE(CalcBalances(report, s, 1, 4));
  const std::string year = textOf(PLedger);
  int forwards = 0;
  for (const std::string& l : linesOf(year)) {
    const Tokens t = tokens(l);
    if (!t.empty() && t[0] == "Bal") {
      ++forwards;
      EXPECT_TRUE(std::all_of(t.begin() + 2, t.end(), [](const std::string& v) { return v == "0.00"; })) << l;
    }
  }
  EXPECT_EQ(forwards, 3);
}

TEST_F(ListingTest, NewHiresSinceTheDateAskedAndMissingData) {
  loadAll();
  // Ann and Carl were hired in March and pass this date; Ben's January 10 is before it.
  ask.inputs = {"02/01/05"};
  const std::string text = textOf(PNewHire);
  EXPECT_EQ(ask.log.front(), "ask Include employees hired since: [03/31/05]");
  EXPECT_NE(text.find("Cole, Ann B"), std::string::npos);
  EXPECT_NE(text.find("Evans, Carl"), std::string::npos);
  EXPECT_EQ(text.find("Doe, Ben"), std::string::npos);
  for (const char* heading : {"REPORT OF NEW EMPLOYEE(S)", "State EIN: 12345678", "Federal EIN: 12-3456789", "04/20/05"}) {
    EXPECT_EQ(count(text, heading), 1) << heading;
  }
  // Carl's empty address causes the message, but the report is still printed with him in it.
  EXPECT_EQ(ask.log.back(),
            "msg Missing data.\nThe New Hire Report must include the employee names, addresses, SSN's and the "
            "employer's name, address, and federal and state ID numbers.");
  EXPECT_EQ(report.NewHireSince, dayNumberOf(2005, 2, 1));

  ask.log.clear();
  ask.inputs = {"02/01/05"};
  const std::vector<PrintedText> paper = printedTexts(printedBy(PNewHire));
  EXPECT_EQ(ask.log.front(), "ask Include employees hired since: [02/01/05]") << "the last date kept";
  for (const char* right : {"SSN: 111-22-3333", "Hire Date: 03/01/05"}) {
    const PrintedText* t = printed(paper, right);
    ASSERT_TRUE(t) << right;
    EXPECT_EQ(t->align, "decimal");
    // Placed as an amount at 9060 stands: ending two characters (120 twips each here) past it.
    EXPECT_NEAR(t->x + 120 * static_cast<int>(std::string(right).size()), 9060 + 240, 3) << right;
  }

  // A two-digit year of 79 is read as 2079. Nobody was hired after that, so the heading stands
  // without employees.
  ask.inputs = {"12/31/79"};
  const std::string later = textOf(PNewHire);
  EXPECT_EQ(report.NewHireSince, dayNumberOf(2079, 12, 31));
  EXPECT_EQ(later.find("SSN:"), std::string::npos);
  EXPECT_EQ(count(later, "REPORT OF NEW EMPLOYEE(S)"), 1);

  // An empty answer cancels the report before anything is written.
  ask.inputs = {""};
  EXPECT_TRUE(textOf(PNewHire).empty());
  EXPECT_TRUE(ReportRun::aborted());
}

TEST_F(ListingTest, EmployeeListingMasksNumbersAndNotesStandingDeductions) {
  employees[1].EmpName = "Benjamin Alexander Doe-Whitfield";
  // The last name begins at the 20th character, counted from 1.
  employees[1].NameSplit = 20;
  loadAll();
  // The second button answers no, which leaves Carl out.
  ask.buttons = {2};
  const std::string text = textOf(PEmpListing);
  EXPECT_EQ(ask.log, (std::vector<std::string>{"msg Include ex-employees?"}));
  EXPECT_EQ(text.find("Evans"), std::string::npos);
  // Ann's federal and state allowances are both 2 and are shown once, as S-2. Ben's differ, so his
  // entry becomes M-3-1.
  EXPECT_EQ(lineWith(text, "Cole, Ann B"), (Tokens{"Cole,", "Ann", "B", "XXX-XX-3333", "20.00", "S-2", "SHOP", "0", "0",
                                                   "_____", "_____", "_____", "_____", "_____"}))
      << text;
  EXPECT_EQ(lineWith(text, "XXX-XX-4444")[4], "M-3-1") << text;
  const std::string longName = run().empName(2);
  ASSERT_GT(longName.size(), 22u);
  EXPECT_NE(text.find(longName.substr(0, 22) + "  XXX"), std::string::npos) << "cut to 22 characters";

  ask.log.clear();
  ask.buttons = {2};
  const std::vector<PrintedText> paper = printedTexts(printedBy(PEmpListing));
  for (const auto& [what, x] : {std::pair<std::string, int>{"Union: 2.50%", 8160}, {"Retmnt: 50.00", 9800}, {"S-2", 5140},
                                 {"      20.00", 3880}}) {
    const PrintedText* t = printed(paper, what);
    ASSERT_TRUE(t) << what;
    EXPECT_NEAR(t->x, x, 2) << what;  // one device unit
  }

}

TEST_F(ListingTest, EmployeeListingWithoutFormerEmployeesAsksNothing) {
  // With Carl no longer marked as a former employee there is nobody to ask about, and he is listed
  // like the others.
  employees[2].setFlag(10, false);
  loadAll();
  const std::string text = textOf(PEmpListing);
  EXPECT_TRUE(ask.log.empty());
  EXPECT_NE(text.find("Evans, Carl"), std::string::npos);
}

TEST_F(ListingTest, MoreThanNinetyNineDepartmentsEachGetTheirLine) {
  std::vector<PayrollEmpRec> emps;
  std::vector<PayrollPrcRec> many;
  for (int i = 0; i < 120; ++i) {
    char dept[8];
    std::snprintf(dept, sizeof dept, "D%03d", i);
    emps.push_back(namedEmployee(100000000 + i, "Emp X Worker", "CA", dept));
    // The hours and pay grow with the number, so a row under the wrong department would show: D000
    // has 1 hour and 10.00, D119 has 120 hours and 11.19.
    many.push_back(check(100000000 + i, 3, 18, "", 1 + i, 1000 + i, {0, 0, 0, 0, 1000 + i}));
  }
  load(emps, many);
  period(PeriodKind::Period, 1, 120);
  // These answer the two date questions of the workers' compensation report; the check listing is
  // run first and takes none of them.
  ask.inputs = {"03/18/05", "03/18/05"};
  // The first token must equal the department exactly, unlike lineWith, which accepts a match
  // anywhere in the line.
  const auto row = [](const std::string& text, const std::string& dept) {
    for (const std::string& l : linesOf(text)) {
      const Tokens t = tokens(l);
      if (!t.empty() && t[0] == dept) return t;
    }
    return Tokens{};
  };
  for (const std::string& text : {textOf([](ReportRun& r) { PCheckListing(r, "Payroll Check Listing"); }), textOf(PWorkersComp)}) {
    EXPECT_EQ(row(text, "D000"), (Tokens{"D000", "1.00", "0.00", "10.00", "0.00"})) << text;
    EXPECT_EQ(row(text, "D119"), (Tokens{"D119", "120.00", "0.00", "11.19", "0.00"}));
  }
}

class WorkersCompTest : public ListingTest {
 protected:
  // Writes last year's employee and check files. Ann appears in both years; Dana is in last year's
  // files alone, so her department can come from nowhere else.
  void writePriorYear() {
    PayrollEmpRec ann = employees[0];
    PayrollEmpRec dana = namedEmployee(kDana, "Dana Fox", "CA", "YARD");
    dir.write("PRKVPR.EMP", test::fileOf(std::vector<PayrollEmpRec>{ann, dana}));
    PayrollPrcRec a = check(kAnn, 12, 30, "900", 40, 80000, {0, 0, 0, 0, 80000});
    PayrollPrcRec d = check(kDana, 12, 30, "901", 8, 12000, {0, 0, 0, 0, 12000});
    // The helper dates its checks in 2005, so both are moved back to 2004 here.
    a.CheckDate = d.CheckDate = dayNumberOf(2004, 12, 30);
    dir.write("PRKVPR.PRC", test::fileOf(std::vector<PayrollPrcRec>{a, d}));
  }
};

TEST_F(WorkersCompTest, DepartmentsAcrossTheYearChange) {
  writePriorYear();
  loadAll();
  // The first date is before the earliest check on file, December 30, so it is refused with a beep
  // and asked again. The other two answers set the range.
  ask.inputs = {"12/27/04", "12/30/04", "02/18/05"};
  const std::string text = textOf(PWorkersComp);
  EXPECT_EQ(ask.log, (std::vector<std::string>{
                         "ask Enter the starting date. [12/30/04]", "beep",
                         "ask Enter the starting date.\n\nStarting date must be 12/30/04 or later. [12/30/04]",
                         "ask Enter the ending date. [03/18/05]"}));
  EXPECT_EQ(count(text, "WORKER'S COMPENSATION REPORT"), 1) << text;
  EXPECT_EQ(count(text, "12/30/04 to 02/18/05"), 1);
  // Ann's 40 hours of December and 80 of February are joined under one department: 120 hours and
  // 800.00 + 1600.00. Her March check is past the ending date.
  EXPECT_EQ(lineWith(text, "SHOP"), (Tokens{"SHOP", "120.00", "0.00", "2400.00", "0.00"})) << text;
  EXPECT_EQ(lineWith(text, "YARD"), (Tokens{"YARD", "8.00", "0.00", "120.00", "0.00"}));
  EXPECT_EQ(lineWith(text, "Total"), (Tokens{"Total", "128.00", "0.00", "2520.00", "0.00", "0.00", "0.00", "0.00"}));
}

TEST_F(WorkersCompTest, PreviousYearFilesMissingUnreadableOrWithoutTheEmployee) {
  loadAll();
  ask.inputs = {"", ""};
  textOf(PWorkersComp);
  // Without last year's files the earliest date offered is that of the first check of the current
  // year.
  EXPECT_EQ(ask.log.front(), "ask Enter the starting date. [02/18/05]");
  EXPECT_TRUE(ReportRun::aborted());
  // Looking for last year's files must not leave empty ones behind.
  EXPECT_FALSE(dir.exists("PRKVPR.PRC"));
  EXPECT_FALSE(dir.exists("PRKVPR.EMP"));

  // A folder or a pipe of that name cannot be read (and a pipe is never opened to wait on).
  writePriorYear();
  for (const char* name : {"PRKVPR.PRC", "PRKVPR.EMP"}) {
    for (bool pipe : {false, true}) {
      // The cancelled state outlasts a report, so it is cleared before each run; otherwise the
      // next check for it would prove nothing.
      shell::reportOutput().AbortPrint = 0;
      ask.log.clear();
      // The file is set aside and put back at the end of each round, so that just one of the pair
      // is unreadable at a time.
      const std::string saved = dir.read(name);
      std::filesystem::remove(dir.file(name));
      if (pipe) {
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0);
      } else {
        std::filesystem::create_directory(dir.file(name));
      }
      textOf(PWorkersComp);
      // The single entry shows that the report stops at the message and never gets to the date
      // questions.
      ASSERT_EQ(ask.log.size(), 1u) << name;
      EXPECT_EQ(ask.log[0], "beep+msg The previous year's file " + dir.file(name) + " cannot be read.");
      EXPECT_TRUE(ReportRun::aborted());
      std::filesystem::remove(dir.file(name));
      dir.write(name, saved);
    }
  }
  std::filesystem::remove(dir.file("PRKVPR.PRC"));
  std::filesystem::remove(dir.file("PRKVPR.EMP"));

  shell::reportOutput().AbortPrint = 0;
  ask.log.clear();
  // This key belongs to no employee, and last year's files are gone by now, so the department
  // cannot be found.
  checks.push_back(check(999887777, 3, 18, "1002", 1, 100, {0, 0, 0, 0, 100}));
  // The first load left the check file open, so it is closed before the longer list is loaded.
  s.PrcFile.close();
  loadAll();
  ask.inputs = {"02/18/05", "03/18/05"};
  const std::string text = textOf(PWorkersComp);
  EXPECT_EQ(ask.log.back(), "beep+msg Missing employees");
  EXPECT_TRUE(ReportRun::aborted());
  // The report stops before its total line, so no partial sum is printed.
  EXPECT_EQ(text.find("Total"), std::string::npos);
}

}  // namespace
}  // namespace brisko::payroll
