// What the payables registers of vendor records share: the grid of the period's invoices or
// check lines over the shell's EntryGrid, its six edit boxes with the vendor, account and
// description pick lists and the vendor's name card, insert, edit and delete of a record, the
// run total with the bank balance, Find, the vendor finder, Total, Quick Check, the sort by a
// heading, showing and leaving. The invoice register and the check register derive from it
// and give their columns, boxes and commands of their own; controls carry the names UI
// scripts use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "payables/invoice_register.h"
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

// One register's places and words.
struct RegisterDesign {
  const char* formName;
  const char* caption;
  PeriodSource::Lines lines;
  const char* runLabelName;   // the run total's label
  const char* menuName;       // the main window's item that shows the screen
  const char* screenCode;     // ActiveScreen while it is shown
  int helpContext;
  const char* deleteQuestion;
  std::span<const int> colLeft;    // columns 1..6 (entry 0 unused)
  std::span<const int> colWidth;
  std::span<const int> maxLength;  // boxes 0..7
  std::span<const char* const> headings;  // 1..6
  std::span<const int> sortCodes;         // the library's sort code of columns 1..6
  int gridLeft;    // Image1; the rows' frame and the prompt line follow it
  int gridWidth;
  int scrollLeft;
};

class VendorRegister : public forms::Form {
 public:
  // The edit boxes; 0 and 7 are the focus boxes that end a row backwards and forwards, 8 the
  // description search of the account column. Boxes 2 to 4 are the screen's own.
  enum Box { kVendor = 1, kAccount = 5, kAmount = 6, kRight = 7, kSearch = 8 };

  VendorRegister(PayablesProgram& program, const RegisterDesign& design, QWidget* parent);
  ~VendorRegister() override;

  forms::Label Image1;
  forms::ControlArray<forms::Label> Row;      // index row * 10 + column
  forms::ControlArray<forms::Label> FL;       // column headings 1..6
  forms::ControlArray<forms::Image> ImgSort;  // the sort picture over a heading, and pressed
  forms::ControlArray<forms::TextBox> Text;   // see Box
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
  forms::Label BnkLbl;
  forms::Label RunLbl;  // the run's total
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdQCheck;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdIns;
  forms::CommandButton CmdDelete;

  // The keys the screen previews, for callers that hold no keyboard (tests).
  void pressKey(int keyAscii) { Form_KeyPress(keyAscii); }
  void pressKeyDown(int keyCode, int shift) { Form_KeyDown(keyCode, shift); }

 protected:
  using Grid = shell::EntryGrid<PayablesInvRec>;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

  // ---- what each register gives
  // The labels of a row showing `rec`: columns 1..6 (and 7 where the screen has one).
  virtual std::vector<std::string> cells(const PayablesInvRec& rec) const = 0;
  // Boxes 2..4 and the amount from `rec`, with the change handlers quiet.
  virtual void setOwnBoxes(const PayablesInvRec& rec) = 0;
  // The record the boxes hold, over the buffer; a box that does not convert keeps the buffer's
  // field.
  virtual PayablesInvRec storedRecord(bool inserting) = 0;
  // The boxes of a new record at position `at` (the buffer is empty).
  virtual void insertDefaults(std::int32_t at) = 0;
  // The boxes after `stored` went in: the next record of the same vendor.
  virtual void prepareNextRow(const PayablesInvRec& stored) = 0;
  // `stored` was written (inserted or edited).
  virtual void recordStored(const PayablesInvRec& /*stored*/) {}
  // The screen's totals beside the bank balance and the run.
  virtual void showOtherTotals() {}
  // Box `index` holds a date now.
  virtual bool isDateBox(int index) = 0;
  // The buffer's field a "+" in box `index` numbers on from; none for other boxes.
  virtual std::optional<std::string> numberedField(int index) const = 0;
  // The buttons enabled in the browse and edit states only.
  virtual std::vector<forms::CommandButton*> browseButtons() = 0;
  // A key the screen takes before the grid does; true when it took it.
  virtual bool ownKeyPress(int& /*keyAscii*/) { return false; }
  virtual bool ownKeyDown(int& /*keyCode*/, int /*shift*/) { return false; }
  // A key in box `index` the screen takes before the grid does; true when it took it.
  virtual bool ownBoxKeyDown(int /*index*/, int& /*keyCode*/) { return false; }
  // The boxes are ready to be stored or to move on; false when one was put right.
  virtual bool settleBoxes() { return true; }
  // The prompt of box `index` as it stands.
  virtual int promptOf(int index) { return index; }
  // A mouse button on label `index`: the edit of its field.
  virtual void rowMouseDown(int index, int /*button*/) { startEdit(index); }

  // ---- the grid, for the screens
  std::int32_t count() const { return source_->last(); }
  void fullScroll(std::int32_t n);
  void fillRow(int row, std::int32_t n);
  void fillTextBoxes(std::int32_t n);
  void showTotals();
  void setMax();
  void hideControls();
  void setTabStops(bool on);
  void setBrowseButtons(bool on);
  // The vendor the vendor box names, read with its memo onto the name card.
  void readVendor();
  void writeFailed(const FileError& err);
  void placeBoxes();
  void startInsert(bool add);
  void endInsert();
  void commitRow(bool store);
  void closeRow();
  // An insert left or an edit stored before a click on a row acts; false when there is
  // nothing to leave the insert for.
  bool leaveRowForClick();
  void startEdit(int labelIndex);
  void takeListEntries();
  // The register after its records changed behind it: the insert row when none is left.
  void showAfterChange();
  // The vendor box gets LastVendorCode when one is kept, else nothing; true when it got one.
  bool takeLastVendor();
  // The first vendor in the vendor box and the first account (or the vendor's own).
  void firstVendorAndAccount();
  std::string dateText(DayNumber day) const;
  static std::string amountText(Currency amount);

  PayablesProgram& program_;
  const RegisterDesign& design_;
  std::unique_ptr<PeriodSource> source_;
  std::unique_ptr<Grid> grid_;
  PayablesInvRec buffer_;  // the record being edited, or the one an insert starts from
  VendorRec vendor_;       // the vendor on the name card
  std::string prompts_[9];
  bool amountOut_ = false;  // the edited record's amount is out of the shown totals
  bool suppress_ = false;
  bool active_ = false;  // shown, and left through leave()

 private:
  void leave();
  void CmdDelete_Click();
  void CmdFind_Click();
  void CmdTotal_Click();
  void CmdQCheck_Click();
  void sortBy(int column);
  void findVendor();
  void Text_KeyPress(int index, int& keyAscii);
  void Text_KeyDown(int index, int& keyCode, int shift);
  void Text_GotFocus(int index);
  void Text_Change(int index);
  void VScroll1_Change();
  void VScroll1_GotFocus();

  shell::HeadingSort* sort_ = nullptr;  // a child of the screen
  std::string findText_;
  bool sortNoteShown_ = false;
};

}  // namespace brisko::payables
