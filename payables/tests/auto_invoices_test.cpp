// The vendors' standing charges as records of this month.
#include "payables/auto_invoices.h"

#include <gtest/gtest.h>

#include "runtime/text.h"

namespace brisko::payables {
namespace {

// Checks that autoInvoices turns vendors' charges into records with the right dates, and that it
// leaves out charges it should not enter. This helper builds a vendor with one or two charges, the
// amounts in cents, so 10000 is 100.00. A second charge that is not given has a zero amount and an
// empty account and adds no record.
AutoVendor charges(const std::string& code, std::int64_t cents1, const std::string& account1, int day1,
                   std::int64_t cents2 = 0, const std::string& account2 = "", int day2 = 0,
                   const std::string& description2 = "") {
  AutoVendor v;
  v.vendor.Code = code;
  v.vendor.AutoAmount1 = Currency::fromCents(cents1);
  v.vendor.AutoAccount1 = account1;
  v.vendor.AutoDay1 = static_cast<std::int16_t>(day1);
  v.vendor.AutoAmount2 = Currency::fromCents(cents2);
  v.vendor.AutoAccount2 = account2;
  v.vendor.AutoDay2 = static_cast<std::int16_t>(day2);
  v.memo.AutoDesc2 = description2;
  return v;
}

TEST(AutoInvoices, AnInvoiceDueThisMonthAndACheckLineOnItsDay) {
  // Day 31 is cut to April's last day, the 30th, while the invoice date stays the run's own day.
  // The negative day, -15, asks for a check line dated the 15th instead of an invoice.
  const AutoRun run = autoInvoices({charges("ACME", 10000, "520", 31, 4000, "530", -15, "Rent")},
                                   dayNumberOf(2006, 4, 10), 100);
  ASSERT_EQ(run.records.size(), 2u);
  const PayablesInvRec& invoice = run.records[0];
  EXPECT_EQ(invoice.DueDate, dayNumberOf(2006, 4, 30));
  EXPECT_EQ(invoice.InvoiceDate, dayNumberOf(2006, 4, 10));
  EXPECT_EQ(invoice.InvoiceNumber, "Monthly 1");
  EXPECT_FALSE(invoice.isPaid());
  const PayablesInvRec& check = run.records[1];
  EXPECT_EQ(check.CheckNumber, "AUTO2");
  EXPECT_EQ(check.CheckDate, dayNumberOf(2006, 4, 15));
  EXPECT_EQ(check.InvoiceNumber, "Rent");
  EXPECT_EQ(check.Account, "530");
  // The padding does not give lines of equal length: 40.00 is one character shorter than 100.00
  // but gets two more spaces, 15 against 13.
  EXPECT_EQ(autoChecksText(run), std::string(15, ' ') + "40.00 Auto Checks\n" + std::string(13, ' ') +
                                     "100.00 Auto Invoices\n\n" + std::string(13, ' ') + "140.00 Total");
}

TEST(AutoInvoices, FebruaryEmptyChargesAndRoom) {
  struct Case {
    int year;
    int day;
    int dueDay;
  };
  // 2004 is a leap year and 2100 is not, being divisible by 100 but not by 400. Day 0 gives a due
  // day of 31, which February lacks, so that date lies outside the run's month; only the day is
  // compared.
  for (const Case& c : {Case{2004, 31, 29}, Case{2005, 31, 28}, Case{2100, 30, 28}, Case{2005, 0, 31}}) {
    const AutoRun run = autoInvoices({charges("ACME", 100, "520", c.day)}, dayNumberOf(c.year, 2, 3), 10);
    ASSERT_EQ(run.records.size(), 1u) << c.year;
    const CivilDate due = civilDateOf(run.records[0].DueDate);
    EXPECT_EQ(due.day, c.dueDay) << c.year << " day " << c.day;
  }
  // Half a cent, or no account: nothing; no room left: nothing more.
  AutoVendor half = charges("ACME", 0, "520", 5);
  // The helper takes whole cents, so half a cent has to be set afterwards.
  half.vendor.AutoAmount1 = Currency::fromDouble(0.005);
  EXPECT_TRUE(autoInvoices({half, charges("BOLT", 100, "  ", 5)}, 38800, 10).records.empty());
  EXPECT_EQ(autoInvoices({charges("ACME", 100, "520", 5, 200, "520", 6)}, 38800, 1).records.size(), 1u);
}

}  // namespace
}  // namespace brisko::payables
