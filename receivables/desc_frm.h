// "Enter or Change Sales Codes": the sales-code table in the register grid. A thin screen
// over the shell's EntryGrid and the table of sales_codes.h; the controls carry the names
// UI scripts drive them by.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/receivables/receivables_des_rec.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "shell/entry_grid.h"

namespace brisko::receivables {

class ReceivablesProgram;
class SalesCodeSource;

class DescFrm : public forms::Form {
 public:
  DescFrm(ReceivablesProgram& program, QWidget* parent);
  ~DescFrm() override;

  forms::ControlArray<forms::Label> Row;   // index row * 10 + column
  forms::ControlArray<forms::Label> FL;    // column headings 1..5
  forms::ControlArray<forms::TextBox> Text;  // 1..5 the fields, 0 and 6 the focus boxes
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::ListBox CoaLst;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdHelp;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  using Grid = shell::EntryGrid<ReceivablesDesRec>;

  void fullScroll(std::int32_t n);
  void partialScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  ReceivablesDesRec boxesRecord(const ReceivablesDesRec& base);
  void setScroll(std::int32_t value);
  void setMax();
  void placeBox(int box, int row);
  void hideBoxes();
  void setTabStops(bool on);
  void fillChartList();

  void startInsert(bool add);
  void endInsert();
  // Stores (or drops) the open insert or edit; false when the row stays open.
  bool commitRow(bool commit);
  void startEdit(int labelIndex);
  // A code refused by ValidateCode: said, and the boxes put back.
  void refuseCode(const std::string& message);
  void leave();

  void CmdDelete_Click();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void VScroll1_KeyDown(int& keyCode, int shift);

  ReceivablesProgram& program_;
  std::unique_ptr<SalesCodeSource> source_;
  std::unique_ptr<Grid> grid_;
  ReceivablesDesRec buffer_;  // the entry being edited
  std::string hints_[6];
  bool suppress_ = false;
  bool accountEnabled_ = false;
  bool active_ = false;
};

}  // namespace brisko::receivables
