/*
 * Converts money between doubles, text and a signed 64-bit count of ten-thousandths, and
 * multiplies and divides such amounts. Intermediate values are held in 128-bit integers, rounded
 * there and then brought back to 64 bits. A numeric result outside the range ends at the nearer
 * limit, while text outside it is refused with nullopt.
 */
#include "runtime/currency.h"

#include <bit>
#include <cmath>
#include <limits>

namespace brisko {

namespace {

__extension__ typedef __int128 Wide;  // exact intermediates; GCC and Clang have it

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

std::int64_t saturate(Wide v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<std::int64_t>(v);
}

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

// n / 2^shift rounded half to even; 0 < shift < 127. A shift, not a 128-bit division:
// every amount read from an older file's reals passes here.
Wide shiftHalfEven(Wide n, int shift) {
  // Shifting the magnitude treats both signs alike, since >> on a negative value rounds towards
  // minus infinity. With shift 1, n = 5 gives q = 2 and a tie, so it stays 2; n = 7 gives q = 3
  // and a tie, so it becomes 4.
  const Wide absN = magnitude(n);
  Wide q = absN >> shift;
  const Wide r = absN - (q << shift);
  const Wide half = static_cast<Wide>(1) << (shift - 1);
  if (r > half || (r == half && (q & 1) != 0)) ++q;
  return n < 0 ? -q : q;
}

// n / d rounded half to even; d != 0.
Wide divideHalfEven(Wide n, Wide d) {
  Wide q = n / d;
  Wide r = n % d;
  Wide twice = magnitude(r) * 2;
  Wide absD = magnitude(d);
  // The sign comes from the operands because q may be 0: -3 / 4 has q = 0 and r = -3, yet must
  // step to -1.
  bool negative = (n < 0) != (d < 0);
  if (twice > absD || (twice == absD && (q % 2) != 0)) q += negative ? -1 : 1;
  return q;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

Currency Currency::fromDouble(double value) {
  if (std::isnan(value)) return Currency(0);
  if (std::isinf(value)) return Currency(value > 0 ? kMax : kMin);
  // value = mantissa * 2^exp exactly, read from the double's bits; scale by 10000 in integers
  // so the tie test is exact.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  if (biased == 0) return Currency(0);  // zero or below 2^-1022: no ten-thousandth
  std::int64_t mantissa = static_cast<std::int64_t>((bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52));
  if ((bits >> 63) != 0) mantissa = -mantissa;
  // 1075 is the exponent bias 1023 plus the 52 fraction bits, as the mantissa is taken as a whole
  // number.
  int exp = biased - 1075;
  // 0.03125 is 312.5 ten-thousandths and ends as 312; 0.09375 is 937.5 and ends as 938.
  Wide scaled = static_cast<Wide>(mantissa) * 10000;
  if (exp >= 0) {
    // Such a value is at least 2^113, far out of range; leaving here also keeps the shifts below
    // within 128 bits.
    if (exp > 60) return Currency(value > 0 ? kMax : kMin);
    Wide limit = static_cast<Wide>(kMax);
    if (magnitude(scaled) > (limit >> exp)) return Currency(value > 0 ? kMax : kMin);
    return Currency(saturate(scaled << exp));
  }
  int shift = -exp;
  // scaled is below 2^67, so this shift leaves far less than half a ten-thousandth, and
  // shiftHalfEven needs a shift under 127.
  if (shift > 120) return Currency(0);
  return Currency(saturate(shiftHalfEven(scaled, shift)));
}

std::optional<Currency> Currency::parse(std::string_view text) {
  std::string_view s = trimBlanks(text);
  bool negative = false;
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = trimBlanks(s.substr(1, s.size() - 2));
  }
  bool sawSign = false;
  bool sawDollar = false;
  // Sign and "$" may come in either order: "-$5", "$-5".
  while (!s.empty()) {
    char c = s.front();
    if ((c == '-' || c == '+') && !sawSign) {
      sawSign = true;
      if (c == '-') negative = !negative;
    } else if (c == '$' && !sawDollar) {
      sawDollar = true;
    } else {
      break;
    }
    s = trimBlanks(s.substr(1));
  }
  Wide units = 0;
  bool anyDigit = false;
  bool lastWasDigit = false;
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (isDigit(c)) {
      units = units * 10 + (c - '0');
      // Tested at each digit, so that a long run of digits cannot overflow Wide.
      if (units > kMax) return std::nullopt;
      anyDigit = true;
      lastWasDigit = true;
    } else if (c == ',' && lastWasDigit) {
      lastWasDigit = false;  // a grouping comma must sit between digits
    } else {
      break;
    }
  }
  if (anyDigit && !lastWasDigit) return std::nullopt;  // "12," is not a number
  Wide fraction = 0;
  int places = 0;
  bool roundUp = false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    char decider = 0;      // the fifth decimal
    bool beyond = false;   // any non-zero digit after it
    for (; i < s.size() && isDigit(s[i]); ++i) {
      anyDigit = true;
      if (places < 4) {
        fraction = fraction * 10 + (s[i] - '0');
        // decider starts as the null character, not '0', so a fifth decimal of 0 counts as read
        // and later digits go to beyond.
        ++places;
      } else if (decider == 0) {
        decider = s[i];
      } else if (s[i] != '0') {
        beyond = true;
      }
    }
    if (decider > '5' || (decider == '5' && beyond)) roundUp = true;
    // "0.00025" stays at 2 and "0.00015" rises to 2. A carry needs no special case: "1.99995" sums
    // to 10000 + 9999 + 1.
    if (decider == '5' && !beyond) roundUp = (fraction % 2) != 0;  // ties to even
  }
  // Refuses "." and "12x", but lets ".5" and "5." through.
  if (!anyDigit || i != s.size()) return std::nullopt;
  for (; places < 4; ++places) fraction *= 10;
  Wide raw = units * 10000 + fraction + (roundUp ? 1 : 0);
  if (negative) raw = -raw;
  if (raw > kMax || raw < kMin) return std::nullopt;
  return Currency(static_cast<std::int64_t>(raw));
}

Currency Currency::roundedToCents() const {
  std::int64_t cents = raw_ / 100;
  // The remainder has the sign of raw_, hence the two tests: 12350 gives 123 and 50, so 124 cents;
  // -12350 gives -124.
  std::int64_t rest = raw_ % 100;
  if (rest >= 50) ++cents;
  if (rest <= -50) --cents;
  return Currency(saturate(static_cast<Wide>(cents) * 100));
}

std::string Currency::toString() const {
  // Widened first because the smallest 64-bit value has no positive counterpart.
  Wide v = raw_;
  bool negative = v < 0;
  if (negative) v = -v;
  std::string out = std::to_string(static_cast<std::uint64_t>(v / 10000));
  auto fraction = static_cast<int>(v % 10000);
  if (fraction != 0) {
    // Adding 10000 keeps the leading zeros: 500 becomes "10500", then "0500", then "05".
    std::string digits = std::to_string(10000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  return negative ? "-" + out : out;
}

Currency Currency::operator*(Currency o) const {
  // The raw product carries the factor 10000 twice, so one is divided out: 15000 * 15000 / 10000 =
  // 22500, or 2.25.
  return Currency(saturate(divideHalfEven(static_cast<Wide>(raw_) * o.raw_, 10000)));
}

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) return Currency(0);
  return Currency(saturate(divideHalfEven(static_cast<Wide>(raw_) * 10000, o.raw_)));
}

}  // namespace brisko
