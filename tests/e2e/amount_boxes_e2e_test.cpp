// Every amount box of every program that takes a typed decimal amount, typed into key by key
// as a clerk types (the forms layer's key events) and saved as the screen saves: the file
// holds the amount as typed. A box whose limit is below 1234.56 takes an amount within it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "formats/payroll/payroll_cfg_rec.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "payables/tests/payables_test_files.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/entry/tax_deposit_file.h"
#include "payroll/program/tests/payroll_test_records.h"
#include "payroll/reports/tax_form_info.h"
#include "platform/testing/program_run.h"
#include "receivables/plain_layouts.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::readFile;

// Reads the whole file into memory and cuts it into back-to-back records of `length` bytes, each
// handed to `decode`. Records come out in file order, which firstCheck and the tax deposit row
// rely on when they take the front one.
template <typename Rec>
std::vector<Rec> recordsIn(const std::string& path, std::size_t length, Rec (*decode)(ConstBytes)) {
  const std::string raw = readFile(path);
  std::vector<Rec> out;
  // The test on at + length keeps each slice inside the text, so a tail shorter than a record is
  // dropped: 150 bytes at length 65 give records at 0 and 65 and leave the last 20 unread.
  // `length` must be above zero, or `at` would not advance.
  for (std::size_t at = 0; at + length <= raw.size(); at += length) {
    out.push_back(decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + at, length)));
  }
  return out;
}

// The field of the first record of the file that `matches`, as `field` writes it; "none"
// without one.
template <typename Rec>
std::string storedField(const std::string& path, Rec (*decode)(ConstBytes), const std::function<bool(const Rec&)>& matches,
                        const std::function<std::string(const Rec&)>& field) {
  // The step is Rec::kLength, so this serves record types whose length in the file is that
  // constant; typedCustomer walks its file by kFileLength instead.
  for (const Rec& r : recordsIn<Rec>(path, Rec::kLength, decode)) {
    // The first match wins, so the predicate has to pick out something the books do not already
    // hold, such as the code TYPED or the reference T-3.
    if (matches(r)) return field(r);
  }
  // No row types "none", so a record that was not saved shows up as a failed comparison in the
  // test, with this word in its message.
  return "none";
}

// Two decimals are written even when they are zero, and no thousands separator, so the text can be
// compared directly with what a script typed: 1234.56 gives "1234.56", while a stored 1234.5 would
// give "1234.50" and fail.
std::string money(Currency c) { return formatNumber(c, "0.00"); }
// A stored single as the user typed it.
std::string single(float f) { return formatSingle(f, ""); }

// ---- the programs' folders

void ledgerBooks(ProgramRun& kvgl) {
  using ledger::fixture::account;
  using ledger::fixture::entry;
  PeriodBreaks breaks;
  // The 2 equals the number of entries written just below; keep the two in step when adding
  // entries.
  breaks[1] = 2;
  // The two entries cancel out, 12500 on account 600 against -12500 on 103, so the ledger is in
  // balance before a script types into it. Account codes are padded to four characters here,
  // whereas the scripts type them without the blank.
  ledger::e2e::writeLedger(kvgl.data(),
                           {account("103 ", "Bank", 1, 1, 0, 50000), account("300 ", "Retained Earnings", 2, 1, 0),
                            account("400 ", "Sales", 3, 1, 0), account("600 ", "Rent", 6, 1, 0)},
                           {entry("600 ", 12500, "Rent", "1001", 5), entry("103 ", -12500, "Rent", "1001", 5)}, breaks, 1);
}

// Gives KVAP a chart, one vendor, one invoice and a configuration. The scripts lean on these
// codes: they type ACME as the vendor and 520 as the account, so renaming either here breaks the
// invoice and check rows.
void payablesBooks(ProgramRun& kvap) {
  // The chart of accounts carries the ledger's file name although KVAP is the program run, because
  // payables reads and edits that same file; its Prior Year % row is read back from it.
  testing::writeFile(kvap.dataFile("KVGL.COA"),
                     payables::test::bytesOf(std::vector{payables::test::account("103", "Cash in Bank", 500000),
                                                         payables::test::account("520", "Rent")}));
  testing::writeFile(kvap.dataFile("KVAP.VND"),
                     payables::test::bytesOf(std::vector{payables::test::vendor("ACME", "Acme Supply")}));
  testing::writeFile(kvap.dataFile("KVAP.INV"),
                     payables::test::bytesOf(std::vector{payables::test::record("ACME", 10000, true)}));
  // The list passed to cfgWith holds 1, matching the single record written to KVAP.INV above.
  // Adding an invoice means changing this number too.
  PayablesCfgRec cfg = payables::test::cfgWith(1, {1});
  cfg.NextCheckNumber = "1001";
  payables::test::writeCfg(kvap.data(), cfg);
}

// The amount of the payables record whose `key` (vendor code or invoice number) is `value`.
std::string payablesAmount(const ProgramRun& kvap, std::string PayablesInvRec::*key, const std::string& value) {
  // The key is a pointer to a member, so one loop can search by VendorCode for the quick check and
  // by InvoiceNumber for the invoice and check rows. Stored texts are trimmed on the right before
  // comparing, and the first match is taken.
  for (const PayablesInvRec& r : payables::test::readInv(kvap.dataFile("KVAP.INV"))) {
    if (rtrimText(r.*key) == value) return money(r.Amount);
  }
  return "none";
}

std::string priorYearPct(const ProgramRun& run, const std::string& account) {
  // The record type is named explicitly because a lambda cannot be deduced as a std::function
  // parameter; without it the call would not compile.
  return storedField<LedgerCoaRec>(
      run.dataFile("KVGL.COA"), &LedgerCoaRec::fromBytes,
      [&](const LedgerCoaRec& a) { return rtrimText(a.Account) == account; },
      [](const LedgerCoaRec& a) { return money(a.PriorYearPct); });
}

// Finds the customer that the newCustomer steps add. It has its own loop because the record's
// length in the file is kFileLength and its decoder is fromBytes.
CustomerRec typedCustomer(const ProgramRun& kvar) {
  const std::string raw = readFile(kvar.dataFile("KVAR.CUS"));
  for (std::size_t at = 0; at + CustomerRec::kFileLength <= raw.size(); at += CustomerRec::kFileLength) {
    CustomerRec c = CustomerRec::fromBytes(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + at, CustomerRec::kFileLength));
    // The script types the code in lower case, "typed", and it is sought here in capitals, so the
    // customer rows also depend on the code box or the save raising the case.
    if (rtrimText(c.Code) == "TYPED") return c;
  }
  // With no such customer a default record is returned, so the row fails on its amount and not on
  // a missing record.
  return {};
}

// The books of the receivables fixture, with the plain-paper layouts KVAR ships beside it.
void receivablesBooks(ProgramRun& kvar) {
  for (const receivables::PlainLayout& layout : receivables::plainLayouts()) {
    const std::vector<std::uint8_t> bytes = receivables::layoutFileBytes(layout.records);
    testing::writeFile(kvar.programFile(layout.fileName), std::string(bytes.begin(), bytes.end()));
  }
  receivables::fixture::writeBooks(kvar.data(), kvar.programFile(""));
}

// Ann Able, paid 25.00 an hour, no check yet, and a folder whose slots and other income take
// typed amounts: slot 0 State WH, slot 1 Misc Ded (typed per check), slot 2 Fixed Ded 1;
// other income Bonus.
void payrollBooks(ProgramRun& kvpr) {
  PayrollCfgRec cfg;
  // The defaults go in first and the fields below are set over them; calling this later could undo
  // those settings.
  payroll::setNewConfigDefaults(cfg);
  cfg.DataVersion = 2005;
  cfg.EmployerName = "ACME TOOL CO";
  // Positions matter more than the values here: the type and heading at one index describe the
  // same slot. Misc Ded stands at index 1, which is why its row reads Amounts[kDedSlot0 + 1].
  cfg.DedSlotType = {2, 1, 14, 0, 0, 0, 0, 0};
  cfg.DedSlotHeading = {"State WH", "Misc Ded", "Fxd Ded 1", "", "", "", "", ""};
  // The first place is the one the Bonus row types into as OtherIncTxt(0) and reads back as
  // OtherIncome[0].
  cfg.OtherIncomeType = {3, 0, 0, 0};
  cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
  cfg.EmployerTaxLimit = {7000, 7000, 0, 0};
  // SUI at index 1 starts at 3.4, and the employer tax row types 3.45678 over it, so finding the
  // typed figure proves that the box was saved.
  cfg.EmployerTaxRate = {0.8f, 3.4f, 0, 0};
  cfg.FormsPrinter = cfg.ReportPrinter = "DEFAULT PRINTER";
  // The buffer is given its full length before encode, which writes into the bytes it is handed.
  std::vector<std::uint8_t> raw(PayrollCfgRec::kLength);
  cfg.encode(raw);
  testing::writeFile(kvpr.dataFile("KVPR.CFG"), std::string(raw.begin(), raw.end()));
  PayrollEmpRec ann = payroll::test::employee(111223333, "Ann", "Able");
  // The rate decides whether a typed deduction fits in the pay: the Misc Ded row enters 80 hours,
  // so gross is 80 x 25 = 2000.00, above the 1234.56 deducted, where 40 hours would give only
  // 1000.00.
  ann.PayRate = 25;
  ann.StateTable = "CA";
  testing::writeFile(kvpr.dataFile("KVPR.EMP"), payroll::test::fileOf(std::vector{ann}));
  // The paycheck file starts empty, so the first record found after a run is the check that the
  // script entered.
  testing::writeFile(kvpr.dataFile("KVPR.PRC"), "");
  const fs::path config = kvpr.root() / "config";
  fs::create_directories(config);
  // Points the program's per-user settings into this run's own folder, where taxFormEntries later
  // looks for them. It keeps the rows apart from each other and from the settings of whoever runs
  // the test.
  kvpr.setEnv("XDG_CONFIG_HOME", config.string());
  kvpr.setEnv("BRISKO_PRINT_RECORD", (kvpr.root() / "print.rec").string());
}

// The same with Ann's check of 15 March 2005, for the year's forms.
void payrollYearBooks(ProgramRun& kvpr) {
  // This has to come first, because payrollBooks writes an empty KVPR.PRC and would wipe out the
  // check added below.
  payrollBooks(kvpr);
  // The gross is in cents, so 100000 is 1000.00. The date is tied to the 941 script, which clicks
  // the period item 03/15/2005 in the report list.
  PayrollPrcRec check = payroll::test::paycheck(111223333, dayNumberOf(2005, 3, 15), 100000);
  check.CheckNumber = "1000";
  testing::writeFile(kvpr.dataFile("KVPR.PRC"), payroll::test::fileOf(std::vector{check}));
}

// Answers the earliest record in the file, which is the script's own check only in books that
// start without any, as payrollBooks leaves them.
PayrollPrcRec firstCheck(const ProgramRun& kvpr) {
  const std::vector<PayrollPrcRec> checks =
      recordsIn<PayrollPrcRec>(kvpr.dataFile("KVPR.PRC"), PayrollPrcRec::kLength, &PayrollPrcRec::decode);
  // The empty case is tested because front() on an empty vector is undefined; a default record
  // then lets the row fail on its value.
  return checks.empty() ? PayrollPrcRec{} : checks.front();
}

PayrollEmpRec typedEmployee(const ProgramRun& kvpr) {
  for (const PayrollEmpRec& e : recordsIn<PayrollEmpRec>(kvpr.dataFile("KVPR.EMP"), PayrollEmpRec::kLength,
                                                          &PayrollEmpRec::decode)) {
    // The key is the number typed as 123-45-6789 in newEmployee, without its dashes. Ann's key is
    // 111223333, so she is not mistaken for the new employee.
    if (e.EmployeeKey == 123456789) return e;
  }
  return {};
}

PayrollCfgRec payrollCfg(const ProgramRun& kvpr) {
  const std::string raw = readFile(kvpr.dataFile("KVPR.CFG"));
  return PayrollCfgRec::decode(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
}

// Reads back what the 941 and 940-EZ dialogs keep. These figures live in the settings folder that
// payrollBooks sets through XDG_CONFIG_HOME, not among the data files.
payroll::TaxFormInfoRec taxFormEntries(const ProgramRun& kvpr) {
  const std::string raw = readFile((kvpr.root() / "config" / "brisko" / "KVPR.94x").string());
  // A file shorter than one record gives a default record, so the view built below cannot reach
  // past the end of the text.
  if (raw.size() < payroll::TaxFormInfoRec::kLength) return {};
  return payroll::TaxFormInfoRec::decode(
      ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), payroll::TaxFormInfoRec::kLength));
}

// A date box shows a date with its day selected: these keys empty it.
const std::string kClearDate = "{Backspace}{Backspace}{Backspace}{Backspace}{Del}{Del}{Del}{Del}{Del}{Del}{Del}{Del}";

// Every start past the tables' year and every notice of the forms are answered.
constexpr const char* kPayrollNotices = "otherwise answer Continue\n";

// One row of the table: `books` fills the folder before the program starts, `script` drives it,
// and `stored` reads the files after it has ended. The result of `stored` is compared as text with
// `typed`, so it must format the value with the same number of decimals as the script types.
struct AmountBox {
  const char* program;
  const char* box;  // screen and box, for a failing test to name
  std::function<void(ProgramRun&)> books;
  std::string script;
  std::string typed;
  std::function<std::string(const ProgramRun&)> stored;
};

// Builds the rows, sharing the steps that open a new customer, employee or paycheck. A new row
// needs `typed` to repeat the amount inside its script, since nothing links the two, and its
// script must end with `save` so that the files are written before `stored` reads them.
std::vector<AmountBox> amountBoxes() {
  const std::string save = "menu \"File/Save and Exit\"\n";
  const std::string newCustomer =
      "menu Customers\n"
      "check CustFrm\n"
      "click CmdAdd on CustFrm\n"
      "type \"Typed Customer\" into Name1Txt on CustFrm\n"
      "type typed into CodeTxt on CustFrm\n";
  // The identity number typed in the last step is the one typedEmployee searches for; change both
  // together.
  const std::string newEmployee =
      "menu Employees\n"
      "check EmpFrm\n"
      "click CmdAdd on EmpFrm\n"
      "type Mary into EName(0) on EmpFrm\n"
      "type Smith into EName(2) on EmpFrm\n"
      "type 123-45-6789 into Txt(4) on EmpFrm\n";
  const std::string newPaycheck =
      "menu Paychecks\n"
      "check PRC\n"
      "type 1001 into CheckTxt on PRC\n";
  return {
      {"KVGL", "Transactions: Amount", ledgerBooks,
       "menu Transactions\n"
       "click CmdAdd on TrnFrm\n"
       "type \"Typed{Enter}{Enter}{Enter}\" into Text(1) on TrnFrm\n"
       "type \"400{Enter}\" into Text(4) on TrnFrm\n"
       "type \"1234.56{Enter}\" into Text(6) on TrnFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvgl) {
         // Walks the saved entries for the one whose description begins with "Typed"; rfind with
         // position 0 tests only the start of the text. The two Rent entries of the books are
         // passed over.
         for (const LedgerTrnRec& e : ledger::e2e::readTrn(kvgl.data())) {
           if (e.Description.rfind("Typed", 0) == 0) return money(e.Amount);
         }
         // Written as a std::string because all returns of a lambda without a declared type must
         // agree, and money already returns one.
         return std::string("none");
       }},
      {"KVGL", "Chart of Accounts: Prior Year %", ledgerBooks,
       "menu \"Chart of Accounts\"\n"
       "click CmdIns on CoaFrm\n"
       "type \"500{Enter}3{Enter}{Enter}{Enter}1234.56{Enter}Typed{Enter}\" into Text(1) on CoaFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvgl) { return priorYearPct(kvgl, "500"); }},
      {"KVGL", "Bank Reconciliation: statement balance", ledgerBooks,
       "menu \"Bank Reconciliation\"\n"
       "check BankRecFrm\n"
       "type \"1234.56{Enter}\" into NumTxt(0) on BankRecFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvgl) {
         // The balance is the sixth line, index 5, so the count is checked first. Taking the text
         // from position 1 with two characters fewer strips the quotes: the 9 characters of
         // "1234.56" with its quotes become the 7 of the amount.
         const std::vector<std::string> lines = ledger::e2e::splitLines(readFile(kvgl.dataFile("KVGL.REC")));
         // The figures are kept as quoted texts.
         return lines.size() > 5 ? lines[5].substr(1, lines[5].size() - 2) : std::string("none");
       }},
      {"KVAP", "Quick Check: Check Amount", payablesBooks,
       "menu \"File/Quick Check\"\n"
       "type \"John Smith\" into Text(0) on QCheck\n"
       "type 1234.56 into Text(6) on QCheck\n"
       "click CmdSave on QCheck\n" + save,
       "1234.56", [](const ProgramRun& kvap) { return payablesAmount(kvap, &PayablesInvRec::VendorCode, "SMITHJOHN"); }},
      {"KVAP", "Invoices: Amount", payablesBooks,
       "menu Invoices\n"
       "check InvFrm\n"
       "type \"ACME{Enter}{Enter}{Enter}T-1{Enter}520{Enter}1234.56{Enter}\" into Text(1) on InvFrm\n" + save,
       "1234.56", [](const ProgramRun& kvap) { return payablesAmount(kvap, &PayablesInvRec::InvoiceNumber, "T-1"); }},
      {"KVAP", "Checks and Deposits: Amount", payablesBooks,
       "menu \"Checks and Deposits\"\n"
       "check CheckFrm\n"
       "click CmdAdd on CheckFrm\n"
       "type \"ACME{Enter}1002{Enter}{Enter}T-2{Enter}520{Enter}1234.56{Enter}\" into Text(1) on CheckFrm\n" + save,
       "1234.56", [](const ProgramRun& kvap) { return payablesAmount(kvap, &PayablesInvRec::InvoiceNumber, "T-2"); }},
      {"KVAP", "Vendors: Auto Invoice 1 Amt.", payablesBooks,
       "menu Vendors\n"
       "check VndFrm\n"
       "click CmdAdd on VndFrm\n"
       "type \"Typed Vendor\" into Name1Txt on VndFrm\n"
       "type TYPED into CodeTxt on VndFrm\n"
       "type 520 into DefAcctTxt on VndFrm\n"
       "type 1234.56 into AutoAmt(1) on VndFrm\n"
       "type 520 into AutoAcct(1) on VndFrm\n"
       "type 15 into AutoDate(1) on VndFrm\n"
       "click CmdSave on VndFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvap) {
         // AutoAmount1 belongs to the box AutoAmt(1): the index on this screen counts from 1,
         // unlike OtherIncTxt(0) in payroll, which fills element 0.
         return storedField<VendorRec>(
             kvap.dataFile("KVAP.VND"), &VendorRec::decode, [](const VendorRec& v) { return rtrimText(v.Code) == "TYPED"; },
             [](const VendorRec& v) { return money(v.AutoAmount1); });
       }},
      {"KVAP", "CO&A: Prior Year %", payablesBooks,
       "menu COA\n"
       "check CoaFrm\n"
       "click CmdIns on CoaFrm\n"
       "type \"600{Enter}6{Enter}{Enter}{Enter}1234.56{Enter}Typed{Enter}\" into Text(1) on CoaFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvap) { return priorYearPct(kvap, "600"); }},
      {"KVAR", "Customers: Balance Forward", receivablesBooks,
       newCustomer +
       "type 1234.56 into BalFwdTxt on CustFrm\n"
       "click CmdSave on CustFrm\n" + save,
       "1234.56", [](const ProgramRun& kvar) { return money(typedCustomer(kvar).BalanceForward); }},
      {"KVAR", "Customers: Auto Bill 1 Amount", receivablesBooks,
       newCustomer +
       "type 1234.56 into AutoAmt(1) on CustFrm\n"
       "type SV into AutoAcct(1) on CustFrm\n"
       "type 15 into AutoDate(1) on CustFrm\n"
       "click CmdSave on CustFrm\n" + save,
       "1234.56", [](const ProgramRun& kvar) { return money(typedCustomer(kvar).AutoAmount1); }},
      {"KVAR", "Charges & Pmts: Amount", receivablesBooks,
       "menu \"Charges & Pmts\"\n"
       "click CmdAdd on ChgFrm\n"
       "type \"smith{Enter}{Enter}T-3{Enter}PRT{Enter}1234.56{Enter}\" into Text(1) on ChgFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvar) {
         return storedField<ReceivablesInvRec>(
             kvar.dataFile("KVAR.INV"), &ReceivablesInvRec::decode,
             [](const ReceivablesInvRec& r) { return rtrimText(r.Reference) == "T-3"; },
             [](const ReceivablesInvRec& r) { return money(r.Amount); });
       }},
      {"KVAR", "Invoices: line Amount", receivablesBooks,
       "menu Invoices\n"
       "type \"smith{Enter}\" into Text(0) on InvFrm\n"
       "type \"T-4{Enter}PRT{Enter}Typed{Enter}1234.56{Enter}\" into Text(4) on InvFrm\n"
       "click CmdSave on InvFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvar) {
         // A line: reference (8), sales code (4), description (42), amount.
         const std::string lin = readFile(kvar.dataFile("KVAR.LIN"));
         // Each line takes 66 bytes and is read without a record type. The amount begins at 8 + 4
         // + 42 = 54 and takes 8 bytes, up to 61, leaving 4 bytes of the line unread here.
         for (std::size_t at = 0; at + 66 <= lin.size(); at += 66) {
           if (rtrimText(lin.substr(at, 8)) != "T-4") continue;
           std::int64_t raw = 0;
           // The bytes are copied out because the amount may not be aligned within the text; the
           // copy takes them in the machine's own byte order, and fromRaw then makes them an
           // amount without rescaling by the caller.
           std::memcpy(&raw, lin.data() + at + 54, 8);
           return money(Currency::fromRaw(raw));
         }
         return std::string("none");
       }},
      {"KVAR", "Sales Codes: Default Price", receivablesBooks,
       "menu \"Sales Codes\"\n"
       "click CmdAdd on DescFrm\n"
       "type \"TYP{Enter}Typed{Enter}1234.56{Enter}t{Enter}\" into Text(1) on DescFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvar) {
         return storedField<ReceivablesDesRec>(
             kvar.dataFile("KVAR.DES"), &ReceivablesDesRec::decode,
             [](const ReceivablesDesRec& d) { return rtrimText(d.Code) == "TYP"; },
             [](const ReceivablesDesRec& d) { return money(d.DefaultPrice); });
       }},
      {"KVAR", "Configuration: sales tax Percent (3 places, below 99.99)", receivablesBooks,
       "menu Configure\n"
       "check CfgFrm\n"
       "type 8.125 into Tax(1) on CfgFrm\n"
       "click CmdSave on CfgFrm\n" + save,
       "8.125", [](const ProgramRun& kvar) { return formatNumber(receivables::fixture::readCfg(kvar.data()).TaxRate[0], "0.000"); }},
      {"KVPR", "Employees: Pay Rate (4 places)", payrollBooks,
       newEmployee +
       "type 1234.56 into Txt(5) on EmpFrm\n"
       "click CmdSave on EmpFrm\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return single(typedEmployee(kvpr).PayRate); }},
      {"KVPR", "Employees: Fixed Ded. 1", payrollBooks,
       newEmployee +
       "type 1234.56 into Txt(7) on EmpFrm\n"
       "click CmdSave on EmpFrm\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return single(typedEmployee(kvpr).FixedDed1); }},
      {"KVPR", "Paychecks: Total Hours (hours and minutes)", payrollBooks,
       newPaycheck +
       "type 37.5{Tab} into TotHrsTxt on PRC\n"
       "click CmdSave on PRC\n" + save,
       "37.5", [](const ProgramRun& kvpr) { return single(firstCheck(kvpr).Hours); }},
      {"KVPR", "Paychecks: other income (Bonus)", payrollBooks,
       newPaycheck +
       "type 40{Tab} into TotHrsTxt on PRC\n"
       "type 1234.56{Tab} into OtherIncTxt(0) on PRC\n"
       "click CmdSave on PRC\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return single(firstCheck(kvpr).OtherIncome[0]); }},
      {"KVPR", "Paychecks: a deduction typed per check (Misc Ded)", payrollBooks,
       newPaycheck +
       "type 80{Tab} into TotHrsTxt on PRC\n"
       "type 1234.56{Tab} into PR(5) on PRC\n"
       "click CmdSave on PRC\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return money(firstCheck(kvpr).Amounts[kDedSlot0 + 1]); }},
      {"KVPR", "Tax Deposits: Federal W/H", payrollBooks,
       "menu \"File/Tax Deposits\"\n"
       "check TaxFrm\n"
       "type \"" + kClearDate + "03/15/05\" into PayDateTxt on TaxFrm\n"
       "type \"" + kClearDate + "03/20/05\" into DepDateTxt on TaxFrm\n"
       "type 1234.56 into AmtTxt(0) on TaxFrm\n"
       "click CmdSave on TaxFrm\n" + save,
       "1234.56",
       [](const ProgramRun& kvpr) {
         // payrollBooks writes no KVPR.TDR, so the first deposit found is the one this script
         // saved. AmtTxt(0) corresponds to DepositAmounts[0].
         const auto deposits = recordsIn<payroll::TaxDepositRec>(
             kvpr.dataFile("KVPR.TDR"), payroll::TaxDepositRec::kLength, &payroll::TaxDepositRec::decode);
         return deposits.empty() ? std::string("none") : money(deposits.front().DepositAmounts[0]);
       }},
      {"KVPR", "Configuration: a deduction's Percent (5 places, below 99.99999)", payrollBooks,
       "menu Configure\n"
       "check CfgFrm\n"
       "click OptLbl(1) on CfgFrm\n"
       "type 12.34567 into Txt9(1) on CfgFrm\n"
       "click CmdSave on CfgFrm\n" + save,
       "12.34567", [](const ProgramRun& kvpr) { return single(payrollCfg(kvpr).DedSlotRate[1]); }},
      {"KVPR", "Configuration: an employer tax's Percent", payrollBooks,
       "menu Configure\n"
       "check CfgFrm\n"
       "click OptLbl(2) on CfgFrm\n"
       "type 3.45678 into Txt12(1) on CfgFrm\n"
       "click CmdSave on CfgFrm\n" + save,
       "3.45678", [](const ProgramRun& kvpr) { return single(payrollCfg(kvpr).EmployerTaxRate[1]); }},
      {"KVPR", "W-2: Adjust Margin Left (below 9.99)", payrollYearBooks,
       "menu W-2\n"
       "check W2Frm\n"
       "type 1.25 into MTxt(0) on W2Frm\n" + save,
       "1.25", [](const ProgramRun& kvpr) { return single(payrollCfg(kvpr).W2LeftAdjust); }},
      {"KVPR", "941 dialog: Line 11 deposits", payrollYearBooks,
       "menu Reports\n"
       "click PeriodOpt(2) on ReportFrm\n"
       "click PeriodList item 03/15/2005 on ReportFrm\n"
       "click Ck1(3) on ReportFrm\n"
       "click CmdPrint on ReportFrm\n"
       "type 1234.56 into T(1) on r941\n"
       "click C on r941\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return money(taxFormEntries(kvpr).Deposits941); }},
      {"KVPR", "940-EZ dialog: Line 7 deposits", payrollYearBooks,
       "menu Reports\n"
       "click PeriodOpt(3) on ReportFrm\n"
       "click Ck1(12) on ReportFrm\n"
       "click CmdPrint on ReportFrm\n"
       "type 1234.56 into T(1) on r940\n"
       "click C on r940\n" + save,
       "1234.56", [](const ProgramRun& kvpr) { return money(taxFormEntries(kvpr).FutaDeposits940); }},
  };
}

// Runs the rows one after another, each with its own program run. The checks are EXPECT and not
// ASSERT, so a box that fails does not keep the remaining ones from being tried.
TEST(AmountBoxes, EveryAmountBoxStoresTheAmountTypedIntoIt) {
  for (const AmountBox& b : amountBoxes()) {
    // The checks below are the same for every row, so the program and box are attached to their
    // failure messages; otherwise nothing would tell which row failed.
    SCOPED_TRACE(std::string(b.program) + " " + b.box);
    // A new run for each row keeps the records one script adds out of the next row's books, which
    // matters for readers that take the first record.
    ProgramRun run(b.program);
    b.books(run);
    // Only payroll gets the standing answer to notices, and it goes in front so that it is in
    // force before the start's notice appears. In the other programs an unexpected message is left
    // without an answer from this test.
    const std::string script = std::string(b.program) == "KVPR" ? kPayrollNotices + b.script : b.script;
    EXPECT_EQ(run.run(script, "typed", 120000), 0) << run.logText("typed");
    // The log is searched as well as the exit code, so a script step that went wrong is reported
    // with the log's text and not merely as a missing amount.
    EXPECT_EQ(run.logText("typed").find("script-error"), std::string::npos) << run.logText("typed");
    EXPECT_EQ(b.stored(run), b.typed);
  }
}

}  // namespace
}  // namespace brisko
