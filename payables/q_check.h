// "Quick Check Printing": one check written at once, without an invoice, to a vendor on file
// or to a payee typed on the spot (added to the vendors, as a temporary vendor when asked).
// Modal over the background screen; the screen open before comes back when it closes, with
// the data read again when a check was written.
#pragma once

#include <optional>
#include <string>

#include "formats/payables/vendor_rec.h"
#include "payables/quick_check.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"
#include "platform/dialogs/ui_script_runner.h"

namespace brisko::payables {

class PayablesProgram;

class QCheck : public forms::Form {
 public:
  // The boxes by their index.
  enum Box { kName1 = 0, kName2 = 1, kStreet = 2, kCity = 3, kCode = 4, kAccount = 5, kAmount = 6, kCheckNumber = 7,
             kInvoice = 8 };

  explicit QCheck(PayablesProgram& program);

  forms::ControlArray<forms::Label> Lbl;
  forms::ControlArray<forms::TextBox> Text;
  forms::CheckBox TempVnd;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdCurr;
  forms::CommandButton CmdCancel;
  forms::ListBox VndLst;
  forms::Frame NameF;
  forms::Label NameLbl;
  forms::ListBox VCoaLst;

  // A check was written during this visit.
  bool saved() const { return saved_; }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_Unload(int& cancel) override;

 private:
  bool existingVendorMode() const;
  void CmdCurr_Click();
  // Stores the check; with `print` prints it as well.
  void CmdSave_Click(bool print);
  void Text_GotFocus(int index);
  void Text_Change(int index);
  void Text_LostFocus(int index);
  void Text_KeyDown(int index, int& keyCode);
  // The account box takes the list's current entry; the list is hidden unless the account
  // box has the focus.
  void takeAccount(bool showList);
  void DeriveVendorCode();
  bool VendorCodeExists(const std::string& code) const;
  bool PrepareQuickCheckVendor();
  bool WriteQuickCheck();

  PayablesProgram& program_;
  VendorRec vendor_;  // the check's vendor: chosen from the list or built for the payee
  bool saved_ = false;
  QuickCheck written_;  // the check last stored
  bool suppress_ = false;
  // Taken as the dialog closes, inside its own modal loop, and given up with the dialog once
  // the screen before it is back: a UI script's next step cannot run in between, while the
  // program is busy reading its data again and its menus only beep.
  std::optional<dialogs::UiScriptHold> closingHold_;
};

// Opens the dialog from the screen in use (remembered in ActiveScreen) and shows that screen
// again when it closes.
void ShowQuickCheck(PayablesProgram& program);

}  // namespace brisko::payables
