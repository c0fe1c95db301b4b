// Times the gross-to-net calculation of 5,000 paychecks spread over every state method.
#include <chrono>
#include <cstdio>
#include <vector>

#include "payroll/entry/paycheck_calc.h"
#include "payroll/entry/payroll_types.h"

using namespace brisko;
using namespace brisko::payroll;

// Employees and year-to-date totals are built before the clock starts, so the timed loop holds
// only the filling in of a check and its CalcPaycheck call. Inputs come from the loop index, which
// keeps runs comparable.
int main() {
  constexpr const char* kStates[] = {
      "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
      "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NJ", "NM",
      "NY", "NX", "OH", "OK", "OR", "PA", "PR", "RI", "SC", "UT", "VA", "VT", "WI", "WV", "TX"};
  // Status and pay periods both step with i % 4, so S goes with 52 periods and H with 12. As 45
  // states and 4 share no factor, each state meets all four pairs within 180 checks.
  constexpr const char* kStatuses[] = {"S", "M", "2", "H"};
  constexpr int kPeriods[] = {52, 26, 24, 12};
  constexpr int kChecks = 5000;

  PayrollCfgRec cfg;
  cfg.OvertimeAsExcess = 1;
  cfg.DedSlotType = {kDedStateWh, kDedNycWh, kDedSdiTax, kDedMisc, kDedLocalWh, kDedFixed1, 0, 0};
  // Limits and rates use the slot index of DedSlotType: 2 is kDedSdiTax, 4 is kDedLocalWh.
  cfg.DedSlotLimit[2] = 6240;
  cfg.DedSlotRate[2] = 0.5f;
  cfg.DedSlotRate[4] = 1;
  cfg.OtherIncomeType = {kIncomeBonus, kIncome401k, kIncomeExpReimb, 0};

  std::vector<PayrollEmpRec> emps(kChecks);
  std::vector<PaycheckTotals> ytds(kChecks);
  for (int i = 0; i < kChecks; ++i) {
    PayrollEmpRec& e = emps[static_cast<std::size_t>(i)];
    e.StateTable = kStates[i % std::size(kStates)];
    e.W4Status = kStatuses[i % 4];
    e.FedAllowances = static_cast<std::uint8_t>(i % 5);
    e.StateAllowances = static_cast<std::uint8_t>(i % 4);
    e.PayRate = 9.5f + static_cast<float>(i % 40);
    e.FixedDed1 = (i % 3 == 0) ? -2.0f : 15.0f;
    // Earlier checks of the year with their taxes withheld in full.
    std::int64_t ytdGross = (i * 37) % 85000;
    PaycheckTotals& ytd = ytds[static_cast<std::size_t>(i)];
    // Gross is in whole dollars but the taxes are in cents: for i = 100 the gross is 3,700, giving
    // 22,940 cents (6.2%) and 5,365 cents (1.45%).
    ytd[kGrossPay] = Currency::fromUnits(ytdGross);
    ytd[kSocSec] = Currency::fromCents(ytdGross * 62 / 10);
    ytd[kMedicare] = Currency::fromCents(ytdGross * 145 / 100);
  }

  std::vector<PayrollPrcRec> checks(kChecks);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kChecks; ++i) {
    auto u = static_cast<std::size_t>(i);
    PayrollPrcRec& c = checks[u];
    c.Hours = 35.0f + static_cast<float>(i % 15);
    c.OvertimeHours = static_cast<float>(i % 6);
    c.OtherIncome = {static_cast<float>(i % 100), 25.0f, 12.5f};
    CalcPaycheck(c, PaycheckContext{cfg, emps[u], ytds[u], kPeriods[i % 4]});
  }
  auto elapsed = std::chrono::steady_clock::now() - start;

  // Summed after the clock stops; printing the total uses every result and shows whether the
  // calculation has changed between builds.
  Currency net;
  for (const auto& c : checks) net += c.Amounts[kNetPay];
  double ms = std::chrono::duration<double, std::milli>(elapsed).count();
  std::printf("calculated %d paychecks in %.2f ms (%.2f us each); total net pay %s\n", kChecks, ms,
              1000.0 * ms / kChecks, net.toString().c_str());
  return 0;
}
