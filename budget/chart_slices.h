// What the pie and bar charts show, worked out without drawing: the slices of each of the
// four measures (period actual and comparison, year-to-date actual and comparison) with the
// whole they are parts of, and for a pie the angles of its slices, the legend's lines and the
// profit or loss line. The drawing layer turns these into shapes on the printer or picture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "budget/budget_tables.h"

namespace brisko::budget {

enum class ChartKind { Income, Expenses };

inline constexpr int kChartSlots = 21;  // slot 0 "* Other Accounts", at most 20 slices

struct ChartSlot {
  Currency value;
  std::string label;
};

struct MeasureSlices {
  std::array<ChartSlot, kChartSlots> parts{};  // the slots, sorted largest first
  int count = 0;                               // slices, "* Other Accounts" included
  Currency whole;
};

struct ChartInput {
  const std::vector<Slots>* comparison = nullptr;
  bool budgeted = true;
  bool includeOther = false;  // IncludeOtherInTotals
  int selectedPeriod = 1;
};

// The four measures' slices (index 0..3 for measures 1..4).
std::array<MeasureSlices, 4> BuildChartSlices(const BudgetTables& t, const ChartInput& in, ChartKind kind);

// One pie as it is drawn: slices from the smallest, counter-clockwise from the top, each with
// its angles in radians and its number; the legend's lines; the expenses' profit line.
struct PieSlice {
  int slot = 0;
  int number = 0;
  float start = 0;  // radians
  float end = 0;
  float mid = 0;
};
struct PiePlan {
  bool drawn = false;         // false when parts 0 and 1 are both 0, or the whole is 0
  bool tooLarge = false;      // the slices pass 378 whole degrees: the run stops
  std::vector<PieSlice> slices;
  std::vector<std::string> legend;  // "60.00% - Sales" (with the printer's or the picture's lead)
  std::vector<int> legendSlots;
  std::string profitLine;           // expenses only: "20.00%" and the profit or loss words
  double profit = 0;                // expenses only: 1 - the legend's fractions
};
PiePlan planPie(const MeasureSlices& m, ChartKind kind, bool includeOther, bool toPrinter);

inline constexpr const char* kPieTooLarge =
    "Expenses are greater than 105% of total income. Use a bar chart instead.";

// A bar's length in twips for a slice of `value` of `whole` on a scale whose 100 % is `width`
// long: rounded halves to even, width + 288 when it does not fit 16 bits, 0 for a whole of 0.
int barLength(Currency value, Currency whole, int width);

// The "Percent" format: f x 100 with two decimals and "%".
std::string percentText(float fraction);

}  // namespace brisko::budget
