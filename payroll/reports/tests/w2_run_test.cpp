// The W-2 print run's control flow: which employees print with which control number and copy,
// what is asked and said, in which order, and how the job ends, over answered dialogs and a
// form printer that only notes what it is given.
#include "payroll/reports/w2_run.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "payroll/entry/payroll_types.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

// Answers in order; notes every question and message.
class AnsweringIo : public W2RunIo {
 public:
  // Chosen by a flag, so a test can play a refused printer dialog without changing anything else
  // in the run.
  bool selectPrinter() override { return printerChosen; }
  bool startJob() override { return true; }
  int printerResolution() override { return resolution; }
  std::string askInput(const shell::InputRequest& r, bool noCancel) override {
    log.push_back("ask " + (r.useChoices ? "[" + r.caption + "]" : r.prompt) + " <" + r.defaultText + ">" +
                  (noCancel ? " no cancel" : ""));
    // An empty queue answers "", just as a blank entry would, so a test queues only the answers it
    // cares about.
    if (answers.empty()) return "";
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
  int showMessage(const std::string& text, int, int, bool) override {
    // Only the text is noted; buttons and icon are not compared. Yes and no come from one flag, so
    // all questions of a run get the same reply.
    log.push_back("say " + text);
    return yes ? 1 : 0;
  }
  // Each call counts, even while abortAt is 0, which switches aborting off. With abortAt 2 the
  // first two calls return false and the third is the first to return true.
  bool aborted() override { return ++employeesReached > abortAt && abortAt > 0; }
  // Progress texts stay out of the log, so the expected logs hold only questions, messages and the
  // steps of the job.
  void status(const std::string&) override {}
  void enableControls(bool enabled) override { log.push_back(enabled ? "enabled" : "disabled"); }
  void endPage() override { log.push_back("endpage"); }
  void endJob() override { log.push_back("enddoc"); }

  bool printerChosen = true;
  int resolution = 600;
  bool yes = true;
  int abortAt = 0;  // aborted when reaching this employee
  int employeesReached = 0;
  std::deque<std::string> answers;
  std::vector<std::string> log;
};

// Takes the place of the paper forms and keeps what it was handed as plain values. Its notes pile
// up over runs until a test assigns a fresh one, except the setup and the W-3 fields, which the
// next call overwrites.
class NotingPrinter : public W2FormPrinter {
 public:
  void begin(const W2PrintSetup& s) override { setup = s; }
  void printW2(PayrollEmpRec* emp, const W2Amounts& a, int controlNumber, int copyType) override {
    // The throw comes before the note, so a form that fails is missing from printed. The check
    // against 0 is needed because test forms carry control number 0 and would otherwise fail by
    // default.
    if (failOn != 0 && controlNumber == failOn) throw std::runtime_error("Printer out of paper");
    printed.push_back((emp ? rtrimText(emp->EmpName) : std::string("TEST")) + " #" + std::to_string(controlNumber) +
                      " copy " + std::to_string(copyType));
    // A test form has no employee, so box1 can be shorter than printed.
    if (emp) box1.push_back(a[kW2Wages]);
  }
  void printW3(const W3Totals& t, const W3Answers* company) override {
    w3 = t;
    // A null company means the W-3 goes out without the employer part; answers then keeps its
    // earlier value, so w3Company has to be looked at first.
    w3Company = company != nullptr;
    if (company) answers = *company;
  }
  W2PrintSetup setup;
  std::vector<std::string> printed;
  std::vector<Currency> box1;
  W3Totals w3;
  bool w3Company = false;
  W3Answers answers;
  int failOn = 0;
};

// split is the 1-based position at which the last name starts: in "Ann   Ames" six characters come
// before the A, so it is 7, and the prompts then show "Ames, Ann".
PayrollEmpRec person(const char* name, int split, std::int32_t key, const char* state) {
  PayrollEmpRec e = test::employee(key, "x", "y");
  e.EmpName = name;
  e.NameSplit = static_cast<std::int16_t>(split);
  e.StateTable = state;
  return e;
}

// Five employees: Ann (CA), Bob (CA, no wages), Cy (NV), Di (no state), Ed (CA).
W2Showing fiveEmployees() {
  W2Showing sh;
  sh.year.found = true;
  sh.year.checkCount = 4;
  sh.year.emps = {PayrollEmpRec{}, person("Ann   Ames", 7, 111, "CA"), person("Bob   Bell", 7, 222, "CA"),
                  person("Cy   Cole", 6, 333, "NV"), person("Di   Dunn", 6, 444, "  "), person("Ed   Eck", 6, 555, "CA")};
  sh.year.empCount = 5;
  // Six entries for five employees, since index 0 is the spare one, as readW2Data leaves it.
  sh.year.totals.assign(6, W2Totals{});
  // In cents by employee index: Ann 1,000.00, Bob nothing, Cy 2,000.00, Di 3,000.00 and Ed
  // 4,000.00, together 10,000.00.
  const std::int64_t gross[] = {0, 100000, 0, 200000, 300000, 400000};
  for (int e = 1; e <= 5; ++e) sh.year.totals[static_cast<std::size_t>(e)][kGrossPay] = Currency::fromCents(gross[e]);
  sh.allocTips.assign(7, Currency());
  return sh;
}

// Each test gets a fixture of its own, but within one test sh outlives the single run. The tests
// on the New Jersey number, the tips and the W-3 contact rely on this to see what a second run
// remembers.
class W2RunTest : public ::testing::Test {
 protected:
  // A California city line keeps the New Jersey question away from the other tests, and supplies
  // the "CA" offered as the W-3's state.
  void SetUp() override { setNewConfig(); }
  void setNewConfig() { cfg.EmployerCityStateZip = "SACRAMENTO, CA 95814"; }
  void run(W2RunChoice c) {
    PrintW2Run(io, forms, sh, cfg, c, nullptr, true);
  }
  PayrollCfgRec cfg;
  W2Showing sh = fiveEmployees();
  AnsweringIo io;
  NotingPrinter forms;
};

// Two ways of numbering are pinned here. All employees and one state count the forms printed, so
// Cy is number 2 once Bob is passed over; one employee and "from" use the place in the list, so Cy
// is number 3 there.
TEST_F(W2RunTest, EachModePrintsItsEmployeesWithTheirControlNumbers) {
  struct Case {
    const char* name;
    int mode;
    int listIndex;
    std::string state;
    bool twoUp;
    std::vector<std::string> printed;
  };
  // listIndex counts from 0 while employees count from 1, so index 4 is Ed. "{XX}" is the entry
  // w2StateCodes makes for a blank state. The four-up test needs one call only, because one call
  // fills a whole four-up sheet.
  const std::vector<Case> cases = {
      {"all, those with wages", kW2All, 0, "", true,
       {"Ann   Ames #1 copy -1", "Cy   Cole #2 copy -1", "Di   Dunn #3 copy -1", "Ed   Eck #4 copy -1"}},
      {"one: the fifth is number 5", kW2One, 4, "", true, {"Ed   Eck #5 copy -1"}},
      {"from the third on", kW2FromOne, 2, "", true, {"Cy   Cole #3 copy -1", "Di   Dunn #4 copy -1", "Ed   Eck #5 copy -1"}},
      {"California only", kW2State, 0, "CA", true, {"Ann   Ames #1 copy -1", "Ed   Eck #2 copy -1"}},
      {"a blank state", kW2State, 0, "{XX}", true, {"Di   Dunn #1 copy -1"}},
      {"test, two up: both forms", kW2Test, 0, "", true, {"TEST #0 copy -1", "TEST #0 copy -1"}},
      {"test, four up", kW2Test, 0, "", false, {"TEST #0 copy -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    io = AnsweringIo{};
    forms = NotingPrinter{};
    W2RunChoice choice;
    choice.mode = c.mode;
    choice.listIndex = c.listIndex;
    choice.state = c.state;
    choice.twoUp = c.twoUp;
    run(choice);
    EXPECT_EQ(forms.printed, c.printed);
    EXPECT_EQ(io.log.back(), "enabled");
    // The log has to end with "endpage", "enddoc", "enabled" in this order, whatever was asked
    // before.
    EXPECT_EQ(io.log[io.log.size() - 3], "endpage");
  }
  EXPECT_EQ(shell::reportOutput().ToPrinter, 0);
}

// Index 1 is Bob, whose gross is zero. The page and the job are still ended in the usual way,
// although no form was printed.
TEST_F(W2RunTest, OneEmployeeWithoutWagesIsSaidAndNotPrinted) {
  W2RunChoice choice;
  choice.mode = kW2One;
  choice.listIndex = 1;
  run(choice);
  EXPECT_TRUE(forms.printed.empty());
  EXPECT_EQ(io.log, (std::vector<std::string>{"disabled", "say This employee has no wages for the year", "endpage",
                                              "enddoc", "enabled"}));
}

TEST_F(W2RunTest, PlainPaperAsksTheCopyForAllEmployeesTwoUpOnly) {
  struct Case {
    int mode;
    bool twoUp;
    std::string answer;
    int copy;  // of the first form
    bool asked;
  };
  // A blank answer gives copy 0, while -1 stands where the question was not put. Both get the Copy
  // A caption in copyCaption, so only the number tells them apart.
  for (const Case& c : {Case{kW2All, true, "1", 1, true}, Case{kW2All, true, "", 0, true},
                        Case{kW2All, false, "", -1, false}, Case{kW2FromOne, true, "", -1, false}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " two up " << c.twoUp << " answer " << c.answer);
    io = AnsweringIo{};
    forms = NotingPrinter{};
    io.answers = {c.answer};
    W2RunChoice choice;
    choice.mode = c.mode;
    choice.twoUp = c.twoUp;
    choice.plainPaper = true;
    run(choice);
    ASSERT_FALSE(forms.printed.empty());
    EXPECT_NE(forms.printed[0].find("copy " + std::to_string(c.copy)), std::string::npos) << forms.printed[0];
    // The question has to be the first entry, that is, before the controls are disabled.
    EXPECT_EQ(!io.log.empty() && io.log[0] == "ask [Select W-2 Copy Type] <>", c.asked);
  }
}

// How far the job got decides what has to be undone: a refused printer leaves no trace, a low
// resolution ends the started job, and a stop among the employees also enables the controls again.
// None of these ends a page.
TEST_F(W2RunTest, RefusalsFailuresAndAbortEndTheJob) {
  struct Case {
    const char* name;
    bool printerChosen;
    int resolution;
    int abortAt;
    int failOn;
    std::vector<std::string> printed;
    std::vector<std::string> log;
  };
  const std::string low =
      "say The selected printer's resolution is too low to print the form correctly. Increase the resolution or use "
      "preprinted forms.";
  // Starting from Ann, Bob uses up no number, so failOn 2 strikes at Cy. The text said to the user
  // is the exception's own message.
  const std::vector<Case> cases = {
      {"printer refused", false, 600, 0, 0, {}, {}},
      {"resolution too low", true, 299, 0, 0, {}, {low, "enddoc"}},
      {"abort at the second employee", true, 600, 2, 0, {"Ann   Ames #1 copy -1"}, {"disabled", "enddoc", "enabled"}},
      {"the printer fails", true, 600, 0, 2, {"Ann   Ames #1 copy -1"},
       {"disabled", "say Printer out of paper", "enddoc", "enabled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    io = AnsweringIo{};
    forms = NotingPrinter{};
    io.printerChosen = c.printerChosen;
    io.resolution = c.resolution;
    io.abortAt = c.abortAt;
    forms.failOn = c.failOn;
    W2RunChoice choice;
    choice.mode = kW2FromOne;
    choice.plainPaper = true;
    run(choice);
    EXPECT_EQ(forms.printed, c.printed);
    EXPECT_EQ(io.log, c.log);
  }
}

TEST_F(W2RunTest, NewJerseyNumberIsAskedOncePerShowing) {
  struct Case {
    const char* cityLine;
    bool asked;
  };
  // Accepted are "NJ" in either case and "NEW JERSEY" in capitals, each followed by a ZIP code.
  // The mixed-case full name and the line that ends in "NJ" raise no question.
  for (Case c : {Case{"TRENTON, NJ 08601", true}, Case{"Trenton, nj 08601", true}, Case{"Trenton, NEW JERSEY 08601", true},
                 Case{"Trenton, New Jersey 08601", false}, Case{"NEWARK, NJ", false}, Case{"RENO, NV 89501", false}}) {
    SCOPED_TRACE(c.cityLine);
    sh = fiveEmployees();
    cfg.EmployerCityStateZip = c.cityLine;
    // sh is kept over both rounds while io is fresh, so the silence of the second round can only
    // come from the number remembered in sh.
    for (int round = 0; round < 2; ++round) {
      io = AnsweringIo{};
      io.answers = {"12-345-678"};
      run(W2RunChoice{});
      const bool asked = !io.log.empty() && io.log[0].find("NJ Employer Registration Number") != std::string::npos;
      EXPECT_EQ(asked, c.asked && round == 0) << round;
    }
    EXPECT_EQ(sh.njRegNumber, c.asked ? "12-345-678" : "");
    EXPECT_EQ(forms.setup.njRegNumber, sh.njRegNumber);
  }
}

TEST_F(W2RunTest, AllocatedTipsAreAskedForEveryoneOrTheOneAndOfferedAgain) {
  W2RunChoice all;
  all.mode = kW2All;
  all.allocatedTips = true;
  // One answer for each of the five, Bob included although he has no wages: the second, blank one
  // is his. "abc" is no number and counts as zero.
  io.answers = {"1.5", "", "3.005", "abc", "12"};
  run(all);
  // "disabled", five questions, then "endpage", "enddoc" and "enabled" make nine.
  ASSERT_EQ(io.log.size(), 9u);
  EXPECT_EQ(io.log[1], "ask Enter the Allocated Tips for:\nAmes, Ann <0.00> no cancel");
  EXPECT_EQ(sh.allocTips[1], Currency::fromCents(150));
  EXPECT_EQ(sh.allocTips[3], Currency::fromCents(301));  // to the cent, half away from zero
  EXPECT_EQ(sh.allocTips[4], Currency());
  EXPECT_EQ(sh.allocTips[5], Currency::fromCents(1200));
  EXPECT_TRUE(sh.tipsEntered);

  // Again: Yes keeps them without a prompt; No asks them anew with their amounts as defaults.
  io = AnsweringIo{};
  run(all);
  EXPECT_EQ(io.log[1], "say Use the previously entered Allocated Tip Amounts?");
  EXPECT_EQ(io.log[2], "endpage");
  // With No and an empty queue every prompt gets "", which is why Cy's default is 0.00 further
  // down and no longer 3.01.
  io = AnsweringIo{};
  io.yes = false;
  run(all);
  EXPECT_EQ(io.log[2], "ask Enter the Allocated Tips for:\nAmes, Ann <1.50> no cancel");

  // One employee: only that one is asked, and the amounts stay "entered".
  W2RunChoice one = all;
  one.mode = kW2One;
  // Index 2 is Cy, employee 3, so his answer of 7 has to land in allocTips[3].
  one.listIndex = 2;
  io = AnsweringIo{};
  io.yes = false;
  io.answers = {"7"};
  run(one);
  EXPECT_EQ(io.log[1], "say Use the previously entered Allocated Tip Amounts?");
  EXPECT_EQ(io.log[2], "ask Enter the Allocated Tips for:\nCole, Cy <0.00> no cancel");
  EXPECT_EQ(io.log[3], "endpage");
  EXPECT_EQ(sh.allocTips[3], Currency::fromCents(700));
  EXPECT_FALSE(sh.tipsEntered);
}

TEST_F(W2RunTest, W3AsksTheCompanyPartOrNotAndKeepsTheContact) {
  // Slot 0 becomes a retirement deduction, so Ann's 50.00 goes to box 12a and comes off her box 1
  // wages.
  cfg.DedSlotType = {kDedRetirement, 0, 0, 0, 0, 0, 0, 0};
  cfg.DedSlotHeading = {"401k", "", "", "", "", "", "", ""};
  sh.year.totals[1][kDedSlot0] = Currency::fromCents(5000);
  // The boxes follow from the configuration, so they are built after the slot types and headings
  // are set.
  sh.boxes = buildW2Boxes(cfg);
  W2RunChoice w3;
  w3.mode = kW2W3;
  w3.plainPaper = true;
  w3.code12a = "D";
  // In the order of the prompts: state, contact person, telephone, e-mail, fax. The state is typed
  // in small letters to show that it is stored in capitals.
  io.answers = {"ca", "PAT LEE", "9165551234", "PAT@ACME.TEST", "9165550000"};
  run(w3);
  const std::string numbers = " number - including area code. (Enter the numbers only, do not use brackets or dashes.)";
  EXPECT_EQ(io.log, (std::vector<std::string>{"disabled", "ask Enter the employer's state abbreviation. <CA>",
                                              "ask Enter the 'contact person's' name. <>",
                                              "ask Enter your telephone" + numbers + " <>",
                                              "ask Enter your e-mail address. <>", "ask Enter your fax" + numbers + " <>",
                                              "endpage", "enddoc", "enabled"}));
  EXPECT_TRUE(forms.printed.empty());
  EXPECT_EQ(forms.w3.forms, 4);
  // Gross 10,000.00 less Ann's 50.00 gives 9,950.00; Bob adds neither an amount nor a form, hence
  // the four forms above.
  EXPECT_EQ(forms.w3.sums[kW2Wages], Currency::fromCents(1000000 - 5000));
  ASSERT_TRUE(forms.w3Company);
  EXPECT_EQ(forms.answers.state, "CA");
  EXPECT_EQ(forms.answers.contact.phone, "9165551234");

  // The next W-3 of the showing offers the last answers; a code outside D-S is said first.
  io = AnsweringIo{};
  w3.code12a = "C";
  run(w3);
  // This message moves the prompts down by one entry, so the contact person is at 3 and the fax at
  // 6.
  EXPECT_EQ(io.log[1], "say Enter the W-3 Box 11 and Box 12 figures manually.");
  EXPECT_EQ(io.log[3], "ask Enter the 'contact person's' name. <PAT LEE>");
  EXPECT_EQ(io.log[6], "ask Enter your fax" + numbers + " <9165550000>");

  // Preprinted, company data on the form: no prompts and no employer part.
  io = AnsweringIo{};
  // Here io.yes stands for "the company data is pre-printed", so Yes is the answer that leaves the
  // employer part out.
  w3.plainPaper = false;
  w3.code12a = "D";
  run(w3);
  EXPECT_EQ(io.log, (std::vector<std::string>{"disabled", "say Is your company information pre-printed on the W-3 form?",
                                              "endpage", "enddoc", "enabled"}));
  EXPECT_FALSE(forms.w3Company);
}

}  // namespace
}  // namespace brisko::payroll
