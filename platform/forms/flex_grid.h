// A grid of text cells with one fixed (heading) row and one fixed column, over a table
// widget: the current cell (Row, Col) and the other corner of the selection (RowSel,
// ColSel), the first visible row and column (TopRow, LeftCol), cell texts, the selection's
// text as Clip (cells joined by tabs, rows by carriage returns), sizes in twips, alignments,
// and colours and boldness of the current cell or of the whole selection (FillStyle).
// Setting Row or Col makes the selection the current cell alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/forms/control.h"

class QTableWidget;
class QLabel;

namespace brisko::forms {

class FlexGrid : public Control {
 public:
  enum Alignment { flexAlignLeftCenter = 1, flexAlignCenterCenter = 4, flexAlignRightCenter = 7 };
  enum FillStyleKind { flexFillSingle = 0, flexFillRepeat = 1 };

  FlexGrid(QWidget* parent, std::string name, int index = -1);

  int Rows() const;
  void SetRows(int rows);
  int Cols() const;
  void SetCols(int cols);

  int Row() const { return row_; }
  void SetRow(int row);
  int Col() const { return col_; }
  void SetCol(int col);
  int RowSel() const { return rowSel_; }
  void SetRowSel(int row);
  int ColSel() const { return colSel_; }
  void SetColSel(int col);
  int TopRow() const;
  void SetTopRow(int row);
  int LeftCol() const;
  void SetLeftCol(int col);

  std::string Text() const { return TextMatrix(row_, col_); }
  void SetText(const std::string& text) { SetTextMatrix(row_, col_, text); }
  std::string TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& text);
  std::string Clip() const;
  // Fills the selected cells in order; fields beyond them are dropped.
  void SetClip(const std::string& clip);

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  // Every row but the fixed one at once (a grid of thousands of rows sizes them in one step).
  void SetRowHeights(int twips);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int alignment);
  void SetFixedAlignment(int col, int alignment);
  void SetCellAlignment(int alignment);

  // Of the current cell; setting them paints the current cell or, with flexFillRepeat,
  // the whole selection.
  std::uint32_t CellBackColor() const;
  void SetCellBackColor(std::uint32_t color);
  std::uint32_t CellForeColor() const;
  void SetCellForeColor(std::uint32_t color);
  bool CellFontBold() const;
  void SetCellFontBold(bool bold);
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int style) { fillStyle_ = style; }

  bool HighLight() const { return highLight_; }
  void SetHighLight(bool on);
  // Off: nothing is repainted and the table shows the selection only once it is on again.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);

  // button 1 left, 2 right; x and y in twips.
  Event<int, int, int, int> MouseDown;
  Event<int, int, int, int> MouseUp;
  Event<> SelChange;
  Event<> RowColChange;
  Event<> Scroll;

 private:
  QTableWidget* table() const;
  // Shows row_, col_, rowSel_, colSel_ in the table without raising events.
  void showSelection();
  void applyHighLight();
  // The user moved the current cell or the selection in the table.
  void takeSelectionFromTable();
  template <typename Paint>
  void paintCells(Paint paint);

  QLabel* corner_;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  int fillStyle_ = flexFillSingle;
  bool highLight_ = true;
  bool redraw_ = true;
  bool quiet_ = false;
};

}  // namespace brisko::forms
