/*
 * Checks three helpers that the ledger uses to name and find things: padding of typed account
 * numbers, the searchable text of the chart's accounts, and the file names of each year set. The
 * index tests build a small chart, turn it into one text and look accounts up by their 1-based
 * place, with 0 for no match. Most of the lookups are chosen to hit the text at a place where no
 * entry starts.
 */
#include "formats/ledger/account_index_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/ledger/ledger_account.h"
#include "formats/ledger/ledger_files.h"

namespace brisko {
namespace {

std::vector<LedgerCoaRec> chartOf(std::initializer_list<const char*> accounts) {
  std::vector<LedgerCoaRec> chart;
  for (const char* a : accounts) {
    LedgerCoaRec r;
    r.Account = a;
    chart.push_back(r);
  }
  return chart;
}

// Leading blanks count, so "  10" and "10  " are two accounts. Longer input is cut to four
// characters.
TEST(LedgerAccount, TypedNumbersArePaddedOnTheRight) {
  const std::pair<const char*, const char*> cases[] = {{"10", "10  "},    {"  10", "  10"},
                                                       {"", "    "},      {"103 ", "103 "},
                                                       {"12345", "1234"}, {"000!", "000!"}};
  for (auto [typed, stored] : cases) EXPECT_EQ(ledgerAccount(typed), stored) << typed;
}

TEST(AccountIndexText, FindsChartIndexes) {
  const auto chart = chartOf({"10", "103", "  10", "2000"});
  const AccountIndexText index = AccountIndexText::build(chart);
  // Each entry takes five bytes, so "2000" starts at byte 15 and is account 15 / 5 + 1 = 4. The
  // literals are split because a hex escape would take in a digit that follows it.
  EXPECT_EQ(index.text(),
            "10  \xBB"
            "103 \xBB"
            "  10\xBB"
            "2000\xBB");

  const std::pair<const char*, int> cases[] = {
      {"10  ", 1},    {"103 ", 2},    {"  10", 3}, {"2000", 4}, {"9999", 0},  // missing
      {"10", 0},                       // not an account of four characters
      {"03 \xBB", 0}, {"0  \xBB", 0},  // matches across entries are no accounts
  };
  for (auto [account, expected] : cases) EXPECT_EQ(index.indexOf(account), expected) << account;
  EXPECT_EQ(AccountIndexText().indexOf("10  "), 0);
}

TEST(AccountIndexText, AccountFoundPastAStraddlingMatch) {
  // "\xBB" inside account numbers lets a match straddle two entries before the real one.
  const auto chart = chartOf({"AB\xBB\xBB", "\xBB\xBB\xBB\xBB"});
  // The text is "AB" and then eight \xBB bytes. The first match is at byte 2, inside entry 1; the
  // search must go on to byte 5, where entry 2 starts.
  EXPECT_EQ(AccountIndexText::build(chart).indexOf("\xBB\xBB\xBB\xBB"), 2);
}

TEST(LedgerFiles, YearSetNames) {
  struct Case {
    LedgerYearSet set;
    LedgerFile file;
    const char* name;
  };
  const Case cases[] = {
      {LedgerYearSet::Current, LedgerFile::Trn, "KVGL.TRN"},
      {LedgerYearSet::Current, LedgerFile::Coa, "KVGL.COA"},
      {LedgerYearSet::Current, LedgerFile::Cfg, "KVGL.CFG"},
      {LedgerYearSet::Prior, LedgerFile::Trn, "PRKVGL.TRN"},
      {LedgerYearSet::Prior, LedgerFile::Cfg, "PRKVGL.CFG"},
      {LedgerYearSet::Parked, LedgerFile::Coa, "NKVGL.COA"},
      {LedgerYearSet::Parked, LedgerFile::Trn, "NKVGL.TRN"},
  };
  for (const Case& c : cases) EXPECT_EQ(ledgerFileName(c.set, c.file), c.name);
}

}  // namespace
}  // namespace brisko
