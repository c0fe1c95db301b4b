// The paycheck screen: a new check is entered ("Add a New Paycheck") and recalculated after
// every change, or the checks on file are browsed, corrected, reprinted and deleted
// ("Browse Paychecks"). A check reaches KVPR.PRC only when saved; employee data edited on the
// screen reaches KVPR.EMP at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/paycheck_calc.h"
#include "payroll/entry/payroll_store.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::payroll {

class PayrollProgram;

class PrcFrm : public forms::Form {
 public:
  PrcFrm(PayrollProgram& program, QWidget* workArea);

  forms::ControlArray<forms::Label> Lb;  // captions: 1..7 of the employee rows, 17 "Sect 125", others above boxes
  forms::TextBox DateTxt;
  forms::ComboBox NameCbo;
  forms::TextBox CheckTxt;
  forms::Label HrsDesc;
  forms::TextBox TotHrsTxt;
  forms::TextBox OtHrsTxt;
  forms::ControlArray<forms::Label> OtherLbl;
  forms::ControlArray<forms::TextBox> OtherIncTxt;
  forms::ControlArray<forms::Label> ELbl;  // 0 rate, 1..11 employee rows, 12 memo
  forms::Label RegPayLbl;
  forms::Label OTPayLbl;
  forms::ControlArray<forms::Frame> Fr;  // 0 employee, 1 amounts, 2 year counter, 3 date counter, 6 pay period
  forms::ComboBox PPdList;
  forms::TextBox PEText;
  forms::Label FixLbl;
  forms::Label Fix2Lbl;
  forms::Label RetLbl;
  forms::ControlArray<forms::Label> Label13;
  forms::ControlArray<forms::TextBox> PR;
  forms::ControlArray<forms::Label> CLbl;
  forms::HScrollBar HScroll1;
  forms::CheckBox BrowseBox;
  forms::CommandButton CmdSave;
  forms::CommandButton CmdPrint;
  forms::CommandButton CmdAdd;
  forms::CommandButton CmdDelete;
  forms::CommandButton CmdMemo;
  forms::CommandButton CmdHelp;
  forms::Label ATFLbl;
  forms::TextBox EditTxt;

  // The active employees in EmpArray order, named in the configured order.
  void FillNameList();
  void StartNewCheck();
  void RecalcCheck(bool full);
  void ShowCheck();
  void ShowEmpData();
  void ShowCheckCounters();
  void SetPeriodList(int mode);
  void LoadCheck(int n);
  void EndEmpEdit();
  void CalcPaycheck();
  // The amount boxes' tab order and the after-the-fact label, by the mode.
  void SetPaycheckTabOrder();

  bool AddingCheck() const { return addingCheck_; }
  int CheckPos() const { return checkPos_; }
  const PayrollPrcRec& CurrentCheck() const { return check_; }

  void CmdSave_Click();
  void CmdPrint_Click();
  void CmdAdd_Click();
  void CmdDelete_Click();

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_KeyDown(int& keyCode, int shift) override;
  void Form_KeyPress(int& keyAscii) override;

 private:
  void layOut();
  void wireEvents();
  void cutPayPeriodFrame();

  bool MixedYears();
  // Writes the check at its place; false when the file could not be written (said).
  bool SaveCheckRecord();
  void NextCheck();
  void StartBrowse();
  void HScroll1_Change();
  void HScroll1_Scroll();
  void showBrowsedCheck();
  void CmdMemo_Click();
  void ELbl_Click(int index);
  void PPdList_Click();
  void NameCbo_Click();
  // The employee's year-to-date sums before this check, summed again when stale.
  const PaycheckTotals& ytd();
  PaycheckContext context();
  bool correctYtdTaxes();
  // Prints the check on the forms printer; false when no printer or job could be had.
  bool printCheck();
  void setSaveButtons(bool on);
  void moveScrollQuietly(int value);
  std::string payeeName(bool lastNameFirst);

  PayrollProgram& program_;
  bool addingCheck_ = true;
  PayrollPrcRec check_;
  int checkPos_ = 0;
  std::string lastCheckNumber_;
  bool ytdStale_ = true;
  YtdQtdSums sums_;
  std::int32_t browseKey_ = 0;
  int exEmpListCount_ = 0;
  bool moving_ = false;   // the screen moves its scroll bar or fills its lists
  bool showing_ = false;  // the screen fills its boxes: their lost-focus work waits
  bool retirementWarned_ = false;
};

}  // namespace brisko::payroll
