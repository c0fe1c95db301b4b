// The "W-2 & W-3 Printing" screen: the tax year's employees read from whichever file set holds
// the year, the deduction boxes, the margins and style, and the print run. The year's data is
// the screen's own (W2Showing): the program's employee table stays the current set's, so a save
// meanwhile writes nothing of an older year into KVPR.EMP.
#pragma once

#include <string>

#include "payroll/reports/w2_run.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class W2Frm : public forms::Form {
 public:
  W2Frm(PayrollProgram& program, QWidget* workArea);
  ~W2Frm() override;

  forms::ControlArray<forms::Frame> Fr1;  // 0 configuration, 1 tax year, 2 margins, 3 style
  forms::Label YrLbl;
  forms::Label SSLbl;
  forms::ControlArray<forms::Label> Lbl;
  forms::ControlArray<forms::TextBox> MTxt;  // 0 left, 1 top, 2 in between
  forms::ControlArray<forms::OptionButton> Op;
  forms::ListBox List1;
  forms::ComboBox StateCbo;
  forms::Label MsgLbl;
  forms::PictureBox UpPic;     // holds the two-up / four-up pair
  forms::PictureBox PaperPic;  // holds the preprinted / plain-paper pair
  forms::OptionButton TwoUp;
  forms::OptionButton FourUp;
  forms::OptionButton PrePrinted;
  forms::OptionButton PlainPaper;
  forms::CheckBox ATips;
  forms::TextBox T5;
  forms::ControlArray<forms::ComboBox> DedCbo;  // 0..5 the boxes, 6 the hidden master list
  forms::CommandButton PrintCmd;
  forms::ControlArray<forms::CommandButton> Cmd;  // 0 printer setup, 1 help / abort, 2 reset

  W2Showing Showing;
  bool ResetMode = false;

  void ReadW2Data();
  void Op_Click(int index);
  void PlainPaper_Click();
  void DedCbo_DropDown(int index);
  void Reset_Click();
  void PrintCmd_Click();
  void EnableW2Controls(bool enabled);
  // What the run is asked to do, as the controls stand.
  W2RunChoice choice();
  int selectedMode();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void defaultMargins();
  void buildBoxes();
  void boxesFromLists();

  PayrollProgram& program_;
};

}  // namespace brisko::payroll
