// KVGL through the damaged-input harness: its configuration, chart and transactions, and the
// payables files its report screen previews, on a balanced two-period ledger.
#include <gtest/gtest.h>

#include "formats/payables/payables_inv_rec.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

std::vector<CountField> ledgerCfgFields() {
  std::vector<CountField> f = {{"CurrentPeriod", 34, 2, 15},       {"ReportFontSize", 36, 2, 72},
                               {"OmitTrnDescriptions", 38, 2, 0},  {"TopMarginHalfLines", 448, 2, 20},
                               {"WindowLeft", 508, 2, 32767},      {"WindowTop", 510, 2, 32767},
                               {"DataVersion", 775, 2, 2006},      {"AutoBackup", 791, 2, 1},
                               {"ReportDateChoice", 1260, 2, 1}};
  // The used slots of the fixture, the first free one and the two ends.
  for (int slot : {0, 1, 2, 3, 15, 16}) {
    f.push_back({"PeriodBreak(" + std::to_string(slot) + ")", 450 + 2 * static_cast<std::size_t>(slot), 2, 32760});
  }
  return f;
}

ProgramProfile kvglProfile() {
  ProgramProfile p;
  p.program = "KVGL";
  p.files = {
      {"KVGL.CFG", 1262, 1, ledgerCfgFields()},
      {"KVGL.COA", 67, 32717,
       {{"PriorYearPct", 4, 8, kNoBound},
        {"AccountType", 39, 2, 9},
        {"TotalLevel", 41, 2, 9},
        {"TitleType", 43, 2, 5},
        {"BalanceForward", 45, 8, kNoBound}}},
      {"KVGL.TRN", 52, 32760, {{"YtdFlag", 28, 2, 0}, {"TrnDate", 30, 4, kLastDay}, {"Amount", 38, 8, kNoBound}}},
      {"KVAP.CFG", 1364, 1,
       {{"AccrualPosting", 156, 2, 1},
        {"PayablesPeriod", 158, 2, 60},
        {"PayablesBreak(1)", 162, 2, 32760},
        {"PayablesBreak(2)", 164, 2, 32760}}},
      {"KVAP.INV", 65, 32760, {{"CheckDate", 18, 4, kLastDay}, {"Amount", 40, 8, kNoBound}, {"Marked", 53, 2, 0}}},
      {"KVDATE.DAT", 6110, 1, {{"BackupDay", 6062, 4, kLastDay}}},
  };
  p.writeValidFolder = [](const std::string& data) {
    ledger::e2e::writeLedger(data, ledger::fixture::chart(), ledger::fixture::entries(), ledger::fixture::breaks(), 2);
    std::vector<std::uint8_t> cfg(1364, 0);
    putText(Bytes(cfg), 140, 4, "210");
    putText(Bytes(cfg), 144, 4, "110");
    putI16(Bytes(cfg), 158, 1);
    putI16(Bytes(cfg), 162, 2);
    testing::writeFile(data + "KVAP.CFG", std::string(cfg.begin(), cfg.end()));
    std::string inv;
    for (auto [vendor, account, cents] : {std::tuple{"ACME", "500", 4000}, std::tuple{"BOLT", "120", 2500}}) {
      PayablesInvRec r;
      r.VendorCode = vendor;
      r.CheckDate = dayNumberOf(2006, 2, 20);
      r.CheckNumber = "1001";
      r.Account = account;
      r.Amount = Currency::fromCents(cents);
      std::vector<std::uint8_t> b(PayablesInvRec::kLength);
      r.encode(Bytes(b));
      inv.append(b.begin(), b.end());
    }
    testing::writeFile(data + "KVAP.INV", inv);
    // The note of the last backup, which "Where am I?" shows.
    std::vector<std::uint8_t> note(6110, 0);
    putI32(Bytes(note), 6062, dayNumberOf(2006, 2, 28));
    putText(Bytes(note), 6090, 20, "02/28/2006 5:15 PM");
    testing::writeFile(data + "KVDATE.DAT", std::string(note.begin(), note.end()));
  };
  // The report screen's check boxes stay clickable while a run goes on; waiting for the date
  // box, which a run disables, starts each next step after the run.
  const std::string afterRun = "click DateTxt on ReportFrm\n";
  std::string tickAll;
  for (int i = 0; i < 7; ++i) tickAll += "click Check1(" + std::to_string(i) + ") on ReportFrm\n";
  p.walk =
      "menu \"File/Where am I?\"\n"
      "menu Transactions\n"
      "menu \"Chart of Accounts\"\n"
      "click BalOp(1) on CoaFrm\n"
      "click BalOp(0) on CoaFrm\n"
      "menu \"Bank Reconciliation\"\n"
      "click CmdAll on BankRecFrm\n"
      "click CmdReset on BankRecFrm\n"
      "menu Reports\n"
      "click PAll on ReportFrm\n" +
      tickAll +
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "type {Esc} into ReportLst on ReportViewer\n" +
      afterRun + tickAll +
      "click PrintType(0) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "choose 1\n" +
      afterRun +
      "click Check1(0) on ReportFrm\n"
      "click Check1(7) on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "input 0\n"
      "type {Esc} into ReportLst on ReportViewer\n" +
      afterRun +
      // The payables entries alone, the last choice of the period list.
      "type {End} into PeriodLst on ReportFrm\n"
      "click Check1(0) on ReportFrm\n"
      "click Check1(5) on ReportFrm\n"
      "click PrintType(0) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "choose 1\n" +
      afterRun +
      // Last: the screen where a damaged period table is repaired.
      "menu \"File/Change Period Breaks\"\n";
  p.exit = "menu \"File/Save and Exit\"";
  p.outputs = {"Temp.Txt", "KVGL.REC"};
  p.extraVariants = {"KVGL.CFG field:ReportFontSize@1=72,OmitTrnDescriptions@1=-1"};
  return p;
}

TEST(Robustness, KvglNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvglProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
