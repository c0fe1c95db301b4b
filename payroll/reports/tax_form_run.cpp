/*
 * Runs the tax reports from the first checks to the last page: it tests the printer, computes the
 * figures, passes the remembered entries through a dialog and prints. P941 and P940EZ share
 * formEntries, which loads the entries, puts the computed figures in, opens the dialog and saves.
 * A refused output or a file error shows its message, aborts the run and returns, while other
 * messages merely inform and printing goes on. The tax summary needs neither the entries nor a
 * printer test.
 */
#include "payroll/reports/tax_form_run.h"

#include "library/print/print_measures.h"
#include "payroll/reports/form940_figures.h"
#include "payroll/reports/form940_print.h"
#include "payroll/reports/form941_figures.h"
#include "payroll/reports/form941_print.h"
#include "payroll/reports/report_dispatch.h"
#include "payroll/reports/tax_summary_figures.h"
#include "payroll/reports/tax_summary_print.h"
#include "runtime/day_date.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

constexpr int kTaxSummaryReport = 4;
constexpr int kSemiweeklyThreshold = 2500;
constexpr int kTaxFormContinue = 3;
constexpr int kTaxFormYesNo = 0;

void say(ReportRun& run, const std::string& text, int height) { run.ask.showMessage(text, kTaxFormContinue, height, false); }

// False means that the message has been shown and the run aborted, so the caller has only to
// return.
bool onPrinterOnly(ReportRun& run, const std::string& what) {
  if (onPrinter()) return true;
  say(run, "The " + what + " cannot be viewed on screen or e-mailed. To view the " + what +
                     " figures on screen, use the " + reportInfo(kTaxSummaryReport).caption + ".",
      2);
  ReportRun::abort();
  return false;
}

constexpr const char* kLowResolution = "The selected printer's resolution may be too low to print the form correctly.";

// Reads the record, lets `defaults` and then the dialog change it, and keeps it; false (the
// failure shown, the run stopped) when the file could not be read or written.
template <typename Defaults, typename Dialog>
bool formEntries(TaxFormIo& io, TaxFormInfoRec& info, Defaults defaults, Dialog dialog) {
  // The record is saved twice: with the computed defaults before the dialog opens, and again with
  // the user's changes. If the first save fails, the dialog never opens, so nobody types entries
  // that cannot be kept. An error from any of the steps falls through to the single report at the
  // end.
  const TaxFormInfoPlace place = io.entriesPlace();
  FileError err = loadTaxFormInfo(place, info);
  if (!err) {
    defaults(info);
    err = saveTaxFormInfo(place, info);
  }
  if (!err) {
    dialog(info);
    err = saveTaxFormInfo(place, info);
  }
  if (!err) return true;
  io.showFileError(err);
  ReportRun::abort();
  return false;
}

}  // namespace

void P941(ReportRun& run, int rptType, TaxFormIo& io) {
  const PayrollStore& s = run.s;
  if (!onPrinterOnly(run, "941 forms")) return;
  // Both printer messages are warnings and the form still prints. At most one appears, with low
  // resolution taking precedence over a short page.
  if (PRNRES() < 300) {
    say(run, kLowResolution, 2);
  } else if (PRNPAGELINES() < 64) {
    say(run, "The selected printer's printable area may be too short to print the form correctly.", 2);
  }
  const Form941Employer employer = form941Employer(s.Cfg);
  // Used by the schedule and the return alike; it informs without stopping the run.
  auto einMessage = [&] {
    if (employer.einDigits.empty()) {
      say(run, "The employer's Federal ID Number has not been correctly entered on the Configure Screen in the "
                     "Employer Data section.",
                     2);
    }
  };
  // The schedule prints from the employer data and the daily amounts alone, so this branch returns
  // before the entries file or its dialog is touched.
  if (rptType != 0) {
    shell::ShowProgress(0.01, "941-B");
    einMessage();
    const int quarter = computeForm941(run).quarter;
    PrintScheduleB(employer, quarter, dailyLiability(s, quarter));
    shell::ShowProgress(1, "");
    return;
  }
  shell::ShowProgress(0.01, "941");
  const Form941Figures f = computeForm941(run);
  einMessage();
  if (!employer.cityStateZip.ok) {
    say(run, "The employer's city, state, and zip are not entered correctly on the Configure Screen in the "
                   "Employer Data section.  The state needs to be entered as two characters and there needs to be at "
                   "least one space between the city, state, and zip.",
                   1);
  }
  TaxFormInfoRec info;
  const bool kept = formEntries(
      io, info,
      [&f](TaxFormInfoRec& t) {
        // These two fields are overwritten with the computed figures on each run; the other
        // entries keep what was saved last. The dialog comes afterwards, so the user can still
        // change both.
        t.NumEmployees941 = f.line1;
        t.Deposits941 = f.line10;
      },
      [&io](TaxFormInfoRec& t) { io.editForm941(t); });
  if (!kept) return;
  shell::ShowProgress(0.5, "");
  PrintForm941Page1(employer, f, info);
  shell::PrintNewPage();
  // A run stopped by now prints no second page and asks no further question.
  if (ReportRun::aborted()) return;
  shell::ShowProgress(0.75, "");
  Form941Page2 page;
  page.name1Stored = s.Cfg.EmployerName;
  page.federalIdStored = s.Cfg.FederalId;
  page.state = depositState(s);
  page.today = dateText(run.today);
  // An undetermined state does not hold back the page; it prints after the message.
  if (!page.state) {
    say(run, "At least one of the employee 'State Tax Table' fields (on the Employee screen) is blank. This is "
                   "corrected by entering the employee's state in their State Tax Table field.",
                   2);
  }
  // The limit itself counts: 2500.00 brings up the question, while 2499.99 skips it and leaves the
  // schedule kind at its default.
  if (f.line10 >= Currency::fromUnits(kSemiweeklyThreshold)) {
    const DailyLiabilityTable days = dailyLiability(s, f.quarter);
    // Answer 1 selects the semiweekly schedule; any other answer selects monthly, where the daily
    // amounts are added up into three month totals.
    if (run.ask.showMessage("Are you a semiweekly depositor?", kTaxFormYesNo, 2, false) == 1) {
      page.schedule.kind = Form941Schedule::Semiweekly;
    } else {
      page.schedule.kind = Form941Schedule::Monthly;
      for (std::size_t m = 0; m < 3; ++m) {
        for (const Currency& d : days[m]) page.schedule.months[m] += d;
      }
    }
  }
  shell::ShowProgress(0.9, "");
  PrintForm941Page2(page, info);
  shell::ShowProgress(1, "");
}

void P940EZ(ReportRun& run, const std::string& dataPath, TaxFormIo& io) {
  const PayrollStore& s = run.s;
  // Tested before the printer, so a run with three or more state entries gets this message
  // whatever the output is.
  if (run.stateEntries >= 3) {
    say(run, "Multiple states - Must use Form 940 instead.\n\nMake sure the 'State Tax Table' setting for each "
                   "employee is correctly filled in - not blank.",
        1);
    ReportRun::abort();
    return;
  }
  if (!onPrinterOnly(run, "940-EZ")) return;
  if (PRNRES() < 300) say(run, kLowResolution, 2);
  say(run, "At the time this program was prepared, the IRS had not finalized the 940EZ format.  Check our "
                 "website for updates.",
                 2);
  shell::ShowProgress(0.01, "940-EZ");
  const std::string year = std::to_string(kForm940Year);
  // Checks are numbered from 1, so the first check gives the year of the loaded data; 0 stands for
  // no checks.
  const int firstYear = s.CheckCount >= 1 ? civilDateOf(s.CheckIndex[1].CheckDate).year : 0;
  // Only Current goes on to the figures. The other results print the blank form, tell the user
  // where the year's data is or that none was found, and return without touching the entries file.
  switch (findForm940Year(dataPath, firstYear)) {
    case Form940Year::Current:
      break;
    case Form940Year::InPreviousYearFiles:
      PrintForm940Blank();
      say(run, "Click File, then Previous Year to print the 940-EZ for tax year " + year + ". The " +
                         std::to_string(kForm940Year + 1) + " 940-EZ printing will be available in the next year's program.",
                     2);
      shell::ShowProgress(1, "");
      return;
    case Form940Year::InParkedYearFiles:
      PrintForm940Blank();
      say(run, "Return to the current year to print the 940-EZ for tax year " + year, 2);
      shell::ShowProgress(1, "");
      return;
    case Form940Year::NotFound:
      PrintForm940Blank();
      say(run, "Cannot find checks dated for " + year, 0);
      return;
  }
  const Form940Figures f = computeForm940(run);
  // Without an FUI row there is no rate to work with, so the blank form is printed and the dialog
  // is skipped.
  if (!f.haveFui) {
    PrintForm940Blank();
    say(run, "FUI not entered in 'Payroll Tax Summary'.", 2);
    return;
  }
  TaxFormInfoRec info;
  const bool kept = formEntries(
      io, info,
      [&](TaxFormInfoRec& t) {
        // All three fields are set anew on each run, so an earlier overpayment choice or a state
        // number typed in the dialog does not carry over.
        t.FutaDeposits940 = f.line6;
        t.StateReportingNo940 = trimText(s.Cfg.StateId);
        t.ApplyOverpayment940 = 0;
      },
      [&io](TaxFormInfoRec& t) { io.editForm940(t); });
  if (!kept) return;
  // The form itself goes down before its figures, and only once the entries have been saved.
  PrintForm940Blank();
  shell::ShowProgress(0.5, "");
  PrintForm940Figures(s.Cfg, f, info);
  shell::ShowProgress(1, "");
}

void PTaxSummary(ReportRun& run) {
  shell::ShowProgress(0.01, reportInfo(kTaxSummaryReport).caption);
  const TaxSummaryFigures f = computeTaxSummary(run);
  shell::ShowProgress(1, "");
  // Nothing is printed for a run that has been stopped.
  if (ReportRun::aborted()) return;
  PrintTaxSummary(run, f);
}

}  // namespace brisko::payroll
