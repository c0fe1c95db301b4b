/*
 * Checks the bank reconciliation from ledger entries to saved file. A check list is built from the
 * entries of one bank account, its items are turned into tab-separated text and read back, and the
 * marked ones are matched against a newly built list. The reconciled balance is worked out from
 * the statement, the adjustments and the outstanding total, then compared with the ledger balance.
 * Entries come from memory; a temporary folder is used just for the file test.
 */
#include "ledger/bank_rec.h"

#include <gtest/gtest.h>

#include "ledger/reports/tests/report_fixture.h"
#include "platform/testing/temp_folder.h"
#include "runtime/number_format.h"

namespace brisko::ledger {
namespace {

using fixture::account;
using fixture::entry;

constexpr const char* kFmt = "MM/DD/YY";

// Bank 103 with 500.00 forward: check 1001 for rent, deposit DEP of sales, both in January.
MemoryTrnSource period() {
  return MemoryTrnSource({entry("600 ", 12500, "Rent", "1001", 5), entry("103 ", -12500, "Rent", "1001", 5),
                          entry("103 ", 50000, "Sales", "DEP", 6), entry("400 ", -50000, "Sales", "DEP", 6)});
}

TEST(BankRec, ChecksAndDepositsAreListedWithTheLedgerBalance) {
  MemoryTrnSource trn = period();
  // The bank is given as "103" while the entries hold "103 ", so the padding must not matter to
  // the match.
  const CheckList list = buildCheckList(trn, 1, 4, "103", kFmt);
  ASSERT_EQ(list.items.size(), 2u);
  // Items carry the opposite sign to the bank entry: the check posted as -125.00 is listed as
  // 125.00 and the deposit of 500.00 as -500.00. Outstanding checks can then be subtracted from
  // the statement as they stand.
  EXPECT_EQ(recItemText(list.items[0]), "1001\t01/05/06\t125.00");
  EXPECT_EQ(recItemText(list.items[1]), "DEP\t01/06/06\t-500.00");
  EXPECT_TRUE(list.suspects.empty());
  PeriodBreaks breaks;
  breaks[1] = 4;
  // 500.00 forward - 125.00 check + 500.00 deposit = 875.00.
  EXPECT_EQ(glBalance(account("103 ", "Bank", 1, 1, 0, 50000), trn, breaks, 1), Currency::fromCents(87500));

  // 1001 outstanding; an adjustment adds to the statement.
  struct Case {
    const char* statement;
    const char* adjustment;
    const char* reconciled;
    const char* difference;
    const char* caption;
  };
  // Statement plus adjustment less 125.00 outstanding is set against 875.00 in the ledger. 1000.00
  // - 125.00 matches, one cent more does not, and 990.00 + 10 - 125.00 matches again.
  const Case cases[] = {{"1000.00", "", "875.00", "0.00", "Account is balanced."},
                        {"1000.01", "", "875.01", "0.01", "Out of balance by:"},
                        {"990.00", "10", "875.00", "0.00", "Account is balanced."}};
  for (const Case& c : cases) {
    const Reconciled r =
        reconcile({c.statement, c.adjustment, "", "", "", ""}, Currency::fromCents(12500), Currency::fromCents(87500));
    EXPECT_EQ(formatNumber(r.reconciled, "0.00"), c.reconciled);
    EXPECT_EQ(formatNumber(r.difference, "0.00"), c.difference);
    EXPECT_EQ(r.caption(), c.caption);
  }
}

TEST(BankRec, ChecksPostedOnlyToTheBankAreReportedAndDatesSplitItems) {
  MemoryTrnSource trn = period();
  // Both halves of 1002 are posted to the bank and cancel out, so it goes to the suspects and not
  // into the list.
  trn.records.push_back(entry("103 ", 4000, "Only bank", "1002", 7));
  trn.records.push_back(entry("103 ", -4000, "Only bank", "1002", 7));
  trn.records.push_back(entry("600 ", 100, "Fee", "1003", 8));
  trn.records.push_back(entry("103 ", -100, "Fee", "1003", 8));
  trn.records.push_back(entry("600 ", 200, "Fee", "1003", 9));
  trn.records.push_back(entry("103 ", -200, "Fee", "1003", 9));
  // The upper limit is a record number counted from 1, so the size of the grown list takes in the
  // last entry.
  const CheckList list = buildCheckList(trn, 1, static_cast<std::int32_t>(trn.records.size()), "103 ", kFmt);
  ASSERT_EQ(list.items.size(), 4u);
  // 1003 appears on two dates and stays two items of 1.00 and 2.00, not one of 3.00. They come
  // before or after DEP by the list's own order, not by record: DEP was posted ahead of them.
  EXPECT_EQ(recItemText(list.items[1]), "1003\t01/08/06\t1.00");
  EXPECT_EQ(recItemText(list.items[2]), "1003\t01/09/06\t2.00");
  EXPECT_EQ(suspectMessage(list.suspects),
            "The following check(s):\n1002 \nmay have been posted to the bank account by mistake.");
}

TEST(BankRec, ItemsReadBackFromTheirTextsAndOlderLines) {
  struct Case {
    const char* text;
    RecItem item;
  };
  // Several tabs in a row count as one separator, and amounts may lack decimals: "-500" is read as
  // -500.00 and "125.5" as 125.50.
  const Case cases[] = {
      {"1001 \t01/05/06\t125.00", {"1001 ", "01/05/06", Currency::fromCents(12500)}},
      {"DEP\t\t01/06/06\t\t-500", {"DEP\t\t", "01/06/06", Currency::fromCents(-50000)}},
      // no tabs: reference in columns 1..5, date in 8..17, the amount in the last 14
      {"1001   01/05/06           125.5", {"1001 ", "01/05/06", Currency::fromCents(12550)}},
  };
  for (const Case& c : cases) {
    const RecItem item = parseRec(c.text);
    EXPECT_EQ(item.date, c.item.date) << c.text;
    EXPECT_EQ(item.amount, c.item.amount) << c.text;
  }
  // The reference keeps its padding, so it compares equal to the five-character references in a
  // built list.
  EXPECT_EQ(parseRec("1001 \t01/05/06\t125.00").reference, "1001 ");
}

TEST(BankRec, TheFileKeepsOneQuotedValueALineAndGoesWhenEmpty) {
  testing::TempFolder folder;
  // The second argument is the ledger's own bank account, which shares the ledger's file name;
  // another account is saved under its own number.
  EXPECT_EQ(reconciliationFileName("103 ", "103 "), "KVGL.REC");
  EXPECT_EQ(reconciliationFileName("1010", "103 "), "1010.REC");
  // The account number becomes part of a file name, so separators, dot names and blanks are
  // refused.
  for (const char* bad : {"../x", "a/b", "a\\b", ".", "..", "   "}) EXPECT_FALSE(usableBankAccount(bad)) << bad;
  EXPECT_TRUE(usableBankAccount("1010"));
  // Values stand between quotes in the file, so a quote typed in a description would end the value
  // early.
  EXPECT_FALSE(descriptionKeyAllowed('"'));

  RecFile rec;
  rec.descriptions[0] = "Interest";
  rec.amounts = {"1000.00", "2.50", "", "", "", ""};
  rec.outstanding = {"1001 \t01/05/06\t125.00"};
  const std::string path = folder.file("1010.REC");
  ASSERT_FALSE(saveRecFile(path, rec));
  // The order is fixed: five descriptions, six amounts, then the outstanding items. Unused places
  // still get a line, because a value is known by its position alone.
  EXPECT_EQ(folder.read("1010.REC"),
            "\"Interest\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"1000.00\"\r\n\"2.50\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"
            "\"1001 \t01/05/06\t125.00\"\r\n");
  const std::optional<RecFile> back = readRecFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->descriptions, rec.descriptions);
  EXPECT_EQ(back->amounts, rec.amounts);
  EXPECT_EQ(back->outstanding, rec.outstanding);

  ASSERT_FALSE(saveRecFile(path, RecFile{}));
  EXPECT_FALSE(folder.exists("1010.REC"));
  EXPECT_FALSE(readRecFile(path));
}

TEST(BankRec, AnOutstandingItemWhoseEntryChangedComesBackWithTheNewAmount) {
  const std::vector<RecItem> list = {{"1001 ", "01/05/06", Currency::fromCents(13000)},
                                     {"DEP  ", "01/06/06", Currency::fromCents(-50000)}};
  // Items match on reference and date, not on amount: 1001 comes back as 130.00 in place of
  // 125.00. 0999 is not in the list, so its old text is carried on.
  const Matched m = matchOutstanding({"1001 \t01/05/06\t125.00", "DEP  \t01/06/06\t-500.00", "0999 \t12/30/05\t7.00"}, list);
  EXPECT_EQ(m.outstanding, (std::vector<std::string>{"1001 \t01/05/06\t130.00", "DEP  \t01/06/06\t-500.00",
                                                     "0999 \t12/30/05\t7.00"}));
  // One flag per list item, so the carried 0999 has none.
  EXPECT_EQ(m.selected, (std::vector<bool>{true, true}));
  // The carried item still counts: 130.00 - 500.00 + 7.00 = -363.00.
  EXPECT_EQ(m.total, Currency::fromCents(13000 - 50000 + 700));
}

}  // namespace
}  // namespace brisko::ledger
