/*
 * Runs the screen on which the user picks reports, periods, a date and an output. Loading fills
 * the period list and fetches the payables preview; each change of the selection then goes through
 * PeriodLst_Click, which derives range_ and from it the report date. CmdPrint_Click gathers the
 * choices into one request, hands it to runLedgerReports and puts the screen back to its starting
 * state. The period list, preview_ and periodItems_ must agree, since the "KVAP" row is recognised
 * only by its position after the periods.
 */
#include "ledger/reports/report_frm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "ledger/ledger_program.h"
#include "ledger/reports/payables_preview.h"
#include "ledger/reports/report_run.h"
#include "library/frame/help.h"
#include "platform/forms/menu_item.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "shell/config_screen.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/list_helpers.h"
#include "shell/report_output.h"
#include "shell/report_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

constexpr int kReportHelpTopic = 1024;
constexpr const char* kReportsMenu = "Reports";

// Null while there is no main window, so callers test the result before use.
forms::MenuItem* reportsItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu(kReportsMenu) : nullptr;
}

// The main window's work area owns the screen.
QPointer<ReportFrm>& theScreen() {
  // A QPointer turns null by itself when the screen is destroyed, which is how ShowReportFrm knows
  // that it must build a new one.
  static QPointer<ReportFrm> screen;
  return screen;
}

}  // namespace

// Members are built in the order the class declares them, so Fr must stay ahead of ProgTxt and
// CmdAbort: frame 4 is loaded while ProgTxt is being built and serves as parent to both.
ReportFrm::ReportFrm(LedgerProgram& program, QWidget* parent)
    : forms::Form("ReportFrm", parent),
      Fr(this, "Fr"),
      Check1(this, "Check1"),
      PeriodLst(this, "PeriodLst"),
      PAll(this, "PAll"),
      DateLbl(this, "DateLbl"),
      DateTxt(this, "DateTxt"),
      RD(this, "RD"),
      CoaLst(this, "CoaLst"),
      CmdAll(this, "CmdAll"),
      PrintType(this, "PrintType"),
      CmdPrint(this, "CmdPrint"),
      CmdPrinter(this, "CmdPrinter"),
      CmdHelp(this, "CmdHelp"),
      // The progress bar and "Abort Printing" live in their frame, on view only while a run goes.
      ProgTxt(Fr.Load(4).hWnd(), "ProgTxt"),
      CmdAbort(Fr(4).hWnd(), "CmdAbort"),
      program_(program) {
  SetCaption("Report Printing");
  const char* frames[] = {"Select Reports", "Periods to Print", "Print Options", "", ""};
  // The output options stand in "Print Options", the date options above it on the screen: two groups.
  const int frameBox[][4] = {
      {120, 120, 3000, 3000}, {3240, 120, 1500, 2400}, {4860, 1440, 2940, 1080}, {0, 0, 0, 0}, {120, 4680, 7680, 900}};
  for (int i = 0; i < 5; ++i) {
    // Index 3 has no frame; its table entries only keep the others in step. Frame 4 already exists
    // from the initializer list, so it is fetched and not loaded again.
    if (i == 3) continue;
    forms::Frame& f = i == 4 ? Fr(4) : Fr.Load(i);
    f.SetCaption(frames[i]);
    f.Move(frameBox[i][0], frameBox[i][1], frameBox[i][2], frameBox[i][3]);
  }
  Fr(4).SetVisible(false);
  const char* reports[] = {"Transaction Listing", "General Ledger", "Income Statement", "Balance Sheet",
                           "Chart of Accounts", "Trial Balance", "Account Summary", "Sort Transactions"};
  for (int i = 0; i < 8; ++i) {
    forms::CheckBox& c = Check1.Load(i);
    c.SetCaption(reports[i]);
    c.Move(240, 360 + i * 330, 2700, 300);
  }
  // Box 7 is an option of the transaction reports, not a report; Check1_Click brings it into view.
  Check1(7).SetVisible(false);
  PeriodLst.SetMultiSelect(2);
  PeriodLst.Move(3360, 360, 1260, 1620);
  PAll.SetCaption("Selec&t All");
  PAll.Move(3360, 2040, 1260, 360);
  // The frame was loaded after them: in front of it they take the clicks.
  PeriodLst.ZOrder(0);
  PAll.ZOrder(0);
  DateLbl.SetCaption("Report Date:");
  DateLbl.Move(4980, 150, 1200, 255);
  DateTxt.SetMaxLength(20);
  DateTxt.Move(4980, 420, 2700, 300);
  shell::LoadDateOptions(RD, this, {4980, 780, 2700, 280, 0, 300});
  shell::LoadOutputOptions(PrintType, Fr(2).hWnd(), {120, 240, 2700, 250, 0, 260});
  CoaLst.SetMultiSelect(2);
  CoaLst.Move(120, 3240, 4620, 1230);
  CoaLst.SetVisible(false);
  // Under the printer buttons, beside the account list it serves.
  CmdAll.SetCaption("Select &All");
  CmdAll.Move(4860, 3660, 1440, 405);
  CmdAll.SetVisible(false);
  CmdPrint.SetCaption("Start &Printing / Sending");
  CmdPrint.Move(4860, 2640, 2940, 405);
  CmdPrinter.SetCaption("Printer &Setup");
  CmdPrinter.Move(4860, 3120, 1440, 405);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(6360, 3120, 1440, 405);
  ProgTxt.SetMaxLength(26);
  ProgTxt.SetLocked(true);
  ProgTxt.Move(120, 300, 5000, 300);
  CmdAbort.SetCaption("&Abort Printing");
  CmdAbort.Move(5280, 240, 2200, 405);
  Move(0, 0, 7950, 5850);

  PeriodLst.Click = [this] { PeriodLst_Click(); };
  PAll.Click = [this] {
    shell::SelectAllRows(PeriodLst);
    PeriodLst_Click();
  };
  RD.Click = [this](int i) { RD_Click(i); };
  Check1.Click = [this](int i) { Check1_Click(i); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  shell::WireReportScreen({CmdPrinter, CmdAbort, CmdHelp, CmdAll, CoaLst, DateTxt, kReportHelpTopic});
}

// The order matters: the period rows come first and the "KVAP" row after them, and only then is a
// row selected and PeriodLst_Click called to derive the range and date.
void ReportFrm::Form_Load() {
  shell::SetupChildForm(*this);
  const LedgerCfgRec cfg = program_.ledgerCfg();
  PeriodLst.Clear();
  CoaLst.Clear();
  periodItems_ = cfg.CurrentPeriod;
  for (int p = 1; p <= periodItems_; ++p) PeriodLst.AddItem(std::to_string(p));
  preview_ = loadPayablesPreview(shellGlobals().DataPath, today());
  if (!preview_.empty()) {
    // This row gets index periodItems_, the value reportRange tests for. With current period 5 the
    // periods are rows 0..4 and "KVAP" is row 5.
    PeriodLst.AddItem("KVAP");
    PeriodLst.SetTopIndex(PeriodLst.ListCount() - 1);
  }
  // RD_Click passes this flag on, so a click raised by SetValue counts as the code's own choice.
  quietDate_ = true;
  RD(0).SetValue(true);
  PrintType(0).SetValue(true);
  quietDate_ = false;
  // With current period 0 there is no period row, and the index would be -1.
  if (periodItems_ > 0) {
    PeriodLst.SetSelected(periodItems_ - 1, true);
    PeriodLst.SetListIndex(periodItems_ - 1);
  }
  PeriodLst_Click();
  shellGlobals().ActiveScreen = "Rep";
  if (forms::MenuItem* item = reportsItem()) item->SetEnabled(false);
}

void ReportFrm::Form_Deactivate() { Unload(); }

void ReportFrm::Form_QueryUnload(int& cancel, int unloadMode) { shell::ReportScreenQueryUnload(cancel, unloadMode); }

// Undoes what Form_Load set up: the menu item, the active screen's name and the preview.
void ReportFrm::Form_Unload(int& /*cancel*/) {
  if (forms::MenuItem* item = reportsItem()) item->SetEnabled(true);
  shellGlobals().ActiveScreen.clear();
  preview_.clear();
}

// Keeps range_ and the date text in line with the selected rows. It also serves as the refresh
// step after loading, after "Select All" and after a run with the preview.
void ReportFrm::PeriodLst_Click() {
  const int count = PeriodLst.ListCount();
  if (count == 0) {
    // The default range is 1..0 without preview, which setDateText answers with today's date.
    range_ = {};
    setDateText();
    return;
  }
  // On false, range_ and the date text stay as they were.
  if (!shell::KeepOneBlock(PeriodLst)) return;
  const int f = shell::FirstSelected(PeriodLst);
  const int l = shell::LastSelected(PeriodLst);
  // f and l are row numbers from 0, as reportRange expects them.
  range_ = reportRange(program_.ledgerCfg().PeriodBreaks, f, l, periodItems_,
                       static_cast<std::int32_t>(preview_.size()), program_.TrnCount);
  setDateText();
}

std::string ReportFrm::monthEndOf(const LedgerTrnRec& e) const {
  return formatDate(monthEnd(e.TrnDate), shellGlobals().LongDateFmt);
}

// Chooses the date by where the selected block ends. At the newest row it can be today's date or
// the month end of the last entry, depending on the date option and the configuration; at an
// earlier period it is the month end of the last entry in the range, and the first date option is
// switched on to match.
void ReportFrm::setDateText() {
  shell::ShellGlobals& g = shellGlobals();
  if (range_.LastEntry == 0 && range_.Mode == PreviewMode::None) {
    DateTxt.SetText(formatDate(today(), g.DateFmt));
    return;
  }
  // Finds the last selected row; the scan stops at row 0 even if nothing is selected.
  int l = PeriodLst.ListCount() - 1;
  while (l > 0 && !PeriodLst.Selected(l)) --l;
  auto ledgerEntry = [&](std::int32_t r) {
    std::array<std::uint8_t, LedgerTrnRec::kLength> b{};
    LedgerTrnRec e;
    // A failed read leaves the entry at its defaults, and the date is then worked out from those.
    if (program_.TrnFile.read(r, Bytes(b))) e.decode(ConstBytes(b));
    return e;
  };
  // With a "KVAP" row in the list the last period counts as newest too. For five periods and
  // "KVAP", both row 5 and row 4 qualify.
  const bool lastItem = l == PeriodLst.ListCount() - 1 || (!preview_.empty() && l == periodItems_ - 1);
  if (lastItem) {
    if (RD(1).Value()) {
      DateTxt.SetText(formatDate(today(), g.LongDateFmt));
    } else if (g.Config.integer(shell::CfgInt::ReportDateChoice) == 1) {
      // The configured choice switches the option and leaves the rest to RD_Click; no text is set
      // in this branch.
      RD(1).SetValue(true);
      RD_Click(1);
    } else if (range_.Mode != PreviewMode::None) {
      // The preview's entry before its last: the last is the payables total line.
      const std::size_t n = preview_.size();
      // The mode differs from None only when reportRange was given a positive preview count, so
      // preview_ is not empty here. A preview of one entry uses that entry.
      DateTxt.SetText(monthEndOf(n >= 2 ? preview_[n - 2] : preview_.back()));
    } else {
      DateTxt.SetText(monthEndOf(ledgerEntry(range_.LastEntry)));
    }
    return;
  }
  if (!RD(0).Value()) {
    quietDate_ = true;
    RD(0).SetValue(true);
    quietDate_ = false;
  }
  DateTxt.SetText(monthEndOf(ledgerEntry(range_.LastEntry)));
}

void ReportFrm::RD_Click(int index) {
  // The callback lets the shared date code have the range and date text worked out again.
  shell::ReportDate_Click(index, quietDate_, DateTxt, [this] { PeriodLst_Click(); });
}

// Only the three reports that list transactions matter here: they share the sort box, and the
// account summary also needs the account list.
void ReportFrm::Check1_Click(int index) {
  if (index != kTransactionListing && index != kGeneralLedger && index != kAccountSummary) return;
  Check1(7).SetVisible(Check1(0).Value() == 1 || Check1(1).Value() == 1 || Check1(6).Value() == 1);
  if (index != kAccountSummary) return;
  const bool on = Check1(6).Value() == 1;
  // The list is filled when the summary is first ticked and kept until the screen loads again.
  if (on && CoaLst.ListCount() == 0) {
    const shell::Chart& chart = program_.chart;
    // ChartAccounts is used from position 1 up to and including ChartCount.
    for (int i = 1; i <= chart.ChartCount; ++i) {
      const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
      // Rows with another TitleType are left out. CmdPrint_Click cuts the row apart again by
      // position, so the four-character account and the single tab must stay.
      if (a.TitleType == 0) CoaLst.AddItem(fixedText(a.Account, 4) + "\t" + fixedText(a.Description, 27));
    }
    if (CoaLst.ListCount() == 0) {
      // Without an account to choose from, the summary is unticked again.
      Check1(6).SetValue(0);
      return;
    }
    CoaLst.SetSelected(0, true);
  }
  CoaLst.SetVisible(on);
  CmdAll.SetVisible(on);
}

void ReportFrm::setChoicesEnabled(bool enabled) {
  for (int i : {0, 1, 2}) Fr(i).SetEnabled(enabled);
  RD(0).SetEnabled(enabled);
  RD(1).SetEnabled(enabled);
  DateTxt.SetEnabled(enabled);
}

// Gathers the choices, asks for a sort key if one is wanted, runs the reports and resets the
// screen. A cancelled sort question skips the run but still passes through the reset at the end.
void ReportFrm::CmdPrint_Click() {
  ReportRunRequest request;
  bool any = false;
  // Stores each tick in the request and notes whether there was one; box 7 is left out because it
  // is no report.
  for (int i = 0; i < 7; ++i) any |= (request.Ticked[static_cast<std::size_t>(i)] = Check1(i).Value() == 1);
  if (!any) return;
  shell::ShellGlobals& g = shellGlobals();
  // BusyOff and setChoicesEnabled(true) at the end undo this and the next call, so there must be
  // no early return in between.
  shell::BusyOn();  // the main window's File and Help menus wait until the run is over
  setChoicesEnabled(false);
  for (int i = 0; i < CoaLst.ListCount(); ++i) {
    if (CoaLst.Selected(i)) {
      const std::string item = CoaLst.List(i);
      // The account is the first four characters and the description starts after the tab: "1010",
      // tab, "Cash" gives "1010" and "Cash".
      request.SummaryAccounts.emplace_back(item.substr(0, 4), item.size() > 5 ? item.substr(5) : "");
    }
  }
  CoaLst.SetVisible(false);
  CmdAll.SetVisible(false);

  bool cancelled = false;
  const bool transactionReport = Check1(0).Value() == 1 || Check1(1).Value() == 1 || Check1(6).Value() == 1;
  if (transactionReport && Check1(7).Value() == 1 && g.Hooks) {
    forms::MenuItem* menu = reportsItem();
    shell::InputRequest ask;
    // The menu item's Tag holds the last sort key, so the choice outlives this screen; "2" is
    // offered when there is no menu item.
    ask.defaultText = menu ? menu->Tag() : "2";
    ask.useChoices = true;  // under the dialog's "Sorting Choices:" frame
    const std::string answer = g.Hooks->AskInput(ask);
    if (answer.empty()) {
      cancelled = true;
    } else {
      // Only the first character of the answer is the key.
      request.SortKey = answer.substr(0, 1);
      if (menu) menu->SetTag(request.SortKey);
    }
  }
  if (!cancelled) {
    request.Range = range_;
    request.Preview = preview_;
    request.DateTxt = DateTxt.Text();
    request.Destination = PrintType(2).Value()   ? ReportDestination::Mail
                          : PrintType(1).Value() ? ReportDestination::Screen
                                                 : ReportDestination::Printer;
    request.Owner = shell::mainWindowExists() ? &shell::mainWindow() : nullptr;
    Fr(4).SetVisible(true);
    CmdAbort.SetFocus();
    shell::AttachProgress(Fr(4), ProgTxt);
    // Position 0 of ChartAccounts is dropped so that chart[0] is account position 1, as
    // readBalances requires. The size test keeps subspan(1) from being called on an empty vector,
    // which would be undefined.
    const ReportRunResult result = runLedgerReports(request, program_.chart.ChartAccounts.size() > 1
        ? std::span<const LedgerCoaRec>(program_.chart.ChartAccounts).subspan(1, static_cast<std::size_t>(program_.chart.ChartCount))
        : std::span<const LedgerCoaRec>(), program_.ledgerCfg(), [this](std::int32_t r, LedgerTrnRec& e) {
          std::array<std::uint8_t, LedgerTrnRec::kLength> b{};
          // On false readBalances puts a blank entry in place of the record and reads on.
          if (!program_.TrnFile.read(r, Bytes(b))) return false;
          e.decode(ConstBytes(b));
          return true;
        });
    shell::DetachProgress(ProgTxt);
    Fr(4).SetVisible(false);
    // The viewer opens only for a run that was not aborted and did produce lines.
    if (request.Destination == ReportDestination::Screen && !result.Aborted && result.Lines > 0) {
      std::string printer = rtrimText(g.Config.text(shell::CfgText::ReportPrinter));
      shell::ShowTextReport(request.Owner, printer);
    }
  }
  setChoicesEnabled(true);
  for (int i = 0; i < 8; ++i) Check1(i).SetValue(0);
  Check1(7).SetVisible(false);
  shell::BusyOff();
  Check1(0).SetFocus();
  // Derives the range and date text again from the rows still selected.
  if (range_.Mode != PreviewMode::None) PeriodLst_Click();
}

// `screen` is a reference to the stored pointer, so the new form is remembered for the next call
// and for UnloadReportFrm.
void ShowReportFrm(LedgerProgram& program) {
  QPointer<ReportFrm>& screen = theScreen();
  if (!screen) screen = new ReportFrm(program, shell::mainWindow().WorkArea());
  shell::ShowScreen(*screen);
}

void UnloadReportFrm() {
  if (theScreen()) theScreen()->Unload();
}

}  // namespace brisko::ledger
