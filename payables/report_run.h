// The report screen's run once the periods, reports and sort are chosen: the output opened,
// the whole set of reports made once per copy (the records read, sorted by check number and
// by the user's choice, each ticked report in box order), and the printer or mail finished
// or abandoned. The text file is closed at the end; showing it is the screen's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payables/payables_reports.h"
#include "payables/report_periods.h"

class QWidget;

namespace brisko::payables {

enum class ReportOutputKind { Printer = 0, Screen = 1, Mail = 2 };

struct ReportRunRequest {
  std::array<bool, 6> Ticked{};  // by box number
  bool SortTicked = false;       // "Sort Transactions"
  std::string SortKey;           // the run's sort choice (kept as it was when not asked)
  std::vector<ReportPeriod> Periods;  // the selected entries in list order
  ReportOutputKind Output = ReportOutputKind::Screen;
  QWidget* Owner = nullptr;
};

// The records are needed, and the run is sortable, for these boxes.
bool runNeedsRecords(const std::array<bool, 6>& ticked, const PayablesCfgRec& cfg);
bool runSortable(const std::array<bool, 6>& ticked);
// The records of the selected entries; the run refuses 32761 or more.
std::int32_t selectedRecordTotal(const std::vector<ReportPeriod>& periods);
inline constexpr std::int32_t kReportRecordLimit = 32761;

struct ReportRunResult {
  bool Aborted = false;
  std::int32_t Lines = 0;
};

ReportRunResult RunPayablesReports(PayablesReports& reports, const ReportRunRequest& request,
                                   const PayablesCfgRec& cfg, PayablesState& state, const std::string& dataPath);

}  // namespace brisko::payables
