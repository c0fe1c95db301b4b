#include "payroll/reports/tax_form_run.h"

#include "library/print/print_measures.h"
#include "payroll/reports/employer_taxes.h"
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

void stop() { shell::reportOutput().AbortPrint = -1; }

bool onPrinterOnly(const std::string& what, TaxFormIo& io) {
  if (shell::reportOutput().ToPrinter == -1) return true;
  io.showMessage("The " + what + " cannot be viewed on screen or e-mailed. To view the " + what +
                     " figures on screen, use the " + reportInfo(kTaxSummaryReport).caption + ".",
                 2);
  stop();
  return false;
}

constexpr const char* kLowResolution = "The selected printer's resolution may be too low to print the form correctly.";

// Reads the record, lets `defaults` and then the dialog change it, and keeps it; false (the
// failure shown, the run stopped) when the file could not be read or written.
template <typename Defaults, typename Dialog>
bool formEntries(const TaxFormRun& run, TaxFormIo& io, TaxFormInfoRec& info, Defaults defaults, Dialog dialog) {
  FileError err = loadTaxFormInfo(run.place, info);
  if (!err) {
    defaults(info);
    err = saveTaxFormInfo(run.place, info);
  }
  if (!err) {
    dialog(info);
    err = saveTaxFormInfo(run.place, info);
  }
  if (!err) return true;
  io.showFileError(err);
  stop();
  return false;
}

}  // namespace

void P941(const TaxFormRun& run, int rptType, TaxFormIo& io) {
  const PayrollStore& s = run.store;
  if (!onPrinterOnly("941 forms", io)) return;
  if (PRNRES() < 300) {
    io.showMessage(kLowResolution, 2);
  } else if (PRNPAGELINES() < 64) {
    io.showMessage("The selected printer's printable area may be too short to print the form correctly.", 2);
  }
  const Form941Employer employer = form941Employer(s.Cfg);
  auto einMessage = [&] {
    if (employer.einDigits.empty()) {
      io.showMessage("The employer's Federal ID Number has not been correctly entered on the Configure Screen in the "
                     "Employer Data section.",
                     2);
    }
  };
  if (rptType != 0) {
    io.progress(0.01, "941-B");
    einMessage();
    const int quarter = computeForm941(s, run.report).quarter;
    PrintScheduleB(employer, quarter, dailyLiability(s, quarter));
    io.progress(1, "");
    return;
  }
  io.progress(0.01, "941");
  const Form941Figures f = computeForm941(s, run.report);
  einMessage();
  if (!employer.cityStateZip.ok) {
    io.showMessage("The employer's city, state, and zip are not entered correctly on the Configure Screen in the "
                   "Employer Data section.  The state needs to be entered as two characters and there needs to be at "
                   "least one space between the city, state, and zip.",
                   1);
  }
  TaxFormInfoRec info;
  const bool kept = formEntries(
      run, io, info,
      [&f](TaxFormInfoRec& t) {
        t.NumEmployees941 = f.line1;
        t.Deposits941 = f.line10;
      },
      [&io](TaxFormInfoRec& t) { io.editForm941(t); });
  if (!kept) return;
  io.progress(0.5, "");
  PrintForm941Page1(employer, f, info);
  shell::PrintNewPage();
  if (shell::reportOutput().AbortPrint != 0) return;
  io.progress(0.75, "");
  Form941Page2 page;
  page.name1Stored = s.Cfg.EmployerName;
  page.federalIdStored = s.Cfg.FederalId;
  page.state = depositState(s);
  page.today = io.today();
  if (!page.state) {
    io.showMessage("At least one of the employee 'State Tax Table' fields (on the Employee screen) is blank. This is "
                   "corrected by entering the employee's state in their State Tax Table field.",
                   2);
  }
  if (f.line10 >= Currency::fromUnits(kSemiweeklyThreshold)) {
    const DailyLiabilityTable days = dailyLiability(s, f.quarter);
    if (io.askSemiweekly()) {
      page.schedule.kind = Form941Schedule::Semiweekly;
    } else {
      page.schedule.kind = Form941Schedule::Monthly;
      for (std::size_t m = 0; m < 3; ++m) {
        for (const Currency& d : days[m]) page.schedule.months[m] += d;
      }
    }
  }
  io.progress(0.9, "");
  PrintForm941Page2(page, info);
  io.progress(1, "");
}

void P940EZ(const TaxFormRun& run, TaxFormIo& io) {
  const PayrollStore& s = run.store;
  if (distinctStateCodes(s) >= 2) {
    io.showMessage("Multiple states - Must use Form 940 instead.\n\nMake sure the 'State Tax Table' setting for each "
                   "employee is correctly filled in - not blank.",
                   1);
    stop();
    return;
  }
  if (!onPrinterOnly("940-EZ", io)) return;
  if (PRNRES() < 300) io.showMessage(kLowResolution, 2);
  io.showMessage("At the time this program was prepared, the IRS had not finalized the 940EZ format.  Check our "
                 "website for updates.",
                 2);
  io.progress(0.01, "940-EZ");
  const std::string year = std::to_string(kForm940Year);
  const int firstYear = s.CheckCount >= 1 ? civilDateOf(s.CheckIndex[1].CheckDate).year : 0;
  switch (findForm940Year(run.dataPath, firstYear)) {
    case Form940Year::Current:
      break;
    case Form940Year::InPreviousYearFiles:
      PrintForm940Blank();
      io.showMessage("Click File, then Previous Year to print the 940-EZ for tax year " + year + ". The " +
                         std::to_string(kForm940Year + 1) + " 940-EZ printing will be available in the next year's program.",
                     2);
      io.progress(1, "");
      return;
    case Form940Year::InParkedYearFiles:
      PrintForm940Blank();
      io.showMessage("Return to the current year to print the 940-EZ for tax year " + year, 2);
      io.progress(1, "");
      return;
    case Form940Year::NotFound:
      PrintForm940Blank();
      io.showMessage("Cannot find checks dated for " + year, 0);
      return;
  }
  const Form940Figures f = computeForm940(s, run.report);
  if (!f.haveFui) {
    PrintForm940Blank();
    io.showMessage("FUI not entered in 'Payroll Tax Summary'.", 2);
    return;
  }
  TaxFormInfoRec info;
  const bool kept = formEntries(
      run, io, info,
      [&](TaxFormInfoRec& t) {
        t.FutaDeposits940 = f.line6;
        t.StateReportingNo940 = trimText(s.Cfg.StateId);
        t.ApplyOverpayment940 = 0;
      },
      [&io](TaxFormInfoRec& t) { io.editForm940(t); });
  if (!kept) return;
  PrintForm940Blank();
  io.progress(0.5, "");
  PrintForm940Figures(s.Cfg, f, info);
  io.progress(1, "");
}

void PTaxSummary(const TaxFormRun& run, TaxFormIo& io) {
  io.progress(0.01, reportInfo(kTaxSummaryReport).caption);
  const TaxSummaryFigures f = computeTaxSummary(run.store, run.report, run.kind);
  io.progress(1, "");
  if (shell::reportOutput().AbortPrint != 0) return;
  PrintTaxSummary(run.store, run.report, {run.kind, run.periodItem, distinctStateCodes(run.store)}, f);
}

}  // namespace brisko::payroll
