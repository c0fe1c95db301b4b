// What a line chart shows, worked out without drawing: the actual and comparison series of
// the chosen account or total through the periods, the value scale rounded up to a round
// figure, and the scale's labels above and below the zero line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "budget/budget_tables.h"

namespace brisko::budget {

inline constexpr const char* kTooFewPeriods = "Set number of periods to greater than 2.";

struct LineSeries {
  std::array<Currency, kBudgetSlots> actual{};      // periods 1..15
  std::array<Currency, kBudgetSlots> comparison{};
};

struct LineChoice {
  // 0 income, 1 expenses, 2 operating profit, 3 net profit, 4 and on an account: `entry` is
  // the list's text, the account in its first four characters.
  int position = 0;
  std::string entry;
};

// kind 8 actual, 9 comparison, 10 both.
LineSeries BuildLineSeries(const BudgetTables& t, const std::vector<Slots>& comparison, bool budgeted,
                           bool includeOther, int periods, int kind, const LineChoice& choice);

// The scale: the figure of larger size (whole), moved away from zero to the next round step.
std::int64_t lineChartScale(std::int64_t largest, std::int64_t smallest);

// The scale's labels: `value` its figure, `text` as printed. One sign: ten labels from a tenth
// of the scale; both signs: five each way. A scale of 0 has none but the zero line's "0".
struct ScaleLabel {
  std::int64_t value;
  std::string text;
};
std::vector<ScaleLabel> scaleLabels(std::int64_t scale, bool bothSigns);

}  // namespace brisko::budget
