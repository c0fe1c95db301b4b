// The report run's data, below the report screen: the periods the screen lists, the chosen
// periods' records read into one array with the per-customer sums the statements and the
// customer reports need, and the report date as a day.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "receivables/aging.h"
#include "receivables/period_sums.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"

namespace brisko::receivables {

// A row of the period list: the period (0 the open one), its text ("Current" or the number),
// its live records and its label (the month's end, or the last record's date when aging by days).
struct ReportPeriodRow {
  int period = 0;
  std::string text;
  std::int32_t count = 0;
  std::string label;
};

// The periods from the one being edited back to the oldest kept whose transaction file exists
// and holds live records, newest first. A file that cannot be read is not listed.
std::vector<ReportPeriodRow> listReportPeriods(const std::string& dataPath, const ReceivablesCfgRec& cfg,
                                               const std::string& longDateFmt);

// The run may hold fewer records than this.
inline constexpr std::int32_t kReportRecordLimit = 32761;

// What one run keeps from step to step; erased when the screen is left.
struct ReportRunState {
  // Records 1..RecordTotal at [0]..[RecordTotal - 1] and one empty record after them, which
  // is never sorted, so that scans looking one record ahead stop on it.
  std::vector<ReceivablesInvRec> ReportRecords = std::vector<ReceivablesInvRec>(1);
  std::int32_t RecordTotal = 0;
  std::int16_t ReportCount = 0;
  std::int16_t NewestPeriod = -1;
  // One entry per row of the shown customer list: position + 1 when selected, -(position + 1)
  // when not.
  std::vector<std::int32_t> CustomerSelection;
  // Per customer position (and one for codes not in the index).
  std::vector<Currency> SelectedActivity, NewestCharges, LaterActivity;
  CustomerPeriodSums PeriodSums;
  AgingBuckets Buckets;
  DayNumber AgingDate = 0;
  DayNumber EarliestDate = 0, LatestDate = 0;
  std::string SortKey;
  std::int32_t DialUpState = 0;

  // The customer's balance at the end of the newest chosen period.
  Currency balanceOf(std::int32_t position, Currency balanceForward) const;
  void erase() { *this = ReportRunState(); }
};

struct ReportReadRequest {
  std::string dataPath;
  std::vector<ReportPeriodRow> rows;  // the listed rows, newest first
  int firstSelected = 0, lastSelected = 0;  // the selected block
  bool customerSums = false;   // SelectedActivity and NewestCharges (statements, customer reports)
  bool laterActivity = false;  // LaterActivity of the rows above the block (balances wanted)
  std::int32_t customerCount = 0;
  std::function<std::int32_t(const std::string& code)> customerPosition;  // -1 when absent
  // Records read and the total to read, every 100 records; false stops the reading (abort).
  std::function<bool(std::int64_t read, std::int64_t total)> progress;
  DayNumber today = 0;
};

struct ReportReadResult {
  FileError error;  // a period file that could not be read
  bool aborted = false;
  explicit operator bool() const { return !error && !aborted; }
};

// The selected rows' records, oldest period first and in file order, into ReportRecords; the
// sums asked for; EarliestDate and LatestDate. PeriodSums is the caller's.
ReportReadResult readReportData(ReportRunState& state, const ReportReadRequest& request);

// The report date box's text as a day: a date in `dateFmt`, or a long date such as
// "March 31, 2006" (a weekday before it is allowed); nullopt for anything else.
std::optional<DayNumber> reportDateValue(const std::string& text, const std::string& dateFmt);

}  // namespace brisko::receivables
