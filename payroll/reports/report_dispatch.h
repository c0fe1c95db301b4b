// The order and the rules of a report screen run: which reports need the period's totals, the
// page each one takes, and the run itself — checks first, then the ticked reports in their
// fixed order, every copy after the other in one print job. Plain code: the screen supplies
// the dialogs and the output behind DispatchIo, and one routine per report in a table.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "payroll/reports/check_run.h"
#include "payroll/reports/report_state.h"

namespace brisko::payroll {

inline constexpr int kReportCount = 15;
inline constexpr int kChecksReport = 0;
inline constexpr int kEmployeeListing = 6;
inline constexpr int kEmployeeHistory = 8;
inline constexpr int kCustomReport = 10;

struct ReportInfo {
  const char* caption;
  const char* toolTip;
  bool needsTotals;
};
const ReportInfo& reportInfo(int index);

enum class Orientation { Portrait = 1, Landscape = 2 };
Orientation reportOrientation(int index, bool manyDeductions);
// The layout a report prints with: the forms keep their place on the page, unshifted.
ReportLayout reportLayout(int index, const ReportLayout& screenLayout);

enum class ReportOutputKind { Printer = 0, Screen = 1, Mail = 2 };
using Ticked = std::array<bool, kReportCount>;

class DispatchIo : public CheckRunIo {
 public:
  virtual void showMessage(const std::string& text) = 0;
  // The mail dialog; false when it was not answered OK.
  virtual bool askMail() = 0;
  // Opens the report text file (screen and mail); false on failure.
  virtual bool openTextReport() = 0;
  // The report printer's dialog with the copies, or (ask false) only the report's orientation.
  virtual bool selectReportPrinter(int index, bool ask, int& copies) = 0;
  // The reports' print job: a new document, or a new page in it.
  virtual bool startReportJob(bool newDocument) = 0;
  virtual bool endReportPage() = 0;
  virtual void endReportDocument() = 0;
  // One empty line in the text file between reports.
  virtual void textGap() = 0;
  // Whether the user asked to abort (serves the screen's events).
  virtual bool aborted() = 0;
  // The plain-paper message after the checks when reports follow on the same tray.
  virtual bool sameTray() = 0;
  virtual void askPlainPaper() = 0;
};

using ReportRoutine = std::function<void()>;
using ReportTable = std::array<ReportRoutine, kReportCount>;  // an empty routine is skipped

struct DispatchResult {
  bool choosePrinter = false;  // checks were asked for on screen or by mail
  bool aborted = false;
  bool textWritten = false;    // screen or mail output was opened and filled
};

DispatchResult ReportDispatcher(PayrollStore& s, ReportState& r, const Ticked& ticked, ReportOutputKind output,
                                const ReportTable& reports, DispatchIo& io);

}  // namespace brisko::payroll
