/*
 * Fills four rows of the report screen's table with routines that run the tax reports. Each
 * routine asks the screen for a fresh ReportRun when it is called, so it sees the choices made by
 * then and not those at registration. The three form reports also get an io object that shows
 * dialogs and file errors.
 */
#include "payroll/screens/tax_form_reports.h"

#include "payroll/reports/tax_form_run.h"
#include "payroll/screens/report_frm.h"
#include "payroll/screens/tax_form_dialogs.h"
#include "shell/messages.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

constexpr int k941 = 3, kTaxSummary = 4, k941B = 11, k940EZ = 12;

class ScreenTaxFormIo : public TaxFormIo {
 public:
  void editForm941(TaxFormInfoRec& info) override {
    ShowR941(info);
    shell::FocusActiveScreen();
  }
  void editForm940(TaxFormInfoRec& info) override {
    ShowR940(info);
    shell::FocusActiveScreen();
  }
  TaxFormInfoPlace entriesPlace() override { return taxFormInfoPlace(); }
  void showFileError(const FileError& err) override { shell::ShowFileError(err); }
};

}  // namespace

void AddTaxFormReports(ReportFrm& screen) {
  // The lambdas hold the screen by reference, so the table must not outlive it.
  screen.Reports[k941] = [&screen] {
    ScreenTaxFormIo io;
    ReportRun r = screen.run();
    // The second argument is all that separates the two rows: 0 for 941, 1 for 941-B.
    P941(r, 0, io);
  };
  screen.Reports[k941B] = [&screen] {
    ScreenTaxFormIo io;
    ReportRun r = screen.run();
    P941(r, 1, io);
  };
  screen.Reports[k940EZ] = [&screen] {
    ScreenTaxFormIo io;
    ReportRun r = screen.run();
    P940EZ(r, shell::shellGlobals().DataPath, io);
  };
  screen.Reports[kTaxSummary] = [&screen] {
    ReportRun r = screen.run();
    PTaxSummary(r);
  };
}

}  // namespace brisko::payroll
