// KVBUDGET.CFG: one record of 1169 bytes. The shell owns the printer, mail and window fields
// (shell/config_record.h); these are the offsets of the budget's own, read and written in
// place over the raw record so that bytes no one reads survive a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "budget/budget_dat_rec.h"

namespace brisko::budget {

inline constexpr std::size_t kBudgetCfgLength = 1169;
inline constexpr std::int16_t kBudgetDataVersion = 2006;


namespace cfg_at {
inline constexpr std::size_t CompanyName = 0;  // 32
inline constexpr std::size_t ReportFooter = 60;  // 80
inline constexpr std::size_t IncludeZeroBalances = 140;
inline constexpr std::size_t PeriodsPerYear = 397;
inline constexpr std::size_t FirstPeriodMonth = 399;
inline constexpr std::size_t NumberedPeriodHeadings = 401;
inline constexpr std::size_t IncludeOtherInTotals = 403;
inline constexpr std::size_t ShowPercentOfComparison = 405;
inline constexpr std::size_t DataVersion = 413;
inline constexpr std::size_t AutoBackup = 700;
}  // namespace cfg_at

// The record a missing or empty KVBUDGET.CFG is created with (the company name blank until
// the ledger's is copied in).
std::vector<std::uint8_t> newBudgetCfg();

// Record 1 as read from a file of raw.size() bytes: an empty file gives the new record, a
// shorter one keeps what it holds and gets the fields it lacks, stamped with the data version;
// a file of 1169 bytes or more gives its first 1169 bytes as read. `rewrite`: write it back.
struct BudgetCfgUpgrade {
  std::vector<std::uint8_t> raw;
  bool rewrite = false;
};
BudgetCfgUpgrade upgradeBudgetCfg(std::vector<std::uint8_t> raw);

// The budget's own fields over a raw record of kBudgetCfgLength bytes.
class BudgetCfg {
 public:
  explicit BudgetCfg(std::vector<std::uint8_t>& raw) : raw_(raw) {}

  std::int16_t integer(std::size_t offset) const;
  void setInteger(std::size_t offset, std::int16_t value);
  std::string text(std::size_t offset, std::size_t width) const;
  void setText(std::size_t offset, std::size_t width, const std::string& value);

  // The periods in use: the stored count, a damaged one taken into 1..15.
  int periodsPerYear() const;
  // 1..12; a damaged month is 1.
  int firstPeriodMonth() const;
  bool numberedHeadings() const { return integer(cfg_at::NumberedPeriodHeadings) != 0; }
  std::string footer() const { return text(cfg_at::ReportFooter, 80); }

 private:
  std::vector<std::uint8_t>& raw_;
};

}  // namespace brisko::budget
