/*
 * Checks how names are gathered for labels from customer, employee, vendor and entered-name files.
 * Each test writes small data files into its own temporary folder, reads them back through the
 * functions of name_sources, and compares the resulting records. For customers the balance table
 * is computed first and then handed to the read, which takes each name's Status from it. The last
 * tests cover the entered names' own file, including its conversion from shorter records.
 */
#include "labels/name_sources.h"

#include <gtest/gtest.h>

#include "formats/payables/vendor_memo_rec.h"
#include "labels/tests/label_fixtures.h"
#include "runtime/text.h"

namespace brisko {
namespace {

using testing::TempFolder;

Currency dollars(double d) { return Currency::fromDouble(d); }

TEST(NameSources, ListsTheFilesPresentAndChoosesTheEnteredNames) {
  TempFolder dir;
  EXPECT_TRUE(ListDataSources(dir.path()).empty());
  EXPECT_EQ(chosenSourceIndex({}), -1);
  // The name is written in lower case to show that the lookup ignores letter case. An empty file
  // is enough to be listed.
  dir.write("kvar.cus", "");
  dir.write("KVAP.VND", "");
  std::vector<std::string> entries = ListDataSources(dir.path());
  EXPECT_EQ(entries, (std::vector<std::string>{"KVAR - Customers", "KVAP - Vendors"}));
  // Without entered names the first entry is chosen. Once KVLBL.DAT exists, its entry comes last,
  // at index 2, and is the one chosen.
  EXPECT_EQ(chosenSourceIndex(entries), 0);
  dir.write("KVLBL.DAT", "");
  entries = ListDataSources(dir.path());
  EXPECT_EQ(chosenSourceIndex(entries), 2);
  const std::pair<const char*, SourceKind> kinds[] = {
      {"KVAR - Customers", SourceKind::Customers}, {"KVPR - Employees", SourceKind::Employees},
      {"KVAP - Vendors", SourceKind::Vendors}, {"User Entered Names", SourceKind::EnteredNames}};
  for (const auto& [entry, kind] : kinds) {
    EXPECT_EQ(sourceKindOf(entry), kind) << entry;
  }
}

// Stored balance plus KVAR.INV's amounts decides each customer's class.
TEST(NameSources, CustomerBalanceClasses) {
  TempFolder dir;
  dir.write("KVAR.CUS", testing::customerFile({
      testing::customer("ZERO", "Zero Co", "Springfield, IL 62704", dollars(10)),
      testing::customer("CREDIT", "Credit Co", "Springfield, IL 62704", dollars(10)),
      testing::customer("DEBIT", "Debit Co", "Springfield, IL 62704", dollars(5)),
      testing::customer("zzzzzzzzzz", "Gone", "Springfield, IL 62704", dollars(1)),
  }));
  // Worked out per code: ZERO is 10 - 4 - 6 = 0, CREDIT is 10 - 10.01 = -0.01, and DEBIT has no
  // transactions and stays at 5. NOBODY has a transaction but no customer record.
  dir.write("KVAR.INV", testing::encodeAll(std::vector<ReceivablesInvRec>{
      testing::transaction("ZERO", dollars(-4)), testing::transaction("ZERO", dollars(-6)),
      testing::transaction("CREDIT", dollars(-10.01)), testing::transaction("NOBODY", dollars(3))},
      ReceivablesInvRec::kLength));
  const CustBalanceTable table = ComputeCustomerBalances(dir.path());
  // The deleted zzzzzzzzzz record and NOBODY get no entry, which leaves three.
  ASSERT_EQ(table.size(), 3u);
  // A zero balance is -1, a credit -2 and an amount owed 1. A code that is not in the table also
  // gives 1, so an unknown customer counts as one with a balance.
  const std::pair<const char*, int> classes[] = {
      {"ZERO", -1}, {"CREDIT", -2}, {"DEBIT", 1}, {"NOBODY", 1}, {"zzzzzzzzzz", 1}};
  for (const auto& [code, status] : classes) {
    EXPECT_EQ(GetBalanceStatus(table, fixedText(code, 10)), status) << code;
  }
}

// The older 236-byte customer file: balances at its own offset, in file order to the first
// deleted code, instead of 330-byte records straddling several customers.
TEST(NameSources, OlderCustomerFileKeepsItsBalancesAndNames) {
  TempFolder dir;
  std::vector<OldCustomerRec> recs(3);
  const char* codes[] = {"BETA", "ALPHA", "zzzzzzzzzz"};
  // BETA is written before ALPHA and has the zero balance, so the checks below can tell file order
  // from sorted order and show that a balance stays with its own name.
  for (int i = 0; i < 3; ++i) {
    recs[i].CustomerCode = codes[i];
    recs[i].Name1 = std::string("Name ") + codes[i];
    recs[i].CityStZip = "Boise, ID 83701";
    recs[i].BalanceForward = dollars(i == 0 ? 0 : 2);
  }
  dir.write("KVAR.CUS", testing::encodeAll(recs, OldCustomerRec::kLength));
  const CustBalanceTable table = ComputeCustomerBalances(dir.path());
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(GetBalanceStatus(table, fixedText("BETA", 10)), -1);
  EXPECT_EQ(GetBalanceStatus(table, fixedText("ALPHA", 10)), 1);
  const NamesRead read = ReadNamesSource(dir.path(), SourceKind::Customers, table);
  // The names come back sorted by code, so index 1 is BETA, with the -1 found for it in the table.
  ASSERT_EQ(read.names.size(), 2u);
  EXPECT_EQ(rtrimText(read.names[0].SortingCode), "ALPHA");
  EXPECT_EQ(read.names[1].Status, -1);
  // The old record gives no email, and the field is filled with 40 blanks.
  EXPECT_EQ(read.names[1].Email, std::string(40, ' '));
  EXPECT_EQ(rtrimText(read.names[1].City), "BOISE");
}

TEST(NameSources, CustomersSortedWithSecondLineMovedUp) {
  TempFolder dir;
  dir.write("KVAR.CUS", testing::customerFile({
      testing::customer("B1", "", "St. Paul MN 55101", {}, "b@example.com"),
      testing::customer("A1", "Acme", "Springfield, IL 62704-1234"),
      testing::customer("zzzzzzzzzz", "Deleted", "Boston"),
  }));
  // With an empty balance table a customer gets Status 1, as the check on Acme shows.
  const NamesRead read = ReadNamesSource(dir.path(), SourceKind::Customers, {});
  ASSERT_FALSE(read.error);
  ASSERT_EQ(read.names.size(), 2u);
  const LabelNameRec& a = read.names[0];
  EXPECT_EQ(rtrimText(a.Name1), "Acme");
  // The four digits after the hyphen are dropped from 62704-1234.
  EXPECT_EQ(rtrimText(a.Zip), "62704");
  EXPECT_EQ(rtrimText(a.State), "IL");
  // This text is exactly 32 characters, the full memo width, so it is compared without trimming.
  EXPECT_EQ(a.Memo, "555-0100 call after noon, memo b");
  EXPECT_EQ(a.Status, 1);
  const LabelNameRec& b = read.names[1];
  // B1 has an empty first name line. Its second line takes that place and Name2 is left blank, so
  // the label does not begin with a gap.
  EXPECT_EQ(rtrimText(b.Name1), "Second Line Co");
  EXPECT_EQ(b.Name2, std::string(32, ' '));
  // The city is put in capitals and loses its period, while AddressLine keeps the text as it was
  // typed.
  EXPECT_EQ(rtrimText(b.City), "ST PAUL");
  EXPECT_EQ(rtrimText(b.Email), "b@example.com");
  EXPECT_EQ(rtrimText(b.AddressLine), "St. Paul MN 55101");
}

TEST(NameSources, EmployeesSqueezedInFileOrderWithFormerFlag) {
  TempFolder dir;
  std::vector<PayrollEmpRec> emps(2);
  emps[0].EmpName = "Smith,      John";
  emps[0].EmpCityStateZip = "Fresno, CA 93650";
  emps[0].StateTable = "CA";
  emps[0].EmpSortCode = "ZED";
  emps[0].EmpMemo = "memo";
  // The second employee has a blank sort code and would come first if the list were sorted; the
  // checks expect the order of the file.
  emps[1].EmpName = "Doe,  Jane  Q";
  emps[1].EmpCityStateZip = "Reno NV 89501";
  emps[1].StateTable = "  ";
  emps[1].setFlag(kFormerEmployee, true);
  dir.write("KVPR.EMP", testing::encodeAll(emps, PayrollEmpRec::kLength));
  const NamesRead read = ReadNamesSource(dir.path(), SourceKind::Employees, {});
  ASSERT_EQ(read.names.size(), 2u);
  EXPECT_EQ(rtrimText(read.names[0].Name1), "Smith, John");
  EXPECT_EQ(rtrimText(read.names[0].State), "CA");
  EXPECT_EQ(read.names[0].Status, 1);
  EXPECT_EQ(rtrimText(read.names[1].Name1), "Doe, Jane Q");
  // The state comes from StateTable and not from the address: the address says NV, but the blank
  // table entry gives "?".
  EXPECT_EQ(rtrimText(read.names[1].State), "?");
  EXPECT_EQ(rtrimText(read.names[1].City), "RENO");
  // Status 0 marks the former employee and 1 a current one.
  EXPECT_EQ(read.names[1].Status, 0);
}

TEST(NameSources, VendorsWithoutPaycheckVendorAndDeleted_MemosLoaded) {
  TempFolder dir;
  std::vector<VendorRec> vendors(3);
  // SUPPLY is an ordinary vendor. NETPAYROLL and the deleted code must both be left out, so one of
  // the three records remains.
  const char* codes[] = {"SUPPLY", "NETPAYROLL", "zzzzzzzzzz"};
  for (int i = 0; i < 3; ++i) {
    vendors[i].Code = codes[i];
    vendors[i].NameLine1 = codes[i];
    vendors[i].CityStateZip = "Denver CO 80202";
  }
  dir.write("KVAP.VND", testing::encodeAll(vendors, VendorRec::kLength));
  VendorMemoRec memo = VendorMemoRec::defaults("SUPPLY");
  memo.Phone = "303-555-0199";
  memo.AcctMemo = "Acct 42";
  VendorMemoRec orphan = VendorMemoRec::defaults("OTHER");
  // The memo of a vendor that is not in the list comes first in the file, so a match by position
  // instead of by code would pick the wrong one.
  dir.write("KVAP.MEM", testing::encodeAll(std::vector<VendorMemoRec>{orphan, memo}, VendorMemoRec::kLength));
  NamesRead read = ReadNamesSource(dir.path(), SourceKind::Vendors, {});
  ASSERT_EQ(read.names.size(), 1u);
  EXPECT_EQ(rtrimText(read.names[0].SortingCode), "SUPPLY");
  EXPECT_EQ(read.names[0].Status, 0);
  ASSERT_FALSE(LoadVendorMemos(dir.path(), VendorMemoMode::Phone, read.names));
  EXPECT_EQ(rtrimText(read.names[0].Memo), "303-555-0199");
  // A second load in another mode replaces the memo already in the record; the vendors need not be
  // read again.
  ASSERT_FALSE(LoadVendorMemos(dir.path(), VendorMemoMode::AccountMemo, read.names));
  EXPECT_EQ(rtrimText(read.names[0].Memo), "Acct 42");
}

TEST(NameSources, EnteredNamesGetPlaceholdersInMemoryOnly) {
  TempFolder dir;
  const NamesRead none = LoadNamesFile(dir.path());
  EXPECT_FALSE(none.error);
  // Loading from a folder without the file creates it and is not an error.
  EXPECT_TRUE(dir.exists("KVLBL.DAT"));
  const std::string stored = testing::encodeAll(std::vector<LabelNameRec>{
      testing::enteredName("Ann", "", "", "", "A"), testing::enteredName("Bob", "Ukiah", "CA", "95482", "B")},
      LabelNameRec::kLength);
  // Seven bytes too few for a record follow the two whole ones. They must neither become a third
  // name nor cause an error.
  dir.write("KVLBL.DAT", stored + "partial");
  const NamesRead read = ReadNamesSource(dir.path(), SourceKind::EnteredNames, {});
  ASSERT_EQ(read.names.size(), 2u);
  EXPECT_EQ(rtrimText(read.names[0].City), "?");
  EXPECT_EQ(rtrimText(read.names[0].State), "?");
  EXPECT_EQ(rtrimText(read.names[0].Zip), "00000");
  EXPECT_EQ(rtrimText(read.names[1].City), "Ukiah");
  // The placeholders belong to the records in memory. The file keeps the empty fields and the
  // partial tail byte for byte.
  EXPECT_EQ(dir.read("KVLBL.DAT"), stored + "partial");
}

TEST(NameSources, OldNamesFileConvertedKeepingTheOldOne) {
  TempFolder dir;
  std::string old;
  for (const char* name : {"Ann", "Bob"}) {
    std::vector<std::uint8_t> rec(LabelNameRec::kLength);
    testing::enteredName(name, "Ukiah", "CA", "95482", name, "x@y.z").encode(rec);
    // An old record is the first 216 bytes of the present one, so cutting the encoded record there
    // also cuts off the email.
    old.append(rec.begin(), rec.begin() + LabelNameRec::kOldLength);
  }
  dir.write("KVLBL.DAT", old);
  dir.write("KVLBL.OLD", "stale");
  ASSERT_FALSE(ConvertOldNamesFile(dir.path()));
  // The stale KVLBL.OLD is replaced by the file as it stood before the conversion.
  EXPECT_EQ(dir.read("KVLBL.OLD"), old);
  const std::string converted = dir.read("KVLBL.DAT");
  // Two records of 216 bytes become two of 256: the first 216 bytes are unchanged, the 40 added
  // for the email are blanks, and the second name starts at 256.
  ASSERT_EQ(converted.size(), 2 * LabelNameRec::kLength);
  EXPECT_EQ(converted.substr(0, 216), old.substr(0, 216));
  EXPECT_EQ(converted.substr(216, 40), std::string(40, ' '));
  EXPECT_EQ(converted.substr(256 + 0, 3), "Bob");

  // Already converted (whole 256-byte records, not whole 216-byte ones): left alone.
  dir.write("KVLBL.OLD", "kept");
  ASSERT_FALSE(ConvertOldNamesFile(dir.path()));
  // The converted file is 512 bytes, which is 2 * 216 + 80 and so cannot be taken for old records.
  EXPECT_EQ(dir.read("KVLBL.DAT"), converted);
  EXPECT_EQ(dir.read("KVLBL.OLD"), "kept");
}

}  // namespace
}  // namespace brisko
