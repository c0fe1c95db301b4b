/*
 * Drives CalcPaycheck with small set-ups and compares the amounts it leaves in the check, to the
 * cent. A test adjusts the configuration and an employee, passes the year-to-date totals, and
 * reads the results from Amounts. Social Security and Medicare are worked out as the tax due on
 * the year so far less what was already withheld, so their expectations depend on the totals
 * passed in. Where a check is calculated again, the previous result is part of the input.
 */
#include <gtest/gtest.h>

#include <vector>

#include "payroll/entry/paycheck_calc.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/ytd_correction.h"

namespace brisko::payroll {
namespace {

Currency cents(std::int64_t c) { return Currency::fromCents(c); }

// The usual set-up: slot 0 "State WH", slot 3 "Misc Ded", overtime as excess.
class PaycheckCalcTest : public ::testing::Test {
 protected:
  PaycheckCalcTest() {
    cfg.DedSlotType[0] = kDedStateWh;
    cfg.DedSlotHeading[0] = "State WH";
    cfg.DedSlotType[3] = kDedMisc;
    cfg.DedSlotHeading[3] = "Misc Ded";
    cfg.OvertimeAsExcess = 1;
    cfg.EmployerCityStateZip = "Springfield, IL 62701";
    single.W4Status = "S";
    single.FedAllowances = 1;
    single.StateAllowances = 1;
    single.StateTable = "CA";
    single.PayRate = 25.0f;
    married.W4Status = "M";
    married.FedAllowances = 2;
    married.StateAllowances = 2;
    married.StateTable = "NY";
    married.PayRate = 20.0f;
  }

  // Starts from a blank check, so amounts typed beforehand can't be tested through it; such tests
  // call CalcPaycheck themselves. The configuration is read at the time of the call, and notes
  // holds the result of the latest call.
  PayrollPrcRec calc(const PayrollEmpRec& emp, float hours, float overtime, int periods,
                     PaycheckTotals ytd = {}) {
    PayrollPrcRec check;
    check.Hours = hours;
    check.OvertimeHours = overtime;
    check.CheckPayPeriods = static_cast<std::int16_t>(periods);
    notes = CalcPaycheck(check, PaycheckContext{cfg, emp, ytd, periods});
    return check;
  }

  PayrollCfgRec cfg;
  PayrollEmpRec single;
  PayrollEmpRec married;
  CalcNotes notes;
};

// 40 x 25.00 is 1000.00. Federal tax is on 52000 - 3200 = 48800 a year: 715 + 3255 + 4325 = 8295,
// / 52 = 159.52, rounded to 160 dollars. The net is 1000.00 - 160.00 - 62.00 - 14.50 - 47.71 =
// 715.79.
TEST_F(PaycheckCalcTest, SingleWeeklyInCalifornia) {
  PayrollPrcRec c = calc(single, 40, 0, 52);
  EXPECT_EQ(c.Amounts[kGrossPay], cents(100000));
  EXPECT_EQ(c.Amounts[kFederalWh], cents(16000));
  EXPECT_EQ(c.Amounts[kSocSec], cents(6200));
  EXPECT_EQ(c.Amounts[kMedicare], cents(1450));
  EXPECT_EQ(c.Amounts[kDedSlot0], cents(4771));
  EXPECT_EQ(c.Amounts[kNetPay], cents(71579));
  EXPECT_EQ(c.RegularPay, 1000.0f);

  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  c.encode(rec);
  // Amounts are stored in ten-thousandths, eight bytes apiece from byte 49 on, so 1000.00 is
  // 10000000. The five zeros are slots 1 to 5, and the net comes last.
  const std::int64_t expected[] = {10000000, 1600000, 620000, 145000, 477100, 0, 0, 0, 0, 0, 7157900};
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(getI64(rec, 49 + 8 * i), expected[i]) << i;
}

// As excess, the 90 hours include the 10 overtime hours: 90 x 20.00 = 1800.00, and overtime adds
// the extra half, 10 x 10.00 = 100.00.
TEST_F(PaycheckCalcTest, MarriedBiweeklyInNewYorkCityWithOvertime) {
  cfg.DedSlotType[1] = kDedNycWh;
  PayrollPrcRec c = calc(married, 90, 10, 26);
  EXPECT_EQ(c.RegularPay, 1800.0f);
  EXPECT_EQ(c.OvertimePay, 100.0f);
  EXPECT_EQ(c.Amounts[kGrossPay], cents(190000));
  EXPECT_EQ(c.Amounts[kFederalWh], cents(17400));
  EXPECT_EQ(c.Amounts[kSocSec], cents(11780));
  EXPECT_EQ(c.Amounts[kMedicare], cents(2755));
  EXPECT_EQ(c.Amounts[kDedSlot0], cents(8990));
  EXPECT_EQ(c.Amounts[kDedSlot0 + 1], cents(5370));
  EXPECT_EQ(c.Amounts[kNetPay], cents(143705));
  EXPECT_EQ(married.StateTable, "NY");  // the city table is used for that slot only

  // Without "overtime as excess" the hours box holds regular hours only.
  cfg.OvertimeAsExcess = 0;
  // 80 x 20.00 + 10 x 30.00 also makes 1900.00, with overtime now paid at the full time and a
  // half.
  PayrollPrcRec straight = calc(married, 80, 10, 26);
  EXPECT_EQ(straight.OvertimePay, 300.0f);
  EXPECT_EQ(straight.Amounts[kGrossPay], cents(190000));
}

// Of this 1000.00 just 500.00 still fits under the base of 90000, so 31.00 is withheld; Medicare
// has no such limit and stays at 14.50.
TEST_F(PaycheckCalcTest, SocialSecurityStopsAtTheWageBase) {
  single.StateTable = "TX";
  PaycheckTotals ytd{};
  ytd[kGrossPay] = cents(8950000);
  ytd[kSocSec] = cents(554900);
  ytd[kMedicare] = cents(129775);
  PayrollPrcRec c = calc(single, 40, 0, 52, ytd);
  EXPECT_EQ(c.Amounts[kSocSec], cents(3100));
  EXPECT_EQ(c.Amounts[kMedicare], cents(1450));
  EXPECT_EQ(c.Amounts[kDedSlot0], cents(0));
  EXPECT_EQ(c.Amounts[kNetPay], cents(79450));

  // The check is added to the year's totals by hand, as CalcPaycheck expects totals that exclude
  // the check it works on.
  for (int j = 0; j < kNetPay; ++j) ytd[j] += c.Amounts[j];
  PayrollPrcRec next = calc(single, 40, 0, 52, ytd);
  EXPECT_EQ(next.Amounts[kSocSec], cents(0));

  // The 2004 base when working on the previous year's data.
  PayrollPrcRec old;
  old.Hours = 40;
  // The fifth context value replaces the wage base. The full tax for it is 5449.80 while 5580.00
  // was withheld, so the difference of 130.20 is given back as a negative amount.
  CalcPaycheck(old, PaycheckContext{cfg, single, ytd, 52, kSSWageBase2004});
  EXPECT_EQ(old.Amounts[kSocSec], cents(544980 - 558000));
}

TEST_F(PaycheckCalcTest, ShortYearToDateSocialSecurityIsCorrectedAndExplained) {
  single.StateTable = "TX";
  PaycheckTotals ytd{};
  ytd[kGrossPay] = cents(1000000);
  ytd[kSocSec] = cents(60000);
  ytd[kMedicare] = cents(14500);
  PayrollPrcRec c = calc(single, 40, 0, 52, ytd);
  EXPECT_EQ(c.Amounts[kSocSec], cents(8200));

  PaycheckContext ctx{cfg, single, ytd, 52};
  const std::string tail =
      "\nFor the best accuracy, KVPR calculates percentage taxes using the YTD method. Click Help "
      "for detailed examples.";
  auto message = ytdCorrectionMessage(c, ctx);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, "On this check:\nSoc Sec was corrected for YTD.\n" + tail);
  EXPECT_EQ(message->buttonSet, 8);
  EXPECT_EQ(message->buttons, (std::vector<std::string>{"&OK", "&Help"}));
  EXPECT_EQ(message->helpTopic, 3001);

  EXPECT_TRUE(CorrectYtdTaxes(c, ctx, [](const PayrollMessage&) { return 1; }));
  EXPECT_FALSE(CorrectYtdTaxes(c, ctx, [](const PayrollMessage&) { return 0; }));

  // Amounts typed over the calculated ones are told what they should be.
  c.Amounts[kSocSec] = cents(7000);
  c.Amounts[kMedicare] = cents(1000);
  EXPECT_EQ(ytdCorrectionMessage(c, ctx)->text,
            "On this check:\nSoc Sec should be 82.00\nMedicare should be 14.50\n" + tail);
  c.Amounts[kSocSec] = cents(6250);  // within a dollar of this check's 6.2 %: no line
  EXPECT_EQ(ytdCorrectionMessage(c, ctx)->text, "On this check:\nMedicare should be 14.50\n" + tail);

  cfg.AfterTheFactMode = -1;
  EXPECT_FALSE(ytdCorrectionMessage(c, ctx));
  cfg.AfterTheFactMode = 0;

  PayrollPrcRec plain = calc(single, 40, 0, 52);
  EXPECT_FALSE(ytdCorrectionMessage(plain, PaycheckContext{cfg, single, {}, 52}));
}

TEST_F(PaycheckCalcTest, ExemptEmployeesGetThisYearsWithholdingBack) {
  single.setFlag(kExemptSocSec, true);
  single.setFlag(kExemptSlot0, true);
  single.setFlag(kExemptSlot0 + 3, true);
  PaycheckTotals ytd{};
  ytd[kSocSec] = cents(20000);
  ytd[kDedSlot0] = cents(5000);
  ytd[kDedSlot0 + 3] = cents(700);
  PayrollPrcRec c = calc(single, 40, 0, 52, ytd);
  EXPECT_EQ(c.Amounts[kSocSec], cents(-20000));
  EXPECT_EQ(c.Amounts[kDedSlot0], cents(0));        // state withholding: simply none
  EXPECT_EQ(c.Amounts[kDedSlot0 + 3], cents(-700));  // not capped at 0 by the slot rules
}

// Three edges: the extra amount is withheld even where the table gives no tax, the total is cut to
// the gross of 1000.00, and an exempt employee still pays the extra 10.00.
TEST_F(PaycheckCalcTest, FederalWithholdingEdges) {
  married.StateTable = "TX";
  married.FedAllowances = 0;
  married.AdditionalFwh = 5;
  married.PayRate = 3.0f;
  EXPECT_EQ(calc(married, 40, 0, 52).Amounts[kFederalWh], cents(500));  // 6240 a year: table 0

  single.StateTable = "TX";
  single.AdditionalFwh = 2000;  // never more than the gross
  EXPECT_EQ(calc(single, 40, 0, 52).Amounts[kFederalWh], cents(100000));
  single.setFlag(kExemptFederal, true);
  single.AdditionalFwh = 10;
  EXPECT_EQ(calc(single, 40, 0, 52).Amounts[kFederalWh], cents(1000));
}

// Gross is 40 x 12.50 = 500.00. A negative fixed deduction is a percentage, so -10 takes 50.00; a
// positive one is an amount, and 600 is cut to the gross.
TEST_F(PaycheckCalcTest, FixedDeductionsAndRateSlots) {
  single.StateTable = "TX";
  single.PayRate = 12.5f;
  cfg.DedSlotType[1] = kDedFixed1;
  cfg.DedSlotType[2] = kDedFixed2;
  cfg.DedSlotType[4] = kDedOther;
  cfg.DedSlotRate[4] = 98;  // not a percentage
  cfg.DedSlotType[5] = kDedMedIns;
  cfg.DedSlotRate[5] = 2;
  cfg.DedSlotLimit[5] = 1e30f;
  single.FixedDed1 = -10;
  single.FixedDed2 = 600;
  PayrollPrcRec c;
  c.Hours = 40;
  c.Amounts[kDedSlot0 + 4] = cents(1234);  // typed on the screen: kept
  PaycheckTotals ytd{};
  ytd[kGrossPay] = cents(100000);
  ytd[kDedSlot0 + 5] = cents(1500);
  CalcPaycheck(c, PaycheckContext{cfg, single, ytd, 52});
  EXPECT_EQ(c.Amounts[kDedSlot0 + 1], cents(5000));
  EXPECT_EQ(c.Amounts[kDedSlot0 + 2], cents(50000));
  EXPECT_EQ(c.Amounts[kDedSlot0 + 4], cents(1234));
  EXPECT_EQ(c.Amounts[kDedSlot0 + 5], cents(1500));  // 2 % of 1500 year to date, less 15.00 taken
}

// Advance credits are deductions with a negative sign, so they raise the net pay. The cases start
// 10.00 short of the yearly maximum, for example at -1587.00 of 1597, and the check may pay out no
// more than that rest.
TEST_F(PaycheckCalcTest, AdvanceEicMaximaAndSign) {
  cfg.DedSlotType[2] = kDedAdvEic;
  struct Case {
    const char* status;
    bool spouse;
    std::int64_t maximum;
  };
  for (const Case& k : {Case{"S", false, 1597}, Case{"M", true, 799}, Case{"M", false, 1598}}) {
    PayrollEmpRec e = single;
    e.StateTable = "TX";
    e.W4Status = k.status;
    e.PayRate = 10.0f;
    e.setFlag(kEicClaimed, true);
    e.setFlag(kSpouseClaimsEic, k.spouse);
    PaycheckTotals ytd{};
    ytd[kDedSlot0 + 2] = cents(-(k.maximum * 100 - 1000));  // 10.00 left this year
    PayrollPrcRec c = calc(e, 20, 0, 52, ytd);
    EXPECT_EQ(c.Amounts[kDedSlot0 + 2], cents(-1000)) << k.status << k.spouse;
  }

  // A typed credit of an employee who does not claim it keeps its sign on recalculation.
  PayrollEmpRec e = single;
  e.StateTable = "TX";
  PayrollPrcRec c;
  c.Hours = 40;
  c.Amounts[kDedSlot0 + 2] = cents(-1500);
  // Calculated twice on the same check: the second pass reads the first one's result, so a sign
  // flipped on the way would show.
  CalcPaycheck(c, PaycheckContext{cfg, e, {}, 52});
  CalcPaycheck(c, PaycheckContext{cfg, e, {}, 52});
  EXPECT_EQ(c.Amounts[kDedSlot0 + 2], cents(-1500));

  // A credit worked out from the slot's rate is paid out too, and stays so when recalculated.
  cfg.DedSlotRate[2] = 2;
  cfg.DedSlotLimit[2] = 1e30f;
  CalcPaycheck(c, PaycheckContext{cfg, e, {}, 52});
  CalcPaycheck(c, PaycheckContext{cfg, e, {}, 52});
  EXPECT_EQ(c.Amounts[kDedSlot0 + 2], cents(-2000));  // 2 % of 1000.00
}

TEST_F(PaycheckCalcTest, IndianaCountyTaxUsesTheListsPayPeriods) {
  cfg.DedSlotType[1] = kDedLocalWh;
  cfg.DedSlotRate[1] = 1;
  single.StateTable = "IN";
  single.StateAllowances = 2;
  // Old checks hold 0 pay periods; the weekly list choice is what counts.
  PayrollPrcRec c;
  c.Hours = 40;
  c.CheckPayPeriods = 0;
  CalcPaycheck(c, PaycheckContext{cfg, single, {}, 52});
  // (52000 - 2000 - 1500) x 1 % / 52
  EXPECT_EQ(c.Amounts[kDedSlot0 + 1], cents(933));

  // A rate after a percent sign in the memo takes the place of the slot's 1 %.
  single.EmpMemo = "County %1.25 rate";
  CalcPaycheck(c, PaycheckContext{cfg, single, {}, 52});
  EXPECT_EQ(c.Amounts[kDedSlot0 + 1], cents(1166));  // 48500 x 1.25 % / 52 = 11.658
  EXPECT_EQ(indianaCountyRate("x%0.5"), Currency::fromRaw(5000));
  EXPECT_EQ(indianaCountyRate("no percent sign"), Currency());
}

TEST_F(PaycheckCalcTest, NewYorkDisabilityIsCappedPerCheckAndYear) {
  cfg.DedSlotType[2] = kDedSdiTax;
  cfg.DedSlotLimit[2] = 6240;
  cfg.DedSlotRate[2] = 0.5f;
  married.StateAllowances = 2;
  PaycheckTotals ytd{};
  EXPECT_EQ(calc(married, 40, 0, 52, ytd).Amounts[kDedSlot0 + 2], cents(60));  // 120 a week x 0.5 %
  ytd[kDedSlot0 + 2] = cents(3100);
  EXPECT_EQ(calc(married, 40, 0, 52, ytd).Amounts[kDedSlot0 + 2], cents(20));  // 31.20 a year
  married.PayRate = 2.0f;
  EXPECT_EQ(calc(married, 40, 0, 52).Amounts[kDedSlot0 + 2], cents(40));       // 80 x 0.5 %
}

// Unlike Social Security, this slot does not make up a shortfall in the year's withholding: the
// totals show none withheld on 79000.00, yet just the 418.00 left under the limit is taxed.
TEST_F(PaycheckCalcTest, CaliforniaDisabilityStopsAtTheLimit) {
  cfg.EmployerCityStateZip = "Fresno, Ca 93650";
  cfg.DedSlotType[2] = kDedSdiTax;
  cfg.DedSlotLimit[2] = 79418;
  cfg.DedSlotRate[2] = 1.08f;
  PaycheckTotals ytd{};
  ytd[kGrossPay] = cents(7900000);
  EXPECT_EQ(calc(single, 40, 0, 52, ytd).Amounts[kDedSlot0 + 2], cents(451));  // 418 x 1.08 %
  ytd[kGrossPay] = cents(8000000);
  EXPECT_EQ(calc(single, 40, 0, 52, ytd).Amounts[kDedSlot0 + 2], cents(0));
  ytd[kGrossPay] = cents(0);
  EXPECT_EQ(calc(single, 40, 0, 52, ytd).Amounts[kDedSlot0 + 2], cents(1080));
}

// The bonus joins the gross and is taxed; the reimbursement of 35.50 goes into the net alone. The
// 401k box is filled from the retirement deduction. Social Security and Medicare stay on the full
// 1200.00, while the federal tax leaves out the 50.00.
TEST_F(PaycheckCalcTest, OtherIncomeBoxes) {
  single.StateTable = "TX";
  cfg.OtherIncomeType = {kIncomeBonus, kIncomeExpReimb, kIncome401k, 0};
  cfg.DedSlotType[4] = kDedRetirement;
  cfg.DedSlotLimit[4] = 1000;
  single.Retirement = -5;  // percent of gross
  PayrollPrcRec c;
  c.Hours = 40;
  c.OtherIncome = {200.0f, 35.5f, 0.0f};
  PaycheckTotals ytd{};
  ytd[kDedSlot0 + 4] = cents(95000);
  CalcPaycheck(c, PaycheckContext{cfg, single, ytd, 52});
  EXPECT_EQ(c.Amounts[kGrossPay], cents(120000));
  EXPECT_EQ(c.Amounts[kDedSlot0 + 4], cents(5000));  // 60.00 asked, 50.00 left under the limit
  EXPECT_EQ(c.OtherIncome[2], 50.0f);
  // Federal on (1200 - 50) x 52 - 3200 = 56600: 715 + 3255 + 6275 = 10245 / 52 = 197.02
  EXPECT_EQ(c.Amounts[kFederalWh], cents(19700));
  EXPECT_EQ(c.Amounts[kNetPay], cents(120000 + 3550 - 19700 - 7440 - 1740 - 5000));
  EXPECT_FALSE(notes.retirementNotConfigured);

  cfg.DedSlotType[4] = kDedNotUsed;
  // With no retirement slot, the employee's 5 % has nowhere to go, and the returned notes report
  // it.
  CalcNotes n = CalcPaycheck(c, PaycheckContext{cfg, single, {}, 52});
  EXPECT_TRUE(n.retirementNotConfigured);
}

// The contribution is entered in a 401k income box here. 3.07 % of 1000.00 is 30.70; on 900.00 it
// would be 27.63.
TEST_F(PaycheckCalcTest, PennsylvaniaTaxesRetirementContributions) {
  single.StateTable = "PA";
  single.PayRate = 12.5f;
  cfg.OtherIncomeType[0] = kIncome401k;
  cfg.DedSlotType[4] = kDedRetirement;
  PayrollPrcRec c;
  c.Hours = 80;
  c.OtherIncome[0] = 100.0f;
  CalcPaycheck(c, PaycheckContext{cfg, single, {}, 26});
  EXPECT_EQ(c.Amounts[kDedSlot0], cents(3070));  // on 1000.00, not 900.00
}

}  // namespace
}  // namespace brisko::payroll
