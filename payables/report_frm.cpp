/*
 * Gathers what to print, for which periods and vendors, under which date and to which output, and
 * hands it to the report run as one request. Activating the screen reads the periods and vendors
 * afresh, and leaving it drops the collected data again. The rows of the period list and the
 * entries of periods_ share their index, so the two must be filled together. Selection and date
 * handlers call one another; the busy flag, quietDate_ and inPeriodClick_ keep them from looping.
 * During a run the controls are locked and the progress frame takes the place of the vendors.
 */
#include "payables/report_frm.h"

#include <QtCore/QCoreApplication>

#include "library/lists/list_routines.h"
#include "library/vendors/vendor_routines.h"
#include "payables/payables_program.h"
#include "payables/report_run.h"
#include "platform/forms/menu_item.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/list_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/report_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

constexpr int kHelpTopic = 1020;
constexpr int kReportWidth = 7935;
constexpr int kReportHeight = 5700;

// Gives nullptr when there is no main window, so callers test the result before they use a tag.
forms::MenuItem* menu(const char* name) {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu(name) : nullptr;
}

}  // namespace

// Several controls are created inside a frame's window, so Fr has to be constructed before them;
// members are initialised in the order of their declaration in the class, whatever this list says.
ReportFrm::ReportFrm(PayablesProgram& program, QWidget* parent)
    : forms::Form("ReportFrm", parent),
      Fr(this, "Fr", 0, 4),
      Check1(this, "Check1"),
      TY(this, "TY"),
      PeriodLst(Fr(2).hWnd(), "PeriodLst"),
      PriorLbl(Fr(2).hWnd(), "PriorLbl"),
      PAll(Fr(2).hWnd(), "PAll"),
      DateLbl(this, "DateLbl"),
      DateTxt(this, "DateTxt"),
      RD(this, "RD"),
      VendorLst(Fr(3).hWnd(), "VendorLst"),
      CmdAll(Fr(3).hWnd(), "CmdAll"),
      ProgTxt(Fr(4).hWnd(), "ProgTxt"),
      CmdAbort(Fr(4).hWnd(), "CmdAbort"),
      PrintType(this, "PrintType"),
      CmdPrint(Fr(0).hWnd(), "CmdPrint"),
      CmdPrinter(Fr(0).hWnd(), "CmdPrinter"),
      CmdHelp(Fr(0).hWnd(), "CmdHelp"),
      Reports(program.cfg(), program.state, ""),
      program_(program) {
  SetCaption("Report Printing");
  // Frames: 1 the reports, 2 the periods, 0 the output, 3 the vendors, 4 the run's progress.
  const int box[][4] = {{4560, 1500, 3300, 1740}, {120, 60, 2700, 3180}, {2940, 60, 1560, 3180},
                        {120, 3300, 7680, 2040}, {120, 3300, 7680, 960}};
  const char* captions[] = {"", "Select Reports", "Periods to Print", "Vendors", ""};
  for (int i = 0; i < 5; ++i) {
    forms::Frame& f = Fr(i);
    f.SetCaption(captions[i]);
    f.Move(box[i][0], box[i][1], box[i][2], box[i][3]);
  }
  // The report boxes from the top: Check, Invoice, Vendor Listing, Account Summary, Vendor
  // Activity, 1099-MISC Forms; "Sort Transactions" stands with the output.
  const int order[] = {0, 1, 2, 3, 5, 4};
  // k is the row and order[k] the box's index. Row 4 holds box 5, at 270 + 4 * 330 = 1590, above
  // box 4.
  for (int k = 0; k < 6; ++k) {
    forms::CheckBox& c = Check1.LoadIn(Fr(1).hWnd(), order[k]);
    c.SetCaption(kReportCaptions[static_cast<std::size_t>(order[k])]);
    c.Move(120, 270 + k * 330, 2460, 300);
  }
  for (int i = 0; i < 2; ++i) {
    forms::OptionButton& o = TY.LoadIn(Fr(1).hWnd(), i);
    o.SetCaption(i == 0 ? "2005" : "2006");
    o.Move(480 + i * 1020, 2280, 900, 300);
  }
  PeriodLst.SetMultiSelect(forms::ListBox::vbMultiSelectExtended);
  PeriodLst.Move(120, 270, 1320, 1260);
  PriorLbl.SetCaption("* Prior Year");
  PriorLbl.Move(120, 1590, 1320, 255);
  PriorLbl.SetVisible(false);
  PAll.SetCaption("Selec&t All");
  PAll.Move(120, 2640, 1320, 405);
  DateLbl.SetCaption("Report Date:");
  DateLbl.Move(4680, 120, 1500, 255);
  DateTxt.SetMaxLength(20);
  DateTxt.Move(4680, 390, 3120, 315);
  shell::LoadDateOptions(RD, this, {4680, 780, 1500, 300, 1560, 0});
  shell::LoadOutputOptions(PrintType, Fr(0).hWnd(), {120, 150, 1740, 270, 0, 270});
  // Index 6 is an option of the run and no report, which is why the loops over reports stop at 5.
  forms::CheckBox& sort = Check1.LoadIn(Fr(0).hWnd(), 6);
  sort.SetCaption("Sort Transactions");
  sort.Move(120, 990, 2900, 270);
  sort.SetVisible(false);
  CmdPrint.SetCaption("Start &Printing / Sending");
  CmdPrint.Move(120, 1260, 3090, 405);
  CmdPrinter.SetCaption("Printer &Setup");
  CmdPrinter.Move(1890, 150, 1320, 375);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(1890, 570, 1320, 375);
  VendorLst.SetMultiSelect(forms::ListBox::vbMultiSelectExtended);
  VendorLst.Move(120, 270, 5880, 1620);
  CmdAll.SetCaption("Select &All");
  CmdAll.Move(6120, 270, 1440, 405);
  Fr(3).SetVisible(false);
  ProgTxt.SetMaxLength(26);
  ProgTxt.SetLocked(true);
  ProgTxt.Move(120, 360, 5040, 330);
  CmdAbort.SetCaption("&Abort Printing");
  CmdAbort.Move(5400, 330, 2100, 405);
  // The progress frame shares its top edge with the vendors' frame, so the two are shown in turn.
  Fr(4).SetVisible(false);
  Move(0, 0, kReportWidth, kReportHeight);

  PeriodLst.Click = [this] { PeriodLst_Click(); };
  PAll.Click = [this] { PAll_Click(); };
  RD.Click = [this](int i) { RD_Click(i); };
  Check1.Click = [this](int i) { Check1_Click(i); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  shell::WireReportScreen({CmdPrinter, CmdAbort, CmdHelp, CmdAll, VendorLst, DateTxt, kHelpTopic});
  VendorLst.Click = [] { shellGlobals().TypeAheadText.clear(); };
  // The program keeps the address of this form's list, so it is good only as long as the form
  // exists.
  program_.pickLists.reportVendors = &VendorLst;
}

void ReportFrm::Form_Load() {
  shell::SetupChildForm(*this);
  // The flag goes along to the date handler while the defaults are set, marking these clicks as
  // the screen's own and not the user's.
  quietDate_ = true;
  RD(0).SetValue(true);
  TY(0).SetValue(true);
  PrintType(0).SetValue(true);
  quietDate_ = false;
  SETTABSTOP(PeriodLst.hWnd(), -20, 0);
}

// Runs whenever the screen comes to the front and rebuilds the lists, since records, vendors or
// the configuration may have changed in the meantime.
void ReportFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  PayablesState& s = program_.state;
  const PayablesCfgRec c = program_.cfg();
  // Leaving collapsed the screen; the shell fits it to the window from its full size.
  Move(Left(), Top(), kReportWidth, kReportHeight);
  Reports.Configure(c, g.DataPath);
  Reports.Reset(s.VendorCount);
  shell::EnableMainMenu("Reports", false);
  g.ActiveScreen = "Rep";
  PeriodLst.Clear();
  const std::optional<PriorYear> prior = readPriorYear(g.DataPath);
  // Rows are added below in this same order, so row i of the list is periods_[i] for all later
  // lookups.
  periods_ = reportPeriods(prior, c, s, g.LongDateFmt);
  bool anyPrior = false;
  for (const ReportPeriod& p : periods_) {
    PeriodLst.AddItem(p.text);
    anyPrior |= p.prior();
  }
  PriorLbl.SetVisible(anyPrior);
  // Has to come before the period click below, which does nothing as long as the program is marked
  // busy.
  shell::BusyOff();
  const bool any = !periods_.empty();
  // Without a period there are no records to report on, and only the vendor listing remains open.
  for (int i = 0; i < 6; ++i) Check1(i).SetEnabled(any || i == kVendorListing);
  PAll.SetEnabled(any);
  PeriodLst.SetEnabled(any);
  if (any) {
    // The last row is the starting choice. The click handler is called directly so that the report
    // date is filled in for it.
    const int last = PeriodLst.ListCount() - 1;
    PeriodLst.SetSelected(last, true);
    PeriodLst.SetListIndex(last);
    PeriodLst_Click();
    Check1(kCheckListing).SetFocus();
  } else {
    DateTxt.SetText(formatDate(today(), g.DateFmt));
    Check1(kVendorListing).SetValue(1);
  }
  if (s.VendorCount >= 1) {
    // A blank code compares below "!", the first printable character after the space, and is not
    // looked up. A code not found or outside the list falls back to row 0.
    const std::int32_t p = rtrimText(s.LastVendorCode) <= "!" ? -1 : APVNDARRAYPOS(s.LastVendorCode);
    shell::SelectListRow(VendorLst, p >= 0 && p < VendorLst.ListCount() ? p : 0);
  } else {
    shell::ShowMsg("Enter a vendor first", 3, 0);
    // With no vendors on file the user is sent to the vendor screen in place of an empty report
    // screen.
    program_.ShowVndFrm();
  }
}

void ReportFrm::Form_Deactivate() {
  SetHeight(0);
  shell::EnableMainMenu("Reports", true);
  // The run's working data is dropped on leaving, as the next activation builds it again; one
  // blank record stays in the list.
  Reports.ReportRecords.assign(1, PayablesInvRec{});
  Reports.VendorYtdChecks.clear();
  Reports.VendorUnpaid.clear();
  Reports.Vendor1099Totals.clear();
  periods_.clear();
  // Clears the ticks and ends any lock first; the boxes disabled for want of periods are then
  // enabled for the next visit.
  ResetControls();
  for (int i = 0; i < 6; ++i) Check1(i).SetEnabled(true);
  PAll.SetEnabled(true);
  PeriodLst.SetEnabled(true);
  // The first selected vendor is remembered by the ten characters of code that start its row, and
  // the next activation selects it again.
  const int first = shell::FirstSelected(VendorLst);
  if (first >= 0) program_.state.LastVendorCode = VendorLst.List(first).substr(0, 10);
  Reports.ChartLookup.clear();
  shellGlobals().ActiveScreen.clear();
}

void ReportFrm::Form_QueryUnload(int& cancel, int unloadMode) { shell::ReportScreenQueryUnload(cancel, unloadMode); }

void ReportFrm::PeriodLst_Click() {
  shell::ShellGlobals& g = shellGlobals();
  // Returns during bulk selections, and also when the handler's own changes to the list or the
  // date options lead back into it.
  if (g.IsBusy != 0 || inPeriodClick_) return;
  inPeriodClick_ = true;
  // Runs before the last selected row is read, because it may alter the selection.
  shell::KeepOneBlock(PeriodLst);
  const int l = shell::LastSelected(PeriodLst);
  const int count = PeriodLst.ListCount();
  // With no row selected, or one without an entry in periods_, the report is dated today.
  if (l < 0 || l >= static_cast<int>(periods_.size())) {
    DateTxt.SetText(formatDate(today(), g.DateFmt));
  } else if (RD(0).Enabled() && l == count - 1) {
    // For the last period the option already chosen counts first, then the stored choice; failing
    // both, the period's end date is used.
    if (RD(1).Value()) {
      DateTxt.SetText(formatDate(today(), g.LongDateFmt));
    } else if (g.Config.integer(shell::CfgInt::ReportDateChoice) == 1) {
      // The click this causes may call back into this handler, where inPeriodClick_ stops it.
      RD(1).SetValue(true);
    } else {
      DateTxt.SetText(rtrimText(periods_[static_cast<std::size_t>(l)].endDate));
    }
  } else if (RD(0).Enabled()) {
    // The stored choice stays: the screen picks "End of Month" for an earlier period.
    const std::int16_t busy = g.IsBusy;
    // The busy flag is raised for the moment and then put back to its earlier value, not simply to
    // 0, so a state set by someone else survives.
    g.IsBusy = -1;
    quietDate_ = true;
    RD(0).SetValue(true);
    quietDate_ = false;
    g.IsBusy = busy;
    DateTxt.SetText(rtrimText(periods_[static_cast<std::size_t>(l)].endDate));
  } else {
    DateTxt.SetText(rtrimText(periods_[static_cast<std::size_t>(l)].endDate));
  }
  inPeriodClick_ = false;
}

// Passes the period handler along as a callback, so the date handler can have the date worked out
// from the selected period.
void ReportFrm::RD_Click(int index) {
  shell::ReportDate_Click(index, quietDate_, DateTxt, [this] { PeriodLst_Click(); });
}

void ReportFrm::PAll_Click() {
  shell::ShellGlobals& g = shellGlobals();
  // With the flag up the click of each newly selected row is ignored; one call after the loop
  // settles the date for the whole selection.
  g.IsBusy = -1;
  // Hidden while the rows change, which spares a repaint for each of them.
  PeriodLst.SetVisible(false);
  for (int i = 0; i < PeriodLst.ListCount(); ++i) PeriodLst.SetSelected(i, true);
  PeriodLst.SetVisible(true);
  PeriodLst.SetTopIndex(PeriodLst.ListCount() - 1);
  // Must be cleared before the call below, or the handler would return at once and leave the old
  // date standing.
  g.IsBusy = 0;
  PeriodLst_Click();
  PeriodLst.SetFocus();
}

// Vendors matter only to the activity report and the 1099 forms. Sorting is offered for the
// invoice listing and the activity report, and for the check listing only when it prints accounts.
void ReportFrm::Check1_Click(int /*index*/) {
  const auto on = [this](int i) { return Check1(i).Value() == 1; };
  Fr(3).SetVisible(on(kVendorActivity) || on(k1099Forms));
  Check1(6).SetVisible(on(kInvoiceListing) || on(kVendorActivity) ||
                       (on(kCheckListing) && program_.cfg().PrintCheckListAccounts == 1));
}

// Brings the screen back to its idle state, after a run as well as on leaving. Ticks are cleared
// too, so a run does not leave its reports selected.
void ReportFrm::ResetControls() {
  DateTxt.SetEnabled(true);
  for (int i : {0, 1, 2}) Fr(i).SetEnabled(true);
  RD(0).SetEnabled(true);
  RD(1).SetEnabled(true);
  Fr(4).SetVisible(false);
  for (int i = 0; i <= 6; ++i) Check1(i).SetValue(0);
  // Comes after the ticks are cleared, so the vendors' frame ends up hidden whatever their click
  // handler did.
  Fr(3).SetVisible(false);
}

void ReportFrm::CmdPrint_Click() {
  ReportRunRequest q;
  bool any = false;
  // The non-short-circuit |= evaluates the assignment in all six rounds, so every tick is copied
  // even after the first one was found.
  for (int i = 0; i < 6; ++i) any |= (q.Ticked[static_cast<std::size_t>(i)] = Check1(i).Value() == 1);
  if (!any) return;
  shell::ShellGlobals& g = shellGlobals();
  shell::ReportOutputState& out = shell::reportOutput();
  const PayablesCfgRec c = program_.cfg();
  for (int i = 0; i < PeriodLst.ListCount() && i < static_cast<int>(periods_.size()); ++i) {
    if (PeriodLst.Selected(i)) q.Periods.push_back(periods_[static_cast<std::size_t>(i)]);
  }
  // A total equal to the limit is refused as well. The test stands before the controls are locked,
  // so the return leaves nothing to undo.
  if (selectedRecordTotal(q.Periods) >= kReportRecordLimit) {
    shell::ShowMsg("Selected periods exceed capacity, choose fewer periods.", 3, 2);
    return;
  }
  // Paired with the call that passes false near the end; a return added in between would leave the
  // screen locked.
  shell::HoldForReportRun(true);
  RD(0).SetEnabled(false);
  RD(1).SetEnabled(false);
  DateTxt.SetEnabled(false);
  for (int i : {1, 2, 0}) Fr(i).SetEnabled(false);
  // Holds list rows, not codes, and is collected before the vendors' frame gives way to the
  // progress.
  std::vector<std::int32_t> vendors;
  for (int i = 0; i < VendorLst.ListCount(); ++i) {
    if (VendorLst.Selected(i)) vendors.push_back(i);
  }
  Fr(3).SetVisible(false);
  Fr(4).SetVisible(true);
  shell::AttachProgress(Fr(4), ProgTxt);
  shell::ShowProgress(0.01, "Reading data");
  CmdAbort.SetFocus();
  // An abort left from an earlier run is cleared before this one can be stopped.
  out.AbortPrint = 0;
  repaint();

  forms::MenuItem* reportsMenu = menu("Reports");
  q.SortTicked = Check1(6).Value() == 1;
  q.SortKey = Reports.SortKey;
  if (runSortable(q.Ticked)) {
    // An unticked sort box empties the key; a ticked one asks for it. Without hooks nobody can be
    // asked, and the key already held in Reports stands.
    if (!q.SortTicked) {
      q.SortKey.clear();
    } else if (g.Hooks) {
      shell::InputRequest ask;
      ask.useChoices = true;
      // The Reports menu's tag remembers the last answer and offers it as the default; without the
      // menu the offer is "1".
      ask.defaultText = reportsMenu ? reportsMenu->Tag() : "1";
      const std::string answer = g.Hooks->AskInput(ask);
      if (answer.empty()) {
        // An empty answer counts as an abort, so the run is skipped but the clean-up below still
        // takes place.
        out.AbortPrint = -1;
      } else {
        q.SortKey = answer.substr(0, 1);
        if (reportsMenu) reportsMenu->SetTag(q.SortKey);
      }
    }
  }
  if (PrintType(2).Value()) {
    q.Output = ReportOutputKind::Mail;
  } else if (PrintType(1).Value()) {
    q.Output = ReportOutputKind::Screen;
  } else {
    q.Output = ReportOutputKind::Printer;
  }
  q.Owner = this;
  ReportRunResult result;
  result.Aborted = out.AbortPrint != 0;
  if (!result.Aborted) {
    // Configured again at this point because the settings may have changed since the screen was
    // activated.
    Reports.Configure(c, g.DataPath);
    Reports.DateText = DateTxt.Text();
    // The last row is the newest period, and the reports are told whether it is among those
    // chosen.
    Reports.LastPeriodSelected = PeriodLst.ListCount() > 0 && PeriodLst.Selected(PeriodLst.ListCount() - 1);
    Reports.SelectedVendors = vendors;
    // The year buttons select a column: the second button gives 1, anything else 0.
    Reports.Year1099Column = TY(1).Value() ? 1 : 0;
    Reports.RememberedSort = reportsMenu ? reportsMenu->Tag() : "1";
    result = RunPayablesReports(Reports, q, c, program_.state, g.DataPath);
  }
  shell::DetachProgress(ProgTxt);
  ResetControls();
  repaint();
  shell::HoldForReportRun(false);
  // A disabled check listing means there are no periods, so the vendor listing is ticked again as
  // on activation, ResetControls having just cleared it.
  if (Check1(kCheckListing).Enabled()) {
    Check1(kCheckListing).SetFocus();
  } else {
    Check1(kVendorListing).SetValue(1);
  }
  // Opened only after the hold is released and only when lines were produced, so an aborted or
  // empty run shows no viewer.
  if (q.Output == ReportOutputKind::Screen && !result.Aborted && result.Lines > 0) {
    std::string printer = rtrimText(c.ReportPrinter);
    shell::ShowTextReport(shell::mainWindowExists() ? &shell::mainWindow() : nullptr, printer);
  }
  // Both flags are shared with the other users of the report output and are left cleared for the
  // next run.
  out.AbortPrint = 0;
  out.ToMail = 0;
}

}  // namespace brisko::payables
