/*
 * Drives the transaction register: a grid of labels shows the period's records, and edit boxes are
 * laid over cells while a row is inserted or edited. The screen paints and moves focus, while Grid
 * keeps the position and the Browse, Insert or Edit state, and TrnPeriod reads and writes the
 * records. Focus is the control flow: Tab into box 7 commits the row, Shift+Tab into box 0 cancels
 * it, and focus on the scroll bar ends whatever is open. buffer_ holds the record being worked on,
 * postingTotal_ is kept up to date by adding and subtracting, and suppress_ silences change
 * handlers while code sets a control.
 */
#include "ledger/trn_frm.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QHideEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <algorithm>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/ledger_program.h"
#include "library/checks/amount_words.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "library/paths/file_tests.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "runtime/number_format.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/register_parts.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

// Positions and sizes are in twips; the cells, the cursor frame and the labels below the grid are
// all placed from these values.
constexpr int kTrnWidth = 8805;
constexpr int kTrnGridTop = 600;
constexpr int kTrnRowHeight = 255;
// Left and width of the grid's columns 1..6 (the amount box 6 sits over column 5).
constexpr int kColLeft[] = {0, 120, 2400, 3240, 4320, 5040, 6480};
constexpr int kColWidth[] = {0, 2250, 810, 1050, 690, 1410, 200};
// The grid column each edit box lies over, by box number. Box 5, the description search, shares
// column 4 with the account box, and box 6 goes over the amount in column 5.
constexpr int kBoxColumn[] = {0, 1, 2, 3, 4, 4, 5, 0};
constexpr int kMaxLength[] = {0, 21, 5, 10, 4, 27, 14, 0};

// Strips blanks at both ends. For an all-blank text the first erase gets npos and empties the
// string, and the second then computes npos + 1 = 0 and erases nothing, so the result is empty.
std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The cast to unsigned char is needed because std::toupper is undefined for the negative values a
// plain char can hold for accented letters.
std::string upperText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The width in twips at which every item of a pick list shows whole, at least the design's
// 3200. Items of the account list are an account, a tab and a name: the tab stop is set just
// past the widest account, so that the names line up.
int fitPickList(forms::ListBox& list) {
  // Heads are the parts before a tab and tails the parts after it; an item without a tab counts
  // wholly as a tail. An empty list ends up at the minimum width.
  auto* widget = static_cast<QListWidget*>(list.hWnd());
  const QFontMetrics metrics(widget->font());
  int heads = 0, tails = 0;
  bool tabbed = false;
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::string item = list.List(i);
    const std::size_t tab = item.find('\t');
    if (tab == std::string::npos) {
      tails = std::max(tails, metrics.horizontalAdvance(forms::toQt(item)));
      continue;
    }
    tabbed = true;
    heads = std::max(heads, metrics.horizontalAdvance(forms::toQt(item.substr(0, tab))));
    tails = std::max(tails, metrics.horizontalAdvance(forms::toQt(item.substr(tab + 1))));
  }
  int text = tails;
  if (tabbed) {
    // Tab stops count in quarters of the average character width.
    const int average = std::max(1, metrics.averageCharWidth());
    // Rounds up, so that the stop never falls short of the widest head plus two characters. With
    // heads 50 and average 7 this is (4 * 64 + 6) / 7 = 37 quarter characters, which the line
    // below turns into 37 * 7 / 4 = 64 pixels.
    const int stop = (4 * (heads + 2 * average) + average - 1) / average;
    SETTABSTOP(widget, stop, 0);
    text += stop * average / 4;
  }
  const int pixels = text + 2 * widget->frameWidth() + widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                     2 * metrics.averageCharWidth();
  return std::max(3200, forms::pixelsToTwips(pixels, forms::dpiX(widget)));
}

// Holds the one screen object of the program. The reference lets ShowTrnFrm fill the pointer on
// first use; until then it is null, which UnloadTrnFrm checks.
std::unique_ptr<TrnFrm>& trnScreen() {
  static std::unique_ptr<TrnFrm> screen;
  return screen;
}

// May yield null, so callers test it. Between visits the item's Tag keeps the record number the
// cursor stood on.
forms::MenuItem* trnMenu() { return shell::mainWindow().FindMenu("Transactions"); }

}  // namespace

// Builds the controls once; everything that depends on the period waits for Form_Load. The
// handlers capture this, so they must not outlive the form.
TrnFrm::TrnFrm(LedgerProgram& program, QWidget* workArea)
    : forms::Form("TrnFrm", workArea),
      Row(this, "Row"),
      L(this, "L"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      Label1(this, "Label1"),
      PostTotalLbl(this, "PostTotalLbl"),
      Label2(this, "Label2"),
      CkTotalLbl(this, "CkTotalLbl"),
      CoaLst(this, "CoaLst"),
      DescLst(this, "DescLst"),
      CmdAdd(this, "CmdAdd"),
      CmdInsert(this, "CmdInsert"),
      CmdDelete(this, "CmdDelete"),
      CmdFind(this, "CmdFind"),
      CmdTotal(this, "CmdTotal"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption("Enter or Change Transactions");
  SetKeyPreview(true);
  static const char* const kHeadings[] = {"Description", "Check #", "Date", "Account", "Amount"};
  for (int k = 0; k < 5; ++k) {
    forms::Label& h = L.Load(k);
    h.SetCaption(kHeadings[k]);
    // The Account heading gets 240 twips more than its 690 wide column, 930 in all. It runs under
    // the left part of the Amount heading, whose text is right-justified.
    h.Move(kColLeft[k + 1], kTrnGridTop - 260, kColWidth[k + 1] + (k == 3 ? 240 : 0), 240);
    if (k == 4) h.SetAlignment(forms::Label::vbRightJustify);
  }
  L.Load(5).SetCaption("* YTD Entry");
  L(5).Move(kTrnWidth - 1400, 60, 1200, 240);
  L(5).SetVisible(false);
  for (int r = 0; r < kGridRows; ++r) {
    for (int k = 1; k <= 6; ++k) {
      // Cells are numbered row * 10 + column, so row 3, column 5 is cell 35. Row.Click passes this
      // number to startEdit, and fillRow, placeBox and toggleYtd compute it the same way.
      forms::Label& cell = Row.Load(r * 10 + k);
      cell.SetUseMnemonic(false);
      cell.Move(kColLeft[k], kTrnGridTop + r * kTrnRowHeight, kColWidth[k], kTrnRowHeight);
      if (k == 5) cell.SetAlignment(forms::Label::vbRightJustify);
    }
  }
  EditBox.SetBorderStyle(1);
  EditBox.SetBackStyle(0);
  EditBox.Move(60, kTrnGridTop + kCursorRow * kTrnRowHeight - 15, 6720, kTrnRowHeight + 30);
  for (int i = 0; i <= 7; ++i) {
    forms::TextBox& box = Text.Load(i);
    box.SetTabIndex(i);
    box.SetMaxLength(kMaxLength[i]);
    // Boxes 0 and 7 stay visible because a hidden widget cannot take focus, and their focus is
    // what cancels or commits a row. They are moved off the left edge below.
    box.SetVisible(i == 0 || i == 7);
  }
  Text(0).Move(-2000, 0, 300, 285);
  Text(7).Move(-2000, 300, 300, 285);
  Text(6).SetAlignment(forms::TextBox::vbRightJustify);
  Text(6).SetTag("C");
  shell::MakeAmountBox(Text(6), 2, 100000000.0);
  VScroll1.Move(6840, kTrnGridTop, 255, kGridRows * kTrnRowHeight);
  // Comes after the tab indexes 0 to 7 of the text boxes, so that Tab reaches box 7 before the
  // scroll bar.
  VScroll1.SetTabIndex(8);
  OptLbl.Move(120, kTrnGridTop + kGridRows * kTrnRowHeight + 90, 6700, 480);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  Label1.SetCaption("Posting Total");
  Label1.Move(120, 5250, 1300, 240);
  PostTotalLbl.Move(1440, 5250, 1400, 240);
  PostTotalLbl.SetAlignment(forms::Label::vbRightJustify);
  Label2.SetCaption("Check Total");
  Label2.SetUseMnemonic(false);
  Label2.Move(3400, 5250, 1300, 240);
  CkTotalLbl.Move(4720, 5250, 1400, 240);
  CkTotalLbl.SetAlignment(forms::Label::vbRightJustify);
  for (forms::ListBox* list : {&CoaLst, &DescLst}) {
    list->SetVisible(false);
    list->SetTabStop(false);
    // Sized to their widest item when shown (fitPickList): no sideways scrolling.
    static_cast<QListWidget*>(list->hWnd())->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->SetOverlay(true);  // opens under its box, over what stands there
  }
  Text(5).SetOverlay(true);  // the description search lies over the account box
  DescLst.SetSorted(true);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdAdd, "&Add"},   {&CmdInsert, "&Insert"}, {&CmdDelete, "&Delete"},
      {&CmdFind, "Fi&nd"}, {&CmdTotal, "&Total"},   {&CmdHelp, "&Help"}};
  int top = kTrnGridTop;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(7320, top, 1300, 375);
    top += 480;
  }

  static const char* const kWords[] = {"", "edit Description", "edit Check Number", "edit Date",
                                       "select Account Number", "select Acct. Description"};
  const std::string press = ", press <Enter> to continue or <Esc> to go back.";
  // The hints are indexed by box number, as Text_GotFocus looks them up; slot 0 is the text for
  // browsing.
  for (int i = 1; i <= 5; ++i) hints_[i] = std::string(" Enter or ") + kWords[i] + press;
  hints_[6] = " Enter Amount" + press + "\n  <*> Toggles YTD Entry";
  hints_[0] =
      " Edit a single field by clicking on the field.\n  Use arrow keys, <PgUp>, <PgDn>, <Home>, or "
      "<End> to view entries.";

  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdInsert.Click = [this] { CmdInsert_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1040);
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
  // Copies the account part of the chosen item into box 4. Without suppress_ the new text would
  // run Text_Change, which would move the list again.
  CoaLst.Click = [this] {
    if (suppress_ || CoaLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(4).SetText(trimmed(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
  };
  DescLst.Click = [this] {
    if (suppress_ || DescLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(5).SetText(DescLst.Text().substr(0, 17));
    suppress_ = false;
  };
}

TrnFrm::~TrnFrm() = default;

// ---- loading and painting

void TrnFrm::Form_Load() {
  // The period must exist before the grid, which refers to it, and the lists must be filled before
  // the check for a chart without entry accounts.
  shell::SetupChildForm(*this);
  shell::ShellGlobals& g = shellGlobals();
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kTrnWidth) / 2), 0, kTrnWidth, std::max(6000, main.ClientHeight()));
  period_ = std::make_unique<TrnPeriod>(program_.TrnFile, g.Config, g.DataPath, program_.TrnCount);
  grid_ = std::make_unique<Grid>(*period_, trnBoxOfColumn);
  postingTotal_ = {};
  findText_.clear();
  const PeriodSums sums = sumPeriod(*period_);
  postingTotal_ = sums.total;
  L(5).SetVisible(sums.anyYtd);
  fillLists();
  if (CoaLst.ListCount() == 0 && !ensureEntryAccount()) return;

  // Starts at the end of the period unless the menu's Tag holds a record number that still lies in
  // the scroll range; the period may have changed or shrunk since it was kept.
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* menu = trnMenu()) {
    if (!menu->Tag().empty()) {
      const auto kept = static_cast<std::int32_t>(val(menu->Tag()));
      if (kept >= grid_->scrollMin() && kept <= grid_->scrollMax()) start = kept;
    }
    menu->SetEnabled(false);
  }
  // Changing the bounds can move the bar's value, and VScroll1_Change must not act on that before
  // the first fullScroll.
  suppress_ = true;
  VScroll1.SetMin(grid_->scrollMin());
  VScroll1.SetMax(grid_->scrollMax());
  VScroll1.SetLargeChange(kGridPage);
  suppress_ = false;
  hideBoxes();
  fullScroll(start);
  showPostingTotal();
  g.ActiveScreen = "Trn";
  // Focus and the first insert are left to Form_Activate. Clearing left_ lets leave() run again
  // for this visit.
  startPending_ = true;
  left_ = false;
}

// Runs its body once per load; later activations return at once, so coming back to the window does
// not disturb an open row. An empty period opens directly in an insert.
void TrnFrm::Form_Activate() {
  if (!startPending_) return;
  startPending_ = false;
  if (grid_->rangeEmpty()) {
    startInsert(false);
  } else {
    showTotals();
    VScroll1.SetFocus();
  }
}

// Adds the placeholder account and refills the lists, so that startInsert finds an account to
// preset. Both failure paths close the data files before ending the program.
bool TrnFrm::ensureEntryAccount() {
  const std::string& dataPath = shellGlobals().DataPath;
  // Payables adds accounts to the chart itself; while it works on the folder the ledger
  // must not write KVGL.COA (the library has told the user).
  if (PROGRAMISOPEN(dataPath, 2) != 0) {
    program_.CloseDataFiles();
    shell::EndProgramAtOnce();
  }
  const shell::StoreResult stored = addPlaceholderAccount(program_.chart, dataPath);
  if (stored.error) {
    // The chart on disk is whole, but the one in memory no longer matches it: end here.
    shell::ShowMsg(shell::chartSaveErrorText(stored.error), 9, 2);
    program_.CloseDataFiles();
    shell::EndProgramAtOnce();
  }
  fillLists();
  return true;
}

// Fills both pick lists from the chart, whose accounts count from 1. Titles that take no entries
// are left out.
void TrnFrm::fillLists() {
  CoaLst.Clear();
  DescLst.Clear();
  const shell::Chart& chart = program_.chart;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    if (!a.isEntryAccount()) continue;
    CoaLst.AddItem(a.Account + "\t" + trimmed(a.Description));
    DescLst.AddItem(upperText(trimmed(a.Description)));
    // The sorted list has another order than the chart, so each item carries its chart index.
    // NewIndex gives the place where the sort put the item just added.
    DescLst.SetItemData(DescLst.NewIndex(), i);
  }
}

// Moves the bar without running VScroll1_Change, which would commit or end an open row.
void TrnFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

// The grid takes the new position first, because recordOfRow counts from it. This repaints every
// row from the stored records and so also undoes the gap an insert opened.
void TrnFrm::fullScroll(std::int32_t n) {
  grid_->fullScroll(n);
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  setScroll(n);
}

// Repaints at most five rows below the active one with consecutive records from n on, leaving the
// rows above as they are.
void TrnFrm::partialScroll(std::int32_t n) {
  for (int r = grid_->activeRow() + 1; r <= std::min(kGridRows - 1, grid_->activeRow() + 5); ++r) {
    fillRow(r, n++);
  }
}

// Paints one row. A number outside the range, or a record that cannot be read, gives empty texts,
// so old captions do not remain.
void TrnFrm::fillRow(int row, std::int32_t n) {
  LedgerTrnRec rec;
  const bool shown = grid_->inRange(n) && period_->read(n, rec);
  const RowTexts texts = shown ? rowTexts(rec, shellGlobals().DateFmt) : RowTexts{};
  for (int k = 1; k <= 6; ++k) Row(row * 10 + k).SetCaption(texts[static_cast<std::size_t>(k)]);
}

void TrnFrm::clearLabels() {
  Row.forEach([](int, forms::Label& cell) { cell.SetCaption(""); });
}

// Loads record n into buffer_ and the boxes. Box 5 is left out because it is a search field and
// not part of the record. If the read fails the boxes keep their texts.
void TrnFrm::fillTextBoxes(std::int32_t n) {
  if (!period_->read(n, buffer_)) return;
  const BoxTexts texts = boxTexts(buffer_, shellGlobals().DateFmt);
  suppress_ = true;
  for (int i : {1, 2, 3, 6}) Text(i).SetText(texts[static_cast<std::size_t>(i)]);
  suppress_ = false;
  // Last and unsuppressed, so that the pick list follows the account.
  Text(4).SetText(texts[4]);
  // An account the chart lacks moves the pick list nowhere; the box still shows the entry's own.
  if (Text(4).Text() != texts[4]) {
    suppress_ = true;
    Text(4).SetText(texts[4]);
    suppress_ = false;
  }
}

// Keeps the box numbers as indexes, with slot 0 empty, as entryFromBoxes expects them.
BoxTexts TrnFrm::boxes() {
  BoxTexts b;
  for (int i = 1; i <= 6; ++i) b[static_cast<std::size_t>(i)] = Text(i).Text();
  return b;
}

void TrnFrm::showPostingTotal() { PostTotalLbl.SetCaption(formatNumber(postingTotal_, "0.00")); }

// On the empty row the cursor lies past the last record, so the last one is used instead. The key
// kept here lets VScroll1_Change skip the calculation while the cursor moves within one check.
void TrnFrm::showTotals() {
  const std::int32_t cursor = std::min(grid_->cursorRecord(), period_->last());
  const CheckTotal t = checkTotal(*period_, cursor, program_.TrnCount);
  lastCheckKey_ = t.grouped ? t.key : "";
  Label2.SetCaption(t.caption());
  CkTotalLbl.SetCaption(formatNumber(t.total, "0.00"));
}

// Boxes 0 and 7 are tab stops during an insert or edit and not while browsing, where they have no
// row to cancel or commit.
void TrnFrm::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(7).SetTabStop(on);
}

// The column comes from kBoxColumn, so box 6 on row 2 goes over cell 25.
void TrnFrm::placeBox(int box, int row) {
  shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + kBoxColumn[box]), 0, 50);
}

void TrnFrm::hideBoxes() {
  for (int i = 1; i <= 6; ++i) Text(i).SetVisible(false);
  CoaLst.SetVisible(false);
  DescLst.SetVisible(false);
}

// ---- insert, edit, commit

void TrnFrm::startInsert(bool add) {
  // Checked before anything changes, so a refused insert leaves the grid and the buttons as they
  // were.
  if (!insertAllowed(program_.TrnCount)) {
    MAXWARN();
    return;
  }
  // The result is the record whose texts preset the boxes, or 0 when there is none to copy from.
  const std::int32_t preset = add ? grid_->startAdd() : grid_->startInsert();
  if (add) fullScroll(grid_->position());
  CmdAdd.SetEnabled(false);
  CmdDelete.SetEnabled(false);
  setTabStops(true);
  CmdInsert.SetCaption("&Browse");
  EditBox.SetVisible(false);
  const std::int32_t rec = grid_->cursorRecord();
  // Inside the period a gap is opened at the cursor: inserting at record 12 blanks the cursor row
  // and shows 12, 13 and so on below it. At the end of the period there is nothing to move down.
  if (rec <= period_->last()) {
    fillRow(kCursorRow, 0);
    partialScroll(rec);
  }
  if (preset > 0) {
    fillTextBoxes(preset);
  } else {
    suppress_ = true;
    Text(1).SetText("");
    Text(2).SetText("");
    Text(3).SetText(formatDate(today(), shellGlobals().DateFmt));
    suppress_ = false;
    // Set with change handling on, so that the account list selects the same account; commitRow
    // reads the account from that list.
    Text(4).SetText(CoaLst.ListCount() > 0 ? trimmed(CoaLst.List(0).substr(0, 4)) : "");
    buffer_ = LedgerTrnRec{};
  }
  // The year-to-date mark is not carried over from the preset record. The amount is emptied too,
  // which lets Enter fill in the balancing amount.
  buffer_.YtdFlag = 0;
  suppress_ = true;
  Text(6).SetText("");
  suppress_ = false;
  for (int box : {1, 2, 3, 4, 6}) placeBox(box, kCursorRow);
  Text(1).SetFocus();
}

// The grid can refuse to leave the insert; then the boxes stay open and the description gets the
// focus. Callers that go on to browse must therefore check the state. On success the full repaint
// closes the gap opened by startInsert.
void TrnFrm::endInsert() {
  if (!grid_->endInsert()) {
    Text(1).SetFocus();
    return;
  }
  setTabStops(false);
  CmdInsert.SetCaption("&Insert");
  CmdAdd.SetEnabled(true);
  CmdDelete.SetEnabled(true);
  hideBoxes();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

// Ends the open row, storing it if commit is true and dropping it otherwise. False means the row
// is still open, after a refused date or a failed insert, and callers must then stop what they
// were about to do. While browsing there is nothing to do and the result is true.
bool TrnFrm::commitRow(bool commit) {
  // The date first: a date box holding no date is refused and the row stays open, with
  // nothing written. A field edit elsewhere keeps the entry's own date.
  DayNumber date = buffer_.TrnDate;
  if (commit && grid_->state() != GridState::Browse &&
      (grid_->state() == GridState::Insert || grid_->editColumn() == 3)) {
    const std::optional<DayNumber> typed = shell::NormalizeDate(-1, &Text(3));
    if (!typed) {
      shell::RefuseDate(Text(3));
      return false;
    }
    date = *typed;
  }
  suppress_ = true;
  // The pick list speaks for the account only when the account is what is being entered: an
  // edit of another field keeps the entry's account, even one the chart no longer holds.
  const bool accountEntered = grid_->state() != GridState::Edit || grid_->editColumn() == 4 ||
                              grid_->editColumn() == 5;
  // The list's selection replaces the typed text, so an item "1010", tab, "Cash" stores 1010 even
  // if the box holds just its first digits.
  if (accountEntered && CoaLst.ListIndex() >= 0) Text(4).SetText(trimmed(CoaLst.Text().substr(0, 4)));
  suppress_ = false;
  shellGlobals().DatePart = 0;
  // Taken before the grid stores anything, since a commit can move the cursor and the repaints
  // below need the row's own record number.
  const std::int32_t rec = grid_->cursorRecord();
  if (grid_->state() == GridState::Insert) {
    if (!commit) {
      endInsert();
      VScroll1.SetFocus();
      return true;
    }
    const LedgerTrnRec entry = entryFromBoxes(boxes(), buffer_, date);
    // Zero means nothing was stored. The boxes keep their texts and the insert stays open, so the
    // user can try again.
    if (grid_->commitInsert(entry) == 0) {
      if (period_->lastError()) shell::ShowMsg("Error " + period_->lastError().text, 3);
      Text(1).SetFocus();
      return false;
    }
    // The stored entry becomes the base for the next one, and its check number is what the "+" key
    // compares with.
    buffer_ = entry;
    postingTotal_ += entry.Amount;
    showPostingTotal();
    suppress_ = true;
    VScroll1.SetMax(grid_->scrollMax());
    suppress_ = false;
    fullScroll(grid_->position());
    showTotals();
    // Opens the gap again for the next insert. If the new entry became record 12, the former 12 is
    // now 13, so the rows below the blank one start at rec + 1.
    if (!grid_->onEmptyRow()) {
      fillRow(kCursorRow, 0);
      partialScroll(rec + 1);
    }
    // The insert goes on with description, check number, date and account kept as presets; the
    // amount and the year-to-date mark start afresh.
    suppress_ = true;
    Text(3).SetText(formatDate(entry.TrnDate, shellGlobals().DateFmt));
    Text(6).SetText("");
    for (int i : {1, 4}) Text(i).SetText(trimmed(Text(i).Text()));
    suppress_ = false;
    buffer_.YtdFlag = 0;
    program_.ShowWhereAmI(false);
    // An open insert may go further than a new one could start: with a limit of M, startInsert
    // needs a count of at most M - 2, but commits continue until M is reached.
    if (capacityReached(program_.TrnCount)) {
      MAXWARN();
      endInsert();
      VScroll1.SetFocus();
      return true;
    }
    Text(1).SetFocus();
    return true;
  }
  if (grid_->state() != GridState::Edit) return true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // An open description search is settled first, because its choice must be in box 4 before
  // boxes() reads it.
  if (Text(5).Visible()) Text_LostFocus(5);
  if (commit) {
    const LedgerTrnRec entry = entryFromBoxes(boxes(), buffer_, date);
    if (grid_->commitEdit(entry)) {
      buffer_ = entry;
      // The old amount left the total when the amount box got the focus. With a total of 100.00
      // and an amount of 30.00 it fell to 70.00; storing 45.00 makes it 115.00, while a failed or
      // cancelled edit adds the 30.00 back.
      if (amountTaken_) postingTotal_ += entry.Amount;
    } else if (amountTaken_) {
      postingTotal_ += buffer_.Amount;
    }
  } else {
    grid_->cancelEdit();
    if (amountTaken_) postingTotal_ += buffer_.Amount;
  }
  amountTaken_ = false;
  QApplication::restoreOverrideCursor();
  hideBoxes();
  // An edited row need not be the cursor row: with position 20 and record 22 this repaints the
  // second row below it. Reading the record again also removes a "*" that was toggled and then
  // cancelled.
  fillRow(rec - grid_->position() + kCursorRow, rec);
  setTabStops(false);
  showPostingTotal();
  showTotals();
  CmdInsert.SetEnabled(true);
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
  return true;
}

// Opens one field of the clicked cell, whose number is row * 10 + column. A row already open is
// finished first; a refused commit or an insert into an empty period keeps the click from doing
// anything.
void TrnFrm::startEdit(int labelIndex) {
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  QApplication::processEvents();
  if (!grid_->startEdit(labelIndex)) return;
  EditBox.SetVisible(false);
  CmdInsert.SetEnabled(false);
  setTabStops(true);
  fillTextBoxes(grid_->cursorRecord());
  showTotals();
  // This is a box number, not a grid column, since the grid was given trnBoxOfColumn: a click on
  // cell 45 edits box 6 on row 4.
  const int box = grid_->editColumn();
  placeBox(box, grid_->activeRow());
  Text(box).SetFocus();
}

// Changes buffer_ and the marker cell but no file; the flag is stored when commitRow uses buffer_
// as the base of the entry. The legend is switched on here but not off, as other entries may still
// need it.
void TrnFrm::toggleYtd() {
  buffer_.YtdFlag = buffer_.YtdFlag == 0 ? -1 : 0;
  if (buffer_.YtdFlag != 0) L(5).SetVisible(true);
  Row(grid_->activeRow() * 10 + 6).SetCaption(buffer_.YtdFlag != 0 ? "*" : "");
}

// ---- buttons

void TrnFrm::CmdAdd_Click() {
  if (grid_->state() == GridState::Edit && !commitRow(true)) return;
  if (grid_->state() == GridState::Insert) {
    // Leaves the grid's insert without restoring the buttons, because startInsert sets them for
    // the new one right after.
    grid_->endInsert();
    hideBoxes();
  }
  startInsert(true);
}

void TrnFrm::CmdInsert_Click() {
  // The button toggles: during an insert it reads Browse and ends it. The state is checked again
  // because an insert into an empty period may stay open, and then the focus must stay in its
  // boxes.
  if (grid_->state() == GridState::Insert) {
    endInsert();
    if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
  } else if (grid_->state() == GridState::Browse) {
    startInsert(false);
  }
}

void TrnFrm::CmdDelete_Click() {
  if (grid_->state() == GridState::Edit && !commitRow(true)) return;
  shell::BusyOn();
  if (grid_->state() == GridState::Insert) endInsert();
  if (grid_->rangeEmpty()) {
    shell::BusyOff();
    return;
  }
  // On the empty row this picks the last record. The scroll after it brings the record under the
  // cursor, so the user sees what the question is about.
  const std::int32_t rec = std::min(grid_->cursorRecord(), period_->last());
  fullScroll(rec);
  VScroll1.SetFocus();
  // Keeps the screen from taking input while the question is open, so the record in question stays
  // the same.
  setEnabled(false);
  // Loads the record into buffer_, from which its amount is taken for the posting total after the
  // removal.
  fillTextBoxes(rec);
  const bool yes = shell::ShowMsg("Delete this transaction?", 0) == 1;
  bool deleted = false;
  if (yes) {
    const Currency amount = buffer_.Amount;
    if (grid_->remove(rec)) {
      deleted = true;
      postingTotal_ -= amount;
      showPostingTotal();
      suppress_ = true;
      VScroll1.SetMax(grid_->scrollMax());
      suppress_ = false;
      program_.ShowWhereAmI(false);
    } else if (period_->lastError()) {
      shell::ShowMsg("Error " + period_->lastError().text, 3);
    }
  }
  shell::BusyOff();
  setEnabled(true);
  if (deleted && grid_->rangeEmpty()) {
    clearLabels();
    grid_->endInsert();  // the grid asked for an insert; the screen starts it
    startInsert(false);
    return;
  }
  // After a deletion the same number denotes the record that followed; the limit covers the case
  // that the last one was deleted.
  fullScroll(std::min(rec, grid_->scrollMax()));
  showTotals();
  if (deleted) {
    // Leaves the focus on the button, so that several entries can be deleted in a row.
    CmdDelete.SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

void TrnFrm::CmdFind_Click() {
  if (grid_->rangeEmpty()) {
    Text(1).SetFocus();
    return;
  }
  if (grid_->state() == GridState::Insert) endInsert();
  if (grid_->state() == GridState::Edit) {
    // Read before the commit, which hides the box and may change its text. The edited field's text
    // becomes the proposed search text when no earlier one is kept.
    const std::string edited = trimmed(Text(grid_->editColumn()).Text());
    if (!commitRow(true)) return;
    if (findText_.empty()) findText_ = edited;
  }
  shell::InputRequest ask;
  ask.prompt = "Find any entry containing the text and/or numbers entered below.\n\n\nFIND is not case-sensitive.";
  ask.defaultText = findText_;
  ask.maxLength = 14;
  findText_ = program_.AskInput(ask);
  if (findText_.empty()) {
    VScroll1.SetFocus();
    return;
  }
  shell::BusyOn();
  const std::int32_t from = grid_->position();
  OptLbl.SetCaption("Searching for: " + findText_);
  LedgerTrnRec rec;
  // Searches the whole period from its first record, not from the cursor. Each match is scrolled
  // to and shown; any answer but yes ends the search there, with the text kept for next time.
  for (std::int32_t n = period_->first(); n <= period_->last(); ++n) {
    if (!period_->read(n, rec) || !entryContains(rec, findText_, shellGlobals().DateFmt)) continue;
    fullScroll(n);
    showTotals();
    if (shell::ShowMsg("Continue searching?", 0) != 1) {
      shell::BusyOff();
      VScroll1.SetFocus();
      return;
    }
  }
  // Without a further match the grid returns to where the search began, and the text is forgotten.
  fullScroll(from);
  showTotals();
  findText_.clear();
  shell::ShowMsg("End of list", 3);
  shell::BusyOff();
  VScroll1.SetFocus();
}

void TrnFrm::CmdTotal_Click() {
  std::string account;
  // Proposes the account being entered, or else the one of the record under the cursor; on the
  // empty row that is the last record.
  if (Text(4).Visible()) {
    account = Text(4).Text();
  } else {
    LedgerTrnRec rec;
    if (period_->read(std::min(grid_->cursorRecord(), period_->last()), rec)) account = trimmed(rec.Account);
  }
  shell::InputRequest ask;
  ask.prompt = "Display the Current and YTD balance of the account number entered below.";
  ask.defaultText = account;
  ask.maxLength = 4;
  ask.upperCase = true;
  const std::string answer = program_.AskInput(ask);
  if (!answer.empty()) {
    // Padding makes the typed account comparable with the chart's keys: "12" becomes "12" and two
    // blanks.
    const std::string key = padAccount(answer);
    const int index = findChartAccount(program_.chart, key);
    if (index == 0) {
      shell::ShowMsg("Invalid or non-entry account:\n" + key, 3);
    } else {
      const LedgerCoaRec& a = program_.chart.ChartAccounts[static_cast<std::size_t>(index)];
      const LedgerCfgRec cfg = period_->cfg();
      const AccountBalances b = accountBalances(*period_, cfg.PeriodBreaks, cfg.CurrentPeriod, a);
      const std::string blanks(10, ' ');
      shell::ShowMsg("Account Number: " + key + "\n" + trimmed(a.Description) + "\n\n" + blanks +
                         PUSING(b.current) + " Current Period\n\n" + blanks + PUSING(b.ytd) + " YTD\n",
                     3);
    }
  }
  // Returns the focus to the open row, so that asking for a balance does not end it; focus on the
  // scroll bar would.
  if (grid_->state() != GridState::Browse && Text(grid_->editColumn()).Visible()) {
    Text(grid_->state() == GridState::Insert ? 1 : grid_->editColumn()).SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

// ---- keys and focus

void TrnFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

// Setting keyAscii to 0 swallows a key, so that it does not also reach the box as a character.
void TrnFrm::Text_KeyPress(int index, int& keyAscii) {
  if (index == 0 || index == 7) return;
  // The date is checked before the focus moves on, so a refused one keeps the user in the box.
  if (index == 3 && (keyAscii == 13 || keyAscii == '+') && !shell::NormalizeDate(-1, &Text(3))) {
    keyAscii = 0;
    shell::RefuseDate(Text(3));
    return;
  }
  if (keyAscii == 13) {
    keyAscii = 0;
    if (index == 6 && Text(6).Text().empty()) {
      // A posting total of 125.50 gives -125.50. During an edit the entry's old amount is already
      // out of the total, so it is not counted twice.
      Text(6).SetText(formatNumber(balancingAmount(postingTotal_), "0.00"));
    }
    // Tab goes to the next visible box and after the last one to box 7, which commits the row. Esc
    // below goes the other way and from the first box reaches box 0, which cancels it.
    shell::SendNavKey("TAB");
    return;
  }
  if (keyAscii == 27) {
    keyAscii = 0;
    shell::SendNavKey("SHIFTTAB");
    return;
  }
  // In the account box "*" alone toggles the mark, because a Y there starts a description search.
  const bool ytdKey = ((index == 6 || index == 3) && (keyAscii == '*' || keyAscii == 'Y' || keyAscii == 'y')) ||
                      (index == 4 && keyAscii == '*');
  if (ytdKey) {
    keyAscii = 0;
    toggleYtd();
    return;
  }
  if (keyAscii == '+') {
    keyAscii = 0;
    const std::string text = Text(2).Text();
    // Moves on to the next check number if the box still shows the one in buffer_ and it is a
    // positive number. A number the user has just typed is kept.
    if (index == 2 && text == trimmed(buffer_.Reference) && val(text) > 0) {
      Text(2).SetText(shell::NextNumberString(text));
    }
    shell::SendNavKey("TAB");
    return;
  }
  if (index == 3) {
    BADDATECHAR(keyAscii);
  } else if (index == 4 && std::isalpha(keyAscii)) {
    // A letter searches the descriptions instead.
    const char letter = static_cast<char>(std::toupper(keyAscii));
    // Swallowed here and set into box 5 below, so the letter does not end up in the account.
    keyAscii = 0;
    Text(5).Move(Text(4).Left(), Text(4).Top(), shell::ScaledTwips(*this, kColWidth[4] + 1500), Text(4).Height());
    Text(5).SetFontSize(Text(4).FontSize());
    DescLst.Move(CoaLst.Left(), CoaLst.Top(), fitPickList(DescLst), shell::ScaledTwips(*this, 1230));
    CoaLst.SetVisible(false);
    suppress_ = true;
    Text(5).SetText("");
    suppress_ = false;
    // Must come before the focus change: Text_LostFocus(4) sees box 5 visible and leaves the
    // account alone. The letter is set last and unsuppressed, so that Text_Change opens the list
    // at the first match.
    Text(5).SetVisible(true);
    Text(5).ZOrder(0);
    Text(5).SetFocus();
    Text(5).SetText(std::string(1, letter));
  }
}

void TrnFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  if (index == 3) {
    shell::dateBoxKeyDown(Text(3), keyCode);
  } else if (index == 4 || index == 5) {
    // Sends list keys to the pick list belonging to the box, so the user can move in the list
    // while the focus stays in the box.
    if (shell::isListKey(keyCode)) {
      TEXTDIRKEY(Text(index).hWnd(), (index == 4 ? CoaLst : DescLst).hWnd(), keyCode, index == 4 ? 4 : 16);
    }
  }
}

void TrnFrm::Text_Change(int index) {
  if (suppress_) return;
  // The pick list follows what is typed; its selection must not write back into the box,
  // or the first digit would fill the box with the first match and drop the ones after it.
  suppress_ = true;
  if (index == 4) {
    LISTCHANGE(CoaLst.hWnd(), Text(4).hWnd(), 0);
  } else if (index == 5 && !Text(5).Text().empty()) {
    DescLst.SetVisible(true);
    DescLst.ZOrder(0);
    // Gives the search a starting selection, so that leaving box 5 finds an item even when nothing
    // matches the typed text.
    if (DescLst.ListIndex() < 0 && DescLst.ListCount() > 0) DescLst.SetListIndex(0);
    LISTCHANGE(DescLst.hWnd(), Text(5).hWnd(), 0);
  }
  suppress_ = false;
}

void TrnFrm::Text_GotFocus(int index) {
  // Boxes 7 and 0 take the focus to finish the row, not for typing; commitRow then moves it on to
  // a real control.
  if (index == 7) {
    commitRow(true);
    return;
  }
  if (index == 0) {
    commitRow(false);
    return;
  }
  OptLbl.SetCaption(hints_[index]);
  if (index == 3 && shellGlobals().DatePart == 0) {
    shell::selectDayPart(Text(3));
  } else if (index == 5) {
    // Puts the caret behind the first letter, so that the next one extends the search. A highlight
    // would let it replace the first.
    if (Text(5).Text().size() == 1) {
      Text(5).SetSelStart(1);
    } else {
      BKSHIGHLIGHT(Text(5).hWnd());
    }
  } else {
    BKSHIGHLIGHT(Text(index).hWnd());
  }
  if (index == 4) {
    CoaLst.Move(Text(4).Left(), Text(4).Top() + Text(4).Height(), fitPickList(CoaLst), shell::ScaledTwips(*this, 1230));
    CoaLst.SetVisible(true);
    CoaLst.ZOrder(0);
  }
  // Takes the old amount out of the total once per edit, however often the box gets the focus;
  // commitRow puts an amount back and clears the flag.
  if (index == 6 && grid_->state() == GridState::Edit && !amountTaken_) {
    amountTaken_ = true;
    postingTotal_ -= buffer_.Amount;
  }
}

void TrnFrm::Text_LostFocus(int index) {
  // While a description search is taking over, box 5 is already visible and the account box is
  // left as it is.
  if (index == 4 && !Text(5).Visible()) {
    CoaLst.SetVisible(false);
    suppress_ = true;
    if (CoaLst.ListIndex() >= 0) Text(4).SetText(trimmed(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
  } else if (index == 5 && Text(5).Visible()) {
    DescLst.SetVisible(false);
    Text(5).SetVisible(false);
    const int item = DescLst.ListIndex();
    if (item >= 0) {
      // The item carries the chart index, which leads from the sorted description back to the
      // account.
      const int chartIndex = DescLst.ItemData(item);
      const std::string account = trimmed(program_.chart.ChartAccounts[static_cast<std::size_t>(chartIndex)].Account);
      // Set unsuppressed, so that the account list follows to the same account; commitRow would
      // otherwise write the list's old selection over it.
      Text(4).SetText(account);
    }
    // An edit has one field open, so box 4 goes with the search; an insert keeps it as part of the
    // row.
    if (grid_->state() == GridState::Edit) Text(4).SetVisible(false);
  }
}

// Focus on the bar means browsing, so an edit is stored and an insert dropped. With an empty
// period there is nothing to browse and the focus goes back to the insert.
void TrnFrm::VScroll1_GotFocus() {
  CoaLst.SetVisible(false);
  DescLst.SetVisible(false);
  Text(5).SetVisible(false);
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

void TrnFrm::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    // The steps of endInsert without its repaint, since fullScroll below paints the rows at the
    // bar's new value.
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdInsert.SetCaption("&Insert");
    CmdAdd.SetEnabled(true);
    CmdDelete.SetEnabled(true);
    hideBoxes();
  } else if (grid_->state() == GridState::Edit && !commitRow(true)) {
    setScroll(grid_->position());  // the edit stays open on its row
    return;
  }
  // Read after the commit and before fullScroll changes it, so that the distance moved can be
  // computed.
  const std::int32_t old = grid_->position();
  fullScroll(VScroll1.Value());
  // A one-row move recomputes the check total only when the check number changes.
  const std::int32_t change = old - grid_->position();
  bool recompute = change <= -2 || change >= 2;
  if (!recompute) {
    LedgerTrnRec rec;
    // A neighbour with the same check number belongs to the same run and has the same total. A
    // record that cannot be read gives a key that differs from a normal check number, which brings
    // the calculation about.
    const std::string key = period_->read(grid_->position(), rec) ? rec.Reference : "zzzzz";
    recompute = key != lastCheckKey_;
  }
  if (recompute) showTotals();
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

void TrnFrm::VScroll1_KeyDown(int& keyCode, int shift) {
  using namespace forms;
  if (shell::registerBrowseKeyDown(keyCode, {[this] { CmdInsert_Click(); }, [this] { CmdDelete_Click(); },
                                             [this] { CmdAdd_Click(); }})) {
    return;
  }
  // Ctrl+D copies the date of the record above and moves on one row, so that repeated presses
  // carry a date down the list. The first record has none above it in the period and is left out.
  if (keyCode == 'D' && (shift & kCtrlMask)) {
    keyCode = 0;
    const std::int32_t n = grid_->position();
    LedgerTrnRec before, rec;
    if (n > period_->first() && !grid_->onEmptyRow() && period_->read(n - 1, before) && period_->read(n, rec)) {
      rec.TrnDate = before.TrnDate;
      period_->write(n, rec);
      fillRow(kCursorRow, n);
      setScroll(n + 1);
      fullScroll(n + 1);
    }
  } else if (keyCode == VK_MULTIPLY || keyCode == '8') {  // Shift+8 is the "*" the hint names
    keyCode = 0;
    const std::int32_t n = grid_->position();
    LedgerTrnRec rec;
    if (!grid_->onEmptyRow() && period_->read(n, rec)) {
      // With no edit open the flag goes straight to the record. The posting total needs no change,
      // as it includes year-to-date entries.
      rec.YtdFlag = rec.YtdFlag == 0 ? -1 : 0;
      period_->write(n, rec);
      if (rec.YtdFlag != 0) L(5).SetVisible(true);
      fillRow(kCursorRow, n);
    }
  }
}

void TrnFrm::hideEvent(QHideEvent* event) {
  forms::Form::hideEvent(event);
  // A spontaneous hide comes from the window system, as when the window is minimized, and does not
  // count as leaving the screen.
  if (!event->spontaneous()) leave();
}

void TrnFrm::Form_Unload(int& /*cancel*/) { leave(); }

// Reached both from hiding and from unloading; left_ lets the work run once per load. Without a
// grid the screen was never loaded and there is nothing to end.
void TrnFrm::leave() {
  if (left_ || !grid_) return;
  left_ = true;
  // The screen goes whatever the edit holds; a refused date drops the edit (the user has
  // been told), so nothing unseen is stored.
  if (grid_->state() == GridState::Edit && !commitRow(true)) commitRow(false);
  if (forms::MenuItem* menu = trnMenu()) {
    // Keeps the cursor's record for the next Form_Load; an empty Tag makes that start at the end
    // of the period.
    menu->SetTag(grid_ && !grid_->onEmptyRow() ? std::to_string(grid_->cursorRecord()) : "");
    menu->SetEnabled(true);
  }
  shell::SaveConfig();
  shellGlobals().ActiveScreen.clear();
}

// Does nothing but beep while the program is busy, for instance during a search or a delete
// question. The form object is created once and reused.
void ShowTrnFrm(LedgerProgram& program) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<TrnFrm>& screen = trnScreen();
  if (!screen) screen = std::make_unique<TrnFrm>(program, shell::mainWindow().WorkArea());
  // Loaded afresh each time: the period may have changed since.
  if (screen->Loaded()) screen->Unload();
  shell::ShowScreen(*screen);
}

// Unloads the form but keeps the object for the next ShowTrnFrm.
void UnloadTrnFrm() {
  if (trnScreen() && trnScreen()->Loaded()) trnScreen()->Unload();
}

}  // namespace brisko::ledger
