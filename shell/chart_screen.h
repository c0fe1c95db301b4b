// "Enter or Change Chart of Accounts" as the ledger and payables both show it: the chart in the
// entry grid, one account a row, browsed with the scroll bar, added and inserted at their place
// in number order, changed one field at a time, with the type and title pick lists under their
// boxes. A program's screen lays out the controls and fills in the hooks: whether the chart may
// be changed now, which fields it lets the user edit, what else a row shows, and what leaving
// stores.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "shell/chart_fields.h"
#include "shell/entry_grid.h"

namespace brisko::shell {

// Where the grid stands: label columns 1..columns (left and width, 0 unused), rows rowHeight
// apart from top, the row frame, the scroll bar and the prompt line under the rows.
struct ChartGridLayout {
  int columns = 6;
  std::array<int, 8> left{};
  std::array<int, 8> width{};
  int top = 0;
  int rowHeight = 255;
  int frameLeft = 60;
  int frameWidth = 0;
  int scrollLeft = 0;
  int hintWidth = 0;
  bool centredCodes = false;  // type, level and title type centred in their columns
};

class ChartScreen : public forms::Form {
 public:
  ChartScreen(const char* name, QWidget* workArea, Chart& chart, std::string menuName);
  ~ChartScreen() override;

  forms::ControlArray<forms::Label> Row;     // index row * 10 + column
  forms::ControlArray<forms::Label> L;       // column headings
  forms::ControlArray<forms::TextBox> Text;  // 1..6 the fields; 0 and 7 the invisible tab stops
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::ListBox TypeLst;
  forms::ListBox TitleLst;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdHelp;

  void CmdAdd_Click();
  void CmdIns_Click();
  // A click on a grid label (row * 10 + column).
  void startEdit(int labelIndex);

 protected:
  using Grid = EntryGrid<LedgerCoaRec>;

  // ---- hooks
  // False (with the reason shown) while another program keeps the chart from changing.
  virtual bool chartFree() = 0;
  // The balance column's value of account n; none while the screen shows none.
  virtual std::optional<Currency> rowBalance(std::int32_t /*n*/) const { return std::nullopt; }
  // Whether the clicked field of account `rec` may be edited; a refusal shows its message.
  virtual bool mayEdit(int /*column*/, std::int32_t /*rec*/) { return true; }
  // A blank or taken account number refused.
  virtual void showCodeRefusal(CodeCheck check);
  // An edited account stored over `old` (the grid's edit commit by default).
  virtual void storeEdit(const LedgerCoaRec& old, const LedgerCoaRec& account);
  // After a new account went in at chart position `at`.
  virtual void accountInserted(std::int32_t /*at*/) {}
  // The buttons that only browse use: off while inserting.
  virtual void browseButtons(bool /*on*/) {}
  // The scroll bar's keys.
  virtual void VScroll1_KeyDown(int& keyCode, int shift) = 0;
  // Leaving, the open edit committed: `kept` is the current row's account, 0 on the blank row.
  virtual void leaving(std::int32_t kept) = 0;

  // The headings, rows, edit boxes, row frame, scroll bar and prompt line laid out.
  void layOutGrid(const ChartGridLayout& g);
  // Form_Load's shared part: the grid over the chart, at the account the menu's tag keeps.
  void loadGrid();
  void Form_Activate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void hideEvent(QHideEvent* event) override;

  const std::string& dataPath() const;
  void fullScroll(std::int32_t n);
  void setScrollRange();
  void hideBoxes();
  // Commits (commit) or cancels the open insert or edit; false when the commit was refused
  // and the row stays open.
  bool commitRow(bool commit);
  // Leaving the screen; false when an open edit could not be committed.
  bool leave();
  // Insert mode: row 9 blank for the new account, the accounts from n on below it.
  void paintInsertRows(std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  void startInsert();
  void endInsert();

  Chart& chart_;
  std::string menuName_;  // the main window's menu item whose tag keeps the place
  std::unique_ptr<ChartSource> source_;
  std::unique_ptr<Grid> grid_;
  std::string hints_[7];
  bool suppress_ = false;
  bool touched_ = false;  // a row was committed or cancelled during the visit
  int listHeight_ = 1230;

 private:
  void fillRow(int row, std::int32_t n);
  ChartBoxTexts boxes();
  void setScroll(std::int32_t value);
  void setTabStops(bool on);
  void placeBox(int box, int row);
  bool codeAccepted(int editing);
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_LostFocus(int index);
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void pickFromList(int box);

  bool startPending_ = false;
  bool left_ = true;
};

}  // namespace brisko::shell
