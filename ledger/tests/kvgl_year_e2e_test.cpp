// The year end driven through KVGL: a year of twelve periods of 2006 with a recurring entry is
// closed into the prior-year set (archived in OLDDATA/KVGL2006), the ledger goes back to the
// prior year and returns to the current one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "formats/ledger/recurring_entry.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"

namespace brisko::ledger {
namespace {

namespace fs = std::filesystem;
using fixture::account;
using testing::readFile;

LedgerTrnRec monthly(const char* account, std::int64_t cents, const char* ref, int month) {
  LedgerTrnRec e = fixture::entry(account, cents, "Monthly", ref, 5);
  e.TrnDate = dayNumberOf(2006, month, 15);
  return e;
}

std::vector<LedgerCoaRec> yearChart() {
  return {account("103 ", "Bank", 1, 1, 0, 50000), account("300 ", "Retained Earnings", 2, 1, 0, -50000),
          account("400 ", "Sales", 3, 1, 0), account("600 ", "Rent", 6, 1, 0)};
}

class KvglYearTest : public ::testing::Test {
 protected:
  void SetUp() override { writeYear(); }
  // Twelve months of sales; the rent of December recurs. `lost` is put in March as well.
  void writeYear(const std::optional<LedgerTrnRec>& lost = std::nullopt) {
    std::vector<LedgerTrnRec> entries;
    PeriodBreaks breaks;
    for (int m = 1; m <= 12; ++m) {
      entries.push_back(monthly("103 ", 100000, "S", m));
      entries.push_back(monthly("400 ", -100000, "S", m));
      if (m == 3 && lost) entries.push_back(*lost);
      if (m == 12) {  // the rent recurs
        entries.push_back(monthly("600 ", 20000, ">R", m));
        entries.push_back(monthly("103 ", -20000, ">R", m));
      }
      breaks[m] = static_cast<std::int16_t>(entries.size());
    }
    e2e::writeLedger(kvgl_.data(), yearChart(), entries, breaks, 12);
  }
  testing::ProgramRun kvgl_{"KVGL"};
};

TEST_F(KvglYearTest, ANewYearThenBackToThePriorYearAndReturning) {
  const std::string before = readFile(kvgl_.dataFile("KVGL.TRN"));
  ASSERT_EQ(kvgl_.run("otherwise answer enter\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "mark started\n"
                      "menu \"File/Go Back to Prior Year\"\n"
                      "answer Yes\n"
                      "mark back\n"
                      "menu \"File/Return to Current Year\"\n"
                      "input 300\n"
                      "mark returned\n"
                      "menu \"File/Save and Exit\"\n",
                      "year", 120000),
            0)
      << kvgl_.logText("year");
  const std::string log = kvgl_.logText("year");
  EXPECT_EQ(log.find("script-error"), std::string::npos) << log;
  EXPECT_NE(log.find("mark\treturned"), std::string::npos) << log;
  // The closed year is kept whole and archived; the new one holds the rent, a month on.
  EXPECT_EQ(readFile(kvgl_.dataFile("PRKVGL.TRN")), before);
  EXPECT_TRUE(fs::exists(kvgl_.root() / "data" / "OLDDATA" / "KVGL2006")) << log;
  const std::vector<LedgerTrnRec> trn = e2e::readTrn(kvgl_.data());
  ASSERT_EQ(trn.size(), 2u) << log;
  EXPECT_EQ(trn[0].TrnDate, dayNumberOf(2007, 1, 15));
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks[1], 2);
  EXPECT_EQ(cfg.PeriodBreaks[2], 0);
  for (const char* gone : {"NKVGL.TRN", "NKVGL.COA", "NKVGL.CFG", "KVGLYEAR.JNL"}) {
    EXPECT_FALSE(fs::exists(kvgl_.dataFile(gone))) << gone;
  }
  // 300 took the year's result: 12 x 1,000.00 of sales less 200.00 of rent.
  const std::string coa = readFile(kvgl_.dataFile("KVGL.COA"));
  const LedgerCoaRec re = LedgerCoaRec::fromBytes(
      ConstBytes(reinterpret_cast<const std::uint8_t*>(coa.data()) + LedgerCoaRec::kLength, LedgerCoaRec::kLength));
  EXPECT_EQ(re.BalanceForward, Currency::fromUnits(-500 - 12000 + 200));
  // "Where am I?" after each command: the prior year has its twelve periods, the new year one.
  EXPECT_NE(log.find("Accounting Period 12 of 12\\n          4 Transactions\\n\\nAccounting Year: Prior Year"),
            std::string::npos)
      << log;
  // The return's message may be logged before or after the mark that follows the command.
  EXPECT_NE(log.find("Accounting Period 1 of 1", log.find("mark\tback")), std::string::npos) << log;
}

// The year's files after the close, byte for byte: an entry of an account the chart lacks is
// named before anything changes and is not carried; the closed year is kept as it was.
TEST_F(KvglYearTest, TheNewYearsFilesHoldExactlyTheCarriedYear) {
  writeYear(monthly("777 ", 1500, "Lost", 3));
  const std::string trnBefore = readFile(kvgl_.dataFile("KVGL.TRN"));
  const std::string coaBefore = readFile(kvgl_.dataFile("KVGL.COA"));
  ASSERT_EQ(kvgl_.run("otherwise answer enter\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "mark started\n"
                      "menu \"File/Save and Exit\"\n",
                      "missing", 120000),
            0)
      << kvgl_.logText("missing");
  const std::string log = kvgl_.logText("missing");
  EXPECT_NE(log.find("These accounts are not in the chart of accounts; their amounts would not be carried:\\n\\n777  "
                     "15.00\\n\\nContinue?"),
            std::string::npos)
      << log;
  EXPECT_EQ(readFile(kvgl_.dataFile("PRKVGL.TRN")), trnBefore);
  EXPECT_EQ(readFile(kvgl_.dataFile("PRKVGL.COA")), coaBefore);

  // The new year: December's rent a month on, and nothing else.
  std::string trn;
  for (const char* account : {"600 ", "103 "}) {
    const std::optional<LedgerTrnRec> copy = recurringCopy(monthly(account, account[0] == '6' ? 20000 : -20000, ">R", 12));
    ASSERT_TRUE(copy);
    const auto bytes = copy->encode();
    trn.append(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.TRN")), trn);

  // Balances carried, the year's 11,800.00 into retained earnings, percentages of the year's
  // 12,000.00 of sales; the lost 15.00 nowhere.
  std::vector<LedgerCoaRec> chart = yearChart();
  chart[0].BalanceForward = Currency::fromUnits(500 + 12000 - 200);
  chart[1].BalanceForward = Currency::fromUnits(-500 - 12000 + 200);
  chart[2].PriorYearPct = Currency::fromUnits(100);
  chart[3].PriorYearPct = Currency::fromUnits(200) / Currency::fromUnits(120);
  std::string coa;
  for (const LedgerCoaRec& a : chart) {
    const auto bytes = a.encode();
    coa.append(bytes.begin(), bytes.end());
  }
  EXPECT_EQ(readFile(kvgl_.dataFile("KVGL.COA")), coa);
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks[1], 2);
  EXPECT_EQ(cfg.PeriodBreaks[2], 0);
}

// A new year left empty, back to the prior year and a new year started again: the empty
// parked year is still the newer year, so the year command returns to it, its files go and
// the ledger is in the current year again.
TEST_F(KvglYearTest, AnEmptyNewerYearIsTakenBackWhenReturning) {
  std::vector<LedgerTrnRec> entries;
  PeriodBreaks breaks;
  for (int m = 1; m <= 12; ++m) {
    entries.push_back(monthly("103 ", 100000, "S", m));
    entries.push_back(monthly("400 ", -100000, "S", m));
    breaks[m] = static_cast<std::int16_t>(entries.size());
  }
  e2e::writeLedger(kvgl_.data(), yearChart(), entries, breaks, 12);
  ASSERT_EQ(kvgl_.run("otherwise answer enter\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "menu \"File/Go Back to Prior Year\"\n"
                      "answer Yes\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "mark returned\n"
                      "menu \"File/Where am I?\"\n"
                      "menu \"File/Save and Exit\"\n",
                      "empty", 120000),
            0)
      << kvgl_.logText("empty");
  const std::string log = kvgl_.logText("empty");
  EXPECT_EQ(log.find("script-error"), std::string::npos) << log;
  for (const char* gone : {"NKVGL.TRN", "NKVGL.COA", "NKVGL.CFG"}) {
    EXPECT_FALSE(fs::exists(kvgl_.dataFile(gone))) << gone;
  }
  EXPECT_TRUE(e2e::readTrn(kvgl_.data()).empty());
  const std::size_t asked = log.rfind("Accounting Period");
  ASSERT_NE(asked, std::string::npos) << log;
  EXPECT_NE(log.find("Accounting Year:\\n", asked), std::string::npos) << log;
  EXPECT_EQ(log.find("Prior Year", asked), std::string::npos) << log;
}

TEST_F(KvglYearTest, WithoutAnArchiveCopyAndNoNothingChanges) {
  // A file where the archive folder should be: no copy can be made.
  testing::writeFile(kvgl_.dataFile("OLDDATA"), "in the way");
  std::vector<std::string> before;
  const char* const names[] = {"KVGL.TRN", "KVGL.COA", "KVGL.CFG"};
  for (const char* n : names) before.push_back(readFile(kvgl_.dataFile(n)));
  ASSERT_EQ(kvgl_.run("otherwise answer enter\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "answer No\n"
                      "menu \"File/Save and Exit\"\n",
                      "refused", 120000),
            0)
      << kvgl_.logText("refused");
  const std::string log = kvgl_.logText("refused");
  EXPECT_NE(log.find("msgbox\tBrisko Accounting\t3\tNew year was NOT started\n"), std::string::npos) << log;
  for (std::size_t i = 0; i < std::size(names); ++i) {
    std::string after = readFile(kvgl_.dataFile(names[i]));
    // The window's place, which every exit saves, is no part of the year.
    if (std::string(names[i]) == "KVGL.CFG" && after.size() > 512 && before[i].size() > 512) {
      after.replace(508, 4, before[i].substr(508, 4));
    }
    EXPECT_EQ(after, before[i]) << names[i];
  }
  EXPECT_FALSE(fs::exists(kvgl_.dataFile("PRKVGL.TRN")));
}

// Started at the wrong time: back in the prior year, the undo appends the newer year's
// period after the prior year's twelve.
TEST_F(KvglYearTest, UndoCombinesThePriorAndTheNewerYear) {
  const std::string before = readFile(kvgl_.dataFile("KVGL.TRN"));
  ASSERT_EQ(kvgl_.run("otherwise answer enter\n"
                      "menu \"File/Change Period Breaks\"\n"
                      "click CmdUndoYear on PChange\n"
                      "answer Yes\n"
                      "mark alone\n"
                      "menu \"File/Start a New Year\"\n"
                      "input 300\n"
                      "menu \"File/Go Back to Prior Year\"\n"
                      "answer Yes\n"
                      "menu \"File/Change Period Breaks\"\n"
                      "click CmdUndoYear on PChange\n"
                      "answer Yes\n"
                      "answer Yes\n"
                      "mark combined\n"
                      "menu \"File/Save and Exit\"\n",
                      "undo", 120000),
            0)
      << kvgl_.logText("undo");
  const std::string log = kvgl_.logText("undo");
  EXPECT_NE(log.find("msgbox\tBrisko Accounting\t3\tNo prior year data available\n"), std::string::npos) << log;
  EXPECT_NE(log.find("combine the prior and current year data?"), std::string::npos) << log;
  const std::string trn = readFile(kvgl_.dataFile("KVGL.TRN"));
  EXPECT_EQ(trn.substr(0, before.size()), before);
  EXPECT_EQ(trn.size(), before.size() + 2 * LedgerTrnRec::kLength);
  const LedgerCfgRec cfg = e2e::readCfg(kvgl_.data());
  EXPECT_EQ(cfg.CurrentPeriod, 13);
  EXPECT_EQ(cfg.PeriodBreaks[12], 26);
  EXPECT_EQ(cfg.PeriodBreaks[13], 28);
  for (const char* gone : {"NKVGL.TRN", "NKVGL.COA", "NKVGL.CFG"}) EXPECT_FALSE(fs::exists(kvgl_.dataFile(gone))) << gone;
}

}  // namespace
}  // namespace brisko::ledger
