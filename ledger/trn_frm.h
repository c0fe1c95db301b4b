// "Enter or Change Transactions": the current period of KVGL.TRN in the entry grid. A thin
// screen over EntryGrid, TrnPeriod and the totals of trn_entry.h; the controls carry the
// names UI scripts drive them by.
#pragma once

#include <memory>
#include <string>

#include "formats/ledger/ledger_trn.h"
#include "ledger/trn_entry.h"
#include "ledger/trn_period.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "shell/entry_grid.h"

namespace brisko::ledger {

using shell::EntryGrid;
using shell::GridState;
using shell::kCursorRow;
using shell::kGridPage;
using shell::kGridRows;

class LedgerProgram;

class TrnFrm : public forms::Form {
 public:
  TrnFrm(LedgerProgram& program, QWidget* workArea);
  ~TrnFrm() override;

  forms::ControlArray<forms::Label> Row;   // index row * 10 + column
  forms::ControlArray<forms::Label> L;     // column headings 0..4, legend 5
  forms::ControlArray<forms::TextBox> Text;  // 0 and 7 the sentinels
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::Label Label1;
  forms::Label PostTotalLbl;
  forms::Label Label2;
  forms::Label CkTotalLbl;
  forms::ListBox CoaLst;
  forms::ListBox DescLst;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdInsert;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdHelp;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_Unload(int& cancel) override;
  void hideEvent(QHideEvent* event) override;

 private:
  using Grid = EntryGrid<LedgerTrnRec>;

  void fullScroll(std::int32_t n);
  void partialScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void clearLabels();
  void fillTextBoxes(std::int32_t n);
  BoxTexts boxes();
  // Leaving the screen: an open edit committed, the cursor kept for the next visit.
  void leave();
  void setScroll(std::int32_t value);
  void showTotals();
  void showPostingTotal();
  void fillLists();
  bool ensureEntryAccount();
  void setTabStops(bool on);
  void placeBox(int box, int row);
  void hideBoxes();

  void startInsert(bool add);
  void endInsert();
  // Commits (or cancels) the open insert or edit; false when nothing could be stored, the
  // row still open (a refused date has the focus back).
  bool commitRow(bool commit);
  void startEdit(int labelIndex);
  void toggleYtd();

  void CmdAdd_Click();
  void CmdInsert_Click();
  void CmdDelete_Click();
  void CmdFind_Click();
  void CmdTotal_Click();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_LostFocus(int index);
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void VScroll1_KeyDown(int& keyCode, int shift);

  LedgerProgram& program_;
  std::unique_ptr<TrnPeriod> period_;
  std::unique_ptr<Grid> grid_;
  Currency postingTotal_;
  LedgerTrnRec buffer_;  // the record read or stored last
  std::string findText_;
  std::string hints_[8];
  bool suppress_ = false;
  bool amountTaken_ = false;  // the edited amount is off the posting total
  bool startPending_ = false;
  bool left_ = true;
  std::string lastCheckKey_;
};

// Opens the screen (a beep while the program is busy); UnloadTrnFrm when the program's
// screens are unloaded.
void ShowTrnFrm(LedgerProgram& program);
void UnloadTrnFrm();

}  // namespace brisko::ledger
