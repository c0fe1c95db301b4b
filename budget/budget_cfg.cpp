/*
 * Builds, upgrades and reads the configuration record as raw bytes, each field at a fixed offset.
 * upgradeBudgetCfg turns the bytes read from disk into a full-length record, taking newBudgetCfg's
 * for an empty file, and BudgetCfg then reads and writes single fields over that record. BudgetCfg
 * holds only a reference, so the vector must outlive it and its setters change the owner's bytes.
 */
#include "budget/budget_cfg.h"

#include <algorithm>

#include "runtime/bytes.h"

namespace brisko::budget {

namespace {

void putBlank(std::vector<std::uint8_t>& raw, std::size_t offset, std::size_t width) {
  std::fill_n(raw.begin() + static_cast<std::ptrdiff_t>(offset), width, ' ');
}

}  // namespace

std::vector<std::uint8_t> newBudgetCfg() {
  std::vector<std::uint8_t> raw(kBudgetCfgLength, 0);
  Bytes r(raw);
  putBlank(raw, 0, 32);
  putI16(r, 32, 10);
  putText(r, 34, 20, "Arial");
  putText(r, 60, 80, "Printed @Date");
  putBlank(raw, 142, 255);
  putI16(r, cfg_at::PeriodsPerYear, 12);
  putI16(r, cfg_at::FirstPeriodMonth, 1);
  putI16(r, 411, 1);
  putI16(r, cfg_at::DataVersion, kBudgetDataVersion);
  putI16(r, cfg_at::AutoBackup, 1);
  putI16(r, 1004, -1);
  return raw;
}

BudgetCfgUpgrade upgradeBudgetCfg(std::vector<std::uint8_t> raw) {
  BudgetCfgUpgrade out;
  const std::size_t length = raw.size();
  if (length == 0) {
    out.raw = newBudgetCfg();
    out.rewrite = true;
    return out;
  }
  if (length >= kBudgetCfgLength) {
    raw.resize(kBudgetCfgLength);
    out.raw = std::move(raw);
    return out;
  }
  // The tests below use the length as read, because raw has its full size from here on. The view
  // is taken after the resize, which may move the bytes. A 696-byte file passes over the first two
  // steps, gets 7 at 696 and 698, then the fields from AutoBackup on.
  raw.resize(kBudgetCfgLength, 0);
  Bytes r(raw);
  if (length < 415) putI16(r, 411, 0);
  if (length < 696) {
    putBlank(raw, 415, 255);
    putBlank(raw, 672, 20);
    putI16(r, 670, 10);
    putI16(r, 692, 0);
    putI16(r, 694, 0);
  }
  if (length < 700) {
    putI16(r, 696, 7);
    putI16(r, 698, 7);
  }
  putI16(r, cfg_at::AutoBackup, 1);
  for (auto [offset, width] : {std::pair<std::size_t, std::size_t>{702, 60}, {762, 40}, {804, 200}, {1008, 60},
                               {1068, 40}, {1108, 40}, {1148, 21}}) {
    putBlank(raw, offset, width);
  }
  putI16(r, 802, 0);
  putI16(r, 1004, -1);
  putI16(r, 1006, 0);
  putI16(r, cfg_at::DataVersion, kBudgetDataVersion);
  out.raw = std::move(raw);
  out.rewrite = true;
  return out;
}

std::int16_t BudgetCfg::integer(std::size_t offset) const { return getI16(ConstBytes(raw_), offset); }

void BudgetCfg::setInteger(std::size_t offset, std::int16_t value) { putI16(Bytes(raw_), offset, value); }

std::string BudgetCfg::text(std::size_t offset, std::size_t width) const {
  return getText(ConstBytes(raw_), offset, width);
}

void BudgetCfg::setText(std::size_t offset, std::size_t width, const std::string& value) {
  putText(Bytes(raw_), offset, width, value);
}

// A stored 0 gives 1 and a stored 20 gives 15, so a total kept at slot P+1 stays within the 17
// slots.
int BudgetCfg::periodsPerYear() const {
  return std::clamp<int>(integer(cfg_at::PeriodsPerYear), 1, kMaxBudgetPeriods);
}

// Not clamped like the period count: 13 becomes 1, not 12.
int BudgetCfg::firstPeriodMonth() const {
  const int month = integer(cfg_at::FirstPeriodMonth);
  return month >= 1 && month <= 12 ? month : 1;
}

}  // namespace brisko::budget
