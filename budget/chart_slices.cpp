/*
 * Turns the ledger rows into the slices of a pie or bar chart, then a pie's slices into angles and
 * legend lines. BuildChartSlices walks the rows once, gathering candidate slices and the whole of
 * each measure, and only then decides which candidates stand alone, because that test needs the
 * finished whole. planPie takes one of the resulting measures and relies on its slots being sorted
 * largest first. Income slices are parts of total income, and expense slices are parts of income
 * too, so what the expenses leave over is the profit.
 */
#include "budget/chart_slices.h"

#include <cmath>

#include "budget/table_index.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

// Widened to double this is a hair above 0.05, so 5.00 of 100.00 just misses and joins "* Other
// Accounts", while 5.01 gets its own slice.
constexpr float kShareOfWhole = 0.05f;  // a slice of its own from here; single precision as stored

bool isSliceType(int type, ChartKind kind, bool includeOther) {
  if (kind == ChartKind::Income) return type == 3 || (includeOther && type == 7);
  return type == 6 || (includeOther && type == 8);
}

bool isIncomeType(int type, bool includeOther) { return type == 3 || (includeOther && type == 7); }

// The four measures of a row: actual and comparison of the period, then of the year to date.
std::array<Currency, 4> measuresOf(const BudgetTables& t, const ChartInput& in, int row, bool negateActual) {
  const Slots& actual = t.ActualRows[at(row)];
  const Slots& comparison = (*in.comparison)[at(row)];
  const int k = in.selectedPeriod;
  Currency ytdActual, ytdComparison;
  // The year to date includes slot 0 and the selected period itself.
  for (int m = 0; m <= k; ++m) {
    ytdActual += actual[at(m)];
    ytdComparison += comparison[at(m)];
  }
  // Budgets are entered as positive figures; actual and prior-year ones carry the ledger's signs.
  const bool negateComparison = negateActual && !in.budgeted;
  auto sign = [](Currency c, bool negate) { return negate ? -c : c; };
  return {sign(actual[at(k)], negateActual), sign(comparison[at(k)], negateComparison), sign(ytdActual, negateActual),
          sign(ytdComparison, negateComparison)};
}

bool atLeastShare(Currency value, Currency whole) {
  return value.toDouble() >= static_cast<double>(kShareOfWhole) * whole.toDouble();
}

}  // namespace

// Returns one sorted set of slices per measure. An account can stand alone in one measure and fall
// under "* Other Accounts" in another, since each measure is tested against its own whole.
std::array<MeasureSlices, 4> BuildChartSlices(const BudgetTables& t, const ChartInput& in, ChartKind kind) {
  std::array<MeasureSlices, 4> out{};
  for (MeasureSlices& m : out) m.parts[0].label = "* Other Accounts";
  std::array<Currency, 4> costOfSales{};
  struct Candidate {
    std::array<Currency, 4> value;
    std::string label;
  };
  std::vector<Candidate> candidates;
  // A FirstIncomeRow of 0 skips the loop, so all the wholes and slices stay empty.
  for (int r = t.FirstIncomeRow; t.FirstIncomeRow > 0 && r <= t.RowCount; ++r) {
    const LedgerCoaRec& row = t.ChartRows[at(r)];
    if (row.TitleType != 0) continue;
    const int type = row.AccountType;
    if (isSliceType(type, kind, in.includeOther)) {
      const std::array<Currency, 4> v = measuresOf(t, in, r, kind == ChartKind::Income);
      candidates.push_back({v, trimText(row.Description)});
      if (kind == ChartKind::Income) {
        for (int m = 0; m < 4; ++m) out[at(m)].whole += v[at(m)];
      }
    } else if (kind == ChartKind::Expenses && isIncomeType(type, in.includeOther)) {
      // For expenses the income rows feed only the whole; they never become slices.
      const std::array<Currency, 4> v = measuresOf(t, in, r, true);
      for (int m = 0; m < 4; ++m) out[at(m)].whole += v[at(m)];
    } else if (kind == ChartKind::Expenses && type == 4) {
      // Cost of sales accounts are pooled into one figure here and offered later as a single
      // slice.
      const std::array<Currency, 4> v = measuresOf(t, in, r, false);
      for (int m = 0; m < 4; ++m) costOfSales[at(m)] += v[at(m)];
    }
  }
  auto take = [&out](int m, Currency value, const std::string& label) {
    MeasureSlices& s = out[at(m)];
    // Slot 0 is kept for the pool, so own slices fill slots 1 to 20; a candidate that is too small
    // or comes after the twentieth is added to the pool.
    if (atLeastShare(value, s.whole) && s.count < 20) {
      ++s.count;
      s.parts[at(s.count)] = {value, label};
    } else {
      s.parts[0].value += value;
    }
  };
  for (int m = 0; m < 4; ++m) {
    // Cost of sales goes first, so a long list of accounts cannot use up the 20 slots before it.
    if (kind == ChartKind::Expenses) take(m, costOfSales[at(m)], "* Total Cost of Sales");
    for (const Candidate& c : candidates) take(m, c.value[at(m)], c.label);
    MeasureSlices& s = out[at(m)];
    if (!s.parts[0].value.isZero()) ++s.count;
    // Largest first; each slot goes in front of the first smaller one before it.
    std::array<ChartSlot, kChartSlots>& parts = s.parts;
    // A binary insertion sort over all the slots, empty ones included. Equal values keep their
    // order, and negative values sink behind the empty zero slots, so after this slot 0 is the
    // largest figure and no longer surely the pool.
    for (int i = 1; i < kChartSlots; ++i) {
      ChartSlot moving = parts[at(i)];
      int lo = 0, hi = i;
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (parts[at(mid)].value < moving.value) {
          hi = mid;
        } else {
          lo = mid + 1;
        }
      }
      for (int j = i; j > lo; --j) parts[at(j)] = parts[at(j - 1)];
      parts[at(lo)] = moving;
    }
  }
  return out;
}

int barLength(Currency value, Currency whole, int width) {
  if (whole.isZero()) return 0;
  const float f = static_cast<float>(value.toDouble() / whole.toDouble());
  const float u = std::nearbyint(f * static_cast<float>(width));
  // The range is tested before the cast to int. A value too far below zero also gives the positive
  // width + 288; within the range a negative value keeps its sign. For example, 250 of 1000 on a
  // width of 2880 gives 720.
  return u > 32767.0f || u < -32768.0f ? width + 288 : static_cast<int>(u);
}

std::string percentText(float fraction) { return formatNumber(static_cast<double>(fraction) * 100, "0.00") + "%"; }

// The caller must look at tooLarge before using the plan, because the slices found up to that
// point stay in it.
PiePlan planPie(const MeasureSlices& m, ChartKind kind, bool includeOther, bool toPrinter) {
  PiePlan plan;
  // Without a whole there are no fractions to draw: the part keeps its heading only.
  if ((m.parts[0].value.isZero() && m.parts[1].value.isZero()) || m.whole.isZero()) return plan;
  plan.drawn = true;
  // Numbers count down while the loop runs from the smallest slice, so with only positive slices
  // the largest gets 1 and the numbers agree with the legend's order.
  int number = m.count;
  float angle = 1.5707964f;
  long degrees = 0;
  for (int i = kChartSlots - 1; i >= 0; --i) {
    if (!(m.parts[at(i)].value > Currency())) continue;
    const float f = static_cast<float>(m.parts[at(i)].value.toDouble() / m.whole.toDouble());
    const float deg = f * 360.0f;
    degrees += std::lrint(deg);  // whole degrees, halves to even
    // 378 is 105 % of 360. Slices of 60 % and 46 % round to 216 and 166 degrees, 382 together, and
    // stop the plan.
    if (degrees > 378) {
      plan.tooLarge = true;
      return plan;
    }
    PieSlice slice;
    slice.slot = i;
    slice.start = angle;
    angle += deg * 0.017453293f;
    // The wrap can leave end below start: from 5.5 a quarter turn reaches 7.07 and is stored as
    // 0.79. The drawing side must add a full turn to such a span; mid is left unwrapped, which
    // sine and cosine accept.
    if (angle > 6.2831855f) angle -= 6.2831855f;
    slice.end = angle;
    slice.mid = slice.start + deg / 2 * 0.017453293f;
    slice.number = number--;
    plan.slices.push_back(slice);
  }
  Currency sum;
  for (int j = 0; j < kChartSlots; ++j) {
    if (!(m.parts[at(j)].value > Currency())) {
      // The slots are sorted, so the first one past slot 0 that is not positive ends the legend.
      if (j > 0) break;
      continue;
    }
    const float f = static_cast<float>(m.parts[at(j)].value.toDouble() / m.whole.toDouble());
    // Fractions under 10 % have one digit fewer before the point and are padded to line up.
    const std::string lead = f < 0.1f ? (toPrinter ? "  " : " ") : "";
    plan.legend.push_back(lead + percentText(f) + " - " + m.parts[at(j)].label);
    plan.legendSlots.push_back(j);
    sum += Currency::fromDouble(f);
  }
  if (kind == ChartKind::Expenses) {
    // Expenses of 50 % and 30 % leave 0.2, printed as 20.00% with the profit words; exactly 0
    // takes the loss words.
    const double p = 1 - sum.toDouble();
    plan.profit = p;
    const std::string words = p > 0 ? (includeOther ? " NET PROFIT" : " OPERATING PROFIT")
                                    : (includeOther ? "NET LOSS" : "OPERATING LOSS");
    plan.profitLine = formatNumber(p, "#0.00%;(#0.00%)") + "  " + words;
  }
  return plan;
}

}  // namespace brisko::budget
