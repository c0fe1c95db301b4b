// "Set Budget": one grid row per income-statement account, one column per period and a
// total column. Title accounts are grey rows with subtotals by total level, brought up to
// date by Update Totals (F9). A figure is typed into the edit box laid over the current
// cell and stored in the budget tables when it is committed; leaving the screen writes
// KVBUDGET.DAT.
#pragma once

#include <array>
#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::budget {

class BudgetProgram;

class BudFrm : public forms::Form {
 public:
  BudFrm(BudgetProgram& program, QWidget* workArea);

  forms::FlexGrid Grid;
  forms::TextBox Txt;
  forms::CommandButton CmdClear;
  forms::CommandButton CmdPrior;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdHelp;
  forms::Label OptLbl;

  static const std::array<const char*, 3> GridHelpLines;

  void InitGrid();
  void SaveTxt();
  void FillBudgetGrid();
  std::string SelectionCaption() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;

 private:
  int chartRowOf(int gridRow) const;
  std::string BudgetRowText(int chartRow) const;
  void SelectRowCells(int gridRow);
  void RestoreGridSelection();
  void RepaintBudgetRow(int chartRow);
  void RepaintAllRows();
  void StoreBudgetRow(int chartRow);
  void paintValueColours(int gridRow);
  void BeginCellEdit();
  bool currentCellLocked() const;
  void hideEditBox();
  // After a commit: the grid's current cell one row lower (+1) or higher (-1).
  void moveRow(int step);
  void shapeGrid();
  // Rows as high as the grid's and the edit box's fonts need.
  int fittingRowHeight() const;
  void fitRowHeights();
  int firstEntryGridRow() const;

  void Grid_KeyPress(int& keyAscii);
  void Grid_MouseUp();
  void Grid_KeyUp(int keyCode);
  void Grid_SelChange();
  void Grid_GotFocus();
  void Grid_Scroll();
  void Txt_KeyPress(int& keyAscii);
  void Txt_KeyDown(int& keyCode);
  void Txt_Change();
  void CmdTotal_Click();
  void CmdClear_Click();
  void CmdPrior_Click();

  BudgetProgram& program_;
  int periods_ = 12;
  int savedRow_ = 1, savedCol_ = 1;
  bool shiftSelecting_ = false;
  int lastTopRow_ = 1, lastLeftCol_ = 1;
  int seenTopRow_ = 0;
  int editInsetX_ = 0, editInsetY_ = 0;
  std::string lastGoodTxt_;
  bool filling_ = false;
};

}  // namespace brisko::budget
