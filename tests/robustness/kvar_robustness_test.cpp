// KVAR through the damaged-input harness: its configuration, customers, sales codes and the
// period files of the open and the last period.
#include <gtest/gtest.h>

#include "formats/receivables/layout_rec.h"
#include "formats/receivables/period_files.h"
#include "receivables/plain_layouts.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/day_date.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

using namespace receivables::fixture;


// There are no period breaks here as in KVAP's settings: the open and the last period are files of
// their own. The offsets are literals into ReceivablesCfgRec and must follow its layout.
std::vector<CountField> receivablesCfgFields() {
  return {{"TopMarginHalfLines", 40, 2, 20}, {"PeriodsToKeep", 42, 2, 99},     {"PeriodBack", 44, 2, 99},
          {"AutoBackup", 164, 2, 1},        {"ReportFontSize", 186, 2, 72},   {"AgingDays", 788, 2, 999},
          {"StatementCopies", 790, 2, 9},   {"DaysUntilDue", 862, 2, 999},    {"InvoiceCopies", 878, 2, 9},
          {"WindowLeft", 2288, 2, 32767},   {"WindowTop", 2290, 2, 32767},    {"FormsFontSize", 2340, 2, 72},
          {"DataVersion", 2348, 2, 2006},   {"DelinquentBucket", 2530, 2, 90}, {"PostingEnabled", 2632, 2, 1},
          {"CustomerFileCurrent", 2642, 2, 0}, {"ConnectionIndex", 2946, 2, 9}, {"ReportDateChoice", 3111, 2, 1}};
}

// Shared by KVAR.INV and KVAR01.INV, which hold the same record. FirstLineRecord is four bytes
// wide, from 40 up to TaxStatus at 44, although its limit of 32760 would fit in two.
std::vector<CountField> chargeFields() {
  return {{"TransDate", 10, 4, kLastDay},  {"Amount", 18, 8, kNoBound}, {"FirstLineRecord", 40, 4, 32760},
          {"TaxStatus", 44, 2, 5},         {"TaxType", 55, 2, 5},       {"PostingGroup", 61, 2, 32767}};
}

// Record lengths come from the record types where KVAP's profile has numbers, so they follow a
// change of layout, but the field offsets do not. KVAR.LIN has no fields listed, so there is no
// count or index in it to damage by name.
ProgramProfile kvarProfile() {
  ProgramProfile p;
  p.program = "KVAR";
  p.files = {
      {"KVAR.CFG", ReceivablesCfgRec::kLength, 1, receivablesCfgFields()},
      {"KVAR.CUS", CustomerRec::kFileLength, 10000,
       {{"AutoBillAmount1", 190, 8, kNoBound},
        {"AutoBillDay1", 214, 2, 31},
        {"BalanceForward", 218, 8, kNoBound},
        {"TaxType", 226, 2, 5},
        {"EMailFlag", 268, 2, 1}}},
      {"KVAR.DES", ReceivablesDesRec::kLength, 5000, {{"DefaultPrice", 36, 8, kNoBound}, {"Taxable", 44, 2, 0}}},
      {"KVAR.INV", ReceivablesInvRec::kLength, kMaxPeriodRecords, chargeFields()},
      {"KVAR01.INV", ReceivablesInvRec::kLength, kMaxPeriodRecords, chargeFields()},
      {"KVAR.LIN", kLineRecordLength, kMaxPeriodRecords, {}},
      // The invoice layout the walk prints through.
      {"PLAININV.KVI", LayoutRec::kLength, 200,
       {{"Kind", 128, 2, 99}, {"PosY", 130, 2, 32767}, {"PosX", 132, 2, 32767}, {"AmountFlag", 136, 2, 1}}},
  };
  // The order matters: writeBooks lays down the base books, the settings are read back from them
  // and changed, and then customers and charges are written with the contents the walk needs.
  p.writeValidFolder = [](const std::string& data) {
    // The layouts lie beside the books: the harness's program folder is empty.
    for (const receivables::PlainLayout& layout : receivables::plainLayouts()) {
      // All the plain layouts are written, but just the invoice layout has a row in the file
      // table.
      const std::vector<std::uint8_t> bytes = receivables::layoutFileBytes(layout.records);
      testing::writeFile(data + layout.fileName, std::string(bytes.begin(), bytes.end()));
    }
    writeBooks(data, data);
    ReceivablesCfgRec c = readCfg(data);
    // Both settings must name layouts that the loop above has written, or printing in the walk
    // finds no file.
    c.StatementLayoutFile = layoutFileField(data, "PLAINSTM.KVS");
    c.InvoiceLayoutFile = layoutFileField(data, "PLAININV.KVI");
    c.SalesTaxCode = "TAX";
    writeCfg(data, c);
    CustomerRec smith = customer("SMITH", 25000, 1);
    // SMITH gets a sales code, an amount of 25 and day 15, so that the walk's Auto Bill step has
    // something to bill.
    smith.AutoSalesCode1 = "SVC";
    smith.AutoAmount1 = Currency::fromUnits(25);
    smith.AutoDay1 = 15;
    writeCustomers(data, {customer("ADAMS"), smith, customer("ZIMMER", -1500)});
    ReceivablesInvRec first = charge("SMITH", 7500);
    first.TransDate = dayNumberOf(2006, 3, 2);
    // Points into KVAR.LIN, which gets two records below, so the number is in range.
    first.FirstLineRecord = 1;
    writeCharges(data + "KVAR.INV", {first, charge("ADAMS", -2000, "PRT"), charge("ZIMMER", 1200, "TAX")});
    // ADAMS has 2000 here and -2000 in the open period, so the two cancel across the files.
    writeCharges(data + "KVAR01.INV", {charge("SMITH", 25000), charge("ADAMS", 2000, "PRT")});
    // Two blank line records; the size must stay a whole multiple of the record length.
    testing::writeFile(data + "KVAR.LIN", std::string(2 * kLineRecordLength, ' '));
  };
  // The steps that move periods come last, since they change the files the earlier screens and
  // reports read. Starting a new period comes before going back one, so the walk goes one period
  // forward and one back. A question is answered Yes first, and the message after it with
  // Continue.
  p.walk =
      "menu Customers\n"
      "menu \"Charges & Pmts\"\n"
      "menu \"Sales Codes\"\n"
      "click CmdPrint on DescFrm\n"
      // An invoice typed, printed through the layout (a refused one is said instead) and saved.
      "menu Invoices\n"
      "type \"SMITH{Enter}\" into Text(0) on InvFrm\n"
      "type \"1{Enter}SVC{Enter}2{Enter}{Enter}\" into Text(4) on InvFrm\n"
      "click CmdPrint on InvFrm\n"
      "menu Configure\n"
      "click PageLbl(1) on CfgFrm\n"
      "click PageLbl(2) on CfgFrm\n"
      "menu Customers\n"
      // The open period's reports to the screen: statements refused there, the rest shown.
      "menu Reports\n"
      "click Ck(0) on ReportFrm\n"
      "click Ck(2) on ReportFrm\n"
      "click Ck(4) on ReportFrm\n"
      "click Ck(6) on ReportFrm\n"
      "click Ck(7) on ReportFrm\n"
      "click CmdAll on ReportFrm\n"
      "click PrintType(1) on ReportFrm\n"
      "click CmdPrint on ReportFrm\n"
      "answer Continue\n"
      "type {Esc} into ReportLst on ReportViewer\n"
      // The month's closing: posting is off in this folder, so the period moves post nothing.
      "menu \"File/Where am I?\"\n"
      "answer Continue\n"
      "menu \"File/Post to KVGL\"\n"
      "answer Continue\n"
      "menu \"File/Auto Bill\"\n"
      "input 2\n"
      "input 2007\n"
      "answer Yes\n"
      "answer Continue\n"
      "menu \"File/Start a New Period\"\n"
      "answer Yes\n"
      "answer Continue\n"
      "menu \"File/Go Back One Period\"\n"
      "answer Yes\n"
      "answer Continue\n";
  p.outputs = {"Temp.Txt"};
  p.exit = "menu \"File/Save and Exit\"";
  return p;
}

// A damaged copy whose walk derails does not fail this test, but a derailed walk on the undamaged
// books does.
TEST(Robustness, KvarNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvarProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
