// Money as the files hold it: a 64-bit count of ten-thousandths.
// Conversions from floating point round half to even, as the original run time did.
// Arithmetic never wraps: a result beyond the range saturates at its end, so a damaged
// amount near the limit shows as the largest amount rather than as a wrong small one.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace brisko {

class Currency {
 public:
  constexpr Currency() = default;
  static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
  static constexpr Currency fromCents(std::int64_t cents) { return Currency(times(cents, 100)); }
  static constexpr Currency fromUnits(std::int64_t units) { return Currency(times(units, 10000)); }
  // Rounds the double's exact binary value half to even at the fourth decimal; values
  // beyond the range saturate, NaN gives zero.
  static Currency fromDouble(double value);
  // Parses "1234.5", "-1,234.56", "(12.00)", "$5"; blanks around, commas between digits;
  // decimals beyond the fourth round half to even. nullopt when the text is not a number
  // or out of range.
  static std::optional<Currency> parse(std::string_view text);

  constexpr std::int64_t raw() const { return raw_; }
  double toDouble() const { return static_cast<double>(raw_) / 10000.0; }
  // Rounded half away from zero to whole cents (the unit money is entered in).
  Currency roundedToCents() const;
  // Plain text as the run time converts currency to a string: "1234.5", "-0.01", "0".
  std::string toString() const;

  constexpr auto operator<=>(const Currency&) const = default;
  // Sums, differences and multiples saturate at the ends of the range.
  constexpr Currency operator-() const { return Currency(minus(0, raw_)); }
  constexpr Currency operator+(Currency o) const { return Currency(plus(raw_, o.raw_)); }
  constexpr Currency operator-(Currency o) const { return Currency(minus(raw_, o.raw_)); }
  constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
  constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
  constexpr Currency operator*(std::int64_t k) const { return Currency(times(raw_, k)); }
  // Product and quotient rounded half to even at the fourth decimal, exact in between;
  // results beyond the range saturate. Dividing by zero gives zero: callers test first.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  constexpr bool isZero() const { return raw_ == 0; }

 private:
  static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // The end of the range a result of sign `negative` overflowed past.
  static constexpr std::int64_t end(bool negative) { return negative ? kMin : kMax; }
  static constexpr std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? end(b < 0) : r;
  }
  static constexpr std::int64_t minus(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_sub_overflow(a, b, &r) ? end(b > 0) : r;
  }
  static constexpr std::int64_t times(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? end((a < 0) != (b < 0)) : r;
  }

  constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};

}  // namespace brisko
