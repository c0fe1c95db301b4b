// Exact decimal arithmetic for the paycheck calculation: a signed count of 10^-12 units.
// Sums, differences and products of the suite's amounts and rates are exact, and so is a
// quotient with a finite decimal form of up to 12 places (every tie that rounding to cents,
// dimes or dollars can meet); other quotients keep 12 places. Magnitudes stay below 1e14.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>

#include "runtime/currency.h"

namespace brisko::payroll {

__extension__ typedef __int128 Int128;

class Decimal {
 public:
  static constexpr int kPlaces = 12;
  // Stored limits ("None" is 1e30) are held as this much: beyond any wage, safe to multiply.
  static constexpr std::int64_t kLargest = 10'000'000'000'000;  // 1e13

  constexpr Decimal() = default;
  template <std::integral T>
  constexpr Decimal(T whole) : raw_(Int128(whole) * scale()) {}  // NOLINT: converts like an int
  // Binary fractions are what this type exists to avoid: floats go through fromFloat.
  template <std::floating_point T>
  Decimal(T) = delete;
  // value = units x 10^-places, for constants written as decimals (fromScaled(62, 3) = 0.062).
  static constexpr Decimal fromScaled(std::int64_t units, int places) {
    return fromRaw(Int128(units) * pow10(kPlaces - places));
  }
  // The float's shortest round-trip decimal form, as the user typed it.
  static Decimal fromFloat(float value);
  static constexpr Decimal fromCurrency(Currency c) {
    return fromRaw(Int128(c.raw()) * pow10(kPlaces - 4));
  }

  // Half away from zero to whole cents (2), dimes (1) or dollars (0).
  Decimal rounded(int places) const;
  Decimal cents() const { return rounded(2); }
  // Rounded half away from zero to four places.
  Currency toCurrency() const;
  float toFloat() const;
  double toDouble() const;

  constexpr bool isNegative() const { return raw_ < 0; }
  constexpr Decimal abs() const { return raw_ < 0 ? -*this : *this; }

  constexpr Decimal operator-() const { return fromRaw(-raw_); }
  constexpr Decimal operator+(Decimal o) const { return fromRaw(raw_ + o.raw_); }
  constexpr Decimal operator-(Decimal o) const { return fromRaw(raw_ - o.raw_); }
  constexpr Decimal& operator+=(Decimal o) { raw_ += o.raw_; return *this; }
  constexpr Decimal& operator-=(Decimal o) { raw_ -= o.raw_; return *this; }
  Decimal operator*(Decimal o) const;
  Decimal operator/(Decimal o) const;
  constexpr auto operator<=>(const Decimal&) const = default;

 private:
  static constexpr Int128 pow10(int n) {
    Int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
  }
  static constexpr Int128 scale() { return pow10(kPlaces); }
  static constexpr Decimal fromRaw(Int128 raw) {
    Decimal d;
    d.raw_ = raw;
    return d;
  }
  Int128 raw_ = 0;
};

// A constant written as a decimal: frac(62, 3) = 0.062.
constexpr Decimal frac(std::int64_t units, int places) { return Decimal::fromScaled(units, places); }

inline Decimal minOf(Decimal a, Decimal b) { return a < b ? a : b; }
inline Decimal maxOf(Decimal a, Decimal b) { return a < b ? b : a; }

}  // namespace brisko::payroll
