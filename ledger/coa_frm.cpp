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

constexpr int kWidth = 8805;
constexpr int kHeight = 5640;
constexpr int kGridTop = 660;
constexpr int kRowHeight = 255;
// Left and width of grid columns 1..7.
constexpr int kColLeft[] = {0, 120, 720, 1260, 1860, 2400, 3420, 5700};
constexpr int kColWidth[] = {0, 600, 540, 600, 540, 900, 2240, 1080};
constexpr int kMaxLength[] = {0, 4, 1, 1, 1, 7, 27, 0};
constexpr int kListHeight = 1230;

std::unique_ptr<CoaFrm>& screenHolder() {
  static std::unique_ptr<CoaFrm> screen;
  return screen;
}

forms::MenuItem* coaMenu() { return shell::mainWindow().FindMenu("Coa"); }

}  // namespace

CoaFrm::CoaFrm(LedgerProgram& program, QWidget* workArea)
    : forms::Form("CoaFrm", workArea),
      Row(this, "Row"),
      L(this, "L"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      TypeLst(this, "TypeLst"),
      TitleLst(this, "TitleLst"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdDelete(this, "CmdDelete"),
      CmdHelp(this, "CmdHelp"),
      BalFrame(this, "BalFrame"),
      BalOp(this, "BalOp"),
      program_(program) {
  SetCaption("Enter or Change Chart of Accounts");
  SetKeyPreview(true);
  static const char* const kHeadings[] = {"Acct Num.",  "Acct Type",    "Total Level",
                                          "Title Type", "Prior Year %", "Description", ""};
  for (int k = 0; k < 7; ++k) {
    forms::Label& h = L.Load(k);
    h.SetCaption(kHeadings[k]);
    h.SetWordWrap(true);
    h.Move(kColLeft[k + 1], kGridTop - 500, kColWidth[k + 1], 480);
    if (k == 4 || k == 6) h.SetAlignment(forms::Label::vbRightJustify);
  }
  for (int r = 0; r < kGridRows; ++r) {
    for (int k = 1; k <= 7; ++k) {
      forms::Label& cell = Row.Load(r * 10 + k);
      cell.SetUseMnemonic(false);
      cell.Move(kColLeft[k], kGridTop + r * kRowHeight, kColWidth[k], kRowHeight);
      if (k == 5 || k == 7) cell.SetAlignment(forms::Label::vbRightJustify);
    }
  }
  EditBox.SetBorderStyle(1);
  EditBox.SetBackStyle(0);
  EditBox.Move(60, kGridTop + kCursorRow * kRowHeight - 15, 6750, kRowHeight + 30);
  for (int i = 0; i <= 7; ++i) {
    forms::TextBox& box = Text.Load(i);
    box.SetTabIndex(i);
    if (kMaxLength[i] > 0) box.SetMaxLength(kMaxLength[i]);
    box.SetVisible(i == 0 || i == 7);
  }
  Text(0).Move(-2000, 0, 300, 285);
  Text(7).Move(-2000, 300, 300, 285);
  Text(5).SetAlignment(forms::TextBox::vbRightJustify);
  Text(5).SetTag("C");  // the calculator's paste target
  VScroll1.Move(6840, kGridTop, 255, kGridRows * kRowHeight);
  VScroll1.SetTabIndex(8);
  OptLbl.Move(120, kGridTop + kGridRows * kRowHeight + 90, 8560, 480);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  for (std::size_t i = 0; i < kAccountTypeItems.size(); ++i) TypeLst.AddItem(kAccountTypeItems[i]);
  for (std::size_t i = 0; i < kTitleTypeItems.size(); ++i) TitleLst.AddItem(kTitleTypeItems[i]);
  for (forms::ListBox* list : {&TypeLst, &TitleLst}) {
    list->SetVisible(false);
    list->SetTabStop(false);
    list->SetOverlay(true);  // opens under its box, over the rows
  }
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdAdd, "&Add"}, {&CmdIns, "&Insert"}, {&CmdDelete, "&Delete"}, {&CmdHelp, "&Help"}};
  int top = kGridTop;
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
  BalOp(2).SetValue(true);

  static const char* const kWords[] = {"",
                                       "account number",
                                       "or select account type",
                                       "totaling level",
                                       "or select title type",
                                       "prior year % of sales",
                                       "description"};
  const std::string press = ", press <Enter> to continue or <Esc> to go back.";
  for (int i = 1; i <= 6; ++i) hints_[i] = std::string(" Enter ") + kWords[i] + press;
  hints_[4] += "\n  Title types other than 0 are non-entry accounts.";
  hints_[0] =
      " Edit a single field by clicking on the field.\n  Use arrow keys, <PgUp>, <PgDn>, <Home>, or "
      "<End> to view entries.";

  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdIns.Click = [this] { CmdIns_Click(); };
  CmdDelete.Click = [this] { deleteAccount(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1006);
  };
  BalOp.Click = [this](int index) {
    if (!suppress_ && BalOp(index).Value()) showBalances(index == 0 ? 1 : index == 1 ? 2 : 0);
  };
  Row.Click = [this](int index) { startEdit(index); };
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.LostFocus = [this](int index) { Text_LostFocus(index); };
  Text.Change = [this](int index) { Text_Change(index); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.KeyDown = [this](int& keyCode, int shift) { VScroll1_KeyDown(keyCode, shift); };
  TypeLst.Click = [this] { pickFromList(2); };
  TitleLst.Click = [this] { pickFromList(4); };
}

CoaFrm::~CoaFrm() = default;

const std::string& CoaFrm::dataPath() const { return shellGlobals().DataPath; }

bool CoaFrm::chartFree() const { return PROGRAMISOPEN(dataPath(), 2) == 0; }

// ---- loading and painting

void CoaFrm::Form_Load() {
  shell::SetupChildForm(*this);
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kWidth) / 2), 0, kWidth, kHeight);
  source_ = std::make_unique<ChartSource>(program_.chart, dataPath());
  grid_ = std::make_unique<Grid>(*source_);
  balances_.clear();
  balanceMode_ = 0;
  suppress_ = true;
  BalOp(2).SetValue(true);
  suppress_ = false;
  L(6).SetCaption("");
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* menu = coaMenu()) {
    if (!menu->Tag().empty()) {
      const auto kept = static_cast<std::int32_t>(val(menu->Tag()));
      if (kept >= 1 && kept <= source_->last()) start = kept;
    }
    menu->SetEnabled(false);
  }
  setScrollRange();
  hideBoxes();
  fullScroll(start);
  OptLbl.SetCaption(hints_[0]);
  shellGlobals().ActiveScreen = "Coa";
  startPending_ = true;
  left_ = false;
}

void CoaFrm::Form_Activate() {
  if (!startPending_) return;
  startPending_ = false;
  if (grid_->rangeEmpty()) {
    startInsert();
  } else {
    VScroll1.SetFocus();
    shell::BusyOff();
  }
}

void CoaFrm::setScrollRange() {
  suppress_ = true;
  VScroll1.SetMin(grid_->scrollMin());
  VScroll1.SetMax(grid_->scrollMax());
  VScroll1.SetLargeChange(kGridPage);
  suppress_ = false;
}

void CoaFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

void CoaFrm::fullScroll(std::int32_t n) {
  grid_->fullScroll(std::max<std::int32_t>(1, n));
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  setScroll(grid_->position());
}

void CoaFrm::paintInsertRows(std::int32_t n) {
  fillRow(kCursorRow, 0);
  for (int r = kCursorRow + 1; r < kGridRows; ++r) fillRow(r, n++);
}

void CoaFrm::fillRow(int row, std::int32_t n) {
  LedgerCoaRec a;
  ChartRowTexts texts{};
  if (grid_->inRange(n) && source_->read(n, a)) {
    std::optional<Currency> balance;
    if (!balances_.empty() && static_cast<std::size_t>(n) < balances_.size()) balance = balances_[static_cast<std::size_t>(n)];
    texts = chartRowTexts(a, balance);
  }
  for (int k = 1; k <= 7; ++k) Row(row * 10 + k).SetCaption(texts[static_cast<std::size_t>(k)]);
}

void CoaFrm::fillTextBoxes(std::int32_t n) {
  LedgerCoaRec a;
  if (!source_->read(n, a)) return;
  const ChartBoxTexts texts = chartBoxTexts(a);
  suppress_ = true;
  for (int i = 1; i <= 6; ++i) Text(i).SetText(texts[static_cast<std::size_t>(i)]);
  suppress_ = false;
}

ChartBoxTexts CoaFrm::boxes() {
  ChartBoxTexts b;
  for (int i = 1; i <= 6; ++i) b[static_cast<std::size_t>(i)] = Text(i).Text();
  return b;
}

void CoaFrm::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(7).SetTabStop(on);
}

void CoaFrm::placeBox(int box, int row) { shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + box), 0, 50); }

void CoaFrm::hideBoxes() {
  for (int i = 1; i <= 6; ++i) Text(i).SetVisible(false);
  TypeLst.SetVisible(false);
  TitleLst.SetVisible(false);
}

// ---- insert, edit, commit

void CoaFrm::startInsert() {
  const std::int32_t preset = grid_->startInsert();
  CmdAdd.SetEnabled(false);
  CmdDelete.SetEnabled(false);
  setTabStops(true);
  CmdIns.SetCaption("&Browse");
  EditBox.SetVisible(false);
  paintInsertRows(grid_->cursorRecord());
  suppress_ = true;
  if (preset > 0) {
    fillTextBoxes(preset);
  } else {
    Text(2).SetText("");
    Text(3).SetText("");
    TypeLst.SetListIndex(0);
    TitleLst.SetListIndex(0);
  }
  for (int i : {1, 4, 5, 6}) Text(i).SetText("");
  suppress_ = false;
  for (int box = 1; box <= 6; ++box) placeBox(box, kCursorRow);
  Text(1).SetFocus();
}

void CoaFrm::endInsert() {
  if (!grid_->endInsert()) {
    Text(1).SetFocus();
    return;
  }
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdAdd.SetEnabled(true);
  CmdDelete.SetEnabled(true);
  hideBoxes();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

bool CoaFrm::codeAccepted(int editing) {
  const CodeCheck check = validateCode(program_.chart, Text(1).Text(), editing);
  if (check == CodeCheck::Ok) return true;
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  shell::ShowMsg(codeCheckMessage(check), 16);
  LedgerCoaRec a;
  suppress_ = true;
  Text(1).SetText(editing > 0 && source_->read(editing, a) ? rtrimText(a.Account) : "");
  suppress_ = false;
  Text(1).SetFocus();
  return false;
}

bool CoaFrm::commitRow(bool commit) {
  if (grid_->state() == GridState::Insert) {
    if (!commit) {
      if (grid_->rangeEmpty()) {
        Text(1).SetFocus();
        return true;
      }
      endInsert();
      VScroll1.SetFocus();
      return true;
    }
    if (!codeAccepted(0)) return false;
    LedgerCoaRec account = accountFromBoxes(boxes(), LedgerCoaRec{});
    account.BalanceForward = Currency{};
    if (!source_->insert(0, account)) {
      shell::ShowFileError(source_->lastError());
      Text(1).SetFocus();
      return false;
    }
    const std::int32_t at = source_->placed();
    grid_->insertedAt(at);
    if (!balances_.empty()) balances_.insert(balances_.begin() + at, Currency{});
    setScrollRange();
    fullScroll(grid_->position());
    paintInsertRows(grid_->position());
    suppress_ = true;
    for (int i : {1, 4, 5, 6}) Text(i).SetText("");
    suppress_ = false;
    Text(1).SetFocus();
    return true;
  }
  if (grid_->state() != GridState::Edit) return true;
  const std::int32_t rec = grid_->cursorRecord();
  if (commit) {
    if (grid_->editColumn() == 1 && !codeAccepted(rec)) return false;
    LedgerCoaRec old;
    source_->read(rec, old);
    const LedgerCoaRec account = accountFromBoxes(boxes(), old);
    const bool renumbered = padAccount(old.Account) != padAccount(account.Account);
    if (renumbered && !renumberEverywhere(old.Account, account.Account)) {
      grid_->cancelEdit();
    } else {
      if (!grid_->commitEdit(account)) shell::ShowFileError(source_->lastError());
      if (renumbered) {
        if (balanceMode_ != 0) buildTotals();
        fullScroll(source_->placed());
      }
    }
  } else {
    grid_->cancelEdit();
  }
  hideBoxes();
  fullScroll(grid_->position());
  setTabStops(false);
  CmdIns.SetEnabled(true);
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
  return true;
}

Currency CoaFrm::ytdBalance(int position) {
  if (balanceMode_ == 2 && static_cast<std::size_t>(position) < balances_.size()) {
    return balances_[static_cast<std::size_t>(position)];
  }
  const LedgerCfgRec cfg = program_.ledgerCfg();
  FileTrnSource trn(program_.TrnFile);
  return chartBalances(program_.chart, trn, cfg.PeriodBreaks, cfg.CurrentPeriod, true)
      [static_cast<std::size_t>(position)];
}

void CoaFrm::startEdit(int labelIndex) {
  if (!chartFree()) return;
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  const int column = labelIndex % 10;
  if (column < 1 || column > 6 || !grid_->startEdit(labelIndex)) {
    grid_->cancelEdit();
    VScroll1.SetFocus();
    return;
  }
  const std::int32_t rec = grid_->cursorRecord();
  LedgerCoaRec a;
  source_->read(rec, a);
  if (column == 4 && a.isEntryAccount() && ytdBalance(rec) != Currency{}) {
    grid_->cancelEdit();
    shell::ShowMsg(titleChangeRefusal(a), 3, 0, 1, true);
    VScroll1.SetFocus();
    return;
  }
  EditBox.SetVisible(false);
  CmdIns.SetEnabled(false);
  setTabStops(true);
  if (column != 2) TypeLst.SetVisible(false);
  if (column != 4) TitleLst.SetVisible(false);
  fillTextBoxes(rec);
  placeBox(column, grid_->activeRow());
  Text(column).SetFocus();
}

// ---- balances

void CoaFrm::buildTotals() {
  shell::BusyOn();
  OptLbl.SetCaption(" Calculating Balances ...");
  const LedgerCfgRec cfg = program_.ledgerCfg();
  FileTrnSource trn(program_.TrnFile);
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
  if (grid_->state() == GridState::Insert) {
    fullScroll(grid_->position());
    paintInsertRows(grid_->cursorRecord());
  } else {
    fullScroll(grid_->position());
  }
  if (mode == 2 && !balances_.empty() && balances_[0] != Currency{}) {
    shell::ShowMsg("Out of balance by: " + formatNumber(balances_[0], "0.00"), 3);
  }
}

void CoaFrm::clearAllBalances() {
  const std::string ask = "Click YES to clear all balances and transactions or click NO to cancel.";
  if (shell::ShowMsg(ask, 0, 0, 2, true) != 1) return;
  if (shell::ShowMsg("WARNING! This cannot be undone!\n\n\n" + ask, 0, 0, 2, true) != 1) return;
  shell::BusyOn();
  program_.CloseDataFiles();
  LedgerCfgRec cfg = program_.ledgerCfg();
  clearLedgerYear(dataPath(), program_.chart, cfg);
  program_.setLedgerCfg(cfg);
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
  if (chart.ChartCount <= 1) {
    shell::ShowMsg("Cannot have an empty COA", 3);
    return;
  }
  shell::BusyOn();
  if (grid_->state() == GridState::Edit && !commitRow(true)) {
    shell::BusyOff();
    return;
  }
  if (grid_->state() == GridState::Insert) endInsert();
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
      if (FileError err = clearVendorAccount(dataPath(), account.Account)) shell::ShowFileError(err);
      if (source_->remove(rec)) {
        deleted = true;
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
  fullScroll(std::min<std::int32_t>(rec, grid_->scrollMax()));
  shell::BusyOff();
  setEnabled(true);
  if (deleted) {
    CmdDelete.SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

// ---- buttons

void CoaFrm::CmdAdd_Click() {
  if (!chartFree()) return;
  shell::BusyOn();
  if (grid_->state() == GridState::Edit && !commitRow(true)) {
    shell::BusyOff();
    return;
  }
  if (grid_->state() == GridState::Insert) {
    grid_->endInsert();
    hideBoxes();
  }
  fullScroll(grid_->scrollMax());
  shell::BusyOff();
  startInsert();
}

void CoaFrm::CmdIns_Click() {
  if (!chartFree()) return;
  shell::BusyOn();
  if (grid_->state() == GridState::Insert) {
    endInsert();
    shell::BusyOff();
    if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
  } else if (grid_->state() == GridState::Browse) {
    shell::BusyOff();
    startInsert();
  } else {
    shell::BusyOff();
  }
}

// ---- keys and focus

void CoaFrm::Form_KeyDown(int& keyCode, int shift) {
  if (keyCode == forms::VK_F10) {
    shell::CalculatorOnKeyDown(keyCode, *this);
  } else if (keyCode == 'Z' && (shift & forms::kCtrlMask)) {
    keyCode = 0;
    if (chartFree()) clearAllBalances();
  }
}

void CoaFrm::Text_KeyPress(int index, int& keyAscii) {
  if (index == 0 || index == 7) return;
  if (keyAscii == 13 || keyAscii == '+') {
    keyAscii = 0;
    shell::SendNavKey("TAB");
    return;
  }
  if (keyAscii == 27) {
    keyAscii = 0;
    shell::SendNavKey("SHIFTTAB");
    return;
  }
  if (index == 5 && keyAscii != 8) keyAscii = 0;  // the amount filter has entered the key itself
}

void CoaFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  if (index == 5) {
    shell::FilterAmountKey(keyCode, Text(5), nullptr, 2, 100000000.0f);
  } else if (index == 2 || index == 4) {
    if (shell::isListKey(keyCode)) {
      TEXTDIRKEY(Text(index).hWnd(), (index == 2 ? TypeLst : TitleLst).hWnd(), keyCode, 1);
    }
  }
}

void CoaFrm::Text_Change(int index) {
  if (suppress_) return;
  suppress_ = true;
  if (index == 2 || index == 4) {
    forms::ListBox& list = index == 2 ? TypeLst : TitleLst;
    LISTCHANGE(list.hWnd(), Text(index).hWnd(), list.Visible() ? 1 : 0);
    BKSHIGHLIGHT(Text(index).hWnd());
  } else if (index == 3 && !Text(3).Text().empty()) {
    const std::string level = totalLevelText(Text(3).Text());
    if (level != Text(3).Text()) Text(3).SetText(level);
    BKSHIGHLIGHT(Text(3).hWnd());
  }
  suppress_ = false;
}

void CoaFrm::Text_GotFocus(int index) {
  if (index == 7) {
    commitRow(true);
    return;
  }
  if (index == 0) {
    commitRow(false);
    return;
  }
  const bool newDescription = index == 6 && grid_->state() == GridState::Insert;
  OptLbl.SetCaption(newDescription
                        ? " Enter description, press <Enter> to save the new account or press <Esc> to go back."
                        : hints_[index]);
  suppress_ = true;
  if (index == 2) {
    const int type = static_cast<int>(val(Text(2).Text()));
    if (type < 1 || type > 9) Text(2).SetText("1");
    TypeLst.SetListIndex(static_cast<int>(val(Text(2).Text())) - 1);
  } else if (index == 3 && Text(3).Text().empty()) {
    Text(3).SetText("1");
  } else if (index == 4) {
    const int title = static_cast<int>(val(Text(4).Text()));
    if (title < 0 || title > 5 || Text(4).Text().empty()) Text(4).SetText("0");
    TitleLst.SetListIndex(static_cast<int>(val(Text(4).Text())));
  }
  suppress_ = false;
  if (index == 2 || index == 4) {
    forms::ListBox& list = index == 2 ? TypeLst : TitleLst;
    const int width = index == 2 ? 2700 : 3600;
    list.Move(Text(index).Left(), Text(index).Top() + Text(index).Height(), shell::ScaledTwips(*this, width),
              shell::ScaledTwips(*this, kListHeight));
    list.SetVisible(true);
    list.ZOrder(0);
  }
  BKSHIGHLIGHT(Text(index).hWnd());
}

void CoaFrm::pickFromList(int box) {
  forms::ListBox& list = box == 2 ? TypeLst : TitleLst;
  if (suppress_ || list.ListIndex() < 0) return;
  suppress_ = true;
  Text(box).SetText(list.Text().substr(0, 1));
  suppress_ = false;
  if (Text(box).Visible()) Text(box).SetFocus();
}

void CoaFrm::Text_LostFocus(int index) {
  if (index != 2 && index != 4) return;
  forms::ListBox& list = index == 2 ? TypeLst : TitleLst;
  if (!list.Visible()) return;
  list.SetVisible(false);
  suppress_ = true;
  if (list.ListIndex() >= 0) Text(index).SetText(list.Text().substr(0, 1));
  suppress_ = false;
}

void CoaFrm::VScroll1_GotFocus() {
  TypeLst.SetVisible(false);
  TitleLst.SetVisible(false);
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) {
      Text(1).SetFocus();
      return;
    }
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  EditBox.SetVisible(true);
  OptLbl.SetCaption(hints_[0]);
}

void CoaFrm::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdIns.SetCaption("&Insert");
    CmdAdd.SetEnabled(true);
    CmdDelete.SetEnabled(true);
    hideBoxes();
  } else if (grid_->state() == GridState::Edit && !commitRow(true)) {
    setScroll(grid_->position());
    return;
  }
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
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
  if ((shift & forms::kAltMask) && keyCode >= '1' && keyCode <= '6' && !grid_->onEmptyRow()) {
    const int column = keyCode - '0';
    keyCode = 0;
    startEdit(kCursorRow * 10 + column);
  }
}

// ---- leaving

void CoaFrm::hideEvent(QHideEvent* event) {
  forms::Form::hideEvent(event);
  if (!event->spontaneous()) leave();
}

void CoaFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode == 0 && !left_) {  // closed by the user
    cancel = 1;
    shell::ShowScreen(shell::backgroundScreen());
  }
}

void CoaFrm::Form_Unload(int& cancel) {
  if (!leave()) cancel = 1;
}

bool CoaFrm::leave() {
  if (left_ || !grid_) return true;
  if (grid_->state() == GridState::Edit && !commitRow(true)) return false;
  left_ = true;
  balances_.clear();
  shell::Chart& chart = program_.chart;
  const std::int32_t kept = grid_->onEmptyRow() ? 0 : grid_->cursorRecord();
  // A chart out of number order (payables adds accounts at the end) is sorted back, as
  // storing every account again with re-ordering would.
  auto& accounts = chart.ChartAccounts;
  std::stable_sort(accounts.begin() + 1, accounts.begin() + 1 + chart.ChartCount,
                   [](const LedgerCoaRec& a, const LedgerCoaRec& b) {
                     return upperText(a.Account.substr(0, 4)) < upperText(b.Account.substr(0, 4));
                   });
  if (FileError err = SaveAccountFile(chart, dataPath())) shell::ShowMsg(shell::chartSaveErrorText(err), 3);
  if (forms::MenuItem* menu = coaMenu()) {
    menu->SetTag(kept > 0 ? std::to_string(kept) : "");
    menu->SetEnabled(true);
  }
  shellGlobals().ActiveScreen.clear();
  return true;
}

void ShowCoaFrm(LedgerProgram& program) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<CoaFrm>& screen = screenHolder();
  if (!screen) screen = std::make_unique<CoaFrm>(program, shell::mainWindow().WorkArea());
  if (screen->Loaded()) screen->Unload();
  shell::ShowScreen(*screen);
}

void UnloadCoaFrm() {
  if (screenHolder() && screenHolder()->Loaded()) screenHolder()->Unload();
}

CoaFrm* coaScreen() { return screenHolder().get(); }

}  // namespace brisko::ledger
