// "Enter, Change, & Print Invoices": an invoice's customer, dates and number, its lines in a
// nine-row grid kept in memory (typed, edited, deleted, sorted), the sub total, tax and total,
// and the invoice saved as charges of the edited period, printed or e-mailed, or recalled to be
// edited or duplicated. A thin screen over invoice_entry.h and the invoice printing and mail;
// controls carry the names UI scripts use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_lin_rec.h"
#include "library/customers/customer_rec.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"
#include "receivables/invoice_layout.h"
#include "receivables/invoice_pages.h"
#include "receivables/logo_picture.h"

namespace brisko::receivables {

class ReceivablesProgram;

class InvFrm : public forms::Form {
 public:
  // Text boxes: 0 customer, 1 invoice date, 2 due date, 3 number, 4-7 the line's reference,
  // sales code, description and amount, 8 the focus box that stores the line.
  enum Box { kCustomer = 0, kInvDate = 1, kDueDate = 2, kNumber = 3, kReference = 4, kCode = 5, kDescription = 6,
             kAmount = 7, kStore = 8 };
  static constexpr int kRows = 9;
  static constexpr int kEditRow = 6;

  InvFrm(ReceivablesProgram& program, QWidget* parent);
  ~InvFrm() override;

  forms::ControlArray<forms::Frame> F1;  // 0 "Invoice", 1 name and address, 2 code, 3 totals
  forms::Label N1Lbl, N2Lbl, StLbl, CSLbl;
  forms::ControlArray<forms::Label> Lbl;  // captions of the invoice boxes and the totals
  forms::ControlArray<forms::Label> FL;   // the grid's headings
  forms::Label Image1;
  forms::ControlArray<forms::Label> Row;  // index row * 10 + column, columns 1..4
  forms::ControlArray<forms::TextBox> Text;
  forms::Label EditBox;
  forms::ListBox CustCodeLst;
  forms::ListBox DescLst;
  forms::Label SubTLbl, TaxLbl, NetLbl;
  forms::CommandButton CmdPrint, CmdSave, CmdDelete, CmdClear, CmdAdd, CmdIns, CmdSort, CmdRecall, CmdHelp;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;

  // The lines the invoice holds, for tests.
  const std::vector<ReceivablesLinRec>& lines() const { return lines_; }
  // "Sor&t": the answer of the sort dialog, for tests.
  void sortLines(int field);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  enum class State { Browse, Insert, Edit };

  std::int32_t count() const { return static_cast<std::int32_t>(lines_.size()); }
  void fullScroll(std::int32_t n);
  void partialScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void clearLabels();
  void fillTextBoxes(std::int32_t n);
  ReceivablesLinRec boxesLine();
  void updateTotals(int sign, const ReceivablesLinRec& line);
  void showTotals();
  bool lineTaxable(const ReceivablesLinRec& line) const;
  void setScroll(std::int32_t value);
  void setMax();
  void placeBox(int box, int row, int column);
  void hideBoxes();
  void enableButtons();
  void readCustomer();
  void setDefaultDates();
  void resetInvoice();

  void startInsert();
  void endInsert();
  void commitRow(bool store);
  // Before printing, saving or sorting: an insert left unstored, an edit stored.
  void closeRow();
  void startEdit(int labelIndex);
  void priceFromDescription();
  void leave();

  void CmdDelete_Click();
  void CmdClear_Click();
  void CmdAdd_Click();
  void CmdSort_Click();
  void CmdRecall_Click();
  void CmdPrint_Click();
  // False when nothing was saved.
  bool CmdSave_Click();
  InvoiceDocument document();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_LostFocus(int index);
  // The due-date box holds a date (it may hold a text such as "Upon receipt").
  bool dueDateIsDate();
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();

  ReceivablesProgram& program_;
  std::vector<ReceivablesLinRec> lines_;
  ReceivablesLinRec buffer_;  // the line last loaded into or built from the boxes
  CustomerRec customer_;
  Currency taxable_, nonTaxable_;
  State state_ = State::Browse;
  std::int32_t cursor_ = 1;  // the position on the edit row
  int editBox_ = 0;          // the box of the edited field
  int recallMode_ = 0;       // 0 new, 1 EDIT, 2 DUPLICATE
  std::int32_t recalledLink_ = 0;
  std::string sortChoice_ = "1";
  std::int32_t lineCount_ = 0;
  std::string prompts_[9];
  std::optional<InvoiceLayout> layout_;  // kept from the first print until the screen is left
  std::optional<LogoPicture> logo_;
  bool amountOut_ = false;  // the edited line's amount is out of the sums
  bool suppress_ = false;
  bool active_ = false;
};

}  // namespace brisko::receivables
