// KVAP through the damaged-input harness: its configuration, invoices and checks, vendors and
// memos, and the ledger's chart and files it reads the cash balance from.
#include <gtest/gtest.h>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "platform/testing/temp_folder.h"
#include "runtime/day_date.h"
#include "tests/robustness/harness.h"
#include "tests/robustness/record_bytes.h"

namespace brisko::robustness {
namespace {

// Two bank transactions to import.
const std::string kQif =
    "!Type:Bank\r\nD03/01/06\r\nT-25.00\r\nN1002\r\nPCity Water\r\n^\r\nD03/02/06\r\nT-10.50\r\nPACME\r\n^\r\n";

// Offsets are literals that must follow the layout PayablesCfgRec encodes, since the compiler
// cannot notice a field that moves. The last entry shows the fit with the file table:
// ReportDateChoice at 1362 takes 2 bytes and ends at 1364, the record length given for KVAP.CFG.
std::vector<CountField> payablesCfgFields() {
  std::vector<CountField> f = {{"FormsFontSize", 150, 2, 72},     {"CurrentPeriod", 158, 2, 59},
                               {"TopMarginHalfLines", 284, 2, 20}, {"CheckType", 290, 2, 15},
                               {"WindowLeft", 339, 2, 32767},      {"WindowTop", 341, 2, 32767},
                               {"ReportFontSize", 877, 2, 72},     {"DataVersion", 885, 2, 2006},
                               {"FormsBin", 889, 2, 7},            {"AutoBackup", 893, 2, 1},
                               {"ReportDateChoice", 1362, 2, 1}};
  // The used slots of the valid folder, the first free one and the two ends.
  for (int slot : {0, 1, 2, 3, 60}) {
    // Two-byte slots start at 160, right behind CurrentPeriod (158 and 159). Slot 2 lies at 160 +
    // 2 * 2 = 164 and slot 60 at 280, which still ends before TopMarginHalfLines at 284. The slot
    // number in the name keeps the variants of different slots apart.
    f.push_back({"PeriodBreak(" + std::to_string(slot) + ")", 160 + 2 * static_cast<std::size_t>(slot), 2, 32760});
  }
  return f;
}

// Builds one invoice with fixed dates and number, so that a caller states just what differs.
// `paid` sets the check date and check number together; a record with one but not the other would
// not be a valid start. `marked` is independent of it.
PayablesInvRec record(const char* vendor, const char* account, std::int64_t cents, bool paid, bool marked = false) {
  PayablesInvRec r;
  r.VendorCode = vendor;
  r.InvoiceDate = dayNumberOf(2006, 2, 1);
  r.DueDate = dayNumberOf(2006, 3, 3);
  // Day 0 stands for no check yet and goes with the empty check number below.
  r.CheckDate = paid ? dayNumberOf(2006, 2, 20) : 0;
  r.InvoiceNumber = "INV";
  r.Account = account;
  r.Amount = Currency::fromCents(cents);
  r.CheckNumber = paid ? "1001" : "";
  // A set flag is stored as -1 and a clear one as 0, which is why the file table gives Marked an
  // upper limit of 0.
  r.Marked = marked ? -1 : 0;
  return r;
}

// The accounts built here share type 1 and level 1; number, description and balance forward are
// what vary. The amount is in cents, so 100000 is a forward of 1,000.00.
LedgerCoaRec account(const char* number, const char* description, std::int64_t forwardCents) {
  LedgerCoaRec a;
  a.Account = number;
  a.Description = description;
  a.AccountType = 1;
  a.TotalLevel = 1;
  a.BalanceForward = Currency::fromCents(forwardCents);
  return a;
}

// One ledger transaction on a fixed day in January 2006. The sign carries the side, so a balanced
// pair is two calls with opposite amounts.
LedgerTrnRec entry(const char* accountNumber, std::int64_t cents) {
  LedgerTrnRec e;
  e.Description = "Entry";
  e.TrnDate = dayNumberOf(2006, 1, 15);
  e.Account = accountNumber;
  e.Amount = Currency::fromCents(cents);
  return e;
}

// Joins three parts that must agree: the file table, the writer of those files and the walk
// through them. The writer produces all twelve files of the table, so a new row needs a matching
// write, and a changed record length must be changed in both places.
ProgramProfile kvapProfile() {
  ProgramProfile p;
  p.program = "KVAP";
  // A row holds name, record length, capacity and fields. Limits of index fields follow the file
  // they point into: MemoRecord stops at 4600, the capacity of KVAP.MEM, and the period breaks at
  // 32760, the capacity of the invoice and transaction files. The import text has no records, so
  // it counts as one record as long as the text itself.
  p.files = {
      {"KVAP.CFG", 1364, 1, payablesCfgFields()},
      {"KVAP.INV", 65, 32760,
       {{"InvoiceDate", 10, 4, kLastDay},
        {"DueDate", 14, 4, kLastDay},
        {"CheckDate", 18, 4, kLastDay},
        {"Amount", 40, 8, kNoBound},
        {"Marked", 53, 2, 0}}},
      {"KVAP.VND", 190, 4600,
       {{"Form1099Type", 150, 2, 2},
        {"AutoAmount1", 156, 8, kNoBound},
        {"AutoDay1", 180, 2, 31},
        {"AutoDay2", 182, 2, 31},
        {"MemoRecord", 184, 2, 4600}}},
      {"KVAP.MEM", 92, 4600, {}},
      {"KVGL.COA", 67, 32717,
       {{"AccountType", 39, 2, 9}, {"TotalLevel", 41, 2, 9}, {"TitleType", 43, 2, 5}, {"BalanceForward", 45, 8, kNoBound}}},
      {"KVGL.CFG", 1262, 1,
       {{"CurrentPeriod", 34, 2, 15}, {"PeriodBreak(1)", 452, 2, 32760}, {"PeriodBreak(2)", 454, 2, 32760}}},
      {"KVGL.TRN", 52, 32760, {{"TrnDate", 30, 4, kLastDay}, {"Amount", 38, 8, kNoBound}}},
      // The prior year the report screen lists and the 1099 totals read.
      {"PKVAP.CFG", 1364, 1,
       {{"CurrentPeriod", 158, 2, 59}, {"PeriodBreak(1)", 162, 2, 32760}, {"PeriodBreak(2)", 164, 2, 32760}}},
      {"PKVAP.INV", 65, 32760, {{"CheckDate", 18, 4, kLastDay}, {"Amount", 40, 8, kNoBound}}},
      {"KVPR.EMP", 280, 32760, {{"EmployeeKey", 106, 4, kNoBound}}},
      {"KVPR.PRC", 145, 32760,
       {{"CheckDate", 9, 4, kLastDay}, {"ImportedToPayables", 13, 2, 0}, {"NetPay", 129, 8, kNoBound}}},
      {"KVAP.QIF", kQif.size(), 1, {}},
  };
  // Captures nothing, so the profile can be returned and the writer called later without a
  // dangling reference. File names are appended directly because the folder path already ends in a
  // slash.
  p.writeValidFolder = [](const std::string& data) {
    PayablesCfgRec cfg = PayablesCfgRec::newFile();
    cfg.CompanyName1 = "Lakeside Books";
    cfg.CurrentPeriod = 2;
    cfg.PeriodBreaks[1] = 2;
    // The break of the current period equals the number of invoices written below, five. Adding an
    // invoice means moving it, or the undamaged folder no longer agrees with itself.
    cfg.PeriodBreaks[2] = 5;
    cfg.AutoBackup = 0;
    const std::vector<std::uint8_t> raw = cfg.encode();
    // Built from the iterator range, so zero bytes inside the record are kept; a conversion from a
    // C string would stop at the first one.
    testing::writeFile(data + "KVAP.CFG", std::string(raw.begin(), raw.end()));
    // Three paid and two open invoices, one of the open ones marked, spread over both vendors. By
    // the breaks above, the first two fall to period 1 and the other three to period 2.
    testing::writeFile(data + "KVAP.INV",
                       recordBytes(std::vector{record("ACME", "520", 4000, true), record("BOLT", "520", 2500, true),
                                           record("ACME", "520", 6000, true), record("ACME", "520", 3000, false, true),
                                           record("BOLT", "520", 2000, false)}));
    std::vector<VendorRec> vendors(2);
    std::vector<VendorMemoRec> memos;
    const char* const codes[] = {"ACME", "BOLT"};
    for (int i = 0; i < 2; ++i) {
      vendors[i].Code = codes[i];
      vendors[i].NameLine1 = std::string(codes[i]) + " Supply";
      vendors[i].DefaultAccount = "520";
      vendors[i].AutoAmount1 = Currency::fromCents(10000);
      vendors[i].AutoAccount1 = "520";
      // The two vendors differ on purpose of coverage: one has a day of the month, the other -1,
      // which is no day at all.
      vendors[i].AutoDay1 = static_cast<std::int16_t>(i == 0 ? 15 : -1);
      // Memo numbers start at 1: vendor 0 gets 1 and vendor 1 gets 2. This holds because the loop
      // appends one memo per vendor in the same order.
      vendors[i].MemoRecord = static_cast<std::int16_t>(i + 1);
      vendors[i].Form1099Type = static_cast<std::int16_t>(i + 1);
      memos.push_back(VendorMemoRec::defaults(codes[i]));
    }
    testing::writeFile(data + "KVAP.VND", recordBytes(vendors));
    testing::writeFile(data + "KVAP.MEM", recordBytes(memos));
    // Account 520 must be in the chart, since the invoices and the vendors' defaults name it.
    testing::writeFile(data + "KVGL.COA", recordBytes(std::vector{account("103", "Cash in Bank", 100000),
                                                              account("310", "Accounts Payable", 0),
                                                              account("520", "Rent", 0)}));
    LedgerCfgRec ledger = LedgerCfgRec::defaults();
    ledger.CurrentPeriod = 1;
    // Two transactions follow in KVGL.TRN, so period 1 ends at record 2.
    ledger.PeriodBreaks[1] = 2;
    const std::vector<std::uint8_t> ledgerRaw = ledger.encode();
    testing::writeFile(data + "KVGL.CFG", std::string(ledgerRaw.begin(), ledgerRaw.end()));
    // The amounts, 250.00 and -250.00, cancel, so the ledger is in balance.
    testing::writeFile(data + "KVGL.TRN", recordBytes(std::vector{entry("103", 25000), entry("520", -25000)}));
    PayablesCfgRec prior = PayablesCfgRec::newFile();
    prior.CurrentPeriod = 1;
    // Again the break matches the record count: two invoices in PKVAP.INV.
    prior.PeriodBreaks[1] = 2;
    const std::vector<std::uint8_t> priorRaw = prior.encode();
    testing::writeFile(data + "PKVAP.CFG", std::string(priorRaw.begin(), priorRaw.end()));
    testing::writeFile(data + "PKVAP.INV",
                       recordBytes(std::vector{record("ACME", "520", 1500, true), record("BOLT", "520", 700, true)}));
    // A paycheck of payroll's not yet imported: the load offers it.
    PayrollEmpRec employee;
    employee.EmpName = "John A Smith";
    employee.EmployeeKey = 123456789;
    PayrollPrcRec paycheck;
    // The same key as the employee's above; it is the link by which a paycheck finds its name, so
    // change both together.
    paycheck.EmployeeKey = 123456789;
    paycheck.CheckNumber = "1001";
    paycheck.CheckDate = dayNumberOf(2006, 2, 24);
    paycheck.Amounts[kNetPay] = Currency::fromCents(71579);
    testing::writeFile(data + "KVPR.EMP", recordBytes(std::vector{employee}));
    testing::writeFile(data + "KVPR.PRC", recordBytes(std::vector{paycheck}));
    testing::writeFile(data + "KVAP.QIF", kQif);
  };
  // The literals join into one script, so a step without its line break would run into the next.
  // An answer or input stands right after the step that calls up its dialog, and Esc or Cancel
  // leaves a window before the next menu step. The import comes last, after the reports have been
  // run on the books as written.
  p.walk =
      "menu \"File/Where am I?\"\n"
      "menu Configure\n"
      "type 5 into Acct(8) on CfgFrm\n"
      "menu Invoices\n"
      "click CmdIns on InvFrm\n"
      "click CmdIns on InvFrm\n"
      "type * into VScroll1 on InvFrm\n"
      "menu \"Checks and Deposits\"\n"
      "click CmdIns on CheckFrm\n"
      "click CmdIns on CheckFrm\n"
      "menu Reports\n"
      "click PAll on ReportFrm\n"
      "click TY(1) on ReportFrm\n"
      "click Check1(0) on ReportFrm\n"
      "click Check1(1) on ReportFrm\n"
      "click Check1(2) on ReportFrm\n"
      "click Check1(3) on ReportFrm\n"
      "click Check1(4) on ReportFrm\n"
      "click Check1(5) on ReportFrm\n"
      "click CmdAll on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "input 5\n"
      "answer enter\n"
      "type {Esc} into ReportLst on ReportViewer\n"
      "menu COA\n"
      "click CmdIns on CoaFrm\n"
      "click CmdIns on CoaFrm\n"
      "menu Vendors\n"
      "click CmdTotal on VndFrm\n"
      "input ALL\n"
      "answer enter\n"
      "click CmdAdd on VndFrm\n"
      "menu \"File/Quick Check\"\n"
      "click CmdCancel on QCheck\n"
      "menu Configure\n"
      "menu \"File/Import KVAP.QIF\"\n"
      "answer enter\n";
  p.outputs = {"Temp.Txt"};
  // Kept apart from the walk because saving may change files: by then the walk has reached its end
  // and such changes are allowed.
  p.exit = "menu \"File/Save and Exit\"";
  return p;
}

// One test covers all the variants. It also fails when the undamaged folder does not get through
// the walk, so a renamed control shows up here even if no damaged copy fails.
TEST(Robustness, KvapNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvapProfile());
  // Printed before the check, which by itself would say no more than true or false.
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
