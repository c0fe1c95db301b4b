/*
 * Turns the text of the vendor screen's boxes into stored values and back, and matches vendors
 * against a search text. A day's sign carries its kind: negative for a check day, positive for a
 * due day. autoChargeOfBoxes() leaves the day to autoDayOfBox(), which reads its number through
 * dayValue().
 */
#include "payables/vendor_entry.h"

#include <cmath>
#include <cstdlib>

#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"

namespace brisko::payables {

namespace {

std::int16_t dayValue(std::string_view text) {
  const double v = val(text);
  // The range test comes before the cast, since a double beyond 16 bits has no defined conversion;
  // such a value becomes 0, which autoDayOfBox() turns into 1 or -1.
  return static_cast<std::int16_t>(std::fabs(v) < 32768 ? std::trunc(v) : 0);
}

}  // namespace

std::string autoDayText(std::int16_t day) {
  return day < 0 ? "*" + std::to_string(-day) : std::to_string(day);
}

std::int16_t autoDayOfBox(std::string_view text) {
  const std::size_t star = text.find('*');
  if (star == std::string_view::npos) {
    const std::int16_t d = dayValue(text);
    return d == 0 ? std::int16_t{1} : d;
  }
  const std::int16_t d = dayValue(star == 0 ? text.substr(1) : text);
  return d == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(-d);
}

bool autoDayBoxAccepts(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c == '*') continue;
    if (c < '0' || c > '9') return false;
    digits += c;
  }
  // At most three digits reach atoi, so it cannot overflow; "*" alone leaves an empty string,
  // which counts as 0.
  return digits.size() <= 3 && std::atoi(digits.c_str()) <= 31;
}

AutoCharge autoChargeOfBoxes(int k, std::string_view description, std::string_view amount,
                             std::string_view account, std::string_view day) {
  AutoCharge c;
  c.description = trimText(description);
  if (c.description.empty()) c.description = "Monthly " + std::to_string(k);
  const double value = val(amount);
  c.account = std::string(4, ' ');
  if (trimText(account).empty() || value == 0) return c;
  c.account = fixedText(account, 4);
  c.amount = shell::RoundCents(Currency::fromDouble(value));
  c.day = autoDayOfBox(day);
  return c;
}

bool vendorMatchesFind(const VendorRec& vendor, std::string_view text) {
  const std::string joined = upperText(vendor.NameLine1 + vendor.NameLine2 + vendor.Code);
  return joined.find(upperText(text)) != std::string::npos;
}

}  // namespace brisko::payables
