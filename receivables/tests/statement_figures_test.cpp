// A statement's figures: who gets one, the delinquent amount, aging lines, the listed entries
// with their running balance and invoice totals, and the e-mail body.
#include "receivables/statement_figures.h"

#include <gtest/gtest.h>

#include "runtime/bytes.h"
#include "runtime/tests/money.h"

namespace brisko::receivables {
namespace {

using ::brisko::testing::money;

// Checks the figures behind a statement, from the choice of who gets one to the finished mail
// text. Records built here share one customer and differ in reference, amount and sales code.
// Entries computed from them start at the balance forward and feed the mail body, so the last test
// relies on the same steps that the earlier ones check singly.
ReceivablesInvRec rec(const std::string& reference, std::int64_t cents, const std::string& code = "SVC") {
  ReceivablesInvRec r;
  r.CustomerCode = "SMITH";
  r.Reference = fixedText(reference, 14);
  r.Amount = money(cents);
  r.SalesCode = code;
  return r;
}

TEST(StatementFigures, WhoGetsAStatement) {
  const struct {
    std::int64_t balance;
    // A zero balance still gets its statement when just one customer is selected; with two, the
    // zero option decides. Credit balances likewise need their own option.
    std::int32_t selected;
    bool zero, credit, wanted;
  } cases[] = {{100, 5, false, false, true},  {0, 1, false, false, true},  {0, 2, false, false, false},
               {0, 2, true, false, true},     {-100, 2, false, false, false}, {-100, 2, false, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(statementWanted(money(c.balance), c.selected, c.zero, c.credit), c.wanted)
        << c.balance << " of " << c.selected;
  }
}

TEST(StatementFigures, TheDelinquentAmountDecidesTheRun) {
  // Bucket 60: the 60- and 90-day parts and the period's credits.
  const Currency w = delinquentAmount(60, money(10000), money(5000), Currency(), money(-8000));
  // 5000 + 0 - 8000; the 30-day part of 10000 is left out of bucket 60.
  EXPECT_EQ(w, money(-3000));
  // A negative amount is not delinquent, so only the non-delinquent and the full run take this
  // customer.
  EXPECT_TRUE(takenBy(Delinquency::NonDelinquent, w));
  EXPECT_TRUE(takenBy(Delinquency::All, w));
  EXPECT_FALSE(takenBy(Delinquency::Delinquent, w));
  EXPECT_EQ(delinquentAmount(90, money(100), money(200), money(300), Currency()), money(300));
  // Bucket 30 takes in all three parts and the credits: 100 + 200 + 300 - 50.
  EXPECT_EQ(delinquentAmount(30, money(100), money(200), money(300), money(-50)), money(550));
}

TEST(StatementFigures, AgingLinesByPeriodOrByDays) {
  const std::vector<AgingLine> byPeriod = agingLines(0, money(100), Currency(), money(300));
  // The 60-day amount is zero and gets no line, yet the next line keeps its 90-day label.
  ASSERT_EQ(byPeriod.size(), 2u);
  EXPECT_EQ(byPeriod[0].label, "30 Day Balance");
  EXPECT_EQ(byPeriod[1].label, "90 Day Balance");
  EXPECT_EQ(byPeriod[1].amount, money(300));
  const std::vector<AgingLine> byDays = agingLines(15, money(100), Currency(), money(300));
  EXPECT_EQ(byDays[0].label, "15 Day Balance");
  // Labels are multiples of the interval, so the third bucket is 3 times 15 even though the second
  // is skipped.
  EXPECT_EQ(byDays[1].label, "45 Day Balance");
  // Two lines of 240 make 480, and 120 is added once; with no lines the height is 0, without that
  // extra.
  EXPECT_EQ(agingHeight(2, 240), 600);
  EXPECT_EQ(agingHeight(0, 240), 0);
}

TEST(StatementFigures, InvoiceTotalsJoinRecordsOfOneInvoiceInARow) {
  const struct {
    const char* what;
    std::vector<ReceivablesInvRec> records;
    bool totalsOnly;
    // Expected entries in cents. Only neighbours with the same reference are joined: 20000 + 1500
    // - 5000 gives 16500, but with 1050 in between the first 20000 stands alone and the last two
    // give -3500.
    std::vector<std::int64_t> amounts;
  } cases[] = {
      {"in a row", {rec("1041", 20000), rec("1041", 1500, "TAX"), rec("1041", -5000)}, true, {16500}},
      {"another between", {rec("1041", 20000), rec("1050", 700), rec("1041", 1500), rec("1041", -5000)}, true,
       {20000, 700, -3500}},
      {"every record", {rec("1041", 20000), rec("1041", 1500)}, false, {20000, 1500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StatementEntries e = statementEntries(c.records, money(1000), c.totalsOnly);
    std::vector<std::int64_t> amounts;
    for (const StatementEntry& x : e.entries) amounts.push_back(x.amount.raw() / 100);
    EXPECT_EQ(amounts, c.amounts);
    // The last running balance is the statement total.
    EXPECT_EQ(e.entries.back().balance, money(1000) + e.activity);
  }
}

TEST(StatementFigures, TheMailBodyWithoutHeadings) {
  ReceivablesCfgRec cfg;
  cfg.CompanyName = "Lakeside Hardware";
  cfg.DelinquentFooter = "Please pay now";
  // The balance forward of 50.00 goes in here and again into the mail body, where it is printed;
  // together with the 200.00 charge it makes the total of 250.00.
  const StatementEntries e = statementEntries({rec("1041", 20000)}, money(5000), false);
  const std::vector<std::string> body = statementMailBody(
      cfg, "03/31/06", {"SMITH", "Smith Farms", "", "4 Orchard Lane", "Clovis, CA", ""},
      agingLines(0, money(5000), Currency(), Currency()), money(5000), e, false, "Thank you", true,
      [](const std::string&) { return std::string("Service call"); }, [](DayNumber) { return std::string("03/02/06"); });
  // Empty address lines and zero aging amounts leave no blank lines behind, and the reference
  // appears without its padding.
  const std::vector<std::string> expected = {
      "STATEMENT", "", "Lakeside Hardware", std::string(60, '-'), "Statement Date: 03/31/06", "Customer Code: SMITH",
      "Smith Farms", "4 Orchard Lane", "Clovis, CA", std::string(60, '-'), "30 Day Balance: 50.00",
      "Total Balance Forward: 50.00", std::string(60, '-'), "Date: 03/02/06", "Reference Number: 1041",
      "Description: Service call", "Amount: 200.00", std::string(60, '-'), std::string(60, '-'),
      "STATEMENT TOTAL: 250.00", "", "Thank you", "", "Please pay now", ""};
  EXPECT_EQ(body, expected);
}

}  // namespace
}  // namespace brisko::receivables
