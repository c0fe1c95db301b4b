// The Sales Summary's figures by sales code.
#include "receivables/sales_summary.h"

#include <gtest/gtest.h>

#include "receivables/tests/kvar_fixture.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

// Loads a small code table from a temporary folder and summarizes five records against it over
// March 1 to 10, 2006. Rows are flattened to text as label, count, charges and payments, so one
// comparison covers order and figures. A second run without sub-totals must give the same total
// charges.
TEST(SalesSummary, CodesInTableOrderWithSubTotalsByFirstCharacter) {
  brisko::testing::TempFolder dir;
  writeSalesCodes(dir.path(), {salesCode("A100", "Apples"), salesCode("A200", "Apricots"), salesCode("B100", "Beans")});
  SalesCodes codes;
  ASSERT_EQ(codes.load(dir.path()), SalesCodes::Load::Loaded);
  const auto on = [](const std::string& code, std::int64_t cents, int day) {
    ReceivablesInvRec r = charge("SMITH", cents, code);
    r.TransDate = dayNumberOf(2006, 3, day);
    return r;
  };
  const std::vector<ReceivablesInvRec> records = {on("A100", 1000, 2), on("A100", -400, 3), on("A200", 500, 30),
                                                  on("B100", 700, 4), on("GONE", 900, 5)};
  const SalesSummary s = summarizeSales(records, codes, dayNumberOf(2006, 3, 1), dayNumberOf(2006, 3, 10), true);
  std::vector<std::string> rows;
  for (const SummaryRow& r : s.rows) {
    // Raw amounts are ten-thousandths, so dividing by 100 gives cents.
    rows.push_back((r.subTotal ? "sub " : "") + r.label + " " + std::to_string(r.figures.count) + " " +
                   std::to_string(r.figures.charges.raw() / 100) + " " + std::to_string(r.figures.payments.raw() / 100));
  }
  // A200's only record lies after the range: listed with count 0.
  EXPECT_EQ(rows, (std::vector<std::string>{"A100 2 1000 -400", "A200 0 0 0", "sub A 2 1000 -400", "B100 1 700 0",
                                            "sub B 1 700 0"}));
  // GONE is not in the table, so its record gets no row and is gathered here instead.
  EXPECT_EQ(s.deletedCodes.count, 1);
  EXPECT_EQ(s.deletedCodes.charges, Currency::fromCents(900));
  // Two records of A100 and one of B100; GONE is left out of the total.
  EXPECT_EQ(s.total.count, 3);
  // 1000 + 700 cents. The -400 counts as a payment and does not reduce the charges.
  EXPECT_EQ(s.total.charges, Currency::fromCents(1700));
  // Without sub-total lines the totals stay the same.
  const SalesSummary plain = summarizeSales(records, codes, dayNumberOf(2006, 3, 1), dayNumberOf(2006, 3, 10), false);
  EXPECT_EQ(plain.rows.size(), 3u);
  EXPECT_EQ(plain.total.charges, s.total.charges);
}

}  // namespace
}  // namespace brisko::receivables
