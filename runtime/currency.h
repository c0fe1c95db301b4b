// Money as the files hold it: a 64-bit count of ten-thousandths.
// Conversions from floating point round half to even, as the original run time did.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brisko {

class Currency {
 public:
  constexpr Currency() = default;
  static constexpr Currency fromRaw(std::int64_t tenThousandths) { return Currency(tenThousandths); }
  static constexpr Currency fromCents(std::int64_t cents) { return Currency(cents * 100); }
  static constexpr Currency fromUnits(std::int64_t units) { return Currency(units * 10000); }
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
  constexpr Currency operator-() const { return Currency(-raw_); }
  constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
  constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
  constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
  constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
  constexpr Currency operator*(std::int64_t k) const { return Currency(raw_ * k); }
  // Product and quotient rounded half to even at the fourth decimal, exact in between;
  // results beyond the range saturate. Dividing by zero gives zero: callers test first.
  Currency operator*(Currency o) const;
  Currency operator/(Currency o) const;
  constexpr bool isZero() const { return raw_ == 0; }

 private:
  constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};

}  // namespace brisko
