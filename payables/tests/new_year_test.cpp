// The year's end over KVAP.INV's bytes: the year offered for the year-end copy and the checks
// set aside for the new year.
#include "payables/new_year.h"

#include <gtest/gtest.h>

#include "payables/tests/payables_test_files.h"
#include "platform/testing/temp_folder.h"
#include "runtime/text.h"

namespace brisko::payables {
namespace {

// The year functions work on the file's bytes as a vector, while the shared helper returns a
// string.
std::vector<std::uint8_t> bytesOf(const std::vector<PayablesInvRec>& records) {
  const std::string s = test::bytesOf(records);
  return {s.begin(), s.end()};
}

TEST(NewYear, TheOfferedYearIsTheMeanOfTheRecordsYears) {
  PayablesInvRec a = test::record("ACME", 100, true);
  // The paid record is given a check date and the open ones an invoice date.
  a.CheckDate = dayNumberOf(2005, 12, 30);
  PayablesInvRec b = test::record("ACME", 100, false);
  b.InvoiceDate = dayNumberOf(2005, 6, 1);
  PayablesInvRec c = test::record("ACME", 100, false);
  c.InvoiceDate = dayNumberOf(2006, 1, 2);
  const DayNumber today = dayNumberOf(2007, 1, 5);
  // The years add up to 6016; divided by 3 that is 2005.33, which comes back as 2005. Today's
  // year, 2007, plays no part while there are records.
  EXPECT_EQ(offeredYear(bytesOf({a, b, c}), test::cfgWith(1, {3}), today), 2005);
  // A year without records offers this year.
  EXPECT_EQ(offeredYear({}, test::cfgWith(1, {0}), today), 2007);
}

TEST(NewYear, ChecksSetAsideLeaveTheOldYearEndingTheRecordBefore) {
  std::vector<std::uint8_t> bytes = bytesOf({test::record("OLD", 1, true), test::record("CHK", 2, true),
                                             test::record("OPEN", 3, false), test::record("CHK2", 4, true)});
  // Period 1 is OLD alone; period 2, the current one, holds records 2 to 4.
  PayablesCfgRec cfg = test::cfgWith(2, {1, 4});
  // Changes both the bytes and the configuration in place. The result lists the checks first and
  // then the open invoice, whatever their order in the file.
  const std::vector<PayablesInvRec> carried = moveChecksAside(bytes, cfg);
  std::vector<std::string> codes;
  for (const PayablesInvRec& r : carried) codes.push_back(rtrimText(r.VendorCode));
  EXPECT_EQ(codes, (std::vector<std::string>{"CHK", "CHK2", "OPEN"}));
  // With its checks taken out, period 2 is dropped and its break cleared, so the old year ends
  // with period 1 at record 1.
  EXPECT_EQ(cfg.CurrentPeriod, 1);
  EXPECT_EQ(cfg.PeriodBreaks[2], 0);
  const std::string file(bytes.begin(), bytes.end());
  // OPEN moves up to record 2, at byte 65, and so remains in the old file as well as being carried
  // over. Record 3, at byte 130, is a freed slot whose code is filled with z.
  EXPECT_EQ(file.substr(65, 4), "OPEN");
  EXPECT_EQ(file.substr(130, 10), "zzzzzzzzzz");
}

// Killed after each rename of the year's switch, the folder is found, once recovered, holding
// the old year or the new one, never a mix.
TEST(NewYear, AKilledYearChangeIsFoundBeforeOrAfter) {
  testing::TempFolder dir;
  const std::vector<std::uint8_t> oldCfg = test::cfgWith(2, {1, 2}).encode();
  const std::vector<std::uint8_t> oldInv = bytesOf({test::record("OLD", 1, true), test::record("OPEN", 2, false)});
  // Restores the four files before each round. The year change adds no lasting file names, so
  // overwriting is enough.
  const auto write = [&] {
    dir.write("KVAP.CFG", std::string(oldCfg.begin(), oldCfg.end()));
    dir.write("KVAP.INV", std::string(oldInv.begin(), oldInv.end()));
    dir.write("PKVAP.CFG", "prior cfg");
    dir.write("PKVAP.INV", "prior inv");
  };
  const auto files = [&] {
    std::vector<std::string> out;
    for (const char* name : {"KVAP.CFG", "KVAP.INV", "PKVAP.CFG", "PKVAP.INV"}) out.push_back(dir.read(name));
    return out;
  };
  write();
  const std::vector<std::string> before = files();
  std::vector<std::uint8_t> newCfg;
  ASSERT_FALSE(startNewYear(dir.path(), oldCfg, oldInv, {test::record("OPEN", 2, false)}, newCfg));
  const std::vector<std::string> after = files();
  // The old year's files take the place of the prior ones byte for byte, and the new invoice file
  // holds just the one carried record of 65 bytes.
  EXPECT_EQ(after[2], before[0]);
  EXPECT_EQ(after[3], before[1]);
  EXPECT_EQ(after[1].size(), 65u);
  for (int stop = 1; stop <= 3; ++stop) {
    write();
    startNewYear(dir.path(), oldCfg, oldInv, {test::record("OPEN", 2, false)}, newCfg, stop);
    // Recovery is given the same list of files as the year's switch; a false result means no
    // error.
    ASSERT_FALSE(recoverFileSwitch(dir.path(), yearFiles()));
    const std::vector<std::string> found = files();
    EXPECT_TRUE(found == before || found == after) << "stopped after " << stop;
    // Comparing the four contents would miss a leftover temporary file or journal, so the entries
    // are counted too.
    EXPECT_EQ(dir.entryCount(), 4) << "stopped after " << stop;
  }
}

}  // namespace
}  // namespace brisko::payables
