// The configuration screen's rules that are plain arithmetic or text: aging intervals and the
// delinquency threshold as shown and as stored, the tooltips, the layout list's choice and
// the tax rates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/currency.h"

namespace brisko::receivables {

// The "Aging" frame from AgingDays and DelinquentBucket.
struct AgingShown {
  bool byPeriod = true;  // "Age by period (month)"
  std::string ageText;   // AgeTxt
  std::string delinquentText;  // DelinTxt
};
AgingShown agingShown(std::int16_t agingDays, std::int16_t delinquentBucket);

// What the frame stores: "Age by period" or an interval of 30 days is aging by period.
struct AgingStored {
  std::int16_t agingDays = 0;
  std::int16_t delinquentBucket = 0;
};
AgingStored agingStored(bool byPeriod, const std::string& ageText, const std::string& delinquentText);

// DelinTxt's tooltip: the thresholds that the days typed in AgeTxt give.
std::string delinquentToolTip(bool byPeriod, const std::string& ageText);

// The form stock a layout file is made for, by its name.
std::string layoutToolTip(const std::string& fileName);

// The list entry that stands for a stored layout path: the first whose name occurs in the
// path (letter case aside), else the last entry; -1 for an empty list.
int chooseLayoutEntry(const std::vector<std::string>& names, const std::string& storedPath);

// The layout files of a folder with `extension` (".KVS", ".KVI"; any letter case), sorted.
std::vector<std::string> layoutFilesIn(const std::string& folder, const std::string& extension);

// A tax rate as the screen shows it: "00.000", only when its description is not blank.
std::string taxRateText(const std::string& description, Currency rate);
// What a rate box stores: the number typed, 0 when the description is blank.
Currency taxRateStored(const std::string& description, const std::string& rateText);

// The copies of each page a document prints: the configuration's one digit, 1 to 9 (a damaged
// file's other values taken to the nearer end).
int configuredCopies(std::int16_t stored);

}  // namespace brisko::receivables
