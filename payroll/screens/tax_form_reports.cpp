#include "payroll/screens/tax_form_reports.h"

#include "payroll/program/payroll_program.h"
#include "payroll/reports/tax_form_run.h"
#include "payroll/screens/report_frm.h"
#include "payroll/screens/tax_form_dialogs.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "shell/messages.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

constexpr int kContinue = 3;
constexpr int kYesNo = 0;
constexpr int k941 = 3, kTaxSummary = 4, k941B = 11, k940EZ = 12;

class ScreenTaxFormIo : public TaxFormIo {
 public:
  void showMessage(const std::string& text, int height) override { shell::ShowMsg(text, kContinue, height); }
  bool askSemiweekly() override { return shell::ShowMsg("Are you a semiweekly depositor?", kYesNo, 2, 1) == 1; }
  void progress(double done, const std::string& caption) override { shell::ShowProgress(done, caption); }
  void editForm941(TaxFormInfoRec& info) override {
    ShowR941(info);
    shell::FocusActiveScreen();
  }
  void editForm940(TaxFormInfoRec& info) override {
    ShowR940(info);
    shell::FocusActiveScreen();
  }
  void showFileError(const FileError& err) override { shell::ShowFileError(err); }
  std::string today() override { return formatDate(brisko::today(), shell::shellGlobals().DateFmt); }
};

PeriodKind chosenKind(ReportFrm& screen) {
  for (int i = 0; i < 4; ++i) {
    if (screen.PeriodOpt(i).Value()) return static_cast<PeriodKind>(i);
  }
  return PeriodKind::Period;
}

}  // namespace

void AddTaxFormReports(ReportFrm& screen, PayrollProgram& program) {
  auto run = [&screen, &program](auto routine) {
    return [&screen, &program, routine] {
      ScreenTaxFormIo io;
      const TaxFormRun r{program.store, screen.Report, chosenKind(screen), screen.PeriodList.Text(),
                         shell::shellGlobals().DataPath, taxFormInfoPlace()};
      routine(r, io);
    };
  };
  screen.Reports[k941] = run([](const TaxFormRun& r, TaxFormIo& io) { P941(r, 0, io); });
  screen.Reports[k941B] = run([](const TaxFormRun& r, TaxFormIo& io) { P941(r, 1, io); });
  screen.Reports[k940EZ] = run([](const TaxFormRun& r, TaxFormIo& io) { P940EZ(r, io); });
  screen.Reports[kTaxSummary] = run([](const TaxFormRun& r, TaxFormIo& io) { PTaxSummary(r, io); });
}

}  // namespace brisko::payroll
