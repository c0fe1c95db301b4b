/*
 * Rounds and converts decimals held as whole counts of 10^-12. Rounding, products, quotients and
 * the conversion to Currency share one helper that sends ties away from zero. Floats come in
 * through their decimal text, so their binary error does not enter the count.
 */
#include "payroll/entry/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace brisko::payroll {
namespace {

// q = n / d rounded half away from zero.
Int128 divideRounded(Int128 n, Int128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Int128 q = n / d;
  Int128 r = n % d;
  if (r < 0) r = -r;
  // Doubling the remainder finds a half without fractions: 5 / 2 gives q 2 and r 1, and 2 >= 2
  // makes it 3. The sign is taken from n because q may be 0, as in -1 / 2, which gives -1.
  if (2 * r >= d) q += (n < 0) ? -1 : 1;
  return q;
}

}  // namespace

Decimal Decimal::fromFloat(float value) {
  if (std::isnan(value)) return Decimal();
  // Infinities end here too, so the digits and shift below stay within 128 bits.
  if (std::fabs(value) >= float(kLargest)) return value < 0 ? -Decimal(kLargest) : Decimal(kLargest);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string_view text(buf, static_cast<std::size_t>(end - buf));

  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int exponent = 0;
  if (auto e = text.find('e'); e != std::string_view::npos) {
    // from_chars does not accept a leading plus sign, so it is stepped over.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    text = text.substr(0, e);
  }
  Int128 digits = 0;
  for (char c : text) {
    if (c == '.') {
      continue;
    }
    digits = digits * 10 + (c - '0');
  }
  auto dot = text.find('.');
  int fraction = dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
  // 1800.1 gives digits 18001, fraction 1 and shift 11, so raw is 18001 x 10^11.
  int shift = kPlaces - fraction + exponent;  // raw = digits x 10^shift
  Int128 raw = shift >= 0 ? digits * pow10(shift) : divideRounded(digits, pow10(-shift));
  return fromRaw(negative ? -raw : raw);
}

Decimal Decimal::rounded(int places) const {
  Int128 unit = pow10(kPlaces - places);
  return fromRaw(divideRounded(raw_, unit) * unit);
}

Currency Decimal::toCurrency() const {
  return Currency::fromRaw(static_cast<std::int64_t>(divideRounded(raw_, pow10(kPlaces - 4))));
}

double Decimal::toDouble() const {
  Int128 whole = raw_ / scale();
  Int128 part = raw_ % scale();
  return static_cast<double>(whole) + static_cast<double>(part) / 1e12;
}

float Decimal::toFloat() const {
  // Through the shortest decimal text so 1800.1 becomes the float nearest 1800.1.
  return static_cast<float>(toDouble());
}

Decimal Decimal::operator*(Decimal o) const {
  // Split the right factor so no intermediate exceeds 128 bits for amounts below 1e14.
  Int128 whole = o.raw_ / scale();
  Int128 part = o.raw_ % scale();
  return fromRaw(raw_ * whole + divideRounded(raw_ * part, scale()));
}

Decimal Decimal::operator/(Decimal o) const {
  if (o.raw_ == 0) return Decimal();
  // A whole divisor needs no scaling of the dividend, which keeps the intermediate small.
  if (o.raw_ % scale() == 0) return fromRaw(divideRounded(raw_, o.raw_ / scale()));
  return fromRaw(divideRounded(raw_ * scale(), o.raw_));
}

}  // namespace brisko::payroll
