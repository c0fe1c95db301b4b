/*
 * Builds the list of periods to choose from out of tables of running record numbers, where a
 * period ends at its break and the next begins one record later. readPriorYear loads the prior
 * year's two files and gives nothing unless both pass its checks; readPriorYearRecords trims that
 * result with lastBreak. reportPeriods turns each table into entries, the prior year's first, and
 * marks those by a negative start, which code using the entries must turn back into a record
 * number.
 */
#include "payables/report_periods.h"

#include <filesystem>

#include "payables/payables_reports.h"
#include "payables/payables_state.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko::payables {

// The scan stops at the first break below 1, so later ones are not looked at: 10, 25, 0, 40 gives
// 25. The cap keeps the result within the records read.
std::int32_t PriorYear::lastBreak() const {
  std::int32_t last = 0;
  for (int i = 1; i <= 60 && cfg.PeriodBreaks[static_cast<std::size_t>(i)] >= 1; ++i) {
    last = cfg.PeriodBreaks[static_cast<std::size_t>(i)];
  }
  return std::min<std::int32_t>(last, static_cast<std::int32_t>(records.size()));
}

std::optional<PriorYear> readPriorYear(const std::string& dataPath) {
  const std::string cfgPath = findDataFile(dataPath, "PKVAP.CFG");
  const std::string invPath = findDataFile(dataPath, "PKVAP.INV");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(cfgPath, ec) || !std::filesystem::is_regular_file(invPath, ec)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> raw;
  if (readRegularFile(cfgPath, raw) || raw.size() < PayablesCfgRec::kLength) return std::nullopt;
  PriorYear y;
  y.cfg = PayablesCfgRec::fromBytes(ConstBytes(raw.data(), PayablesCfgRec::kLength));
  raw.clear();
  if (readRegularFile(invPath, raw)) return std::nullopt;
  // Integer division drops a partial record at the end of the file.
  const std::size_t n = raw.size() / PayablesInvRec::kLength;
  y.records.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    y.records.push_back(PayablesInvRec::decode(ConstBytes(raw.data() + k * PayablesInvRec::kLength, PayablesInvRec::kLength)));
  }
  // A damaged table would point the periods at records that are not there.
  if (!y.cfg.periodTableReadable(static_cast<std::int64_t>(n))) return std::nullopt;
  return y;
}

std::vector<PayablesInvRec> readPriorYearRecords(const std::string& dataPath) {
  std::optional<PriorYear> y = readPriorYear(dataPath);
  if (!y) return {};
  y->records.resize(static_cast<std::size_t>(y->lastBreak()));
  return std::move(y->records);
}

std::vector<ReportPeriod> reportPeriods(const std::optional<PriorYear>& prior, const PayablesCfgRec& cfg,
                                        const PayablesState& state, const std::string& longDateFmt) {
  std::vector<ReportPeriod> out;
  if (prior && prior->cfg.PeriodBreaks[static_cast<std::size_t>(prior->cfg.CurrentPeriod)] > 0) {
    const auto& b = prior->cfg.PeriodBreaks;
    for (int i = 1; i <= prior->cfg.CurrentPeriod; ++i) {
      ReportPeriod p;
      p.text = "*\t" + std::to_string(i);
      p.count = b[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i) - 1];
      // With breaks of 10 and 25 around period 2, the count is 15, the start is -11 and the end
      // date comes from records[24].
      p.start = -(b[static_cast<std::size_t>(i) - 1] + 1);
      const std::int32_t last = b[static_cast<std::size_t>(i)];
      if (last >= 1) p.endDate = MonthEndDate(prior->records[static_cast<std::size_t>(last) - 1], longDateFmt);
      out.push_back(p);
    }
  }
  int lastPeriod = cfg.CurrentPeriod;
  if (state.UnpaidCount == 0 && state.ChecksCount == 0) --lastPeriod;
  const auto& b = cfg.PeriodBreaks;
  for (int i = 1; i <= lastPeriod; ++i) {
    ReportPeriod p;
    p.text = "\t" + std::to_string(i);
    const std::int32_t first = b[static_cast<std::size_t>(i) - 1] + 1;
    const std::int32_t last = b[static_cast<std::size_t>(i)];
    p.count = last - first + 1;
    p.start = first;
    PayablesInvRec rec;
    std::int32_t dated = last;
    if (i == cfg.CurrentPeriod) {
      // The current period can end in records with a zero CheckDate, so the search runs back to
      // the last dated one; if there is none, the period's last record supplies the month.
      for (std::int32_t r = last; r >= first; --r) {
        if (state.read(r, rec) && rec.CheckDate != 0) {
          dated = r;
          break;
        }
      }
    }
    if (dated >= 1 && state.read(dated, rec)) p.endDate = MonthEndDate(rec, longDateFmt);
    out.push_back(p);
  }
  return out;
}

}  // namespace brisko::payables
