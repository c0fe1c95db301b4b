// "Enter or Change Vendors": one vendor of the library's vendor file at a time with its memo,
// browsed in code order by the scroll bar, whose last place is the empty one for a new
// vendor. A changed code is carried into the year's records of KVAP.INV.
#pragma once

#include <string>

#include "formats/payables/vendor_rec.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::payables {

class PayablesProgram;

class VndFrm : public forms::Form {
 public:
  VndFrm(PayablesProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox Name1Txt;
  forms::TextBox Name2Txt;
  forms::TextBox StreetTxt;
  forms::TextBox CityStTxt;
  forms::TextBox CodeTxt;
  forms::TextBox DefAcctTxt;
  forms::TextBox MemoTxt;
  forms::TextBox PhoneTxt;
  forms::Frame Frame1099;
  forms::ControlArray<forms::OptionButton> Opt1099;
  forms::TextBox IDTxt;
  forms::ControlArray<forms::Frame> AutoFrm;  // 1 and 2
  forms::ControlArray<forms::TextBox> AutoDesc;
  forms::ControlArray<forms::TextBox> AutoAmt;
  forms::ControlArray<forms::TextBox> AutoAcct;
  forms::ControlArray<forms::Label> DateLbl;
  forms::ControlArray<forms::TextBox> AutoDate;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdHelp;
  forms::VScrollBar VScroll1;
  forms::Label MsgLbl;
  forms::ListBox VCoaLst;

  bool adding() const { return adding_; }

 protected:
  void Form_Load() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  // The position in code order (1..VendorCount; VendorCount + 1 the empty place).
  int position() const { return VScroll1.Value(); }
  void setScroll(int value);
  void ShowVendor(int p);
  void clearScreen();
  void browse();

  void CmdAdd_Click();
  void CmdSave_Click();
  void CmdFind_Click();
  void CmdDelete_Click();
  void CmdTotal_Click();
  void VScroll1_Change();
  void swapMemoFields();

  // The account boxes share VCoaLst: 0 the default account, 1 and 2 the automatic ones.
  forms::TextBox& accountBox(int served);
  void AccountBox_GotFocus(int served);
  void AccountBox_Change(int served);
  void AccountBox_KeyDown(int served, int& keyCode);
  void VCoaLst_Pick();
  void CloseAccountList(bool hide);
  void selectText(forms::TextBox& box);

  PayablesProgram& program_;
  VendorRec vendor_;  // the vendor shown, as read
  bool adding_ = false;
  bool listChanged_ = false;
  bool suppress_ = false;
  bool left_ = true;
};

}  // namespace brisko::payables
