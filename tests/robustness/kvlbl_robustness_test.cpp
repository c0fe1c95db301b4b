// KVLBL through the damaged-input harness: its settings and entered names, and the
// customers, charges, employees, vendors and vendor memos it only reads.
#include <gtest/gtest.h>

#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "labels/label_cfg.h"
#include "labels/tests/label_fixtures.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

// Gives runHarness three things for this program: the data files with the fields listed for
// damage, a maker of a sound folder, and a script that visits the dialog with four name sources in
// turn.
ProgramProfile kvlblProfile() {
  ProgramProfile p;
  p.program = "KVLBL";
  // Each field is a name, a byte offset, a width and a bound: TopMargin takes 4 bytes from 20, so
  // LeftMargin starts at 24. The record lengths follow the record classes, but the offsets are
  // literals and must be changed by hand when a layout changes.
  p.files = {
      {"KVLBL.CFG", LabelCfgRec::kLength, 1,
       {{"TopMargin", 20, 4, kNoBound},
        {"LeftMargin", 24, 4, kNoBound},
        {"LabelType", 327, 2, 2},
        {"FontSize", 329, 2, 72},
        {"SelectionMode", 339, 2, 4},
        {"PerNameCount", 341, 2, 11},
        {"PaperBin", 345, 2, 15},
        {"Connection", 489, 2, 9}}},
      {"KVLBL.DAT", LabelNameRec::kLength, 32767, {{"Status", 138, 2, 1}, {"Excluded", 214, 2, 0}}},
      {"KVAR.CUS", CustomerRec::kFileLength, 10000, {{"BalanceForward", 218, 8, kNoBound}}},
      {"KVAR.INV", ReceivablesInvRec::kLength, 32760, {{"Amount", 18, 8, kNoBound}}},
      {"KVPR.EMP", PayrollEmpRec::kLength, 500, {{"Flags", 193, 2, 0x7FFF}}},
      {"KVAP.VND", VendorRec::kLength, 5000, {}},
      {"KVAP.MEM", VendorMemoRec::kLength, 5000, {}},
  };
  // File names are appended straight to data, so it must end with a path separator.
  p.writeValidFolder = [](const std::string& data) {
    using testing::customer;
    testing::writeFile(data + "KVAR.CUS",
                       testing::customerFile({customer("ANN", "Ann Smith", "Ukiah, CA 95482", Currency::fromUnits(10),
                                                       "ann@example.com"),
                                              customer("BOB", "Bob Jones", "Boston, MA 02101")}));
    // The transaction carries the first customer's code and the exact opposite of the 10 units
    // given there; the second customer has no transaction.
    testing::writeFile(data + "KVAR.INV", testing::encodeAll(std::vector<ReceivablesInvRec>{testing::transaction(
                                                                 "ANN", Currency::fromUnits(-10))},
                                                             ReceivablesInvRec::kLength));
    PayrollEmpRec e;
    e.EmpName = "Dana Lee";
    e.EmpAddress = "4 Oak Ave";
    e.EmpCityStateZip = "Fresno, CA 93721";
    testing::writeFile(data + "KVPR.EMP", testing::encodeAll(std::vector<PayrollEmpRec>{e}, PayrollEmpRec::kLength));
    VendorRec v;
    v.NameLine1 = "Office Supply Co";
    v.CityStateZip = "Denver, CO 80202";
    v.Code = "SUPPLY";
    testing::writeFile(data + "KVAP.VND", testing::encodeAll(std::vector<VendorRec>{v}, VendorRec::kLength));
    // The code SUPPLY ties the memo to the vendor above, so the two literals must stay the same.
    VendorMemoRec m = VendorMemoRec::defaults("SUPPLY");
    m.AcctMemo = "Account 7781";
    testing::writeFile(data + "KVAP.MEM", testing::encodeAll(std::vector<VendorMemoRec>{m}, VendorMemoRec::kLength));
    // The second name has empty place fields and no e-mail address, so the file holds both a full
    // and a sparse entry.
    const std::vector<std::uint8_t> names = encodeNames(
        {testing::enteredName("Eve Park", "Ukiah", "CA", "95482", "E1", "eve@example.com"),
         testing::enteredName("Fay Ruiz", "", "", "", "F1")});
    testing::writeFile(data + "KVLBL.DAT", std::string(names.begin(), names.end()));
    // As the program writes it, so that a run that changes nothing keeps it.
    LabelCfgRec cfg;
    // cfg is not read afterwards; the call is made for what it leaves in the folder.
    LoadLabelConfig(data, cfg);
  };
  // Control 101 picks the name source and the clicks up to the next 101 follow that choice, so the
  // order of the lines matters. Control 106 is followed by an input for customers and employees,
  // but not for entered names.
  p.walk =
      "click 101 item \"KVAR - Customers\" on LabelDlg\n"
      "click 203 on LabelDlg\n"
      "click 204 on LabelDlg\n"
      "click 205 on LabelDlg\n"
      "click 216 on LabelDlg\n"
      "click 106 on LabelDlg\ninput 1\nchoose 1\n"
      "click 110 on LabelDlg\n"
      "click 107 on LabelDlg\n"
      "click 104 on MessageDlg\n"
      "click 101 item \"KVPR - Employees\" on LabelDlg\n"
      "click 202 on LabelDlg\n"
      "click 217 on LabelDlg\n"
      "click 106 on LabelDlg\ninput 1\nchoose 1\n"
      "click 101 item \"KVAP - Vendors\" on LabelDlg\n"
      "click 209 on LabelDlg\n"
      "click 218 on LabelDlg\n"
      "click 108 on LabelDlg\nanswer OK\n"
      "click 101 item \"User Entered Names\" on LabelDlg\n"
      "click 215 on LabelDlg\n"
      "click 213 on LabelDlg\n"
      "click 106 on LabelDlg\nchoose 1\n"
      "click 103 on LabelDlg\n"
      "click 121 on NamesDlg\n";
  p.exit = "quit";
  p.outputs = {"KVAP.PRN", "EMAIL.TXT"};
  return p;
}

TEST(Robustness, KvlblNeverCrashesHangsOrChangesWhatItMayNot) {
  // The summary is printed before the check, so a passing run shows it too.
  const HarnessReport report = runHarness(kvlblProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
