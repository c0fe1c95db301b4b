/*
 * Maps a grid whose row 0 and column 0 are headings onto a table widget that keeps headings in its
 * headers and numbers its cells from 0, so body indexes shift by one and cell (0, 0) is a separate
 * label. The four selection numbers held here lead: setters change them and push them to the
 * table, while the user's moves are pulled back from the table's signals and raise the events. A
 * quiet flag keeps a push from being taken for user input, and with redraw off the push waits
 * until it is on again.
 */
#include "platform/forms/flex_grid.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>
#include <algorithm>
#include <functional>

#include "platform/forms/colors.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/qt_text.h"
#include "platform/forms/twips.h"

namespace brisko::forms {

namespace {

// Passes mouse input on after the base class has handled it, so a handler of the press already
// finds the current cell and selection moved.
class GridTable : public QTableWidget {
 public:
  std::function<void(QMouseEvent*, bool)> mouse;  // pressed (true) or released
  std::function<void()> doubleClicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    QTableWidget::mousePressEvent(event);
    if (mouse) mouse(event, true);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTableWidget::mouseReleaseEvent(event);
    if (mouse) mouse(event, false);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QTableWidget::mouseDoubleClickEvent(event);
    if (doubleClicked) doubleClicked();
  }
};

Qt::Alignment gridAlignment(int alignment) {
  switch (alignment) {
    case FlexGrid::flexAlignCenterCenter: return Qt::AlignCenter;
    case FlexGrid::flexAlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    // Values other than the centre and right constants are shown as left.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent, std::string name, int index)
    : Control(parent, std::move(name), index, new GridTable) {
  QTableWidget* t = table();
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::ContiguousSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  t->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  t->setWordWrap(false);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->horizontalHeader()->setHighlightSections(false);
  t->verticalHeader()->setHighlightSections(false);
  t->setCornerButtonEnabled(false);
  // A child of the table, which therefore deletes it.
  corner_ = new QLabel(t);
  corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  corner_->setIndent(3);
  // One heading and one body row and column, matching row_ and col_, which start at 1. The rows
  // come while there are no columns, so SetCols creates the first cell. Both run before the
  // signals are connected and raise no events.
  SetRows(2);
  SetCols(2);

  auto* g = static_cast<GridTable*>(t);
  g->mouse = [this](QMouseEvent* e, bool pressed) {
    const QPoint p = e->position().toPoint();
    const int x = pixelsToTwips(p.x(), dpiX(hWnd())), y = pixelsToTwips(p.y(), dpiY(hWnd()));
    if (pressed) {
      MouseDown(mouseButtonOf(e->button()), shiftMaskOf(e->modifiers()), x, y);
    } else {
      MouseUp(mouseButtonOf(e->button()), shiftMaskOf(e->modifiers()), x, y);
    }
  };
  g->doubleClicked = [this] { DblClick(); };
  // One user action can fire both this signal and the next; takeSelectionFromTable compares with
  // the former numbers, so the second raises nothing if nothing more has moved.
  QObject::connect(t, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
    if (!quiet_) takeSelectionFromTable();
  });
  QObject::connect(t, &QTableWidget::itemSelectionChanged, this, [this] {
    if (!quiet_) takeSelectionFromTable();
  });
  for (QScrollBar* bar : {t->verticalScrollBar(), t->horizontalScrollBar()}) {
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this](int) {
      // SetTopRow and SetLeftCol raise Scroll too when they move the bar; only scrolling while
      // showSelection runs is silent.
      if (!quiet_) Scroll();
    });
  }
}

QTableWidget* FlexGrid::table() const { return static_cast<QTableWidget*>(hWnd()); }

int FlexGrid::Rows() const { return table()->rowCount() + 1; }

// Every new heading and body cell gets its item at once; ColAlignment and SetColAlignment use
// items without a null test and depend on this. With rows of 1 or less no body row remains, yet
// row_ and rowSel_ stay at 1.
void FlexGrid::SetRows(int rows) {
  QTableWidget* t = table();
  const int old = t->rowCount();
  t->setRowCount(std::max(0, rows - 1));
  for (int r = old; r < t->rowCount(); ++r) {
    t->setVerticalHeaderItem(r, new QTableWidgetItem);
    for (int c = 0; c < t->columnCount(); ++c) t->setItem(r, c, new QTableWidgetItem);
  }
  row_ = std::clamp(row_, 1, std::max(1, rows - 1));
  rowSel_ = std::clamp(rowSel_, 1, std::max(1, rows - 1));
}

int FlexGrid::Cols() const { return table()->columnCount() + 1; }

void FlexGrid::SetCols(int cols) {
  QTableWidget* t = table();
  const int old = t->columnCount();
  t->setColumnCount(std::max(0, cols - 1));
  for (int c = old; c < t->columnCount(); ++c) {
    t->setHorizontalHeaderItem(c, new QTableWidgetItem);
    for (int r = 0; r < t->rowCount(); ++r) t->setItem(r, c, new QTableWidgetItem);
  }
  // The table keeps its cells row by row, so other columns moved the cells of earlier ones:
  // put them back in place, or every later change to a cell searches the whole table for it.
  if (old > 0 && old != t->columnCount()) {
    for (int r = 0; r < t->rowCount(); ++r) {
      // takeItem hands the item over and setItem gives it back to the table, so texts and colours
      // survive. Just the columns kept from before need this, as the loop above has placed the new
      // ones.
      for (int c = 0; c < std::min(old, t->columnCount()); ++c) t->setItem(r, c, t->takeItem(r, c));
    }
  }
  col_ = std::clamp(col_, 1, std::max(1, cols - 1));
  colSel_ = std::clamp(colSel_, 1, std::max(1, cols - 1));
}

// Resets both far corners, so to select a block set Row and Col first and RowSel and ColSel
// afterwards.
void FlexGrid::SetRow(int row) {
  row_ = rowSel_ = row;
  colSel_ = col_;
  showSelection();
}

void FlexGrid::SetCol(int col) {
  col_ = colSel_ = col;
  rowSel_ = row_;
  showSelection();
}

void FlexGrid::SetRowSel(int row) {
  rowSel_ = row;
  showSelection();
}

void FlexGrid::SetColSel(int col) {
  colSel_ = col;
  showSelection();
}

// The bar's value is a row index only because the constructor chose scrolling per item; value 0 is
// the first body row, grid row 1.
int FlexGrid::TopRow() const { return table()->verticalScrollBar()->value() + 1; }

// The scroll bar holds the value within its range, so a row too near the end leaves the last full
// page showing.
void FlexGrid::SetTopRow(int row) { table()->verticalScrollBar()->setValue(row - 1); }

int FlexGrid::LeftCol() const { return table()->horizontalScrollBar()->value() + 1; }

void FlexGrid::SetLeftCol(int col) { table()->horizontalScrollBar()->setValue(col - 1); }

std::string FlexGrid::TextMatrix(int row, int col) const {
  const QTableWidget* t = table();
  if (row == 0 && col == 0) return fromQt(corner_->text());
  const QTableWidgetItem* item = row == 0   ? t->horizontalHeaderItem(col - 1)
                                 : col == 0 ? t->verticalHeaderItem(row - 1)
                                            : t->item(row - 1, col - 1);
  // A position outside the grid has no item and reads as empty; SetTextMatrix ignores it in the
  // same way.
  return item ? fromQt(item->text()) : std::string();
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& text) {
  QTableWidget* t = table();
  if (row == 0 && col == 0) {
    corner_->setText(toQt(text));
    return;
  }
  QTableWidgetItem* item = row == 0   ? t->horizontalHeaderItem(col - 1)
                           : col == 0 ? t->verticalHeaderItem(row - 1)
                                      : t->item(row - 1, col - 1);
  if (item) item->setText(toQt(text));
}

// The far corner may lie above or left of the current cell, so both pairs are sorted first.
// Separators go in front of all but the first entry, leaving none at the end.
std::string FlexGrid::Clip() const {
  std::string out;
  const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
  const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  for (int r = r0; r <= r1; ++r) {
    if (r > r0) out += '\r';
    for (int c = c0; c <= c1; ++c) {
      if (c > c0) out += '\t';
      out += TextMatrix(r, c);
    }
  }
  return out;
}

// The loops test with <= so that an empty last field is still written. For the line "a\t" over
// three columns, field 0 writes "a", field 2 equals the size and writes an empty text, and field 3
// stops, leaving the third cell as it was. An empty clip clears just the first selected cell.
void FlexGrid::SetClip(const std::string& clip) {
  const int r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
  const int c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  std::size_t pos = 0;
  for (int r = r0; r <= r1 && pos <= clip.size(); ++r) {
    std::size_t lineEnd = clip.find('\r', pos);
    if (lineEnd == std::string::npos) lineEnd = clip.size();
    const std::string line = clip.substr(pos, lineEnd - pos);
    std::size_t field = 0;
    for (int c = c0; c <= c1 && field <= line.size(); ++c) {
      std::size_t fieldEnd = line.find('\t', field);
      if (fieldEnd == std::string::npos) fieldEnd = line.size();
      SetTextMatrix(r, c, line.substr(field, fieldEnd - field));
      field = fieldEnd + 1;
    }
    pos = lineEnd + 1;
  }
}

int FlexGrid::ColWidth(int col) const {
  const QTableWidget* t = table();
  const int px = col == 0 ? t->verticalHeader()->width() : t->columnWidth(col - 1);
  return pixelsToTwips(px, dpiX(hWnd()));
}

void FlexGrid::SetColWidth(int col, int twips) {
  QTableWidget* t = table();
  const int px = twipsToPixels(twips, dpiX(hWnd()));
  if (col == 0) {
    t->verticalHeader()->setFixedWidth(px);
    // The label belongs to no layout, so it is fitted by hand inside the frame whenever the
    // heading column's width changes here or the heading row's height changes in SetRowHeight.
    corner_->setGeometry(t->frameWidth(), t->frameWidth(), px, t->horizontalHeader()->height());
  } else {
    t->setColumnWidth(col - 1, px);
  }
}

int FlexGrid::RowHeight(int row) const {
  const QTableWidget* t = table();
  const int px = row == 0 ? t->horizontalHeader()->height() : t->rowHeight(row - 1);
  return pixelsToTwips(px, dpiY(hWnd()));
}

void FlexGrid::SetRowHeight(int row, int twips) {
  QTableWidget* t = table();
  const int px = twipsToPixels(twips, dpiY(hWnd()));
  if (row == 0) {
    t->horizontalHeader()->setFixedHeight(px);
    corner_->setGeometry(t->frameWidth(), t->frameWidth(), t->verticalHeader()->width(), px);
  } else {
    t->setRowHeight(row - 1, px);
  }
}

// Rows added later start with this height too.
void FlexGrid::SetRowHeights(int twips) {
  table()->verticalHeader()->setDefaultSectionSize(twipsToPixels(twips, dpiY(hWnd())));
}

// The first body row speaks for the column, even if SetCellAlignment has made other cells differ.
// Without body rows, or for the heading column, the answer is left. Otherwise col must be an
// existing column.
int FlexGrid::ColAlignment(int col) const {
  const QTableWidget* t = table();
  if (t->rowCount() == 0 || col < 1) return flexAlignLeftCenter;
  const int a = t->item(0, col - 1)->textAlignment();
  return (a & Qt::AlignRight) ? flexAlignRightCenter : (a & Qt::AlignHCenter) ? flexAlignCenterCenter
                                                                               : flexAlignLeftCenter;
}

void FlexGrid::SetColAlignment(int col, int alignment) {
  QTableWidget* t = table();
  if (col == 0) {
    t->verticalHeader()->setDefaultAlignment(gridAlignment(alignment));
    return;
  }
  // Reaches the rows that exist now; rows added later begin with fresh items, so set the size of
  // the grid first.
  for (int r = 0; r < t->rowCount(); ++r) t->item(r, col - 1)->setTextAlignment(gridAlignment(alignment));
}

void FlexGrid::SetFixedAlignment(int col, int alignment) {
  QTableWidget* t = table();
  if (col == 0) {
    corner_->setAlignment(gridAlignment(alignment));
  } else if (QTableWidgetItem* item = t->horizontalHeaderItem(col - 1)) {
    item->setTextAlignment(gridAlignment(alignment));
  }
}

void FlexGrid::SetCellAlignment(int alignment) {
  paintCells([alignment](QTableWidgetItem& item) { item.setTextAlignment(gridAlignment(alignment)); });
}

// Calls paint for the current cell, or for each cell between the sorted corners with
// flexFillRepeat. Headings and positions without an item are skipped.
template <typename Paint>
void FlexGrid::paintCells(Paint paint) {
  QTableWidget* t = table();
  int r0 = row_, r1 = row_, c0 = col_, c1 = col_;
  if (fillStyle_ == flexFillRepeat) {
    r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
  }
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      if (QTableWidgetItem* item = r >= 1 && c >= 1 ? t->item(r - 1, c - 1) : nullptr) paint(*item);
    }
  }
}

std::uint32_t FlexGrid::CellBackColor() const {
  const QTableWidgetItem* item = table()->item(row_ - 1, col_ - 1);
  const QBrush b = item ? item->background() : QBrush();
  // A cell that was given no colour has an empty brush and reports 0.
  return b.style() == Qt::NoBrush ? 0 : windowsColor(b.color());
}

void FlexGrid::SetCellBackColor(std::uint32_t color) {
  paintCells([color](QTableWidgetItem& item) {
    item.setBackground(QBrush(qtColor(color)));
  });
}

std::uint32_t FlexGrid::CellForeColor() const {
  const QTableWidgetItem* item = table()->item(row_ - 1, col_ - 1);
  const QBrush b = item ? item->foreground() : QBrush();
  return b.style() == Qt::NoBrush ? 0 : windowsColor(b.color());
}

void FlexGrid::SetCellForeColor(std::uint32_t color) {
  paintCells([color](QTableWidgetItem& item) {
    item.setForeground(QBrush(qtColor(color)));
  });
}

bool FlexGrid::CellFontBold() const {
  const QTableWidgetItem* item = table()->item(row_ - 1, col_ - 1);
  return item && item->font().bold();
}

void FlexGrid::SetCellFontBold(bool bold) {
  paintCells([bold](QTableWidgetItem& item) {
    // Starts from the cell's own font so that its family and size are kept.
    QFont f = item.font();
    f.setBold(bold);
    item.setFont(f);
  });
}

void FlexGrid::SetHighLight(bool on) {
  highLight_ = on;
  if (redraw_) applyHighLight();
}

// When off, selected cells take the ordinary base and text colours: the selection still exists but
// cannot be seen. Colours come from the application's palette, because the table's own has been
// overwritten by earlier calls.
void FlexGrid::applyHighLight() {
  const bool on = highLight_;
  QPalette p = table()->palette();
  const QPalette standard = QApplication::palette(table());
  p.setColor(QPalette::Highlight, on ? standard.color(QPalette::Highlight) : standard.color(QPalette::Base));
  p.setColor(QPalette::HighlightedText, on ? standard.color(QPalette::HighlightedText) : standard.color(QPalette::Text));
  table()->setPalette(p);
}

void FlexGrid::SetRedraw(bool on) {
  // Set before the calls below, as showSelection stops early while it is false.
  redraw_ = on;
  QTableWidget* t = table();
  // Cell changes tell the view nothing meanwhile: it reads every cell afresh when it paints.
  t->model()->blockSignals(!on);
  t->setUpdatesEnabled(on);
  if (on) {
    // The model was silent while blocked, so the body and both headers are asked to repaint by
    // hand.
    t->viewport()->update();
    t->horizontalHeader()->viewport()->update();
    t->verticalHeader()->viewport()->update();
    applyHighLight();
    showSelection();
  }
}

// Clamps the four numbers even when redraw is off, so Row, Col and the others read back in range
// before the table catches up. A grid without body cells leaves them as they are.
void FlexGrid::showSelection() {
  QTableWidget* t = table();
  if (t->rowCount() == 0 || t->columnCount() == 0) return;
  const int lastRow = t->rowCount(), lastCol = t->columnCount();
  row_ = std::clamp(row_, 1, lastRow);
  col_ = std::clamp(col_, 1, lastCol);
  rowSel_ = std::clamp(rowSel_, 1, lastRow);
  colSel_ = std::clamp(colSel_, 1, lastCol);
  // With redraw off the table catches up once it is switched on: whole rows written cell by
  // cell then cost no selection work.
  if (!redraw_) return;
  // The next three calls can fire the selection signals with the table half changed; without the
  // flag those states would be read back over the numbers being shown.
  quiet_ = true;
  // NoUpdate moves the current cell without selecting it; the range is selected separately below.
  t->setCurrentCell(row_ - 1, col_ - 1, QItemSelectionModel::NoUpdate);
  t->clearSelection();
  t->setRangeSelected(QTableWidgetSelectionRange(std::min(row_, rowSel_) - 1, std::min(col_, colSel_) - 1,
                                                 std::max(row_, rowSel_) - 1, std::max(col_, colSel_) - 1),
                      true);
  quiet_ = false;
}

void FlexGrid::takeSelectionFromTable() {
  QTableWidget* t = table();
  const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
  if (t->currentRow() >= 0 && t->currentColumn() >= 0) {
    row_ = t->currentRow() + 1;
    col_ = t->currentColumn() + 1;
  }
  const QList<QTableWidgetSelectionRange> ranges = t->selectedRanges();
  if (ranges.isEmpty()) {
    rowSel_ = row_;
    colSel_ = col_;
  } else {
    const QTableWidgetSelectionRange& r = ranges.front();
    // The far corner is the edge opposite the current cell. With table rows 2 to 4 selected and
    // row_ 5, 4 is not the top, so rowSel_ becomes 3; with row_ 3, 2 is the top, so it becomes 5.
    rowSel_ = row_ - 1 == r.topRow() ? r.bottomRow() + 1 : r.topRow() + 1;
    colSel_ = col_ - 1 == r.leftColumn() ? r.rightColumn() + 1 : r.leftColumn() + 1;
  }
  if (row_ != oldRow || col_ != oldCol) RowColChange();
  // Compares after the RowColChange handler has run, so a handler that puts all four numbers back
  // also prevents SelChange.
  if (row_ != oldRow || col_ != oldCol || rowSel_ != oldRowSel || colSel_ != oldColSel) SelChange();
}

}  // namespace brisko::forms
