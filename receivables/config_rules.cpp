/*
 * Turns the configuration screen's stored numbers into the text its boxes show, and the typed text
 * back into stored values. The functions are free and keep no state, so they may be called in any
 * order; layoutFilesIn also reads a folder. agingShown and agingStored work in opposite directions
 * around the same convention, in which an interval of 0 days stands for aging by period. Letter
 * case is ignored wherever file names are compared.
 */
#include "receivables/config_rules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::receivables {

namespace {

// Whole days, as the interval box stores them: without sign, rounded half to even.
int wholeDays(const std::string& text) { return static_cast<int>(std::nearbyint(std::fabs(val(text)))); }

}  // namespace

// The bucket is stored as 0, 30, 60 or 90 whatever the interval, and shown as that many thirds of
// 90 times the interval. With 20 days and bucket 60 the multiple is 2, so the box shows 40.
AgingShown agingShown(std::int16_t agingDays, std::int16_t delinquentBucket) {
  AgingShown s;
  if (agingDays == 0) {
    s.ageText = "30";
    s.delinquentText = std::to_string(delinquentBucket);
    return s;
  }
  s.byPeriod = false;
  s.ageText = std::to_string(agingDays);
  const int multiple = delinquentBucket == 90 ? 3 : delinquentBucket == 60 ? 2 : delinquentBucket == 30 ? 1 : 0;
  s.delinquentText = std::to_string(multiple * agingDays);
  return s;
}

AgingStored agingStored(bool byPeriod, const std::string& ageText, const std::string& delinquentText) {
  const double d = val(delinquentText);
  AgingStored s;
  if (byPeriod || std::fabs(val(ageText)) == 30) {
    // The limits lie halfway between the buckets, so a typed number goes to the nearest one: 50 is
    // above 45 but not above 75 and gives 60.
    s.delinquentBucket = d > 75 ? 90 : d > 45 ? 60 : d > 15 ? 30 : 0;
    return s;
  }
  const int n = wholeDays(ageText);
  s.agingDays = static_cast<std::int16_t>(n);
  if (d == 90 || d > 2.5 * n) {
    s.delinquentBucket = 90;
  } else if (d == 60 || d > 1.25 * n) {
    s.delinquentBucket = 60;
  } else if (d == 30 || d > 0.5 * n) {
    s.delinquentBucket = 30;
  }
  return s;
}

std::string delinquentToolTip(bool byPeriod, const std::string& ageText) {
  const int n = wholeDays(ageText);
  if (byPeriod || n == 0) return "0, 30, 60, or 90";
  return "0, " + std::to_string(n) + ", " + std::to_string(2 * n) + ", or " + std::to_string(3 * n);
}

std::string layoutToolTip(const std::string& fileName) {
  const std::string name = upperText(fileName);
  // rfind with position 0 can match only at the start of the name, which makes this a prefix test.
  const auto begins = [&](std::initializer_list<const char*> heads) {
    return std::any_of(heads.begin(), heads.end(), [&](const char* h) { return name.rfind(h, 0) == 0; });
  };
  // This test comes before the prefixes, so an X as the eighth character wins even when the name
  // begins like a known form.
  if (name.size() >= 8 && name[7] == 'X') return "Alternate Plain Paper";
  if (begins({"638I", "638S"})) return "638L - BRISKO FORMS 11\" Jet/Laser";
  if (begins({"526.", "348."})) return "BRISKO FORMS 7\" Dot-Matrix";
  if (begins({"354."})) return "BRISKO FORMS 11\" Dot-Matrix";
  if (begins({"9060", "1256", "9296"})) return "NEBS 7\" Jet/Laser";
  if (begins({"9292", "9311"})) return "NEBS 11\" Jet/Laser";
  if (begins({"PLAI"})) return "Plain Paper";
  return "Custom Layout File";
}

int chooseLayoutEntry(const std::vector<std::string>& names, const std::string& storedPath) {
  const std::string path = upperText(storedPath);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (path.find(upperText(names[i])) != std::string::npos) return static_cast<int>(i);
  }
  // The size is cast before 1 is taken off, so an empty list gives -1 and not a wrapped unsigned
  // number.
  return static_cast<int>(names.size()) - 1;
}

std::vector<std::string> layoutFilesIn(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code the iterator does not throw for a folder it can't open; it starts at its
  // end and the list comes back empty.
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string name = e.path().filename().string();
    // The name must be longer than the extension, which keeps the substr start in range and leaves
    // out a file named by the extension alone.
    if (name.size() > extension.size() &&
        upperText(name.substr(name.size() - extension.size())) == upperText(extension)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return upperText(a) < upperText(b);
  });
  return names;
}

std::string taxRateText(const std::string& description, Currency rate) {
  // The description decides whether a rate exists: when it is blank the box stays empty even if a
  // rate is stored.
  return trimText(description).empty() ? "" : formatNumber(rate, "00.000");
}

Currency taxRateStored(const std::string& description, const std::string& rateText) {
  if (trimText(description).empty()) return {};
  return Currency::fromDouble(val(rateText));
}

int configuredCopies(std::int16_t stored) { return std::clamp<int>(stored, 1, 9); }

}  // namespace brisko::receivables
