/*
 * Lets the user tick reports, choose a period, a state and an output, and start the run. The
 * constructor builds the controls and fills Reports, a table of callables indexed like the check
 * boxes; the entries set here take the choices through run() only when called. CmdPrint_Click has
 * SetPeriod put the check range into the shared Report, then hands the ticks, the output kind and
 * the table to ReportDispatcher. The dispatcher also gets a ScreenRunIo, through which the run
 * reaches dialogs and printer. Form_Activate refills the lists from the store, and Form_Deactivate
 * drops the totals held in Report.
 */
#include "payroll/screens/report_frm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <set>

#include "library/frame/help.h"
#include "library/print/print_job.h"
#include "payroll/entry/paycheck_export.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/print/paycheck_print.h"
#include "payroll/reports/custom_report.h"
#include "payroll/reports/payroll_listings.h"
#include "payroll/reports/state_wage_reports.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/screen_common.h"
#include "payroll/screens/tax_form_reports.h"
#include "platform/forms/key_codes.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/list_helpers.h"
#include "shell/shared_commands.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::reportOutput;
using shell::shellGlobals;

constexpr int kReportWidth = 9600;
constexpr int kReportHeight = 6420;
constexpr int kReportContinue = 3;
constexpr int kOkSkip = 5;
// Indexed by the PeriodOpt button number, which is also cast to PeriodKind. The order here, the
// order of the buttons and the order of the enumeration must therefore stay the same.
constexpr const char* kPeriodCaptions[] = {"Period Ending:", "Month Ending:", "Quarter Ending:", "Year Ending:"};

// The dialogs and the printer of a run, for the plain run code.
class ScreenRunIo : public DispatchIo {
 public:
  // CmdPrint_Click makes a new object for each run, so the check layout kept in it does not carry
  // over from an earlier run.
  ScreenRunIo(PayrollProgram& program, QWidget* owner) : program_(program), owner_(owner) {}

  std::string askStartNumber(const std::string& proposal) override {
    shell::InputRequest r;
    r.prompt = "Press <Enter> to accept the starting check number or enter a new number below.";
    r.defaultText = proposal;
    r.maxLength = 5;
    return program_.AskInput(r);
  }
  // Must run before printCheck, which prints with the layout_ set here. The layout is worked out
  // ahead of the dialog because its paper size goes into PRNSELECT. Only a result of 1 counts as a
  // chosen printer.
  bool selectPrinter() override {
    const PayrollCfgRec& c = program_.cfg();
    layout_ = checkLayoutFor(c.TopMarginHalfLines, c.CheckType);
    std::string printer = shell::ResolvePrinterName(rtrimText(c.FormsPrinter));
    std::string title = "KVPR Payroll Checks";
    std::int32_t copies = 1;
    return PRNSELECT(owner_, printer, copies, 1, layout_.smallPaper, title, c.FormsBin) == 1;
  }
  void loadLogo() override {}  // the check face draws the MICR settings' logo itself
  // Gives false once the Abort button has set AbortPrint to -1.
  bool progress(double done) override {
    shell::ShowProgress(done, "");
    return reportOutput().AbortPrint == 0;
  }
  bool askStubs() override {
    return shell::ShowMsg("To print direct deposit stubs, wait for the printer to stop, change to plain paper, "
                          "then click <OK>.\n\nTo skip stub printing, click <Skip>.",
                          kOkSkip, 3, 1) == 1;
  }
  bool startPage(bool firstPage) override {
    return shell::StartPrintJob("KVPR Payroll Checks", program_.cfg().CheckType > 12, firstPage) == -1;
  }
  void printMicrFace(std::int32_t number) override {
    const PayrollCfgRec& c = program_.cfg();
    shell::PrintMicrCheckFace(number, 1, 0);
    // The forms font is set after the face, so that what is printed next starts in the configured
    // font whatever the face used.
    std::string face = c.FormsFontName;
    PRNCHANGEFONT(face, c.FormsFontSize, 0, c.FormsBold, c.FormsItalic, 0, 0, 0);
  }
  void printCheck(const PayrollPrcRec& check, int emp, const EmpTotals& year) override {
    PayrollStore& s = program_.store;
    PaycheckTotals ytd{};
    // Takes only as many leading sums as PaycheckTotals holds. EmpTotals must be at least that
    // long and begin with the same sums in the same order.
    std::copy_n(year.begin(), ytd.size(), ytd.begin());
    const NameParser parse = program_.nameParser();
    // Two names are needed: the stub follows the store's LastNameFirst setting, while the payee is
    // written first name first whatever that setting says.
    const std::string stubName = FormatEmpName(s, emp, s.LastNameFirst, parse);
    const std::string payeeName = FormatEmpName(s, emp, false, parse);
    PrintPaycheck(check, {s.EmpArray[static_cast<std::size_t>(emp)], stubName, payeeName, ytd},
                  {program_.cfg(), program_.captions, program_.StubMemo}, layout_);
  }
  void endPage() override { PRNENDPAGE(); }
  void endDocument(bool) override { PRNENDDOC(); }
  void warnNumberWrapped() override {
    shell::ShowMsg("Check numbers have five digits: numbering goes on at 00001 after 99999.", kReportContinue, 2);
  }
  void reportWriteError(const FileError& err) override { shell::ShowFileError(err); }
  void showMessage(const std::string& text) override { shell::ShowMsg(text, kReportContinue); }
  bool askMail() override {
    shell::StartMailReport("KVPR Report");
    return reportOutput().AbortPrint == 0;
  }
  bool openTextReport() override {
    reportOutput().ToPrinter = 0;
    return shell::OpenTextReport();
  }
  bool selectReportPrinter(int index, bool ask, int& copies) override {
    const PayrollCfgRec& c = program_.cfg();
    // The fifth and sixth deduction slots count as "many" as soon as either has a type, and this
    // takes part in choosing the page orientation.
    const bool many = c.DedSlotType[4] != 0 || c.DedSlotType[5] != 0;
    const auto orientation = static_cast<std::int32_t>(reportOrientation(index, many));
    // Without a question the printer chosen before stays, only the orientation is set, and copies
    // keeps the caller's value.
    if (!ask) {
      PRNSETORIENTATION(orientation);
      return true;
    }
    std::string printer = shell::ResolvePrinterName(rtrimText(c.ReportPrinter));
    std::string title = "KVPR Reports";
    std::int32_t n = 1;
    if (PRNSELECT(owner_, printer, n, orientation, 0, title, c.ReportBin) != 1) return false;
    // Were the device left at 3 copies while the run also printed each report 3 times, 9 would
    // come out.
    prn::setDeviceCopies(1);  // the run prints each copy itself
    if (orientation == 2) PRNSETORIENTATION(2);
    // A count of 0 or less becomes 1, so the caller does not get a run without copies.
    copies = n < 1 ? 1 : n;
    return true;
  }
  bool startReportJob(bool newDocument) override {
    return shell::StartPrintJob(newDocument ? "KVPR Reports" : "", true, newDocument) == -1;
  }
  bool endReportPage() override { return PRNENDPAGE() == 1; }
  void endReportDocument() override { PRNENDDOC(); }
  void textGap() override { shell::PrintNewLines(1); }
  bool aborted() override {
    // The run holds the interface thread, so a click on Abort arrives only when events are
    // processed. Without this call the flag could stay 0 although the button was pressed.
    QCoreApplication::processEvents();
    return reportOutput().AbortPrint != 0;
  }
  bool sameTray() override {
    const PayrollCfgRec& c = program_.cfg();
    // Both the printer and the bin must agree. The names are trimmed on the right first, so
    // trailing blanks do not make one printer look like two.
    return rtrimText(c.FormsPrinter) == rtrimText(c.ReportPrinter) && c.FormsBin == c.ReportBin;
  }
  void askPlainPaper() override {
    shell::ShowMsg("When printer stops, change to plain paper, then click 'Continue'.\n\nRemaining reports use "
                   "plain paper.",
                   kReportContinue, 3);
  }

 private:
  PayrollProgram& program_;
  QWidget* owner_;
  // Set by selectPrinter and read by printCheck.
  CheckLayout layout_;
};

// A report's questions, asked through the program's dialogs.
class ScreenReportDialogs : public ReportDialogs {
 public:
  explicit ScreenReportDialogs(PayrollProgram& program) : program_(program) {}
  std::string askInput(const shell::InputRequest& request) override { return program_.AskInput(request); }
  int showMessage(const std::string& text, int buttonSet, int size, bool beep) override {
    return shell::ShowMsg(text, buttonSet, size, 1, beep);
  }
  void beep() override { QApplication::beep(); }

 private:
  PayrollProgram& program_;
};

}  // namespace

// Frames 2 and 4 are loaded inside the initializer list because PeriodList and ProgTxt need their
// windows as parents. CmdAbort uses FR(4) without loading it, so the class must declare FR first
// and ProgTxt before CmdAbort: members are initialized in order of declaration, not in the order
// written here.
ReportFrm::ReportFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("ReportFrm", workArea),
      FR(this, "FR"),
      Ck1(this, "Ck1"),
      PeriodOpt(this, "PeriodOpt"),
      PeriodList(FR.Load(2).hWnd(), "PeriodList"),
      Lbl(this, "Lbl"),
      StateCbo(this, "StateCbo", -1, 2),
      EmpLst(this, "EmpLst"),
      CmdAll(this, "CmdAll"),
      PrintType(this, "PrintType"),
      CmdPrint(this, "CmdPrint"),
      CmdCPnl(this, "CmdCPnl"),
      CmdMemo(this, "CmdMemo"),
      CmdHelp(this, "CmdHelp"),
      ProgTxt(FR.Load(4).hWnd(), "ProgTxt"),
      CmdAbort(FR(4).hWnd(), "CmdAbort"),
      program_(program),
      dialogs_(std::make_unique<ScreenReportDialogs>(program)) {
  SetCaption("Report Printing");
  SetKeyPreview(true);
  forms::Frame& reports = FR.Load(0);
  reports.SetCaption("Select Reports");
  reports.Move(120, 60, 5400, 3960);
  forms::Frame& federal = FR.LoadIn(reports.hWnd(), 5);
  federal.SetCaption("Federal Forms:");
  federal.Move(120, 2100, 2520, 1260);
  forms::Frame& state = FR.LoadIn(reports.hWnd(), 6);
  state.SetCaption("State Forms:");
  state.Move(2760, 2100, 2520, 1260);
  // The general reports in two columns, the forms in their frames.
  const int general[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};
  // Five rows to a column: k = 7 is report 8, placed at left 2760 and top 300 + 330 * 2 = 960. The
  // last row ends at 1920, just above the form frames at 2100.
  for (int k = 0; k < 10; ++k) {
    forms::CheckBox& c = Ck1.LoadIn(reports.hWnd(), general[k]);
    c.Move(k < 5 ? 120 : 2760, 300 + 330 * (k % 5), 2520, 300);
  }
  const int federalForms[] = {3, 11, 12};
  for (int k = 0; k < 3; ++k) Ck1.LoadIn(federal.hWnd(), federalForms[k]).Move(120, 270 + 300 * k, 2280, 285);
  for (int k = 0; k < 2; ++k) Ck1.LoadIn(state.hWnd(), 13 + k).Move(120, 270 + 300 * k, 2280, 285);
  // Runs over the report numbers, so the boxes 0 to 14 must have been loaded above. The tab order
  // follows the number and not the place: box 3 comes after box 2 although it sits in the federal
  // frame.
  for (int i = 0; i < kReportCount; ++i) {
    Ck1(i).SetCaption(reportInfo(i).caption);
    if (*reportInfo(i).toolTip) Ck1(i).SetToolTipText(reportInfo(i).toolTip);
    Ck1(i).SetTabIndex(i);
  }
  Ck1.Click = [this](int index) {
    showStateChoice();
    if (index == kEmployeeHistory) {
      const bool on = Ck1(kEmployeeHistory).Value() == 1;
      EmpLst.SetVisible(on);
      CmdAll.SetVisible(on);
    }
  };

  forms::Frame& kind = FR.Load(1);
  kind.SetCaption("Report for:");
  kind.Move(5640, 60, 3840, 900);
  const char* kinds[] = {"Period", "Month", "Quarter", "Year"};
  // Two by two: button 3 lands at left 120 + 1860 = 1980 and top 270 + 300 = 570.
  for (int i = 0; i < 4; ++i) {
    forms::OptionButton& o = PeriodOpt.LoadIn(kind.hWnd(), i);
    o.SetCaption(kinds[i]);
    o.Move(120 + 1860 * (i % 2), 270 + 300 * (i / 2), 1740, 300);
  }
  PeriodOpt.Click = [this](int index) { PeriodOpt_Click(index); };
  FR(2).SetCaption(kPeriodCaptions[0]);
  FR(2).Move(5640, 1020, 1920, 1440);
  PeriodList.Move(120, 270, 1680, 1035);
  // Another ending date makes balances summed for the former one out of date.
  PeriodList.Click = [this] { Report.BalancesCurrent = false; };
  Lbl.Load(1).SetCaption("For State of:");
  Lbl(1).Move(7680, 1080, 1800, 255);
  StateCbo.Move(7680, 1380, 1800, 315);
  // Form_Activate selects row 0 and counts on "* ALL" being there: the asterisk sorts before
  // letters in character order.
  StateCbo.SetSorted(true);

  forms::Frame& output = FR.Load(3);
  output.SetCaption("Output");
  output.Move(5640, 2520, 3840, 1260);
  const char* outputs[] = {"Print to Printer", "Print to Screen", "Send via E-Mail"};
  for (int i = 0; i < 3; ++i) {
    forms::OptionButton& o = PrintType.LoadIn(output.hWnd(), i);
    o.SetCaption(outputs[i]);
    o.Move(120, 270 + 300 * i, 3000, 285);
  }
  PrintType(0).SetValue(true);
  CmdPrint.SetCaption("Start &Printing / Sending");
  CmdPrint.Move(5640, 3840, 3840, 420);
  CmdCPnl.SetCaption("Printer &Setup");
  CmdCPnl.Move(5640, 4320, 1260, 420);
  CmdMemo.SetCaption("&Memo");
  CmdMemo.SetToolTipText("To appear on all check stubs");
  CmdMemo.Move(6930, 4320, 1260, 420);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(8220, 4320, 1260, 420);

  EmpLst.SetMultiSelect(2);
  EmpLst.Move(120, 4140, 5400, 1620);
  EmpLst.SetVisible(false);
  CmdAll.SetCaption("Select &All");
  CmdAll.Move(120, 5820, 1800, 375);
  CmdAll.SetVisible(false);

  FR(4).Move(120, 4860, 9360, 780);
  FR(4).SetVisible(false);
  // Also the length of the progress bar: CmdPrint_Click reads MaxLength back to work out how many
  // blocks to draw.
  ProgTxt.SetMaxLength(22);
  ProgTxt.SetLocked(true);
  ProgTxt.Move(120, 300, 5800, 300);
  CmdAbort.SetCaption("&Abort Printing");
  CmdAbort.Move(6120, 240, 2200, 405);

  CmdPrint.Click = [this] { CmdPrint_Click(); };
  CmdCPnl.Click = [] { shell::PrinterSetup_Click(); };
  CmdMemo.Click = [this] {
    shell::InputRequest r;
    r.prompt = "Enter a memo to appear on ALL check stubs.\n\n\n(30 characters max.)";
    r.defaultText = program_.StubMemo;
    r.maxLength = 30;
    // The reply replaces the memo, so an empty one clears it. ScreenRunIo passes the memo on with
    // each check it prints.
    program_.StubMemo = upperText(trimText(program_.AskInput(r)));
  };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1042);
  };
  CmdAll.Click = [this] { shell::SelectAllRows(EmpLst); };
  // Only raises the flag. The run learns of it when it next asks through progress() or aborted().
  CmdAbort.Click = [] { reportOutput().AbortPrint = -1; };
  AddTaxFormReports(*this);
  // The typed letters are kept in the shell's globals, so they are cleared on entry; otherwise
  // letters typed in another list could be taken as the start of a name here.
  EmpLst.GotFocus = [] { shellGlobals().TypeAheadText.clear(); };

  // The reports, one row each (index as the check boxes).
  Reports[1] = [this] {
    // Built when the report runs, not when the table is filled, so it carries the period and state
    // chosen by then.
    ReportRun r = run();
    PCheckListing(r, reportInfo(1).caption);
  };
  Reports[2] = [this] {
    ReportRun r = run();
    PLedger(r);
  };
  Reports[kEmployeeListing] = [this] {
    ReportRun r = run();
    PEmpListing(r);
  };
  Reports[7] = [this] {
    ReportRun r = run();
    PWorkersComp(r);
  };
  Reports[kEmployeeHistory] = [this] {
    std::vector<int> chosen;
    for (int i = 0; i < EmpLst.ListCount(); ++i) {
      // Rows count from 0 and employees from 1; Form_Activate adds the names in EmpArray order.
      // Rows 0 and 4 selected give employees 1 and 5.
      if (EmpLst.Selected(i)) chosen.push_back(i + 1);
    }
    ReportRun r = run();
    PEmployeeHistories(r, chosen);
  };
  Reports[9] = [this] {
    ReportRun r = run();
    PNewHire(r);
  };
  Reports[5] = [this] {
    ReportRun r = run();
    PQtrListing(r);
  };
  Reports[13] = [this] {
    ReportRun r = run();
    PCADE6(r);
  };
  Reports[14] = [this] {
    ReportRun r = run();
    PCADE7(r);
  };
  Reports[kCustomReport] = [this] {
    ReportRun r = run();
    PCustom(r);
  };
  EmpLst.KeyPress = [this](int& keyAscii) { shell::ListTypeAhead(EmpLst, keyAscii, false); };
}

void ReportFrm::Form_Load() {
  shell::SetupChildForm(*this);
  // Centred across the main window: a client width of 12000 gives a left edge of (12000 - 9600) /
  // 2 = 1200.
  Move((shell::mainWindow().ClientWidth() - kReportWidth) / 2, 0, kReportWidth, kReportHeight);
  // Titles that do not depend on the configuration. Title 1 and those from 5 on are set at each
  // activation with checks on file, since the configuration may have changed by then.
  Report.HoursColumnTitles[0] = "Dept";
  Report.HoursColumnTitles[2] = "OT Hrs";
  Report.HoursColumnTitles[3] = "Reg Pay";
  Report.HoursColumnTitles[4] = "OT Pay";
}

PeriodKind ReportFrm::periodKind() const {
  for (int i = 0; i < 4; ++i) {
    // The cast is needed because the control array is reached through a non-const call; the button
    // is only read. With no button set, the answer is Period.
    if (const_cast<ReportFrm*>(this)->PeriodOpt(i).Value()) return static_cast<PeriodKind>(i);
  }
  return PeriodKind::Period;
}

void ReportFrm::PeriodOpt_Click(int index) {
  const PayrollStore& s = program_.store;
  Report.BalancesCurrent = false;
  // Read before Clear empties the list, so that the date can be found again among the new endings.
  const std::string remembered = PeriodList.Text();
  PeriodList.Clear();
  FR(2).SetCaption(kPeriodCaptions[index]);
  const std::string pattern = fourDigitYearPattern(shellGlobals().DateFmt);
  for (DayNumber d : periodEndings(s, static_cast<PeriodKind>(index))) PeriodList.AddItem(formatDate(d, pattern));
  // Keeps the list from being empty, so SetPeriod has a date to parse.
  if (PeriodList.ListCount() == 0) PeriodList.AddItem(formatDate(today(), pattern));
  // The last ending is the default. A date that was selected before and also ends a period of the
  // new kind stays selected: a month ending of March 31 is kept on changing to quarters if the
  // list has it.
  int chosen = PeriodList.ListCount() - 1;
  for (int i = 0; i < PeriodList.ListCount(); ++i) {
    if (PeriodList.List(i) == remembered) chosen = i;
  }
  PeriodList.SetListIndex(chosen);
}

void ReportFrm::showStateChoice() {
  bool wanted = false;
  // Only these four reports bring up the state choice. It also needs three entries, "* ALL" and
  // two states, since with a single state there is nothing to choose between.
  for (int i : {1, 2, 5, 7}) wanted = wanted || Ck1(i).Value() == 1;
  const bool show = StateCbo.ListCount() >= 3 && wanted;
  Lbl(1).SetVisible(show);
  StateCbo.SetVisible(show);
}

void ReportFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  PayrollStore& s = program_.store;
  g.ActiveScreen = "Rep";
  EnableMenuItem("Reports", false);
  // Set before the early return below, so that leaving for the employee screen still lets
  // Form_Deactivate enable the menu item again.
  active_ = true;
  Report.Layout = WideLayout(program_.cfg());
  if (s.EmpCount == 0) {
    shell::ShowMsg("Enter employees first", kReportContinue);
    program_.ShowScreenByKey("Emp");
    return;
  }
  EmpLst.Clear();
  const NameParser parse = program_.nameParser();
  // Last name first whatever the store's setting. The order must stay that of EmpArray, because
  // rows are turned back into employee numbers by adding 1.
  for (int e = 1; e <= s.EmpCount; ++e) EmpLst.AddItem(FormatEmpName(s, e, true, parse));
  const bool checks = s.CheckCount > 0;
  for (int i = 0; i < kReportCount; ++i) {
    Ck1(i).SetValue(0);
    Ck1(i).SetEnabled(checks);
  }
  FR(1).SetEnabled(checks);
  FR(2).SetEnabled(checks);
  StateCbo.Clear();
  StateCbo.AddItem("* ALL");
  std::set<std::string> states;
  for (int e = 1; e <= s.EmpCount; ++e) {
    std::string code = rtrimText(s.EmpArray[static_cast<std::size_t>(e)].StateTable);
    // Employees without a state share this one entry; the set lets each code into the list once.
    if (code.empty()) code = "{XX}";
    if (states.insert(code).second) StateCbo.AddItem(code);
  }
  StateCbo.SetListIndex(0);
  if (checks) {
    const std::string pattern = fourDigitYearPattern(g.DateFmt);
    PeriodList.Clear();
    // Seeds the list with the date of the last check, as CheckIndex counts from 1. PeriodOpt_Click
    // picks this text up as the remembered date and selects it if it is among the endings.
    PeriodList.AddItem(formatDate(s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate, pattern));
    PeriodList.SetListIndex(0);
    PeriodOpt(0).SetValue(true);
    // Called outright, so the endings are refilled even if button 0 was already set.
    PeriodOpt_Click(0);
    const int firstYear = civilDateOf(s.CheckIndex[1].CheckDate).year;
    if (firstYear != civilDateOf(s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate).year) {
      shell::ShowMsg("Warning! The first and last checks are dated for different years.", kReportContinue, 2, 1, true);
    }
    const PayrollCfgRec& c = program_.cfg();
    // Overtime as excess: the hours column holds all hours.
    Report.HoursColumnTitles[1] = c.OvertimeAsExcess != 0 ? "Tot Hrs" : "Reg Hrs";
    for (int k = 0; k < 3; ++k) {
      // The three income slots fill titles 5 to 7: type 3 in slot 1 puts IncomeTypeNames[3] into
      // title 6. Type 0 or one beyond the table leaves the title alone.
      const int type = c.OtherIncomeType[static_cast<std::size_t>(k)];
      if (type > 0 && type < static_cast<int>(IncomeTypeNames.size())) {
        Report.HoursColumnTitles[static_cast<std::size_t>(5 + k)] = std::string(IncomeTypeNames[static_cast<std::size_t>(type)]);
      }
    }
    // CurEmp counts from 1 and rows from 0; a number outside the employees on file selects the
    // first row.
    shell::SelectListRow(EmpLst, s.CurEmp >= 1 && s.CurEmp <= s.EmpCount ? s.CurEmp - 1 : 0);
  } else {
    // Undoes the general disabling above for the one report that needs no checks; SetPeriod makes
    // the same exception.
    Ck1(kEmployeeListing).SetEnabled(true);
    Ck1(kEmployeeListing).SetValue(1);
    shell::ShowMsg("Until paychecks have been entered, only the Employee Listing can be printed.", kReportContinue, 2);
  }
  // Comes last because it depends on both the ticks and the number of states, which were just
  // reset.
  showStateChoice();
  shell::BusyOff();
}

void ReportFrm::Form_Deactivate() {
  // Makes the cleanup run once for each activation, however often the event arrives.
  if (!active_) return;
  active_ = false;
  Report.EmpYearTotals.clear();
  Report.EmpQuarterTotals.clear();
  Report.EmpPeriodTotals.clear();
  // Goes with the emptied totals: left true, it would vouch for sums that are gone.
  Report.BalancesCurrent = false;
  ClearTotals(Report);
  EnableMenuItem("Reports", true);
  shellGlobals().ActiveScreen.clear();
}

void ReportFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

void ReportFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == forms::VK_F10) {
    // Clearing the code through the reference swallows the key, so F10 does not also act as the
    // menu key.
    keyCode = 0;
    shell::PopupCalculator(*this);
  }
}

// Puts the range of checks for the chosen period into Report, and tells whether there is anything
// to run. Without checks on file, only a ticked Employee Listing gives true.
bool ReportFrm::SetPeriod() {
  const PayrollStore& s = program_.store;
  // The pattern must be the one the list was filled with, or the text would not parse; a date that
  // cannot be read is passed on as day 0.
  const std::optional<DayNumber> ending = parseDate(PeriodList.Text(), fourDigitYearPattern(shellGlobals().DateFmt));
  const CheckRange range = periodChecks(s, periodKind(), ending.value_or(0));
  Report.FirstCheck = range.first;
  Report.LastCheck = range.last;
  return s.CheckCount > 0 || Ck1(kEmployeeListing).Value() == 1;
}

// The result refers to the store, Report and the dialogs rather than owning them, so it must not
// outlive the form. An empty state list or text becomes "* ALL", so a report does not see a blank
// state.
ReportRun ReportFrm::run() {
  program_.cfg();  // the store's configuration as the shell holds it
  ReportRun r{program_.store, Report, *dialogs_, program_.nameParser()};
  r.periodName = PeriodList.Text();
  r.kind = periodKind();
  r.state = StateCbo.ListCount() > 0 ? StateCbo.Text() : "* ALL";
  if (r.state.empty()) r.state = "* ALL";
  r.stateEntries = StateCbo.ListCount();
  r.today = today();
  return r;
}

void ReportFrm::setChoicesEnabled(bool enabled) {
  // Frames 5 and 6 lie inside frame 0. Frame 4 is left out because it holds the Abort button,
  // which must work during the run.
  for (int i = 0; i <= 3; ++i) FR(i).SetEnabled(enabled);
}

void ReportFrm::CmdPrint_Click() {
  shell::ShellGlobals& g = shellGlobals();
  shell::ReportOutputState& out = reportOutput();
  g.IsBusy = -1;
  // Events run between checks and lines: nothing may close the files meanwhile.
  auto enableMenus = [](bool on) {
    for (const char* name : {"File", "Help", "CheckUpdate"}) EnableMenuItem(name, on);
    shell::mainWindow().MainPic.SetEnabled(on);  // the status bar's data folder list
  };
  enableMenus(false);
  setChoicesEnabled(false);
  FR(4).SetVisible(true);
  // The handler captures this form and is taken away again when the run ends. Processing events
  // here repaints the bar and lets a click on Abort through.
  out.Progress = [this](double fraction, const std::string& caption) {
    shell::DrawProgressBlocks(ProgTxt, shell::progressBlocks(ProgTxt.MaxLength(), fraction));
    if (!caption.empty()) FR(4).SetCaption(caption);
    QCoreApplication::processEvents();
  };
  shell::ShowProgress(0.15, "Preparing");
  // An abort left from before must not stop the new run.
  out.AbortPrint = 0;
  Ticked ticked{};
  for (int i = 0; i < kReportCount; ++i) ticked[static_cast<std::size_t>(i)] = Ck1(i).Value() == 1;
  // Mail is asked first, then screen; the printer is what remains when neither button is set.
  const ReportOutputKind output = PrintType(2).Value()   ? ReportOutputKind::Mail
                                  : PrintType(1).Value() ? ReportOutputKind::Screen
                                                         : ReportOutputKind::Printer;
  out.ToPrinter = output == ReportOutputKind::Printer ? -1 : 0;
  DispatchResult res;
  if (SetPeriod()) {
    // The list reaches from 4140 down to 5760 and would overlap the progress frame, which lies
    // between 4860 and 5640. Its selection is still read by the employee history report.
    EmpLst.SetVisible(false);
    CmdAll.SetVisible(false);
    ScreenRunIo io(program_, &shell::mainWindow());
    res = ReportDispatcher(program_.store, Report, ticked, output, Reports, io);
  }
  // The run can ask for a printer instead of the chosen output. The button is then moved for the
  // next start, and the text report steps below are skipped.
  if (res.choosePrinter) PrintType(0).SetValue(true);
  // An aborted print run can leave a page and a document open, so both are ended here.
  if (output == ReportOutputKind::Printer && res.aborted) {
    PRNENDPAGE();
    PRNENDDOC();
  }
  if (output != ReportOutputKind::Printer && !res.choosePrinter) {
    shell::CloseTextReport();
    if (output == ReportOutputKind::Mail) {
      // A mail report is ended after an abort too, while the screen report is shown only if the
      // run was not aborted and wrote at least one line.
      shell::EndMailReport();
    } else if (!res.aborted && out.ReportLineCount > 0) {
      std::string printer = rtrimText(program_.cfg().ReportPrinter);
      shell::ShowTextReport(&shell::mainWindow(), printer);
    }
  }
  out.Progress = nullptr;
  FR(4).SetVisible(false);
  shell::DrawProgressBlocks(ProgTxt, 0);
  setChoicesEnabled(true);
  // The ticks are used up by the run; the dispatcher worked from the copy taken before it.
  for (int i = 0; i < kReportCount; ++i) Ck1(i).SetValue(0);
  g.IsBusy = 0;
  enableMenus(true);
  out.AbortPrint = 0;
  // The box is disabled while no checks are on file, and the focus then stays where it is.
  if (Ck1(kChecksReport).Enabled()) Ck1(kChecksReport).SetFocus();
}

}  // namespace brisko::payroll
