/*
 * Shows thirteen transactions at a time around a cursor record and edits the period breaks there.
 * The scroll bar's value is the record number, and showRows turns it into the rows, the status
 * text and p_, the period that the Combine buttons act on. Commands take a copy of the table from
 * periods(), let the functions in period_break_edits change the copy, store it with setPeriods and
 * finish in CommitBreaks, which saves and redraws. Until setPeriods runs, a refused or cancelled
 * command has changed nothing. The undo of a new year works on the program's own state instead, so
 * its handler reads the periods again afterwards.
 */
#include "ledger/pchange_frm.h"

#include <algorithm>

#include "ledger/ledger_program.h"
#include "ledger/period_break_edits.h"
#include "ledger/period_trn_source.h"
#include "ledger/year_commands.h"
#include "library/checks/amount_words.h"
#include "library/frame/help.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

constexpr int kRows = 13;
// Rows count from 0, so seven records show above the cursor and five below it.
constexpr int kPChangeCursorRow = 7;
constexpr int kPChangeRowHeight = 255;
constexpr int kPChangeFormWidth = 8865;
constexpr const char* kNeedsReset = "Choose the AUTO RESET option first.";
constexpr int kPChangeHelpTopic = 1041;

// Column k's left edge and width.
struct Column {
  int left, width;
};
// Entry 0 is a filler, so that the column numbers 1 to 5 used in the Row indexes also index this
// table.
constexpr Column kColumns[] = {{0, 0}, {120, 2415}, {2595, 705}, {3360, 1095}, {4515, 615}, {5190, 1275}};

// Gives null when there is no main window, so callers test the result before using it.
forms::MenuItem* changeBreaksItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu(kChangeBreaksMenu) : nullptr;
}

void showHelp() {
  std::string file = shellGlobals().HelpFile;
  SHOWHELP(shell::mainWindowExists() ? &shell::mainWindow() : nullptr, file, 1, kPChangeHelpTopic);
}

}  // namespace

PChange::PChange(LedgerProgram& program, QWidget* parent)
    : forms::Form("PChange", parent),
      Row(this, "Row"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      StatusLbl(this, "StatusLbl"),
      CmdNewHere(this, "CmdNewHere"),
      CmdAutoReset(this, "CmdAutoReset"),
      CmdCombineNext(this, "CmdCombineNext"),
      CmdRemoveAll(this, "CmdRemoveAll"),
      CmdCombinePrior(this, "CmdCombinePrior"),
      CmdUndoYear(this, "CmdUndoYear"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption("Change Period Breaks");
  const int gridHeight = kRows * kPChangeRowHeight;
  EditBox.Move(60, 60 + kPChangeCursorRow * kPChangeRowHeight - 30, 6465, kPChangeRowHeight + 45);
  for (int r = 0; r < kRows; ++r) {
    for (int k = 1; k <= 5; ++k) {
      forms::Label& label = Row.Load(r * 10 + k);
      label.Move(kColumns[k].left, 120 + r * kPChangeRowHeight, kColumns[k].width, kPChangeRowHeight - 15);
      // Descriptions come from the data, and an ampersand in one has to show as itself and not
      // underline the next letter.
      label.SetUseMnemonic(false);
      if (k == 5) label.SetAlignment(forms::Label::vbRightJustify);
      // The cursor row shares its place with EditBox, so its labels are raised to keep the frame
      // from covering them.
      if (r == kPChangeCursorRow) label.ZOrder(0);
    }
  }
  VScroll1.Move(6585, 120, 255, gridHeight);
  // The lowest value is 1 because the scroll position is used directly as a record number.
  VScroll1.SetMin(1);
  // A page is one less than the thirteen rows, so one record stays in view from page to page.
  VScroll1.SetLargeChange(12);
  StatusLbl.Move(6960, 120, 1785, gridHeight);
  StatusLbl.SetUseMnemonic(false);
  StatusLbl.SetWordWrap(true);

  const int top = 240 + gridHeight;
  struct Button {
    forms::CommandButton& button;
    const char* caption;
    int left, top;
  } buttons[] = {
      {CmdNewHere, "Start a New Period &Here", 120, top},
      {CmdAutoReset, "&Auto Reset Period Breaks", 120, top + 480},
      {CmdCombineNext, "Combine With &Next Period", 3000, top},
      {CmdRemoveAll, "Remove All Period Breaks", 3000, top + 480},
      {CmdCombinePrior, "Combine With &Prior Period", 5880, top},
      {CmdUndoYear, "Undo 'Start a New Year'", 5880, top + 480},
      {CmdHelp, "Help", 5880, top + 960},
  };
  for (const Button& b : buttons) {
    b.button.SetCaption(b.caption);
    b.button.Move(b.left, b.top, 2760, 405);
  }
  Move(0, 0, kPChangeFormWidth, top + 1500);

  VScroll1.Change = [this] { VScroll1_Change(); };
  // Dragging the thumb runs the same handler as a finished move, so the rows follow the drag.
  VScroll1.Scroll = [this] { VScroll1_Change(); };
  CmdNewHere.Click = [this] { CmdNewHere_Click(); };
  CmdAutoReset.Click = [this] { CmdAutoReset_Click(); };
  CmdCombineNext.Click = [this] { combine(true); };
  CmdCombinePrior.Click = [this] { combine(false); };
  CmdRemoveAll.Click = [this] { CmdRemoveAll_Click(); };
  CmdUndoYear.Click = [this] {
    if (!UndoNewYear(program_, count_)) return;
    const LedgerPeriods s = periods();
    count_ = periodCount(s.breaks);
    p_ = s.currentPeriod;
    if (s.trnCount > 0) VScroll1.SetMax(s.trnCount);
    CommitBreaks();
  };
  CmdHelp.Click = [] { showHelp(); };
}

// Puts the table and the current period from the settings together with the program's live record
// count. The result is a copy, and editing it has no effect until it goes through setPeriods.
LedgerPeriods PChange::periods() const {
  const LedgerCfgRec cfg = program_.ledgerCfg();
  return LedgerPeriods{cfg.PeriodBreaks, cfg.CurrentPeriod, program_.TrnCount};
}

// Stores the three values together, since the last break and the record count have to agree, and
// refreshes count_. It does not save; callers go on to CommitBreaks or call SaveConfig themselves.
void PChange::setPeriods(const LedgerPeriods& state) {
  LedgerCfgRec cfg = program_.ledgerCfg();
  cfg.PeriodBreaks = state.breaks;
  cfg.CurrentPeriod = state.currentPeriod;
  program_.setLedgerCfg(cfg);
  program_.TrnCount = state.trnCount;
  count_ = periodCount(state.breaks);
}

void PChange::Form_Load() {
  shell::SetupChildForm(*this);
  forms::MenuItem* item = changeBreaksItem();
  if (item) item->SetEnabled(false);
  shell::SetStatusText("");
  Form_Resize();
  const LedgerPeriods s = periods();
  count_ = periodCount(s.breaks);
  if (s.trnCount == 0) {
    showRows(0);
  } else {
    VScroll1.SetMax(s.trnCount);
    // Setting a scroll bar to the value it already has raises no Change. With a single record the
    // value may already be 1, so the rows are then drawn directly.
    if (VScroll1.Value() == s.trnCount) {
      VScroll1_Change();
    } else {
      VScroll1.SetValue(s.trnCount);
    }
  }
  // The tag sits on the menu item and not on this form, so the help comes up unasked only while
  // the tag is empty, even if the form is loaded again.
  if (item && item->Tag().empty()) {
    item->SetTag("1");
    // Unasked help: nothing to say when none is installed.
    if (helpPageInstalled(shellGlobals().HelpFile)) showHelp();
  }
}

void PChange::Form_Resize() {
  if (shell::mainWindowExists() && parentWidget() == shell::mainWindow().WorkArea()) {
    // The spare width is held at 0 or more before halving, so a form wider than the window starts
    // at the left edge and not beyond it.
    SetLeft(std::max(0, shell::mainWindow().ClientWidth() - Width()) / 2);
  }
}

void PChange::VScroll1_Change() { showRows(VScroll1.Value()); }

// Row r shows record position - 7 + r: at position 20 the rows run from record 13 to record 25.
// Position 0, used for an empty file, blanks them all.
void PChange::showRows(std::int32_t position) {
  const LedgerPeriods s = periods();
  const shell::ShellGlobals& g = shellGlobals();
  // When no period covers the position, p_ keeps its last value.
  if (const int p = periodAtPosition(s.breaks, position)) p_ = p;
  FileTrnSource source(program_.TrnFile);
  LedgerTrnRec rec;
  for (int r = 0; r < kRows; ++r) {
    const std::int32_t n = position - kPChangeCursorRow + r;
    // The range tests come first, so records outside the live ones are not read. A failed read
    // blanks the row in the same way.
    const bool shown = s.trnCount > 0 && n >= 1 && n <= s.trnCount && source.read(n, rec);
    Row(r * 10 + 1).SetCaption(shown ? rec.Description : "");
    Row(r * 10 + 2).SetCaption(shown ? rec.Reference : "");
    Row(r * 10 + 3).SetCaption(shown ? formatDate(rec.TrnDate, g.DateFmt) : "");
    Row(r * 10 + 4).SetCaption(shown ? rec.Account : "");
    Row(r * 10 + 5).SetCaption(shown ? formatNumber(rec.Amount, "0.00") : "");
  }
  // An empty status means that the table does not cover this record, and the user is pointed to
  // the reset.
  const std::string status = breakStatusText(s, position);
  StatusLbl.SetCaption(status.empty() ? kNeedsReset : status);
}

// The common end of the edits, called once the new table is in the program. A failed save is
// reported, but the screen is still redrawn and the busy state ended.
void PChange::CommitBreaks() {
  if (FileError err = shell::SaveConfig()) {
    shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text, 3);
  }
  const LedgerPeriods s = periods();
  setEnabled(true);
  if (s.trnCount > 0) VScroll1.SetMax(s.trnCount);
  // The cursor may not have moved although the breaks did, so the rows are drawn without waiting
  // for a Change.
  showRows(VScroll1.Value());
  VScroll1.SetFocus();
  shell::BusyOff();
}

void PChange::CmdNewHere_Click() {
  LedgerPeriods s = periods();
  const std::int32_t position = VScroll1.Value();
  switch (StartNewPeriodHere(s, position)) {
    case NewPeriodHere::NoRecords:
      return;
    case NewPeriodHere::TooManyPeriods:
      shell::ShowMsg("The maximum is 15 accounting periods each year", 3);
      return;
    case NewPeriodHere::AlreadyStart:
      shell::ShowMsg("This is already the start of a period", 3);
      return;
    case NewPeriodHere::Done:
      break;
  }
  // For a break before record 16 in a period of records 11 to 25, this adds up records 16 to 25.
  // An answer other than 1 drops the edited copy and leaves the program's table alone.
  const Currency sum = newPeriodSum(FileTrnSource(program_.TrnFile), periods().breaks, position);
  if (!sum.isZero() &&
      shell::ShowMsg("The new period would be out of balance by:\n" + PUSING(sum) +
                         "\n\nDo you want to continue?",
                     0) != 1) {
    return;
  }
  shell::BusyOn();
  setPeriods(s);
  CommitBreaks();
}

// Both buttons act on p_, the period showRows last found under the cursor.
void PChange::combine(bool withNext) {
  LedgerPeriods s = periods();
  switch (withNext ? CombineWithNext(s, p_) : CombineWithPrior(s, p_)) {
    case Combine::NoRecords:
      return;
    case Combine::LastPeriod:
      shell::ShowMsg("This is the last period", 3);
      return;
    case Combine::FirstPeriod:
      shell::ShowMsg("This is the first period", 3);
      return;
    case Combine::Done:
      break;
  }
  shell::BusyOn();
  setPeriods(s);
  CommitBreaks();
}

void PChange::CmdRemoveAll_Click() {
  if (shell::ShowMsg("This selection will clear the period breaks, combining the transactions into "
                     "a single period.\n\nContinue?",
                     0, 0, 1, true) != 1) {
    return;
  }
  LedgerPeriods s = periods();
  CombineOnePer(s);
  setPeriods(s);
  p_ = 1;
  if (s.trnCount > 0) {
    // The maximum is set before the value, so that the last record is within the bar's range when
    // the cursor goes there.
    VScroll1.SetMax(s.trnCount);
    VScroll1.SetValue(s.trnCount);
  }
  CommitBreaks();
}

void PChange::CmdAutoReset_Click() {
  if (shell::ShowMsg("This selection will reset the period breaks based upon the TRN dates.\n\nContinue?",
                     0, 0, 1, true) != 1) {
    return;
  }
  LedgerPeriods s = periods();
  // With no live records there is nothing to browse, so the single empty period is stored and
  // saved here and the background screen replaces this one, without CommitBreaks.
  if (AutoResetBreaks(FileTrnSource(program_.TrnFile), s) == AutoReset::EmptyFile) {
    setPeriods(s);
    shell::ShowMsg("The transaction file is empty. Reset is not possible.", 3);
    shell::SaveConfig();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  shell::BusyOn();
  setPeriods(s);
  p_ = s.currentPeriod;
  VScroll1.SetMax(s.trnCount);
  VScroll1.SetValue(s.trnCount);
  CommitBreaks();
}

// Leaving the screen unloads it, which is also how its menu item becomes available again.
void PChange::Form_Deactivate() { Unload(); }

void PChange::Form_QueryUnload(int& cancel, int unloadMode) {
  // Only closing from the window's own control menu is turned into a switch to the background
  // screen; other unloads go ahead.
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void PChange::Form_Unload(int& /*cancel*/) {
  if (forms::MenuItem* item = changeBreaksItem()) item->SetEnabled(true);
  program_.ShowWhereAmI(false);
}

}  // namespace brisko::ledger
