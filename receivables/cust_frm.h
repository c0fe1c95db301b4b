// "Enter or Change Customers ": one customer of KVAR.CUS at a time, chosen with the scroll bar
// over the library's code index, in a browsing and an adding mode. Customers are read and
// written through the library; a changed code is carried into the period files.
#pragma once

#include <cstdint>
#include <string>

#include "library/customers/customer_rec.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::receivables {

class ReceivablesProgram;
class SalesCodes;

class CustFrm : public forms::Form {
 public:
  CustFrm(ReceivablesProgram& program, QWidget* parent);

  forms::Label MsgLbl;
  forms::ControlArray<forms::Label> Lbl;
  forms::TextBox Name1Txt;
  forms::TextBox Name2Txt;
  forms::TextBox StreetTxt;
  forms::TextBox CityStTxt;
  forms::TextBox MemoTxt;
  forms::TextBox EMailTxt;
  forms::CheckBox EMailCk;
  forms::TextBox CodeTxt;
  forms::TextBox BalFwdTxt;
  forms::TextBox LateTxt;
  forms::ComboBox TaxTypeCbo;
  forms::Frame AutoFrame;
  forms::ControlArray<forms::Label> AutoLbl;    // 1, 2 the accounts' headings; 3.. the row labels
  forms::ControlArray<forms::TextBox> AutoAmt;  // 1, 2
  forms::ControlArray<forms::TextBox> AutoAcct;
  forms::ControlArray<forms::TextBox> AutoDate;
  forms::ListBox VDescLst;
  forms::VScrollBar VScroll1;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdEMail;
  forms::CommandButton CmdHelp;

  // The auto-bill code list: every sales code, its first row selected.
  void FillSalesCodeList(const SalesCodes& codes);
  bool Adding() const { return adding_; }

 protected:
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void fillTaxTypes();
  void showAutoBillHeadings();
  void showCustomer(std::int32_t position);
  void clearForNew();
  void toBrowsing();
  void setScroll(std::int32_t value);
  void takePickedCode();
  void showPickList(int account);
  // The record the boxes describe, over `base`.
  CustomerRec recordFromBoxes(CustomerRec base);
  void clearAllBalances();
  void leave();

  void CmdSave_Click();
  void CmdAdd_Click();
  void CmdFind_Click();
  void CmdDelete_Click();
  void CmdTotal_Click();
  void VScroll1_Change();
  void AutoAcct_GotFocus(int account);

  ReceivablesProgram& program_;
  CustomerRec shown_;        // the customer read last
  std::int32_t position_ = 0;  // its scroll position, 1..count
  bool adding_ = false;
  bool changed_ = false;
  bool suppress_ = false;
  bool active_ = false;
  int pickAccount_ = 0;  // the auto-bill account box VDescLst serves, 0 none
};

}  // namespace brisko::receivables
