/*
 * Works out the points and the value scale of a line chart. BuildLineSeries either copies one
 * account's periods or adds up the rows that belong to a total, turning signs so that income and
 * profit come out positive. lineChartScale then rounds the largest figure away from zero, and
 * scaleLabels divides that scale into printed steps. The three share no state; the caller passes
 * the results from one to the next.
 */
#include "budget/line_chart.h"

#include <cmath>
#include <cstdlib>

#include "budget/table_index.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::budget {

namespace {

bool isIncome(int type, bool includeOther) { return type == 3 || (includeOther && type == 7); }
bool isExpense(int type, bool includeOther) { return type == 4 || type == 6 || (includeOther && type == 8); }

}  // namespace

LineSeries BuildLineSeries(const BudgetTables& t, const std::vector<Slots>& comparison, bool budgeted,
                           bool includeOther, int periods, int kind, const LineChoice& choice) {
  LineSeries out;
  const bool withActual = kind != 9, withComparison = kind != 8;
  // A single account is found by the first four characters of the list text, ignoring case, and
  // the first match ends the search. Both series are filled whatever the kind, and an account that
  // is not found leaves them at zero.
  if (choice.position >= 4) {
    const std::string account = upperText(choice.entry.substr(0, 4));
    for (int r = 1; r <= t.RowCount; ++r) {
      if (upperText(t.ChartRows[at(r)].Account) != account) continue;
      const bool odd = isOddType(t.ChartRows[at(r)]);
      for (int p = 1; p <= periods; ++p) {
        out.actual[at(p)] = odd ? -t.ActualRows[at(r)][at(p)] : t.ActualRows[at(r)][at(p)];
        out.comparison[at(p)] = odd && !budgeted ? -comparison[at(r)][at(p)] : comparison[at(r)][at(p)];
      }
      break;
    }
    return out;
  }
  for (int r = t.FirstIncomeRow; t.FirstIncomeRow > 0 && r <= t.RowCount; ++r) {
    const LedgerCoaRec& row = t.ChartRows[at(r)];
    if (row.TitleType != 0) continue;
    const int type = row.AccountType;
    const bool counts = choice.position == 0   ? isIncome(type, includeOther)
                        : choice.position == 1 ? isExpense(type, includeOther)
                        : choice.position == 2 ? type < 7
                                               : true;
    if (!counts) continue;
    for (int p = 1; p <= periods; ++p) {
      const Currency a = t.ActualRows[at(r)][at(p)];
      const Currency c = comparison[at(r)][at(p)];
      // Ledger income is negative and expenses positive, so subtracting every row nets a profit:
      // sales of -1000 and costs of 600 give 1000 - 600 = 400. Expenses alone are added as they
      // stand.
      if (withActual) out.actual[at(p)] += choice.position == 1 ? a : -a;
      if (!withComparison) continue;
      if (choice.position == 1) {
        out.comparison[at(p)] += c;
      } else if (!budgeted) {
        out.comparison[at(p)] -= c;
      } else if (choice.position == 0 || isOddType(row)) {
        out.comparison[at(p)] += c;
      } else {
        out.comparison[at(p)] -= c;
      }
    }
  }
  return out;
}

std::int64_t lineChartScale(std::int64_t largest, std::int64_t smallest) {
  // When both are the same size, the smallest figure is taken.
  std::int64_t s = std::llabs(smallest) < std::llabs(largest) ? largest : smallest;
  const std::int64_t m = std::llabs(s);
  for (std::int64_t step : {100000, 10000, 1000, 100}) {
    // The first step smaller than the figure is used: 1234 goes to 2000 and -1234 to -2000. An
    // exact multiple still moves a full step, so 100000 becomes 110000; sizes up to 100 stay as
    // they are.
    if (m > step) {
      const std::int64_t move = step - m % step;
      s += s < 0 ? -move : move;
      break;
    }
  }
  return s;
}

std::vector<ScaleLabel> scaleLabels(std::int64_t scale, bool bothSigns) {
  std::vector<ScaleLabel> out;
  auto label = [&out](std::int64_t v) { out.push_back({v, formatNumber(static_cast<double>(v), "#,##0;(#,##0)")}); };
  if (scale != 0) {
    if (bothSigns) {
      const std::int64_t m = std::llabs(scale);
      for (int j = 2; j <= 10; j += 2) {
        const std::int64_t v = std::llrint(j * 0.1 * static_cast<double>(m));
        label(v);
        label(-v);
      }
    } else {
      for (int j = 1; j <= 10; ++j) {
        const std::int64_t v = std::llrint(j * 0.1 * static_cast<double>(scale));
        // On a very small scale a tenth can round to 0, as with a scale of 3; it is skipped
        // because the zero line gets its own label at the end.
        if (v != 0) label(v);
      }
    }
  }
  label(0);
  return out;
}

}  // namespace brisko::budget
