// "Enter or Change Chart of Accounts": the ledger's chart in the entry grid, one account a row,
// with an optional balance column. A thin screen over EntryGrid, ChartSource and the figures of
// chart_edit.h; the controls carry the names UI scripts drive them by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ledger/chart_edit.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "shell/entry_grid.h"

namespace brisko::ledger {

class LedgerProgram;

class CoaFrm : public forms::Form {
 public:
  CoaFrm(LedgerProgram& program, QWidget* workArea);
  ~CoaFrm() override;

  forms::ControlArray<forms::Label> Row;      // index row * 10 + column (1..7)
  forms::ControlArray<forms::Label> L;        // column headings 0..6
  forms::ControlArray<forms::TextBox> Text;   // 0 and 7 the invisible tab stops
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::ListBox TypeLst;
  forms::ListBox TitleLst;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdHelp;
  forms::Frame BalFrame;
  forms::ControlArray<forms::OptionButton> BalOp;  // 0 "Current", 1 "YTD", 2 "Off"

  // The balance column's mode: 0 off, 1 current period, 2 year to date.
  int balanceMode() const { return balanceMode_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void hideEvent(QHideEvent* event) override;

 private:
  using Grid = shell::EntryGrid<LedgerCoaRec>;

  const std::string& dataPath() const;
  // False (with the library's message shown) while payables works on the folder.
  bool chartFree() const;
  void fullScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  // Insert mode: row 9 blank for the new account, the accounts from n on below it.
  void paintInsertRows(std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  ChartBoxTexts boxes();
  void setScrollRange();
  void setScroll(std::int32_t value);
  void setTabStops(bool on);
  void placeBox(int box, int row);
  void hideBoxes();

  void startInsert();
  void endInsert();
  // Commits (commit) or cancels the open insert or edit; false when the commit was refused
  // and the row stays open.
  bool commitRow(bool commit);
  // ValidateCode: false, with the message shown and the number box reset, when refused.
  bool codeAccepted(int editing);
  void startEdit(int labelIndex);
  Currency ytdBalance(int position);
  void buildTotals();
  void showBalances(int mode);
  void clearAllBalances();
  // Carries a new number into every file that holds the old one; false (with the reason shown)
  // when nothing changed.
  bool renumberEverywhere(const std::string& oldNumber, const std::string& newNumber);
  void deleteAccount();
  // Leaving the screen; false when an open edit could not be committed.
  bool leave();

  void CmdAdd_Click();
  void CmdIns_Click();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_LostFocus(int index);
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void VScroll1_KeyDown(int& keyCode, int shift);
  void pickFromList(int box);

  LedgerProgram& program_;
  std::unique_ptr<ChartSource> source_;
  std::unique_ptr<Grid> grid_;
  std::vector<Currency> balances_;  // index 0 the total; empty while the column is off
  int balanceMode_ = 0;
  std::string hints_[7];
  bool suppress_ = false;
  bool startPending_ = false;
  bool left_ = true;
};

// Opens the screen (a beep while the program is busy); UnloadCoaFrm when the program's screens
// are unloaded.
void ShowCoaFrm(LedgerProgram& program);
void UnloadCoaFrm();
CoaFrm* coaScreen();

}  // namespace brisko::ledger
