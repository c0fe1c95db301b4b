/*
 * Works on the invoice records as bytes in memory and touches the disk only in startNewYear, which
 * passes the old and new contents of four files to one switchFiles call. Record numbers count from
 * 1, and each period runs from the record after the previous period's break up to its own break.
 * Both moveChecksAside and recordsBehindBreak return decoded records, the form in which
 * startNewYear takes the ones to carry.
 */
#include "payables/new_year.h"

#include <algorithm>

#include "formats/payables/deleted_code.h"
#include "payables/payables_state.h"

namespace brisko::payables {

namespace {

PayablesInvRec recordAt(const std::vector<std::uint8_t>& bytes, std::int32_t r) {
  return PayablesInvRec::decode(ConstBytes(bytes).subspan(invOffset(r), kInvRec));
}

}  // namespace

// Needs CurrentPeriod to be at least 1. With breaks 10 and 14 and records 12 and 14 paid, slots 11
// and 12 receive records 11 and 13, slots 13 and 14 receive the two checks under the deleted code,
// and the result is 12, 14, 11, 13.
std::vector<PayablesInvRec> moveChecksAside(std::vector<std::uint8_t>& bytes, PayablesPostingCfg& cfg) {
  const std::int32_t first = cfg.PeriodBreaks[cfg.CurrentPeriod - 1] + 1;
  const std::int32_t live = cfg.PeriodBreaks[cfg.CurrentPeriod];
  std::vector<PayablesInvRec> checks;
  std::vector<PayablesInvRec> unpaid;
  // The whole period is decoded before anything is written, because the second pass overwrites
  // these same slots.
  for (std::int32_t r = first; r <= live; ++r) {
    PayablesInvRec rec = recordAt(bytes, r);
    (rec.isPaid() ? checks : unpaid).push_back(std::move(rec));
  }
  std::int32_t r = first;
  for (const PayablesInvRec& rec : unpaid) rec.encode(Bytes(bytes).subspan(invOffset(r++), kInvRec));
  // Each check is copied here, so the returned records keep their real vendor codes.
  for (PayablesInvRec rec : checks) {
    rec.VendorCode = std::string(kDeletedCode);
    rec.encode(Bytes(bytes).subspan(invOffset(r++), kInvRec));
  }
  // The break is cleared before the period number drops, since that number is the index.
  cfg.PeriodBreaks[cfg.CurrentPeriod] = 0;
  --cfg.CurrentPeriod;
  checks.insert(checks.end(), unpaid.begin(), unpaid.end());
  return checks;
}

std::vector<PayablesInvRec> recordsBehindBreak(const std::vector<std::uint8_t>& bytes, const PayablesPostingCfg& cfg,
                                               std::int32_t live) {
  std::vector<PayablesInvRec> out;
  for (std::int32_t r = cfg.PeriodBreaks[cfg.CurrentPeriod] + 1; r <= live; ++r) out.push_back(recordAt(bytes, r));
  return out;
}

int offeredYear(const std::vector<std::uint8_t>& bytes, const PayablesPostingCfg& cfg, DayNumber today) {
  const std::int32_t count =
      std::min<std::int32_t>({cfg.PeriodBreaks[cfg.CurrentPeriod], 50, static_cast<std::int32_t>(bytes.size() / kInvRec)});
  if (count < 1) return civilDateOf(today).year;
  long long sum = 0;
  for (std::int32_t r = 1; r <= count; ++r) {
    const PayablesInvRec rec = recordAt(bytes, r);
    const DayNumber day = rec.CheckDate >= 1 ? rec.CheckDate : rec.InvoiceDate >= 1 ? rec.InvoiceDate : today;
    sum += civilDateOf(day).year;
  }
  // The division drops the fraction: 2023, 2024 and 2024 sum to 6071 and give 2023.
  return static_cast<int>(sum / count);
}

const FileSwitchSet& yearFiles() {
  static const FileSwitchSet set{"KVAPYEAR.JNL", {"KVAP.CFG", "KVAP.INV", "PKVAP.CFG", "PKVAP.INV"}};
  return set;
}

FileError startNewYear(const std::string& dataPath, const std::vector<std::uint8_t>& oldCfgRaw,
                       const std::vector<std::uint8_t>& oldInv, const std::vector<PayablesInvRec>& carried,
                       std::vector<std::uint8_t>& newCfgRaw, int stopAfter) {
  PayablesCfgRec next = PayablesCfgRec::fromBytes(ConstBytes(oldCfgRaw));
  next.PeriodBreaks.fill(0);
  next.CurrentPeriod = 1;
  // Break 0 stays zero, so period 1 starts at record 1.
  next.PeriodBreaks[1] = static_cast<std::int16_t>(carried.size());
  newCfgRaw = oldCfgRaw;
  next.encode(Bytes(newCfgRaw));
  std::vector<std::uint8_t> inv(carried.size() * kInvRec);
  for (std::size_t i = 0; i < carried.size(); ++i) carried[i].encode(Bytes(inv).subspan(i * kInvRec, kInvRec));
  return switchFiles(dataPath, yearFiles(),
                     {{"PKVAP.CFG", oldCfgRaw}, {"PKVAP.INV", oldInv}, {"KVAP.CFG", newCfgRaw}, {"KVAP.INV", inv}},
                     stopAfter);
}

}  // namespace brisko::payables
