/*
 * Runs the report screen from its layout to the finished run. Activation erases the run state,
 * picks the customer list and fills the period list; clicks on periods and date options then meet
 * in PeriodLst_Click, which sets the report date. CmdPrint_Click checks the choices, locks the
 * screen, gathers them into a request for RunReceivablesReports and unlocks it afterwards. Rows of
 * PeriodLst match periods_ by index, and the caption of CmdSort tells which customer list is in
 * use. Two flags, inPeriodClick_ and quietDate_, mark changes the code itself makes to the
 * controls.
 */
#include "receivables/report_frm.h"

#include <QtWidgets/QApplication>
#include <filesystem>

#include "formats/receivables/period_files.h"
#include "library/customers/customer_routines.h"
#include "library/entry/entry_keys.h"
#include "library/lists/list_routines.h"
#include "platform/forms/menu_item.h"
#include "receivables/cfg_frm.h"
#include "receivables/chg_frm.h"
#include "receivables/cust_frm.h"
#include "receivables/receivables_program.h"
#include "receivables/report_run.h"
#include "runtime/data_file_name.h"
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

namespace brisko::receivables {

using shell::shellGlobals;

namespace {

constexpr int kHelpTopic = 1026;
// The full size, set again at each activation because Form_Deactivate brings the height down to 0.
constexpr int kReportWidth = 9330;
constexpr int kReportHeight = 5625;

// Gives null without a main window, so callers test the result before using it.
forms::MenuItem* menuIfShown(const char* name) {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu(name) : nullptr;
}

}  // namespace

// The frames come first because the controls after them are created on the frames' window handles.
// Handlers are assigned at the end, once the controls have their first values.
ReportFrm::ReportFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("ReportFrm", parent),
      Fr(this, "Fr", 0, 4),
      Ck(this, "Ck"),
      L1(Fr(1).hWnd(), "L1"),
      PeriodLst(Fr(1).hWnd(), "PeriodLst"),
      PAll(Fr(1).hWnd(), "PAll"),
      Label1(this, "Label1"),
      DateTxt(this, "DateTxt"),
      RD(this, "RD"),
      CustLst(Fr(2).hWnd(), "CustLst"),
      ZipLst(Fr(2).hWnd(), "ZipLst"),
      CmdSort(Fr(2).hWnd(), "CmdSort"),
      CmdAll(Fr(2).hWnd(), "CmdAll"),
      SelEMail(this, "SelEMail"),
      PrintType(this, "PrintType"),
      CmdPrint(Fr(3).hWnd(), "CmdPrint"),
      CmdPrinter(Fr(3).hWnd(), "CmdPrinter"),
      CmdPic(Fr(3).hWnd(), "CmdPic"),
      CmdHelp(Fr(3).hWnd(), "CmdHelp"),
      ProgTxt(Fr(4).hWnd(), "ProgTxt"),
      CmdAbort(Fr(4).hWnd(), "CmdAbort"),
      Pic(this, "Pic"),
      program_(program) {
  SetCaption("Report Printing");
  // Frames 2 and 4 start at the same corner: the progress frame takes the customer frame's place
  // during a run, so the two are not meant to be visible together.
  const int box[][4] = {{120, 60, 2940, 3720}, {3180, 60, 1620, 3720}, {4920, 1140, 4290, 2640},
                        {120, 3840, 9090, 1680}, {4920, 1140, 4290, 1320}};
  const char* captions[] = {"Select Reports", "Periods to Print", "Sorted by: CUSTOMER CODE", "", ""};
  for (int i = 0; i < 5; ++i) {
    Fr(i).SetCaption(captions[i]);
    Fr(i).Move(box[i][0], box[i][1], box[i][2], box[i][3]);
  }
  for (int k = 0; k < kReportBoxes; ++k) {
    forms::CheckBox& c = Ck.LoadIn(Fr(0).hWnd(), k);
    c.SetCaption(kReportBoxCaptions[static_cast<std::size_t>(k)]);
    // Boxes are 330 apart, so box 3 stands at 270 + 990 = 1260.
    c.Move(120, 270 + k * 330, 2760, 300);
  }
  L1.SetCaption("(periods ago)");
  L1.Move(120, 270, 1380, 255);
  PeriodLst.SetMultiSelect(forms::ListBox::vbMultiSelectExtended);
  PeriodLst.Move(120, 570, 1380, 2520);
  PAll.SetCaption("Selec&t All");
  PAll.Move(120, 3180, 1380, 405);
  Label1.SetCaption("Report Date:");
  Label1.Move(4920, 120, 1500, 255);
  DateTxt.SetMaxLength(20);
  DateTxt.Move(4920, 390, 4290, 315);
  shell::LoadDateOptions(RD, this, {4920, 780, 1560, 300, 1800, 0});
  // The two customer lists lie on the same spot; SortCustomerList shows one and hides the other.
  CustLst.SetMultiSelect(forms::ListBox::vbMultiSelectExtended);
  CustLst.Move(120, 270, 4050, 1425);
  ZipLst.SetMultiSelect(forms::ListBox::vbMultiSelectExtended);
  ZipLst.SetSorted(true);
  ZipLst.Move(120, 270, 4050, 1425);
  ZipLst.SetVisible(false);
  CmdSort.SetCaption("Sort by &Zip");
  CmdSort.Move(120, 1770, 1950, 375);
  CmdAll.SetCaption("Select &All");
  CmdAll.Move(2220, 1770, 1950, 375);
  for (int i : {1, 0}) {
    forms::CommandButton& b = SelEMail.LoadIn(Fr(2).hWnd(), i);
    b.SetCaption(i == 1 ? "Select E-Mail" : "Select Non E-Mail");
    b.Move(i == 1 ? 120 : 2220, 2190, 1950, 375);
  }
  shell::LoadOutputOptions(PrintType, Fr(3).hWnd(), {120, 60, 2400, 300, 0, 330});
  // The sort box belongs to the same array as the report boxes but sits in the output frame, and
  // stays hidden until Ck_Click finds a report ticked that can use it.
  forms::CheckBox& sort = Ck.LoadIn(Fr(3).hWnd(), kSortTransactions);
  sort.SetCaption(kReportBoxCaptions[kSortTransactions]);
  sort.Move(120, 1110, 2400, 300);
  sort.SetVisible(false);
  CmdPrint.SetCaption("Start &Printing / Sending");
  CmdPrint.Move(2760, 60, 3120, 465);
  CmdPrinter.SetCaption("Printer &Setup");
  CmdPrinter.Move(6060, 60, 1500, 405);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(7680, 60, 1290, 405);
  CmdPic.SetCaption("Select / &View Logo");
  CmdPic.Move(6060, 540, 2910, 405);
  ProgTxt.SetMaxLength(26);
  ProgTxt.SetLocked(true);
  ProgTxt.Move(120, 360, 4050, 330);
  CmdAbort.SetCaption("&Abort Printing / Sending");
  CmdAbort.Move(120, 810, 3000, 405);
  Fr(4).SetVisible(false);
  Pic.SetVisible(false);
  Move(0, 0, kReportWidth, kReportHeight);

  PeriodLst.Click = [this] { PeriodLst_Click(); };
  PAll.Click = [this] { PAll_Click(); };
  RD.Click = [this](int i) { RD_Click(i); };
  Ck.Click = [this](int i) { Ck_Click(i); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  CmdSort.Click = [this] { CmdSort_Click(); };
  SelEMail.Click = [this](int i) { SelEMail_Click(i); };
  CmdPic.Click = [this] { CmdPic_Click(); };
  shell::WireReportScreen({CmdPrinter, CmdAbort, CmdHelp, CmdAll, CustLst, DateTxt, kHelpTopic});
  // Assigned after WireReportScreen, which is also given CmdAll, so this handler is the one that
  // stays. It selects the rows of the hidden list as well as those of the visible one.
  CmdAll.Click = [this] {
    shell::SelectAllRows(CustLst);
    shell::SelectAllRows(ZipLst);
  };
  CustLst.Click = [this] { listClicked(false); };
  ZipLst.Click = [this] { listClicked(true); };
  ZipLst.KeyPress = [this](int& key) { shell::ListTypeAhead(ZipLst, key, false); };
  // The type-ahead text is shared through the shell globals; emptying it on focus keeps letters
  // typed elsewhere from being continued in this list.
  ZipLst.GotFocus = [] { shellGlobals().TypeAheadText.clear(); };
  CustLst.GotFocus = [] { shellGlobals().TypeAheadText.clear(); };
}

void ReportFrm::Form_Load() {
  shell::SetupChildForm(*this);
  // RD_Click passes this flag on, which marks the first setting of the options as not made by the
  // user.
  quietDate_ = true;
  RD(0).SetValue(true);
  PrintType(0).SetValue(true);
  quietDate_ = false;
  SETTABSTOP(ZipLst.hWnd(), 35, 85);
  SETTABSTOP(CustLst.hWnd(), 60, 0);
  SETHSCROLL(ZipLst.hWnd(), 450);
  SETHSCROLL(CustLst.hWnd(), 450);
}

void ReportFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  const ReceivablesCfgRec c = program_.cfg();
  // Leaving collapsed the screen; the shell fits it to the window from its full size.
  Move(Left(), Top(), kReportWidth, kReportHeight);
  // Erasing replaces the whole state, so the buckets must be built after it, sized for the present
  // number of customers.
  State.erase();
  State.Buckets = AgingBuckets(program_.CustomerCount);
  shell::EnableMainMenu("Reports", false);
  g.ActiveScreen = "Rep";
  SortCustomerList(c.CustomerListByZip != 0);
  Fr(4).SetVisible(false);
  ResetControls();
  Ck(kPostedSummary).SetEnabled(c.PostingEnabled != 0);
  logo_ = configuredLogo(c.StatementLayoutFile, c.StatementLogoPath, c.StatementLogoFile);
  Pic.Cls();
  shell::BusyOff();
  // Without customers, or without any transactions to report, the user is sent to the screen where
  // they are entered, and the period list is left unfilled.
  if (program_.CustomerCount < 1) {
    shell::ShowMsg("Enter a customer first", 3);
    shell::ShowScreen(*program_.custFrm());
    return;
  }
  if (program_.TransactionCount() < 1 && !std::filesystem::exists(findDataFile(g.DataPath, TransFileName(c.PeriodBack + 1)))) {
    shell::ShowMsg("Enter charges and payments", 3);
    shell::ShowScreen(*program_.chgFrm());
    return;
  }
  PeriodLst.Clear();
  // Rows are added in the order of periods_, and later code uses a row number as an index into it;
  // sorting or filtering the list alone would pair rows with wrong dates and counts.
  periods_ = listReportPeriods(g.DataPath, c, g.LongDateFmt);
  for (const ReportPeriodRow& p : periods_) {
    PeriodLst.AddItem(p.text);
    PeriodLst.SetItemData(PeriodLst.NewIndex(), p.period);
  }
  if (!periods_.empty()) {
    PeriodLst.SetListIndex(0);
    PeriodLst.SetSelected(0, true);
  }
  // Called directly so that the date is filled in even when no period is listed; it is then
  // today's date.
  PeriodLst_Click();
  if (c.AgingDays != 0) DateTxt.SetFocus();
}

void ReportFrm::Form_Deactivate() {
  // Height 0 is the collapsed form. The logo, periods and run state are released here and built
  // again by Form_Activate.
  SetHeight(0);
  ResetControls();
  Pic.Cls();
  logo_.reset();
  shell::EnableMainMenu("Reports", true);
  State.erase();
  periods_.clear();
  shellGlobals().ActiveScreen.clear();
}

void ReportFrm::Form_QueryUnload(int& cancel, int unloadMode) { shell::ReportScreenQueryUnload(cancel, unloadMode); }

void ReportFrm::PeriodLst_Click() {
  // Trimming the selection or switching a date option below can lead back here through the click
  // handlers; the flag ends such a nested call at once.
  if (inPeriodClick_) return;
  shell::ShellGlobals& g = shellGlobals();
  inPeriodClick_ = true;
  shell::KeepOneBlock(PeriodLst);
  // The aging is built again at the next run.
  State.Buckets = AgingBuckets(program_.CustomerCount);
  // The first selected row is the newest of the block, so a block of several periods is dated by
  // its newest one.
  const int f = shell::FirstSelected(PeriodLst);
  if (f < 0 || f >= static_cast<int>(periods_.size())) {
    DateTxt.SetText(formatDate(today(), g.DateFmt));
  } else {
    const std::string label = periods_[static_cast<std::size_t>(f)].label;
    if (!RD(0).Enabled()) {
      DateTxt.SetText(label);
    } else if (f == 0 && PeriodLst.List(0) == "Current") {
      // For the open period the date option decides: today's date with RD(1), else the period's
      // label. A stored choice of 1 switches RD(1) on and leaves the text to its click handling.
      if (RD(1).Value()) {
        DateTxt.SetText(formatDate(today(), g.LongDateFmt));
      } else if (g.Config.integer(shell::CfgInt::ReportDateChoice) == 1) {
        RD(1).SetValue(true);
      } else {
        DateTxt.SetText(label);
      }
    } else {
      // An earlier period is dated at its end; the stored choice stays as it was.
      if (!RD(0).Value()) {
        // IsBusy goes back to the value it had, not to 0, because this may run while the program
        // is already busy.
        const std::int16_t busy = g.IsBusy;
        g.IsBusy = -1;
        quietDate_ = true;
        RD(0).SetValue(true);
        quietDate_ = false;
        g.IsBusy = busy;
      }
      DateTxt.SetText(rtrimText(label));
    }
  }
  inPeriodClick_ = false;
}

void ReportFrm::RD_Click(int index) {
  shell::ReportDate_Click(index, quietDate_, DateTxt, [this] { PeriodLst_Click(); });
}

void ReportFrm::PAll_Click() {
  // With the flag raised, clicks caused by selecting the rows do nothing; the single call
  // afterwards does the work once for the whole selection.
  inPeriodClick_ = true;
  shell::SelectAllRows(PeriodLst);
  inPeriodClick_ = false;
  PeriodLst_Click();
}

void ReportFrm::Ck_Click(int /*index*/) {
  const auto on = [this](int i) { return Ck(i).Value() == 1; };
  // During a run the progress frame covers the customer frame's place, so a changed tick must not
  // bring that frame back.
  if (Fr(4).Visible()) return;
  Fr(2).SetVisible(on(kStatements) || on(kCustomerListing) || on(kCustomerActivity));
  Ck(kSortTransactions)
      .SetVisible(on(kStatements) || on(kChargesPayments) || on(kArLedger) || on(kSalesSummary) ||
                  on(kCustomerActivity));
}

// The caption names the order the button would switch to: a capital Z in it means the code list is
// showing. Any rewording must keep Z out of the "Code" caption and in the "Zip" one.
bool ReportFrm::codeListShown() const { return CmdSort.Caption().find('Z') != std::string::npos; }

void ReportFrm::SortCustomerList(bool byZip) {
  const std::string last = rtrimText(program_.LastCustomerCode);
  // -1 stands for no last customer. It matches no row of the code list, and the first row is then
  // selected there.
  const std::int32_t position = last.empty() ? -1 : ARCUSTARRAYPOS(last);
  ZipLst.SetVisible(byZip);
  CustLst.SetVisible(!byZip);
  CmdSort.SetCaption(byZip ? "&Sort by Code" : "&Sort by Zip");
  Fr(2).SetCaption(byZip ? "Sorted by: ZIP CODE" : "Sorted by: CUSTOMER CODE");
  forms::ListBox& list = byZip ? ZipLst : CustLst;
  int target = 0;
  if (byZip) {
    // ZIP rows carry the customer's position in the code list as item data, so the row has to be
    // searched for; in the code list the position is the row itself.
    for (int i = 0; i < ZipLst.ListCount(); ++i) {
      if (ZipLst.ItemData(i) == position) {
        target = i;
        break;
      }
    }
  } else if (position >= 0 && position < CustLst.ListCount()) {
    target = position;
  }
  if (list.ListCount() > 0) shell::SelectListRow(list, target);
  // The order is stored in the settings, from which Form_Activate takes it next time.
  ReceivablesCfgRec c = program_.cfg();
  c.CustomerListByZip = byZip ? 1 : 0;
  program_.setCfg(c);
}

void ReportFrm::CmdSort_Click() {
  // Read before the call, because SortCustomerList changes the caption this depends on.
  const bool toZip = codeListShown();
  SortCustomerList(toZip);
  (toZip ? ZipLst : CustLst).SetFocus();
}

void ReportFrm::listClicked(bool zip) {
  shellGlobals().TypeAheadText.clear();
  const forms::ListBox& list = zip ? ZipLst : CustLst;
  const int row = list.ListIndex();
  if (row < 0) return;
  // A ZIP row is turned into its code-list row, since the customer code is taken from the first 10
  // characters of that list's text.
  const int codeRow = zip ? ZipLst.ItemData(row) : row;
  if (codeRow < 0 || codeRow >= CustLst.ListCount()) return;
  program_.LastCustomerCode = rtrimText(CustLst.List(codeRow)).substr(0, 10);
}

void ReportFrm::SelEMail_Click(int index) {
  forms::ListBox& list = shownList();
  // Hidden while the selection changes, so that the rows are not redrawn one by one.
  list.SetVisible(false);
  ARSELECTEMAIL(list.hWnd(), index, codeListShown() ? -1 : 0);
  list.SetVisible(true);
  list.SetFocus();
}

void ReportFrm::CmdPic_Click() {
  // The layout's file name decides, in any letter case: without "PLAIN" in it there is no place
  // for a logo.
  if (upperText(program_.cfg().StatementLayoutFile).find("PLAIN") == std::string::npos) {
    shell::ShowMsg("Logos can only be printed on plain paper statements.", 3, 2);
    return;
  }
  shell::ShowScreen(*program_.cfgFrm());
  shell::BusyOff();
  // Setting the button's value acts as a press, so the settings screen has to be shown first.
  program_.cfgFrm()->CmdLogo.SetValue(true);
}

void ReportFrm::ResetControls() {
  // Hidden before the boxes are cleared, because Ck_Click does nothing while this frame is
  // visible.
  Fr(4).SetVisible(false);
  for (int i : {0, 1, 3}) Fr(i).SetEnabled(true);
  RD(0).SetEnabled(true);
  RD(1).SetEnabled(true);
  DateTxt.SetEnabled(true);
  for (int i = 0; i <= kSortTransactions; ++i) Ck(i).SetValue(0);
  Fr(2).SetVisible(false);
  Ck(kSortTransactions).SetVisible(false);
}

// Choices are checked first, while returning is still harmless. Once HoldForReportRun(true) is
// called, every path must run on to the end, where the hold is released and the controls are
// reset.
void ReportFrm::CmdPrint_Click() {
  shell::ShellGlobals& g = shellGlobals();
  shell::ReportOutputState& out = shell::reportOutput();
  ReportRunRequest q;
  for (int i = 0; i <= kSortTransactions; ++i) q.ticked[static_cast<std::size_t>(i)] = Ck(i).Value() == 1;
  State.ReportCount = 0;
  // Counts the report boxes alone; ticking just the transaction sort starts nothing.
  for (int i = 0; i < kReportBoxes; ++i) State.ReportCount += q.ticked[static_cast<std::size_t>(i)];
  if (agesBalances(q.ticked) && !reportDateValue(DateTxt.Text(), g.DateFmt)) {
    shell::ShowMsg("Enter a valid Report Date", 16);
    DateTxt.SetFocus();
    BKSHIGHLIGHT(DateTxt.hWnd());
    return;
  }
  if (State.ReportCount == 0) return;
  q.firstSelected = shell::FirstSelected(PeriodLst);
  q.lastSelected = shell::LastSelected(PeriodLst);
  std::int64_t total = 0;
  // With no period selected r starts below 0 and the total stays 0. A total of 32760 records
  // passes and 32761 is refused, which leaves room for the empty record at the end.
  for (int r = q.firstSelected; r >= 0 && r <= q.lastSelected; ++r) total += periods_[static_cast<std::size_t>(r)].count;
  if (total >= kReportRecordLimit) {
    shell::ShowMsg("Selected periods exceed report capacity, choose fewer periods.", 3, 2);
    return;
  }

  shell::HoldForReportRun(true);
  out.AbortPrint = 0;
  shell::AttachProgress(Fr(4), ProgTxt);
  const bool zipShown = !codeListShown();
  Fr(2).SetVisible(false);
  for (int i : {0, 1, 3}) Fr(i).SetEnabled(false);
  RD(0).SetEnabled(false);
  RD(1).SetEnabled(false);
  DateTxt.SetEnabled(false);
  Fr(4).SetVisible(true);
  shell::ShowProgress(0.01, "Reading data");
  CmdAbort.SetFocus();

  forms::ListBox& shown = zipShown ? ZipLst : CustLst;
  State.CustomerSelection.clear();
  for (int i = 0; i < shown.ListCount(); ++i) {
    // Adding 1 lets position 0 carry a sign: position 7 becomes 8 when selected and -8 when not.
    const std::int32_t entry = (zipShown ? ZipLst.ItemData(i) : i) + 1;
    State.CustomerSelection.push_back(shown.Selected(i) ? entry : -entry);
  }
  q.selectedCount = FINDLBSELCOUNT(shown.hWnd());
  // With a single customer selected, that customer's e-mail address goes with the request; the
  // entry less 1 is the position again.
  if (q.selectedCount == 1) {
    for (const std::int32_t entry : State.CustomerSelection) {
      if (entry <= 0) continue;
      CustomerRec c;
      ARGETCUST(entry - 1, c);
      q.activityAddress = rtrimText(c.EmailAddress);
    }
  }
  forms::MenuItem* reportsMenu = menuIfShown("Reports");
  if (listsRecords(q.ticked) && q.ticked[kSortTransactions] && g.Hooks) {
    shell::InputRequest ask;
    ask.useChoices = true;
    ask.upperCase = true;
    // The Reports menu item's tag keeps the last sort answer and offers it as the next default.
    ask.defaultText = reportsMenu ? reportsMenu->Tag() : "1";
    const std::string answer = g.Hooks->AskInput(ask);
    if (answer.empty()) {
      // An empty answer cancels by raising the abort flag instead of returning, so the screen is
      // still unlocked below.
      out.AbortPrint = -1;
    } else {
      q.sortKey = answer.substr(0, 1);
      if (reportsMenu) reportsMenu->SetTag(q.sortKey);
    }
  }
  q.rows = periods_;
  q.output = PrintType(2).Value() ? ReportOutputKind::Mail
             : PrintType(1).Value() ? ReportOutputKind::Screen
                                    : ReportOutputKind::Printer;
  q.reportDate = DateTxt.Text();
  // The request points into logo_, which must therefore stay set until the run has returned.
  if (logo_) q.logo = {&logo_->picture, logo_->widthTwips, logo_->heightTwips};
  q.owner = this;
  ReportRunResult result;
  // Starts as aborted, so a run cancelled at the sort question shows no text report.
  result.aborted = true;
  if (out.AbortPrint == 0) result = RunReceivablesReports(State, q);

  shell::DetachProgress(ProgTxt);
  ResetControls();
  shell::HoldForReportRun(false);
  Ck(kStatements).SetFocus();
  if (result.toText && !result.aborted && result.lines > 0) {
    ReceivablesCfgRec c = program_.cfg();
    std::string printer = rtrimText(c.ReportPrinter);
    shell::ShowTextReport(shell::mainWindowExists() ? &shell::mainWindow() : nullptr, printer);
    // The settings are read again after the text report, so that changes made meanwhile survive
    // and ReportPrinter alone is replaced.
    c = program_.cfg();
    c.ReportPrinter = printer;
    program_.setCfg(c);
  }
  // This output state is shared through the shell, so the run's flags are cleared before other
  // code uses it.
  out.AbortPrint = 0;
  out.ToMail = 0;
  out.ToPrinter = 0;
}

}  // namespace brisko::receivables
