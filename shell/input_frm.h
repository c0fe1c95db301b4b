// The input dialog: one value (text or date) or one of up to eight options, asked
// modally. A date edit steps its day, month and year groups with the arrow keys; with
// auto-OK it closes itself after ten seconds without a key.
#pragma once

#include <array>
#include <string>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "shell/program_hooks.h"

namespace brisko::shell {

class InputFrm : public forms::Form {
 public:
  InputFrm();

  forms::Label InputLbl;
  forms::TextBox InputTxt;
  forms::Frame F1;
  forms::ControlArray<forms::OptionButton> Op;
  forms::CommandButton CmdOk;
  forms::CommandButton CmdCancel;
  forms::Image I1;
  forms::TimerControl T1;

  // Whole seconds since midnight of the last key of a date edit.
  int LastKeyTime = 0;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;

 private:
  void InputTxt_KeyDown(int& keyCode, int shift);
  void T1_Timer();
};

using Choices = std::array<std::string, 8>;

// Shows the dialog and returns the text typed, the index of the chosen option, or "" on
// Cancel; trimmed, upper-cased when asked.
std::string ShowInputForm(const std::string& prompt, const std::string& defaultText, bool useChoices,
                          int maxLength, const Choices& choices, bool dateMode,
                          const std::string& caption, bool autoOk, bool upperCase);

// The dialog, loaded on first use.
InputFrm& inputForm();
void UnloadInputForm();

// Seconds since midnight, as the dialog's clock counts.
int secondsSinceMidnight();

// The date group a date edit starts in, from where "D" stands in DateFmt: 1, 2 or 3.
int datePartOfDay(const std::string& dateFmt);

}  // namespace brisko::shell
