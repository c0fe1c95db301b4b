// Payables' loading without a screen: the configuration file, the ledger's cash balance, and
// the texts the start shows.
#include "payables/payables_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "payables/tests/payables_test_files.h"

namespace brisko::payables {
namespace {

using test::account;
using test::entry;

// The record comes back upgraded; writing it is the caller's, once the files it goes with
// have been checked.
TEST(PayablesConfigLoad, AnEmptyOrOlderFileComesBackUpgradedAndUnwritten) {
  testing::TempFolder dir;
  PayablesCfgLoad load = loadPayablesConfig(dir.path());
  ASSERT_FALSE(load.error);
  EXPECT_TRUE(load.cfg.rewrite);
  EXPECT_EQ(PayablesCfgRec::fromBytes(ConstBytes(load.cfg.raw)).CompanyName1, fixedText("Your Company Name", 32));
  // The upgraded record exists in memory alone; rewrite tells the caller that it still has to be
  // saved.
  EXPECT_EQ(dir.read("KVAP.CFG"), "");

  const std::vector<std::uint8_t> full = PayablesCfgRec::newFile().encode();
  // Cutting the record to its first 887 bytes makes it pass for an older file, which also asks for
  // the two memo conversions.
  const std::string older(full.begin(), full.begin() + 887);
  dir.write("KVAP.CFG", older);
  load = loadPayablesConfig(dir.path());
  ASSERT_FALSE(load.error);
  EXPECT_TRUE(load.cfg.rewrite);
  EXPECT_TRUE(load.cfg.clearVendorMemoNumbers);
  EXPECT_TRUE(load.cfg.convertMemos);
  EXPECT_EQ(PayablesCfgRec::fromBytes(ConstBytes(load.cfg.raw)).FormsBin, 7);
  EXPECT_EQ(dir.read("KVAP.CFG"), older);

  PayablesCfgRec later = PayablesCfgRec::newFile();
  // Data from a later version is loaded without asking for a rewrite, so it is not turned back
  // into this version's form.
  later.DataVersion = 2007;
  test::writeCfg(dir.path(), later);
  EXPECT_FALSE(loadPayablesConfig(dir.path()).cfg.rewrite);
}

// Cash account "103 " brought forward 1,000.00; the ledger's breaks 2, 3, 0.
class CashBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Accounts are numbered from 1. The blank record fills index 0 and is not part of ChartCount.
    chart_.ChartAccounts = {LedgerCoaRec{}, account("103", "Cash", 100000), account("520", "Rent")};
    chart_.ChartCount = 2;
    LedgerCfgRec cfg = LedgerCfgRec::defaults();
    cfg.PeriodBreaks[1] = 2;
    cfg.PeriodBreaks[2] = 3;
    const std::vector<std::uint8_t> b = cfg.encode();
    dir_.write("KVGL.CFG", std::string(b.begin(), b.end()));
    // The fourth entry, 999.00 on the cash account, lies beyond the last break at record 3. Were
    // it counted, the balance would be plainly wrong.
    dir_.write("KVGL.TRN",
               test::bytesOf(std::vector{entry("103", 25000), entry("520", -25000), entry("103", -10000),
                                         entry("103", 99900)}));
  }
  testing::TempFolder dir_;
  shell::Chart chart_;
};

TEST_F(CashBalanceTest, ForwardBalancePlusPostedEntriesUpToTheLastBreak) {
  const CashBalance cash = ledgerCashBalance(dir_.path(), chart_, "103 ");
  ASSERT_FALSE(cash.error);
  EXPECT_FALSE(cash.damaged);
  // 1,000.00 brought forward, plus 250.00, less 100.00. The entry on 520 belongs to another
  // account and record 4 is not posted.
  EXPECT_EQ(cash.balance, Currency::fromCents(115000));
}

TEST_F(CashBalanceTest, AnAccountOutsideTheChartLeavesTheLedgerAlone) {
  // A folder without ledger files shows whether the call touched the disk: an account missing from
  // the chart gives a zero balance before any file is created.
  testing::TempFolder empty;
  const CashBalance cash = ledgerCashBalance(empty.path(), chart_, "999 ");
  EXPECT_EQ(cash.balance, Currency());
  EXPECT_EQ(empty.entryCount(), 0);
  // With the account, missing ledger files are made empty.
  EXPECT_EQ(ledgerCashBalance(empty.path(), chart_, "103 ").balance, Currency::fromCents(100000));
  EXPECT_TRUE(empty.exists("KVGL.CFG"));
  EXPECT_TRUE(empty.exists("KVGL.TRN"));
}

TEST_F(CashBalanceTest, ALedgerFileThatCannotHoldItsTableIsDamage) {
  const std::string trn = dir_.read("KVGL.TRN");
  // The first has one byte more than four whole records; the second holds two records although the
  // breaks reach record 3. Both have to be reported as damage, not summed as far as they go.
  for (const std::string& damaged : {trn + "x", trn.substr(0, 2 * LedgerTrnRec::kLength)}) {
    dir_.write("KVGL.TRN", damaged);
    EXPECT_TRUE(ledgerCashBalance(dir_.path(), chart_, "103 ").damaged) << damaged.size();
  }
  // Something else in a file's place is never read: a device would never end.
  for (const char* name : {"KVGL.CFG", "KVGL.TRN"}) {
    // A new folder for each name, so the ledger's other file is simply missing and the damage
    // comes from the one under test.
    testing::TempFolder other;
    std::filesystem::create_symlink("/dev/zero", other.file(name));
    EXPECT_TRUE(ledgerCashBalance(other.path(), chart_, "103 ").damaged) << name;
    // Removes the link itself, not the device behind it, which frees the name for the directory.
    std::filesystem::remove(other.file(name));
    std::filesystem::create_directory(other.file(name));
    EXPECT_TRUE(ledgerCashBalance(other.path(), chart_, "103 ").damaged) << name;
  }
}

TEST(PayablesTexts, WhereAmI) {
  WhereAmI w;
  w.period = 3;
  w.invoices = 2;
  w.checks = 5;
  w.accrual = true;
  w.transactions = 41;
  // The counts follow a fixed indent of ten blanks and are not right-aligned, so 2 and 41 start in
  // the same column. With no backup date set, the text says "unknown".
  EXPECT_EQ(whereAmIText(w),
            "Accounting Period Number:  3\n          2 Invoices\n          5 Checks\n\n"
            "Accounting Year:  Accrual Method\n          41 transactions\n\nLast Backup:  unknown");
  w.accrual = false;
  w.lastBackup = "01/01/06";
  const std::string text = whereAmIText(w);
  // Without accrual the method is left out together with its blanks, and the line ends at the
  // colon.
  EXPECT_EQ(text.substr(text.find("Accounting Year")),
            "Accounting Year:\n          41 transactions\n\nLast Backup:  01/01/06");
  // The data's year comes from the argument, while the program's year is part of the text.
  EXPECT_EQ(dataVersionQuestion(2007),
            "Using 2007 data with the 2006 program may cause data loss.\n\nContinue anyway?");
}

}  // namespace
}  // namespace brisko::payables
