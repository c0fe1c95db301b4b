// The federal forms' dialogs over their record: what they show when they come up, and what
// the record holds when they close by the button or by the window's close box.
#include "payroll/screens/tax_form_dialogs.h"

#include <gtest/gtest.h>

#include "runtime/bytes.h"

namespace brisko::payroll {
namespace {

TEST(TaxFormDialogs, R941ShowsTheRecordAndTakesBackEveryBox) {
  TaxFormInfoRec info;
  info.NumEmployees941 = 3;
  info.Deposits941 = Currency::fromCents(499350);
  info.DesigneeName941 = fixedText("  PAT DOE", 52);
  info.PreparerSelfEmployed941 = 1;
  R941 d(info);
  d.Show();
  EXPECT_EQ(d.T(0).Text(), "3");
  EXPECT_EQ(d.T(1).Text(), "4993.50");
  EXPECT_TRUE(d.Refund.Value());
  EXPECT_EQ(d.T(2).Text(), "PAT DOE");
  EXPECT_EQ(d.T(7).Text(), "");
  EXPECT_EQ(d.Self.Value(), 1);

  d.T(0).SetText("2.5");
  d.T(1).SetText("1,250.00");
  d.T(4).SetText(" 1234567");
  d.T(13).SetText("P01234567");
  d.Apply.SetValue(true);
  d.Self.SetValue(0);
  // Activated again (the user back from another window): what was typed stays.
  d.Hide();
  d.Show();
  EXPECT_EQ(d.T(1).Text(), "1,250.00");
  d.C.Click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(info.NumEmployees941, 2);
  EXPECT_EQ(info.Deposits941, Currency::fromUnits(1250));
  EXPECT_EQ(info.DesigneePin941, "12345");
  EXPECT_EQ(info.PreparerSsnPtin941, "P01234567");
  EXPECT_EQ(info.ApplyOverpayment941, -1);
  EXPECT_EQ(info.PreparerSelfEmployed941, 0);
}

TEST(TaxFormDialogs, R940ClosedByItsCloseBoxStoresItsEntries) {
  TaxFormInfoRec info;
  info.StateReportingNo940 = "12345678";
  info.FutaDeposits940 = Currency::fromCents(5600);
  R940 d(info);
  d.Show();
  EXPECT_EQ(d.T(0).Text(), "12345678");
  EXPECT_EQ(d.T(1).Text(), "56.00");
  EXPECT_TRUE(d.Refund.Value());
  d.T(1).SetText("abc");
  d.T(5).SetText(std::string(60, 'T'));
  d.close();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(info.FutaDeposits940, Currency());
  EXPECT_EQ(info.SignerTitle940, std::string(52, 'T'));
  EXPECT_EQ(info.ApplyOverpayment940, 0);
}

}  // namespace
}  // namespace brisko::payroll
