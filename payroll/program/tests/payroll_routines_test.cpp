// The main module's small routines: the routing-number test, the deduction captions and what a
// new client's configuration starts with.
#include <gtest/gtest.h>

#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "payroll/program/deduction_captions.h"
#include "payroll/program/new_client.h"
#include "payroll/program/routing_number.h"

namespace brisko::payroll {
namespace {

// Each rejected text breaks one rule. The weights 3, 7, 1 repeat over the nine digits and the sum
// must be a multiple of 10: 011000015 gives 7 + 1 + 7 + 5 = 20, while 011000014 gives 19. The
// others have eight digits, ten digits, none, or a letter as the check digit.
TEST(RoutingNumber, NinthDigitIsTheCheckDigitOfTheFirstEight) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"011000015", true},  {"122000247", true},   {"021000021", true}, {"000000000", true},
      {"011000014", false}, {"01100001", false},   {"0110000155", false}, {"", false},
      {"01100001X", false},
  };
  for (const auto& c : cases) EXPECT_EQ(routingNumberValid(c.text), c.valid) << c.text;
}

// Fills the deduction slots from index 0 in the order given, so a pair's place in the list is its
// slot number. Slots past the list keep what a new record holds.
PayrollCfgRec withSlots(std::initializer_list<std::pair<int, const char*>> typed) {
  PayrollCfgRec cfg;
  std::size_t i = 0;
  for (auto [type, heading] : typed) {
    cfg.DedSlotType[i] = static_cast<std::int16_t>(type);
    cfg.DedSlotHeading[i] = heading;
    ++i;
  }
  return cfg;
}

TEST(FixedDedCaptionsTest, FixedSlotsTakeTheirHeadingOrTheShortName) {
  // A heading of ten blanks counts as no heading and falls back to the short name; a typed one
  // loses its padding.
  const FixedDedCaptions c = SetFixedDedCaptions(withSlots({{kDedFixed1, "          "}, {kDedFixed2, "Garnish   "}}));
  EXPECT_EQ(c.FixedDed1Caption, "Fxd Ded 1");
  EXPECT_EQ(c.FixedDed2Caption, "Garnish");
  EXPECT_EQ(c.RetirementCaption, "");
  EXPECT_FALSE(c.ManyDeductions);
}

TEST(FixedDedCaptionsTest, RetirementOnlyWhileAnOtherIncomeIs401kOrRetirement) {
  PayrollCfgRec cfg = withSlots({{kDedStateWh, "State WH"}, {kDedRetirement, ""}});
  EXPECT_EQ(SetFixedDedCaptions(cfg).RetirementCaption, "");
  // The retirement slot alone gave no caption above. Index 2 is the last other income that counts,
  // so this also checks the end of that range.
  for (int income : {kIncome401k, kIncomeRetirement}) {
    cfg.OtherIncomeType[2] = static_cast<std::int16_t>(income);
    EXPECT_EQ(SetFixedDedCaptions(cfg).RetirementCaption, "Retiremnt") << income;
  }
  // Element 2 still holds kIncomeRetirement from the loop's last pass, so the typed heading now
  // replaces the default "Retiremnt".
  cfg.DedSlotHeading[1] = "Pension   ";
  EXPECT_EQ(SetFixedDedCaptions(cfg).RetirementCaption, "Pension");
  // The unused fourth element is not an other income.
  cfg.OtherIncomeType = {0, 0, 0, kIncome401k};
  EXPECT_EQ(SetFixedDedCaptions(cfg).RetirementCaption, "");
}

TEST(FixedDedCaptionsTest, ATypeInSlot4Or5MeansManyDeductions) {
  for (std::size_t slot : {4u, 5u}) {
    // A fresh record for each pass, so that slot 4 or slot 5 has to set the result by itself.
    PayrollCfgRec cfg;
    cfg.DedSlotType[slot] = kDedMisc;
    EXPECT_TRUE(SetFixedDedCaptions(cfg).ManyDeductions) << slot;
  }
  PayrollCfgRec cfg;
  cfg.DedSlotType[3] = kDedMisc;
  cfg.DedSlotType[6] = kDedMisc;  // slots 6 and 7 are no deductions of a paycheck
  EXPECT_FALSE(SetFixedDedCaptions(cfg).ManyDeductions);
}

TEST(NewClientConfig, KeepsThePayrollSettingsUnderTheNewName) {
  PayrollCfgRec cfg;
  setNewConfigDefaults(cfg);
  cfg.EmployerName = "Old Books";
  cfg.TradeName = "Old Trade";
  cfg.EmployerAddress = "1 Main";
  cfg.EmployerCityStateZip = "Fresno, CA 93650";
  cfg.FederalId = "12-3456789";
  cfg.StateId = "999";
  cfg.DedSlotType[1] = kDedMedIns;
  cfg.EmployerRouting = 21000021;
  // The identity fields were filled beforehand, so an empty result shows that they were cleared
  // and not merely never set. Deduction types and the routing number must carry over.
  const PayrollCfgRec fresh = newClientConfig(cfg, "Acme");
  EXPECT_EQ(fresh.EmployerName, "Acme");
  for (const std::string& s : {fresh.TradeName, fresh.EmployerAddress, fresh.EmployerCityStateZip, fresh.FederalId,
                               fresh.StateId}) {
    EXPECT_EQ(s, "");
  }
  EXPECT_EQ(fresh.DedSlotType, cfg.DedSlotType);
  EXPECT_EQ(fresh.EmployerRouting, 21000021);
}

}  // namespace
}  // namespace brisko::payroll
