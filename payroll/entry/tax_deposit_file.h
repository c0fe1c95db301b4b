// KVPR.TDR: the payroll tax deposits of one year, 112-byte records in the order entered,
// and the totals the summary report prints by month, quarter and year of the payroll date.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr int kDepositAmountCount = 11;  // federal 941, six deduction slots, four employer taxes

struct TaxDepositRec {
  static constexpr std::size_t kLength = 112;
  DayNumber DepositDate = 0;
  DayNumber PayrollDate = 0;
  std::array<Currency, kDepositAmountCount> DepositAmounts{};
  std::array<Currency, 2> Reserved{};

  static TaxDepositRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
  bool allAmountsZero() const;
};

// Every deposit of the file at `path`; a missing file has none. A length that is not a
// multiple of 112 is refused with BadRecordLength.
FileError readTaxDeposits(const std::string& path, std::vector<TaxDepositRec>& out);
// Writes deposit n (1..count + 1) by replacing the file whole; the other records keep their bytes.
FileError writeTaxDeposit(const std::string& path, int n, const TaxDepositRec& rec);

struct DepositTotals {
  std::array<std::array<Currency, kDepositAmountCount>, 12> month{};
  std::array<std::array<Currency, kDepositAmountCount>, 4> quarter{};
  std::array<Currency, kDepositAmountCount> year{};
};
// Sums by month and quarter of each deposit's payroll date.
DepositTotals totalDeposits(const std::vector<TaxDepositRec>& deposits);

// The scroll bar's large step: 1 up to ten deposits, else 10.
int depositLargeChange(int depositCount);

}  // namespace brisko::payroll
