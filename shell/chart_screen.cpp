/*
 * Runs a chart-of-accounts entry grid in which labels show the rows and one set of text boxes is
 * laid over the row being edited. The Grid holds the state (Browse, Edit or Insert) and the record
 * positions, ChartSource stores the changes, and this class keeps the controls in step with both.
 * Focus drives the saving: tabbing past the last box commits and tabbing back before the first
 * cancels. layOutGrid() and loadGrid() must run before the controls are used, and leave() undoes
 * what loadGrid() set up.
 */
#include "shell/chart_screen.h"

#include <QtGui/QHideEvent>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/lists/list_routines.h"
#include "platform/forms/menu_item.h"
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

namespace brisko::shell {

// Creates the controls and wires their events, but neither loads the row and box arrays nor
// creates the grid. Handlers use grid_ without a null test, so loadGrid() has to come before any
// user input.
ChartScreen::ChartScreen(const char* name, QWidget* workArea, Chart& chart, std::string menuName)
    : forms::Form(name, workArea),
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
      CmdHelp(this, "CmdHelp"),
      chart_(chart),
      menuName_(std::move(menuName)) {
  SetCaption("Enter or Change Chart of Accounts");
  SetKeyPreview(true);
  for (std::size_t i = 0; i < kAccountTypeItems.size(); ++i) TypeLst.AddItem(kAccountTypeItems[i]);
  for (std::size_t i = 0; i < kTitleTypeItems.size(); ++i) TitleLst.AddItem(kTitleTypeItems[i]);
  for (forms::ListBox* list : {&TypeLst, &TitleLst}) {
    list->SetVisible(false);
    list->SetTabStop(false);
    list->SetOverlay(true);  // opens under its box, over the rows
  }
  static const char* const kWords[] = {"",
                                       "account number",
                                       "or select account type",
                                       "totaling level",
                                       "or select title type",
                                       "prior year % of sales",
                                       "description"};
  const std::string press = ", press <Enter> to continue or <Esc> to go back.";
  // Hints 1 to 6 match the text box indexes; hint 0 is the one for browsing.
  for (int i = 1; i <= 6; ++i) hints_[i] = std::string(" Enter ") + kWords[i] + press;
  hints_[4] += "\n  Title types other than 0 are non-entry accounts.";
  hints_[0] =
      " Edit a single field by clicking on the field.\n  Use arrow keys, <PgUp>, <PgDn>, <Home>, or "
      "<End> to view entries.";
  CmdAdd.SetCaption("&Add");
  CmdIns.SetCaption("&Insert");
  CmdHelp.SetCaption("&Help");

  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&mainWindow(), file, 1, 1006);
  };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdIns.Click = [this] { CmdIns_Click(); };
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

ChartScreen::~ChartScreen() = default;

// `g.left` and `g.width` are indexed by column from 1, while the heading labels start at 0. A
// layout with fewer than seven columns simply has no cells for the rest.
void ChartScreen::layOutGrid(const ChartGridLayout& g) {
  static const char* const kHeadings[] = {"Acct Num.",  "Acct Type",    "Total Level",
                                          "Title Type", "Prior Year %", "Description", ""};
  static const int kMaxLength[] = {0, 4, 1, 1, 1, 7, 27, 0};
  const auto centred = [&g](int k) { return g.centredCodes && k >= 2 && k <= 4; };
  for (int k = 1; k <= g.columns; ++k) {
    forms::Label& h = L.Load(k - 1);
    h.SetCaption(kHeadings[k - 1]);
    h.SetWordWrap(true);
    h.Move(g.left[static_cast<std::size_t>(k)], g.top - 500, g.width[static_cast<std::size_t>(k)], 480);
    if (k == 5 || k == 7) h.SetAlignment(forms::Label::vbRightJustify);
    if (centred(k)) h.SetAlignment(forms::Label::vbCenter);
  }
  for (int r = 0; r < kGridRows; ++r) {
    for (int k = 1; k <= g.columns; ++k) {
      // The index packs row and column: row 3, column 5 is 35, and startEdit() gets the column
      // back with % 10. This leaves room for at most nine columns.
      forms::Label& cell = Row.Load(r * 10 + k);
      cell.SetUseMnemonic(false);
      cell.Move(g.left[static_cast<std::size_t>(k)], g.top + r * g.rowHeight, g.width[static_cast<std::size_t>(k)],
                g.rowHeight);
      if (k == 5 || k == 7) cell.SetAlignment(forms::Label::vbRightJustify);
      if (centred(k)) cell.SetAlignment(forms::Label::vbCenter);
    }
  }
  EditBox.SetBorderStyle(1);
  EditBox.SetBackStyle(0);
  // The frame is 15 twips larger than the cursor row at top and bottom.
  EditBox.Move(g.frameLeft, g.top + kCursorRow * g.rowHeight - 15, g.frameWidth, g.rowHeight + 30);
  for (int i = 0; i <= 7; ++i) {
    forms::TextBox& box = Text.Load(i);
    box.SetTabIndex(i);
    if (kMaxLength[i] > 0) box.SetMaxLength(kMaxLength[i]);
    // Boxes 0 and 7 stay visible because a hidden box cannot take focus; they are moved off the
    // left edge below. With tab indexes around boxes 1 to 6 they catch the focus leaving either
    // end, and Text_GotFocus cancels or commits there.
    box.SetVisible(i == 0 || i == 7);
    if (centred(i)) box.SetAlignment(forms::TextBox::vbCenter);
  }
  Text(0).Move(-2000, 0, 300, 285);
  Text(7).Move(-2000, 300, 300, 285);
  Text(5).SetAlignment(forms::TextBox::vbRightJustify);
  Text(5).SetTag("C");  // the calculator's paste target
  MakeAmountBox(Text(5), 2, 100000000.0);
  VScroll1.Move(g.scrollLeft, g.top, 255, kGridRows * g.rowHeight);
  VScroll1.SetTabIndex(8);
  OptLbl.Move(120, g.top + kGridRows * g.rowHeight + 90, g.hintWidth, 480);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
}

const std::string& ChartScreen::dataPath() const { return shellGlobals().DataPath; }

// ---- loading and painting

void ChartScreen::loadGrid() {
  // The grid is built over the source, so the source comes first.
  source_ = std::make_unique<ChartSource>(chart_, dataPath());
  grid_ = std::make_unique<Grid>(*source_);
  touched_ = false;
  // The screen opens at the last scroll position unless the menu item's tag holds a record number
  // that still exists.
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* menu = mainWindow().FindMenu(menuName_)) {
    if (!menu->Tag().empty()) {
      const auto kept = static_cast<std::int32_t>(val(menu->Tag()));
      if (kept >= 1 && kept <= source_->last()) start = kept;
    }
    // The menu item stays disabled while the screen is in use; leave() enables it again.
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

void ChartScreen::Form_Activate() {
  // Activation can happen many times, but the opening focus is set once for each loadGrid().
  if (!startPending_) return;
  startPending_ = false;
  if (grid_->rangeEmpty()) {
    startInsert();
  } else {
    VScroll1.SetFocus();
    BusyOff();
  }
}

void ChartScreen::setScrollRange() {
  // Changing the limits can move the bar's value, and the resulting Change event must not scroll
  // or commit a row.
  suppress_ = true;
  VScroll1.SetMin(grid_->scrollMin());
  VScroll1.SetMax(grid_->scrollMax());
  VScroll1.SetLargeChange(kGridPage);
  suppress_ = false;
}

void ChartScreen::setScroll(std::int32_t value) { setScrollQuietly(VScroll1, suppress_, value); }

void ChartScreen::fullScroll(std::int32_t n) {
  grid_->fullScroll(std::max<std::int32_t>(1, n));
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  // The bar is set from the grid's own position, which need not equal the `n` asked for.
  setScroll(grid_->position());
}

void ChartScreen::paintInsertRows(std::int32_t n) {
  // Record 0 lies before the first account, so this row is painted blank. Rows above it stay as
  // they are, and the rows below continue from `n`.
  fillRow(kCursorRow, 0);
  for (int r = kCursorRow + 1; r < kGridRows; ++r) fillRow(r, n++);
}

void ChartScreen::fillRow(int row, std::int32_t n) {
  LedgerCoaRec a;
  ChartRowTexts texts{};
  if (grid_->inRange(n) && source_->read(n, a)) texts = chartRowTexts(a, rowBalance(n));
  for (int k = 1; k <= 7; ++k) {
    // Column 7 is missing in layouts without a balance.
    if (Row.Exists(row * 10 + k)) Row(row * 10 + k).SetCaption(texts[static_cast<std::size_t>(k)]);
  }
}

void ChartScreen::fillTextBoxes(std::int32_t n) {
  LedgerCoaRec a;
  if (!source_->read(n, a)) return;
  const ChartBoxTexts texts = chartBoxTexts(a);
  // Without the flag, each SetText would run Text_Change and start list matching for a box the
  // user has not touched.
  suppress_ = true;
  for (int i = 1; i <= 6; ++i) Text(i).SetText(texts[static_cast<std::size_t>(i)]);
  suppress_ = false;
}

ChartBoxTexts ChartScreen::boxes() {
  ChartBoxTexts b;
  for (int i = 1; i <= 6; ++i) b[static_cast<std::size_t>(i)] = Text(i).Text();
  return b;
}

void ChartScreen::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(7).SetTabStop(on);
}

void ChartScreen::placeBox(int box, int row) { placeBoxOverCell(*this, Text(box), Row(row * 10 + box), 0, 50); }

void ChartScreen::hideBoxes() {
  for (int i = 1; i <= 6; ++i) Text(i).SetVisible(false);
  TypeLst.SetVisible(false);
  TitleLst.SetVisible(false);
}

// ---- insert, edit, commit

void ChartScreen::startInsert() {
  // `preset` is the record whose type and level are offered for the new account, or 0 when there
  // is none. The other four boxes are cleared below in either case.
  const std::int32_t preset = grid_->startInsert();
  CmdAdd.SetEnabled(false);
  browseButtons(false);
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
  // All six boxes go over the blanked cursor row, whereas an edit shows one box.
  for (int box = 1; box <= 6; ++box) placeBox(box, kCursorRow);
  Text(1).SetFocus();
}

void ChartScreen::endInsert() {
  // When the grid refuses to end the insert, the screen stays in insert mode and the buttons keep
  // their state.
  if (!grid_->endInsert()) {
    Text(1).SetFocus();
    return;
  }
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdAdd.SetEnabled(true);
  browseButtons(true);
  hideBoxes();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

// Checks the typed number for the account at `editing`, 0 for a new one. On refusal it shows the
// message, puts back the stored number (blank for a new account) and returns the focus to the
// number box, so callers just stop.
bool ChartScreen::codeAccepted(int editing) {
  const CodeCheck check = validateCode(chart_, Text(1).Text(), editing);
  if (check == CodeCheck::Ok) return true;
  // The form must be enabled and the cursor normal before the message, since a caller may have
  // them set to busy.
  setEnabled(true);
  QApplication::restoreOverrideCursor();
  showCodeRefusal(check);
  LedgerCoaRec a;
  suppress_ = true;
  Text(1).SetText(editing > 0 && source_->read(editing, a) ? rtrimText(a.Account) : "");
  suppress_ = false;
  Text(1).SetFocus();
  return false;
}

void ChartScreen::showCodeRefusal(CodeCheck check) { ShowMsg(codeCheckMessage(check), 16); }

void ChartScreen::storeEdit(const LedgerCoaRec& /*old*/, const LedgerCoaRec& account) {
  if (!grid_->commitEdit(account)) ShowFileError(source_->lastError());
}

// Ends the row in hand, saving it or dropping it. False means the row was refused and is still
// open, so callers must not move on; true also covers browsing, where nothing is pending.
bool ChartScreen::commitRow(bool commit) {
  touched_ = true;
  if (grid_->state() == GridState::Insert) {
    if (!commit) {
      // An empty chart has nothing to browse, so cancelling leaves the blank new row open.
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
      ShowFileError(source_->lastError());
      Text(1).SetFocus();
      return false;
    }
    const std::int32_t at = source_->placed();
    // The source chose the place by account number, so the grid must learn it before the range is
    // reset and the rows are painted.
    grid_->insertedAt(at);
    accountInserted(at);
    setScrollRange();
    fullScroll(grid_->position());
    // fullScroll has just painted every row with records; this opens the blank row again for the
    // next account. Boxes 2 and 3 are not cleared below, so its type and level start from the
    // account just saved.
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
    // Editing another column cannot change the number, so the test is needed for column 1 alone.
    if (grid_->editColumn() == 1 && !codeAccepted(rec)) return false;
    LedgerCoaRec old;
    // The stored record is the base for the new one, which keeps the fields that have no box.
    source_->read(rec, old);
    storeEdit(old, accountFromBoxes(boxes(), old));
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

// Starts editing the clicked cell after closing whatever was open: an insert is ended without
// saving, an edit is committed first. If that commit is refused, the click is ignored.
void ChartScreen::startEdit(int labelIndex) {
  if (!chartFree()) return;
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  const int column = labelIndex % 10;
  // Column 7, the balance, cannot be edited: a click on cell 37 gives column 7 and returns to
  // browsing.
  if (column < 1 || column > 6 || !grid_->startEdit(labelIndex)) {
    grid_->cancelEdit();
    VScroll1.SetFocus();
    return;
  }
  const std::int32_t rec = grid_->cursorRecord();
  if (!mayEdit(column, rec)) {
    grid_->cancelEdit();
    VScroll1.SetFocus();
    return;
  }
  EditBox.SetVisible(false);
  CmdIns.SetEnabled(false);
  setTabStops(true);
  if (column != 2) TypeLst.SetVisible(false);
  if (column != 4) TitleLst.SetVisible(false);
  // All six boxes are filled though one is shown, because commitRow() rebuilds the account from
  // all of them. Stale text in a hidden box would be saved.
  fillTextBoxes(rec);
  placeBox(column, grid_->activeRow());
  Text(column).SetFocus();
}

// ---- buttons

void ChartScreen::CmdAdd_Click() {
  if (!chartFree()) return;
  BusyOn();
  if (grid_->state() == GridState::Edit && !commitRow(true)) {
    BusyOff();
    return;
  }
  if (grid_->state() == GridState::Insert) {
    // The grid is called directly here, as startInsert() below sets the buttons and tab stops
    // anyway.
    grid_->endInsert();
    hideBoxes();
  }
  // Scrolling to the end first makes the new row open after the last account.
  fullScroll(grid_->scrollMax());
  BusyOff();
  startInsert();
}

// Switches between inserting and browsing. During an insert the button reads "&Browse", and
// pressing it drops the unsaved row.
void ChartScreen::CmdIns_Click() {
  if (!chartFree()) return;
  BusyOn();
  if (grid_->state() == GridState::Insert) {
    endInsert();
    BusyOff();
    // If the insert could not be ended, the focus stays in the number box.
    if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
  } else if (grid_->state() == GridState::Browse) {
    BusyOff();
    startInsert();
  } else {
    BusyOff();
  }
}

// ---- keys and focus

void ChartScreen::Text_KeyPress(int index, int& keyAscii) {
  if (index == 0 || index == 7) return;
  // <Enter> and "+" act as Tab, <Esc> as Shift+Tab. In an edit the other five boxes are hidden, so
  // one key reaches box 7 or 0 and ends the row; in an insert it steps through the boxes. Clearing
  // keyAscii keeps the character out of the text.
  if (keyAscii == 13 || keyAscii == '+') {
    keyAscii = 0;
    SendNavKey("TAB");
    return;
  }
  if (keyAscii == 27) {
    keyAscii = 0;
    SendNavKey("SHIFTTAB");
    return;
  }
}

void ChartScreen::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  if (index == 2 || index == 4) {
    if (isListKey(keyCode)) TEXTDIRKEY(Text(index).hWnd(), (index == 2 ? TypeLst : TitleLst).hWnd(), keyCode, 1);
  }
}

void ChartScreen::Text_Change(int index) {
  if (suppress_) return;
  // The handler may rewrite the text it was called for, so the flag stops it from calling itself.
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

void ChartScreen::Text_GotFocus(int index) {
  // Arriving in box 7 means the user went past the last field: save. Arriving in box 0 means going
  // back before the first: cancel.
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
    // An empty or invalid type becomes "1" before it is used, since the list index is the type
    // less one: type 3 selects item 2.
    if (type < 1 || type > 9) Text(2).SetText("1");
    TypeLst.SetListIndex(static_cast<int>(val(Text(2).Text())) - 1);
  } else if (index == 3 && Text(3).Text().empty()) {
    Text(3).SetText("1");
  } else if (index == 4) {
    const int title = static_cast<int>(val(Text(4).Text()));
    // The empty test is needed because val("") is 0, a valid title type, and would leave the box
    // blank.
    if (title < 0 || title > 5 || Text(4).Text().empty()) Text(4).SetText("0");
    TitleLst.SetListIndex(static_cast<int>(val(Text(4).Text())));
  }
  suppress_ = false;
  if (index == 2 || index == 4) {
    forms::ListBox& list = index == 2 ? TypeLst : TitleLst;
    const int width = index == 2 ? 2700 : 3600;
    // The list opens directly under its box. Its size is scaled here, while the position comes
    // from controls already placed.
    list.Move(Text(index).Left(), Text(index).Top() + Text(index).Height(), ScaledTwips(*this, width),
              ScaledTwips(*this, listHeight_));
    list.SetVisible(true);
    list.ZOrder(0);
  }
  BKSHIGHLIGHT(Text(index).hWnd());
}

void ChartScreen::pickFromList(int box) {
  forms::ListBox& list = box == 2 ? TypeLst : TitleLst;
  // Selecting an item from code can raise Click too; the flag keeps that from writing to the box.
  if (suppress_ || list.ListIndex() < 0) return;
  suppress_ = true;
  // The first character of an item is its code: "4 - Cost of Sales" gives "4".
  Text(box).SetText(list.Text().substr(0, 1));
  suppress_ = false;
  if (Text(box).Visible()) Text(box).SetFocus();
}

void ChartScreen::Text_LostFocus(int index) {
  if (index != 2 && index != 4) return;
  forms::ListBox& list = index == 2 ? TypeLst : TitleLst;
  if (!list.Visible()) return;
  list.SetVisible(false);
  suppress_ = true;
  // The selected item has the last word, so text that matches no item is replaced by the code of
  // the selection.
  if (list.ListIndex() >= 0) Text(index).SetText(list.Text().substr(0, 1));
  suppress_ = false;
}

// Moving the focus to the scroll bar means going back to browsing. A pending edit is saved, while
// an unfinished insert is dropped; with an empty chart the focus goes back to the new row.
void ChartScreen::VScroll1_GotFocus() {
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

void ChartScreen::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    // The screen's own endInsert() is not used, because it scrolls to the grid's old position and
    // would overwrite the bar value the user has just chosen.
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdIns.SetCaption("&Insert");
    CmdAdd.SetEnabled(true);
    browseButtons(true);
    hideBoxes();
  } else if (grid_->state() == GridState::Edit && !commitRow(true)) {
    // The row was refused and stays open, so the bar goes back to match the rows shown.
    setScroll(grid_->position());
    return;
  }
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

// ---- leaving

void ChartScreen::hideEvent(QHideEvent* event) {
  forms::Form::hideEvent(event);
  // A spontaneous hide comes from the window system, such as minimizing, and must not end the work
  // on the chart.
  if (!event->spontaneous()) leave();
}

void ChartScreen::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode == vbFormControlMenu && !left_) {  // closed by the user
    // Closing by the user becomes a switch to the background screen, and the form stays loaded.
    cancel = 1;
    ShowScreen(backgroundScreen());
  }
}

void ChartScreen::Form_Unload(int& cancel) {
  // A refused row keeps the form loaded so that the entry can be corrected.
  if (!leave()) cancel = 1;
}

// Finishes with the chart, once for each load: hiding and unloading both come here, and left_
// makes the second call do nothing. An open edit must be accepted first, while an unfinished
// insert is not saved.
bool ChartScreen::leave() {
  // grid_ is null until loadGrid() has run, and then there is nothing to finish.
  if (left_ || !grid_) return true;
  if (grid_->state() == GridState::Edit && !commitRow(true)) return false;
  left_ = true;
  // 0 tells leaving() that the cursor was on the empty row and no account was selected.
  leaving(grid_->onEmptyRow() ? 0 : grid_->cursorRecord());
  if (forms::MenuItem* menu = mainWindow().FindMenu(menuName_)) menu->SetEnabled(true);
  shellGlobals().ActiveScreen.clear();
  return true;
}

}  // namespace brisko::shell
