// "Enter or Change Employees": one employee of EmpArray at a time, browsed by the scroll bar,
// whose last place stands for a new employee. Saved changes live in EmpArray and reach
// KVPR.EMP when the screen is left; a changed Social Security number moves that employee's
// paychecks to the new key at once, and KVPR.EMP is written with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

namespace brisko::payroll {

class PayrollProgram;
struct EmployeeFields;

// SlotBoxOf's entries: the exemption box of the slot of each of these types.
enum SlotBox : int { kStateWhBox = 0, kAdvEicBox, kRetirementBox, kFixed1Box, kFixed2Box };

class EmpFrm : public forms::Form {
 public:
  EmpFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> NL;        // over the name boxes: 0 First, 1 MI, 2 Last
  forms::ControlArray<forms::TextBox> EName;   // 0 first name, 1 middle initial, 2 last name
  forms::ControlArray<forms::Label> Lbl;       // the caption of Txt(i) is Lbl(i)
  forms::ControlArray<forms::TextBox> Txt;
  forms::ComboBox PpdList;
  forms::ControlArray<forms::Frame> Fr1;       // 1 "Exempt From:", 3 direct deposit, 4 fixed deductions
  forms::Frame Frame2;                         // W-4 / W-5
  forms::ComboBox MStatus;
  forms::ControlArray<forms::CheckBox> ExemCk;  // bit i of EmpFlags, 0 to 13
  forms::Label Fxd1Lbl;
  forms::Label Fxd2Lbl;
  forms::Label RetLbl;
  forms::ComboBox DDAcct;
  forms::ListBox TotalList;
  forms::HScrollBar HScroll1;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdFind;
  forms::CommandButton CmdTotal;
  forms::CommandButton CmdHelp;
  forms::CommandButton CmdView;

  // Shows the employee at the scroll position.
  void ShowEmp();
  // Empties the screen for a new employee.
  void ClearForNewEmp();
  // Rebuilds which former employees browsing skips, the active count and CmdView's caption.
  void SetExEmpView();
  // Enables or disables Txt(index) with its caption (and slot label for 7, 10 and 17).
  void SetStatus(bool on, int index);

  bool AddingEmp() const { return addingEmp_; }
  bool ShowExEmps() const { return showExEmps_; }
  int ActiveEmpCount() const { return activeEmpCount_; }
  // The exemption box of the slot of a type (SlotBox), -1 when none.
  int SlotBoxOf(SlotBox which) const { return slotBoxOf_[which]; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Resize() override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void layOut();
  // The name boxes in the order the employees are named: last name first, or first name first.
  void placeNameBoxes(bool lastNameFirst);
  void wireEvents();

  void CmdAdd_Click();
  void CmdSave_Click();
  void CmdDelete_Click();
  void CmdFind_Click();
  void CmdTotal_Click();
  void CmdView_Click();
  void HScroll1_Change();
  void HScroll1_Scroll();
  void ExemCk_Click(int index);
  void EName_Change(int index);
  void EName_GotFocus(int index);
  void Txt_KeyPress(int index, int& keyAscii);
  void Txt_KeyDown(int index, int& keyCode);
  void Txt_GotFocus(int index);
  void Txt_LostFocus(int index);

  // The scroll bar moved by the screen: its change handler stays out.
  void moveScrollQuietly(int value);
  // Moved so that its change handler runs, also when it stands there already.
  void moveScroll(int value);
  void leaveAdding();
  void fillNames(const std::string& first, const std::string& initial, const std::string& last);
  void limitNameBoxes();
  EmployeeFields screenFields();
  bool employeeHasChecks(std::int32_t key) const;
  // Moves the employee's paychecks to the new key and writes KVPR.EMP at once.
  void rekeyPaychecks(std::int32_t oldKey, std::int32_t newKey);
  void showTotals();

  PayrollProgram& program_;
  bool addingEmp_ = false;
  bool showExEmps_ = true;
  int activeEmpCount_ = 0;
  std::vector<int> hiddenExEmp_;  // 1..EmpCount + 1; non-zero for a former employee browsing skips
  std::array<int, 5> slotBoxOf_{-1, -1, -1, -1, -1};
  bool retirementUsable_ = false;
  bool moving_ = false;    // the screen moves its scroll bar
  bool filling_ = false;   // the screen fills its boxes
};

}  // namespace brisko::payroll
