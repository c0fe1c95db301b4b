// "Enter, Change or Pay Invoices": the current period's unpaid invoices in the register grid,
// typed in place or at the end, changed field by field, deleted, marked for payment one by
// one, by vendor or all at once, paid by printed checks or by a check written by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payables/vendor_register.h"

namespace brisko::payables {

class InvFrm : public VendorRegister {
 public:
  enum OwnBox { kInvoiceDate = 2, kDueDate = 3, kNumber = 4 };

  InvFrm(PayablesProgram& program, QWidget* parent);

  forms::Label Lbl3;  // "Marked To Pay"
  forms::Label& InvLbl = RunLbl;
  forms::Label MkdLbl;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdManual;

 protected:
  std::vector<std::string> cells(const PayablesInvRec& rec) const override;
  void setOwnBoxes(const PayablesInvRec& rec) override;
  PayablesInvRec storedRecord(bool inserting) override;
  void insertDefaults(std::int32_t at) override;
  void prepareNextRow(const PayablesInvRec& stored) override;
  void showOtherTotals() override;
  bool isDateBox(int index) override;
  std::optional<std::string> numberedField(int index) const override;
  std::vector<forms::CommandButton*> browseButtons() override;
  bool ownKeyPress(int& keyAscii) override;
  bool ownKeyDown(int& keyCode, int shift) override;
  bool ownBoxKeyDown(int index, int& keyCode) override;
  // In days-until-due mode: the due box's days become a date, or the invoice date is refused.
  bool settleBoxes() override;
  int promptOf(int index) override;
  void rowMouseDown(int index, int button) override;

 private:
  // The due box holds a number of days, not a date.
  bool dueInDays();
  void CmdManual_Click();
  void CmdPrint_Click();
  void toggleMarkAtCursor();
  // A right click on a row: its invoice marked or unmarked and stored as the boxes hold it.
  void markByRightClick(int labelIndex);
  void markLikeCursor(bool sameVendor);
  void deletePeriod();
};

}  // namespace brisko::payables
