// Payables checks printed on a recording surface of 1440 units an inch with no unprintable
// margins, so that device units are twips from the paper's edge.
#include "payables/check_print.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "library/print/print_job.h"
#include "library/print/testing/recording_printer.h"
#include "platform/print/testing/recorded_texts.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payables {
namespace {

using Printed = print::testing::RecordedText;

// Each test prints one check through the PRN calls onto a recording printer, then looks the
// printed strings up by their text and compares their positions. SetUp gives a common check. A
// test changes cfg_, payee_ or check_ before it calls print(), and reads at_ and stub_ after it,
// because print() works both out afresh.
class CheckPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_MONETARY", "en_US.utf8", 1);
    shell::reportOutput().ToPrinter = -1;
    shell::shellGlobals().DateFmt = "MM/DD/YYYY";
    shell::shellGlobals().AmountFmt = "#,##0.00";
    cfg_.FormsFontName = "Arial";
    cfg_.FormsFontSize = 10;
    payee_ = {"ACME      ", "Acme Supply", "", "12 Main St", "Springfield, IL 62701", ""};
    check_.number = "00099";
    // The total is a field of its own, not a sum taken at printing. It matches the two lines below
    // (150 + 25), and tests that change the lines must keep that in mind.
    check_.total = Currency::fromUnits(175);
    check_.checkDate = dayNumberOf(2006, 3, 31);
    check_.lines = {{dayNumberOf(2006, 3, 1), "INV1", Currency::fromUnits(150)},
                    {dayNumberOf(2006, 3, 2), "INV2", Currency::fromUnits(25)}};
  }
  void TearDown() override {
    unsetenv("LC_MONETARY");
    shell::reportOutput().ToPrinter = 0;
  }

  // Runs a whole print job for one check of the given type. The ASSERTs return from this helper
  // and not from the test, so after a failed start the caller goes on with an empty record and its
  // own lookups fail too.
  void print(int type, bool quick = false) {
    // Several tests print in a loop. Without this the texts of earlier cases would stay in the
    // record and upset the expected counts.
    printer_.lines.clear();
    cfg_.CheckType = static_cast<std::int16_t>(type);
    std::int32_t copies = 1;
    std::string printer = "DEFAULT PRINTER", title = "KVAP Checks", face = "Arial";
    ASSERT_EQ(PRNSELECT(nullptr, printer, copies, 0, 0, title, 0), 1);
    ASSERT_EQ(PRNSTARTDOC(title), 1);
    ASSERT_EQ(PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0), 1);
    PRNPREPARE();
    // Positions depend on the configuration, so they are taken after CheckType is set above.
    at_ = checkPositionsFor(cfg_);
    stub_ = selectStubFont(cfg_);
    PrintPayablesCheck(check_, payee_, cfg_, at_, stub_, quick);
    PRNENDPAGE();
    PRNENDDOC();
  }

  std::vector<Printed> find(const std::string& wanted) const {
    return print::testing::recordedTexts(printer_.lines, wanted);
  }
  // ASSERT cannot be used in a function that returns a value, so a wrong count is reported by
  // EXPECT and the caller gets the first match, or an empty Printed when there is none.
  Printed one(const std::string& wanted) const {
    auto all = find(wanted);
    EXPECT_EQ(all.size(), 1u) << wanted;
    return all.empty() ? Printed{} : all[0];
  }

  PayablesCfgRec cfg_;
  CheckPayee payee_;
  CheckToPrint check_;
  CheckPositions at_;
  StubFont stub_;
  prn::testing::RecordingPrinter printer_;
};

TEST_F(CheckPrintTest, Type4PutsEveryFieldInItsBoxAndMovesWithTheOffset) {
  // One half line is 120 units, so an offset of 2 moves each field down by 240: the words go from
  // 6720 to 6960 and the memo from 9091 to 9331.
  struct Case {
    int halfLines, words, dateLine, payee, stub, memo;
  };
  for (Case c : {Case{0, 6720, 7260, 7940, 900, 9091}, Case{2, 6960, 7500, 8180, 1140, 9331}}) {
    SCOPED_TRACE(c.halfLines);
    cfg_.TopMarginHalfLines = static_cast<std::int16_t>(c.halfLines);
    cfg_.PrintMemoOnChecks = -1;
    payee_.memo = "Acct 5521";
    print(4);
    Printed words = one("One Hundred Seventy Five Dollars");
    EXPECT_EQ(words.x, 1368);
    EXPECT_EQ(words.y, c.words);
    auto dates = find("03/31/2006");
    ASSERT_EQ(dates.size(), 3u);  // two stub total lines and the body
    EXPECT_EQ(dates[2].x, 7794);
    EXPECT_EQ(dates[2].y, c.dateLine);
    Printed amount = one("$175.00");
    // The amount is checked by its right edge, which stays put however many digits it has.
    EXPECT_EQ(amount.right(), 11036);
    EXPECT_EQ(amount.y, c.dateLine);
    Printed name = one("Acme Supply");
    EXPECT_EQ(name.x, 1368);
    EXPECT_EQ(name.y, c.payee);
    EXPECT_GT(one("12 Main St").y, name.y);
    EXPECT_GT(one("Springfield, IL 62701").y, one("12 Main St").y);
    EXPECT_EQ(one("12 Main St").x, 1368);
    auto first = find("03/01/2006");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].y, c.stub);
    EXPECT_EQ(first[0].x, 240);
    // The second stub repeats the first 9900 units further down: 900 becomes 10800 without an
    // offset.
    EXPECT_EQ(first[1].y, c.stub + 9900);
    EXPECT_EQ(find("INV1")[0].x, 240 + 1080);
    EXPECT_EQ(find("Check 00099").size(), 2u);
    auto vendorLine = find("ACME        Acme Supply");
    ASSERT_EQ(vendorLine.size(), 2u);
    EXPECT_EQ(vendorLine[0].y, c.stub + 3600);
    EXPECT_EQ(one("Acct 5521").y, c.memo);
    // The lookup matches whole texts, so the stubs' "Check 00099" does not count here.
    EXPECT_TRUE(find("00099").empty()) << "type 4 carries its own number";
  }
}

TEST_F(CheckPrintTest, Type12WritesWordsStarsAndNameWithoutDollars) {
  print(12);
  Printed words = one("One Hundred Seventy Five **********");
  // Stars take the place of "Dollars" and the line is checked where it ends, at 10296.
  EXPECT_EQ(words.right(), 10296);
  EXPECT_EQ(words.y, 2370);
  Printed amount = one("175.00**");
  EXPECT_EQ(amount.x, 9936);
  EXPECT_EQ(amount.y, 1860);
  auto dates = find("03/31/2006");
  ASSERT_FALSE(dates.empty());
  EXPECT_EQ(dates.back().x, 9936);
  EXPECT_EQ(dates.back().y, 1140);
  auto names = find("Acme Supply");
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names[0].x, 1512);
  EXPECT_EQ(names[0].y, 1860);
}

TEST_F(CheckPrintTest, OnlyTypes1_5And10PrintTheNumberOnTheDateLine) {
  // A numberX of 0 means that no number is expected on the date line.
  struct Case {
    int type, numberX;
  };
  for (Case c : {Case{1, 7848}, Case{5, 7900}, Case{10, 8352}, Case{0, 0}, Case{8, 0}}) {
    SCOPED_TRACE(c.type);
    print(c.type);
    bool onDateLine = false;
    // The number may also be printed elsewhere, so a match counts when its height is that of the
    // date line print() has just worked out.
    for (const Printed& p : find("00099")) {
      if (p.y == at_.dateLineY) {
        onDateLine = true;
        EXPECT_EQ(p.x, c.numberX);
      }
    }
    EXPECT_EQ(onDateLine, c.numberX != 0);
  }
}

TEST_F(CheckPrintTest, Types1And5StubLinesAndFootLine) {
  struct Case {
    bool quick;
    int lines;
    int amountX;
    int lineHeight;  // font of the invoice lines
  };
  for (Case c : {Case{false, 2, 11088, 200}, Case{false, 1, 11088, 240}, Case{true, 1, 11520, 240}}) {
    SCOPED_TRACE(c.amountX);
    // The list is cut from two lines to one as the cases go on. A later case with two lines would
    // get a blank second one, as SetUp does not run between cases.
    check_.lines.resize(static_cast<std::size_t>(c.lines));
    print(5, c.quick);
    Printed inv = one("INV1");
    EXPECT_EQ(inv.x, 3888);
    EXPECT_EQ(inv.height, c.lineHeight);
    Printed code = one("ACME");
    EXPECT_EQ(code.x, 5040);
    EXPECT_EQ(code.y, 1020 + 3300);
    // With a single line of 150.00 left, the foot line still shows 175.00, the check's own total.
    Printed total = one("175.00");
    EXPECT_EQ(total.y, code.y);
    EXPECT_EQ(one(c.lines == 2 ? "150.00" : "150.00").y, c.quick ? inv.y : 1020);
  }
}

TEST_F(CheckPrintTest, AVendorNotOnFilePrintsItsCodeAlone) {
  const CheckPayee p = checkPayeeOf("GONE", false);
  EXPECT_EQ(p.code, "GONE      ");
  EXPECT_EQ(p.name, "GONE");
  EXPECT_TRUE(p.street.empty());
  EXPECT_TRUE(p.city.empty());
}

// Blank stock writes the amount from its x and the cents of whole dollars; a full stub goes
// on in its second column from the stub's top.
TEST_F(CheckPrintTest, BlankStockAmountAndTheStubsSecondColumn) {
  check_.lines.clear();
  for (int i = 0; i < 14; ++i) {
    // Fourteen lines of 12.50 make 175.00, which keeps the check's total true.
    check_.lines.push_back({dayNumberOf(2006, 3, 1), "N" + std::to_string(i), Currency::fromCents(1250)});
  }
  print(14);
  Printed amount = one("$175.00");
  EXPECT_EQ(amount.x, 9504);
  EXPECT_EQ(amount.y, at_.dateLineY);
  EXPECT_EQ(one("One Hundred Seventy Five and 00/100 Dollars").x, 1368);
  // All fourteen lines must fit. The line numbered capacity / 2 is the first of the second column:
  // a capacity of 14 gives N7. The lookup works up to a capacity of 27, where it asks for N13, the
  // last line there is.
  ASSERT_GT(stub_.capacity, 13);
  const std::string first = "N" + std::to_string(stub_.capacity / 2);
  auto moved = find(first);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0].x, 6000 + 1080);
  EXPECT_EQ(moved[0].y, 900);
  EXPECT_EQ(find("N0")[0].x, 240 + 1080);
}

// The second stub rises half a line at a time while its vendor line would fall below the
// page, at most the offset's half lines (at least one).
TEST_F(CheckPrintTest, TheSecondStubRisesIntoAShortPage) {
  struct Case {
    int pageHeight, halfLines, secondTop;
  };
  // On the short page an offset of 0 still allows one rise: 11220 - 120 = 11100. An offset of 3
  // first lowers the stub to 11580, and three rises bring it back to 11220.
  for (Case c : {Case{15840, 0, 11220}, Case{13000, 0, 11100}, Case{13000, 3, 11220}}) {
    SCOPED_TRACE(c.pageHeight + c.halfLines);
    printer_.page.paperHeight = c.pageHeight;
    cfg_.TopMarginHalfLines = static_cast<std::int16_t>(c.halfLines);
    print(2);
    auto first = find("03/01/2006");
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].y, 6180 + c.halfLines * 120);
    EXPECT_EQ(first[1].y, c.secondTop);
  }
}

}  // namespace
}  // namespace brisko::payables
