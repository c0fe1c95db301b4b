/*
 * Adds balances, deletion, renumbering and clearing of the year to the shell's chart screen,
 * working directly on the program's chart. balances_ runs parallel to the chart, with the total at
 * index 0, and is empty while the column is off, so whatever moves accounts must move or rebuild
 * it too. Changes that reach other files go through the account file routines before the chart
 * itself is altered. On leaving, the chart is sorted by number and saved.
 */
#include "ledger/coa_frm.h"

#include <QtGui/QHideEvent>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/account_files.h"
#include "ledger/ledger_program.h"
#include "ledger/period_trn_source.h"
#include "ledger/trn_entry.h"
#include "library/dialogs/message_box.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/lists/list_routines.h"
#include "library/paths/file_tests.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/register_parts.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::GridState;
using shell::kCursorRow;
using shell::kGridPage;
using shell::kGridRows;
using shell::shellGlobals;

namespace {

constexpr int kCoaWidth = 8805;
constexpr int kCoaHeight = 5640;
constexpr int kCoaGridTop = 660;
constexpr int kCoaRowHeight = 255;
constexpr int kListHeight = 1230;

// Null until ShowCoaFrm makes the screen, which is then kept and reused.
std::unique_ptr<CoaFrm>& coaScreenHolder() {
  static std::unique_ptr<CoaFrm> screen;
  return screen;
}

forms::MenuItem* coaMenu() { return shell::mainWindow().FindMenu("Coa"); }

}  // namespace

CoaFrm::CoaFrm(LedgerProgram& program, QWidget* workArea)
    : shell::ChartScreen("CoaFrm", workArea, program.chart, "Coa"),
      CmdDelete(this, "CmdDelete"),
      BalFrame(this, "BalFrame"),
      BalOp(this, "BalOp"),
      program_(program) {
  listHeight_ = kListHeight;
  shell::ChartGridLayout g;
  g.columns = 7;
  // Entry 0 is a filler, so columns count from 1. Column 1 runs from 120 for 600, and column 2
  // starts where it ends, at 720.
  g.left = {0, 120, 720, 1260, 1860, 2400, 3420, 5700};
  g.width = {0, 600, 540, 600, 540, 900, 2240, 1080};
  g.top = kCoaGridTop;
  g.rowHeight = kCoaRowHeight;
  g.frameWidth = 6750;
  g.scrollLeft = 6840;
  g.hintWidth = 8560;
  layOutGrid(g);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdAdd, "&Add"}, {&CmdIns, "&Insert"}, {&CmdDelete, "&Delete"}, {&CmdHelp, "&Help"}};
  int top = kCoaGridTop;
  // The four buttons stand at 660, 1140, 1620 and 2100. The loop leaves top at 2580, and the
  // balance frame follows at 2700.
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(7200, top, 1300, 375);
    top += 480;
  }
  BalFrame.SetCaption("Display Balances");
  BalFrame.Move(7140, top + 120, 1620, 1140);
  static const char* const kModes[] = {"Current", "YTD", "Off"};
  for (int i = 0; i < 3; ++i) {
    forms::OptionButton& o = BalOp.LoadIn(BalFrame.hWnd(), i);
    o.SetCaption(kModes[i]);
    o.Move(120, 240 + i * 280, 1200, 270);
  }
  // Set before Click is assigned below, so choosing the starting mode does not call showBalances.
  BalOp(2).SetValue(true);

  CmdDelete.Click = [this] { deleteAccount(); };
  // The buttons stand in another order than the mode numbers: index 0 is mode 1, index 1 is mode 2
  // and index 2 is mode 0. A button that is not on is ignored.
  BalOp.Click = [this](int index) {
    if (!suppress_ && BalOp(index).Value()) showBalances(index == 0 ? 1 : index == 1 ? 2 : 0);
  };
}

CoaFrm::~CoaFrm() = default;

// Asked before an account is deleted or the year cleared. Any answer but 0 from PROGRAMISOPEN
// stops both.
bool CoaFrm::chartFree() { return PROGRAMISOPEN(dataPath(), 2) == 0; }

// ---- loading and painting

void CoaFrm::Form_Load() {
  shell::SetupChildForm(*this);
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kCoaWidth) / 2), 0, kCoaWidth, kCoaHeight);
  balances_.clear();
  balanceMode_ = 0;
  // Putting the option back to Off must not run showBalances, which would scroll the grid before
  // loadGrid has filled it.
  suppress_ = true;
  BalOp(2).SetValue(true);
  suppress_ = false;
  L(6).SetCaption("");
  loadGrid();
}

std::optional<Currency> CoaFrm::rowBalance(std::int32_t n) const {
  // No value, as opposed to a balance of zero, means that the column is off or the row lies past
  // the last account.
  if (balances_.empty() || static_cast<std::size_t>(n) >= balances_.size()) return std::nullopt;
  return balances_[static_cast<std::size_t>(n)];
}

void CoaFrm::accountInserted(std::int32_t at) {
  // The new account gets a zero at its own position, which shifts the later balances along with
  // their accounts.
  if (!balances_.empty()) balances_.insert(balances_.begin() + at, Currency{});
}

void CoaFrm::browseButtons(bool on) { CmdDelete.SetEnabled(on); }

void CoaFrm::storeEdit(const LedgerCoaRec& old, const LedgerCoaRec& account) {
  // Compared padded, so a difference in trailing spaces alone is not taken for a new number.
  const bool renumbered = padAccount(old.Account) != padAccount(account.Account);
  // The other files are changed first. If that fails the edit is dropped and the chart keeps the
  // old number, in step with them.
  if (renumbered && !renumberEverywhere(old.Account, account.Account)) {
    grid_->cancelEdit();
    return;
  }
  if (!grid_->commitEdit(account)) shell::ShowFileError(source_->lastError());
  if (renumbered) {
    // A new number can move the account to another place in the chart, and the totals are held by
    // position.
    if (balanceMode_ != 0) buildTotals();
    fullScroll(source_->placed());
  }
}

bool CoaFrm::mayEdit(int column, std::int32_t rec) {
  LedgerCoaRec a;
  source_->read(rec, a);
  // The column is tested first because ytdBalance may have to read the year's transactions, which
  // would slow down edits in the other columns.
  if (column == 4 && a.isEntryAccount() && ytdBalance(rec) != Currency{}) {
    shell::ShowMsg(titleChangeRefusal(a), 3, 0, 1, true);
    return false;
  }
  return true;
}

Currency CoaFrm::ytdBalance(int position) {
  // Only mode 2 holds year-to-date figures. With the column off or on the current period they are
  // worked out afresh for the whole chart, and the position must then lie within it.
  if (balanceMode_ == 2 && static_cast<std::size_t>(position) < balances_.size()) {
    return balances_[static_cast<std::size_t>(position)];
  }
  const LedgerCfgRec cfg = program_.ledgerCfg();
  FileTrnSource trn(program_.TrnFile);
  return chartBalances(program_.chart, trn, cfg.PeriodBreaks, cfg.CurrentPeriod, true)
      [static_cast<std::size_t>(position)];
}

// ---- balances

void CoaFrm::buildTotals() {
  shell::BusyOn();
  OptLbl.SetCaption(" Calculating Balances ...");
  const LedgerCfgRec cfg = program_.ledgerCfg();
  FileTrnSource trn(program_.TrnFile);
  // Callers handle mode 0 themselves: here anything but 2 gives the current period.
  balances_ = chartBalances(program_.chart, trn, cfg.PeriodBreaks, cfg.CurrentPeriod, balanceMode_ == 2);
  OptLbl.SetCaption(hints_[0]);
  shell::BusyOff();
}

void CoaFrm::showBalances(int mode) {
  balanceMode_ = mode;
  if (mode == 0) {
    balances_.clear();
  } else {
    buildTotals();
  }
  L(6).SetCaption(balanceHeading(mode, program_.ledgerCfg().CurrentPeriod));
  // During an insert the rows being entered are painted again after the scroll, with the new
  // column in place.
  if (grid_->state() == GridState::Insert) {
    fullScroll(grid_->position());
    paintInsertRows(grid_->cursorRecord());
  } else {
    fullScroll(grid_->position());
  }
  // Debits and credits cancel out in a balanced ledger, so the total at index 0 should be zero:
  // accounts at 500.00 and -480.00 would report 20.00. Only the year-to-date total is tested, as
  // the current period leaves out year-to-date entries.
  if (mode == 2 && !balances_.empty() && balances_[0] != Currency{}) {
    shell::ShowMsg("Out of balance by: " + formatNumber(balances_[0], "0.00"), 3);
  }
}

void CoaFrm::clearAllBalances() {
  const std::string ask = "Click YES to clear all balances and transactions or click NO to cancel.";
  // Nothing has been touched until both questions are answered with 1.
  if (shell::ShowMsg(ask, 0, 0, 2, true) != 1) return;
  if (shell::ShowMsg("WARNING! This cannot be undone!\n\n\n" + ask, 0, 0, 2, true) != 1) return;
  shell::BusyOn();
  // The data files are closed before clearLedgerYear deletes them, since an open file may not be
  // removable.
  program_.CloseDataFiles();
  LedgerCfgRec cfg = program_.ledgerCfg();
  clearLedgerYear(dataPath(), program_.chart, cfg);
  program_.setLedgerCfg(cfg);
  // The emptied year exists only in memory at this point, so it has to be saved before everything
  // is loaded again.
  program_.SaveAllData(false, true);
  program_.LoadAllData(false);
  if (balanceMode_ != 0) buildTotals();
  fullScroll(grid_->position());
  program_.ShowWhereAmI(false);
  shell::BusyOff();
}

bool CoaFrm::renumberEverywhere(const std::string& oldNumber, const std::string& newNumber) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const RenumberResult r = renumberAccount(dataPath(), program_.TrnFile, oldNumber, newNumber, [this](std::int32_t n) {
    OptLbl.SetCaption(" Updating existing records ... " + std::to_string(n));
  });
  // The wait cursor is taken off before either message below can appear. A held file and an error
  // both return false, which tells storeEdit to drop the edit.
  QApplication::restoreOverrideCursor();
  OptLbl.SetCaption("");
  if (!r.heldFile.empty()) {
    MBPLAINMSG("Cannot perform this operation while " + r.heldFile + " is open.");
    return false;
  }
  if (r.error) {
    shell::ShowFileError(r.error);
    return false;
  }
  return true;
}

void CoaFrm::deleteAccount() {
  if (!chartFree()) {
    VScroll1.SetFocus();
    return;
  }
  shell::Chart& chart = program_.chart;
  // The last account cannot be deleted, so the chart keeps at least one row.
  if (chart.ChartCount <= 1) {
    shell::ShowMsg("Cannot have an empty COA", 3);
    return;
  }
  shell::BusyOn();
  // A pending edit is stored first, and if it is refused the deletion is given up. A pending
  // insert is ended instead.
  if (grid_->state() == GridState::Edit && !commitRow(true)) {
    shell::BusyOff();
    return;
  }
  if (grid_->state() == GridState::Insert) endInsert();
  // The cursor may stand on a row past the last account, so the record is limited to one that
  // exists.
  const std::int32_t rec = std::min<std::int32_t>(grid_->cursorRecord(), source_->last());
  fullScroll(rec);
  setEnabled(false);
  fillTextBoxes(rec);
  const LedgerCoaRec account = chart.ChartAccounts[static_cast<std::size_t>(rec)];
  OptLbl.SetCaption(" Searching for existing entries to ... " + trimText(account.Account));
  const DeleteCheck check = checkAccountDeletable(dataPath(), account, program_.TrnFile);
  bool deleted = false;
  if (check != DeleteCheck::Ok) {
    OptLbl.SetCaption("");
    shell::ShowMsg(deleteCheckMessage(check), 3, 2, 1, true);
  } else {
    OptLbl.SetCaption(hints_[0]);
    if (shell::ShowMsg("Delete this account?\n" + trimText(account.Description), 0, 0, 2) == 1) {
      // Vendor references to the account are cleared while its number is still in the chart. An
      // error is shown but does not stop the removal.
      if (FileError err = clearVendorAccount(dataPath(), account.Account)) shell::ShowFileError(err);
      if (source_->remove(rec)) {
        deleted = true;
        // The account's balance is taken out and a zero added at the end, so the later balances
        // move up and the size stays the same. With the column off the size is 0 and nothing is
        // done.
        if (static_cast<std::size_t>(rec) < balances_.size()) {
          balances_.erase(balances_.begin() + rec);
          balances_.push_back(Currency{});
        }
        setScrollRange();
      } else {
        shell::ShowFileError(source_->lastError());
      }
    }
  }
  // After the last account is deleted its position no longer exists, so the scroll is limited to
  // the new maximum.
  fullScroll(std::min<std::int32_t>(rec, grid_->scrollMax()));
  shell::BusyOff();
  // The screen must be enabled again before the focus is set, because a disabled control cannot
  // take it. After a deletion the focus stays on Delete, ready for the next one.
  setEnabled(true);
  if (deleted) {
    CmdDelete.SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

// ---- keys

void CoaFrm::Form_KeyDown(int& keyCode, int shift) {
  if (keyCode == forms::VK_F10) {
    shell::CalculatorOnKeyDown(keyCode, *this);
  } else if (keyCode == 'Z' && (shift & forms::kCtrlMask)) {
    // The key is used up even when the chart is not free and nothing is cleared.
    keyCode = 0;
    if (chartFree()) clearAllBalances();
  }
}

void CoaFrm::VScroll1_KeyDown(int& keyCode, int shift) {
  if (grid_->state() != GridState::Browse) return;
  if (shell::registerBrowseKeyDown(keyCode, {[this] { CmdIns_Click(); }, [this] { deleteAccount(); },
                                             [this] { CmdAdd_Click(); }})) {
    return;
  }
  if (keyCode == '=') {
    keyCode = 0;
    return CmdAdd_Click();
  }
  // Alt with 1 to 6 edits that column of the cursor row. startEdit takes row and column as one
  // number, so column 4 of a row 3 would be 34. The seventh column, the balance, cannot be reached
  // this way.
  if ((shift & forms::kAltMask) && keyCode >= '1' && keyCode <= '6' && !grid_->onEmptyRow()) {
    const int column = keyCode - '0';
    keyCode = 0;
    startEdit(kCursorRow * 10 + column);
  }
}

// ---- leaving

void CoaFrm::leaving(std::int32_t kept) {
  // The sort below changes positions, so balances held by position are dropped first.
  balances_.clear();
  shell::Chart& chart = program_.chart;
  // A chart out of number order (payables adds accounts at the end) is sorted back, as
  // storing every account again with re-ordering would.
  auto& accounts = chart.ChartAccounts;
  // Entry 0 is no account and stays out of the sort. Numbers are compared by their first four
  // characters without regard to case, and equal ones keep their order.
  std::stable_sort(accounts.begin() + 1, accounts.begin() + 1 + chart.ChartCount,
                   [](const LedgerCoaRec& a, const LedgerCoaRec& b) {
                     return upperText(a.Account.substr(0, 4)) < upperText(b.Account.substr(0, 4));
                   });
  if (FileError err = SaveAccountFile(chart, dataPath())) shell::ShowMsg(shell::chartSaveErrorText(err), 3);
  if (forms::MenuItem* menu = coaMenu()) menu->SetTag(kept > 0 ? std::to_string(kept) : "");
}

void ShowCoaFrm(LedgerProgram& program) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<CoaFrm>& screen = coaScreenHolder();
  if (!screen) screen = std::make_unique<CoaFrm>(program, shell::mainWindow().WorkArea());
  // A screen already showing is unloaded first, so it starts again from Form_Load with the
  // balances off.
  if (screen->Loaded()) screen->Unload();
  shell::ShowScreen(*screen);
}

void UnloadCoaFrm() {
  if (coaScreenHolder() && coaScreenHolder()->Loaded()) coaScreenHolder()->Unload();
}

CoaFrm* coaScreen() { return coaScreenHolder().get(); }

}  // namespace brisko::ledger
