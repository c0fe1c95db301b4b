// Statement figures: the total-level accumulators that turn the chart's order and levels
// into subtotals, and the percent of income a statement line shows.
#pragma once

#include <array>
#include <optional>

#include "runtime/currency.h"

namespace brisko::ledger {

// Ten accumulators by total level 0..9. An account of level L adds into L..9; after its
// line 0..L are cleared, so accumulator k sums everything since the last line of level >= k.
class LevelTotals {
 public:
  void clear() { totals_.fill(Currency{}); }
  void add(int level, Currency amount) {
    for (int k = level; k <= 9; ++k) at(k) += amount;
  }
  void clearThrough(int level) {
    for (int k = 0; k <= level; ++k) at(k) = Currency{};
  }
  Currency& at(int k) { return totals_[static_cast<std::size_t>(k)]; }
  Currency at(int k) const { return totals_[static_cast<std::size_t>(k)]; }

 private:
  std::array<Currency, 10> totals_{};
};

// Percent base of a statement column: minus the income accounts' sum, divided by 100.
inline Currency percentBase(Currency incomeSum) { return (-incomeSum) / Currency::fromUnits(100); }

// amount / base as the percent column prints it, or `overflow` when it reaches 999.99 in
// size; nothing when the base is 0.01 or less (income too small to show percents).
std::optional<Currency> percentOf(Currency amount, Currency base, Currency overflow);

// What the overflowing percents print: a current percent, a year-to-date percent.
inline constexpr Currency kCurrentPercentOverflow = Currency::fromUnits(199999999);
inline constexpr Currency kYtdPercentOverflow = Currency::fromCents(10000000099);

}  // namespace brisko::ledger
