// The configuration screen's rules on their own: limits shown and read back, headings, the
// federal unemployment rows and exemptions that move with their deductions.
#include <gtest/gtest.h>

#include "formats/payroll/payroll_emp_rec.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/screens/config_entry.h"

namespace brisko::payroll {
namespace {

// 1e30f stands for no limit, and letter case and blanks around the word do not matter. A minus may
// follow the number. For kDedWaLi typed text does not count: "12" reads as 0, and 0 is shown as
// "Hours".
TEST(DeductionLimits, NoneHoursAndTrailingMinus) {
  EXPECT_EQ(parseDedLimit("none", kDedMisc), 1e30f);
  EXPECT_EQ(parseDedLimit(" NONE", kDedMisc), 1e30f);
  EXPECT_EQ(parseDedLimit("500-", kDedMisc), -500.0f);
  EXPECT_EQ(parseDedLimit("7000", kDedMisc), 7000.0f);
  EXPECT_EQ(parseDedLimit("12", kDedWaLi), 0.0f);
  EXPECT_EQ(formatDedLimit(1e30f, kDedMisc), "None");
  EXPECT_EQ(formatDedLimit(0, kDedWaLi), "Hours");
  EXPECT_EQ(formatDedLimit(-500, kDedMisc), "-500");
  EXPECT_EQ(formatDedLimit(79418, kDedSdiTax), "79418");
}

// Two sentinels here: 1e30f is "None", -1e30f is "Hours", and a lone "n" is enough for None. The
// settled text turns 2000000 into "None" and -5 into "Hours", while ordinary numbers and typed
// words stay as they are.
TEST(TaxLimits, NoneHoursAndWhatTheBoxSettlesTo) {
  EXPECT_EQ(parseTaxLimit("Hours"), -1e30f);
  EXPECT_EQ(parseTaxLimit("n"), 1e30f);
  EXPECT_EQ(parseTaxLimit("7000"), 7000.0f);
  EXPECT_EQ(formatTaxLimit(-1e30f), "Hours");
  EXPECT_EQ(formatTaxLimit(1e30f), "None");
  EXPECT_EQ(formatTaxLimit(7000), "7000");
  EXPECT_EQ(settledTaxLimitText("2000000"), "None");
  EXPECT_EQ(settledTaxLimitText("-5"), "Hours");
  EXPECT_EQ(settledTaxLimitText("7000"), "7000");
  EXPECT_EQ(settledTaxLimitText("hours"), "hours");
}

// Two decimals at least and five at most: 6.2 is padded to 6.20, 0.123456 is rounded to 0.12346.
TEST(Rates, TwoToFiveDecimals) {
  EXPECT_EQ(formatRate(6.2f), "6.20");
  EXPECT_EQ(formatRate(1.45f), "1.45");
  EXPECT_EQ(formatRate(0.123456f), "0.12346");
}

TEST(Headings, TypedOrTheTypesDefault) {
  EXPECT_EQ(storedHeading(kDedNotUsed, "Anything"), "");
  EXPECT_EQ(storedHeading(kDedMedIns, "  "), "Med Ins");
  EXPECT_EQ(storedHeading(kDedFixed1, ""), "Fxd Ded 1");
  EXPECT_EQ(storedHeading(kDedFixed2, ""), "Fxd Ded 2");
  EXPECT_EQ(storedHeading(kDedUnion, "Local 12"), "Local 12");
  EXPECT_EQ(headingForType(kDedWaLi), "WA L&I");
}

// Names are compared trimmed and without letter case, but whole: "futa   " and " FUI " get 7000
// and 0.8, while "FUTAX" keeps its 2 and 2.
TEST(FederalUnemployment, EveryRowSoNamedTakesTheFederalFigures) {
  PayrollCfgRec cfg;
  cfg.EmployerTaxName = {"futa   ", "SUI", " FUI ", "FUTAX"};
  cfg.EmployerTaxLimit = {9000, 8000, 1, 2};
  cfg.EmployerTaxRate = {0.6f, 3.4f, 1, 2};
  resetFederalUnemploymentRows(cfg);
  EXPECT_EQ(cfg.EmployerTaxLimit, (std::array<float, 4>{7000, 8000, 7000, 2}));
  EXPECT_EQ(cfg.EmployerTaxRate, (std::array<float, 4>{0.8f, 3.4f, 0.8f, 2}));
}

// Builds an exemption word from bit numbers. Deduction slot n has bit n + 4, so slot 2 is bit 6.
std::int16_t bits(std::initializer_list<int> on) {
  int v = 0;
  for (int b : on) v |= 1 << b;
  return static_cast<std::int16_t>(v);
}

TEST(ExemptionsFollowSlots, AnExemptionMovesWithItsDeduction) {
  const std::array<std::int16_t, 6> atEntry = {kDedStateWh, kDedMisc, kDedMedIns, kDedUnion, 0, 0};
  std::array<std::int16_t, 6> now = atEntry;
  // Slot 2 changes from Med Ins to Union, which slot 3 holds already. Bit 6 must therefore take
  // the value of bit 7, whatever it was before.
  now[2] = kDedUnion;
  const struct {
    std::int16_t before, after;
  } cases[] = {
      {bits({7}), bits({6, 7})},        // exempt from the Union slot: now from slot 2 too
      {bits({6}), bits({})},            // exempt from slot 2 alone: dropped
      {bits({0, 4, 6, 7}), bits({0, 4, 6, 7})},
      {bits({10, 4}), bits({10, 4})},   // other bits stay
  };
  for (const auto& c : cases) EXPECT_EQ(followChangedSlots(c.before, atEntry, now), c.after) << c.before;
}

// Slot 1 becomes advance EIC, so bit 5 is set for an employee without kEicClaimed and cleared for
// one who has it.
TEST(ExemptionsFollowSlots, AdvanceEicExemptsEveryoneNotClaimingEic) {
  const std::array<std::int16_t, 6> atEntry = {kDedStateWh, kDedMisc, 0, 0, 0, 0};
  std::array<std::int16_t, 6> now = atEntry;
  now[1] = kDedAdvEic;
  EXPECT_EQ(followChangedSlots(bits({}), atEntry, now), bits({5}));
  EXPECT_EQ(followChangedSlots(bits({5, kEicClaimed}), atEntry, now), bits({kEicClaimed}));
  // Unchanged slots keep their bits.
  EXPECT_EQ(followChangedSlots(bits({4}), atEntry, atEntry), bits({4}));
}

}  // namespace
}  // namespace brisko::payroll
