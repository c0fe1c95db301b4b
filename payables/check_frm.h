// "Enter or Change Checks and Deposits": the current period's check lines (invoices paid by
// printed or hand-written checks, quick checks, imported paychecks, void lines, and the checks,
// deposits and adjustments typed here) in the register grid, typed in place or at the end,
// changed field by field, deleted, and voided: a voided check's lines go back to the invoice
// register marked for payment and a void line keeps its number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "payables/vendor_register.h"

namespace brisko::payables {

class CheckFrm : public VendorRegister {
 public:
  enum OwnBox { kCheckNumber = 2, kCheckDate = 3, kNumber = 4 };

  CheckFrm(PayablesProgram& program, QWidget* parent);

  forms::Label& CheckLbl = RunLbl;
  forms::CommandButton CmdVoid;

 protected:
  std::vector<std::string> cells(const PayablesInvRec& rec) const override;
  void setOwnBoxes(const PayablesInvRec& rec) override;
  PayablesInvRec storedRecord(bool inserting) override;
  void insertDefaults(std::int32_t at) override;
  void prepareNextRow(const PayablesInvRec& stored) override;
  // A line numbered as the next check moves the counter on.
  void recordStored(const PayablesInvRec& stored) override;
  bool isDateBox(int index) override { return index == kCheckDate; }
  std::optional<std::string> numberedField(int index) const override;
  std::vector<forms::CommandButton*> browseButtons() override;
  bool ownKeyPress(int& keyAscii) override;

 private:
  void CmdVoid_Click();
  // Voids the check of the line under the cursor, after asking.
  void voidAtCursor();
};

}  // namespace brisko::payables
