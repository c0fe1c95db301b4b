// "Enter, Change or Pay Invoices": the current period's unpaid invoices in the register grid,
// typed in place or at the end, changed field by field, deleted, marked for payment one by
// one, by vendor or all at once, and paid by a check written by hand. A thin screen over the
// shell's EntryGrid and the plain code of invoice_register.h; controls carry the names UI
// scripts use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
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

namespace brisko::payables {

class PayablesProgram;
class UnpaidSource;

class InvFrm : public forms::Form {
 public:
  // The edit boxes by column; 0 and 7 are the focus boxes that end a row backwards and
  // forwards, 8 the description search of the account column.
  enum Box { kVendor = 1, kInvoiceDate = 2, kDueDate = 3, kNumber = 4, kAccount = 5, kAmount = 6, kRight = 7,
             kSearch = 8 };

  InvFrm(PayablesProgram& program, QWidget* parent);
  ~InvFrm() override;

  forms::Label Image1;
  forms::ControlArray<forms::Label> Row;     // index row * 10 + column, columns 1..7
  forms::ControlArray<forms::Label> FL;      // column headings 1..6
  forms::ControlArray<forms::Image> ImgSort;  // the sort picture over a heading, and pressed
  forms::ControlArray<forms::TextBox> Text;  // see Box
  forms::Label EditBox;
  forms::VScrollBar VScroll1;
  forms::Label OptLbl;
  forms::ListBox VndLst;
  forms::ListBox CoaLst;
  forms::ListBox DescLst;
  forms::Frame NameF;  // "Currently Selected Vendor:"
  forms::Label NameLbl;
  forms::Frame Frame1;
  forms::Label Lbl1;  // "Bank Balance"
  forms::Label Lbl2;  // the run's caption
  forms::Label Lbl3;  // "Marked To Pay"
  forms::Label BnkLbl;
  forms::Label InvLbl;
  forms::Label MkdLbl;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdQCheck;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdManual;

  // The keys the screen previews, for callers that hold no keyboard (tests).
  void pressKey(int keyAscii) { Form_KeyPress(keyAscii); }
  void pressKeyDown(int keyCode, int shift) { Form_KeyDown(keyCode, shift); }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  using Grid = shell::EntryGrid<PayablesInvRec>;

  std::int32_t count() const;
  void fullScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  // The record the boxes hold, over the buffer; a box that does not convert keeps the
  // buffer's field.
  PayablesInvRec storedRecord(bool inserting);
  void showTotals();
  void showMarked();
  void setScroll(std::int32_t value);
  void setMax();
  void placeBox(int box, int row);
  void hideControls();
  void setTabStops(bool on);
  void setBrowseButtons(bool on);
  // The vendor the vendor box names, read with its memo onto the name card.
  void readVendor();
  void writeFailed(const FileError& err);

  void startInsert(bool add);
  void insertDefaults(std::int32_t at);
  void endInsert();
  void commitRow(bool store);
  void closeRow();
  // An insert left or an edit stored before a click on a row acts; false when there is
  // nothing to leave the insert for.
  bool leaveRowForClick();
  void startEdit(int labelIndex);
  void leave();

  void CmdDelete_Click();
  void CmdManual_Click();
  void CmdPrint_Click();
  // The register after invoices left it for the checks: the insert row when none is left.
  void showAfterPayment();
  void CmdFind_Click();
  void CmdTotal_Click();
  void CmdQCheck_Click();
  void sortBy(int column);
  void toggleMarkAtCursor();
  // A right click on a row: its invoice marked or unmarked and stored as the boxes hold it.
  void markByRightClick(int labelIndex);
  void markLikeCursor(bool sameVendor);
  void findVendor();
  void deletePeriod();
  // In days-until-due mode: the due box's days become a date, or the invoice date is refused.
  bool settleDueDays();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_Change(int index);
  void takeListEntries();
  void VScroll1_Change();
  void VScroll1_GotFocus();

  PayablesProgram& program_;
  std::unique_ptr<UnpaidSource> source_;
  std::unique_ptr<Grid> grid_;
  shell::HeadingSort* sort_ = nullptr;  // a child of the screen
  PayablesInvRec buffer_;  // the invoice being edited, or the one an insert starts from
  VendorRec vendor_;       // the vendor on the name card
  std::string prompts_[9];
  std::string findText_;
  bool sortNoteShown_ = false;
  bool amountOut_ = false;  // the edited invoice's amount is out of the shown totals
  bool suppress_ = false;
  bool active_ = false;
};

}  // namespace brisko::payables
