// The federal forms' data dialogs r941 and r940, shown while the form prints: filled from the
// record when they come up, and the record takes every box back when they close, by the button
// or by the window's close box alike (there is no Cancel).
#pragma once

#include "payroll/reports/tax_form_info.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class TaxFormDialog : public forms::Form {
 public:
  forms::ControlArray<forms::Frame> F;
  forms::ControlArray<forms::Label> L;
  forms::ControlArray<forms::TextBox> T;
  forms::OptionButton Refund;
  forms::OptionButton Apply;
  forms::CommandButton C;

 protected:
  TaxFormDialog(std::string name, const std::string& caption, TaxFormInfoRec& info);
  // A label and its box, in the form or in frame `frame` (0: none).
  void field(int frame, int label, int box, const char* caption, int labelLeft, int top, int labelWidth,
             int boxWidth, int boxHeight);
  // A label at the top left and its bold box (none when `box` is -1) at the right.
  void topField(int label, int box, const char* caption, int labelTop, int labelWidth, int boxTop, int boxHeight);
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& cancel) override;
  virtual void fill() = 0;
  virtual void store() = 0;

  TaxFormInfoRec& info_;

 private:
  bool filled_ = false;
};

class R941 : public TaxFormDialog {
 public:
  explicit R941(TaxFormInfoRec& info);
  forms::CheckBox Self;

 private:
  void fill() override;
  void store() override;
};

class R940 : public TaxFormDialog {
 public:
  explicit R940(TaxFormInfoRec& info);

 private:
  void fill() override;
  void store() override;
};

// Shows the dialog modally over the main window; `info` holds what it closed with.
void ShowR941(TaxFormInfoRec& info);
void ShowR940(TaxFormInfoRec& info);

}  // namespace brisko::payroll
