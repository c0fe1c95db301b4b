/*
 * Edits the employee records held in the payroll store, one at a time. The scroll bar's value is
 * the employee's position in EmpArray, counted from 1, and EmpCount + 1 is the place of a new
 * employee. A move of the bar reaches ShowEmp, which copies a record into the boxes; CmdSave_Click
 * goes the other way through screenFields and buildEmployee, then sorts the array and finds the
 * employee again by key. addingEmp_ tells adding from browsing, while moving_ and filling_ silence
 * the bar's and the name boxes' events when the code itself changes them.
 */
#include "payroll/screens/emp_frm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <span>

#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "library/sorts/employee_sort.h"
#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/program/payroll_program.h"
#include "payroll/program/routing_number.h"
#include "payroll/screens/employee_entry.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/key_codes.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

namespace {

constexpr int kEmpWidth = 9330;
constexpr int kEmpHeight = 5745;
constexpr int kEmpBoxHeight = 300;
constexpr int kNameTop = 300;
constexpr int kFramesTop = 2130;
constexpr const char* kCaption = "Enter or Change Employees ";
constexpr const char* kEmpNotUsed = "{not used}";

// The name boxes' places in design twips: first name, initial, last name.
constexpr int kNameWidths[3] = {1440, 375, 1815};

// The order gives the positions in the MStatus list. ShowEmp and screenFields go by the first
// letter, so no two names may begin alike.
const char* const kStatusNames[] = {"Single", "Married", "2 Income", "Hd. House"};

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// Swallows every key but those the box takes.
void keepOnly(int& keyAscii, std::string_view allowed) {
  // Backspace (8) and the digits pass whatever allowed holds, so an empty string means digits
  // alone.
  if (keyAscii == 8 || isDigit(keyAscii)) return;
  if (keyAscii > 0 && allowed.find(static_cast<char>(keyAscii)) != std::string_view::npos) return;
  keyAscii = 0;
}

}  // namespace

EmpFrm::EmpFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("EmpFrm", workArea),
      NL(this, "NL"),
      EName(this, "EName"),
      Lbl(this, "Lbl"),
      Txt(this, "Txt"),
      PpdList(this, "PpdList", -1, forms::ComboBox::vbComboDropdownList),
      Fr1(this, "Fr1"),
      Frame2(this, "Frame2"),
      MStatus(Frame2.hWnd(), "MStatus", -1, forms::ComboBox::vbComboDropdownList),
      ExemCk(this, "ExemCk"),
      Fxd1Lbl(this, "Fxd1Lbl"),
      Fxd2Lbl(this, "Fxd2Lbl"),
      RetLbl(this, "RetLbl"),
      DDAcct(this, "DDAcct", -1, forms::ComboBox::vbComboDropdownList),
      TotalList(this, "TotalList"),
      HScroll1(this, "HScroll1"),
      CmdSave(this, "CmdSave"),
      CmdAdd(this, "CmdAdd"),
      CmdDelete(this, "CmdDelete"),
      CmdFind(this, "CmdFind"),
      CmdTotal(this, "CmdTotal"),
      CmdHelp(this, "CmdHelp"),
      CmdView(this, "CmdView"),
      program_(program) {
  SetCaption(kCaption);
  SetKeyPreview(true);
  // The boxes must be loaded before the events are wired, since wireEvents reaches for Txt(5),
  // Txt(12) and Txt(13) by index.
  layOut();
  wireEvents();
}

// A caption in Lbl and its box in Txt share one index, and SetStatus counts on this to grey them
// together. The same Txt indexes are used when a record is shown, read back and checked, so a new
// box needs an index of its own.
void EmpFrm::layOut() {
  auto label = [this](int index, QWidget* in, const std::string& caption, int left, int top, int width) {
    forms::Label& l = Lbl.LoadIn(in, index);
    l.SetCaption(caption);
    l.Move(left, top + 30, width, 255);
  };
  auto box = [this](int index, QWidget* in, int left, int top, int width, int maxLength) -> forms::TextBox& {
    forms::TextBox& t = Txt.LoadIn(in, index);
    t.Move(left, top, width, kEmpBoxHeight);
    t.SetMaxLength(maxLength);
    return t;
  };
  QWidget* const self = this;

  // The name row: captions over the boxes.
  static const char* const kNameCaptions[] = {"First", "MI", "Last"};
  static const char* const kNameTips[] = {"First Name", "Middle Initial", "Last Name, Suffix (Jr., Sr.)"};
  label(21, self, "Name", 120, kNameTop, 1320);
  for (int i = 0; i < 3; ++i) {
    forms::TextBox& name = EName.Load(i);
    name.SetMaxLength(i == 1 ? 1 : 28);
    name.SetToolTipText(kNameTips[i]);
    forms::Label& caption = NL.Load(i);
    caption.SetCaption(kNameCaptions[i]);
    caption.SetFontSize(7);
  }
  // First name first for the time being; Form_Activate places the boxes again by the store's
  // LastNameFirst.
  placeNameBoxes(false);

  // Address block at the left, the employee's keys at the right.
  label(1, self, "Address", 120, 660, 1620);
  box(1, self, 1800, 660, 3420, 32);
  label(2, self, "City, State, && Zip", 120, 1020, 1620);
  box(2, self, 1800, 1020, 3420, 32);
  label(8, self, "Memo Line", 120, 1380, 1620);
  box(8, self, 1800, 1380, 3420, 40)
      .SetToolTipText("To not print the memo on the check stubs, uncheck the 'Print Memo' box on the Configure screen");
  label(9, self, "State Tax Table", 120, 1740, 1620);
  box(9, self, 1800, 1740, 450, 2);
  label(6, self, "Department", 2400, 1740, 1200);
  box(6, self, 3660, 1740, 900, 6);

  label(4, self, "SSN", 5400, kNameTop, 1200);
  box(4, self, 6660, kNameTop, 1350, 11);
  label(0, self, "Pay Period", 5400, 660, 1200);
  PpdList.Move(6660, 660, 1560, 315);
  label(5, self, "Pay Rate", 5400, 1020, 1200);
  box(5, self, 6660, 1020, 1110, 8).SetAlignment(forms::TextBox::vbRightJustify);
  label(19, self, "Hire Date", 5400, 1380, 1200);
  box(19, self, 6660, 1380, 1110, 8).SetToolTipText("Used for the New Hire Report");
  forms::CheckBox& salaried = ExemCk.Load(11);
  salaried.SetCaption("Salaried");
  salaried.Move(5400, 1740, 1200, 255);
  forms::CheckBox& former = ExemCk.Load(10);
  former.SetCaption("Ex Employee");
  former.Move(6660, 1740, 1500, 255);

  // W-4 / W-5.
  Frame2.SetCaption("W-4 / W-5 Information");
  Frame2.Move(120, kFramesTop, 2880, 2820);
  QWidget* const w4 = Frame2.hWnd();
  label(3, w4, "Status", 120, 300, 1590);
  MStatus.Move(1740, 300, 1080, 315);
  label(11, w4, "Fed. Allowances", 120, 660, 1590);
  box(11, w4, 1740, 660, 450, 3);
  label(18, w4, "State Allowances", 120, 1020, 1590);
  box(18, w4, 1740, 1020, 450, 2).SetToolTipText("Per the employee's W-4 form");
  label(12, w4, "Additional FWH", 120, 1380, 1590);
  box(12, w4, 1740, 1380, 900, 8).SetAlignment(forms::TextBox::vbRightJustify);
  label(13, w4, "Additional SWH", 120, 1740, 1590);
  box(13, w4, 1740, 1740, 900, 8).SetAlignment(forms::TextBox::vbRightJustify);
  for (int i : {12, 13}) Txt(i).SetToolTipText("Additional amount to withhold from each check");
  forms::CheckBox& eic = ExemCk.LoadIn(w4, 12);
  eic.SetCaption("EIC Claimed");
  eic.Move(120, 2160, 2500, 255);
  forms::CheckBox& spouse = ExemCk.LoadIn(w4, 13);
  spouse.SetCaption("Spouse Claiming EIC");
  spouse.Move(120, 2460, 2500, 255);

  // Exempt from: the four taxes and the six deduction slots, in two columns.
  forms::Frame& exempt = Fr1.Load(1);
  exempt.SetCaption("Exempt From:");
  exempt.Move(3090, kFramesTop, 3300, 1560);
  static const char* const kTaxCaptions[] = {"FUI / SUI", "Federal W/H", "Social Sec.", "Medicare"};
  for (int i = 0; i <= 9; ++i) {
    forms::CheckBox& ck = ExemCk.LoadIn(exempt.hWnd(), i);
    ck.SetCaption(i < 4 ? kTaxCaptions[i] : kEmpNotUsed);
    // Boxes 0 to 4 fill the left column and 5 to 9 the right. Box 7 is in the right column at row
    // 7 % 5 = 2, so its top is 240 + 510 = 750.
    ck.Move(i < 5 ? 120 : 1680, 240 + 255 * (i % 5), 1500, 255);
  }

  // Fixed deductions, each with the slot it belongs to under its box.
  forms::Frame& fixed = Fr1.Load(4);
  fixed.SetCaption("Fixed Deductions");
  fixed.Move(6480, kFramesTop, 2760, 2820);
  struct FixedRow {
    int index;
    const char* caption;
    forms::Label* slot;
  };
  const FixedRow rows[] = {{7, "Fixed Ded. 1", &Fxd1Lbl},
                           {10, "Fixed Ded. 2", &Fxd2Lbl},
                           {17, "Retirement", &RetLbl},
                           {20, "Section 125", nullptr}};
  int top = 300;
  for (const FixedRow& r : rows) {
    label(r.index, fixed.hWnd(), r.caption, 120, top, 1200);
    box(r.index, fixed.hWnd(), 1380, top, 900, 8).SetAlignment(forms::TextBox::vbRightJustify);
    if (r.slot) {
      // Qt hides a widget when it is given a new parent, so the label has to be made visible again
      // after the move into the frame.
      r.slot->hWnd()->setParent(fixed.hWnd());
      r.slot->SetVisible(true);
      // The label will show a heading from the configuration, where an ampersand is plain text and
      // not a shortcut mark.
      r.slot->SetUseMnemonic(false);
      r.slot->Move(1380, top + 330, 1320, 255);
    }
    top += 630;
  }

  // Direct deposit, shown only for an employer with a routing number.
  forms::Frame& deposit = Fr1.Load(3);
  deposit.SetCaption("Direct Deposit Information");
  deposit.Move(3090, 3750, 3300, 1200);
  label(16, deposit.hWnd(), "Account Type", 120, 240, 1560);
  DDAcct.hWnd()->setParent(deposit.hWnd());
  DDAcct.SetVisible(true);
  DDAcct.Move(1740, 240, 1200, 315);
  label(14, deposit.hWnd(), "Routing Number", 120, 570, 1560);
  box(14, deposit.hWnd(), 1740, 570, 1200, 9);
  label(15, deposit.hWnd(), "Account Number", 120, 870, 1560);
  // The box takes what the record's field holds.
  box(15, deposit.hWnd(), 1740, 870, 1440, 17);

  TotalList.Move(120, kFramesTop, 6270, 2820);
  TotalList.SetFontSize(9.75);
  TotalList.SetFontBold(true);
  TotalList.SetVisible(false);
  TotalList.SetOverlay(true);  // lies over the W-4 and exemption frames while it shows

  HScroll1.Move(120, 5040, 9090, 255);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},  {&CmdAdd, "&Add"},    {&CmdDelete, "&Delete"},          {&CmdFind, "Fi&nd"},
      {&CmdTotal, "&Total"}, {&CmdHelp, "&Help"}, {&CmdView, "Show Ex-Employees"}};
  int left = 120;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    // The last button needs room for its longer caption. The six before it take 1050 + 90 each, so
    // it starts at 120 + 6 * 1140 = 6960 and ends at 8910, inside the form's 9330.
    const int width = button == &CmdView ? 1950 : 1050;
    button->Move(left, 5340, width, 360);
    left += width + 90;
  }
  CmdSave.SetDefault(true);

  // Focus order: names, address block, keys, W-4, exemptions, fixed deductions, deposit.
  std::vector<forms::Control*> order = {&EName(0), &EName(1), &EName(2), &Txt(1),  &Txt(2),  &Txt(8),
                                        &Txt(9),   &Txt(6),   &Txt(4),   &PpdList, &Txt(5),  &Txt(19),
                                        &ExemCk(11), &ExemCk(10), &MStatus, &Txt(11), &Txt(18), &Txt(12),
                                        &Txt(13),  &ExemCk(12), &ExemCk(13)};
  for (int i = 0; i <= 9; ++i) order.push_back(&ExemCk(i));
  for (int i : {7, 10, 17, 20}) order.push_back(&Txt(i));
  for (forms::Control* c : {static_cast<forms::Control*>(&DDAcct), static_cast<forms::Control*>(&Txt(14)),
                            static_cast<forms::Control*>(&Txt(15)), static_cast<forms::Control*>(&HScroll1),
                            static_cast<forms::Control*>(&CmdSave), static_cast<forms::Control*>(&CmdAdd),
                            static_cast<forms::Control*>(&CmdDelete), static_cast<forms::Control*>(&CmdFind),
                            static_cast<forms::Control*>(&CmdTotal), static_cast<forms::Control*>(&CmdHelp),
                            static_cast<forms::Control*>(&CmdView)}) {
    order.push_back(c);
  }
  // The position in the list becomes the tab index. The names must stay first, because
  // placeNameBoxes later gives out 0, 1 and 2 among them and leaves the rest alone.
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
  TotalList.SetTabStop(false);
}

// Sets places and focus order together for either name order. With the first name first, the boxes
// run 1500 to 2940, 3000 to 3375 and 3420 to 5235; with the last name first, they run 1500 to
// 3315, 3375 to 4815 and 4875 to 5250. Both end before the SSN caption at 5400.
void EmpFrm::placeNameBoxes(bool lastNameFirst) {
  // The first of the two names stands at 1500; the initial 1500 to the right of the first name.
  const int firstLeft = lastNameFirst ? 3375 : 1500;
  const int lastLeft = lastNameFirst ? 1500 : 3420;
  const int lefts[3] = {firstLeft, firstLeft + 1500, lastLeft};
  for (int i = 0; i < 3; ++i) {
    EName(i).Move(lefts[i], kNameTop, kNameWidths[i], kEmpBoxHeight);
    NL(i).Move(lefts[i] + 45, kNameTop - 225, kNameWidths[i], 210);
  }
  if (lastNameFirst) {
    EName(2).SetTabIndex(0);
    EName(0).SetTabIndex(1);
    EName(1).SetTabIndex(2);
  } else {
    EName(0).SetTabIndex(0);
    EName(1).SetTabIndex(1);
    EName(2).SetTabIndex(2);
  }
}

void EmpFrm::wireEvents() {
  CmdSave.Click = [this] { CmdSave_Click(); };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdView.Click = [this] { CmdView_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1021);
  };
  HScroll1.Change = [this] { HScroll1_Change(); };
  HScroll1.Scroll = [this] { HScroll1_Scroll(); };
  ExemCk.Click = [this](int index) { ExemCk_Click(index); };
  EName.Change = [this](int index) { EName_Change(index); };
  EName.GotFocus = [this](int index) { EName_GotFocus(index); };
  // Puts the caret back at the start, so that a name longer than its box shows its beginning.
  EName.LostFocus = [this](int index) {
    if (index != 1) EName(index).SetSelStart(0);
  };
  Txt.KeyPress = [this](int index, int& keyAscii) { Txt_KeyPress(index, keyAscii); };
  Txt.KeyDown = [this](int index, int& keyCode, int) { Txt_KeyDown(index, keyCode); };
  shell::MakeAmountBox(Txt(5), 4, 100000000.0);  // the pay rate
  for (int index : {12, 13}) shell::MakeAmountBox(Txt(index), 0, 32000.0);  // additional withholding
  Txt.GotFocus = [this](int index) { Txt_GotFocus(index); };
  Txt.LostFocus = [this](int index) { Txt_LostFocus(index); };
  // The totals stay up only while their list has the focus; losing it brings back the exemption
  // frame that CmdTotal_Click hid.
  TotalList.LostFocus = [this] {
    TotalList.SetVisible(false);
    Fr1(1).SetVisible(true);
  };
}

// ---- loading and activation

void EmpFrm::Form_Load() {
  // Former employees are shown at first; the choice then lasts from one activation to the next,
  // unless Form_Activate has to turn it on.
  showExEmps_ = true;
  shell::SetupChildForm(*this);
  Move(0, 0, kEmpWidth, kEmpHeight);
  MStatus.Clear();
  for (const char* s : kStatusNames) MStatus.AddItem(s);
  PpdList.Clear();
  for (const PayPeriodChoice& c : PayPeriodList) PpdList.AddItem(c.name);
  DDAcct.Clear();
  // The order matters: ShowEmp picks entry 1 for a savings account, and screenFields tells savings
  // by the first letter S.
  DDAcct.AddItem("Checking");
  DDAcct.AddItem("Savings");
}

void EmpFrm::Form_Activate() {
  PayrollStore& s = program_.store;
  const PayrollCfgRec& cfg = program_.cfg();
  EnableMenuItem("Employees", false);
  shellGlobals().ActiveScreen = "Emp";
  TotalList.SetVisible(false);
  Fr1(1).SetVisible(true);

  // The configuration may have changed since the last visit, so what depends on it is first put
  // back to unused and then switched on again by the slots and incomes found below.
  Fxd1Lbl.SetCaption(kEmpNotUsed);
  Fxd2Lbl.SetCaption(kEmpNotUsed);
  RetLbl.SetCaption(kEmpNotUsed);
  ExemCk(12).SetEnabled(false);
  ExemCk(13).SetEnabled(false);
  for (int i : {7, 10, 17, 13, 20}) SetStatus(false, i);
  Fr1(3).SetVisible(cfg.EmployerRouting != 0);

  // For each special deduction type this holds the index of its exemption box, or -1 when no slot
  // has the type. ExemCk_Click compares box indexes with it, and -1 matches none of them.
  slotBoxOf_ = {-1, -1, -1, -1, -1};
  retirementUsable_ = false;
  addingEmp_ = false;
  CmdAdd.SetCaption("&Add");
  for (forms::CommandButton* b : {&CmdAdd, &CmdFind, &CmdTotal, &CmdSave}) b->SetEnabled(true);
  CmdDelete.SetCaption("&Delete");

  for (int i = 0; i < 4; ++i) ExemCk(i).SetToolTipText("Exempts this employee from " + ExemCk(i).Caption());
  // A retirement slot alone does not open the retirement amount: one of the three other incomes
  // must also be a 401k or retirement income.
  const bool retirementIncome = std::any_of(cfg.OtherIncomeType.begin(), cfg.OtherIncomeType.begin() + 3,
                                            [](std::int16_t t) { return t == kIncome401k || t == kIncomeRetirement; });
  for (int slot = 0; slot < 6; ++slot) {
    // Deduction slots 0 to 5 have the exemption boxes 4 to 9, after the four taxes, so slot 2 is
    // box 6.
    forms::CheckBox& ck = ExemCk(slot + 4);
    const std::string heading = rtrimText(cfg.DedSlotHeading[static_cast<std::size_t>(slot)]);
    if (heading.empty()) {
      ck.SetEnabled(false);
      ck.SetCaption(kEmpNotUsed);
      ck.SetToolTipText("");
    } else {
      ck.SetEnabled(true);
      ck.SetCaption(heading);
      ck.SetToolTipText("Exempts this employee from " + heading);
    }
    const std::string shown = trimText(heading);
    switch (cfg.DedSlotType[static_cast<std::size_t>(slot)]) {
      case kDedStateWh:
        slotBoxOf_[kStateWhBox] = slot + 4;
        SetStatus(true, 13);
        break;
      case kDedRetirement:
        // The slot's box is noted even without a retirement income; retirementUsable_ then stops
        // ExemCk_Click from opening the amount box when the exemption is unticked.
        slotBoxOf_[kRetirementBox] = slot + 4;
        if (retirementIncome) {
          retirementUsable_ = true;
          SetStatus(true, 17);
          RetLbl.SetCaption("(" + (shown.empty() ? std::string("Retiremnt") : shown) + ")");
        }
        break;
      case kDedAdvEic:
        slotBoxOf_[kAdvEicBox] = slot + 4;
        ExemCk(12).SetEnabled(true);
        ExemCk(13).SetEnabled(true);
        break;
      case kDedFixed1:
        slotBoxOf_[kFixed1Box] = slot + 4;
        SetStatus(true, 7);
        Fxd1Lbl.SetCaption("(" + (shown.empty() ? std::string("Fixed Ded 1") : shown) + ")");
        break;
      case kDedFixed2:
        slotBoxOf_[kFixed2Box] = slot + 4;
        SetStatus(true, 10);
        Fxd2Lbl.SetCaption("(" + (shown.empty() ? std::string("Fixed Ded 2") : shown) + ")");
        break;
      default:
        break;
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (cfg.OtherIncomeType[static_cast<std::size_t>(i)] == kIncomeSect125) SetStatus(true, 20);
  }

  // If the current employee is a former one, ex-employees are shown, since ShowEmp would otherwise
  // skip to somebody else.
  if (s.CurEmp >= 1 && s.CurEmp <= s.EmpCount && TestEmpFlag(s, s.CurEmp, kFormerEmployee)) showExEmps_ = true;
  SetExEmpView();

  // Changing the range can shift the bar's value, and that must not show an employee before the
  // range is complete.
  moving_ = true;
  HScroll1.SetMin(1);
  HScroll1.SetMax(s.EmpCount + 1);
  // A page is about a tenth of the list and at least 1: 45 employees give 55 / 10 = 5, and none
  // give 1.
  HScroll1.SetLargeChange((s.EmpCount + 10) / 10);
  moving_ = false;
  // Goes back to the employee last worked on, held within the range in case the list has become
  // shorter; with no current employee, the last one is shown.
  if (s.CurEmp > 0) {
    moveScroll(std::min(s.CurEmp, s.EmpCount + 1));
  } else if (s.EmpCount > 0) {
    moveScroll(s.EmpCount);
  }
  HScroll1.SetFocus();
  shell::BusyOff();

  // With nobody to browse, the screen goes straight to adding.
  if (s.EmpCount == 0) {
    CmdSave.SetEnabled(false);
    CmdAdd_Click();
  }
  placeNameBoxes(s.LastNameFirst);
}

void EmpFrm::Form_Deactivate() {
  TotalList.SetVisible(false);
  Fr1(1).SetVisible(true);
  program_.ReopenDataFiles();
  EnableMenuItem("Employees", true);
  shellGlobals().ActiveScreen.clear();
}

void EmpFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

void EmpFrm::Form_Resize() { SETTABSTOP(TotalList.hWnd(), -110, -185); }

void EmpFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

void EmpFrm::Form_KeyPress(int& keyAscii) { NavigateOnPlusOrEsc(keyAscii); }

// Greys or opens a box with its caption and, for the two fixed deductions and retirement, the slot
// name under it. The text is left in place, so screenFields still reads the amount of a greyed
// box.
void EmpFrm::SetStatus(bool on, int index) {
  Txt(index).SetEnabled(on);
  Txt(index).SetBackColor(on ? kWindowColor : kButtonFace);
  Lbl(index).SetEnabled(on);
  if (index == 7) Fxd1Lbl.SetEnabled(on);
  if (index == 10) Fxd2Lbl.SetEnabled(on);
  if (index == 17) RetLbl.SetEnabled(on);
}

// Rebuilds the marks that ShowEmp uses to skip former employees. They go by position in EmpArray,
// so they must be rebuilt or shifted whenever the array is sorted or loses a record.
void EmpFrm::SetExEmpView() {
  const PayrollStore& s = program_.store;
  // Two more than EmpCount, because position 0 is unused and EmpCount + 1, the new employee's
  // place, needs an entry too.
  hiddenExEmp_.assign(static_cast<std::size_t>(s.EmpCount) + 2, 0);
  if (showExEmps_) {
    CmdView.SetCaption("Hide Ex-Employees");
    return;
  }
  CmdView.SetCaption("Show Ex-Employees");
  // Counted only while former employees are hidden, as the caption shows the number of active ones
  // in that view alone.
  activeEmpCount_ = 0;
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (TestEmpFlag(s, i, kFormerEmployee)) {
      hiddenExEmp_[static_cast<std::size_t>(i)] = -1;
    } else {
      ++activeEmpCount_;
    }
  }
}

// ---- the scroll bar

void EmpFrm::moveScrollQuietly(int value) {
  // Moves the bar without showing anything: HScroll1_Change returns at once while moving_ is set.
  // The caller has to bring the screen into step.
  moving_ = true;
  HScroll1.SetValue(value);
  moving_ = false;
}

// Setting the value the bar already has brings no Change event, so the handler is called directly
// and the employee is shown in either case.
void EmpFrm::moveScroll(int value) {
  if (HScroll1.Value() == value) {
    HScroll1_Change();
  } else {
    HScroll1.SetValue(value);
  }
}

void EmpFrm::HScroll1_Change() {
  if (moving_) return;
  if (HScroll1.Value() == program_.store.EmpCount + 1) {
    CmdAdd_Click();
    return;
  }
  // A move off the new employee's place ends adding: CmdAdd_Click takes its browse branch and puts
  // the bar on the last employee, and ShowEmp then reads that value.
  if (addingEmp_) CmdAdd_Click();
  ShowEmp();
}

void EmpFrm::HScroll1_Scroll() {
  const int at = static_cast<QScrollBar*>(HScroll1.hWnd())->sliderPosition();
  // While the thumb is dragged, the new employee's place is passed over; adding starts when the
  // Change event reports that value.
  if (at >= HScroll1.Max()) return;
  // CurEmp is moved along with the thumb before ShowEmp compares the two, so a hidden employee met
  // while dragging is skipped forward.
  program_.store.CurEmp = at;
  moveScrollQuietly(at);
  ShowEmp();
}

// ---- showing an employee

void EmpFrm::ShowEmp() {
  // Shows the employee at the bar's value, or the nearest one that is not hidden in the direction
  // of the move, and makes it the current one. Edits that were not saved are overwritten.
  PayrollStore& s = program_.store;
  int v = HScroll1.Value();
  auto hidden = [this](int i) { return hiddenExEmp_[static_cast<std::size_t>(i)] != 0; };
  if (v >= 1 && v <= s.EmpCount && hidden(v)) {
    int to = 0;
    // A value below CurEmp means a step back. With 3 and 4 hidden, going from 5 to 4 tries 3 and
    // shows 2; going from 2 to 3 tries 4 and shows 5. If nobody is left further back, the search
    // turns round and goes forward.
    if (v < s.CurEmp) {
      for (int i = v - 1; i >= 1 && to == 0; --i) {
        if (!hidden(i)) to = i;
      }
      for (int i = v + 1; i <= s.EmpCount && to == 0; ++i) {
        if (!hidden(i)) to = i;
      }
    } else {
      for (int i = v + 1; i <= s.EmpCount && to == 0; ++i) {
        if (!hidden(i)) to = i;
      }
    }
    if (to == 0) {
      // No active employee that way: the new employee's place.
      moveScrollQuietly(s.EmpCount + 1);
      // CmdAdd_Click works as a toggle, so calling it while already adding would end the adding.
      if (!addingEmp_) CmdAdd_Click();
      return;
    }
    moveScrollQuietly(to);
    v = to;
  }
  // CurEmp may become EmpCount + 1 here, so code that uses it as an index has to check it against
  // EmpCount.
  s.CurEmp = v;
  if (v < 1 || v > s.EmpCount) return;

  std::string caption = std::string(kCaption) + "[Browsing Employee " + std::to_string(v) + " of " +
                        std::to_string(s.EmpCount);
  caption += showExEmps_ ? "]" : " --- " + std::to_string(activeEmpCount_) + " Active]";
  SetCaption(caption);

  const EmpNameParts parts = SplitEmpName(s, v, program_.nameParser());
  const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(v)];
  fillNames(fitFirstName(parts.first, parts.last), parts.middle, parts.last);

  filling_ = true;
  Txt(1).SetText(rtrimText(e.EmpAddress));
  Txt(2).SetText(rtrimText(e.EmpCityStateZip));
  Txt(4).SetText(formatSsn(e.EmployeeKey));
  Txt(5).SetText(formatPayRate(e.PayRate));
  Txt(6).SetText(trimText(e.Department));
  Txt(7).SetText(formatFixedDed(e.FixedDed1));
  Txt(10).SetText(formatFixedDed(e.FixedDed2));
  Txt(17).SetText(formatFixedDed(e.Retirement));
  Txt(20).SetText(formatFixedDed(e.Section125));
  Txt(8).SetText(rtrimText(e.EmpMemo));
  Txt(9).SetText(rtrimText(e.StateTable));
  // A status that is empty or begins with an unknown letter is shown as Single, entry 0.
  int status = 0;
  for (int i = 1; i <= 3; ++i) {
    if (!e.W4Status.empty() && kStatusNames[i][0] == e.W4Status[0]) status = i;
  }
  MStatus.SetListIndex(status);
  Txt(11).SetText(std::to_string(e.FedAllowances));
  Txt(18).SetText(std::to_string(e.StateAllowances));
  Txt(12).SetText(std::to_string(e.AdditionalFwh));
  Txt(13).SetText(std::to_string(e.AdditionalSwh));
  // Widened: a damaged file may hold the one routing number whose negation overflows.
  const std::int64_t routing = e.DdRouting < 0 ? -std::int64_t{e.DdRouting} : std::int64_t{e.DdRouting};
  // The sign of the stored number carries the account type. A value of -12345678 shows as
  // 012345678 with Savings chosen below; zero means no routing number.
  Txt(14).SetText(routing == 0 ? std::string() : formatNumber(static_cast<double>(routing), "000000000"));
  Txt(15).SetText(trimText(e.DdAccount));
  DDAcct.SetListIndex(e.DdRouting < 0 ? 1 : 0);
  Txt(19).SetText(e.HireDate < 1 ? std::string() : formatDate(e.HireDate, shellGlobals().DateFmt));
  PpdList.SetListIndex(employeePayPeriodIndex(e.EmpPayPeriods));
  filling_ = false;
  // The exemption boxes' own rules run as they are set, as they do when clicked.
  for (int j = 0; j <= 13; ++j) ExemCk(j).SetValue(e.flag(j) ? 1 : 0);
}

// The limits are raised to 28 first, because those set for the previous employee could cut the new
// name. filling_ holds back EName_Change while one name is new and the other still old.
void EmpFrm::fillNames(const std::string& first, const std::string& initial, const std::string& last) {
  filling_ = true;
  EName(0).SetMaxLength(28);
  EName(2).SetMaxLength(28);
  EName(0).SetText(rtrimText(first));
  EName(1).SetText(rtrimText(initial));
  EName(2).SetText(rtrimText(last));
  filling_ = false;
  limitNameBoxes();
}

// Each name box may take what the other leaves of kNameRoom, plus one character. With a room of 29
// and a last name of 10, the first name box takes 20: the twentieth letter gets in, and
// EName_Change then explains the limit and removes it. The clamp keeps the limit between 1 and 28.
void EmpFrm::limitNameBoxes() {
  const int first = static_cast<int>(rtrimText(EName(0).Text()).size());
  const int last = static_cast<int>(rtrimText(EName(2).Text()).size());
  EName(0).SetMaxLength(std::clamp(kNameRoom + 1 - last, 1, 28));
  EName(2).SetMaxLength(std::clamp(kNameRoom + 1 - first, 1, 28));
}

void EmpFrm::ClearForNewEmp() {
  const PayrollCfgRec& cfg = program_.cfg();
  // The rules of ExemCk_Click run here too. When box 12 goes off after the slot boxes have been
  // cleared, it ticks the advance EIC exemption again if a slot has that type.
  for (int j = 0; j <= 13; ++j) ExemCk(j).SetValue(0);
  fillNames("", "", "");
  filling_ = true;
  Txt.forEach([](int, forms::TextBox& box) { box.SetText(""); });
  DDAcct.SetListIndex(0);
  // The loop has just blanked this box with the others, so today's date has to be put in after it.
  Txt(19).SetText(formatDate(today(), shellGlobals().DateFmt));
  MStatus.SetListIndex(0);
  PpdList.SetListIndex(defaultPayPeriodIndex(cfg.DefaultPayPeriods));
  filling_ = false;
  addingEmp_ = true;
  SetCaption(std::string(kCaption) + "[Adding New Employee]");
  // The name the employees are sorted by comes first.
  EName((cfg.EmployeeSortCode & 8) != 0 ? 0 : 2).SetFocus();
  // Done quietly, since a Change event at this value would call CmdAdd_Click and toggle adding off
  // again.
  moveScrollQuietly(HScroll1.Max());
}

// ---- adding, browsing and saving

void EmpFrm::CmdAdd_Click() {
  const PayrollStore& s = program_.store;
  // When the list is full, addingEmp_ is set so that the next test takes the browse branch: after
  // the warning the last employee is shown and no blank form opens.
  if (s.EmpCount > PayrollEmpRec::kMaxEmployees - 1) {
    addingEmp_ = true;
    MAXWARN();
  }
  // The button reads Browse while adding, and this is that branch. With no employees there is
  // nothing to browse, so the code goes on and starts a blank form again.
  if (s.EmpCount > 0 && addingEmp_) {
    leaveAdding();
    HScroll1.SetFocus();
    moveScroll(s.EmpCount);
    return;
  }
  addingEmp_ = true;
  // Save stays off until EName_Change finds both a first and a last name.
  CmdSave.SetEnabled(false);
  CmdFind.SetEnabled(false);
  CmdDelete.SetCaption("&Cancel");
  CmdAdd.SetCaption("&Browse");
  SetCaption(std::string(kCaption) + "[Adding New Employee]");
  CmdTotal.SetEnabled(false);
  ClearForNewEmp();
}

// Undoes what CmdAdd_Click did to the buttons but moves nothing; the caller chooses which employee
// to show.
void EmpFrm::leaveAdding() {
  addingEmp_ = false;
  CmdAdd.SetCaption("&Add");
  for (forms::CommandButton* b : {&CmdAdd, &CmdFind, &CmdTotal, &CmdSave}) b->SetEnabled(true);
  CmdDelete.SetCaption("&Delete");
}

// Gathers the boxes as text for buildEmployee. The key and the hire date are not filled here:
// CmdSave_Click adds the values it has already checked.
EmployeeFields EmpFrm::screenFields() {
  auto text = [this](int i) { return Txt(i).Text(); };
  EmpFrm& self = *this;
  EmployeeFields f;
  f.first = self.EName(0).Text();
  f.initial = self.EName(1).Text();
  f.last = self.EName(2).Text();
  f.address = text(1);
  f.cityLine = text(2);
  f.payRate = text(5);
  f.department = text(6);
  f.fixedDed1 = text(7);
  f.fixedDed2 = text(10);
  f.retirement = text(17);
  f.section125 = text(20);
  f.memo = text(8);
  f.stateTable = text(9);
  const std::string status = self.MStatus.Text();
  f.status = status.empty() ? 'S' : status[0];
  f.fedAllowances = text(11);
  f.stateAllowances = text(18);
  f.additionalFwh = text(12);
  f.additionalSwh = text(13);
  // Box i becomes bit i, the same numbering ShowEmp uses to set the boxes. Boxes 0 and 3 ticked
  // give 1 + 8 = 9.
  std::uint16_t flags = 0;
  for (int i = 0; i <= 13; ++i) {
    if (self.ExemCk(i).Value() == 1) flags |= static_cast<std::uint16_t>(1u << i);
  }
  f.flags = static_cast<std::int16_t>(flags);
  f.routing = text(14);
  f.account = text(15);
  f.savings = !self.DDAcct.Text().empty() && self.DDAcct.Text()[0] == 'S';
  // ListIndex is -1 when nothing is chosen; the first pay period is then taken.
  f.payPeriodIndex = std::max(0, self.PpdList.ListIndex());
  return f;
}

// Goes through the paycheck index in memory, from 1 to CheckCount, without reading the paycheck
// file. CmdDelete_Click uses it to choose between removing an employee and marking one as former.
bool EmpFrm::employeeHasChecks(std::int32_t key) const {
  const PayrollStore& s = program_.store;
  for (int i = 1; i <= s.CheckCount; ++i) {
    if (s.CheckIndex[static_cast<std::size_t>(i)].EmployeeKey == key) return true;
  }
  return false;
}

void EmpFrm::CmdSave_Click() {
  PayrollStore& s = program_.store;
  shell::ShellGlobals& g = shellGlobals();
  s.EmpsDirty = true;
  g.DatePart = 0;

  // The checks come first, each ending the save with the focus on the box at fault. The employee
  // array and its count are not touched until the last one has passed.
  if (trimText(EName(0).Text()).empty()) {
    shell::ShowMsg("Enter the first name or initial as shown on the employee's Social Security card", 16, 2, 1);
    EName(0).SetFocus();
    return;
  }
  if (trimText(EName(2).Text()).empty()) {
    shell::ShowMsg("Enter the last name as shown on the employee's Social Security card", 16, 2, 1);
    EName(2).SetFocus();
    return;
  }
  std::string ssn;
  // The box shows the number with dashes, which must go before ssnKey reads it.
  for (char c : Txt(4).Text()) {
    if (c != '-') ssn += c;
  }
  const std::optional<std::int32_t> key = ssnKey(ssn);
  if (!key) {
    shell::ShowMsg("Invalid Soc. Sec. Number.", 16, 0, 1);
    Txt(4).SetFocus();
    shell::SelectAll(Txt(4));
    return;
  }
  int holder = 0;
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (s.EmpArray[static_cast<std::size_t>(i)].EmployeeKey == *key) holder = i;
  }
  // An employee being changed may keep his own number. While adding, a match with any record is a
  // duplicate, even with the one CurEmp still points to.
  if (holder > 0 && (holder != s.CurEmp || addingEmp_)) {
    shell::ShowMsg("Duplicate Soc. Sec. Number. " + ssn + " has already been used.", 3, 2, 1);
    Txt(4).SetFocus();
    shell::SelectAll(Txt(4));
    return;
  }
  // A blank department becomes 0 before the departments are counted, so that the count sees what
  // will be stored.
  if (trimText(Txt(6).Text()).empty()) Txt(6).SetText("0");
  if (tooManyDepartments(s, HScroll1.Value(), ltrimText(Txt(6).Text()))) {
    shell::ShowMsg("Maximum number of departments is 100", 16, 0, 1);
    Txt(6).SetFocus();
    return;
  }
  // A hire date the box cannot read is said, never stored as none.
  std::int32_t hireDate = 0;
  if (!trimText(Txt(19).Text()).empty()) {
    const std::optional<DayNumber> day = shell::NormalizeDate(-1, &Txt(19));
    if (!day) {
      shell::RefuseDate(Txt(19));
      return;
    }
    hireDate = *day;
    Txt(19).SetText(formatDate(*day, g.DateFmt));
  }

  std::int32_t oldKey = 0;
  // A new employee goes to the end of the array for now; the sort below finds the right place.
  if (addingEmp_) {
    ++s.EmpCount;
    hiddenExEmp_.resize(static_cast<std::size_t>(s.EmpCount) + 2, 0);
    // The array must have room for index EmpCount before the record is written there.
    if (s.EmpCount >= s.EmpCapacity || static_cast<int>(s.EmpArray.size()) <= s.EmpCount) GrowEmpArray(s);
    // The new employee's place moves up with the count, and the bar goes with it without an event:
    // with 12 employees after the add, the maximum is 13.
    moving_ = true;
    HScroll1.SetMax(HScroll1.Max() + 1);
    HScroll1.SetValue(HScroll1.Max());
    moving_ = false;
    s.CurEmp = s.EmpCount;
    if (!program_.NewHireNoticeShown) {
      program_.NewHireNoticeShown = true;
      shell::ShowMsg("If your state requires the reporting of new employees, use the 'New Hire Report'.", 3, 2, 1);
    }
  } else {
    // The old key has to be taken before the record is overwritten, as it is the link to the
    // paychecks already on file.
    oldKey = s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmployeeKey;
  }

  EmployeeFields fields = screenFields();
  fields.key = *key;
  fields.hireDate = hireDate;
  s.EmpArray[static_cast<std::size_t>(s.CurEmp)] = buildEmployee(fields);
  // Element 0 of the array is unused, so the sort is given the part that starts at element 1.
  PRSORTEMP(std::span<PayrollEmpRec>(s.EmpArray).subspan(1), program_.cfg().EmployeeSortCode, s.EmpCount);
  // The sort may have moved the record, so it is looked up by its key. The duplicate check above
  // makes sure that one record at most has it.
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (s.EmpArray[static_cast<std::size_t>(i)].EmployeeKey == *key) s.CurEmp = i;
  }
  // While adding, the bar stays at the new employee's place, ready for the next one; otherwise it
  // follows the record to its sorted position.
  if (!addingEmp_) moveScrollQuietly(s.CurEmp);
  if (!addingEmp_ && oldKey != *key) rekeyPaychecks(oldKey, *key);

  // Bit 0 is the FUI / SUI box. The employee is saved by now, so this is advice and does not stop
  // anything.
  if ((fields.flags & 1) != 0 && !unemploymentTaxConfigured(program_.cfg())) {
    shell::ShowMsg(
        "To exempt employees from unemployment, enter FUI and/or SUI as deductions in 'Taxes Calculated on "
        "Ledger' on the Configure/Report Options screen.",
        3, 3, 1);
  }

  // The sort has changed positions and the Ex Employee box may have been changed, so the old marks
  // no longer fit the array.
  SetExEmpView();
  if (addingEmp_) {
    // If this employee filled the list, CmdAdd_Click warns and returns to browsing; otherwise a
    // blank form follows for the next one.
    if (s.EmpCount >= PayrollEmpRec::kMaxEmployees) {
      CmdAdd_Click();
    } else {
      ClearForNewEmp();
    }
  } else {
    ShowEmp();
    HScroll1.SetFocus();
  }
}

// Moves an employee's paychecks to a new Social Security number, in the index and in the file. The
// first error stops the loop and is reported once at the end.
void EmpFrm::rekeyPaychecks(std::int32_t oldKey, std::int32_t newKey) {
  PayrollStore& s = program_.store;
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  FileError err;
  bool changed = false;
  for (int i = 1; i <= s.CheckCount && !err; ++i) {
    CheckIndexEntry& entry = s.CheckIndex[static_cast<std::size_t>(i)];
    if (entry.EmployeeKey != oldKey) continue;
    entry.EmployeeKey = newKey;
    if (!s.PrcFile.read(i, rec)) {
      err = FileError{FileErrc::DeviceIo, "paycheck " + std::to_string(i) + " could not be read"};
      break;
    }
    // The employee key is the first four bytes of a paycheck record; the rest is written back as
    // it was read.
    putI32(rec, 0, newKey);
    s.PrcFile.write(i, rec, &err);
    changed = true;
  }
  // The paychecks are flushed before the employee file is written, and a failed flush skips that
  // step.
  if (changed && !err && !s.PrcFile.flush()) err = fileErrorFromErrno(errno);
  // The employees go to disk with the new key at once, so that no paycheck is left with a key
  // that no employee of KVPR.EMP has.
  if (changed && !err) err = writeEmployeeFile(s, shellGlobals().DataPath);
  if (err) shell::ShowMsg(saveFailedText(err), 3);
}

// ---- deleting, finding, totals and former employees

void EmpFrm::CmdDelete_Click() {
  PayrollStore& s = program_.store;
  // While adding, this button reads Cancel, and CmdAdd_Click then ends the adding.
  if (addingEmp_ || s.EmpCount == 0) {
    CmdAdd_Click();
    return;
  }
  // Shows the stored record again before asking, so the user confirms the employee as saved,
  // without edits still in the boxes.
  ShowEmp();
  if (shell::ShowMsg("Delete this employee?", 0, 0, 0) != 1) return;
  s.EmpsDirty = true;
  const int cur = s.CurEmp;
  PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(cur)];
  // An employee with paychecks keeps the record, because the paychecks refer to it by key; it is
  // marked as former instead.
  if (employeeHasChecks(e.EmployeeKey)) {
    std::uint16_t flags = 0;
    for (int i = 0; i <= 13; ++i) {
      if (ExemCk(i).Value() == 1) flags |= static_cast<std::uint16_t>(1u << i);
    }
    flags |= 1u << kFormerEmployee;
    e.EmpFlags = static_cast<std::int16_t>(flags);
    if (!showExEmps_) {
      // With former employees hidden, this one must drop out of view now; the mark and the count
      // are adjusted here without a full SetExEmpView.
      hiddenExEmp_[static_cast<std::size_t>(cur)] = -1;
      --activeEmpCount_;
    }
    shell::ShowMsg("Employees with current year paychecks cannot be deleted. Employee was changed to an ex-employee.",
                   3, 2, 1);
    // Goes on to the next employee. After the last one, this is the new employee's place, and
    // adding starts.
    moveScroll(cur + 1);
    return;
  }
  // This must come before the loop, which overwrites the mark at cur with that of the next
  // employee.
  if (!showExEmps_ && hiddenExEmp_[static_cast<std::size_t>(cur)] == 0) --activeEmpCount_;
  for (int i = cur; i < s.EmpCount; ++i) {
    s.EmpArray[static_cast<std::size_t>(i)] = s.EmpArray[static_cast<std::size_t>(i) + 1];
    if (!showExEmps_) hiddenExEmp_[static_cast<std::size_t>(i)] = hiddenExEmp_[static_cast<std::size_t>(i) + 1];
  }
  --s.EmpCount;
  s.CurEmp = std::min(s.CurEmp, s.EmpCount);
  moving_ = true;
  // Found before the maximum is lowered. With 5 employees the maximum is 6: deleting the fifth
  // makes 5 >= 5 true and the bar goes to 4, the new last one. Deleting the third leaves the bar
  // at 3, where the next employee now stands.
  const bool onMaximum = HScroll1.Value() >= HScroll1.Max() - 1;
  HScroll1.SetMax(HScroll1.Max() - 1);
  moving_ = false;
  if (s.EmpCount == 0) {
    CmdAdd_Click();
  } else if (onMaximum) {
    moveScroll(HScroll1.Max() - 1);
  } else {
    ShowEmp();
  }
}

void EmpFrm::CmdFind_Click() {
  PayrollStore& s = program_.store;
  shell::InputRequest request;
  request.prompt = "Enter all or part of the employee's name or SSN.\n\n\nFIND is not case-sensitive.";
  request.maxLength = 30;
  const std::string wanted = upperText(program_.AskInput(request));
  if (wanted.empty()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int i = 1; i <= s.EmpCount; ++i) {
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    // Name and number are searched as one upper-case string, so a part of either is enough. The
    // number is compared in the form formatSsn gives it.
    if (upperText(e.EmpName + formatSsn(e.EmployeeKey)).find(wanted) == std::string::npos) continue;
    // A match among hidden former employees brings them into view first, since ShowEmp would
    // otherwise skip the one that was found.
    if (!showExEmps_ && hiddenExEmp_[static_cast<std::size_t>(i)] != 0) CmdView_Click();
    moveScroll(i);
    // The normal cursor returns before the question. Each override has one restore, also when the
    // user stops here.
    QApplication::restoreOverrideCursor();
    if (shell::ShowMsg("Continue searching?", 0) != 1) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  QApplication::restoreOverrideCursor();
  shell::ShowMsg("End of list", 3, 0, 1);
}

void EmpFrm::CmdTotal_Click() {
  shell::BusyOn();
  showTotals();
  Fr1(1).SetVisible(false);
  TotalList.SetLeft(120);
  TotalList.SetVisible(true);
  // The list needs the focus while it shows, because its LostFocus event is what closes it again.
  TotalList.SetFocus();
  if (TotalList.ListCount() > 0) TotalList.SetListIndex(0);
  shell::BusyOff();
}

void EmpFrm::showTotals() {
  const PayrollStore& s = program_.store;
  const PayrollCfgRec& cfg = program_.cfg();
  // CurEmp may be 0 or the new employee's place, where there is no record to take a key from; the
  // key is then 0.
  const std::int32_t key = s.CurEmp >= 1 && s.CurEmp <= s.EmpCount
                               ? s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmployeeKey
                               : 0;
  const YtdQtdSums sums = SumYtdQtd(s, s.CheckCount, key);
  // With no paycheck on file the quarter is today's.
  const int quarter = s.CheckCount > 0 ? QuarterOfCheck(s, s.CheckCount) : (civilDateOf(today()).month - 1) / 3;
  auto line = [&sums](const std::string& title, int amount) {
    return title + "\t" + formatNumber(sums.QtdSums[amount], "0.00") + "\t" + formatNumber(sums.YtdSums[amount], "0.00");
  };
  TotalList.Clear();
  TotalList.AddItem("\tQuarter " + std::to_string(quarter + 1) + "\tYear To Date");
  for (int i = 0; i < 4; ++i) TotalList.AddItem(line(std::string(AmountColumnTitles[static_cast<std::size_t>(i)]), i));
  for (std::size_t slot = 0; slot < 6; ++slot) {
    const int amount = kDedSlot0 + static_cast<int>(slot);
    const bool inUse = cfg.DedSlotType[slot] > 0;
    // A slot not in use now is still listed, with a blank title, if it holds an amount, so that
    // the column still accounts for the net pay.
    if (!inUse && sums.QtdSums[amount] == Currency{} && sums.YtdSums[amount] == Currency{}) continue;
    TotalList.AddItem(line(inUse ? trimText(cfg.DedSlotHeading[slot]) : std::string(), amount));
  }
  TotalList.AddItem(line("NET PAY", kNetPay));
}

void EmpFrm::CmdView_Click() {
  PayrollStore& s = program_.store;
  if (showExEmps_) {
    showExEmps_ = false;
    SetExEmpView();
    // The current employee is about to be hidden, so the bar goes to the first active one. If
    // there is none it stays, and ShowEmp goes to the new employee's place.
    if (s.CurEmp >= 1 && s.CurEmp <= s.EmpCount && TestEmpFlag(s, s.CurEmp, kFormerEmployee)) {
      int first = 0;
      for (int i = 1; i <= s.EmpCount && first == 0; ++i) {
        if (hiddenExEmp_[static_cast<std::size_t>(i)] == 0) first = i;
      }
      if (first > 0) moveScrollQuietly(first);
    }
  } else {
    showExEmps_ = true;
    SetExEmpView();
  }
  ShowEmp();
  HScroll1.SetFocus();
}

// ---- boxes

void EmpFrm::ExemCk_Click(int index) {
  const bool ticked = ExemCk(index).Value() == 1;
  // An employee exempt from federal withholding can have no additional amount withheld, so box 12
  // of Txt is closed.
  if (index == 1) {
    SetStatus(!ticked, 12);
    return;
  }
  if (index == 12 || index == 13) {
    // The EIC claim, box 12, and the exemption from the advance EIC slot are opposites: setting
    // one sets the other the other way. The spouse's claim, box 13, cannot stand without the
    // employee's own, so it is cleared when box 12 is off.
    const int advEic = slotBoxOf_[kAdvEicBox];
    if (ExemCk(12).Value() != 1) {
      ExemCk(13).SetValue(0);
      if (advEic >= 0) ExemCk(advEic).SetValue(1);
    } else if (advEic >= 0) {
      ExemCk(advEic).SetValue(0);
    }
    return;
  }
  // The amount boxes follow their slot's exemption: ticked closes the box, unticked opens it.
  if (index == slotBoxOf_[kStateWhBox]) SetStatus(!ticked, 13);
  if (index == slotBoxOf_[kRetirementBox] && retirementUsable_) SetStatus(!ticked, 17);
  if (index == slotBoxOf_[kFixed1Box]) SetStatus(!ticked, 7);
  if (index == slotBoxOf_[kFixed2Box]) SetStatus(!ticked, 10);
  if (index == slotBoxOf_[kAdvEicBox]) ExemCk(12).SetValue(ticked ? 0 : 1);
}

void EmpFrm::EName_Change(int index) {
  if (filling_) return;
  // The initial is kept selected, so the next letter typed replaces it and the one-character limit
  // does not block it.
  if (index == 1) {
    shell::SelectAll(EName(1));
    return;
  }
  limitNameBoxes();
  const std::string first = rtrimText(EName(0).Text());
  const std::string last = rtrimText(EName(2).Text());
  if (static_cast<int>(first.size() + last.size()) > kNameRoom) {
    shell::ShowMsg("The length of the first name plus the length of the last name cannot exceed 29 characters.", 3, 2,
                   1, true);
    // The character just typed goes again.
    forms::TextBox& box = EName(index);
    const std::string text = box.Text();
    // Setting the shorter text brings another Change event, which passes because the names now
    // fit. The caret goes to the end so that typing can go on there.
    box.SetText(text.substr(0, text.empty() ? 0 : text.size() - 1));
    box.SetSelStart(static_cast<int>(box.Text().size()));
    return;
  }
  // Turns Save on for a new employee, for whom CmdAdd_Click turned it off.
  if (!trimText(first).empty() && !trimText(last).empty()) CmdSave.SetEnabled(true);
}

void EmpFrm::EName_GotFocus(int index) {
  if (index == 1) {
    shell::SelectAll(EName(1));
  } else {
    EName(index).SetSelStart(0);
  }
}

void EmpFrm::Txt_KeyPress(int index, int& keyAscii) {
  // The pay rate and the two additional withholding amounts are missing here because MakeAmountBox
  // looks after them. The fixed deductions take a percent sign as well as a decimal point.
  switch (index) {
    case 4:
      keepOnly(keyAscii, "-");
      break;
    case 7:
    case 10:
    case 17:
    case 20:
      keepOnly(keyAscii, "%.");
      break;
    case 11:
    case 14:
    case 15:
    case 18:
      keepOnly(keyAscii, "");
      break;
    case 19:
      BADDATECHAR(keyAscii);
      break;
    default:
      break;
  }
}

void EmpFrm::Txt_KeyDown(int index, int& keyCode) {
  using namespace forms;
  if (index == 19) {
    shell::ShellGlobals& g = shellGlobals();
    std::string text = Txt(19).Text();
    // DatePart, which part of the date is being edited, is kept in the shell's globals between
    // keys. It is copied to an int for the date routines and stored again afterwards; saving an
    // employee resets it to 0.
    int part = g.DatePart;
    if (keyCode == VK_END || keyCode == VK_HOME || keyCode == VK_UP || keyCode == VK_DOWN) {
      SCROLLDATE(keyCode, Txt(19).hWnd(), text, part);
    } else if (keyCode == VK_LEFT || keyCode == VK_RIGHT) {
      CHGDATE(keyCode, Txt(19).hWnd(), text, part);
    }
    g.DatePart = static_cast<std::int16_t>(part);
  }
}

void EmpFrm::Txt_GotFocus(int index) {
  switch (index) {
    // The short entries are selected whole, so typing replaces them. The address and memo lines
    // are left out, so a stray key does not wipe them.
    case 6: case 7: case 9: case 10: case 11: case 12: case 13: case 17: case 18: case 20:
      shell::SelectAll(Txt(index));
      break;
    case 19:
      DateBoxGotFocus(Txt(19));
      break;
    default:
      break;
  }
}

void EmpFrm::Txt_LostFocus(int index) {
  if (index == 2) {
    const std::string city = Txt(2).Text();
    // The state is taken from the city line only when the tax table is still blank, so a table the
    // user has entered stays.
    if (trimText(Txt(9).Text()).empty() && !city.empty()) Txt(9).SetText(stateFromCityLine(city));
  } else if (index == 14) {
    const std::string routing = Txt(14).Text();
    // A blank routing number is accepted, as not everyone uses direct deposit. One that fails the
    // check is emptied and the focus goes back to the box.
    if (!trimText(routing).empty() && !CheckRoutingNumber(routing)) {
      Txt(14).SetText("");
      Txt(14).SetFocus();
    }
  }
}

}  // namespace brisko::payroll
