// Graduated tax brackets and the three registers they work on. A bracket list runs from a
// floor: each bracket taxes the wages between the previous top and its own top at its rate.
#pragma once

#include <cstdint>
#include <span>

#include "payroll/entry/decimal.h"

namespace brisko::payroll {

// Top in whole dollars, rate in thousandths of a percent (5.154 % is 5154).
struct Bracket {
  std::int64_t top;
  std::int32_t rate;
};
inline constexpr std::int64_t kAbove = 10'000'000'000;  // the top of the last bracket

struct BracketList {
  std::int64_t floor;
  std::span<const Bracket> brackets;
};

// A rate in thousandths of a percent as a fraction.
constexpr Decimal ratePercentMilli(std::int32_t rate) { return Decimal::fromScaled(rate, 5); }

struct TaxRegisters {
  Decimal AnnualWages;
  Decimal TaxAccum;
  Decimal BracketFloor;

  // Adds the tax on the wages between BracketFloor and `top`, nothing when there are none.
  void AddBracketTax(Decimal top, Decimal rate) {
    TaxAccum += maxOf((minOf(AnnualWages, top) - BracketFloor) * rate, Decimal(0));
    BracketFloor = top;
  }
  void applyBrackets(const BracketList& list) {
    BracketFloor = Decimal(list.floor);
    for (const Bracket& b : list.brackets) AddBracketTax(Decimal(b.top), ratePercentMilli(b.rate));
  }
};

}  // namespace brisko::payroll
