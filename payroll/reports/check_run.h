// The batch run that prints a period's paychecks: numbers them from a confirmed start, writes
// each number into KVPR.PRC before its check prints, leaves electronic payments and paychecks of
// employees no longer on file alone, and offers the direct-deposit stubs on plain paper.
// Plain code: the dialogs and the printer are behind CheckRunIo.
#pragma once

#include <cstdint>
#include <string>

#include "payroll/reports/report_state.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

class CheckRunIo {
 public:
  virtual ~CheckRunIo() = default;
  // The starting number, or "" when the user cancelled.
  virtual std::string askStartNumber(const std::string& proposal) = 0;
  // The forms printer's print dialog; false when cancelled.
  virtual bool selectPrinter() = 0;
  // The MICR logo into the check picture (MICR check types only).
  virtual void loadLogo() = 0;
  // The share done; false when the user asked to abort.
  virtual bool progress(double done) = 0;
  // The plain-paper message before the first direct-deposit stub: true for OK, false for Skip.
  virtual bool askStubs() = 0;
  // Starts the check's page (the document with the first one); false on failure.
  virtual bool startPage(bool firstPage) = 0;
  // The MICR face with its number, then the forms font again.
  virtual void printMicrFace(std::int32_t number) = 0;
  virtual void printCheck(const PayrollPrcRec& check, int emp, const EmpTotals& yearTotals) = 0;
  virtual void endPage() = 0;
  // Ends the document; `ranToEnd` when every record of the period was gone through.
  virtual void endDocument(bool ranToEnd) = 0;
  // Numbering went past "99999" and goes on at "00001".
  virtual void warnNumberWrapped() = 0;
  // Writing a record's number failed.
  virtual void reportWriteError(const FileError& err) = 0;
};

struct CheckRunResult {
  bool aborted = false;         // nothing more is to print: the reports are not run either
  bool stubsConfirmed = false;  // the plain-paper message was answered OK
  int printed = 0;
};

// The number after `number` in a 5-character field, leading zeros kept; past "99999" it is
// "00001" and `wrapped` is set. A text that does not begin with a positive number stays.
std::string NextCheckNumberText(const std::string& number, bool* wrapped = nullptr);

// Checks r.FirstCheck..r.LastCheck of `s`; r.EmpYearTotals must be current for the period.
CheckRunResult CheckRun(PayrollStore& s, const ReportState& r, CheckRunIo& io);

}  // namespace brisko::payroll
