/*
 * Runs the payroll screen where checks are added, browsed, corrected, printed and deleted. One
 * record, check_, is the working copy: leaving a box makes RecalcCheck read the boxes into it, the
 * pay rules work out the rest, and ShowCheck writes it back to the screen. addingCheck_ tells a
 * new check from the stored one at checkPos_, and decides where saving writes and which checks the
 * year-to-date sums cover. showing_ and moving_ are raised while code changes controls, so that
 * the handlers do not take this for the user's work. ytdStale_ has to be set when the employee,
 * the position or the stored checks change, because ytd() keeps its last sums until then.
 */
#include "payroll/screens/prc_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>

#include "library/checks/micr_routines.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/print/print_job.h"
#include "library/print/print_state.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/ytd_correction.h"
#include "payroll/print/paycheck_print.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/employee_entry.h"
#include "payroll/screens/emp_frm.h"
#include "payroll/screens/paycheck_entry.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/key_codes.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

namespace {

// The period's ending day, kept inside the day numbers a damaged offset could push it past.
DayNumber periodEndingOf(DayNumber checkDate, std::int32_t offset) {
  // The sum is taken in 64 bits so that it cannot overflow before the clamp is applied.
  const std::int64_t day = std::int64_t{checkDate} + offset;
  return static_cast<DayNumber>(std::clamp<std::int64_t>(day, std::numeric_limits<DayNumber>::min(),
                                                         std::numeric_limits<DayNumber>::max()));
}

constexpr int kPrcWidth = 9330;
constexpr int kPrcHeight = 5880;
constexpr int kPrcBoxHeight = 285;
constexpr int kRowStep = 300;
constexpr int kPrcMaxAmount = 100000000;
constexpr const char* kAddCaption = "Add a New Paycheck";
constexpr const char* kBrowseCaption = "Browse Paychecks";
// A PeriodEndingOffset of exactly this value is a switch and not a distance: the ending box is
// disabled and checks are stored with 0 ending days.
constexpr int kPeriodEndingHidden = 400;

std::string cents(double v) { return formatNumber(v, "0.00"); }
std::string cents(Currency c) { return formatNumber(c, "0.00"); }
// Rounded to cents on the way in, so an amount read back from a box holds no fraction of a cent.
Currency currencyOfText(const std::string& text) { return Currency::fromDouble(val(text)).roundedToCents(); }
// A stored single as the user typed it ("1000", "1.08"), and a hundredth of it (a percentage
// as a rate): no picture, which would leave a bare decimal point behind a whole number.
std::string shortest(float v) { return formatNumber(Decimal::fromFloat(v).toDouble(), ""); }
// A percentage of 6.2 becomes the rate 0.062. Going through Decimal before dividing keeps the
// binary tail of the single out of the text.
std::string hundredth(float v) { return formatNumber(Decimal::fromFloat(v).toDouble() / 100, ""); }
// A fixed deduction as the employee rows show it: an amount, or a percentage of the gross (kept
// negative) in its shortest form, "12.5%".
std::string fixedDedCaption(float v) { return v > -0.001f ? formatSingle(v, "0.00") : shortest(-v) + "%"; }

// Check types above 12 take their numbers from the MICR next-number store and get a printed MICR
// face; the others count on from the last check.
bool isMicrType(int checkType) { return checkType > 12; }

// Key codes of 2 and 8 on the numeric keypad, which step the name list down and up.
constexpr int kKeypad2 = 98;
constexpr int kKeypad8 = 104;

// A whole number typed into the inline editor, or nothing when it is none or does not fit.
std::optional<int> wholeIn(const std::string& text, int lo, int hi) {
  const std::string t = trimText(text);
  // Tested before val is called, so that text which is no number is refused and does not pass as
  // some value.
  if (!isNumericText(t)) return std::nullopt;
  const double v = val(t);
  // The range is checked while the value is still a double, because converting one that does not
  // fit an int is undefined. With limits 0 and 255, "300" fails the range and "12.5" fails the
  // floor test.
  if (v < lo || v > hi || v != std::floor(v)) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

// Controls are built first, then laid out, then wired. layOut has to come before wireEvents
// because it loads the elements of PR and OtherIncTxt that wireEvents indexes.
PrcFrm::PrcFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("PRC", workArea),
      Lb(this, "Lb"),
      DateTxt(this, "DateTxt"),
      NameCbo(this, "NameCbo", -1, forms::ComboBox::vbComboDropdownList),
      CheckTxt(this, "CheckTxt"),
      HrsDesc(this, "HrsDesc"),
      TotHrsTxt(this, "TotHrsTxt"),
      OtHrsTxt(this, "OtHrsTxt"),
      OtherLbl(this, "OtherLbl"),
      OtherIncTxt(this, "OtherIncTxt"),
      ELbl(this, "ELbl"),
      RegPayLbl(this, "RegPayLbl"),
      OTPayLbl(this, "OTPayLbl"),
      Fr(this, "Fr"),
      PPdList(this, "PPdList", -1, forms::ComboBox::vbComboDropdownList),
      PEText(this, "PEText"),
      FixLbl(this, "FixLbl"),
      Fix2Lbl(this, "Fix2Lbl"),
      RetLbl(this, "RetLbl"),
      Label13(this, "Label13"),
      PR(this, "PR"),
      CLbl(this, "CLbl"),
      HScroll1(this, "HScroll1"),
      BrowseBox(this, "BrowseBox"),
      CmdSave(this, "CmdSave"),
      CmdPrint(this, "CmdPrint"),
      CmdAdd(this, "CmdAdd"),
      CmdDelete(this, "CmdDelete"),
      CmdMemo(this, "CmdMemo"),
      CmdHelp(this, "CmdHelp"),
      ATFLbl(this, "ATFLbl"),
      EditTxt(this, "EditTxt"),
      program_(program) {
  SetCaption(kAddCaption);
  // Lets the form's own key handlers see a key before the focused box does.
  SetKeyPreview(true);
  layOut();
  wireEvents();
}

// Loads the control arrays and places everything at fixed coordinates. Captions that depend on the
// configuration stay empty here and are filled by Form_Activate.
void PrcFrm::layOut() {
  // Loads one element of the Lb array into the given parent. Indexes 1 to 7 are employee rows and
  // 20 to 27 fixed titles; 17 is loaded separately below for the Section 125 row.
  auto caption = [this](int index, QWidget* in, const std::string& text, int left, int top, int width) {
    forms::Label& l = Lb.LoadIn(in, index);
    l.SetCaption(text);
    l.Move(left, top, width, 255);
  };
  QWidget* const self = this;

  // The check's keys across the top, the counters at the right.
  caption(20, self, "Check Date", 120, 60, 1260);
  DateTxt.Move(120, 300, 1260, 330);
  DateTxt.SetMaxLength(8);
  DateTxt.SetFontSize(9.75);
  DateTxt.SetFontBold(true);
  caption(21, self, "Employee Name", 1500, 60, 3000);
  NameCbo.Move(1500, 300, 3300, 330);
  caption(22, self, "Check Number", 4920, 60, 1440);
  CheckTxt.Move(4920, 300, 960, 330);
  CheckTxt.SetMaxLength(5);
  CheckTxt.SetAlignment(forms::TextBox::vbRightJustify);
  forms::Frame& year = Fr.Load(2);
  year.SetCaption("Year");
  year.Move(6420, 0, 1380, 660);
  forms::Frame& sameDay = Fr.Load(3);
  sameDay.Move(7860, 0, 1380, 660);
  sameDay.SetToolTipText("Checks with the same date");
  // Element 0 counts within the year and element 1 within the date, the order in which
  // ShowCheckCounters fills them.
  for (int i = 0; i < 2; ++i) {
    forms::Label& c = CLbl.LoadIn((i == 0 ? year : sameDay).hWnd(), i);
    c.Move(90, 300, 1200, 255);
    c.SetAlignment(forms::Label::vbCenter);
  }

  // Hours, other incomes and pay at the left.
  HrsDesc.Move(120, 810, 1500, 255);
  TotHrsTxt.Move(1680, 780, 1020, kPrcBoxHeight);
  caption(23, self, "Overtime Hours", 120, 1110, 1500);
  OtHrsTxt.Move(1680, 1080, 1020, kPrcBoxHeight);
  for (int j = 0; j < 3; ++j) {
    OtherLbl.Load(j).Move(120, 1410 + kRowStep * j, 1500, 255);
    OtherIncTxt.Load(j).Move(1680, 1380 + kRowStep * j, 1020, kPrcBoxHeight);
  }
  for (forms::TextBox* t : {&TotHrsTxt, &OtHrsTxt, &OtherIncTxt(0), &OtherIncTxt(1), &OtherIncTxt(2)}) {
    t->SetAlignment(forms::TextBox::vbRightJustify);
  }
  caption(24, self, "Rate", 120, 2310, 1500);
  forms::Label& rate = ELbl.Load(0);
  rate.Move(1680, 2310, 1020, 255);
  rate.SetAlignment(forms::Label::vbRightJustify);
  rate.SetFontBold(true);
  caption(25, self, "Regular", 120, 2610, 1500);
  RegPayLbl.Move(1680, 2610, 1020, 255);
  caption(26, self, "O/T", 120, 2910, 1500);
  OTPayLbl.Move(1680, 2910, 1020, 255);
  for (forms::Label* l : {&RegPayLbl, &OTPayLbl}) l->SetAlignment(forms::Label::vbRightJustify);

  forms::Frame& period = Fr.Load(6);
  period.SetCaption("Pay Period");
  period.Move(120, 3240, 2580, 1020);
  // The list was created as a child of the form. Qt hides a widget when its parent changes, so it
  // has to be shown again, and the Move after it counts from the frame's corner.
  PPdList.hWnd()->setParent(period.hWnd());
  PPdList.SetVisible(true);
  PPdList.Move(120, 240, 2340, 315);
  caption(27, period.hWnd(), "Ending", 120, 630, 900);
  PEText.hWnd()->setParent(period.hWnd());
  PEText.SetVisible(true);
  PEText.Move(1080, 600, 1260, kPrcBoxHeight);
  PEText.SetMaxLength(8);

  // The employee, whose rows open the inline editor when clicked.
  forms::Frame& emp = Fr.Load(0);
  emp.Move(2850, 690, 3000, 3570);
  static const char* const kRows[] = {"Status", "Federal Allow.", "State Allow.", "State Tax Table",
                                      "Add'l FWH",  "Add'l SWH",      "Department"};
  // The row number is also the field's identity: ELbl_Click and EndEmpEdit choose the employee
  // field by the index of the value label. Index 0 is the pay rate and 12 the memo, both outside
  // this frame.
  for (int i = 1; i <= 11; ++i) {
    const int top = 240 + (i - 1) * kRowStep;
    if (i <= 7) {
      caption(i, emp.hWnd(), kRows[i - 1], 120, top, 1680);
    } else {
      // These four titles depend on the configuration. An empty one marks the row as not in use,
      // which blanks its value and blocks editing.
      forms::Label& row = i == 8 ? FixLbl : i == 9 ? Fix2Lbl : i == 10 ? RetLbl : Lb.LoadIn(emp.hWnd(), 17);
      row.hWnd()->setParent(emp.hWnd());
      row.SetVisible(true);
      row.Move(120, top, 1680, 255);
    }
    forms::Label& value = ELbl.LoadIn(emp.hWnd(), i);
    value.Move(1860, top, 1020, 255);
    value.SetAlignment(forms::Label::vbRightJustify);
  }
  ELbl(5).SetToolTipText("Added to calculated FWH amount");
  ELbl(6).SetToolTipText("Added to calculated SWH amount");
  forms::Label& memo = ELbl.Load(12);
  memo.Move(2850, 4320, 3000, 510);
  memo.SetBorderStyle(1);
  memo.SetWordWrap(true);
  memo.SetBackStyle(1);
  memo.SetBackColor(kHighlight);
  memo.SetForeColor(kHighlightText);

  // The eleven amounts of the check.
  forms::Frame& amounts = Fr.Load(1);
  amounts.Move(5970, 690, 3240, 3570);
  // Box i shows check_.Amounts[i]: 0 is gross, 1 to 3 the federal taxes, 4 to 9 the six deduction
  // slots and 10 net pay.
  for (int i = 0; i <= 10; ++i) {
    const int top = 210 + i * kRowStep;
    forms::Label& title = Label13.LoadIn(amounts.hWnd(), i);
    title.Move(120, top + 30, 1560, 255);
    forms::TextBox& box = PR.LoadIn(amounts.hWnd(), i);
    box.Move(1740, top, 1380, kPrcBoxHeight);
    box.SetAlignment(forms::TextBox::vbRightJustify);
  }
  PR(0).SetLocked(true);
  PR(10).SetLocked(true);
  PR(10).SetFontBold(true);

  HScroll1.Move(5970, 4380, 3240, 255);
  // Scroll values are check positions, and those start at 1.
  HScroll1.SetMin(1);
  BrowseBox.Move(5970, 4680, 3240, 255);
  ATFLbl.SetCaption("After-the-Fact Mode");
  ATFLbl.Move(120, 4380, 2580, 285);
  ATFLbl.SetBorderStyle(1);
  ATFLbl.SetAlignment(forms::Label::vbCenter);

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},    {&CmdPrint, "Save && &Print"}, {&CmdAdd, "&Browse"},
      {&CmdDelete, "&Cancel"}, {&CmdMemo, "&Memo"},          {&CmdHelp, "&Help"}};
  // Each button starts 120 past the end of the one before: Save at 120, Save & Print at 120 + 1200
  // + 120 = 1440, and the next at 1440 + 1650 + 120 = 3210.
  int left = 120;
  for (auto [button, text] : buttons) {
    button->SetCaption(text);
    const int width = button == &CmdPrint ? 1650 : 1200;
    button->Move(left, 5340, width, 360);
    left += width + 120;
  }
  CmdSave.SetDefault(true);
  CmdMemo.SetToolTipText("To appear on all check stubs");

  EditTxt.SetVisible(false);

  // The eight boxes ahead of the amounts take tab positions 0 to 7, so the amounts begin at 8, the
  // position from which after-the-fact mode counts.
  std::vector<forms::Control*> order = {&DateTxt, &NameCbo, &CheckTxt, &TotHrsTxt, &OtHrsTxt,
                                        &OtherIncTxt(0), &OtherIncTxt(1), &OtherIncTxt(2)};
  for (int i = 1; i <= 9; ++i) order.push_back(&PR(i));
  for (forms::Control* c : std::initializer_list<forms::Control*>{&PPdList, &PEText, &HScroll1, &BrowseBox, &CmdSave,
                                                                  &CmdPrint, &CmdAdd, &CmdDelete, &CmdMemo, &CmdHelp}) {
    order.push_back(c);
  }
  for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetTabIndex(static_cast<int>(i));
  for (int i : {0, 10}) PR(i).SetTabStop(false);
}

// Binds the handlers. Boxes that feed the pay calculation ask for a full recalculation when left;
// dates and amounts ask only for a new net pay.
void PrcFrm::wireEvents() {
  CmdSave.Click = [this] { CmdSave_Click(); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdMemo.Click = [this] { CmdMemo_Click(); };
  // CmdPrint_Click leaves Save & Print as the default button; a key pressed on Save hands that
  // role back.
  CmdSave.KeyDown = [this](int&, int) {
    CmdPrint.SetDefault(false);
    CmdSave.SetDefault(true);
  };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1022);
  };
  ATFLbl.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 2001);
  };
  HScroll1.Change = [this] { HScroll1_Change(); };
  HScroll1.Scroll = [this] { HScroll1_Scroll(); };
  BrowseBox.Click = [this] {
    // Remembers the employee of the check on view at the moment of the click. HScroll1_Change
    // looks for this key while the box is checked.
    browseKey_ = check_.EmployeeKey;
    if (isVisible()) HScroll1.SetFocus();
  };

  DateTxt.GotFocus = [this] {
    EndEmpEdit();
    DateBoxGotFocus(DateTxt);
  };
  PEText.GotFocus = [this] { DateBoxGotFocus(PEText); };
  for (forms::TextBox* date : {&DateTxt, &PEText}) {
    date->KeyPress = [](int& keyAscii) { BADDATECHAR(keyAscii); };
    date->KeyDown = [date](int& keyCode, int) { DateBoxKeyDown(*date, keyCode); };
    date->LostFocus = [this] {
      // Without the guard, focus changes during StartNewCheck or ShowCheck would read half-filled
      // boxes back into the record.
      if (!showing_) RecalcCheck(false);
    };
  }

  NameCbo.GotFocus = [this] { EndEmpEdit(); };
  NameCbo.Click = [this] { NameCbo_Click(); };
  // Steps the selection by hand and sets the key code to 0, so that the list does not act on the
  // same key again. At either end of the list the key passes through unchanged.
  NameCbo.KeyDown = [this](int& keyCode, int) {
    const int i = NameCbo.ListIndex();
    if (keyCode == kKeypad2 && i + 1 < NameCbo.ListCount()) {
      NameCbo.SetListIndex(i + 1);
      keyCode = 0;
    } else if (keyCode == kKeypad8 && i > 0) {
      NameCbo.SetListIndex(i - 1);
      keyCode = 0;
    }
  };

  CheckTxt.GotFocus = [this] {
    EndEmpEdit();
    shell::SelectAll(CheckTxt);
  };
  // Stored at each change because RecalcCheck does not read this box. The cut to 5 characters
  // matches the box's length limit.
  CheckTxt.Change = [this] { check_.CheckNumber = CheckTxt.Text().substr(0, 5); };

  // Hours and minutes.
  shell::MakeAmountBox(TotHrsTxt, 999, kPrcMaxAmount, OtHrsTxt.hWnd());
  shell::MakeAmountBox(OtHrsTxt, 999, kPrcMaxAmount);
  for (forms::TextBox* box : {&TotHrsTxt, &OtHrsTxt}) {
    box->GotFocus = [this, box] {
      EndEmpEdit();
      shell::SelectAll(*box);
    };
    box->LostFocus = [this] {
      // Hours change the pay and with it the taxes, so the whole check is worked out again.
      if (!showing_) RecalcCheck(true);
    };
  }
  for (int j = 0; j < 3; ++j) shell::MakeAmountBox(OtherIncTxt(j), 2, kPrcMaxAmount);
  OtherIncTxt.GotFocus = [this](int index) {
    EndEmpEdit();
    shell::SelectAll(OtherIncTxt(index));
  };
  OtherIncTxt.LostFocus = [this](int) {
    if (!showing_) RecalcCheck(true);
  };
  // Gross and net pay (0 and 10) are worked out, not typed.
  for (int i = 1; i <= 9; ++i) shell::MakeAmountBox(PR(i), 2, kPrcMaxAmount);
  PR.GotFocus = [this](int index) { shell::SelectAll(PR(index)); };
  PR.LostFocus = [this](int) {
    // Only net pay follows here. A full recalculation could replace the tax or deduction the user
    // has just typed.
    if (!showing_) RecalcCheck(false);
  };
  PR.Click = [this](int index) {
    EndEmpEdit();
    // Boxes 0 and 10 are results, so a click on them explains this and sends the user to the
    // hours.
    if (index != 0 && index != 10) return;
    shell::ShowMsg("Gross and Net Pay are calculated amounts and cannot be directly edited.", 3, 2, 1);
    TotHrsTxt.SetFocus();
  };
  PPdList.Click = [this] { PPdList_Click(); };
  ELbl.Click = [this](int index) { ELbl_Click(index); };
  EditTxt.LostFocus = [this] { EndEmpEdit(); };
  EditTxt.KeyPress = [this](int& keyAscii) {
    // Enter ends the edit. Clearing the key keeps it from being handled further, and the LostFocus
    // that follows finds the editor already hidden.
    if (keyAscii == 13) {
      keyAscii = 0;
      EndEmpEdit();
    }
  };
}

// ---- loading and activation

void PrcFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move(0, 0, kPrcWidth, kPrcHeight);
  Label13(0).SetCaption("Gross Pay");
  Label13(10).SetCaption("Net Pay");
  PR(3).SetToolTipText("YTD Gross Pay x 0.0145 - previous YTD Medicare withheld");
  // Filling the list must not count as the user choosing a period.
  moving_ = true;
  PPdList.Clear();
  for (const PayPeriodChoice& c : PayPeriodList) {
    PPdList.AddItem(c.name);
    // The number of periods a year travels with the item; PPdList_Click and SaveCheckRecord read
    // it back from there and not from the name.
    PPdList.SetItemData(PPdList.NewIndex(), c.periods);
  }
  moving_ = false;
}

// Shrinks the frame to end just below the list when no ending date is kept, which cuts the ending
// row out of view. Otherwise it ends 90 below the date box: 600 + 285 + 90 = 975.
void PrcFrm::cutPayPeriodFrame() {
  forms::Frame& period = Fr(6);
  if (program_.cfg().PeriodEndingOffset == kPeriodEndingHidden) {
    PEText.SetEnabled(false);
    period.SetHeight(PPdList.Top() + PPdList.Height() + 90);
  } else {
    PEText.SetEnabled(true);
    period.SetHeight(PEText.Top() + PEText.Height() + 90);
  }
}

// Lists the employees not marked as former. Each item carries its 1-based position in EmpArray,
// since list and array positions part as soon as one employee is skipped.
void PrcFrm::FillNameList() {
  PayrollStore& s = program_.store;
  moving_ = true;
  NameCbo.Clear();
  exEmpListCount_ = 0;
  for (int i = 1; i <= s.EmpCount; ++i) {
    if (TestEmpFlag(s, i, kFormerEmployee)) continue;
    NameCbo.AddItem(FormatEmpName(s, i, s.LastNameFirst, program_.nameParser()));
    NameCbo.SetItemData(NameCbo.NewIndex(), i);
  }
  moving_ = false;
}

// Sets up again on each activation whatever depends on the configuration or the store, since other
// screens may have changed them, and ends by starting a new check. Headings and visibility have to
// be set before SetPaycheckTabOrder, which reads both.
void PrcFrm::Form_Activate() {
  PayrollStore& s = program_.store;
  const PayrollCfgRec& cfg = program_.cfg();
  shellGlobals().ActiveScreen = "PRC";
  FillNameList();
  EnableMenuItem("Paychecks", false);

  PR(2).SetToolTipText("YTD Gross Pay (up to " + std::to_string(s.SSWageBase) +
                       ") x 0.062 - previous YTD SS withheld");
  PR(1).SetToolTipText("2005 percentage method @ paydays per year + add'l W/H");
  cutPayPeriodFrame();
  if (cfg.OvertimeAsExcess != 0) {
    HrsDesc.SetCaption("Total Hours");
    TotHrsTxt.SetToolTipText("Total hours for the period INCLUDING OT Hours");
  } else {
    HrsDesc.SetCaption("Regular Hours");
    TotHrsTxt.SetToolTipText("Non-overtime hours for the period");
  }

  // Slots 0 to 5 belong to boxes 4 to 9. The tip spells out the formula that the slot's type,
  // limit and rate select.
  for (int slot = 0; slot < 6; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    forms::TextBox& box = PR(slot + 4);
    forms::Label& title = Label13(slot + 4);
    const std::string heading = rtrimText(cfg.DedSlotHeading[i]);
    const int type = cfg.DedSlotType[i];
    const float limit = cfg.DedSlotLimit[i];
    const float rate = cfg.DedSlotRate[i];
    title.SetCaption(heading);
    box.SetVisible(type != kDedNotUsed);
    title.SetVisible(type != kDedNotUsed);
    std::string tip;
    if (type == kDedStateWh && (limit != 0 || rate != 0)) {
      // A positive rate stands for a formula on gross pay. Otherwise its size is a percentage of
      // federal withholding: -25 gives a factor of 0.25.
      if (rate > 0) {
        tip = "(Gross Pay x PayDays - " + shortest(std::fabs(limit)) + " x allowances) x " + shortest(rate) +
              " / PayDays + add'l W/H";
      } else {
        tip = hundredth(std::fabs(rate)) + " x Federal W/H + add'l W/H";
      }
    } else if (type == kDedStateWh) {
      // Borrows the federal tip, which is why PR(1) gets its text before this loop.
      tip = PR(1).ToolTipText();
    } else if (limit == 0 || rate == 0) {
      tip = type == kDedFixed1 || type == kDedFixed2 ? "Fixed deduction" : "Manually entered deduction";
    } else if (type == kDedWaLi) {
      tip = shortest(rate) + " x total hours worked";
    } else if (limit > 1000000) {
      // A limit above 1,000,000 is treated as no cap, so the tip leaves out the "up to" part.
      tip = "YTD Gross Pay x " + hundredth(rate) + " - previous " + trimText(heading) + " withheld";
    } else {
      tip = "YTD Gross Pay (up to " + shortest(limit) + ") x " + hundredth(rate) + " - previous " + trimText(heading) +
            " withheld";
    }
    box.SetToolTipText(tip);
  }

  // The rows of the employee's own deductions follow the slots.
  FixLbl.SetCaption(program_.captions.FixedDed1Caption);
  Fix2Lbl.SetCaption(program_.captions.FixedDed2Caption);
  RetLbl.SetCaption(program_.captions.RetirementCaption);
  // Cleared first and titled again below only if one of the three other incomes is of the Section
  // 125 type, so a title from an earlier configuration does not linger.
  Lb(17).SetCaption("");
  for (int i = 8; i <= 11; ++i) ELbl(i).SetCaption("");
  Label13(1).SetCaption("Fed WH");
  Label13(2).SetCaption("Soc Sec");
  Label13(3).SetCaption("Medicare");
  SetPaycheckTabOrder();
  for (int j = 0; j < 3; ++j) {
    const int t = cfg.OtherIncomeType[static_cast<std::size_t>(j)];
    // The type is checked against the table before it is used as an index. Type 0 and anything out
    // of range hide the box.
    const bool used = t >= 1 && t < static_cast<int>(IncomeTypeNames.size());
    OtherLbl(j).SetCaption(used ? std::string(IncomeTypeNames[static_cast<std::size_t>(t)]) : "");
    OtherIncTxt(j).SetEnabled(used);
    OtherIncTxt(j).SetVisible(used);
    if (t == kIncomeSect125) Lb(17).SetCaption("Sect 125");
  }
  // A click beside the thumb moves about a tenth of the checks: 250 checks give 260 / 10 = 26. The
  // added 10 keeps the step at 1 or more when there are no checks.
  HScroll1.SetLargeChange((s.CheckCount + 10) / 10);

  if (s.CheckCount > 0) {
    // The newest check is loaded although a new one follows, because StartNewCheck takes its date
    // as the earliest default and the number below is derived from it.
    check_ = readCheck(s, s.CheckCount);
    const PayrollPrcRec first = readCheck(s, 1);
    if (auto warning = yearWarning(today(), first.CheckDate, check_.CheckDate)) {
      // The kinds of warning are told apart by their opening words, so a change to that text also
      // changes which message box appears here.
      const bool newYear = warning->rfind("WARNING! Start", 0) == 0;
      shell::ShowMsg(*warning, 3, newYear ? 2 : 3, 1, !newYear);
    }
  }
  if (isMicrType(cfg.CheckType)) {
    lastCheckNumber_ = MICRGNCN(shellGlobals().DataPath);
  } else {
    lastCheckNumber_ = lastCheckNumberBase(s.CheckCount > 0 ? check_.CheckNumber : std::string(),
                                           payablesNextCheckNumber(shellGlobals().DataPath));
  }
  SetPeriodList(1);
  exEmpListCount_ = 0;

  std::string refusal;
  // Without an employee to pay no check is started, and the user is sent to the employee screen.
  if (s.EmpCount == 0) {
    refusal = "Enter employees first";
  } else if (NameCbo.ListCount() == 0) {
    refusal = "No active employees";
  }
  if (!refusal.empty()) {
    shell::ShowMsg(refusal, 3, 0, 1);
    program_.ShowScreenByKey("Emp");
    return;
  }
  DateTxt.SetFocus();
  // Lets the focus change finish, with its handlers, before the new check is set up.
  QApplication::processEvents();
  StartNewCheck();
  shell::BusyOff();
}

void PrcFrm::Form_Deactivate() {
  EditTxt.SetVisible(false);
  shellGlobals().ActiveScreen.clear();
  EnableMenuItem("Paychecks", true);
}

void PrcFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

void PrcFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

void PrcFrm::Form_KeyPress(int& keyAscii) { NavigateOnPlusOrEsc(keyAscii); }

void PrcFrm::SetPaycheckTabOrder() {
  const PayrollCfgRec& cfg = program_.cfg();
  ATFLbl.SetVisible(cfg.AfterTheFactMode != 0);
  std::array<std::string, 10> titles;
  for (int box = 1; box <= 9; ++box) {
    // A hidden deduction box counts as untitled and so goes to the end of the order. Boxes 1 to 3
    // pass their captions whether or not they are visible.
    titles[static_cast<std::size_t>(box)] = PR(box).Visible() || box <= 3 ? Label13(box).Caption() : std::string();
  }
  // Applied strictly in the order returned: the positions are meant to be given in turn, last
  // first, and another sequence would give another tab order.
  for (const TabPlacement& p : amountTabPlacements(cfg.AfterTheFactMode != 0, titles, cfg)) {
    PR(p.box).SetTabIndex(p.position);
  }
}

// ---- a new check

void PrcFrm::StartNewCheck() {
  PayrollStore& s = program_.store;
  const PayrollCfgRec& cfg = program_.cfg();
  const std::string& fmt = shellGlobals().DateFmt;
  int mode = 1;
  // At kMaxChecks no new check is set up; the last stored one is loaded for display.
  if (s.CheckCount >= PayrollPrcRec::kMaxChecks) {
    MAXWARN();
    LoadCheck(s.CheckCount);
    ShowCheck();
    SetPeriodList(2);
    return;
  }
  // Raised until the record and the boxes agree again, so that a box losing focus meanwhile does
  // not start a recalculation.
  showing_ = true;
  const std::optional<DayNumber> typed = shell::dateOfBoxText(DateTxt.Text(), fmt, today());
  if (typed && !trimText(DateTxt.Text()).empty()) {
    // A date already in the box stays, so a run of checks shares it. With an empty box the later
    // of today and the previous check's date is used.
    check_.CheckDate = *typed;
  } else {
    check_.CheckDate = std::max(today(), check_.CheckDate);
  }
  DateTxt.SetText(formatDate(check_.CheckDate, fmt));
  PEText.SetText(cfg.PeriodEndingOffset == kPeriodEndingHidden
                     ? DateTxt.Text()
                     : formatDate(periodEndingOf(check_.CheckDate, cfg.PeriodEndingOffset), fmt));
  // Has to come while check_ still holds the previous number, which is the fallback when there is
  // no base. With plain stock and a base of 1041 the proposal is 1042.
  check_.CheckNumber = proposedCheckNumber(lastCheckNumber_, isMicrType(cfg.CheckType),
                                           MICRGNCN(shellGlobals().DataPath), check_.CheckNumber, s);
  // Clears what belongs to the previous check. The pay periods are not reset here; SetPeriodList
  // takes them from the employee further down.
  check_.Hours = check_.OvertimeHours = check_.RegularPay = check_.OvertimePay = 0;
  check_.EmployeeKey = 0;
  check_.ImportedToPayables = 0;
  check_.CheckFlags = 0;
  check_.OtherIncome = {};
  check_.Amounts = {};

  SetCaption(kAddCaption);
  BrowseBox.SetValue(forms::CheckBox::vbUnchecked);
  BrowseBox.SetVisible(false);
  NameCbo.SetEnabled(true);
  HScroll1.SetVisible(false);
  PPdList.SetEnabled(true);
  CmdAdd.SetCaption("&Browse");
  CmdAdd.SetToolTipText("Review, edit or reprint previous checks");
  setSaveButtons(false);
  CmdDelete.SetCaption("&Cancel");

  moving_ = true;
  // StartBrowse appended the former employees at the end, so removing that many items from the end
  // leaves just the active ones.
  for (; exEmpListCount_ > 0; --exEmpListCount_) NameCbo.RemoveItem(NameCbo.ListCount() - 1);
  int pick = 0;
  // A new day starts with the first employee; the same day goes on with the current one.
  if (s.CheckCount > 0 && s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate >= today()) {
    // Looks for the employee by array position. NextCheck steps the list before it comes here, so
    // on the same day the run goes on with the next name; without a match the first item is taken.
    for (int i = 0; i < NameCbo.ListCount(); ++i) {
      if (NameCbo.ItemData(i) == s.CurEmp) {
        pick = i;
        break;
      }
    }
  }
  if (NameCbo.ListCount() > 0) {
    NameCbo.SetListIndex(pick);
    // Set by hand, because NameCbo_Click returns at once while moving_ is raised.
    s.CurEmp = NameCbo.ItemData(pick);
  }
  moving_ = false;
  ytdStale_ = true;
  addingCheck_ = true;
  // While adding, the position is that of the last stored check; SaveCheckRecord writes one beyond
  // it.
  checkPos_ = s.CheckCount;
  showing_ = false;
  ShowCheck();
  SetPeriodList(mode);
  if (isVisible() && NameCbo.Enabled()) NameCbo.SetFocus();
}

// Takes all typed values from the screen into check_. With `full` the pay and taxes are worked out
// from them; without it the amounts stand as typed and only net pay is renewed.
void PrcFrm::RecalcCheck(bool full) {
  const PayrollCfgRec& cfg = program_.cfg();
  const std::string& fmt = shellGlobals().DateFmt;
  for (int j = 0; j < 3; ++j) {
    check_.OtherIncome[static_cast<std::size_t>(j)] = static_cast<float>(val(OtherIncTxt(j).Text()));
  }
  for (int i = 1; i <= 9; ++i) check_.Amounts[static_cast<std::size_t>(i)] = currencyOfText(PR(i).Text());
  check_.Hours = hoursOfText(TotHrsTxt.Text());
  check_.OvertimeHours = hoursOfText(OtHrsTxt.Text());
  // A box without a date is taken as today.
  check_.CheckDate = shell::dateOfBoxText(DateTxt.Text(), fmt, today()).value_or(today());
  showing_ = true;
  // Puts the date back in the screen's format, whatever form it was typed in.
  DateTxt.SetText(formatDate(check_.CheckDate, fmt));
  showing_ = false;
  if (cfg.PeriodEndingOffset == kPeriodEndingHidden) {
    check_.PeriodEndingDays = 0;
  } else if (check_.Amounts[kGrossPay].raw() != 0) {
    // An ending box without a date keeps the distance it stood at.
    const std::optional<DayNumber> ending = shell::dateOfBoxText(PEText.Text(), fmt, today());
    if (ending && !trimText(PEText.Text()).empty()) {
      const std::int32_t days = *ending - check_.CheckDate;
      // A distance of more than 400 days either way is stored as 0: an ending 30 days before the
      // check gives -30, one 500 days before gives 0. The limit also keeps the value within 16
      // bits.
      check_.PeriodEndingDays = static_cast<std::int16_t>(std::abs(days) > 400 ? 0 : days);
    }
  } else {
    PEText.SetText(formatDate(check_.CheckDate + cfg.PeriodEndingOffset, fmt));
  }
  if (full) {
    CalcPaycheck();
    return;
  }
  CalcNetPay(check_, cfg);
  ShowCheck();
  // Saving needs a gross that is not zero, tested against a tenth of a cent, and no open inline
  // editor whose value is still to be taken.
  setSaveButtons(std::abs(check_.Amounts[kGrossPay].toDouble()) > 0.001 && !EditTxt.Visible());
}

// Returns the current employee's year-to-date totals, summing the stored checks again only when
// ytdStale_ is set. The reference points into sums_, so its contents change with the next refresh.
const PaycheckTotals& PrcFrm::ytd() {
  PayrollStore& s = program_.store;
  if (ytdStale_) {
    // The check being worked on must not count towards its own previous totals: a new one sums all
    // stored checks, while the stored check 8 sums only checks 1 to 7.
    const int upTo = addingCheck_ ? s.CheckCount : checkPos_ - 1;
    const std::int32_t key = s.CurEmp >= 1 && s.CurEmp <= s.EmpCount
                                 ? s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmployeeKey
                                 : 0;
    sums_ = SumYtdQtd(s, upTo, key);
    ytdStale_ = false;
  }
  return sums_.YtdSums;
}

// Gathers what the pay rules need. CurEmp is used as an index without a test, so callers have to
// check its range first, as CalcPaycheck and correctYtdTaxes do.
PaycheckContext PrcFrm::context() {
  PayrollStore& s = program_.store;
  const PaycheckTotals& totals = ytd();
  return PaycheckContext{program_.cfg(), s.EmpArray[static_cast<std::size_t>(s.CurEmp)], totals,
                         check_.CheckPayPeriods, s.SSWageBase};
}

// Works out pay, taxes and deductions for the current employee, then net pay from them, and shows
// the result. Without a valid employee it changes nothing.
void PrcFrm::CalcPaycheck() {
  PayrollStore& s = program_.store;
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return;
  const CalcNotes notes = payroll::CalcPaycheck(check_, context());
  CalcNetPay(check_, program_.cfg());
  ShowCheck();
  setSaveButtons(std::abs(check_.Amounts[kGrossPay].toDouble()) > 0.001 && !EditTxt.Visible());
  if (notes.retirementNotConfigured && !retirementWarned_) {
    // Raised before the message opens, so a recalculation set off while it is on view does not
    // bring up a second one.
    retirementWarned_ = true;
    shell::ShowMsg(std::string(kRetirementWarning), 3);
  }
}

void PrcFrm::setSaveButtons(bool on) {
  CmdSave.SetEnabled(on);
  CmdPrint.SetEnabled(on);
}

// Writes check_ to the screen with showing_ raised, then refreshes the counters and the employee
// rows.
void PrcFrm::ShowCheck() {
  const std::string& fmt = shellGlobals().DateFmt;
  showing_ = true;
  CheckTxt.SetText(rtrimText(check_.CheckNumber));
  // While adding, the two date boxes are the source and the record follows them, so they are left
  // as typed. Only a stored check fills them from its record.
  if (!addingCheck_) {
    DateTxt.SetText(formatDate(check_.CheckDate, fmt));
    PEText.SetText(formatDate(check_.CheckDate + check_.PeriodEndingDays, fmt));
  }
  TotHrsTxt.SetText(cents(check_.Hours));
  OtHrsTxt.SetText(cents(check_.OvertimeHours));
  RegPayLbl.SetCaption(cents(check_.RegularPay));
  OTPayLbl.SetCaption(cents(check_.OvertimePay));
  for (int j = 0; j < 3; ++j) OtherIncTxt(j).SetText(cents(check_.OtherIncome[static_cast<std::size_t>(j)]));
  for (int i = 0; i <= 10; ++i) PR(i).SetText(cents(check_.Amounts[static_cast<std::size_t>(i)]));
  showing_ = false;
  ShowCheckCounters();
  ShowEmpData();
}

void PrcFrm::ShowEmpData() {
  PayrollStore& s = program_.store;
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return;
  const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(s.CurEmp)];
  // An employee flag numbered like the amount box turns that box off, so its amount cannot be
  // typed for this employee.
  for (int i = 1; i <= 9; ++i) PR(i).SetEnabled(!e.flag(i));
  ELbl(0).SetCaption(formatSingle(e.PayRate, "0.00##"));
  const std::string status = rtrimText(e.W4Status);
  // Any status other than M, 2 or H is shown as Single, a blank one included.
  ELbl(1).SetCaption(status == "M" ? "Married" : status == "2" ? "2 Income" : status == "H" ? "Hd. House" : "Single");
  ELbl(2).SetCaption(std::to_string(e.FedAllowances));
  ELbl(3).SetCaption(std::to_string(e.StateAllowances));
  ELbl(4).SetCaption(trimText(e.StateTable).empty() ? "XX" : e.StateTable);
  ELbl(5).SetCaption(std::to_string(e.AdditionalFwh));
  ELbl(6).SetCaption(std::to_string(e.AdditionalSwh));
  ELbl(7).SetCaption(rtrimText(e.Department));
  const std::pair<forms::Label*, float> rows[] = {
      {&FixLbl, e.FixedDed1}, {&Fix2Lbl, e.FixedDed2}, {&RetLbl, e.Retirement}, {&Lb(17), e.Section125}};
  for (int r = 0; r < 4; ++r) {
    // The row's title decides: if it is empty the deduction is not in use, and its value is
    // blanked even when the employee record holds one.
    ELbl(8 + r).SetCaption(rows[r].first->Caption().empty() ? std::string() : fixedDedCaption(rows[r].second));
  }
  std::string memo = rtrimText(e.EmpMemo);
  // The line is added for display only. ELbl_Click therefore opens the memo from the record and
  // not from this label.
  if (HasDirectDeposit(s, s.CurEmp)) memo = "Direct Deposit\n" + memo;
  ELbl(12).SetCaption(memo);
  ELbl(12).SetVisible(!rtrimText(e.EmpMemo).empty() || HasDirectDeposit(s, s.CurEmp));
}

void PrcFrm::ShowCheckCounters() {
  const PayrollStore& s = program_.store;
  // A new check has no entry in CheckIndex yet, so its date comes from the box, or is today when
  // the box holds none.
  const DayNumber d = addingCheck_
                          ? shell::dateOfBoxText(DateTxt.Text(), shellGlobals().DateFmt, today()).value_or(today())
                          : s.CheckIndex[static_cast<std::size_t>(checkPos_)].CheckDate;
  Fr(3).SetCaption(formatDate(d, shellGlobals().DateFmt));
  const CheckCounters c = checkCounters(s, checkPos_, addingCheck_, d);
  CLbl(0).SetCaption(c.year);
  CLbl(1).SetCaption(c.sameDate);
}

// Mode 1 copies the employee's pay periods into the check, as for a new one. The other mode keeps
// those stored with the check; if it has none, the configured default is used and the frame is
// hidden.
void PrcFrm::SetPeriodList(int mode) {
  PayrollStore& s = program_.store;
  Fr(6).SetVisible(true);
  if (mode == 1) {
    if (s.CurEmp >= 1 && s.CurEmp <= s.EmpCount) {
      check_.CheckPayPeriods = s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmpPayPeriods;
    }
  } else if (check_.CheckPayPeriods == 0) {
    check_.CheckPayPeriods = program_.cfg().DefaultPayPeriods;
    Fr(6).SetVisible(false);
  }
  // Selecting the item must not run PPdList_Click, which would write the periods back and
  // recalculate the check.
  moving_ = true;
  PPdList.SetListIndex(paycheckPeriodIndex(check_.CheckPayPeriods));
  moving_ = false;
}

void PrcFrm::LoadCheck(int n) {
  PayrollStore& s = program_.store;
  if (s.CheckCount == 0) return;
  check_ = readCheck(s, n);
  for (int i = 0; i < NameCbo.ListCount(); ++i) {
    const int emp = NameCbo.ItemData(i);
    // Matched by the employee's key, since the check stores a key and not a list or array
    // position.
    if (emp >= 1 && emp <= s.EmpCount && s.EmpArray[static_cast<std::size_t>(emp)].EmployeeKey == check_.EmployeeKey) {
      moving_ = true;
      NameCbo.SetListIndex(i);
      moving_ = false;
      s.CurEmp = emp;
      break;
    }
  }
}

void PrcFrm::NameCbo_Click() {
  if (moving_) return;
  // The totals held so far belong to the employee selected before.
  ytdStale_ = true;
  if (NameCbo.ListIndex() >= 0) program_.store.CurEmp = NameCbo.ItemData(NameCbo.ListIndex());
  if (isVisible()) {
    ShowEmpData();
    SetPeriodList(1);
  }
}

void PrcFrm::PPdList_Click() {
  // The list is disabled while browsing, so a stored check keeps its periods. A change made by
  // code is ignored too.
  if (moving_ || !PPdList.Enabled() || PPdList.ListIndex() < 0) return;
  check_.CheckPayPeriods = static_cast<std::int16_t>(PPdList.ItemData(PPdList.ListIndex()));
  // Periods a year enter the tax formulas; without a gross there is nothing to work out again.
  if (check_.Amounts[kGrossPay].raw() != 0) RecalcCheck(true);
}

// ---- inline editing of the employee

void PrcFrm::ELbl_Click(int index) {
  // Stores and closes an edit still open on another row, because one EditTxt serves them all.
  EndEmpEdit();
  // Employee data can be edited only while a check is being added.
  if (!addingCheck_) return;
  if (index >= 8 && index <= 11) {
    const forms::Label* row = index == 8 ? &FixLbl : index == 9 ? &Fix2Lbl : index == 10 ? &RetLbl : &Lb(17);
    if (row->Caption().empty()) return;
  }
  PayrollStore& s = program_.store;
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return;
  forms::Label& l = ELbl(index);
  if (index == 12) {
    EditTxt.Move(l.Left(), l.Top(), l.Width(), l.Height());
  } else if (index == 0) {
    EditTxt.Move(l.Left() + 40, l.Top() - 40, l.Width(), l.Height() + 80);
  } else {
    // The rows lie inside a frame but the editor lies on the form, so the frame's corner is added:
    // row 1 gives left 2850 + 25 + 1860 + 40 = 4775 and top 690 + 240 - 40 = 890. The rate and the
    // memo stand on the form itself and need no such shift.
    EditTxt.Move(Fr(0).Left() + 25 + l.Left() + 40, Fr(0).Top() + l.Top() - 40, l.Width(), l.Height() + 80);
  }
  EditTxt.SetFontBold(index == 0);
  int length = 8;
  // One character is enough: the captions Married, 2 Income, Hd. House and Single each begin with
  // the code that W4Status stores.
  if (index == 1) length = 1;
  if (index >= 2 && index <= 4) length = 2;
  if (index == 7) length = 6;
  if (index == 12) length = 40;
  EditTxt.SetMaxLength(length);
  EditTxt.SetText(index == 12 ? trimText(s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmpMemo) : l.Caption());
  // The tag tells EndEmpEdit which field the text belongs to.
  EditTxt.SetTag(std::to_string(index));
  EditTxt.SetVisible(true);
  EditTxt.ZOrder(0);
  EditTxt.SetFocus();
  shell::SelectAll(EditTxt);
  // No saving while a value is still in the editor; the end of the edit decides about the buttons
  // again.
  setSaveButtons(false);
}

void PrcFrm::EndEmpEdit() {
  // Many GotFocus handlers call this whether or not an edit is open, so a hidden editor means
  // there is nothing to do.
  if (!EditTxt.Visible()) return;
  PayrollStore& s = program_.store;
  const int index = static_cast<int>(val(EditTxt.Tag()));
  const std::string text = EditTxt.Text();
  // Hidden before events are processed: the focus change this causes calls the method again, and
  // that call has to stop at the test above.
  EditTxt.SetVisible(false);
  QApplication::processEvents();
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return;
  PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(s.CurEmp)];
  bool changed = false;
  auto setFloat = [&](float& field, float v) {
    if (field != v) {
      field = v;
      changed = true;
    }
  };
  switch (index) {
    case 0:
      // Text that is not a number leaves the old rate in place; the row is redrawn from the record
      // at the end.
      if (isNumericText(text)) setFloat(e.PayRate, static_cast<float>(val(text)));
      break;
    case 1: {
      const std::string st = upperText(trimText(text));
      if ((st == "S" || st == "M" || st == "2" || st == "H") && st != rtrimText(e.W4Status)) {
        e.W4Status = st;
        changed = true;
      }
      break;
    }
    case 2: case 3:
      // The limits are those of the one-byte field, so the cast below loses nothing.
      if (auto n = wholeIn(text, 0, 255)) {
        std::uint8_t& field = index == 2 ? e.FedAllowances : e.StateAllowances;
        if (field != *n) {
          field = static_cast<std::uint8_t>(*n);
          changed = true;
        }
      }
      break;
    case 4: {
      const std::string table = upperText(text);
      if (table != e.StateTable) {
        e.StateTable = table;
        changed = true;
      }
      break;
    }
    case 5: case 6:
      // The limits are those of a signed 16-bit field, and negative amounts are accepted.
      if (auto n = wholeIn(text, -32768, 32767)) {
        std::int16_t& field = index == 5 ? e.AdditionalFwh : e.AdditionalSwh;
        if (field != *n) {
          field = static_cast<std::int16_t>(*n);
          changed = true;
        }
      }
      break;
    case 7:
      if (text != rtrimText(e.Department)) {
        e.Department = text;
        changed = true;
      }
      break;
    case 8: case 9: case 10: case 11: {
      float& field = index == 8 ? e.FixedDed1 : index == 9 ? e.FixedDed2 : index == 10 ? e.Retirement : e.Section125;
      const std::string t = trimText(text);
      // With a percent sign the last character is dropped before the test, so "12.5%" is checked
      // as "12.5".
      const bool number = t.find('%') != std::string::npos ? isNumericText(t.substr(0, t.size() - 1)) : isNumericText(t);
      // Unchanged text is skipped, because the caption rounds amounts to cents and reading it back
      // would replace a finer stored value.
      if (text != fixedDedCaption(field) && number) setFloat(field, parseFixedDed(text));
      break;
    }
    case 12:
      if (text != trimText(e.EmpMemo)) {
        e.EmpMemo = text;
        changed = true;
      }
      break;
    default:
      break;
  }
  if (changed) {
    // Writes only this employee's record, in place at its own position, so the other employees'
    // records in the file stay untouched.
    RecordFile emp = RecordFile::open(findDataFile(shellGlobals().DataPath, "KVPR.EMP"), PayrollEmpRec::kLength,
                                      RecordFile::Mode::ReadWrite);
    std::vector<std::uint8_t> rec(PayrollEmpRec::kLength);
    e.encode(rec);
    FileError err;
    if (!emp.isOpen() || !emp.write(s.CurEmp, rec, &err) || !emp.flush()) {
      // The change stays in memory and is written with the employees when the screen is left.
      s.EmpsDirty = true;
      shell::ShowMsg(saveFailedText(err ? err : fileErrorFromErrno(errno)), 3);
    }
    // Department and memo have no part in the pay, so they need no new calculation.
    if (index != 7 && index != 12) CalcPaycheck();
  }
  ShowEmpData();
  // With no change nothing was recalculated, so the buttons that ELbl_Click turned off are set
  // here from the gross.
  if (!changed) setSaveButtons(std::abs(check_.Amounts[kGrossPay].toDouble()) > 0.001);
}

// The memo belongs to the program and not to one check; printCheck passes it on for each stub. The
// text is cut to 30 characters again after it comes back from the prompt.
void PrcFrm::CmdMemo_Click() {
  shell::InputRequest r;
  r.prompt = "Enter a memo to appear on ALL check stubs.\n\n\n(30 characters max.)";
  r.defaultText = program_.StubMemo;
  r.maxLength = 30;
  r.upperCase = true;
  program_.StubMemo = upperText(program_.AskInput(r)).substr(0, 30);
}

// ---- saving, printing, browsing and deleting

bool PrcFrm::MixedYears() {
  // A result of true tells the caller to stop before anything is changed or saved.
  if (!mixesYears(program_.store, check_.CheckDate)) return false;
  shell::ShowMsg(std::string(kMixedYearsText), 3, 1, 1, true);
  return true;
}

// Hands the check to the correction rules along with a callback that shows their questions. False
// means the caller must not save, and that is also the answer when there is no valid employee.
bool PrcFrm::correctYtdTaxes() {
  PayrollStore& s = program_.store;
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return false;
  return CorrectYtdTaxes(check_, context(), [](const PayrollMessage& m) {
    const int answer = shell::ShowMsg(m.text, m.buttonSet);
    // Any answer but the first opens the message's help topic, if it has one; the answer then
    // still goes back to the rules.
    if (answer != 1 && m.helpTopic != 0) {
      std::string file = shellGlobals().HelpFile;
      SHOWHELP(&shell::mainWindow(), file, 1, m.helpTopic);
    }
    return answer;
  });
}

// Completes check_ from the period controls and writes it to the store. It returns false, after a
// message if the write failed, and the callers then stay on the check.
bool PrcFrm::SaveCheckRecord() {
  PayrollStore& s = program_.store;
  if (s.CurEmp < 1 || s.CurEmp > s.EmpCount) return false;
  // A copy, changed and handed back through setCfg only when the offset differs.
  PayrollCfgRec cfg = program_.cfg();
  const std::string& fmt = shellGlobals().DateFmt;
  if (PPdList.ListIndex() >= 0) check_.CheckPayPeriods = static_cast<std::int16_t>(PPdList.ItemData(PPdList.ListIndex()));
  if (cfg.PeriodEndingOffset == kPeriodEndingHidden) {
    check_.PeriodEndingDays = 0;
  } else {
    const std::optional<DayNumber> ending = shell::dateOfBoxText(PEText.Text(), fmt, today());
    // An ending box that cannot be read keeps the distance the check already has.
    std::int32_t days = ending ? *ending - check_.CheckDate : check_.PeriodEndingDays;
    if (std::abs(days) > 400) days = 0;
    check_.PeriodEndingDays = static_cast<std::int16_t>(days);
    // The distance used here becomes the default for later checks: with an ending 5 days before
    // the check date, -5 is kept and the next check proposes an ending 5 days before its own date.
    if (cfg.PeriodEndingOffset != days) {
      cfg.PeriodEndingOffset = days;
      program_.setCfg(cfg);
      program_.SaveConfig();
    }
  }
  check_.EmployeeKey = s.EmpArray[static_cast<std::size_t>(s.CurEmp)].EmployeeKey;
  // A new check goes one past the last; a browsed one is written at its own position.
  const SavedCheck saved = payroll::SaveCheckRecord(s, check_, addingCheck_ ? s.CheckCount + 1 : checkPos_);
  if (saved.error) {
    shell::ShowMsg(saveFailedText(saved.error), 3);
    return false;
  }
  // The store's answer is the position to use from here on, since the sums for the stub and the
  // scroll bar depend on it.
  checkPos_ = saved.pos;
  ytdStale_ = true;
  moving_ = true;
  HScroll1.SetMax(std::max(1, s.CheckCount));
  moving_ = false;
  ShowCheckCounters();
  return true;
}

void PrcFrm::CmdSave_Click() {
  if (MixedYears()) return;
  ytdStale_ = true;
  shellGlobals().DatePart = 0;
  // Pressing Enter can trigger Save while a box still has the focus. Moving the focus and
  // processing events lets that box's LostFocus run before the check is read.
  CmdSave.SetFocus();
  QApplication::processEvents();
  // Reads the boxes once more without working out the taxes again, so amounts typed by hand are
  // saved as they stand.
  RecalcCheck(false);
  if (!correctYtdTaxes()) return;
  if (!SaveCheckRecord()) return;
  if (addingCheck_) {
    NextCheck();
  } else {
    moveScrollQuietly(checkPos_);
  }
}

void PrcFrm::CmdPrint_Click() {
  if (MixedYears()) return;
  // Makes Save & Print the default button, so Enter repeats it for a run of checks.
  CmdSave.SetDefault(false);
  CmdPrint.SetDefault(true);
  QApplication::processEvents();
  RecalcCheck(false);
  if (!correctYtdTaxes()) return;
  // A negative net pay needs a confirmation before anything is saved or printed.
  if (check_.Amounts[kNetPay].raw() < 0 &&
      shell::ShowMsg("WARNING! This check has a negative net pay.", 1, 2, 2) != 1) {
    return;
  }
  shell::BusyOn();
  // Saved before printing, because the stub's totals are summed from the stored checks up to
  // checkPos_.
  if (!SaveCheckRecord()) {
    shell::BusyOff();
    return;
  }
  const bool printed = printCheck();
  if (printed && addingCheck_) {
    NextCheck();
    CmdPrint.SetTabIndex(CmdHelp.TabIndex());
  } else if (addingCheck_) {
    // The check is saved: a second press must reprint it, not add it again.
    StartBrowse();
  } else {
    moveScrollQuietly(checkPos_);
  }
  shell::BusyOff();
}

std::string PrcFrm::payeeName(bool lastNameFirst) {
  PayrollStore& s = program_.store;
  return FormatEmpName(s, s.CurEmp, lastNameFirst, program_.nameParser());
}

// Prints the check on view and returns true only if the job went through. The check has to be
// stored already. A cancelled printer choice or a job that does not start gives false, and the
// saved record stays.
bool PrcFrm::printCheck() {
  PayrollStore& s = program_.store;
  const PayrollCfgRec& cfg = program_.cfg();
  // The stub's year-to-date figures include this check.
  const YtdQtdSums withThis = SumYtdQtd(s, checkPos_, check_.EmployeeKey);
  ytdStale_ = true;
  shell::reportOutput().ToPrinter = -1;
  const CheckLayout layout = checkLayoutFor(cfg.TopMarginHalfLines, cfg.CheckType);
  std::string printer = shell::ResolvePrinterName(rtrimText(cfg.FormsPrinter));
  std::int32_t copies = 1;
  std::string title = "KVPR Check " + trimText(check_.CheckNumber);
  // Any result but 1 means that no printer was settled on, and nothing has been started yet.
  if (PRNSELECT(&shell::mainWindow(), printer, copies, 1, layout.smallPaper, title, cfg.FormsBin) != 1) return false;
  if (shell::StartPrintJob("KVPR Payroll Check " + trimText(check_.CheckNumber), false, true) != -1) {
    PRNENDDOC();
    return false;
  }
  const std::int32_t number = checkNumberValue(trimText(check_.CheckNumber));
  // Only a numbered check gets a live face: a deposit stub or a blank number never prints a
  // MICR line nor moves the next number.
  if (isMicrType(cfg.CheckType) && number > 0 && isNumericText(check_.CheckNumber)) {
    shell::PrintMicrCheckFace(number, 1, 0);
    // The font is set back to the configured one after the MICR face, so that the rest of the
    // check is printed in it.
    std::string face = cfg.FormsFontName;
    PRNCHANGEFONT(face, cfg.FormsFontSize, 0, cfg.FormsBold, cfg.FormsItalic, 0, 0, 0);
  }
  const PayrollEmpRec& emp = s.EmpArray[static_cast<std::size_t>(s.CurEmp)];
  PrintPaycheck(check_, {emp, payeeName(s.LastNameFirst), payeeName(false), withThis.YtdSums},
                {cfg, program_.captions, program_.StubMemo}, layout);
  PRNENDPAGE();
  PRNENDDOC();
  return true;
}

// Moves on to the next employee, or stays on the last, and carries the check number over as the
// base for the following proposal.
void PrcFrm::NextCheck() {
  const PayrollCfgRec& cfg = program_.cfg();
  if (NameCbo.ListIndex() + 1 < NameCbo.ListCount()) NameCbo.SetListIndex(NameCbo.ListIndex() + 1);
  if (isNumericText(check_.CheckNumber)) {
    lastCheckNumber_ = trimText(CheckTxt.Text());
    // The MICR store holds the next number and not the last one used: after check 1041 it gets
    // 1042.
    if (isMicrType(cfg.CheckType)) MICRPNCN(shellGlobals().DataPath, checkNumberValue(lastCheckNumber_) + 1);
  } else {
    // A number that is no number, such as a direct-deposit mark, cannot be counted on from. An
    // empty base makes proposedCheckNumber look for the last numbered check.
    lastCheckNumber_.clear();
  }
  StartNewCheck();
}

void PrcFrm::StartBrowse() {
  PayrollStore& s = program_.store;
  addingCheck_ = false;
  SetCaption(kBrowseCaption);
  NameCbo.SetEnabled(false);
  PPdList.SetEnabled(false);
  CmdAdd.SetCaption("&Add");
  CmdAdd.SetToolTipText("Add new checks");
  CmdDelete.SetCaption("&Delete");
  BrowseBox.SetCaption("Browse " + rtrimText(NameCbo.Text()) + " only");
  BrowseBox.SetVisible(true);
  // Former employees are added for browsing so that their old checks can show a name. They are
  // counted so that StartNewCheck can take them off again.
  if (NameCbo.ListCount() < s.EmpCount) {
    moving_ = true;
    exEmpListCount_ = 0;
    for (int i = 1; i <= s.EmpCount; ++i) {
      if (!TestEmpFlag(s, i, kFormerEmployee)) continue;
      NameCbo.AddItem(FormatEmpName(s, i, s.LastNameFirst, program_.nameParser()));
      NameCbo.SetItemData(NameCbo.NewIndex(), i);
      ++exEmpListCount_;
      if (i == s.CurEmp) NameCbo.SetListIndex(NameCbo.NewIndex());
    }
    moving_ = false;
  }
  moving_ = true;
  // The maximum is set before the value, which could otherwise be held to the old, lower maximum.
  HScroll1.SetMax(std::max(1, s.CheckCount));
  HScroll1.SetValue(std::max(1, checkPos_));
  moving_ = false;
  HScroll1.SetVisible(true);
  setSaveButtons(true);
  LoadCheck(checkPos_);
  ShowCheck();
  SetPeriodList(2);
  if (isVisible()) HScroll1.SetFocus();

  // A stored amount is never hidden: its slot comes back as "Misc Ded".
  PayrollCfgRec cfg = program_.cfg();
  bool turnedOn = false;
  for (int slot = 0; slot < 6; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    if (check_.Amounts[i + kDedSlot0].raw() == 0 || PR(slot + 4).Visible()) continue;
    cfg.DedSlotType[i] = kDedMisc;
    cfg.DedSlotHeading[i] = "Misc Ded";
    PR(slot + 4).SetVisible(true);
    Label13(slot + 4).SetCaption("Misc Ded");
    Label13(slot + 4).SetVisible(true);
    turnedOn = true;
  }
  if (turnedOn) {
    // The slot is switched on in the saved configuration too, so it remains on view for other
    // checks and at the next activation.
    program_.setCfg(cfg);
    if (const FileError err = program_.SaveConfig()) shell::ShowMsg(saveFailedText(err), 3);
  }
  if (s.CheckCount > 0) moveScrollQuietly(checkPos_);
}

// Moves the thumb to match checkPos_ without running HScroll1_Change, which would load the check
// again.
void PrcFrm::moveScrollQuietly(int value) {
  moving_ = true;
  HScroll1.SetValue(value);
  moving_ = false;
}

void PrcFrm::HScroll1_Change() {
  if (moving_) return;
  PayrollStore& s = program_.store;
  ytdStale_ = true;
  const int v = HScroll1.Value();
  // Restricted to one employee, the bar works as a search: from its new value it goes on in the
  // direction of the move. Moving from 10 to 11 when the employee's next check is 15 passes 11 to
  // 14 and stops at 15.
  if (BrowseBox.Value() == forms::CheckBox::vbChecked) {
    const int o = checkPos_;
    if (v == o) return;
    int start = v;
    int step = v > o ? 1 : -1;
    // At either end the search turns inward, so a jump to the first or last position finds the
    // employee's first or last check.
    if (v == 1) step = 1;
    if (v == s.CheckCount) step = -1;
    int found = 0;
    for (int n = start; n >= 1 && n <= s.CheckCount; n += step) {
      if (s.CheckIndex[static_cast<std::size_t>(n)].EmployeeKey == browseKey_) {
        found = n;
        break;
      }
    }
    // With no match the old position stays, and the thumb is put back to it.
    checkPos_ = found == 0 ? o : found;
    moveScrollQuietly(checkPos_);
  } else {
    checkPos_ = v;
  }
  showBrowsedCheck();
}

void PrcFrm::HScroll1_Scroll() {
  // While the thumb is dragged the checks follow it directly. With the employee filter on, this
  // handler does nothing and the search is left to HScroll1_Change.
  if (moving_ || BrowseBox.Value() == forms::CheckBox::vbChecked) return;
  ytdStale_ = true;
  checkPos_ = HScroll1.Value();
  showBrowsedCheck();
}

void PrcFrm::showBrowsedCheck() {
  LoadCheck(checkPos_);
  ShowCheck();
  SetPeriodList(2);
  BrowseBox.SetCaption("Browse " + rtrimText(NameCbo.Text()) + " only");
}

void PrcFrm::CmdAdd_Click() {
  if (program_.store.CheckCount == 0) return;
  EndEmpEdit();
  ytdStale_ = true;
  // The button switches between the two modes: from adding it opens the last stored check, from
  // browsing it starts a new one.
  if (addingCheck_) {
    checkPos_ = program_.store.CheckCount;
    StartBrowse();
  } else {
    StartNewCheck();
  }
}

void PrcFrm::CmdDelete_Click() {
  PayrollStore& s = program_.store;
  if (addingCheck_) {
    // While adding, the button reads Cancel and clears the entry by starting over; nothing stored
    // is touched.
    StartNewCheck();
    return;
  }
  if (s.CheckCount == 0) return;
  if (shell::ShowMsg("Delete this check?", 0, 0, 2) != 1) return;
  if (const FileError err = DeleteCheckRecord(s, check_, checkPos_)) {
    shell::ShowMsg(saveFailedText(err), 3);
    return;
  }
  // Deleting the last check leaves the position one past the end: after check 40 of 40 is gone, 39
  // is shown.
  if (checkPos_ > s.CheckCount) checkPos_ = s.CheckCount;
  ShowCheckCounters();
  moving_ = true;
  HScroll1.SetMax(std::max(1, s.CheckCount));
  moving_ = false;
  if (s.CheckCount > 0) {
    LoadCheck(checkPos_);
    ShowCheck();
    SetPeriodList(2);
  } else {
    // With no checks left there is nothing to browse, so the screen goes back to adding.
    StartNewCheck();
  }
}

}  // namespace brisko::payroll
