/*
 * Lets the user enter budget figures by account and period in a grid that shows the program's
 * budget tables from the first income row on. An edit travels from the box Txt, laid over the
 * cell, into the grid, through StoreBudgetRow into the tables and back through RepaintBudgetRow.
 * Form_Load shapes the grid before Form_Activate fills it, and Form_Unload saves the tables.
 * Painting moves the grid's current cell, so the methods share savedRow_ and savedCol_ to put it
 * back, and filling_ to keep the grid's event handlers quiet meanwhile.
 */
#include "budget/bud_frm.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "budget/budget_loader.h"
#include "budget/budget_program.h"
#include "budget/table_index.h"
#include "library/frame/help.h"
#include "platform/forms/colors.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::budget {

using shell::shellGlobals;

namespace {

constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kWindowBack = 0x80000005;
constexpr std::uint32_t kWindowText = 0x80000008;
constexpr std::uint32_t kRed = forms::rgb(255, 0, 0);
constexpr int kBudWidth = 9420;
constexpr double kMaxFigure = 99999999;

std::string readingText() { return "Reading Data ..." + std::string(57, ' '); }

// The result has one field more than there are marks, so empty cells keep their place; empty text
// gives one empty field.
std::vector<std::string> splitAt(const std::string& text, char mark) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == mark) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

const std::array<const char*, 3> BudFrm::GridHelpLines = {
    "  To edit, enter the new amount.  Press <F1> at any time for help.",
    "  Enter amount, then press <Enter> or <Tab> to save, or press <Esc> to undo.",
    " Title accounts and the total column cannot be edited."};

BudFrm::BudFrm(BudgetProgram& program, QWidget* workArea)
    : forms::Form("BudFrm", workArea),
      Grid(this, "Grid"),
      Txt(this, "Txt"),
      CmdClear(this, "CmdClear"),
      CmdPrior(this, "CmdPrior"),
      CmdTotal(this, "CmdTotal"),
      CmdHelp(this, "CmdHelp"),
      OptLbl(this, "OptLbl"),
      program_(program) {
  SetCaption("Set Budget");
  SetKeyPreview(true);
  Grid.Move(300, 240, 8730, 4175);
  Grid.SetVisible(false);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdClear, "&Clear"}, {&CmdPrior, "Use Prior &Year"}, {&CmdTotal, "Update &Totals <F9>"}, {&CmdHelp, "&Help"}};
  int x = 300;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(x, 4560, 2070, 495);
    button->SetTabStop(false);
    x += 2160;
  }
  OptLbl.Move(300, 5135, 8850, 565);  // a little wider than the grid: the help lines fit in our font
  OptLbl.SetBorderStyle(1);
  OptLbl.SetBackColor(forms::rgb(10, 36, 106));  // the active title bar's colours
  OptLbl.SetForeColor(forms::rgb(255, 255, 255));
  OptLbl.SetFontSize(9.75);
  OptLbl.SetFontBold(true);
  Txt.SetVisible(false);
  Txt.SetAlignment(forms::TextBox::vbRightJustify);
  Txt.SetBackColor(0x80000018);  // tooltip colours
  Txt.SetForeColor(0x80000017);
  Txt.SetTag("C");
  Txt.SetOverlay(true);  // laid over the grid's current cell
  Txt.SetTabStop(false);

  Grid.KeyPress = [this](int& keyAscii) { Grid_KeyPress(keyAscii); };
  Grid.KeyDown = [this](int&, int shift) {
    hideEditBox();
    // Kept for Grid_KeyUp, which tidies a keyboard selection once Shift is released.
    shiftSelecting_ = shift == 1;
  };
  Grid.KeyUp = [this](int& keyCode, int) { Grid_KeyUp(keyCode); };
  Grid.MouseDown = [this](int, int, int, int) { hideEditBox(); };
  Grid.MouseUp = [this](int, int, int, int) { Grid_MouseUp(); };
  Grid.DblClick = [this] {
    // A double click acts as Enter: not being a digit, it opens the box with the whole cell text
    // selected.
    int enter = 13;
    Grid_KeyPress(enter);
  };
  // Keeps the box's text in step with the current cell, so an edit has to be written to its cell
  // before the cell changes.
  Grid.RowColChange = [this] { Txt.SetText(Grid.Text()); };
  Grid.SelChange = [this] { Grid_SelChange(); };
  Grid.GotFocus = [this] { Grid_GotFocus(); };
  Grid.Scroll = [this] { Grid_Scroll(); };
  Txt.KeyPress = [this](int& keyAscii) { Txt_KeyPress(keyAscii); };
  Txt.KeyDown = [this](int& keyCode, int) { Txt_KeyDown(keyCode); };
  Txt.Change = [this] { Txt_Change(); };
  Txt.GotFocus = [this] { OptLbl.SetCaption(SelectionCaption() + GridHelpLines[1]); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdClear.Click = [this] { CmdClear_Click(); };
  CmdPrior.Click = [this] { CmdPrior_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1027);
  };
}

// Grid row 0 is the heading, so row 1 is the first income row: if that is chart row 40, grid row 3
// is chart row 42.
int BudFrm::chartRowOf(int gridRow) const { return gridRow + program_.tables.FirstIncomeRow - 1; }

// Finds the first row that can be edited, falling back to row 1 when all are title accounts.
int BudFrm::firstEntryGridRow() const {
  const BudgetTables& t = program_.tables;
  for (int r = t.FirstIncomeRow; r <= t.RowCount; ++r) {
    if (!t.isTitleRow(r)) return r - t.FirstIncomeRow + 1;
  }
  return 1;
}

void BudFrm::shapeGrid() {
  const BudgetTables& t = program_.tables;
  periods_ = program_.periods();
  Grid.SetRedraw(false);
  Grid.SetFillStyle(forms::FlexGrid::flexFillSingle);
  // One row is added for the heading: chart rows 40 to 100 are 61 accounts and need 62 grid rows.
  // The columns are the description, the periods and the total.
  Grid.SetRows(t.RowCount - t.FirstIncomeRow + 2);
  Grid.SetCols(periods_ + 2);
  Grid.SetTextMatrix(0, 0, "* Title Accounts");
  const QFontMetrics metrics(Grid.hWnd()->font());
  const double dpi = forms::dpiX(this);
  auto widthOf = [&](const std::string& text) {
    return forms::pixelsToTwips(metrics.horizontalAdvance(forms::toQt(text)), dpi);
  };
  int widest = widthOf("* Title Accounts");
  for (int g = 1; g < Grid.Rows(); ++g) {
    const int r = chartRowOf(g);
    std::string text = trimText(t.ChartRows[at(r)].Description);
    // The mark is added before measuring, so the column is wide enough for it too.
    if (t.isTitleRow(r)) text = "* " + text;
    Grid.SetTextMatrix(g, 0, text);
    widest = std::max(widest, widthOf(text));
  }
  Grid.SetColAlignment(0, forms::FlexGrid::flexAlignLeftCenter);
  Grid.SetColWidth(0, widest + 120);
  // Sized for eight digits in brackets, matching the eight digits that kMaxFigure allows in an
  // entry.
  const int figureWidth = widthOf("(00,000,000)") + 60;
  const BudgetCfg cfg = program_.cfg();
  for (int j = 1; j <= periods_ + 1; ++j) {
    Grid.SetColWidth(j, figureWidth);
    Grid.SetColAlignment(j, forms::FlexGrid::flexAlignRightCenter);
    Grid.SetFixedAlignment(j, forms::FlexGrid::flexAlignCenterCenter);
    Grid.SetTextMatrix(0, j, j > periods_ ? "Total" : columnHeading(t, j, periods_, cfg.firstPeriodMonth()));
  }
  // From here on a setting made on the current cell applies to the whole selection, which lets
  // RepaintBudgetRow colour a row with one call. The texts above needed the single-cell style.
  Grid.SetFillStyle(forms::FlexGrid::flexFillRepeat);
  Grid.SetRedraw(true);
}

void BudFrm::Form_Load() {
  shell::SetupChildForm(*this);
  const shell::ShellGlobals& g = shellGlobals();
  Move((shell::mainWindow().ScaleWidth() - kBudWidth) / 2, 0, kBudWidth, g.DesignScaleHeight);
  const double dpi = forms::dpiX(this);
  // The insets are pixel distances turned into twips: at 96 dpi, 5.25 pixels give 79 and 3.75 give
  // 56.
  editInsetX_ = static_cast<int>(5.25 * forms::kTwipsPerInch / dpi + 0.5);
  editInsetY_ = static_cast<int>(3.75 * forms::kTwipsPerInch / forms::dpiY(this) + 0.5);
  shapeGrid();
  CmdPrior.SetEnabled(hasPriorYear(g.DataPath));
}

void BudFrm::Form_Activate() {
  // Stays disabled while this screen is up; Form_Unload enables it again.
  if (forms::MenuItem* item = shell::mainWindow().FindMenu("Budget")) item->SetEnabled(false);
  OptLbl.SetCaption(readingText());
  OptLbl.Refresh();
  lastLeftCol_ = Grid.LeftCol();
  lastTopRow_ = Grid.TopRow();
  InitGrid();
}

// Leaving the screen unloads it, and unloading is what saves the figures.
void BudFrm::Form_Deactivate() { Unload(); }

void BudFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // Only closing by the window's own control is cancelled and turned into a switch to the
  // background screen; an unload from code goes through.
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void BudFrm::Form_Unload(int& /*cancel*/) {
  // An open edit exists only in the box, so it is stored before the tables are saved.
  if (Txt.Visible()) SaveTxt();
  program_.SaveBudgetData();
  if (forms::MenuItem* item = shell::mainWindow().FindMenu("Budget")) item->SetEnabled(true);
}

void BudFrm::Form_Resize() {
  if (Width() != 0) return;
  shell::ScaleFormControls(*this);
  const shell::ShellGlobals& g = shellGlobals();
  Move((shell::mainWindow().ScaleWidth() - g.DesignScaleWidth) / 2, 0, g.DesignScaleWidth, g.DesignScaleHeight);
}

void BudFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  // The button is disabled while the edit box is open, so F9 does nothing until the edit is saved
  // or dropped.
  if (keyCode == 120 && CmdTotal.Enabled()) {  // F9
    keyCode = 0;
    CmdTotal_Click();
  } else if (keyCode == 121) {  // F10
    keyCode = 0;
    shell::PopupCalculator(*this);
  }
}

// ---- rows

std::string BudFrm::BudgetRowText(int chartRow) const {
  if (!program_.tables.isBudgetRow(chartRow)) return {};
  const Slots& figures = program_.tables.BudgetRows[at(chartRow)].Slot;
  std::string text;
  // Tabs between fields and a carriage return at the end are the form Clip takes; slot 1 lands in
  // the first period's column.
  for (int k = 1; k <= 16; ++k) {
    text += formatBudgetCell(figures[at(k)]);
    text += k < 16 ? '\t' : '\r';
  }
  return text;
}

// Selects the periods and the total of one row, remembering the current cell. RestoreGridSelection
// has to follow before the next call, which would otherwise remember the painted row instead. Col
// and Row are set before ColSel and RowSel because setting them collapses the selection.
void BudFrm::SelectRowCells(int gridRow) {
  savedCol_ = Grid.Col();
  savedRow_ = Grid.Row();
  Grid.SetHighLight(false);
  Grid.SetCol(1);
  Grid.SetRow(gridRow);
  Grid.SetColSel(periods_ + 1);
  Grid.SetRowSel(gridRow);
}

// Returns to the remembered position as a single cell, so a selection of several periods is not
// brought back. A visible grid also takes the focus, which runs Grid_GotFocus.
void BudFrm::RestoreGridSelection() {
  Grid.SetCol(savedCol_);
  Grid.SetColSel(savedCol_);
  Grid.SetRow(savedRow_);
  Grid.SetRowSel(savedRow_);
  Grid.SetHighLight(true);
  if (Grid.Visible()) Grid.SetFocus();
}

// Leaves the current cell in the last column of the row, so callers restore the selection
// afterwards. The fill style is switched to single so that each colour reaches one cell, then put
// back.
void BudFrm::paintValueColours(int gridRow) {
  const int fill = Grid.FillStyle();
  Grid.SetFillStyle(forms::FlexGrid::flexFillSingle);
  for (int c = 1; c < Grid.Cols(); ++c) {
    Grid.SetCol(c);
    Grid.SetRow(gridRow);
    Grid.SetCellForeColor(cellAmount(Grid.Text()) < Currency() ? kRed : kWindowText);
  }
  Grid.SetFillStyle(fill);
}

void BudFrm::RepaintBudgetRow(int chartRow) {
  const BudgetTables& t = program_.tables;
  if (!t.isBudgetRow(chartRow)) return;
  const int g = chartRow - t.FirstIncomeRow + 1;
  SelectRowCells(g);
  Grid.SetClip(BudgetRowText(chartRow));
  if (t.isTitleRow(chartRow)) {
    Grid.SetCellBackColor(kButtonFace);
  } else {
    Grid.SetCellBackColor(kWindowBack);
    // Moving to the total column reduces the selection to that cell, so only it gets the locked
    // colour.
    Grid.SetCol(periods_ + 1);
    Grid.SetRow(g);
    Grid.SetCellBackColor(kButtonFace);
  }
  paintValueColours(g);
  RestoreGridSelection();
}

void BudFrm::RepaintAllRows() {
  for (int g = 1; g < Grid.Rows(); ++g) RepaintBudgetRow(chartRowOf(g));
}

// Reads the row back from the grid's text. With 12 periods, fields 0 to 11 go to slots 1 to 12;
// the displayed total is ignored and totalBudgetRow works it out anew. Slots are cleared first, so
// those past the last period keep nothing old.
void BudFrm::StoreBudgetRow(int chartRow) {
  BudgetTables& t = program_.tables;
  if (!t.isBudgetRow(chartRow)) return;
  SelectRowCells(chartRow - t.FirstIncomeRow + 1);
  const std::string clip = Grid.Clip();
  RestoreGridSelection();
  BudgetDatRec& row = t.BudgetRows[at(chartRow)];
  row.Account = t.ChartRows[at(chartRow)].Account;
  for (int k = 1; k < kBudgetSlots; ++k) row.Slot[at(k)] = Currency();
  const std::vector<std::string> fields = splitAt(clip, '\t');
  for (int k = 1; k <= periods_ && at(k - 1) < fields.size(); ++k) row.Slot[at(k)] = cellAmount(fields[at(k - 1)]);
  totalBudgetRow(row, periods_);
}

void BudFrm::FillBudgetGrid() {
  filling_ = true;
  savedCol_ = Grid.Col();
  savedRow_ = Grid.Row();
  const BudgetTables& t = program_.tables;
  const std::vector<GridRowFigures> rows = budgetGridFigures(t, periods_);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    std::string text;
    for (int k = 1; k <= periods_ + 1; ++k) {
      const Currency figure = rows[i].figures[at(k)];
      text += rows[i].plain ? figure.toString() : formatBudgetCell(figure);
      text += k <= periods_ ? '\t' : '\r';
    }
    const int keepRow = savedRow_, keepCol = savedCol_;
    SelectRowCells(g);
    Grid.SetClip(text);
    paintValueColours(g);
    savedRow_ = keepRow;
    savedCol_ = keepCol;
  }
  // Wherever the user was, the fill ends scrolled to the top left, on the first editable account's
  // first period.
  Grid.SetLeftCol(1);
  Grid.SetTopRow(1);
  Grid.SetCol(1);
  savedCol_ = 1;
  savedRow_ = firstEntryGridRow();
  Grid.SetRow(savedRow_);
  RestoreGridSelection();
  filling_ = false;
}

void BudFrm::InitGrid() {
  Grid.SetRedraw(false);
  fitRowHeights();
  filling_ = true;
  // This pass gives the rows their backgrounds, which FillBudgetGrid does not touch; the fill then
  // replaces the texts with the figures from budgetGridFigures.
  RepaintAllRows();
  FillBudgetGrid();  // leaves the first entry account's first period current
  // Set again because FillBudgetGrid cleared it on its way out.
  filling_ = true;
  Grid.SetVisible(true);
  // Repeated now that the grid is visible, since a hidden grid is not given the focus.
  RestoreGridSelection();
  Grid.SetRedraw(true);
  filling_ = false;
  // Grid_Scroll measures movement from these positions, so they must match the freshly filled
  // view.
  lastTopRow_ = Grid.TopRow();
  lastLeftCol_ = Grid.LeftCol();
  Grid_SelChange();
  shell::BusyOff();
}

int BudFrm::fittingRowHeight() const {
  // The taller of the two fonts decides, as the edit box has to fit inside the row; its top inset
  // is added on top.
  const int pixels = std::max(QFontMetrics(Grid.hWnd()->font()).height(), QFontMetrics(Txt.hWnd()->font()).height());
  return forms::pixelsToTwips(pixels + 12, forms::dpiY(this)) + editInsetY_;
}

void BudFrm::fitRowHeights() {
  const int height = fittingRowHeight();
  Grid.SetRowHeight(0, height);
  Grid.SetRowHeights(height);
}

std::string BudFrm::SelectionCaption() const {
  const int r = chartRowOf(Grid.Row());
  std::string text = " " + trimText(program_.tables.ChartRows[at(std::clamp(r, 0, program_.tables.RowCount))].Description) +
                     " - Period";
  // One cell reads "Period 3", a selection "Periods 3 to 6". The lower number comes first because
  // Grid_MouseUp and Grid_KeyUp turn backward selections round.
  if (Grid.Col() == Grid.ColSel()) {
    text += " " + std::to_string(Grid.Col());
  } else {
    text += "s " + std::to_string(Grid.Col()) + " to " + std::to_string(Grid.ColSel());
  }
  return text + "\n";
}

// ---- editing

bool BudFrm::currentCellLocked() const {
  return program_.tables.isTitleRow(chartRowOf(Grid.Row())) || Grid.Col() == periods_ + 1;
}

// Drops whatever was typed; SaveTxt is the way to keep it.
void BudFrm::hideEditBox() {
  Txt.SetVisible(false);
  CmdTotal.SetEnabled(true);
}

void BudFrm::BeginCellEdit() {
  hideEditBox();
  if (currentCellLocked()) {
    // The help line starts with a blank meant for the label, which the message leaves off.
    shell::ShowMsg(std::string(GridHelpLines[2]).substr(1), 3, 2, 1, true);
    return;
  }
  // A maximised window scales the fonts once the screen is up: the rows follow.
  if (Grid.RowHeight(Grid.Row()) < fittingRowHeight()) fitRowHeights();
  int left = Grid.Left() + Grid.ColWidth(0) + editInsetX_;
  // Adds only columns scrolled into view: with column 3 leftmost and column 5 current, the widths
  // of columns 0, 3 and 4 are summed. Rows work the same way.
  for (int c = Grid.LeftCol(); c < Grid.Col(); ++c) left += Grid.ColWidth(c);
  int top = Grid.Top() + Grid.RowHeight(0) + editInsetY_;
  for (int r = Grid.TopRow(); r < Grid.Row(); ++r) top += Grid.RowHeight(r);
  Txt.Move(left, top, Grid.ColWidth(Grid.Col()) - editInsetX_, Grid.RowHeight(Grid.Row()) - editInsetY_);
  Txt.ZOrder(0);
  Txt.SetVisible(true);
  CmdTotal.SetEnabled(false);
  Txt.SetFocus();
}

void BudFrm::Grid_KeyPress(int& keyAscii) {
  const int key = keyAscii;
  keyAscii = 0;
  if (key == 27) {
    Txt.SetText(Grid.Text());
    return;
  }
  // A digit starts a new figure with the caret behind it; other keys offer the old text fully
  // selected, so that typing replaces it.
  if (key >= '0' && key <= '9') {
    lastGoodTxt_ = std::string(1, static_cast<char>(key));
    Txt.SetText(lastGoodTxt_);
    Txt.SetSelStart(1);
  } else {
    lastGoodTxt_ = Grid.Text();
    Txt.SetText(lastGoodTxt_);
    Txt.SetSelStart(0);
    Txt.SetSelLength(static_cast<int>(lastGoodTxt_.size()));
  }
  BeginCellEdit();
}

void BudFrm::Txt_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    SaveTxt();
    // Enter moves down one account in the same period, for entering a column of figures.
    moveRow(1);
    return;
  }
  if (keyAscii == 27) {
    keyAscii = 0;
    // Hidden before the grid gets the focus, because Grid_GotFocus saves a box that is still
    // visible.
    hideEditBox();
    Grid.SetFocus();
    return;
  }
  // Digits, minus and backspace pass; without a decimal point, typed figures stay whole.
  if (!((keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' || keyAscii == 8)) keyAscii = 0;
}

void BudFrm::Txt_KeyDown(int& keyCode) {
  if (keyCode == 40 || keyCode == 38) {
    const int step = keyCode == 40 ? 1 : -1;
    keyCode = 0;
    SaveTxt();
    moveRow(step);
  }
}

void BudFrm::Txt_Change() {
  // While the box is hidden its text comes from code and is taken as the new fallback unchecked.
  if (!Txt.Visible()) {
    lastGoodTxt_ = Txt.Text();
    return;
  }
  // A ninth digit after 99999999 exceeds the limit, so the last accepted text returns. Setting it
  // can raise Change again, but that text passes the check.
  if (std::abs(val(Txt.Text())) > kMaxFigure) {
    QApplication::beep();
    Txt.SetText(lastGoodTxt_);
    Txt.SetSelStart(static_cast<int>(lastGoodTxt_.size()));
    return;
  }
  lastGoodTxt_ = Txt.Text();
}

void BudFrm::SaveTxt() {
  // Written first, as the text goes to the current cell and StoreBudgetRow moves that.
  Grid.SetText(committedCellText(Txt.Text()));
  // Hidden before the row is stored: RestoreGridSelection focuses the grid, and Grid_GotFocus
  // would call SaveTxt again for a visible box.
  Txt.SetVisible(false);
  Grid.SetRedraw(false);
  CmdTotal.SetEnabled(true);
  const int r = chartRowOf(Grid.Row());
  StoreBudgetRow(r);
  // Shows the stored figures with their new total and colours. Other rows keep their figures until
  // CmdTotal_Click refills the grid.
  RepaintBudgetRow(r);
  Grid.SetRedraw(true);
}

void BudFrm::moveRow(int step) {
  // On the first or last row the clamp leaves the position as it is.
  const int row = std::clamp(Grid.Row() + step, 1, Grid.Rows() - 1);
  Grid.SetFocus();
  if (row != Grid.Row()) {
    Grid.SetRow(row);
    Txt.SetText(Grid.Text());
    Grid_SelChange();
  }
}

// ---- selection

void BudFrm::Grid_MouseUp() {
  // A drag from period 6 back to 3 becomes 3 to 6, so Col is the left end.
  if (Grid.ColSel() < Grid.Col()) {
    const int col = Grid.Col(), colSel = Grid.ColSel();
    Grid.SetCol(colSel);
    Grid.SetColSel(col);
  }
  const int colSel = Grid.ColSel();
  // Limits the selection to one account, however many rows the drag covered.
  Grid.SetRowSel(Grid.Row());
  if (Grid.Col() == periods_ + 1) {
    shell::ShowMsg("Totals cannot be edited directly", 3, 0, 1);
    Grid.SetCol(periods_);
    return;
  }
  // Cuts the total column off: with 12 periods, 3 to 13 becomes 3 to 12.
  Grid.SetColSel(colSel == periods_ + 1 ? periods_ : colSel);
}

void BudFrm::Grid_KeyUp(int keyCode) {
  // Key 16 is Shift itself, so the selection is tidied when Shift is let go and not after each
  // arrow key.
  if (!shiftSelecting_ || keyCode != 16) return;
  Grid.SetRowSel(Grid.Row());
  if (Grid.ColSel() < Grid.Col()) {
    const int col = Grid.Col(), colSel = Grid.ColSel();
    Grid.SetCol(colSel);
    Grid.SetColSel(col);
  }
  if (Grid.Col() == periods_ + 1) Grid.SetCol(periods_);
}

void BudFrm::Grid_SelChange() {
  if (filling_ || !Grid.Visible()) return;
  if (currentCellLocked()) {
    OptLbl.SetCaption(GridHelpLines[2]);
  } else {
    OptLbl.SetCaption(SelectionCaption() + GridHelpLines[0]);
  }
  if (Grid.TopRow() != seenTopRow_) Grid.Refresh();
  seenTopRow_ = Grid.TopRow();
}

void BudFrm::Grid_GotFocus() {
  if (filling_) return;
  // Clicking back into the grid or moving the focus there by other means keeps an edit still open.
  if (Txt.Visible()) SaveTxt();
  if (program_.tables.isTitleRow(chartRowOf(Grid.Row()))) {
    OptLbl.SetCaption(GridHelpLines[2]);
  } else {
    OptLbl.SetCaption(SelectionCaption() + GridHelpLines[0]);
  }
}

void BudFrm::Grid_Scroll() {
  if (filling_) return;
  hideEditBox();
  if (Grid.LeftCol() == lastLeftCol_ && Grid.TopRow() != lastTopRow_) {
    // The current cell travels with the view: if the top row goes from 1 to 4, row 10 becomes row
    // 13, held within the account rows.
    savedRow_ = std::clamp(Grid.Row() + Grid.TopRow() - lastTopRow_, 1, Grid.Rows() - 1);
    savedCol_ = Grid.Col();
  } else if (Grid.LeftCol() != lastLeftCol_) {
    savedCol_ = std::clamp(Grid.Col() + Grid.LeftCol() - lastLeftCol_, 1, Grid.Cols() - 1);
    savedRow_ = Grid.Row();
  } else {
    return;
  }
  // Moving the cell and taking the focus raise grid events, which must not be handled as the
  // user's own.
  filling_ = true;
  RestoreGridSelection();
  filling_ = false;
  lastTopRow_ = Grid.TopRow();
  lastLeftCol_ = Grid.LeftCol();
}

// ---- buttons

void BudFrm::CmdTotal_Click() {
  shell::BusyOn();
  Grid.SetRedraw(false);
  FillBudgetGrid();
  Grid.SetRedraw(true);
  Grid_SelChange();  // the current cell went back to the first entry account
  shell::BusyOff();
}

void BudFrm::CmdClear_Click() {
  if (shell::ShowMsg("Clear all figures?", 0, 0, 1, true) == 1 && shell::ShowMsg("Are you sure?", 0, 0, 1, true) == 1) {
    shell::BusyOn();
    Grid.Refresh();
    // Only the tables in memory are cleared, accounts included but their numbers kept; Form_Unload
    // does the saving.
    for (BudgetDatRec& row : program_.tables.BudgetRows) row.Slot.fill(Currency());
    InitGrid();
  }
  Grid.SetFocus();
}

void BudFrm::CmdPrior_Click() {
  if (shell::ShowMsg("Use Prior Year Data?", 0, 0, 1, true) == 1 && shell::ShowMsg("Are you sure?", 0, 0, 1, true) == 1) {
    shell::BusyOn();
    Grid.Refresh();
    OptLbl.SetCaption(readingText());
    OptLbl.Refresh();
    BudgetTables& t = program_.tables;
    const BudgetLoad load = loadPriorYear(shellGlobals().DataPath, t, periods_, true);
    // Both failure branches return before any budget row is changed, so the current figures
    // survive a failed load.
    if (load.outcome == BudgetLoad::Outcome::Damaged) {
      shell::BusyOff();
      shell::DataFileError(load.damaged);
      return;
    }
    if (load.outcome == BudgetLoad::Outcome::Failed) {
      shell::BusyOff();
      shell::ShowFileError(load.error);
      return;
    }
    for (int r = 1; r <= t.RowCount; ++r) {
      BudgetDatRec& row = t.BudgetRows[at(r)];
      row.Account = t.ChartRows[at(r)].Account;
      row.Slot = t.ComparisonRows[at(r)];
      // Rounded to whole amounts, like the figures that can be typed.
      for (int k = 1; k < kBudgetSlots; ++k) row.Slot[at(k)] = roundWhole(row.Slot[at(k)]);
    }
    // The comparison rows only carried the prior year's figures here and are not needed after the
    // copy.
    t.ComparisonRows.clear();
    InitGrid();
  }
  Grid.SetFocus();
}

}  // namespace brisko::budget
