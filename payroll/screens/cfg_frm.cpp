/*
 * Runs the payroll configuration screen: three pages built in code, filled from the stored
 * configuration on activation and written back when the screen is left. The constructor lays out
 * the controls and then wires their events. Form_Activate fills the boxes and remembers the
 * deduction types it found; leave reads the boxes into a copy, stores and saves it, then re-sorts
 * employees or adjusts their flags if the order or the types changed. The check type is the
 * exception and is stored as soon as it is chosen. The filling_ and sorting_ flags keep values set
 * by code from acting like clicks, and active_ allows one save for each activation.
 */
#include "payroll/screens/cfg_frm.h"

#include <algorithm>
#include <span>

#include "library/checks/micr_routines.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/password/password_action.h"
#include "library/sorts/employee_sort.h"
#include "payroll/entry/california_sdi.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/config_entry.h"
#include "payroll/screens/employee_entry.h"
#include "payroll/screens/screen_common.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

using shell::shellGlobals;

namespace {

constexpr int kCfgWidth = 9330;
constexpr int kCfgHeight = 5745;
constexpr int kCfgBoxHeight = 300;

// The employee order boxes: caption and the value each adds to EmployeeSortCode.
struct SortBox {
  const char* caption;
  int value;
};
// The values are added up: Department with First Name is 2 + 8 = 10. Last Name adds 0, being the
// order that holds when First Name is not ticked, so any code above 7 means first name.
constexpr SortBox kSortBoxes[] = {
    {"Pay Period", 4}, {"Department", 2}, {"Social Security Num.", 1}, {"Last Name", 0}, {"First Name", 8}};
// Positions in kSortBoxes, which are also the indexes of the ESort boxes; reordering the table
// means changing these two.
constexpr int kLastNameBox = 3;
constexpr int kFirstNameBox = 4;

// Leading digits, Backspace and the letters of the words a limit box takes.
void keepLimitKeys(int& keyAscii, std::string_view letters) {
  if (keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9')) return;
  if (keyAscii > 0 && letters.find(static_cast<char>(keyAscii)) != std::string_view::npos) return;
  // A key set to 0 is dropped. Letters are checked one at a time, so the filter lets them through
  // in any order and does not check the word.
  keyAscii = 0;
}

}  // namespace

// The position is the number stored as CheckType, so entries must keep their places. Types 13 to
// 15 are the MICR forms, which the MICR buttons test for as above 12. A number out of range gets
// the first caption.
const char* checkTypeCaption(int type) {
  // The first five and the three MICR forms by what they look like; the others by the
  // stock numbers printed on them.
  static const char* const kCaptions[kCheckTypeCount] = {
      "Check on Top",          "Stub on Top, Numbered",  "Check on Top (Jet/Laser)", "Stub on Top",
      "Stub on Top (Jet/Laser)", "9020 or 12520",         "9024 or 12524",            "9025 or 12525",
      "9027 (Jet/Laser)",      "9039 (Jet/Laser)",       "9215",                     "9209 (Jet/Laser)",
      "Intuit\xAE #785",       "MICR Check on Top",      "MICR Check in the Middle", "MICR Check at the Bottom"};
  return type >= 0 && type < kCheckTypeCount ? kCaptions[type] : kCaptions[0];
}

CfgFrm::CfgFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("CfgFrm", workArea),
      OptLbl(this, "OptLbl"),
      F(this, "F"),
      Lbl(this, "Lbl"),
      Cbo1(this, "Cbo1"),
      DedTitle(this, "DedTitle"),
      Txt8(this, "Txt8"),
      Txt9(this, "Txt9"),
      LstOth(this, "LstOth"),
      Ck1(this, "Ck1"),
      Ck2(this, "Ck2"),
      Ck3(this, "Ck3"),
      CboPeriod(this, "CboPeriod", -1, forms::ComboBox::vbComboDropdownList),
      CkTypeBox(this, "CkTypeBox", -1, forms::ComboBox::vbComboDropdownList),
      Txt10(this, "Txt10"),
      Txt11(this, "Txt11"),
      Txt12(this, "Txt12"),
      Txt1(this, "Txt1"),
      Ck(this, "Ck"),
      ESort(this, "ESort"),
      CmdSave(this, "CmdSave"),
      CmdPrinter(this, "CmdPrinter"),
      CmdPass(this, "CmdPass"),
      CmdMICR(this, "CmdMICR"),
      CMDMICRTest(this, "CMDMICRTest"),
      CmdHelp(this, "CmdHelp"),
      Custom(this, "Custom"),
      program_(program) {
  SetCaption("Configuration");
  SetKeyPreview(true);
  // The controls must exist before their events are wired: wireEvents reaches into single boxes
  // such as Txt9(i), which layOut loads.
  layOut();
  wireEvents();
}

void CfgFrm::layOut() {
  auto put = [](forms::Control& c, forms::Frame& in, int left, int top, int width, int height) {
    // Qt hides a widget when its parent changes, so it has to be shown again. The parent comes
    // first also because Move then counts from the frame's corner.
    c.hWnd()->setParent(in.hWnd());
    c.SetVisible(true);
    c.Move(left, top, width, height);
  };
  auto label = [this](forms::Frame& in, const std::string& caption, int left, int top, int width) -> forms::Label& {
    // The next free index is the current count, so labels number themselves in the order they are
    // made. Code that needs a certain one finds it by its tag.
    forms::Label& l = Lbl.LoadIn(in.hWnd(), Lbl.Count());
    // Shows "&" as it is, as in "City, State, & Zip"; otherwise it would mark a shortcut letter.
    l.SetUseMnemonic(false);
    l.SetCaption(caption);
    l.Move(left, top, width, 255);
    return l;
  };
  auto textBox = [](forms::ControlArray<forms::TextBox>& array, int index, forms::Frame& in, int left, int top,
                    int width, int maxLength) -> forms::TextBox& {
    forms::TextBox& t = array.LoadIn(in.hWnd(), index);
    t.Move(left, top, width, kCfgBoxHeight);
    t.SetMaxLength(maxLength);
    return t;
  };

  static const char* const kPages[] = {"Paycheck Configuration", "Report Options", "Employer Data / General Options"};
  const int tabLefts[] = {120, 2760, 4500};
  const int tabWidths[] = {2550, 1650, 3300};
  for (int i = 1; i <= 3; ++i) {
    forms::Label& tab = OptLbl.Load(i);
    tab.SetCaption(kPages[i - 1]);
    tab.SetAlignment(forms::Label::vbCenter);
    tab.SetBorderStyle(1);
    tab.SetBackStyle(1);
    tab.Move(tabLefts[i - 1], 90, tabWidths[i - 1], 300);
    forms::Frame& page = F.Load(i);
    // The three pages lie on top of each other in the same place; OptLbl_Click shows one and hides
    // the others.
    page.Move(120, 420, 9090, 4770);
  }

  // Page 1: the deductions, with the taxes the program works out itself above them.
  forms::Frame& page1 = F(1);
  // Pages and inner frames share the array F: 1 to 3 are the pages, while 0, 4, 8 and 9 are frames
  // inside them. A new frame needs a number not yet used.
  forms::Frame& deductions = F.LoadIn(page1.hWnd(), 4);
  deductions.SetCaption("Deductions From Each Paycheck");
  deductions.Move(120, 150, 5280, 3600);
  const int columns[] = {150, 1740, 3090, 4170};
  const int widths[] = {1500, 1260, 1000, 1000};
  static const char* const kHeads[] = {"TYPE", "HEADING", "LIMIT", "PERCENT"};
  for (int c = 0; c < 4; ++c) label(deductions, kHeads[c], columns[c], 270, widths[c]).SetFontBold(true);
  // These three rows are for show only and have no boxes to edit. The limit of the second is left
  // empty and tagged, because the wage base comes from the store and Form_Activate fills it in.
  const std::string fixedLimits[] = {"None", "", "None"};
  const std::string fixedRates[] = {"Internal", formatRate(6.2f), formatRate(1.45f)};
  for (int r = 0; r < 3; ++r) {
    const std::string title(AmountColumnTitles[static_cast<std::size_t>(r + 1)]);
    const int top = 570 + 300 * r;
    label(deductions, title, columns[0] + 60, top, widths[0]);
    label(deductions, title, columns[1] + 60, top, widths[1]);
    label(deductions, fixedLimits[r], columns[2] + 60, top, widths[2]).SetTag(r == 1 ? "SSWageBase" : "");
    label(deductions, fixedRates[r], columns[3] + 60, top, widths[3]);
  }
  for (int i = 0; i < 6; ++i) {
    // Six rows fit below the fixed taxes: the last starts at 1470 + 345 * 5 = 3195 and ends at
    // 3510, inside the frame's 3600.
    const int top = 1470 + 345 * i;
    forms::ComboBox& type = Cbo1.LoadIn(deductions.hWnd(), i, forms::ComboBox::vbComboDropdownList);
    type.Move(columns[0], top, widths[0], 315);
    // The list position is stored as the slot's type number, so the names must be added in the
    // order of the types.
    for (std::string_view name : DeductionTypeNames) type.AddItem(name);
    textBox(DedTitle, i, deductions, columns[1], top, widths[1], 9)
        .SetToolTipText("Heading to appear on checks & reports");
    textBox(Txt8, i, deductions, columns[2], top, widths[2], 9)
        .SetToolTipText("Enter none if no limit. A limit of zero is used when entering deductions manually.");
    textBox(Txt9, i, deductions, columns[3], top, widths[3], 9).SetAlignment(forms::TextBox::vbRightJustify);
  }
  for (int i = 0; i < 3; ++i) {
    const int top = 150 + 390 * i;
    label(page1, "Other Income No. " + std::to_string(i + 1), 5520, top + 30, 1800);
    forms::ComboBox& income = LstOth.LoadIn(page1.hWnd(), i, forms::ComboBox::vbComboDropdownList);
    income.Move(7380, top, 1620, 315);
    // As with the deductions, the position in this list is what the configuration stores.
    for (std::string_view name : IncomeTypeNames) income.AddItem(name);
  }
  label(page1, "Default Pay Period", 5520, 1410, 1800);
  put(CboPeriod, page1, 7380, 1380, 1620, 315);
  CboPeriod.SetToolTipText("Select the frequency of the paydays");
  label(page1, "Check Type", 5520, 1800, 1800);
  put(CkTypeBox, page1, 5520, 2070, 3480, 315);
  // Added by type number, so the list index and CheckType are the same value.
  for (int t = 0; t < kCheckTypeCount; ++t) CkTypeBox.AddItem(checkTypeCaption(t));
  put(Ck1, page1, 240, 3840, 5400, 255);
  Ck1.SetCaption("Calculate Overtime as Excess");
  Ck1.SetToolTipText("See help file for details");
  put(Ck2, page1, 240, 4110, 5400, 255);
  Ck2.SetCaption("Print Employee Memo Line on the Paychecks");
  put(Ck3, page1, 240, 4380, 5400, 255);
  Ck3.SetCaption("Show Period Ending Date on the Paychecks");

  // Page 2: the taxes the employer pays on the wages.
  forms::Frame& page2 = F(2);
  forms::Frame& taxes = F.LoadIn(page2.hWnd(), 0);
  taxes.SetCaption("Payroll Tax Summary");
  taxes.SetToolTipText("Federal & state unemployment, disability insurance etc.");
  taxes.Move(120, 150, 4500, 2280);
  label(taxes, "Description", 150, 270, 1260).SetFontBold(true);
  label(taxes, "Limit", 1440, 270, 1200).SetFontBold(true);
  label(taxes, "Percent", 2820, 270, 1200).SetFontBold(true);
  for (int r = 0; r < 4; ++r) {
    const int top = 540 + 360 * r;
    textBox(Txt10, r, taxes, 150, top, 1110, 7);
    textBox(Txt11, r, taxes, 1440, top, 1200, 9);
    textBox(Txt12, r, taxes, 2820, top, 1200, 9).SetAlignment(forms::TextBox::vbRightJustify);
  }
  forms::Label& note = label(page2, "Enter employer paid deductions here.  Federal and state unemployment are two examples.",
                             120, 2550, 4500);
  note.SetWordWrap(true);
  note.SetHeight(480);
  forms::Frame& custom = F.LoadIn(page2.hWnd(), 9);
  custom.SetCaption("Custom Report");
  custom.Move(120, 3090, 4500, 1620);
  put(Custom, custom, 150, 300, 2160, 375);
  Custom.SetCaption("Edit Custom Report");
  forms::Label& hint = label(custom, "The Custom Report is a report you design. It can be used to assist with state and "
                                     "local reports, unemployment reports, etc.", 150, 750, 4200);
  hint.SetWordWrap(true);
  hint.SetHeight(720);

  // Page 3: the employer, general options and the employee order.
  forms::Frame& page3 = F(3);
  static const char* const kEmployer[] = {"Employer Name", "Trade Name", "Address", "City, State, & Zip",
                                          "Federal ID Number", "State ID Number"};
  for (int i = 0; i < 6; ++i) {
    const int top = 240 + 390 * i;
    label(page3, kEmployer[i], 150, top + 30, 1740);
    // The first four boxes are name and address lines of up to 32 characters, the last two the ID
    // numbers of up to 15.
    textBox(Txt1, i, page3, 1950, top, i < 4 ? 3600 : 1800, i < 4 ? 32 : 15);
  }
  static const char* const kOptions[] = {"Automatically Backup Data Files", "Use Fixed Decimal Position"};
  for (int i = 0; i < 2; ++i) {
    forms::CheckBox& box = Ck.LoadIn(page3.hWnd(), i);
    box.SetCaption(kOptions[i]);
    box.Move(150, 2760 + 300 * i, 4200, 255);
  }
  forms::Frame& order = F.LoadIn(page3.hWnd(), 8);
  order.SetCaption("Sort Employees By:");
  order.Move(6000, 150, 2970, 1950);
  for (int i = 0; i < 5; ++i) {
    forms::CheckBox& box = ESort.LoadIn(order.hWnd(), i);
    box.SetCaption(kSortBoxes[i].caption);
    box.Move(180, 300 + 300 * i, 2640, 255);
  }

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},      {&CmdPrinter, "&Printer Setup"},   {&CmdPass, "Pass&word"},
      {&CmdMICR, "&MICR Setup"}, {&CMDMICRTest, "MICR &Test Print"}, {&CmdHelp, "Help"}};
  // In the order of the buttons above; a new button needs a width here too. Each starts 90 twips
  // after the one before: Save at 120 and 1200 wide puts Printer Setup at 1410.
  const int buttonWidths[] = {1200, 1500, 1200, 1400, 1700, 1000};
  int left = 120;
  int b = 0;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(left, 5280, buttonWidths[b], 375);
    left += buttonWidths[b++] + 90;
  }
}

void CfgFrm::wireEvents() {
  OptLbl.Click = [this](int page) { OptLbl_Click(page); };
  Cbo1.Click = [this](int slot) { Cbo1_Click(slot); };
  ESort.Click = [this](int index) { ESort_Click(index); };
  CkTypeBox.Click = [this] { CkTypeBox_Click(); };
  Txt1.Change = [this](int index) {
    // The main window's caption follows the employer name as it is typed, but not while
    // Form_Activate fills the box.
    if (index == 0 && !filling_) shell::SetMainCaption(Txt1(0).Text());
  };
  auto selectOnFocus = [](forms::ControlArray<forms::TextBox>& boxes) {
    // The handler holds a reference to the array, which is a member of the form and so lives as
    // long as the handler does.
    boxes.GotFocus = [&boxes](int i) { BKSHIGHLIGHT(boxes(i).hWnd()); };
  };
  for (auto* boxes : {&DedTitle, &Txt8, &Txt9, &Txt10, &Txt11, &Txt12}) selectOnFocus(*boxes);
  Txt8.KeyPress = [](int, int& keyAscii) { keepLimitKeys(keyAscii, "noneNONE-"); };
  // The letters of "none" and "hours" in either case, since an employer tax limit can be given as
  // either word. The text is settled when the box loses the focus.
  Txt11.KeyPress = [](int, int& keyAscii) { keepLimitKeys(keyAscii, "noneNONEhursHURS"); };
  Txt11.LostFocus = [this](int i) { Txt11(i).SetText(settledTaxLimitText(Txt11(i).Text())); };
  // The rates.
  for (int i = 0; i < 6; ++i) shell::MakeAmountBox(Txt9(i), 5, 99.99999);
  for (int r = 0; r < 4; ++r) shell::MakeAmountBox(Txt12(r), 5, 99.99999);
  CmdSave.Click = [] { shell::CfgSave_Click(); };
  CmdPrinter.Click = [] {
    // An error value that tests true means the printer setup could not be saved.
    if (const FileError err = shell::PrinterSetup()) shell::ShowMsg(saveFailedText(err), 3);
  };
  CmdPass.Click = [this] {
    shell::ShellGlobals& g = shellGlobals();
    PWDACTION(this, g.PasswordFile, g.ProgramId, 2, g.ClientName);
  };
  CmdMICR.Click = [this] { CmdMICR_Click(); };
  CMDMICRTest.Click = [this] { CMDMICRTest_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1045);
  };
  // Leaving the screen saves the configuration the designer's lists are named from.
  Custom.Click = [this] { program_.ShowScreenByKey("Custom"); };
}

// ---- loading and activation

void CfgFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move(0, 0, kCfgWidth, kCfgHeight);
  // Cleared first so that another load does not list the periods twice. The order of PayPeriodList
  // matters, because leave looks the period up by its list index.
  CboPeriod.Clear();
  for (const PayPeriodChoice& c : PayPeriodList) CboPeriod.AddItem(c.name);
}

void CfgFrm::Form_Activate() {
  PayrollStore& s = program_.store;
  const PayrollCfgRec& c = program_.cfg();
  // Held until all boxes are filled. Without it, setting the check type would store the
  // configuration, and setting the deduction lists would write default headings over the stored
  // ones.
  filling_ = true;
  slotHasAmounts_ = {false, false};
  EnableMenuItem("Configure", false);

  // Slots 4 and 5 cannot be given up while a paycheck on file holds an amount in them.
  std::array<bool, 2> known = {c.DedSlotType[4] == 0, c.DedSlotType[5] == 0};
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  for (int i = 1; i <= s.CheckCount && !(known[0] && known[1]); ++i) {
    if (!s.PrcFile.read(i, rec)) continue;
    const PayrollPrcRec check = PayrollPrcRec::decode(rec);
    for (std::size_t k = 0; k < 2; ++k) {
      // The first amount that is not 0 settles the slot and locks it against "Not Used" in
      // Cbo1_Click.
      if (!known[k] && check.Amounts[kDedSlot0 + 4 + k] != Currency{}) known[k] = slotHasAmounts_[k] = true;
    }
  }

  // The wage base belongs to the store's data, so it is put in on each activation rather than when
  // the label is made.
  Lbl.forEach([&s](int, forms::Label& l) {
    if (l.Tag() == "SSWageBase") l.SetCaption(std::to_string(s.SSWageBase));
  });
  const std::string employer[] = {c.EmployerName,         c.TradeName, c.EmployerAddress,
                                  c.EmployerCityStateZip, c.FederalId, c.StateId};
  for (int i = 0; i < 6; ++i) Txt1(i).SetText(rtrimText(employer[i]));
  CboPeriod.SetListIndex(defaultPayPeriodIndex(c.DefaultPayPeriods));

  for (std::size_t i = 0; i < 6; ++i) {
    const int slot = static_cast<int>(i);
    // A type outside 0 to 15 is shown as 0, but slotTypeAtEntry_ keeps the stored number. With 20
    // on file the list shows entry 0, and leaving the screen then sees a changed type.
    const std::int16_t type = c.DedSlotType[i] >= 0 && c.DedSlotType[i] < 16 ? c.DedSlotType[i] : 0;
    slotTypeAtEntry_[i] = c.DedSlotType[i];
    slotTypeChosen_[i] = type;
    Cbo1(slot).SetListIndex(type);
    Txt8(slot).SetText(formatDedLimit(c.DedSlotLimit[i], type));
    Txt9(slot).SetText(formatRate(c.DedSlotRate[i]));
    // The employer taxes have four rows and the other incomes three, so they share this loop under
    // their own limits.
    if (i < 4) {
      Txt10(slot).SetText(rtrimText(c.EmployerTaxName[i]));
      Txt11(slot).SetText(formatTaxLimit(c.EmployerTaxLimit[i]));
      Txt12(slot).SetText(formatRate(c.EmployerTaxRate[i]));
    }
    if (i < 3) {
      const int income = c.OtherIncomeType[i];
      LstOth(slot).SetListIndex(income >= 0 && income < 14 ? income : 0);
    }
    const std::string heading = rtrimText(c.DedSlotHeading[i]);
    // An unused slot has no heading. A used one without a stored heading gets the default for its
    // type.
    DedTitle(slot).SetText(type == 0 ? std::string() : heading.empty() ? headingForType(type) : heading);
  }

  CkTypeBox.SetListIndex(c.CheckType >= 0 && c.CheckType < kCheckTypeCount ? c.CheckType : 0);
  Ck1.SetValue(c.OvertimeAsExcess != 0 ? 1 : 0);
  // The field says "no memo line" and the box says "print it", so the value is turned round here
  // and again in leave.
  Ck2.SetValue(c.NoMemoLine == 0 ? 1 : 0);
  // An offset of 400 is the mark for not showing the date.
  Ck3.SetValue(c.PeriodEndingOffset != 400 ? 1 : 0);
  Ck(0).SetValue(c.AutoBackup == 1 ? 1 : 0);
  Ck(1).SetValue(c.FixedDecimal == 1 ? 1 : 0);

  // Keeps ESort_Click from correcting the name boxes while they are being set one after the other.
  sorting_ = true;
  ESort(kFirstNameBox).SetValue(c.EmployeeSortCode > 7 ? 1 : 0);
  ESort(kLastNameBox).SetValue(c.EmployeeSortCode > 7 ? 0 : 1);
  // The first three values are single bits and can be tested apart from the name: code 10 is 8 +
  // 2, so First Name and Department are ticked.
  for (int i = 0; i < 3; ++i) ESort(i).SetValue((c.EmployeeSortCode & kSortBoxes[i].value) != 0 ? 1 : 0);
  sorting_ = false;
  filling_ = false;

  active_ = true;
  OptLbl_Click(1);
  shell::BusyOff();
}

// Also called from code, to open the first page on activation and to lead the user to the check
// type. The focus is set last, because a control on a hidden page cannot take it.
void CfgFrm::OptLbl_Click(int page) {
  page_ = page;
  for (int i = 1; i <= 3; ++i) {
    const bool chosen = i == page;
    F(i).SetVisible(chosen);
    OptLbl(i).SetBackColor(chosen ? kHighlight : kButtonFace);
    OptLbl(i).SetForeColor(chosen ? kHighlightText : kButtonText);
  }
  if (page == 1) Cbo1(0).SetFocus();
  if (page == 2) Txt10(0).SetFocus();
  if (page == 3) Txt1(0).SetFocus();
}

// ---- choices

void CfgFrm::Cbo1_Click(int slot) {
  if (filling_) return;
  const auto i = static_cast<std::size_t>(slot);
  const int shown = Cbo1(slot).ListIndex();
  // Testing slot >= 4 first keeps i - 4 in range; as an unsigned value it would otherwise wrap
  // round for the first four slots.
  if (slot >= 4 && shown == 0 && slotHasAmounts_[i - 4]) {
    Cbo1(slot).SetListIndex(program_.cfg().DedSlotType[i]);
    shell::ShowMsg("While the YTD total for this deduction is not zero, it cannot be set to Not Used.", 3, 2, 1);
    return;
  }
  // Choosing the same type again changes nothing, so a heading the user typed is kept. A new type
  // replaces it with its default.
  if (shown < 0 || shown == slotTypeChosen_[i]) return;
  DedTitle(slot).SetText(headingForType(shown));
  if (shown == kDedWaLi) Txt8(slot).SetText("Hours");
  slotTypeChosen_[i] = static_cast<std::int16_t>(shown);
}

// Keeps exactly one of Last Name and First Name ticked. Ticking one clears the other; clearing
// Last Name alone leaves neither, so it is ticked again. The user therefore switches by ticking
// the other box. The first three boxes are free and pass through unchanged. The flag stops the
// clicks that these changes may raise themselves.
void CfgFrm::ESort_Click(int index) {
  if (sorting_) return;
  sorting_ = true;
  if (index == kLastNameBox || index == kFirstNameBox) {
    const int other = index == kLastNameBox ? kFirstNameBox : kLastNameBox;
    if (ESort(index).Value() == 1) ESort(other).SetValue(0);
    if (ESort(kLastNameBox).Value() == 0 && ESort(kFirstNameBox).Value() == 0) ESort(kLastNameBox).SetValue(1);
  }
  sorting_ = false;
}

void CfgFrm::CkTypeBox_Click() {
  const int type = CkTypeBox.ListIndex();
  if (type < 0) return;
  // Set before the filling_ test, so the tip is right from the first display and not only after a
  // choice.
  CkTypeBox.SetToolTipText(shell::checkTypeToolTip(type));
  if (filling_) return;
  // Stored at once because the MICR buttons read the type from the configuration, not from the
  // list.
  PayrollCfgRec c = program_.cfg();
  c.CheckType = static_cast<std::int16_t>(type);
  program_.setCfg(c);
}

void CfgFrm::CmdMICR_Click() {
  shell::ShellGlobals& g = shellGlobals();
  const PayrollCfgRec& c = program_.cfg();
  // The employer lines come from the boxes, since what was typed there reaches the configuration
  // only when the screen is left.
  MICRSETUP(&shell::mainWindow(), g.DataPath, g.ClientName, c.CheckType, Txt1(0).Text(), Txt1(1).Text(),
            Txt1(2).Text(), Txt1(3).Text(), c.TopMarginHalfLines, rtrimText(c.FormsPrinter));
  // Reminds the user to pick one of types 13 to 15 after the setup, and opens the list where that
  // is done.
  if (program_.cfg().CheckType <= 12) {
    shell::ShowMsg("To print MICR checks, change the 'Check Type' to one of the MICR styles.", 3, 2, 1);
    OptLbl_Click(1);
    CkTypeBox.SetFocus();
  }
}

void CfgFrm::CMDMICRTest_Click() {
  // The test check prints only for a MICR type; for any other the user is taken to the list
  // instead.
  if (program_.cfg().CheckType > 12) {
    shell::PrintMicrTestCheck();
    return;
  }
  shell::ShowMsg("Change the 'Check Type' to one of the MICR styles.", 3, 2, 1);
  OptLbl_Click(1);
  CkTypeBox.SetFocus();
}

// ---- leaving

void CfgFrm::Form_Deactivate() { leave(); }

// Reads the boxes into a copy, stores and saves it, and then brings the employees in line. The
// order matters: the sort code and the deduction types must be final before the employees are
// sorted or their flags changed.
void CfgFrm::leave() {
  // Makes a second call without a new activation do nothing, so the boxes are not saved and the
  // questions not asked twice.
  if (!active_) return;
  active_ = false;
  shell::BusyOn();
  PayrollStore& s = program_.store;
  PayrollCfgRec c = program_.cfg();

  // The same order as the array in Form_Activate; the index ties each box to its field.
  std::string* employer[] = {&c.EmployerName,         &c.TradeName, &c.EmployerAddress,
                             &c.EmployerCityStateZip, &c.FederalId, &c.StateId};
  for (int i = 0; i < 6; ++i) *employer[i] = Txt1(i).Text();
  // With nothing selected the index is below 0; max turns that into the first entry, here and for
  // the other lists.
  c.DefaultPayPeriods = static_cast<std::int16_t>(PayPeriodList[static_cast<std::size_t>(
      std::max(0, CboPeriod.ListIndex()))].periods);

  for (std::size_t i = 0; i < 6; ++i) {
    const int slot = static_cast<int>(i);
    const int type = std::max(0, Cbo1(slot).ListIndex());
    c.DedSlotType[i] = static_cast<std::int16_t>(type);
    // The type is read first, because the meaning of the limit text depends on it.
    c.DedSlotLimit[i] = parseDedLimit(Txt8(slot).Text(), type);
    c.DedSlotRate[i] = static_cast<float>(val(Txt9(slot).Text()));
    if (i < 4) {
      c.EmployerTaxName[i] = Txt10(slot).Text();
      c.EmployerTaxLimit[i] = parseTaxLimit(Txt11(slot).Text());
      c.EmployerTaxRate[i] = static_cast<float>(val(Txt12(slot).Text()));
    }
    if (i < 3) c.OtherIncomeType[i] = static_cast<std::int16_t>(std::max(0, LstOth(slot).ListIndex()));
    c.DedSlotHeading[i] = storedHeading(type, DedTitle(slot).Text());
    // Every SDI slot of a California employer is offered the year's figures.
    if (californiaEmployer(c.EmployerCityStateZip) && californiaSdiDiffers(c, i) &&
        shell::ShowMsg(californiaSdiQuestion().text, 0, 3, 1) == 1) {
      setCaliforniaSdi(c, i);
    }
  }
  resetFederalUnemploymentRows(c);

  if (CkTypeBox.ListIndex() >= 0) c.CheckType = static_cast<std::int16_t>(CkTypeBox.ListIndex());
  c.OvertimeAsExcess = static_cast<std::int16_t>(Ck1.Value() == 1 ? 1 : 0);
  // The offset itself is not edited here. An offset of 3 stays 3 while the box is ticked; clearing
  // it stores 400, and ticking it again later gives 0, not the earlier 3.
  if (Ck3.Value() != 1) {
    c.PeriodEndingOffset = 400;
  } else if (c.PeriodEndingOffset == 400) {
    c.PeriodEndingOffset = 0;
  }
  c.NoMemoLine = static_cast<std::int16_t>(Ck2.Value() == 1 ? 0 : 1);
  c.AutoBackup = static_cast<std::int16_t>(Ck(0).Value() == 1 ? 1 : 0);
  c.FixedDecimal = static_cast<std::int16_t>(Ck(1).Value() == 1 ? 1 : 0);

  // Adds up what Form_Activate took apart: Department and Social Security Num. with Last Name give
  // 2 + 1 + 0 = 3.
  std::int16_t sortCode = 0;
  for (int i = 0; i < 5; ++i) {
    if (ESort(i).Value() == 1) sortCode = static_cast<std::int16_t>(sortCode + kSortBoxes[i].value);
  }
  // Compared before the field is overwritten, as the old code is gone after the next line.
  const bool orderChanged = sortCode != c.EmployeeSortCode;
  c.EmployeeSortCode = sortCode;
  s.LastNameFirst = c.lastNameFirst();
  program_.setCfg(c);
  if (orderChanged && s.EmpCount > 0) {
    // Employees count from 1, so entry 0 is left out of the sort.
    PRSORTEMP(std::span<PayrollEmpRec>(s.EmpArray).subspan(1), sortCode, s.EmpCount);
    s.EmpsDirty = true;
    program_.ReopenDataFiles();
  }

  // A failed save is reported, but leaving goes on: the new configuration is already in use
  // through setCfg.
  if (const FileError err = program_.SaveConfig()) shell::ShowMsg(saveFailedText(err), 3);

  // Exemptions follow the deductions whose type changed.
  std::array<std::int16_t, 6> now{};
  std::copy_n(c.DedSlotType.begin(), 6, now.begin());
  // Compared with the types as they stood on activation, not with those of the last click, so a
  // type changed and changed back leaves the employees alone.
  if (now != slotTypeAtEntry_) {
    for (int e = 1; e <= s.EmpCount; ++e) {
      PayrollEmpRec& emp = s.EmpArray[static_cast<std::size_t>(e)];
      const std::int16_t flags = followChangedSlots(emp.EmpFlags, slotTypeAtEntry_, now);
      // Only a real difference marks the employees as changed, so the files are not reopened for
      // nothing.
      if (flags != emp.EmpFlags) {
        emp.EmpFlags = flags;
        s.EmpsDirty = true;
      }
    }
    if (s.EmpsDirty) program_.ReopenDataFiles();
  }
  shell::SetMainCaption(c.EmployerName);
  EnableMenuItem("Configure", true);
}

void CfgFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

// Activation switched the menu item off, so it is switched on here as well as in leave; doing it
// twice does no harm.
void CfgFrm::Form_Unload(int& /*cancel*/) { EnableMenuItem("Configure", true); }

void CfgFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CfgForm_KeyDown(keyCode, *this); }

void CfgFrm::Form_KeyPress(int& keyAscii) { shell::CfgForm_KeyPress(keyAscii); }

}  // namespace brisko::payroll
