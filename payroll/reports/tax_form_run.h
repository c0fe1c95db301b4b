// The report screen's routines behind "941", "941-B", "940-EZ" and "Payroll Tax Summary": their
// checks and messages, the entries of KVPR.94x through the forms' dialogs, and the pages.
// Plain code: the messages, the question, the dialogs and the progress are behind TaxFormIo.
// A routine that cannot print sets the report output's AbortPrint.
#pragma once

#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_period.h"
#include "payroll/reports/report_state.h"
#include "payroll/reports/tax_form_info.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

class TaxFormIo {
 public:
  virtual ~TaxFormIo() = default;
  // A message with the Continue button, `height` lines high.
  virtual void showMessage(const std::string& text, int height) = 0;
  // "Are you a semiweekly depositor?": true for Yes.
  virtual bool askSemiweekly() = 0;
  virtual void progress(double done, const std::string& caption) = 0;
  // The forms' dialogs over the record; they change it in place.
  virtual void editForm941(TaxFormInfoRec& info) = 0;
  virtual void editForm940(TaxFormInfoRec& info) = 0;
  virtual void showFileError(const FileError& err) = 0;
  // Today in the short date format.
  virtual std::string today() = 0;
};

struct TaxFormRun {
  PayrollStore& store;
  const ReportState& report;  // FirstCheck, LastCheck and the year to date (CalcBalances)
  PeriodKind kind = PeriodKind::Quarter;
  std::string periodItem;  // the selected period list entry
  std::string dataPath;    // ends with "/"
  TaxFormInfoPlace place;
};

// The return of the quarter of r.LastCheck (rptType 0), or its liability schedule (other).
void P941(const TaxFormRun& run, int rptType, TaxFormIo& io);
void P940EZ(const TaxFormRun& run, TaxFormIo& io);
void PTaxSummary(const TaxFormRun& run, TaxFormIo& io);

}  // namespace brisko::payroll
