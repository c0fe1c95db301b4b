// The older general ledger converted: the chart with its title lines, the year's start found
// from the income balances, one period per older file, balances forward, and the early
// configuration; damage and refusals leave the target folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "convert/ledger_conversion.h"
#include "convert/tests/old_books.h"
#include "convert/tests/conversion_fixture.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "platform/testing/temp_folder.h"

namespace brisko::convert {
namespace {

using testing::OldAccount;
using testing::OldEntry;

// Cuts a written file into records of Rec::kLength bytes. A tail shorter than one record is left
// out without a word, so the size of the result counts whole records only; an empty file gives an
// empty list.
template <typename Rec>
std::vector<Rec> recordsOf(const std::string& bytes) {
  std::vector<Rec> out;
  for (std::size_t at = 0; at + Rec::kLength <= bytes.size(); at += Rec::kLength) {
    out.push_back(Rec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, Rec::kLength)));
  }
  return out;
}

// The balances add up to zero: 900 - 700 - 250 + 50. Sales and Rent are the income accounts, and
// their -250 and 50 are what the entries of threeFilesBack() must add up to, so a change here has
// to be matched there.
const std::vector<OldAccount> kChart = {
    {.account = "1000", .type = '1', .description = "Cash", .balance = 900},
    {.account = "2000", .type = '2', .description = "Equity", .balance = -700},
    {.account = "4000", .type = '3', .description = "Sales", .balance = -250, .priorPct = 12.5},
    {.account = "5000", .type = '6', .description = "Rent", .balance = 50},
};

// Writes older files into src_, runs the conversion and reads the KVGL files back from tgt_ as
// records or as fields at fixed offsets. Questions and messages collect in ui_, which answers yes
// when its queue is empty, so tests compare ui_.said to catch a question they did not expect.
class LedgerConversionTest : public testing::ConversionTest {
 protected:
  // The number v selects the form of the older files and is handed on to their builder. A test
  // that changes it passes the same v to entries(), as the one about dates does with 3.
  void chart(const std::vector<OldAccount>& accounts, int v = 4) const {
    source("RA-ZO.COA", testing::oldChart(v, "Lakeside Books", accounts));
  }
  void entries(const std::string& file, const std::vector<OldEntry>& list, int v = 4) const {
    source(file, testing::oldEntries(v, list));
  }
  // A year that began three files back; GL4.TRN holds the year before.
  void threeFilesBack() const {
    // Going back from RA-ZO.TRN, Sales adds up as -50, -150, -150, -250 and Rent as 0, 30, 50, 50.
    // Both reach the chart's -250 and 50 at GL3.TRN, which makes it the year's first file. The
    // -999 in GL4.TRN would show at once if one file too many were taken.
    chart(kChart);
    entries("GL4.TRN", {{.account = "4000", .amount = -999}});
    entries("GL3.TRN", {{.account = "4000", .amount = -100, .month = 3}, {.account = "1000", .amount = 100, .month = 3}});
    entries("GL2.TRN", {{.account = "5000", .amount = 20, .month = 4}, {.account = "1000", .amount = -20, .month = 4}});
    entries("GL1.TRN", {{.account = "4000", .amount = -100, .month = 5},
                        {.account = "5000", .amount = 30, .month = 5},
                        {.account = "1000", .amount = 70, .month = 5}});
    entries("RA-ZO.TRN", {{.account = "4000", .amount = -50, .month = 6}, {.account = "1000", .amount = 50, .month = 6}});
  }

  // Each call uses a new LedgerConversion, so a second call in the same test shares only the
  // folders and ui_ with the first.
  bool convert() { return LedgerConversion().convert({src_, tgt_, src_}, ui_); }

  std::vector<LedgerCoaRec> coa() const { return recordsOf<LedgerCoaRec>(target("KVGL.COA")); }
  std::vector<LedgerTrnRec> trn() const { return recordsOf<LedgerTrnRec>(target("KVGL.TRN")); }
  std::string cfg() const { return target("KVGL.CFG"); }
  // The breaks are 16-bit numbers in a row from offset 450, so period 3 is read at 456. A break
  // counts the entries up to the end of its period. A read past the end of the file gives 0, the
  // same as an unused period.
  std::int16_t breakAt(int p) const { return testing::fieldAt<std::int16_t>(cfg(), 450 + 2 * static_cast<std::size_t>(p)); }
};

TEST_F(LedgerConversionTest, AYearThatBeganThreeFilesBackBecomesFourPeriods) {
  threeFilesBack();
  ASSERT_TRUE(convert());
  EXPECT_TRUE(ui_.said.empty());

  const std::vector<LedgerTrnRec> t = trn();
  ASSERT_EQ(t.size(), 9u);
  // The entries give only a month; the day 15 and the year come from OldEntry's defaults. Years
  // count from 1900, so 106 is 2006.
  EXPECT_EQ(civilDateOf(t.front().TrnDate), (CivilDate{2006, 3, 15}));  // GL3.TRN first
  EXPECT_EQ(civilDateOf(t.back().TrnDate), (CivilDate{2006, 6, 15}));   // RA-ZO.TRN last
  // Running totals of the entries: 2 in GL3, 2 in GL2, 3 in GL1 and 2 in RA-ZO.TRN give 2, 4, 7
  // and 9. Slot 0 and the slot after the current period stay 0.
  const std::int16_t breaks[] = {0, 2, 4, 7, 9, 0};
  for (int p = 0; p <= 5; ++p) EXPECT_EQ(breakAt(p), breaks[p]) << p;
  EXPECT_EQ(testing::fieldAt<std::int16_t>(cfg(), 34), 4);  // the current period

  // Balances forward: the year's balances less the year's entries.
  const std::vector<LedgerCoaRec> c = coa();
  ASSERT_EQ(c.size(), 4u);
  // Cash has entries of 100, -20, 70 and 50, together 200, so 900 - 200 = 700 was brought forward.
  // Equity has no entries and keeps its whole balance; Sales and Rent come out at zero, as income
  // accounts do at the start of a year.
  EXPECT_EQ(c[0].BalanceForward, Currency::fromUnits(700));
  EXPECT_EQ(c[1].BalanceForward, Currency::fromUnits(-700));
  EXPECT_EQ(c[2].BalanceForward, Currency());
  EXPECT_EQ(c[3].BalanceForward, Currency());
  EXPECT_EQ(c[2].Account, "4000");
  EXPECT_EQ(c[2].Description, "Sales" + std::string(22, ' '));
  EXPECT_EQ(c[2].AccountType, 3);
  EXPECT_EQ(c[2].TotalLevel, 1);
  EXPECT_EQ(c[2].PriorYearPct, Currency::fromCents(1250));
  EXPECT_EQ(ui_.statuses.back(), "Saving KVGL Data");
  // Searched for anywhere in the list, because the saving status comes after it.
  EXPECT_NE(std::find(ui_.statuses.begin(), ui_.statuses.end(), "Converting TRN 9 of 9"), ui_.statuses.end());
}

TEST_F(LedgerConversionTest, NoIncomeToBalanceMakesTheCurrentFileTheOnlyPeriod) {
  chart({{.account = "1000", .description = "Cash", .balance = 10},
         {.account = "4000", .type = '3', .description = "Sales"},
         {.account = "5000", .type = '6', .description = "Rent"}});
  // With no income balance to account for, the search stops at the current file. If this entry of
  // 5 were taken too, there would be three records and Cash would start at -5 instead of 10 - 4 -
  // 6 = 0.
  entries("GL1.TRN", {{.account = "1000", .amount = 5}});
  entries("RA-ZO.TRN", {{.account = "1000", .amount = 4}, {.account = "1000", .amount = 6}});
  ASSERT_TRUE(convert());
  EXPECT_EQ(trn().size(), 2u);
  EXPECT_EQ(breakAt(1), 2);
  EXPECT_EQ(breakAt(2), 0);
  EXPECT_EQ(testing::fieldAt<std::int16_t>(cfg(), 34), 1);
  EXPECT_EQ(coa()[0].BalanceForward, Currency::fromUnits(0));
}

TEST_F(LedgerConversionTest, MarkerBalancesMakeTitleLinesByTheirLevelCodes) {
  // Each row gives an older type and level code with the title type and total level expected for
  // it. Level '5' stands here twice because the account's type matters too: type '2' gives title
  // type 5, type '1' gives 1. Level '1' is the one row that stays an entry account.
  const struct {
    char type, level;
    std::int16_t titleType, totalLevel;
  } cases[] = {{'1', '-', 2, 1}, {'1', '=', 3, 1}, {'1', '3', 1, 3}, {'1', '4', 3, 4}, {'2', '5', 5, 5},
               {'1', '5', 1, 5}, {'1', '6', 1, 6}, {'1', '9', 4, 1}, {'1', '1', 0, 1}};
  std::vector<OldAccount> accounts;
  for (const auto& c : cases) {
    // The account number is made from the row itself, "1" followed by level and type, so the two
    // rows of level '5' become 152 and 151 and do not clash.
    accounts.push_back({.account = std::string("1") + c.level + c.type, .type = c.type, .level = c.level,
                        .description = "Line", .balance = 0.005});
  }
  accounts.push_back({.account = "199", .level = '2', .description = " Heading", .balance = 0.005});
  // This description ends the chart: neither this line nor the one after it is converted, which
  // leaves the nine rows and the heading.
  accounts.push_back({.account = "200", .level = '2', .description = "NO GL PRINTED"});
  accounts.push_back({.account = "201", .level = '2', .description = "After the end"});
  chart(accounts);
  ASSERT_TRUE(convert());
  const std::vector<LedgerCoaRec> c = coa();
  ASSERT_EQ(c.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(c[i].TitleType, cases[i].titleType) << cases[i].level;
    EXPECT_EQ(c[i].TotalLevel, cases[i].totalLevel) << cases[i].level;
  }
  EXPECT_EQ(c[std::size(cases)].TitleType, 1);  // a description that begins with a blank
  for (const LedgerCoaRec& a : c) {
    // Currency counts in ten-thousandths, so 0.005 is 50 raw. The entry account keeps that amount,
    // while a title line drops its marker and carries nothing forward.
    EXPECT_EQ(a.BalanceForward, a.TitleType == 0 ? Currency::fromRaw(50) : Currency()) << a.Account;
  }
  // The entry account with the marker kept its level: no level change, no question.
  EXPECT_TRUE(ui_.said.empty());
}

TEST_F(LedgerConversionTest, AMarkerOnALevelChangeAsksWhetherItIsATitle) {
  // Each account changes level from the one before. Only 110 and 120, with the tiny balance 0.001,
  // lead to a question; 130 has a balance of exactly 0 and is converted as an ordinary account
  // without one.
  chart({{.account = "100", .level = '1', .description = "Cash", .balance = 10},
         {.account = "110", .level = '2', .description = "Petty cash", .balance = 0.001},
         {.account = "120", .level = '7', .description = "Bank", .balance = 0.001},
         {.account = "130", .level = '8', .description = "Savings", .balance = 0}});
  // Yes for 110, no for 120. A third question would be answered yes from the empty queue, and
  // would show up in the comparison of ui_.said.
  ui_.answers = {true, false};
  ASSERT_TRUE(convert());
  const std::vector<std::string> asked = {
      "yesno Converting COA: 110 - Petty cash has a zero balance. Convert as a title account?",
      "yesno Converting COA: 120 - Bank has a zero balance. Convert as a title account?"};
  EXPECT_EQ(ui_.said, asked);
  const std::vector<LedgerCoaRec> c = coa();
  EXPECT_EQ(c[1].TitleType, 1);
  EXPECT_EQ(c[1].BalanceForward, Currency());
  EXPECT_EQ(c[2].TitleType, 0);
  EXPECT_EQ(c[2].BalanceForward, Currency::fromRaw(10));  // 0.001 as currency, not rounded
  EXPECT_EQ(c[3].TitleType, 0);
}

TEST_F(LedgerConversionTest, DatesMarksAndUndatedEntries) {
  chart({{.account = "100", .description = "Cash", .balance = 6}, {.account = "400", .type = '3', .description = "Sales"}}, 3);
  // The year 32 becomes 2000. With month and day 32 as well, the entry has no date at all: it gets
  // 1 January 2000 and is marked year-to-date. The third entry has a real month and day, so it
  // keeps 9 April and gets no mark.
  entries("RA-ZO.TRN",
          {{.account = "100", .amount = 1, .month = 2, .day = 28, .year = 97, .ytd = true, .byte28 = 7},
           {.account = "100", .amount = 2, .month = 32, .day = 32, .year = 32},
           {.account = "100", .amount = 3, .month = 4, .day = 9, .year = 32},
           {.account = "100", .amount = 0.004, .month = 1, .day = 2, .year = 101, .description = "Rounded"}},
          3);
  ASSERT_TRUE(convert());
  const std::vector<LedgerTrnRec> t = trn();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(civilDateOf(t[0].TrnDate), (CivilDate{1997, 2, 28}));
  EXPECT_EQ(t[0].YtdFlag, -1);
  EXPECT_EQ(t[0].Reserved26[0], 7);
  EXPECT_EQ(t[0].Account, "100 ");
  EXPECT_EQ(civilDateOf(t[1].TrnDate), (CivilDate{2000, 1, 1}));
  EXPECT_EQ(t[1].YtdFlag, -1);
  EXPECT_EQ(civilDateOf(t[2].TrnDate), (CivilDate{2000, 4, 9}));
  EXPECT_EQ(t[2].YtdFlag, 0);
  EXPECT_EQ(civilDateOf(t[3].TrnDate), (CivilDate{2001, 1, 2}));
  // Entries are rounded to cents, so 0.004 becomes zero, unlike a chart balance, which keeps its
  // 0.001 in the test above.
  EXPECT_EQ(t[3].Amount, Currency());  // rounded to cents
  EXPECT_EQ(t[3].Description, "Rounded" + std::string(14, ' '));
  EXPECT_EQ(t[3].Reference, "R1   ");
}

TEST_F(LedgerConversionTest, TheEarlyConfigurationWithoutOlderSettings) {
  chart({{.account = "1000", .description = "Cash", .balance = 10}});
  ASSERT_TRUE(convert());
  const std::string c = cfg();
  ASSERT_EQ(c.size(), 777u);
  EXPECT_EQ(c.substr(775, 2), "\xCE\x07");
  // The length is given because the second byte is zero and would otherwise end the string early.
  // The numbers are stored low byte first, so these two bytes are 1 and the pair at 36 is 12.
  EXPECT_EQ(c.substr(32, 2), std::string("\x01\x00", 2));
  EXPECT_EQ(c.substr(36, 2), std::string("\x0C\x00", 2));
  EXPECT_EQ(c.substr(444, 4), "103 ");
  EXPECT_EQ(c.substr(484, 20), "Arial" + std::string(15, ' '));
  EXPECT_EQ(c.substr(0, 32), "Lakeside Books" + std::string(18, ' '));
  // The six headings lie end to end: 60 bytes each at 44 and 104, 80 at 164, 60 each at 244 and
  // 304, and 80 at 364, which ends at 444 where the four-character account begins. A length
  // changed in one moves all that follow.
  EXPECT_EQ(c.substr(44, 60), "Statment of Income and Expense" + std::string(30, ' '));
  EXPECT_EQ(c.substr(104, 17), "For Period Ending");
  EXPECT_EQ(c.substr(164, 80), std::string(80, ' '));
  EXPECT_EQ(c.substr(244, 13), "Balance Sheet");
  EXPECT_EQ(c.substr(304, 6), "As of ");
  EXPECT_EQ(c.substr(508, 12), std::string(12, '\0'));
  EXPECT_EQ(c.substr(520, 255), std::string(255, ' '));
  // No file of entries at all: the chart alone, one period, and an empty KVGL.TRN.
  EXPECT_EQ(ui_.said, std::vector<std::string>{});
  EXPECT_TRUE(target_.exists("KVGL.TRN"));
  EXPECT_EQ(target_.read("KVGL.TRN"), "");
}

TEST_F(LedgerConversionTest, OlderSettingsGiveHeadingsBankAccountAndOptions) {
  chart(kChart);
  // The offsets count from 0. Several texts begin with blanks, and the account " 110" does too;
  // the conversion must drop these and fill up on the right, so " 110" becomes "110 ".
  testing::OldRecordBytes settings(600);
  settings.text(97, "   Income Statement", 60).text(183, "  For the month", 60).text(261, " Footer", 80)
      .text(343, "Balance", 60).text(425, " As at", 60).text(507, "  Bottom line", 80)
      .byte(587, 1).text(591, " 110", 4).byte(596, 1).byte(597, 0);
  source("RA-ZO.CFG", settings.bytes());
  ASSERT_TRUE(convert());
  const std::string c = cfg();
  EXPECT_EQ(c.substr(44, 17), "Income Statement ");
  EXPECT_EQ(c.substr(104, 15), "For the month  ");
  EXPECT_EQ(c.substr(164, 7), "Footer ");
  EXPECT_EQ(c.substr(304, 6), "As at ");
  EXPECT_EQ(c.substr(364, 12), "Bottom line ");
  EXPECT_EQ(c.substr(444, 4), "110 ");
  EXPECT_EQ(testing::fieldAt<std::int16_t>(c, 42), 1);
  EXPECT_EQ(testing::fieldAt<std::int16_t>(c, 40), 0);
  EXPECT_EQ(testing::fieldAt<std::int16_t>(c, 38), 1);
}

TEST_F(LedgerConversionTest, NoYearStartConvertsTheChartAlone) {
  chart(kChart);
  // Sales needs -250 and the only file holds -1, with no older file to go back to. The conversion
  // still succeeds, but without entries: Sales carries its full -250 forward and the first break
  // stays 0.
  entries("RA-ZO.TRN", {{.account = "4000", .amount = -1}});
  ASSERT_TRUE(convert());
  EXPECT_EQ(ui_.said, std::vector<std::string>{"tell: Cannot find beginning of year. Converting COA only."});
  EXPECT_EQ(coa().size(), 4u);
  EXPECT_EQ(coa()[2].BalanceForward, Currency::fromUnits(-250));
  EXPECT_TRUE(trn().empty());
  EXPECT_EQ(testing::fieldAt<std::int16_t>(cfg(), 34), 1);
  EXPECT_EQ(breakAt(1), 0);
}

TEST_F(LedgerConversionTest, EntriesOfAccountsMissingFromTheChartAreListed) {
  chart({{.account = "1000", .description = "Cash", .balance = 10}, {.account = "4000", .type = '3', .description = "Sales"}});
  entries("RA-ZO.TRN", {{.account = "1000", .amount = 4},
                        {.account = "3999", .amount = 1},
                        {.account = "3888", .amount = 2},
                        {.account = "3999", .amount = 3}});
  ASSERT_TRUE(convert());
  EXPECT_EQ(trn().size(), 1u);
  EXPECT_EQ(coa()[0].BalanceForward, Currency::fromUnits(6));
  // Three entries are left out but only two accounts are named: 3999 occurs twice and is listed
  // once, in the order first met. Their amounts touch no balance, so Cash is 10 - 4 = 6.
  EXPECT_EQ(ui_.said, std::vector<std::string>{"tell: Not converted, for accounts missing from the chart of accounts: "
                                               "3 transactions (3999, 3888)"});
}

TEST_F(LedgerConversionTest, ExistingLedgerFilesOfAnyCaseAreReplacedOnlyOnYes) {
  threeFilesBack();
  // The lower-case name must be found as an existing chart just like KVGL.TRN. One question covers
  // both files, and after a no the folder must match its earlier contents byte for byte.
  target_.write("kvgl.coa", "old chart");
  target_.write("KVGL.TRN", "old entries");
  const auto before = testing::folderContents(tgt_);
  ui_.answers = {false};
  EXPECT_FALSE(convert());
  EXPECT_EQ(ui_.said, std::vector<std::string>{"replace General Ledger"});
  EXPECT_EQ(testing::folderContents(tgt_), before);

  ui_.answers = {true};
  ASSERT_TRUE(convert());
  EXPECT_FALSE(target_.exists("kvgl.coa"));
  EXPECT_EQ(trn().size(), 9u);
  // The three are KVGL.COA, KVGL.TRN and KVGL.CFG; an old kvgl.coa left beside the new chart would
  // make four.
  EXPECT_EQ(target_.entryCount(), 3);
}

TEST_F(LedgerConversionTest, UnpostedPayablesAskFirstAndCancelChangesNothing) {
  threeFilesBack();
  // The file is empty, so it is its presence that raises the question. The target holds no ledger
  // yet, which is why no question about replacing files joins it.
  source("AP_TO_GL.TRN", "");
  ui_.answers = {false};
  EXPECT_FALSE(convert());
  EXPECT_EQ(ui_.said,
            std::vector<std::string>{"okcancel: Not all RA-ZI data has been read into RA-ZO. Continue conversion?"});
  EXPECT_EQ(target_.entryCount(), 0);
}

TEST_F(LedgerConversionTest, DamageStopsTheLedgerAndLeavesBothFoldersAsTheyWere) {
  // A valid chart is written before each damage, so a case may overwrite it or add a bad file
  // beside it. The lambdas capture the fixture rather than paths, because src_ and tgt_ change for
  // every case. A cut record is reported where it begins: of 70 bytes the first 44 are a whole
  // entry, so the second is damaged at 44.
  expectEachStops({
      {"cut entry", [this] { source("RA-ZO.TRN", testing::oldEntries(4, {{.account = "1000"}, {.account = "1000"}}).substr(0, 70)); },
       "RA-ZO.TRN is damaged at byte 44: its last record is cut short."},
      {"huge amount", [this] {
         std::string e = testing::oldEntries(4, {{.account = "1000", .amount = 1}});
         // One changed byte makes an otherwise valid entry's amount too large for currency; the
         // entry keeps its full length, so it is the range check that has to stop it.
         e[38] = static_cast<char>(0xFF);
         source("RA-ZO.TRN", e);
       }, "RA-ZO.TRN is damaged at byte 38: an amount lies beyond the currency range."},
      {"no date", [this] { entries("RA-ZO.TRN", {{.account = "1000", .month = 2, .day = 30}}); },
       "RA-ZO.TRN is damaged at byte 30: month 2, day 30, year 106 is no date."},
      {"short settings", [this] { source("RA-ZO.CFG", std::string(587, ' ')); },
       "RA-ZO.CFG is damaged at byte 587: a field runs past its end."},
      {"cut chart", [this] { source("RA-ZO.COA", testing::oldChart(4, "X", kChart) + "x"); },
       "RA-ZO.COA is damaged at byte 270: its last record is cut short."},
  },
      [this] { chart({{.account = "1000", .description = "Cash"}, {.account = "4000", .type = '3', .description = "Sales"}}); },
      "KVGL.COA", "General Ledger", [this] { return convert(); });
}

TEST_F(LedgerConversionTest, AnEmptyChartConvertsNothing) {
  // An empty chart is told apart from a damaged one: the message differs, and it must come before
  // anything is written to the target.
  source("RA-ZO.COA", "");
  EXPECT_FALSE(convert());
  EXPECT_EQ(ui_.said, std::vector<std::string>{"tell: Chart of Accounts file is empty. Cannot convert GL data."});
  EXPECT_EQ(target_.entryCount(), 0);
}

}  // namespace
}  // namespace brisko::convert
