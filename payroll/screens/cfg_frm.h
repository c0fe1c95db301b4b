// "Configuration": payroll's settings on three pages: the deductions, other incomes and
// paycheck options; the employer-paid taxes; the employer and general options with the
// employee order. Nothing is stored while the user types: the screen's fields go into the
// configuration when it is left, with what follows from them (the SDI question, the federal
// unemployment figures, the employee order, exemptions that move with their deductions).
#pragma once

#include <array>
#include <cstdint>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

// The check forms in list order (the stored CheckType); types above 12 print on blank stock.
inline constexpr int kCheckTypeCount = 16;
const char* checkTypeCaption(int type);

class CfgFrm : public forms::Form {
 public:
  CfgFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> OptLbl;  // 1 to 3: the page tabs
  forms::ControlArray<forms::Frame> F;       // 1 to 3 the pages; 4 deductions, 0 tax summary, 8 sort
  forms::ControlArray<forms::Label> Lbl;     // captions and the fixed rows
  forms::ControlArray<forms::ComboBox> Cbo1;       // slot types
  forms::ControlArray<forms::TextBox> DedTitle;    // slot headings
  forms::ControlArray<forms::TextBox> Txt8;        // slot limits
  forms::ControlArray<forms::TextBox> Txt9;        // slot percents
  forms::ControlArray<forms::ComboBox> LstOth;     // other incomes 1 to 3
  forms::CheckBox Ck1;
  forms::CheckBox Ck2;
  forms::CheckBox Ck3;
  forms::ComboBox CboPeriod;
  forms::ComboBox CkTypeBox;
  forms::ControlArray<forms::TextBox> Txt10;  // employer-tax names
  forms::ControlArray<forms::TextBox> Txt11;  // their limits
  forms::ControlArray<forms::TextBox> Txt12;  // their percents
  forms::ControlArray<forms::TextBox> Txt1;   // employer name, trade name, address, city line, IDs
  forms::ControlArray<forms::CheckBox> Ck;    // 0 automatic backup, 1 fixed decimal
  forms::ControlArray<forms::CheckBox> ESort;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrinter;
  forms::CommandButton CmdPass;
  forms::CommandButton CmdMICR;
  forms::CommandButton CMDMICRTest;
  forms::CommandButton CmdHelp;
  forms::CommandButton Custom;  // "Edit Custom Report"

  // Shows page 1, 2 or 3.
  void OptLbl_Click(int page);
  int Page() const { return page_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void layOut();
  void wireEvents();
  void Cbo1_Click(int slot);
  void ESort_Click(int index);
  void CkTypeBox_Click();
  void CmdMICR_Click();
  void CMDMICRTest_Click();
  // Leaving the screen: every field into the configuration, then what follows from them.
  void leave();

  PayrollProgram& program_;
  std::array<std::int16_t, 6> slotTypeAtEntry_{};
  std::array<std::int16_t, 6> slotTypeChosen_{};
  std::array<bool, 2> slotHasAmounts_{};  // slots 4 and 5
  int page_ = 1;
  bool active_ = false;
  bool filling_ = false;
  bool sorting_ = false;
};

}  // namespace brisko::payroll
