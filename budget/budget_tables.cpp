/*
 * Turns chart rows and stored budget slots into what the screens show: account lookups, period
 * headings, row totals, subtotals and cell text. indexChart has to run again after the chart rows
 * change, since findChartRow reads only the index and map it leaves behind. A row's total lives in
 * the slot after its last period, so the grid figures are right only when totalBudgetRow ran with
 * the same period count.
 */
#include "budget/budget_tables.h"

#include <cstdlib>

#include "budget/table_index.h"
#include "runtime/number_format.h"
#include "runtime/val.h"

namespace brisko::budget {

namespace {

constexpr char kIndexMark = '\xBB';  // "»" in Windows-1252

}  // namespace

const MonthNames& englishMonthNames() {
  static const MonthNames names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return names;
}

void BudgetTables::indexChart() {
  AccountIndex.clear();
  AccountIndex.reserve(at(RowCount) * 5);
  firstRowOf_.clear();
  for (int r = 1; r <= RowCount; ++r) {
    const std::string& account = ChartRows[at(r)].Account;
    AccountIndex += account;
    AccountIndex += kIndexMark;
    // try_emplace keeps the row already there, so a duplicate account resolves to its first row,
    // as a search of AccountIndex would.
    firstRowOf_.try_emplace(account, r);
  }
}

int BudgetTables::findChartRow(const std::string& account) const {
  // Without the mark in it, the first occurrence lies inside one row's four characters, so
  // it is the first row holding the account; the lookup gives it without a scan.
  if (account.size() == 4 && account.find(kIndexMark) == std::string::npos) {
    const auto it = firstRowOf_.find(account);
    return it == firstRowOf_.end() ? 0 : it->second;
  }
  const std::size_t p = AccountIndex.find(account);
  // A hit counts only at a multiple of five: offset 10 is row 3, while offset 12 lies inside an
  // entry and gives 0.
  if (p == std::string::npos || p % 5 != 0) return 0;
  return static_cast<int>(p / 5) + 1;
}

int totalLevel(const LedgerCoaRec& account) {
  return account.TotalLevel >= 0 && account.TotalLevel <= 9 ? account.TotalLevel : 9;
}

bool isOddType(const LedgerCoaRec& account) { return (account.AccountType & 1) != 0; }

Currency roundWhole(Currency amount) {
  // Divided first, so that an amount near either end cannot overflow; fromUnits saturates.
  const std::int64_t raw = amount.raw();
  // Raw values are ten-thousandths, and % keeps the amount's sign: 2.5 is 25000, giving 2 with
  // 5000 left, so 3; -2.5 gives -3.
  std::int64_t units = raw / 10000;
  if (raw % 10000 >= 5000) ++units;
  if (raw % 10000 <= -5000) --units;
  return Currency::fromUnits(units);
}

void buildPeriodHeadings(BudgetTables& t, bool numbered, const MonthNames& months) {
  for (int i = 1; i <= kMaxPeriodHeadings; ++i) {
    std::string heading = i > 12 || numbered ? std::to_string(i) : months[at(i - 1)];
    heading.resize(3, ' ');
    t.PeriodHeadings[at(i)] = heading;
  }
}

std::string columnHeading(const BudgetTables& t, int column, int periods, int firstMonth) {
  int k = column + firstMonth - 1;
  // With 12 periods from month 4, column 10 gives 13 and wraps to heading 1.
  if (k > periods) k -= periods;
  return k >= 1 && k <= kMaxPeriodHeadings ? t.PeriodHeadings[at(k)] : std::string();
}

void totalBudgetRow(BudgetDatRec& row, int periods) {
  Currency sum;
  for (int k = 1; k <= periods; ++k) sum += row.Slot[at(k)];
  row.Slot[at(periods + 1)] = sum;
  for (int k = periods + 2; k < kBudgetSlots; ++k) row.Slot[at(k)] = Currency();
}

void changePeriodCount(BudgetTables& t, int oldPeriods, int newPeriods) {
  for (BudgetDatRec& row : t.BudgetRows) {
    // Slot oldPeriods + 1 holds the old total. Left in place when going from 12 to 13 periods, it
    // would be summed as period 13 and double the row.
    for (int k = oldPeriods + 1; k < kBudgetSlots; ++k) row.Slot[at(k)] = Currency();
    totalBudgetRow(row, newPeriods);
  }
}

std::vector<GridRowFigures> budgetGridFigures(const BudgetTables& t, int periods) {
  std::vector<GridRowFigures> out;
  if (t.FirstIncomeRow <= 0) return out;
  std::array<std::array<Currency, kBudgetSlots>, 10> sums{};
  for (int r = t.FirstIncomeRow; r <= t.RowCount; ++r) {
    const LedgerCoaRec& account = t.ChartRows[at(r)];
    const int level = totalLevel(account);
    const bool odd = isOddType(account);
    if (account.TitleType == 0) {
      const Slots& budget = t.BudgetRows[at(r)].Slot;
      // An amount is added to its own level and those above it, negated for odd types. Below, the
      // row shows its level's sum and then clears the levels up to its own. Odd accounts of 100
      // and 50 at level 0 leave -150 in level 1, which an odd title row there shows as 150.
      for (int j = level; j <= 9; ++j) {
        for (int k = 1; k <= periods + 1; ++k) sums[at(j)][at(k)] += odd ? -budget[at(k)] : budget[at(k)];
      }
    }
    GridRowFigures row;
    row.figures.assign(at(periods + 2), Currency());
    for (int k = 1; k <= periods + 1; ++k) row.figures[at(k)] = odd ? -sums[at(level)][at(k)] : sums[at(level)][at(k)];
    row.plain = account.TitleType != 0 && level > totalLevel(t.ChartRows[at(r - 1)]);
    for (int j = 0; j <= level; ++j) sums[at(j)].fill(Currency());
    out.push_back(std::move(row));
  }
  return out;
}

std::string formatBudgetCell(Currency amount) { return amount.isZero() ? std::string() : amount.toString(); }

Currency cellAmount(const std::string& text) {
  const std::optional<Currency> amount = Currency::parse(text);
  return amount ? *amount : Currency();
}

// "-250" becomes "(250)", a form cellAmount reads back as -250.
std::string committedCellText(const std::string& editText) { return formatNumber(val(editText), "#;(#)"); }

}  // namespace brisko::budget
