// The report screen's routines behind "941", "941-B", "940-EZ" and "Payroll Tax Summary": their
// checks and messages, the entries of KVPR.94x through the forms' dialogs, and the pages.
// Plain code: the messages and the question go to the run's dialogs, the forms' dialogs and
// the entries file behind TaxFormIo. A routine that cannot print stops the run.
#pragma once

#include <string>

#include "payroll/entry/payroll_store.h"
#include "payroll/reports/report_run.h"
#include "payroll/reports/tax_form_info.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

// The forms' dialogs over KVPR.94x, where the file is kept, and how a failure is shown.
class TaxFormIo {
 public:
  virtual ~TaxFormIo() = default;
  // The dialogs change the record in place.
  virtual void editForm941(TaxFormInfoRec& info) = 0;
  virtual void editForm940(TaxFormInfoRec& info) = 0;
  virtual TaxFormInfoPlace entriesPlace() = 0;
  virtual void showFileError(const FileError& err) = 0;
};

// The return of the quarter of run.r.LastCheck (rptType 0), or its liability schedule (other).
void P941(ReportRun& run, int rptType, TaxFormIo& io);
// The data folder's year files are looked at in `dataPath` (ending with "/").
void P940EZ(ReportRun& run, const std::string& dataPath, TaxFormIo& io);
void PTaxSummary(ReportRun& run);

}  // namespace brisko::payroll
