// The report run's data without a screen: the periods listed, the chosen periods read with
// their per-customer sums, the report date as a day, and who gets a statement.
#include "receivables/report_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/receivables/period_files.h"
#include "receivables/statement_choice.h"
#include "receivables/tests/kvar_fixture.h"

namespace brisko::receivables {
namespace {

using namespace fixture;

ReceivablesInvRec dated(const std::string& code, std::int64_t cents, DayNumber day) {
  ReceivablesInvRec r = charge(code, cents);
  r.TransDate = day;
  return r;
}

// The code of ten z's alone marks a record as deleted; the other fields keep their defaults. In
// the period list a file with one charge and one such record counts 1, and a file of nothing else
// gets no row.
ReceivablesInvRec deleted() {
  ReceivablesInvRec r;
  r.CustomerCode = "zzzzzzzzzz";
  return r;
}

class ReportDataTest : public ::testing::Test {
 protected:
  // Replaces the whole file of the period, so a later call in the same test changes what the next
  // read finds.
  void write(int period, const std::vector<ReceivablesInvRec>& records) {
    writeCharges(folder_.path() + TransFileName(period), records);
  }
  ReportReadRequest request(const std::vector<ReportPeriodRow>& rows, int first, int last) const {
    ReportReadRequest q;
    q.dataPath = folder_.path();
    q.rows = rows;
    q.firstSelected = first;
    q.lastSelected = last;
    q.customerSums = true;
    q.laterActivity = true;
    q.customerCount = 2;
    // Gives the index of a customer in the per-customer sums. The code is cut at its first blank,
    // so a padded code matches too, and an unknown customer gives -1: the record is still read but
    // adds to no customer's sum.
    q.customerPosition = [](const std::string& code) {
      const std::string c = code.substr(0, code.find(' '));
      return c == "ADAMS" ? 0 : c == "SMITH" ? 1 : -1;
    };
    q.today = dayNumberOf(2006, 6, 1);
    return q;
  }
  brisko::testing::TempFolder folder_;
};

// Period 3 is an empty file and drops out just like period 1 with its deleted records. Rows
// therefore do not line up with period numbers: row 1 is period 2, and its number has to come from
// the period field.
TEST_F(ReportDataTest, PeriodsOfOnlyDeletedRecordsAreNotListedAndLabelsFollowTheAging) {
  ReceivablesCfgRec cfg = ReceivablesCfgRec::defaults("");
  cfg.PeriodsToKeep = 6;
  write(0, {dated("SMITH", 100, dayNumberOf(2006, 4, 3)), deleted()});
  write(1, {deleted(), deleted()});
  write(2, {dated("ADAMS", 100, dayNumberOf(2006, 2, 1)), dated("ADAMS", 100, dayNumberOf(2006, 2, 15))});
  write(3, {});
  std::vector<ReportPeriodRow> rows = listReportPeriods(folder_.path(), cfg, "MMMM DD, YYYY");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Current");
  EXPECT_EQ(rows[0].count, 1);
  EXPECT_EQ(rows[0].label, "April 30, 2006");
  EXPECT_EQ(rows[1].text, "2");
  EXPECT_EQ(rows[1].period, 2);
  EXPECT_EQ(rows[1].label, "February 28, 2006");
  // Aging by days: the last record's date without its weekday.
  cfg.AgingDays = 30;
  rows = listReportPeriods(folder_.path(), cfg, "MMMM DD, YYYY");
  ASSERT_EQ(rows.size(), 2u);
  // Period 2 holds records of February 1 and February 15; the later one, last in the file, gives
  // the label instead of the month's end.
  EXPECT_EQ(rows[1].label, "February 15, 2006");
  // An earlier period being edited starts the list.
  cfg.PeriodBack = 2;
  rows = listReportPeriods(folder_.path(), cfg, "MMMM DD, YYYY");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text, "2");
}

// Amounts are in cents. Each period mixes charges and credits, so that sums netting both can be
// told from sums of charges alone, and GONE is a code that customerPosition does not know.
TEST_F(ReportDataTest, TheChosenPeriodsAreReadOldestFirstWithTheSumsOfEachCustomer) {
  write(0, {dated("SMITH", 1000, dayNumberOf(2006, 5, 2)), dated("ADAMS", -300, dayNumberOf(2006, 5, 3))});
  write(1, {dated("SMITH", 2000, dayNumberOf(2006, 4, 2)), dated("SMITH", -500, dayNumberOf(2006, 4, 20)),
            dated("GONE", 700, dayNumberOf(2006, 4, 21))});
  write(2, {dated("ADAMS", 4000, dayNumberOf(2006, 3, 9))});
  const std::vector<ReportPeriodRow> rows = {{0, "Current", 2, ""}, {1, "1", 3, ""}, {2, "2", 1, ""}};
  ReportRunState s;
  // Periods 1 and 2 chosen: period 0 is newer.
  ASSERT_TRUE(readReportData(s, request(rows, 1, 2)));
  ASSERT_EQ(s.RecordTotal, 4);
  ASSERT_EQ(s.ReportRecords.size(), 5u);  // and the empty one after the last
  EXPECT_EQ(rtrimText(s.ReportRecords[0].CustomerCode), "ADAMS");
  EXPECT_EQ(rtrimText(s.ReportRecords[3].CustomerCode), "GONE");
  EXPECT_TRUE(rtrimText(s.ReportRecords[4].CustomerCode).empty());
  EXPECT_EQ(s.NewestPeriod, 1);
  // Nets charges and credits over both chosen periods: ADAMS has 4000 from period 2, SMITH 2000 -
  // 500 = 1500 from period 1.
  EXPECT_EQ(s.SelectedActivity[0], Currency::fromCents(4000));
  EXPECT_EQ(s.SelectedActivity[1], Currency::fromCents(1500));
  // Counts only charges of the newest chosen period, here 1. ADAMS's 4000 belongs to period 2 and
  // stays out, and SMITH's credit of 500 does not reduce the 2000.
  EXPECT_EQ(s.NewestCharges[0], Currency());
  EXPECT_EQ(s.NewestCharges[1], Currency::fromCents(2000));
  // Activity of period 0, which is newer than the chosen block, is kept apart from the selected
  // sums.
  EXPECT_EQ(s.LaterActivity[0], Currency::fromCents(-300));
  EXPECT_EQ(s.LaterActivity[1], Currency::fromCents(1000));
  EXPECT_EQ(s.EarliestDate, dayNumberOf(2006, 3, 9));
  // April 21 is the date of GONE's record, so records without a known customer still widen the
  // date range.
  EXPECT_EQ(s.LatestDate, dayNumberOf(2006, 4, 21));

  // A period file that cannot be read any more ends the reading with its error.
  std::filesystem::remove(folder_.path() + TransFileName(2));
  // A directory in the file's place leaves the path existing but unreadable as a file, which
  // forces a read error.
  std::filesystem::create_directory(folder_.path() + TransFileName(2));
  const ReportReadResult failed = readReportData(s, request(rows, 1, 2));
  EXPECT_TRUE(failed.error);
  EXPECT_NE(failed.error.text.find("KVAR02.INV"), std::string::npos) << failed.error.text;

  // The user's abort at a progress point.
  ReportReadRequest q = request(rows, 0, 1);
  std::vector<ReceivablesInvRec> many(250, dated("SMITH", 100, dayNumberOf(2006, 5, 1)));
  write(0, many);
  // The row's count is raised to match the rewritten file. The two chosen periods now hold 3 + 250
  // = 253 records; progress answers true once and then false, so reading stops at the second call
  // with 200 of them.
  q.rows[0].count = 250;
  int asked = 0;
  q.progress = [&asked](std::int64_t, std::int64_t) { return ++asked < 2; };
  const ReportReadResult stopped = readReportData(s, q);
  EXPECT_TRUE(stopped.aborted);
  EXPECT_EQ(s.RecordTotal, 200);
}

// Text in the given numeric format and long dates, with or without a weekday or outer blanks, give
// the same kind of day. A day the month lacks, such as February 30, gives no value rather than
// rolling into March.
TEST(ReportDate, NumericAndLongDatesAreDays) {
  const struct {
    const char* text;
    std::optional<DayNumber> day;
  } cases[] = {{"03/31/06", dayNumberOf(2006, 3, 31)},
               {"March 31, 2006", dayNumberOf(2006, 3, 31)},
               {"  February 28, 2006  ", dayNumberOf(2006, 2, 28)},
               {"Friday, March 31, 2006", dayNumberOf(2006, 3, 31)},
               {"February 30, 2006", std::nullopt},
               {"End of March", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(reportDateValue(c.text, "MM/DD/YY"), c.day) << c.text;
}

// ---- who gets a statement

class StatementChoiceTest : public ::testing::Test {
 protected:
  // Every sum starts at zero, so a test sets only the amounts it is about. The position of a
  // customer in customers_ is also its index in the sums and buckets.
  void SetUp() override {
    cfg_ = ReceivablesCfgRec::defaults("");
    customers_ = {customer("ADAMS"), customer("BAKER"), customer("SMITH")};
    s_.Buckets = AgingBuckets(3);
    s_.PeriodSums.sums.assign(4, {});
    s_.SelectedActivity.assign(4, Currency());
    s_.NewestCharges.assign(4, Currency());
    s_.LaterActivity.assign(4, Currency());
  }
  // Positive entries of CustomerSelection are selected customers, negative ones are not. The count
  // of positive entries replaces any selectedCount in the passed choice, because the zero balance
  // rule depends on it.
  std::vector<std::string> chosen(StatementChoice choice) {
    std::int32_t selected = 0;
    for (std::int32_t e : s_.CustomerSelection) selected += e > 0;
    choice.selectedCount = selected;
    std::vector<std::string> codes;
    for (const ChosenStatement& c : chooseStatements(s_, choice, cfg_, [this](std::int32_t p) {
           return customers_[static_cast<std::size_t>(p)];
         })) {
      codes.push_back(rtrimText(c.customer.Code));
    }
    return codes;
  }
  ReceivablesCfgRec cfg_;
  std::vector<CustomerRec> customers_;
  ReportRunState s_;
};

TEST_F(StatementChoiceTest, AZeroBalancePrintsForTheOnlySelectedCustomerAlone) {
  // ADAMS and BAKER owe nothing; SMITH is not selected.
  s_.CustomerSelection = {1, -2, -3};
  EXPECT_EQ(chosen({}), std::vector<std::string>{"ADAMS"});
  s_.CustomerSelection = {1, 2, -3};
  EXPECT_TRUE(chosen({}).empty());
  cfg_.StmZeroBalance = -1;
  EXPECT_EQ(chosen({}), (std::vector<std::string>{"ADAMS", "BAKER"}));
  // Mailing takes only those who get their statements by e-mail.
  customers_[1].EmailStatements = 1;
  StatementChoice mail;
  mail.emailOnly = true;
  // ADAMS is still selected and zero balances are still allowed, so only the e-mail setting leaves
  // ADAMS out.
  EXPECT_EQ(chosen(mail), std::vector<std::string>{"BAKER"});
}

TEST_F(StatementChoiceTest, ACustomerWhoseCreditsCoverTheDelinquentPartIsCurrent) {
  // SMITH: 150.00 forward, 100.00 of it a period old and 50.00 two periods; a payment of
  // -80.00 in the period being edited. W = 50.00 + 0 - 80.00 = -30.00.
  cfg_.DelinquentBucket = 60;
  customers_[2].BalanceForward = Currency::fromUnits(150);
  // The payment is entered twice: as a credit it counts against the delinquent part, and as
  // selected activity it lowers the balance.
  s_.PeriodSums.sums[2].credits = Currency::fromUnits(-80);
  s_.SelectedActivity[2] = Currency::fromUnits(-80);
  s_.Buckets[2] = {Currency::fromUnits(100), Currency::fromUnits(50), Currency()};
  s_.Buckets.markBuilt();
  s_.CustomerSelection = {-1, -2, 3};
  const struct {
    Delinquency run;
    bool printed;
  } cases[] = {{Delinquency::NonDelinquent, true}, {Delinquency::All, true}, {Delinquency::Delinquent, false}};
  for (const auto& c : cases) {
    StatementChoice choice;
    choice.delinquency = c.run;
    choice.agingWanted = true;
    EXPECT_EQ(chosen(choice).size(), c.printed ? 1u : 0u) << static_cast<int>(c.run);
  }
  // Called directly, since chosen() returns only codes and the amounts are checked here;
  // selectedCount must then be set by hand.
  StatementChoice all;
  all.delinquency = Delinquency::All;
  all.agingWanted = true;
  all.selectedCount = 1;
  const std::vector<ChosenStatement> one =
      chooseStatements(s_, all, cfg_, [this](std::int32_t p) { return customers_[static_cast<std::size_t>(p)]; });
  ASSERT_EQ(one.size(), 1u);
  // The balance is 150.00 - 80.00 = 70.00, while the opening balance and its aged parts stay as
  // they were before the payment.
  EXPECT_EQ(one[0].balance, Currency::fromUnits(70));
  EXPECT_EQ(one[0].aged.openingBalance, Currency::fromUnits(150));
  EXPECT_EQ(one[0].aged.age30, Currency::fromUnits(100));
  EXPECT_EQ(one[0].aged.age60, Currency::fromUnits(50));
  EXPECT_FALSE(one[0].delinquentFooter);
  // No delinquent bucket: nothing is asked; one selected customer: all of them, unasked.
  int asked = 0;
  const auto ask = [&asked] {
    ++asked;
    return Delinquency::Delinquent;
  };
  EXPECT_EQ(delinquencyChoice(0, 5, ask), Delinquency::None);
  EXPECT_EQ(delinquencyChoice(60, 1, ask), Delinquency::All);
  EXPECT_EQ(asked, 0);
  // With a bucket set and more than one customer selected, the question is asked once and its
  // answer is returned unchanged.
  EXPECT_EQ(delinquencyChoice(60, 2, ask), Delinquency::Delinquent);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace brisko::receivables
