/*
 * Tests the record codec on its own, then the exported customer routines against a real KVAR.CUS
 * in a temporary folder. Each fixture test opens or writes that file, works through the same
 * process-wide CustomerFiles, and checks both the answers and the raw bytes on disk. Messages are
 * collected by the responder, so tests can count them. Teardown closes the files, because the
 * shared object would otherwise carry its state into the next test.
 */
#include "library/customers/customer_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QtWidgets/QListWidget>
#include <csignal>
#include <string>
#include <vector>

#include "library/customers/customer_routines.h"
#include "library/vendors/tests/temp_data_folder.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/forms/list_access.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

CustomerRec customer(std::string code, std::string name1, std::string city = "",
                     std::int16_t email = 0) {
  CustomerRec c;
  c.Code = std::move(code);
  c.NameLine1 = std::move(name1);
  c.CityStateZip = std::move(city);
  c.EmailStatements = email;
  return c;
}

// Lists the codes in physical record order, which the index order hides. Deleted records are
// included.
std::vector<std::string> fileCodes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> out;
  // Stops before a partial record: 331 bytes yield one code.
  for (std::size_t off = 0; off + CustomerRec::kFileLength <= bytes.size();
       off += CustomerRec::kFileLength) {
    // Bytes 128 to 137 of a record are its code.
    out.push_back(rtrimText(std::string(bytes.begin() + off + 128, bytes.begin() + off + 138)));
  }
  return out;
}

std::vector<std::string> items(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
  return out;
}

// Drives the library's routines through the process's one CustomerFiles, as receivables does.
class CustomerRoutines : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the files are closed while the folder object still
  // exists.
  void TearDown() override { ARCLOSEFILES(); }
  void open() { ASSERT_EQ(AROPENCUSTFILE(folder_.path()), -1); }
  // Five customers written out of code order.
  void addFive() {
    for (const char* code : {"DELTA", "alpha", "ECHO", "CHARLIE", "BRAVO"}) {
      CustomerRec c = customer(code, std::string("Name of ") + code);
      ARPUTNEWCUST(c);
    }
  }

  test_support::TempDataFolder folder_;
  dialogs::RecordingResponder responder_;
};

TEST(CustomerRec, FileAndCallerFormsDifferByTheAlignment) {
  CustomerRec c = customer("ABC123", "Acme");
  c.LateChargeRate = 1.5f;
  c.Alignment = {7, 9};
  std::vector<std::uint8_t> file(CustomerRec::kFileLength), caller(CustomerRec::kCallerLength);
  c.encode(file);
  c.encode(caller, CustomerLayout::Caller);
  // 1.5 as a 32-bit float is 0x3FC00000, stored low byte first.
  const std::vector<std::uint8_t> rate = {0x00, 0x00, 0xC0, 0x3F};
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 186, file.begin() + 190), rate);
  // The same four bytes stand two further on, behind the alignment bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(caller.begin() + 188, caller.begin() + 192), rate);
  EXPECT_EQ(caller[186], 7);
  // The two forms carry the same fields.
  CustomerRec back = CustomerRec::fromBytes(caller, CustomerLayout::Caller);
  std::vector<std::uint8_t> again(CustomerRec::kFileLength);
  back.encode(again);
  // Bytes are compared rather than fields, since decoded texts come back padded. The 7 and 9 that
  // `back` carries leave no trace in the file form.
  EXPECT_EQ(again, file);
}

TEST_F(CustomerRoutines, EveryFieldSurvivesTheFile) {
  open();
  CustomerRec c = customer("ABC123", "Acme Tools", "Fresno, CA 93721", 1);
  c.NameLine2 = "Attn: Payables";
  c.Street = "12 Main St";
  c.CustomerMemo = "Net 30";
  c.LateChargeRate = 1.5f;
  c.AutoAmount1 = Currency::fromCents(12345);
  c.AutoAmount2 = Currency::fromCents(-99);
  c.AutoSalesCode1 = "SV01";
  c.AutoSalesCode2 = "SV02";
  c.AutoDay1 = 1;
  c.AutoDay2 = 15;
  c.BalanceForward = Currency::fromCents(100000);
  c.TaxType = 2;
  c.EmailAddress = "ap@acme.example";
  c.Reserved = "kept as it is";
  ARPUTNEWCUST(c);

  const std::vector<std::uint8_t> bytes = folder_.read("KVAR.CUS");
  ASSERT_EQ(bytes.size(), 330u);
  // The rate at 186 shows that the record was written in the file form, without the alignment
  // bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 186, bytes.begin() + 190),
            (std::vector<std::uint8_t>{0x00, 0x00, 0xC0, 0x3F}));

  CustomerRec back;
  // Set before the read, so the comparison below fails if reading touches these bytes.
  back.Alignment = {0xAA, 0xBB};
  ARGETCUST(ARCUSTARRAYPOS("ABC123"), back);
  // Encoding both records evens out padding: "Acme Tools" in `c` and its 32-character stored form
  // give the same bytes.
  std::vector<std::uint8_t> a(CustomerRec::kCallerLength), b(CustomerRec::kCallerLength);
  c.Alignment = {0xAA, 0xBB};  // the caller's own bytes stay
  c.encode(a, CustomerLayout::Caller);
  back.encode(b, CustomerLayout::Caller);
  EXPECT_EQ(a, b);
}

TEST_F(CustomerRoutines, LookupsAndLists) {
  open();
  addFive();
  // The empty first line forces the name to come from NameLine2, and the long ZIP code must be cut
  // to its first five digits.
  CustomerRec noFirst = customer("ABC123", "", "Fresno, CA 93721-1234");
  noFirst.NameLine2 = "Second Line Name";
  ARPUTNEWCUST(noFirst);

  // ABC123 was added last but sorts ahead of alpha, giving positions 0 and 1. Trailing blanks and
  // letter case make no difference, and blank codes are not found.
  struct Case {
    const char* code;
    std::int32_t position;
  } cases[] = {{"abc123", 0}, {"ABC123    ", 0}, {"alpha", 1}, {"ALPHA", 1},
               {"", -1},      {"     ", -1},     {"ZULU", -1}};
  for (const Case& c : cases) EXPECT_EQ(ARCUSTARRAYPOS(c.code), c.position) << c.code;

  QListWidget l1, l2, l3, l4;
  // Only list 3 is sorted, so its rows need not match customer positions.
  forms::setSortedList(&l3, true);
  ASSERT_EQ(ARFILLCUSTARRAY(&l1, &l2, &l3, &l4), 6);
  EXPECT_EQ(items(l1).front(), "ABC123    ");
  EXPECT_EQ(items(l2), items(l1));
  EXPECT_EQ(items(l4).front(), "ABC123    \tSecond Line Name                ");
  // The ZIP list leads back to the customer through its item data.
  int fresno = -1;
  // The row is searched for by text because sorting decides where it lands.
  for (int i = 0; i < l3.count(); ++i) {
    if (l3.item(i)->text().startsWith("93721")) fresno = i;
  }
  ASSERT_GE(fresno, 0);
  EXPECT_EQ(l3.item(fresno)->text().toStdString(), "93721  \t" + items(l4).front());
  // ABC123 is the first customer and so row 0 of list 4, wherever it stands in list 3.
  EXPECT_EQ(l3.item(fresno)->data(Qt::UserRole).toInt(), 0);
  EXPECT_EQ(customerFiles().index().front().zip, "93721  ");
}

TEST_F(CustomerRoutines, RewritesKeepOrReSortTheIndex) {
  open();
  addFive();  // ALPHA BRAVO CHARLIE DELTA ECHO
  CustomerRec c;
  ARGETCUST(1, c);
  c.Code = "ZULU";
  // With n = 0 the index is not sorted again, so position 1 still answers to BRAVO although the
  // record now says ZULU.
  ARPUTOLDCUST(1, c, 0, 0);  // only other fields changed, says the caller
  EXPECT_EQ(ARCUSTARRAYPOS("BRAVO"), 1);
  EXPECT_EQ(ARCUSTARRAYPOS("ZULU"), -1);
  // Sorting all five entries gives ALPHA CHARLIE DELTA ECHO ZULU, which puts ZULU at 4.
  ARPUTOLDCUST(1, c, 5, -1);
  EXPECT_EQ(ARCUSTARRAYPOS("ZULU"), 4);
  EXPECT_EQ(ARCUSTARRAYPOS("BRAVO"), -1);
  ARDELETECUSTOMER(ARCUSTARRAYPOS("DELTA"));
  EXPECT_EQ(ARCUSTARRAYPOS("DELTA"), -1);
  // Deleting DELTA at position 2 moves ECHO from 3 to 2.
  EXPECT_EQ(ARCUSTARRAYPOS("ECHO"), 2);
  // The file keeps the order of adding. Deletion overwrites DELTA's code in place, and ZULU sits
  // in the fifth record, where BRAVO was.
  EXPECT_EQ(fileCodes(folder_.read("KVAR.CUS")),
            (std::vector<std::string>{"zzzzzzzzzz", "alpha", "ECHO", "CHARLIE", "ZULU"}));
}

TEST_F(CustomerRoutines, CompactingLeavesTheLiveCustomersInCodeOrder) {
  open();
  addFive();
  ARDELETECUSTOMER(ARCUSTARRAYPOS("CHARLIE"));
  // The position is looked up just before each deletion, since a deletion shifts the later ones.
  ARDELETECUSTOMER(ARCUSTARRAYPOS("alpha"));
  // Deleting does not shrink the file: it still has five records, or 1650 bytes.
  ASSERT_EQ(folder_.read("KVAR.CUS").size(), 5 * 330u);
  ARCLEANCUSTFILE(folder_.path());
  EXPECT_TRUE(responder_.shown().empty());
  EXPECT_EQ(fileCodes(folder_.read("KVAR.CUS")),
            (std::vector<std::string>{"BRAVO", "DELTA", "ECHO"}));
  // Three live customers of 330 bytes each.
  EXPECT_EQ(folder_.read("KVAR.CUS").size(), 990u);
  // The new file is the open, locked customer file, and the index follows it.
  EXPECT_EQ(testExclusiveOpen(folder_.file("KVAR.CUS")).code, FileErrc::InUse);
  CustomerRec c;
  // Reading by position, not by code, shows that position 2 now means ECHO.
  ARGETCUST(2, c);
  EXPECT_EQ(rtrimText(c.Code), "ECHO");
  EXPECT_FALSE(folder_.exists("CUS.TMP"));
  EXPECT_FALSE(folder_.exists(".KVAR.CUS.compact.tmp"));
}

// The compacted file cannot grow past one record: the write fails part-way.
TEST_F(CustomerRoutines, FailedCompactionLeavesTheFileAsItWas) {
  open();
  addFive();
  ARDELETECUSTOMER(ARCUSTARRAYPOS("ECHO"));
  // Taken after the deletion, so the deleted record must still be there after the failure.
  const std::vector<std::uint8_t> before = folder_.read("KVAR.CUS");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // The four live customers need 1320 bytes; 500 holds one record of 330 but not two.
  tight.rlim_cur = 500;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  ARCLEANCUSTFILE(folder_.path());
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Limit and signal handling belong to the whole process, so both are put back before the checks.
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(folder_.read("KVAR.CUS"), before);
  EXPECT_FALSE(folder_.exists(".KVAR.CUS.compact.tmp"));
  ASSERT_EQ(responder_.shown().size(), 1u);
  EXPECT_NE(responder_.shown()[0].text.toStdString().find("compacting the customer file"),
            std::string::npos);
  // The customers are still there to work with.
  CustomerRec c;
  ARGETCUST(ARCUSTARRAYPOS("DELTA"), c);
  EXPECT_EQ(rtrimText(c.NameLine1), "Name of DELTA");
}

TEST_F(CustomerRoutines, DamagedFileOpensWithZeroAndIsNotCompacted) {
  // One record and one byte over, so the length is not a whole number of records.
  folder_.write("KVAR.CUS", std::vector<std::uint8_t>(331, ' '));
  EXPECT_EQ(AROPENCUSTFILE(folder_.path()), 0);
  ARCLEANCUSTFILE(folder_.path());
  EXPECT_EQ(folder_.read("KVAR.CUS").size(), 331u);
  // The one message comes from the refused compaction; opening reports only through its return
  // value.
  EXPECT_EQ(responder_.shown().size(), 1u);
}

TEST_F(CustomerRoutines, SelectingByEmailFlag) {
  open();
  // The codes are already in order, so entry i is customer position i. C's flag of 2 belongs to
  // neither group.
  const std::int16_t flags[] = {1, 0, 2, 0, 1};
  const char* codes[] = {"A", "B", "C", "D", "E"};
  for (int i = 0; i < 5; ++i) {
    CustomerRec c = customer(codes[i], codes[i], "", flags[i]);
    ARPUTNEWCUST(c);
  }
  QListWidget byCode, byData;
  // A list widget selects a single item by default, which would hide a second match.
  byCode.setSelectionMode(QAbstractItemView::MultiSelection);
  byData.setSelectionMode(QAbstractItemView::MultiSelection);
  ARFILLCUSTARRAY(&byCode, nullptr, nullptr, nullptr);
  // A list in another order that names its customers through the item data.
  for (int position : {4, 3, 2, 1, 0}) {
    // Giving the list as parent appends the item, so the rows read E D C B A.
    auto* item = new QListWidgetItem(QString::fromLatin1(codes[position]), &byData);
    item->setData(Qt::UserRole, position);
  }
  auto selected = [](const QListWidget& list) {
    std::string s;
    for (int i = 0; i < list.count(); ++i) s += list.item(i)->isSelected() ? '1' : '0';
    return s;
  };
  // C matches neither request, so this selection must be gone after the call.
  byCode.item(2)->setSelected(true);
  ARSELECTEMAIL(&byCode, 0, -1);
  EXPECT_EQ(selected(byCode), "01010");
  ARSELECTEMAIL(&byCode, 1, -1);
  EXPECT_EQ(selected(byCode), "10001");
  ARSELECTEMAIL(&byData, 0, 0);
  // D and B have flag 0 and stand in rows 1 and 3.
  EXPECT_EQ(selected(byData), "01010");
}

}  // namespace
}  // namespace brisko
