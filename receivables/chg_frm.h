// "Enter or Change Charges & Payments": the open period's entries in the register grid, with
// the period's totals, the invoice total at the cursor, customer totals, find, and the
// sales-tax and late-charge runs. A thin screen over the shell's EntryGrid and the plain
// code of period_entries.h and charge_runs.h; controls carry the names UI scripts use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/receivables/receivables_inv_rec.h"
#include "library/customers/customer_rec.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "runtime/file_error.h"
#include "shell/entry_grid.h"
#include "shell/heading_sort.h"

namespace brisko::receivables {

class ReceivablesProgram;
class ChargeSource;

class ChgFrm : public forms::Form {
 public:
  ChgFrm(ReceivablesProgram& program, QWidget* parent);
  ~ChgFrm() override;

  forms::ControlArray<forms::Label> Row;     // index row * 10 + column
  forms::ControlArray<forms::Label> FL;      // column headings 1..5
  forms::ControlArray<forms::Image> ImgSort;  // the sort picture over a heading, and pressed
  forms::ControlArray<forms::TextBox> Text;  // 1..5 the fields, 0 and 6 the focus boxes
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::ListBox CustLst;
  forms::Frame CustFrame;  // "Currently Selected Customer:"
  forms::Label CustName;
  forms::ListBox DescLst;
  forms::Frame F1;
  forms::ControlArray<forms::Label> TotLbl;  // 0 "Charges", 1 "Credits", 2 the invoice number
  forms::ControlArray<forms::Label> TotAmt;  // their amounts
  forms::CommandButton CmdRecall;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdTax;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdLate;

  // The lists of customers and sales codes, filled by the program's loaders.
  void FillSalesCodeList();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  using Grid = shell::EntryGrid<ReceivablesInvRec>;

  void fullScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  ReceivablesInvRec boxesRecord(const ReceivablesInvRec& base);
  void showTotals();
  void setScroll(std::int32_t value);
  void setMax();
  void placeBox(int box, int row);
  void hideBoxes();
  void setTabStops(bool on);
  void readCustomer();
  // A write or move that failed: said with its number and text, and the grid and totals read
  // again from the file, so that nothing shows that the file lacks.
  void writeFailed(const FileError& err);

  void startInsert(bool add);
  void endInsert();
  // Stores (or drops) the open insert or edit; false when the row stays open.
  bool commitRow(bool commit);
  void startEdit(int labelIndex);
  void leave();
  // The open insert ended or the open edit committed; false when an edit stays open.
  bool closeRow();

  void CmdDelete_Click();
  void CmdFind_Click();
  void CmdTotal_Click();
  void CmdTax_Click();
  void CmdLate_Click();
  void CmdRecall_Click();
  // Orders the display by a column for this session; the file keeps its order.
  void sortBy(int column);

 public:
  // The sort picture, which the pointer over a heading shows.
  shell::HeadingSort& headingSort() { return *sort_; }

 private:
  // Ctrl+D: every entry's date made year-2000 safe.
  void normalizeDates();
  // Ctrl+F in the customer box: a customer found by name or code.
  void findCustomer();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_LostFocus(int index);
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();
  void VScroll1_KeyDown(int& keyCode, int shift);

  ReceivablesProgram& program_;
  std::unique_ptr<ChargeSource> source_;
  std::unique_ptr<Grid> grid_;
  shell::HeadingSort* sort_ = nullptr;  // a child of the screen
  ReceivablesInvRec buffer_;  // the entry being edited, or the one an insert starts from
  CustomerRec customer_;      // the customer in the customer box
  std::string hints_[6];
  std::string findText_;
  std::string lastReference_;  // the invoice number last read or stored
  bool amountOut_ = false;  // the edited entry's amount is out of the shown totals
  bool suppress_ = false;
  bool active_ = false;
};

}  // namespace brisko::receivables
