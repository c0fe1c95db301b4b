// Customer changes carried into the period files, and the customer totals.
#include "receivables/customer_changes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/receivables/period_files.h"
#include "library/customers/customer_rec.h"
#include "platform/testing/temp_folder.h"
#include "receivables/customer_totals.h"
#include "receivables/tests/kvar_fixture.h"
#include "runtime/bytes.h"

namespace brisko::receivables {
namespace {

using testing::TempFolder;

using fixture::charge;

// Lays the records end to end as a period file holds them. The string gets its full size first
// because each encode writes straight into its buffer.
std::string file(const std::vector<ReceivablesInvRec>& records) {
  std::string bytes(records.size() * ReceivablesInvRec::kLength, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].encode(Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * ReceivablesInvRec::kLength,
                            ReceivablesInvRec::kLength));
  }
  return bytes;
}

// KVAR03.INV is absent, so the renaming stops after period 2 and KVAR04.INV keeps the old code.
// SMITHSON is there to show that the whole code must match, not just its beginning.
TEST(CustomerChanges, ANewCodeIsCarriedUpToTheFirstMissingPeriod) {
  TempFolder dir;
  for (const char* name : {"KVAR.INV", "KVAR01.INV", "KVAR02.INV", "KVAR04.INV"}) {
    dir.write(name, file({charge("SMITH", 100), charge("SMITHSON", 200)}));
  }
  std::vector<int> periods;
  ASSERT_FALSE(renameCustomerInPeriods(dir.path(), 30, "SMITH", "SMITHJ",
                                       [&](int period, int percent) {
                                         // A negative percent marks the start of a period.
                                         // Collecting only those calls gives one entry for each
                                         // file visited.
                                         if (percent < 0) periods.push_back(period);
                                       }));
  for (const char* name : {"KVAR.INV", "KVAR01.INV", "KVAR02.INV"}) {
    // The code fills the first 10 bytes, padded with blanks, and the second record starts at byte
    // 63.
    EXPECT_EQ(dir.read(name).substr(0, 10), "SMITHJ    ") << name;
    EXPECT_EQ(dir.read(name).substr(63, 10), "SMITHSON  ") << name;
  }
  EXPECT_EQ(dir.read("KVAR04.INV").substr(0, 10), "SMITH     ");
  EXPECT_EQ(periods, (std::vector<int>{0, 1, 2}));
}

// The search covers the edited period and the newer ones: from period 1, SMITH is found in
// KVAR.INV, while ADAMS in period 2 is not seen. Within a file the zzzzzzzzzz record ends the
// search.
TEST(CustomerChanges, ActivityOfTheEditedPeriodOrANewerOneKeepsTheCustomer) {
  TempFolder dir;
  dir.write("KVAR.INV", file({charge("SMITH", 100), charge("zzzzzzzzzz", 0), charge("JONES", 5)}));
  dir.write("KVAR01.INV", file({charge("BAKER", 100)}));
  dir.write("KVAR02.INV", file({charge("ADAMS", 100)}));
  const struct {
    int periodBack;
    const char* code;
    bool active;
  } cases[] = {
      {0, "SMITH", true},  {0, "BAKER", false}, {0, "JONES", false},  // JONES lies past the free slot
      {1, "BAKER", true},  {1, "SMITH", true},                        // only in the newer open period
      {1, "ADAMS", false}, {2, "ADAMS", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(customerHasActivity(dir.path(), c.periodBack, c.code), c.active) << c.periodBack << " " << c.code;
  }
}

TEST(CustomerChanges, ClearingAllDeletesThePeriodsAndZeroesTheBalances) {
  TempFolder dir;
  std::string cus(2 * CustomerRec::kFileLength, '\0');
  for (int i = 0; i < 2; ++i) {
    CustomerRec c;
    // The second customer carries the code of a deleted record, to prove that its balance is
    // cleared as well.
    c.Code = i == 0 ? "SMITH" : "zzzzzzzzzz";
    c.BalanceForward = Currency::fromUnits(250);
    c.encode(Bytes(reinterpret_cast<std::uint8_t*>(cus.data()) + i * CustomerRec::kFileLength, CustomerRec::kFileLength));
  }
  dir.write("KVAR.CUS", cus);
  // Period 17 follows a gap, so the deletion must not stop at the first missing period as the
  // renaming does. The contents are not valid records, because the files go by name.
  for (const char* name : {"KVAR.INV", "KVAR.LIN", "KVAR01.INV", "KVAR01.LIN", "KVAR17.INV"}) dir.write(name, "x");
  const ClearAllResult done = clearAllBalances(dir.path());
  EXPECT_TRUE(done.undeleted.empty());
  EXPECT_FALSE(done.error);
  for (const char* name : {"KVAR.INV", "KVAR.LIN", "KVAR01.INV", "KVAR01.LIN", "KVAR17.INV"}) {
    EXPECT_FALSE(dir.exists(name)) << name;
  }
  const std::string after = dir.read("KVAR.CUS");
  const ConstBytes b(reinterpret_cast<const std::uint8_t*>(after.data()), after.size());
  // The balance forward is an 8-byte integer at offset 218 of a 330-byte record, so the second
  // customer's lies at 548.
  EXPECT_EQ(getI64(b, 218), 0);
  EXPECT_EQ(getI64(b, 330 + 218), 0);  // deleted customers too
}

// A period file that cannot be deleted is named before any balance goes.
TEST(CustomerChanges, AFileThatStaysIsReportedAndNoBalanceIsCleared) {
  TempFolder dir;
  std::string cus(CustomerRec::kFileLength, '\0');
  CustomerRec c;
  c.Code = "SMITH";
  c.BalanceForward = Currency::fromUnits(250);
  c.encode(Bytes(reinterpret_cast<std::uint8_t*>(cus.data()), cus.size()));
  dir.write("KVAR.CUS", cus);
  // A folder that is not empty takes the period file's name, so an ordinary file delete fails on
  // it whatever rights the test runs with.
  std::filesystem::create_directories(dir.file("KVAR03.INV") + "/in-the-way");
  const ClearAllResult done = clearAllBalances(dir.path());
  EXPECT_EQ(done.undeleted, std::vector<std::string>{"KVAR03.INV"});
  // The customer file must match byte for byte: the balances may be touched only once the period
  // files are gone.
  EXPECT_EQ(dir.read("KVAR.CUS"), cus);
  EXPECT_NE(undeletedFilesMessage(done.undeleted).find("\nKVAR03.INV\n"), std::string::npos);
}

// The whole answer has to be the word, so ALLEN and AL are taken as customer codes.
TEST(CustomerTotals, AllInAnyCaseOrInQuotesMeansEveryCustomer) {
  const struct {
    const char* answer;
    bool all;
  } cases[] = {{"ALL", true}, {"all", true}, {"\"ALL\"", true}, {"\"all\"", true},
               {"ALLEN", false}, {"AL", false}, {"SMITH", false}};
  for (const auto& c : cases) EXPECT_EQ(meansAllCustomers(c.answer), c.all) << c.answer;
}

// Charges are 60.00 + 40.00 = 100.00 and credits -300.00, so a balance forward of 250.00 leaves
// 50.00. The JONES charge stays out until the answer is "all", which makes the charges 109.99.
TEST(CustomerTotals, TheBalanceIsForwardPlusChargesAndCredits) {
  const std::vector<ReceivablesInvRec> records = {charge("SMITH", 6000), charge("SMITH", 4000), charge("SMITH", -30000),
                                                  charge("SMITH", 0), charge("JONES", 999)};
  CustomerActivity a = sumCustomerActivity(records, "SMITH");
  EXPECT_EQ(a.charges, Currency::fromUnits(100));
  EXPECT_EQ(a.credits, Currency::fromUnits(-300));
  a.balanceForward = Currency::fromUnits(250);
  const std::string text = customerTotalsText("SMITH        ", a);
  // The code is shown with its padding: 13 characters and two line feeds make the 15 compared.
  EXPECT_EQ(text.substr(0, 15), "SMITH        \n\n");
  EXPECT_NE(text.find(" 50.00 Balance"), std::string::npos) << text;
  EXPECT_NE(text.find("-300.00 Current Credits"), std::string::npos) << text;
  EXPECT_EQ(sumCustomerActivity(records, "all").charges, Currency::fromCents(10999));
}

}  // namespace
}  // namespace brisko::receivables
