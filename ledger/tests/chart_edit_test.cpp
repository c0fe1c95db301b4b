/*
 * Tests the rules for editing the chart of accounts without a screen, on charts built in memory
 * and, where files matter, a temporary folder. chartOf supplies the chart that a test hands to the
 * editing functions, and numbersIn reads the account numbers back from the raw bytes of KVGL.COA,
 * so the order on disk is what gets compared. Accounts are counted from 1 throughout, slot 0 being
 * no account. Account numbers are four characters, padded with blanks on the right.
 */
#include "ledger/chart_edit.h"

#include <gtest/gtest.h>

#include "ledger/reports/tests/report_fixture.h"
#include "platform/testing/temp_folder.h"

namespace brisko::ledger {
namespace {

using fixture::account;

// The accounts are appended behind the slot 0 that a new Chart already has, so the first one given
// becomes ChartAccounts[1]. ChartCount leaves slot 0 out, and the capacity leaves room for 50 more
// accounts.
shell::Chart chartOf(const std::vector<LedgerCoaRec>& accounts) {
  shell::Chart chart;
  for (const LedgerCoaRec& a : accounts) chart.ChartAccounts.push_back(a);
  chart.ChartCount = static_cast<std::int16_t>(accounts.size());
  chart.ChartCapacity = static_cast<std::int16_t>(accounts.size() + 50);
  return chart;
}

// The number is the first four bytes of each fixed-length record. A partial record at the end
// would be left out, so tests compare whole records only.
std::vector<std::string> numbersIn(const std::string& coa) {
  std::vector<std::string> out;
  for (std::size_t off = 0; off + LedgerCoaRec::kLength <= coa.size(); off += LedgerCoaRec::kLength) {
    out.push_back(coa.substr(off, 4));
  }
  return out;
}

TEST(ChartEdit, NewAccountsLandInNumberOrderInTheFile) {
  testing::TempFolder folder;
  shell::Chart chart = chartOf({account("100 ", "Cash", 1, 1, 0), account("300 ", "Retained Earnings", 2, 1, 0),
                                account("500 ", "Rent", 6, 1, 0)});
  ChartSource source(chart, folder.path());
  // The row passed in is not where the account ends up: 200 is inserted from row 3 but belongs
  // between 100 and 300, so placed() gives 2.
  ASSERT_TRUE(source.insert(3, accountFromBoxes({"", "200", "1", "1", "0", "0.00", "Bank"}, {})));
  EXPECT_EQ(source.placed(), 2);
  // Numbers sort as text, not by value. "99  " comes after "500 " because '9' is greater than '5',
  // even though it is inserted from row 1.
  ASSERT_TRUE(source.insert(1, accountFromBoxes({"", "99", "1", "x", "0", "", "Petty"}, {})));
  const std::string coa = folder.read("KVGL.COA");
  EXPECT_EQ(numbersIn(coa), (std::vector<std::string>{"100 ", "200 ", "300 ", "500 ", "99  "}));
  // "99" is stored as 39 39 20 20 at offset 0 of its record.
  EXPECT_EQ(coa.substr(4 * LedgerCoaRec::kLength, 4), std::string("\x39\x39\x20\x20"));

  // Renumbering moves the account to its new place; another field writes its record alone.
  LedgerCoaRec cash = chart.ChartAccounts[1];
  cash.Account = "400 ";
  ASSERT_TRUE(source.write(1, cash));
  // With the old 100 taken out, the list is 200, 300, 500, 99, so 400 goes in third.
  EXPECT_EQ(source.placed(), 3);
  EXPECT_EQ(numbersIn(folder.read("KVGL.COA")),
            (std::vector<std::string>{"200 ", "300 ", "400 ", "500 ", "99  "}));
}

TEST(ChartEdit, NumbersAreCheckedForBlanksAndDuplicates) {
  const shell::Chart chart = chartOf({account("100 ", "Cash", 1, 1, 0), account("300 ", "Retained Earnings", 2, 1, 0),
                                      account("99  ", "Petty", 1, 1, 0)});
  struct Case {
    const char* typed;
    int editing;
    CodeCheck check;
  };
  // The editing column is 0 for a new account, otherwise the position of the account being
  // changed, whose own number is no duplicate. So "300" is refused for a new account but accepted
  // at position 2. "99" matches the stored "99  ", so the padding does not hide a duplicate.
  const Case cases[] = {{"", 0, CodeCheck::Blank},   {"   ", 2, CodeCheck::Blank},
                        {"300", 0, CodeCheck::Exists}, {"99", 1, CodeCheck::Exists},
                        {"300", 2, CodeCheck::Ok},     {"99", 3, CodeCheck::Ok},
                        {"200", 0, CodeCheck::Ok}};
  for (const Case& c : cases) EXPECT_EQ(validateCode(chart, c.typed, c.editing), c.check) << c.typed;
  EXPECT_EQ(codeCheckMessage(CodeCheck::Blank), "Account number cannot be blank");
  EXPECT_EQ(codeCheckMessage(CodeCheck::Exists), "Account number already exists");
}

TEST(ChartEdit, BoxesAndRowsShowTheAccount) {
  // Text that is not a number, or no text, counts as level 0.
  for (auto [typed, kept] : {std::pair{"x", "0"}, {"0", "0"}, {"7", "7"}, {"", "0"}}) {
    EXPECT_EQ(totalLevelText(typed), kept) << typed;
  }
  // Boxes 1 to 6 are number, type, total level, title type, prior-year percentage and description.
  // The second argument supplies what no box shows, here the balance forward of 5.00. The
  // percentage is rounded to two decimals, 12.345 becoming 12.35.
  LedgerCoaRec a = accountFromBoxes({"", "4", "3", "1", "0", "12.345", "Cost of Goods"}, account("", "", 0, 0, 0, 500));
  EXPECT_EQ(a.Account, "4   ");
  EXPECT_EQ(a.AccountType, 3);
  EXPECT_EQ(a.TotalLevel, 1);
  EXPECT_EQ(a.PriorYearPct, Currency::fromCents(1235));
  EXPECT_EQ(a.BalanceForward, Currency::fromCents(500));
  EXPECT_EQ(a.Description.size(), 27u);
  ChartRowTexts row = chartRowTexts(a, Currency::fromCents(-1050));
  EXPECT_EQ(row[5], "12.35");
  EXPECT_EQ(row[7], "-10.50");
  // -1000.00 needs eight characters, so the cell shows six marks in place of a cut-off number that
  // could be misread.
  a.PriorYearPct = Currency::fromCents(-100000);
  a.TitleType = 1;
  row = chartRowTexts(a, Currency{});
  EXPECT_EQ(row[5], ">>>>>>");
  EXPECT_EQ(row[7], "    *");
  // The account is still a title here, so a missing balance leaves the cell empty before the
  // title's star is considered.
  EXPECT_EQ(chartRowTexts(a, std::nullopt)[7], "");
}

TEST(ChartEdit, BalancesFollowTheMode) {
  const shell::Chart chart = chartOf({account("110 ", "Cash", 1, 1, 0, 100000), account("400 ", "Sales", 3, 1, 0),
                                      account("500 ", "Rent", 6, 1, 0)});
  // Period 1: records 1..2; period 2 (current): records 3..6, with a year-to-date pair and an
  // entry to an account the chart lacks; record 7 lies past the last period.
  MemoryTrnSource trn({fixture::entry("110 ", 5000, "", "", 5), fixture::entry("400 ", -5000, "", "", 5),
                       fixture::entry("500 ", 2000, "", "", 33), fixture::entry("110 ", -2000, "", "", 33),
                       fixture::entry("110 ", 700, "", "", 34, true), fixture::entry("777 ", 1000, "", "", 34),
                       fixture::entry("500 ", 99999, "", "", 40)});
  PeriodBreaks breaks;
  // Each break is the number of the period's last record, so period 2 starts at breaks[1] + 1 = 3.
  breaks[1] = 2;
  breaks[2] = 6;
  const std::vector<Currency> ytd = chartBalances(chart, trn, breaks, 2, true);
  // Element 0 is the sum of the chart's accounts. For 110 the year to date is 1000.00 forward +
  // 50.00 - 20.00 + 7.00 = 1037.00, and 1037.00 - 50.00 + 20.00 gives the 1007.00 in front. The
  // entry to 777 is in no figure, the sum included.
  EXPECT_EQ(ytd, (std::vector<Currency>{Currency::fromCents(100700), Currency::fromCents(103700),
                                        Currency::fromCents(-5000), Currency::fromCents(2000)}));
  const std::vector<Currency> current = chartBalances(chart, trn, breaks, 2, false);
  // The current period leaves out the balance forward and the entry flagged year-to-date, so 110
  // shows only -20.00.
  EXPECT_EQ(current, (std::vector<Currency>{Currency{}, Currency::fromCents(-2000), Currency{},
                                            Currency::fromCents(2000)}));
  EXPECT_EQ(balanceHeading(1, 3), "Period 3 Balance");
  EXPECT_EQ(balanceHeading(2, 3), "YTD Balance");
  EXPECT_EQ(balanceHeading(0, 3), "");
  EXPECT_EQ(titleChangeRefusal(account("120 ", "", 1, 1, 0)),
            "Account 120 has a balance and cannot be changed to a title account");
}

TEST(ChartEdit, ClearingTheYearDeletesOnlyTheLedgersOwnFiles) {
  testing::TempFolder folder;
  shell::Chart chart = chartOf({account("103 ", "Cash", 1, 1, 0, 5000), account("1010", "Bank", 1, 1, 0, -5000),
                                account("../x", "Odd", 1, 1, 0)});
  chart.ChartAccounts[1].PriorYearPct = Currency::fromCents(2500);
  // Account files are found through the chart: 1010.REC and 103.REC go because those accounts
  // exist, the blank after "103" being dropped. The lower-case kvgl.rec shows that case does not
  // matter.
  const char* const gone[] = {"KVGL.TRN", "kvgl.rec", "PRKVGL.TRN", "NKVGL.TRN", "KVAPTOGL.TRN", "1010.REC",
                              "103.REC",  "NKVGL.COA", "PRKVGL.COA", "KVGL.CFG", "NKVGL.CFG", "PRKVGL.CFG"};
  // These share an extension or a prefix with deleted files, so deleting by pattern would fail
  // here. NOTES.REC belongs to no account in the chart.
  const char* const kept[] = {"GL1.TRN", "NOTES.REC", "KVGL.COA", "KVAP.VND"};
  for (const char* name : gone) folder.write(name, "x");
  for (const char* name : kept) folder.write(name, "x");
  LedgerCfgRec cfg;
  cfg.CurrentPeriod = 4;
  cfg.PeriodBreaks[1] = 5;
  cfg.PeriodBreaks[4] = 9;
  clearLedgerYear(folder.path(), chart, cfg);
  for (const char* name : gone) EXPECT_FALSE(folder.exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(folder.exists(name)) << name;
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks, PeriodBreaks{});
  // The accounts themselves stay; only their amounts are cleared. The loop below indexes by this
  // count, so a wrong one ends the test first.
  ASSERT_EQ(chart.ChartCount, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(chart.ChartAccounts[static_cast<std::size_t>(i)].BalanceForward, Currency{});
    EXPECT_EQ(chart.ChartAccounts[static_cast<std::size_t>(i)].PriorYearPct, Currency{});
  }
}

}  // namespace
}  // namespace brisko::ledger
