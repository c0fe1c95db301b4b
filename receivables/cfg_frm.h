// "Configuration Options": receivables' settings on three pages (general options, statement
// setup, invoice setup), with the shell's Save, Printer Setup and Help, the program's
// password and the logo. What the screen shows is stored, and saved, when another screen
// takes its place.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::receivables {

class ReceivablesProgram;
class SalesCodes;

class CfgFrm : public forms::Form {
 public:
  enum Page { General = 0, Statement = 1, Invoice = 2 };

  CfgFrm(ReceivablesProgram& program, QWidget* parent);

  // The page tabs; the labels of the pages and of their frames.
  forms::ControlArray<forms::Label> PageLbl;
  forms::ControlArray<forms::Label> Lbl;
  // General options.
  forms::TextBox NameTxt;
  forms::ControlArray<forms::TextBox> AutoDesc;  // 1, 2
  forms::TextBox MoTxt;
  forms::ControlArray<forms::CheckBox> GCk;      // 0..6
  forms::TextBox ArAcct;
  forms::Frame TaxFrame;
  forms::ControlArray<forms::Label> TaxLbl;
  forms::ControlArray<forms::TextBox> TaxDesc;   // 1..5
  forms::ControlArray<forms::TextBox> Tax;       // 1..5
  forms::ComboBox TaxLst;
  // Statement and invoice setup; index 0 the statement's, 1 the invoice's.
  forms::ControlArray<forms::TextBox> CopyTxt;
  forms::ControlArray<forms::ComboBox> LFile;
  forms::ControlArray<forms::CheckBox> StmCk;    // 0..4
  forms::Frame AgeFrame;
  forms::ControlArray<forms::Label> AgeLbl;
  forms::ControlArray<forms::OptionButton> Op1;  // 0 by period, 1 by days
  forms::TextBox AgeTxt;
  forms::Frame DelFrame;
  forms::ControlArray<forms::Label> DelLbl;
  forms::TextBox DelinTxt;
  forms::Frame StmFrame;
  forms::ControlArray<forms::Label> StmLbl;
  forms::ControlArray<forms::TextBox> StmHdg;    // 1..7, and 0 the delinquent footer (in DelFrame)
  forms::ControlArray<forms::CommandButton> StmColor;  // 1..7
  forms::CheckBox InvCk;
  forms::TextBox TillDue;
  forms::TextBox DueStmnt;
  forms::Frame InvFrame;
  forms::ControlArray<forms::Label> InvLbl;
  forms::ControlArray<forms::TextBox> InvHdg;    // 1..7
  forms::ControlArray<forms::CommandButton> InvColor;  // 1..7
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdPassword;
  forms::CommandButton CmdLogo;
  forms::CommandButton CmdHelp;

  // The "Sales Tax Sales Code" list: "No Sales Tax", then the codes with price 0 that are
  // not taxable; the stored code is chosen.
  void FillTaxList(const SalesCodes& codes, const std::string& salesTaxCode);
  void ShowPage(int page);
  int ShownPage() const { return page_; }

 protected:
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void fillFields();
  void chooseLayouts();
  // Enables the page's heading boxes as its layout file asks; false for an invalid file.
  bool testLayout(int statement, const std::string& path);
  void LFile_Click(int index);
  void CmdLogo_Click();
  void pickColor(bool statement, int line);
  void refreshDelinquentTip();
  void showReceivablesAccount();
  // Stores what the screen shows; the codes of customers whose tax type went.
  std::vector<std::string> storeFields();
  void printChangedCustomers(const std::vector<std::string>& codes);

  ReceivablesProgram& program_;
  std::vector<forms::Control*> pageControls_[3];
  std::vector<std::string> layoutNames_[2];
  forms::Label* arLabel_ = nullptr;
  int page_ = General;
  bool shown_ = false;    // activated and not left yet
  bool filling_ = false;  // the screen is being filled: list clicks are the screen's own
};

}  // namespace brisko::receivables
