// The configuration screen's rules below the screen.
#include "receivables/config_rules.h"

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko::receivables {
namespace {

// The stored threshold is 0, 30, 60 or 90 whatever the interval, so it names a bucket and not a
// number of days. The lowest edge lies at half an interval: with 20 days, 10 gives 0 and 11 gives
// 30; with 30-day periods the same step falls between 15 and 16. When aging by period the typed
// age is ignored and 0 days are stored.
TEST(ConfigRules, AgingIsStoredAsPeriodsOrDaysWithItsThreshold) {
  const struct {
    bool byPeriod;
    const char* age;
    const char* delinquent;
    std::int16_t days, bucket;
  } cases[] = {
      {false, "20", "45", 20, 60},  // 45 is above 1.25 x 20 but not above 2.5 x 20
      {false, "20", "40", 20, 60},
      {false, "20", "51", 20, 90},
      {false, "20", "11", 20, 30},
      {false, "20", "10", 20, 0},
      {false, "20", "90", 20, 90},  // the named thresholds always count
      {false, "30", "40", 0, 30},   // 30-day intervals are aging by period
      {false, "-30", "76", 0, 90},
      {true, "45", "50", 0, 60},
      {true, "45", "15", 0, 0},
      {true, "45", "16", 0, 30},
  };
  for (const auto& c : cases) {
    const AgingStored s = agingStored(c.byPeriod, c.age, c.delinquent);
    EXPECT_EQ(s.agingDays, c.days) << c.age << " " << c.delinquent;
    EXPECT_EQ(s.delinquentBucket, c.bucket) << c.age << " " << c.delinquent;
  }
  // The way back scales the bucket to the interval: 60 is the second bucket, so 2 x 20 days shows
  // 40. With 0 days stored the interval shows as 30 and the bucket stays as it is.
  const AgingShown shown = agingShown(20, 60);
  EXPECT_FALSE(shown.byPeriod);
  EXPECT_EQ(shown.ageText, "20");
  EXPECT_EQ(shown.delinquentText, "40");
  const AgingShown monthly = agingShown(0, 90);
  EXPECT_TRUE(monthly.byPeriod);
  EXPECT_EQ(monthly.ageText, "30");
  EXPECT_EQ(monthly.delinquentText, "90");
}

// Aging by period ignores the interval text, and an interval of 0 gives the same 30-day steps.
// Otherwise the tip lists multiples of the interval.
TEST(ConfigRules, TheDelinquencyTipFollowsTheInterval) {
  EXPECT_EQ(delinquentToolTip(true, "20"), "0, 30, 60, or 90");
  EXPECT_EQ(delinquentToolTip(false, "0"), "0, 30, 60, or 90");
  EXPECT_EQ(delinquentToolTip(false, "20"), "0, 20, 40, or 60");
}

// Letter case does not matter, and a name that matches no known stock falls through to the custom
// text. PLAININX and PLAININV differ only in their last letter, so the prefix alone cannot decide.
TEST(ConfigRules, LayoutFilesAreNamedByTheirStock) {
  const struct {
    const char* name;
    const char* tip;
  } cases[] = {
      {"638INV.KVI", "638L - BRISKO FORMS 11\" Jet/Laser"}, {"638stm.kvs", "638L - BRISKO FORMS 11\" Jet/Laser"},
      {"PLAININX.KVI", "Alternate Plain Paper"},            {"plainstx.kvs", "Alternate Plain Paper"},
      {"PLAININV.KVI", "Plain Paper"},                      {"526.KVI", "BRISKO FORMS 7\" Dot-Matrix"},
      {"354.KVS", "BRISKO FORMS 11\" Dot-Matrix"},          {"9060.KVI", "NEBS 7\" Jet/Laser"},
      {"9311.KVS", "NEBS 11\" Jet/Laser"},                  {"MINE.KVI", "Custom Layout File"},
  };
  for (const auto& c : cases) EXPECT_EQ(layoutToolTip(c.name), c.tip) << c.name;
}

TEST(ConfigRules, TheStoredLayoutChoosesItsListEntry) {
  // The stored path is matched by file name alone, ignoring folder and case. A file not in the
  // list gives 2, the last entry here, and an empty list gives -1.
  const std::vector<std::string> names = {"638INV.KVI", "PLAININV.KVI", "PLAININX.KVI"};
  EXPECT_EQ(chooseLayoutEntry(names, "/opt/brisko/plaininv.kvi"), 1);
  EXPECT_EQ(chooseLayoutEntry(names, "/opt/brisko/GONE.KVI"), 2);
  EXPECT_EQ(chooseLayoutEntry({}, "/opt/brisko/GONE.KVI"), -1);

  brisko::testing::TempFolder dir;
  // Written out of order and in mixed case: the extension matches in either case and the result is
  // in name order.
  for (const char* name : {"b.kvi", "A.KVI", "c.KVS", "notes.txt"}) dir.write(name, "");
  EXPECT_EQ(layoutFilesIn(dir.path(), ".KVI"), (std::vector<std::string>{"A.KVI", "b.kvi"}));
}

// A blank tax type name hides its rate on the screen and stores zero, even when a rate was typed
// beside it.
TEST(ConfigRules, RatesShowOnlyForDefinedTaxTypes) {
  EXPECT_EQ(taxRateText("State", Currency::fromDouble(7.25)), "07.250");
  EXPECT_EQ(taxRateText("   ", Currency::fromDouble(7.25)), "");
  EXPECT_EQ(taxRateStored("State", "8.5"), Currency::fromDouble(8.5));
  EXPECT_EQ(taxRateStored("", "8.5"), Currency());
}

// Stored values are held between 1 and 9: 0 and -5 become 1, and 32767 becomes 9.
TEST(ConfiguredCopies, OneDigitAndADamagedValueKeptInBounds) {
  const std::pair<std::int16_t, int> cases[] = {{2, 2}, {9, 9}, {0, 1}, {-5, 1}, {32767, 9}};
  for (const auto& [stored, copies] : cases) {
    EXPECT_EQ(configuredCopies(stored), copies) << stored;
  }
}

}  // namespace
}  // namespace brisko::receivables
