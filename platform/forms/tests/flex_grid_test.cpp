// The grid: the selection's text as Clip, setting Row or Col collapsing the selection, fixed
// cells, colours over the selection, and the events of the user's clicks.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

namespace brisko::forms {
namespace {

// Gives each test a 4 by 4 grid on a form of its own. The form is declared first because the grid
// is built on it and must be destroyed before it.
class Grids : public ::testing::Test {
 protected:
  void SetUp() override {
    Grid.SetRows(4);
    Grid.SetCols(4);
    Grid.Move(0, 0, 6000, 3000);
  }
  Form frm{"BudFrm"};
  FlexGrid Grid{&frm, "Grid"};
};

TEST_F(Grids, ClipReadsAndWritesTheSelection) {
  Grid.SetRow(1);
  Grid.SetCol(1);
  Grid.SetRowSel(2);
  Grid.SetColSel(3);
  // Tabs part the cells and carriage returns the rows. The selection is rows 1 to 2 by columns 1
  // to 3, so "d", a fourth cell, is dropped, and the two tabs in a row leave (2, 2) empty.
  Grid.SetClip("a\tb\tc\td\re\t\tf");
  EXPECT_EQ(Grid.TextMatrix(1, 3), "c");
  EXPECT_EQ(Grid.TextMatrix(2, 2), "");
  EXPECT_EQ(Grid.TextMatrix(2, 3), "f");
  EXPECT_EQ(Grid.TextMatrix(3, 1), "");  // beyond the selection: dropped
  EXPECT_EQ(Grid.Clip(), "a\tb\tc\re\t\tf");
  // A selection made backwards reads the same way.
  Grid.SetRow(2);
  Grid.SetCol(3);
  Grid.SetRowSel(1);
  Grid.SetColSel(1);
  EXPECT_EQ(Grid.Clip(), "a\tb\tc\re\t\tf");
}

TEST_F(Grids, SettingRowOrColCollapsesTheSelection) {
  Grid.SetRowSel(3);
  Grid.SetColSel(3);
  // Both ends of the selection move to the current cell, the columns as well, though only the row
  // was set.
  Grid.SetRow(2);
  EXPECT_EQ(Grid.RowSel(), 2);
  EXPECT_EQ(Grid.ColSel(), Grid.Col());
  Grid.SetColSel(3);
  Grid.SetCol(1);
  EXPECT_EQ(Grid.ColSel(), 1);
  EXPECT_EQ(Grid.RowSel(), 2);
}

TEST_F(Grids, FixedCellsAndFillStyle) {
  Grid.SetTextMatrix(0, 0, "* Title Accounts");
  Grid.SetTextMatrix(0, 1, "Jan");
  Grid.SetTextMatrix(2, 0, "Sales");
  EXPECT_EQ(Grid.TextMatrix(0, 0), "* Title Accounts");
  EXPECT_EQ(Grid.TextMatrix(0, 1), "Jan");
  EXPECT_EQ(Grid.TextMatrix(2, 0), "Sales");
  Grid.SetRow(1);
  Grid.SetCol(1);
  Grid.SetColSel(3);
  Grid.SetCellForeColor(0xFF);  // single: the current cell only
  EXPECT_EQ(Grid.CellForeColor(), 0xFFu);
  // Column 2 was inside the selection, yet kept its colour.
  Grid.SetCol(2);
  EXPECT_NE(Grid.CellForeColor(), 0xFFu);
  Grid.SetFillStyle(FlexGrid::flexFillRepeat);
  Grid.SetCol(1);
  Grid.SetColSel(3);
  // With flexFillRepeat the colour goes to the whole selection, columns 1 to 3, so the far end is
  // read back below.
  Grid.SetCellBackColor(0xFF00);
  Grid.SetCol(3);
  EXPECT_EQ(Grid.CellBackColor(), 0xFF00u);
  Grid.SetColWidth(1, 1500);
  EXPECT_NEAR(Grid.ColWidth(1), 1500, 15);
}

TEST_F(Grids, AClickMovesTheCurrentCellAndRaisesItsEvents) {
  frm.show();
  int rowCol = 0, up = 0;
  Grid.RowColChange = [&] { ++rowCol; };
  // Adds up button numbers, so a total of 1 means a single release of the left button.
  Grid.MouseUp = [&](int button, int, int, int) { up += button; };
  auto* table = static_cast<QTableWidget*>(Grid.hWnd());
  // The table counts its cells from behind the fixed row and column, so its item (1, 2) is the
  // grid's row 2, column 3.
  const QRect cell = table->visualItemRect(table->item(1, 2));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(Grid.Row(), 2);
  EXPECT_EQ(Grid.Col(), 3);
  EXPECT_EQ(Grid.RowSel(), 2);
  EXPECT_EQ(Grid.ColSel(), 3);
  // Row and column both changed, but the event comes once for the move.
  EXPECT_EQ(rowCol, 1);
  EXPECT_EQ(up, 1);
}

}  // namespace
}  // namespace brisko::forms
