/*
 * Collects what the reports are printed from. listReportPeriods lists the periods that have
 * records, newest first; readReportData takes a range of those rows, reads them oldest first into
 * ReportRecords and, when asked, sums the newer periods so that balanceOf can take them off again.
 * The rows' counts steer both the reading and the progress, so the listing comes first.
 * reportDateValue stands apart and turns typed text into a day number.
 */
#include "receivables/report_data.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "formats/receivables/period_files.h"
#include "receivables/report_periods.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace {

constexpr std::size_t kInvoiceLength = ReceivablesInvRec::kLength;

// Counts from 0 and checks nothing: the caller keeps i below the number of whole records in bytes.
ReceivablesInvRec recordAt(const std::vector<std::uint8_t>& bytes, std::size_t i) {
  return ReceivablesInvRec::decode(ConstBytes(bytes.data() + i * kInvoiceLength, kInvoiceLength));
}

// A period file's bytes; the error, naming the file, when it cannot be read. Anything but a
// plain file in its place is refused rather than waited on or read for ever.
FileError readPeriod(const std::string& dataPath, int period, std::vector<std::uint8_t>& bytes) {
  FileError err = readRegularFile(findDataFile(dataPath, TransFileName(period)), bytes);
  if (err) err.text = TransFileName(period) + ": " + err.text;
  return err;
}

}  // namespace

std::vector<ReportPeriodRow> listReportPeriods(const std::string& dataPath, const ReceivablesCfgRec& cfg,
                                               const std::string& longDateFmt) {
  std::vector<ReportPeriodRow> rows;
  std::vector<std::uint8_t> bytes;
  // With PeriodBack 2 and PeriodsToKeep 5 the files of periods 2 to 5 are tried, newest first.
  for (int n = std::max<int>(cfg.PeriodBack, 0); n <= cfg.PeriodsToKeep && n <= kMaxPeriodBack; ++n) {
    // An unreadable or empty period leaves no row, so a row's place in the list is not its period
    // number; row.period holds that.
    if (readPeriod(dataPath, n, bytes) || bytes.empty()) continue;
    const std::int32_t count = listedRecordCount(ConstBytes(bytes.data(), bytes.size()));
    if (count == 0) continue;
    ReportPeriodRow row;
    row.period = n;
    row.text = n == 0 ? "Current" : std::to_string(n);
    row.count = count;
    // The label comes from the last listed record; count is at least 1 here, so the index is
    // valid.
    row.label = periodLabel(recordAt(bytes, static_cast<std::size_t>(count) - 1), cfg.AgingDays, longDateFmt);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Credits carry their own sign and are added: 100.00 forward, 50.00 charges and -20.00 credits
// give 130.00, and later activity of 30.00 leaves 100.00. A position outside a table, a negative
// one included, takes nothing from it.
Currency ReportRunState::balanceOf(std::int32_t position, Currency balanceForward) const {
  const auto p = static_cast<std::size_t>(position);
  Currency b = balanceForward;
  if (p < PeriodSums.sums.size()) b = b + PeriodSums.sums[p].charges + PeriodSums.sums[p].credits;
  if (p < LaterActivity.size()) b = b - LaterActivity[p];
  return b;
}

ReportReadResult readReportData(ReportRunState& s, const ReportReadRequest& q) {
  ReportReadResult result;
  // One place more than there are customers: 3 customers give places 0 to 3. Records with a
  // position outside them stay out of the sums but are still listed.
  const auto places = static_cast<std::size_t>(std::max(q.customerCount, 0)) + 1;
  s.ReportRecords.clear();
  s.RecordTotal = 0;
  s.SelectedActivity.assign(q.customerSums ? places : 0, Currency());
  s.NewestCharges.assign(q.customerSums ? places : 0, Currency());
  s.LaterActivity.assign(places, Currency());
  // The dates start at today and 0 so that the first record can move them; without records they
  // stay so.
  s.EarliestDate = q.today;
  s.LatestDate = 0;
  if (q.firstSelected < 0 || q.lastSelected >= static_cast<int>(q.rows.size())) {
    s.NewestPeriod = 0;
    s.ReportRecords.emplace_back();
    return result;
  }
  std::int64_t total = 0;
  for (int r = q.firstSelected; r <= q.lastSelected; ++r) total += q.rows[static_cast<std::size_t>(r)].count;
  // Rows run from newest to oldest, so the first selected one is the newest period.
  s.NewestPeriod = static_cast<std::int16_t>(q.rows[static_cast<std::size_t>(q.firstSelected)].period);
  s.ReportRecords.reserve(static_cast<std::size_t>(total) + 1);

  std::vector<std::uint8_t> bytes;
  std::int64_t read = 0;
  const auto step = [&](std::int64_t done, std::int64_t all) {
    // Reports at every hundredth record: 250 records give calls at 100 and 200. A false answer
    // from progress stops the reading.
    if (done % 100 != 0 || !q.progress) return true;
    return q.progress(done, all);
  };
  // Goes backwards through the rows, so the oldest period's records come first.
  for (int r = q.lastSelected; r >= q.firstSelected; --r) {
    const ReportPeriodRow& row = q.rows[static_cast<std::size_t>(r)];
    if ((result.error = readPeriod(q.dataPath, row.period, bytes))) break;
    // The file may have changed since it was listed. With 120 records listed and 100 now present,
    // 100 are read and recordAt stays inside the bytes.
    const std::size_t n = std::min(static_cast<std::size_t>(row.count), bytes.size() / kInvoiceLength);
    for (std::size_t i = 0; i < n; ++i) {
      const ReceivablesInvRec rec = recordAt(bytes, i);
      if (q.customerSums) {
        const std::int32_t p = q.customerPosition ? q.customerPosition(rec.CustomerCode) : -1;
        if (p >= 0 && static_cast<std::size_t>(p) < places) {
          s.SelectedActivity[static_cast<std::size_t>(p)] += rec.Amount;
          // Only positive amounts of the newest chosen period count here; its credits go into
          // SelectedActivity alone.
          if (row.period == s.NewestPeriod && rec.Amount > Currency()) {
            s.NewestCharges[static_cast<std::size_t>(p)] += rec.Amount;
          }
        }
      }
      s.EarliestDate = std::min(s.EarliestDate, rec.TransDate);
      s.LatestDate = std::max(s.LatestDate, rec.TransDate);
      s.ReportRecords.push_back(rec);
      if (!step(++read, total)) {
        result.aborted = true;
        break;
      }
    }
    // The break above leaves only the record loop; this one ends the loop over the periods too.
    if (!result) break;
  }
  s.RecordTotal = static_cast<std::int32_t>(s.ReportRecords.size());
  // A blank record closes the list. RecordTotal was taken before it, so it counts real records
  // only.
  s.ReportRecords.emplace_back();
  if (!result || !q.laterActivity) return result;

  // The periods newer than the chosen ones, for each balance at the end of the newest chosen.
  std::int64_t laterTotal = 0;
  // With row 2 selected first, rows 0 and 1 are the newer periods.
  for (int r = 0; r < q.firstSelected; ++r) laterTotal += q.rows[static_cast<std::size_t>(r)].count;
  read = 0;
  for (int r = 0; r < q.firstSelected && result; ++r) {
    const ReportPeriodRow& row = q.rows[static_cast<std::size_t>(r)];
    if ((result.error = readPeriod(q.dataPath, row.period, bytes))) break;
    const std::size_t n = std::min(static_cast<std::size_t>(row.count), bytes.size() / kInvoiceLength);
    for (std::size_t i = 0; i < n; ++i) {
      const ReceivablesInvRec rec = recordAt(bytes, i);
      const std::int32_t p = q.customerPosition ? q.customerPosition(rec.CustomerCode) : -1;
      if (p >= 0 && static_cast<std::size_t>(p) < places) s.LaterActivity[static_cast<std::size_t>(p)] += rec.Amount;
      if (!step(++read, laterTotal)) {
        result.aborted = true;
        break;
      }
    }
  }
  return result;
}

std::optional<DayNumber> reportDateValue(const std::string& text, const std::string& dateFmt) {
  const std::string t = trimText(text);
  if (t.empty()) return std::nullopt;
  // The configured format is tried first; month names are looked at only when it does not fit.
  if (std::optional<DayNumber> d = parseDate(t, dateFmt)) return d;
  // A long date: an optional weekday and comma, the month's name, the day, a comma, the year.
  static constexpr std::array<const char*, 12> kMonths = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",
                                                          "MAY",     "JUNE",     "JULY",      "AUGUST",
                                                          "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
  std::string u = upperText(t);
  const auto monthAt = [&](const std::string& s) -> int {
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
      const std::string name = kMonths[m];
      const std::size_t end = s.find_first_of(" .");
      const std::string word = s.substr(0, end);
      // Three letters or more of the name are enough: "SEPT" gives 9, while "MA" is refused
      // because it fits both MARCH and MAY.
      if (word.size() >= 3 && name.compare(0, word.size(), word) == 0) return static_cast<int>(m) + 1;
    }
    return 0;
  };
  int month = monthAt(u);
  // No month in front: what stands before the first comma is dropped as a weekday, as in "MONDAY,
  // MARCH 3, 2025", and the rest is tried once more.
  if (month == 0) {
    const std::size_t comma = u.find(',');
    if (comma == std::string::npos) return std::nullopt;
    u = trimText(u.substr(comma + 1));
    month = monthAt(u);
    if (month == 0) return std::nullopt;
  }
  const std::size_t afterName = u.find_first_of(" .");
  if (afterName == std::string::npos) return std::nullopt;
  const char* p = u.c_str() + afterName;
  while (*p == ' ' || *p == '.') ++p;
  char* end = nullptr;
  const long day = std::strtol(p, &end, 10);
  if (end == p) return std::nullopt;
  p = end;
  while (*p == ' ' || *p == ',') ++p;
  const long year = std::strtol(p, &end, 10);
  // The year must be four characters long with nothing after it: "MARCH 3, 25" is refused.
  if (end == p || trimText(end) != "" || end - p != 4) return std::nullopt;
  // Turns away days the month does not have, such as FEBRUARY 30, before the day number is worked
  // out.
  if (!isValidDate(static_cast<int>(year), month, static_cast<int>(day))) return std::nullopt;
  return dayNumberOf(static_cast<int>(year), month, static_cast<int>(day));
}

}  // namespace brisko::receivables
