/*
 * Runs the vendor entry screen, which shows one vendor record with its memo and adds, changes,
 * finds, deletes and totals vendors. The scroll bar's value is the current place, counted from 1,
 * while the vendor file calls count from 0, hence the steps between p and p - 1. Form_Load fills
 * the account list and shows a vendor; a save or delete writes at once and sets listChanged_, and
 * Form_Deactivate then refills the vendor lists and unloads. adding_ tells adding from browsing,
 * and suppress_ is raised around changes made in code so that the handlers testing it pass over
 * them.
 */
#include "payables/vnd_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "library/vendors/vendor_routines.h"
#include "payables/payables_program.h"
#include "payables/screen_layout.h"
#include "payables/vendor_entry.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

constexpr int kVndWidth = 9420;
constexpr int kVndListHeight = 1230;
constexpr int kVndMaxVendors = 4600;
constexpr int kAutoTop = 3360;

// May be null, so callers test it. The menu is disabled while this screen is open and enabled
// again by Form_Unload.
forms::MenuItem* vendorsMenu() { return shell::mainWindow().FindMenu("Vendors"); }

}  // namespace

// Builds and wires the controls only; no vendor is read before Form_Load.
VndFrm::VndFrm(PayablesProgram& program, QWidget* workArea)
    : forms::Form("VndFrm", workArea),
      Lbl(this, "Lbl"),
      Name1Txt(this, "Name1Txt"),
      Name2Txt(this, "Name2Txt"),
      StreetTxt(this, "StreetTxt"),
      CityStTxt(this, "CityStTxt"),
      CodeTxt(this, "CodeTxt"),
      DefAcctTxt(this, "DefAcctTxt"),
      MemoTxt(this, "MemoTxt"),
      PhoneTxt(this, "PhoneTxt"),
      Frame1099(this, "Frame1099"),
      Opt1099(this, "Opt1099"),
      IDTxt(this, "IDTxt"),
      AutoFrm(this, "AutoFrm"),
      AutoDesc(this, "AutoDesc"),
      AutoAmt(this, "AutoAmt"),
      AutoAcct(this, "AutoAcct"),
      DateLbl(this, "DateLbl"),
      AutoDate(this, "AutoDate"),
      CmdAdd(this, "CmdAdd"),
      CmdSave(this, "CmdSave"),
      CmdFind(this, "CmdFind"),
      CmdDelete(this, "CmdDelete"),
      CmdTotal(this, "CmdTotal"),
      CmdHelp(this, "CmdHelp"),
      VScroll1(this, "VScroll1"),
      MsgLbl(this, "MsgLbl"),
      VCoaLst(this, "VCoaLst"),
      program_(program) {
  SetCaption("Enter or Change Vendors [Browsing]");
  SetKeyPreview(true);
  struct Field {
    forms::TextBox* box;
    const char* caption;
    int top, width, maxLength;
  };
  const Field fields[] = {
      {&Name1Txt, "Name Line 1", 240, 3480, 32},      {&Name2Txt, "Name Line 2", 600, 3480, 32},
      {&StreetTxt, "Address", 960, 3480, 32},          {&CityStTxt, "City, State, & Zip", 1320, 3480, 32},
      {&CodeTxt, "Vendor/Sort Code", 1740, 1500, 10},  {&DefAcctTxt, "Default Account", 2100, 900, 4},
      {&MemoTxt, "Acct Num./Memo", 2520, 3480, 32},    {&PhoneTxt, "Phone Number", 2880, 2200, 18},
  };
  for (const Field& f : fields) {
    addLabel(Lbl, nullptr, f.caption, 240, f.top + 30, 1740);
    placeBox(*f.box, nullptr, 2040, f.top, f.width, f.maxLength);
  }
  VScroll1.Move(5640, 240, 255, 2940);
  VScroll1.SetMin(1);

  Frame1099.SetCaption("1099 Type");
  Frame1099.Move(6060, 120, 3120, 1140);
  static const char* const kTypes[] = {"None", "Rent", "Misc"};
  for (int i = 0; i < 3; ++i) {
    forms::OptionButton& o = Opt1099.Load(i);
    putInto(o, Frame1099);
    o.SetCaption(kTypes[i]);
    o.Move(120 + 960 * i, 300, 900, 255);
  }
  addLabel(Lbl, &Frame1099, "ID Number", 120, 750, 1020);
  placeBox(IDTxt, &Frame1099, 1200, 720, 1800, 11);

  // The automatic charges are loaded as 1 and 2, not from 0, because the same numbers go to
  // accountBox, where 0 means the default account.
  for (int k = 1; k <= 2; ++k) {
    forms::Frame& frame = AutoFrm.Load(k);
    frame.SetCaption("Auto Invoice " + std::to_string(k));
    frame.Move(k == 1 ? 240 : 4800, kAutoTop, 4380, 1200);
    placeBox(AutoDesc.Load(k), &frame, 120, 300, 2040, 14);
    forms::Label& dateLabel = DateLbl.Load(k);
    putInto(dateLabel, frame);
    dateLabel.SetCaption("Due Date");
    dateLabel.Move(2220, 330, 1200, 255);
    placeBox(AutoDate.Load(k), &frame, 3480, 300, 720, 3);
    addLabel(Lbl, &frame, "Amt.", 120, 750, 480);
    placeBox(AutoAmt.Load(k), &frame, 600, 720, 1440, 8);
    AutoAmt(k).SetAlignment(forms::TextBox::vbRightJustify);
    addLabel(Lbl, &frame, "Account", 2280, 750, 900);
    placeBox(AutoAcct.Load(k), &frame, 3240, 720, 960, 4);
    // Needs the account box's window handle, so AutoAcct(k) must be loaded before this call.
    shell::MakeAmountBox(AutoAmt(k), 2, 99999.99, AutoAcct(k).hWnd());
  }

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdAdd, "&Add"},       {&CmdSave, "&Save"},   {&CmdFind, "Fi&nd"},
      {&CmdDelete, "&Delete"}, {&CmdTotal, "&Total"}, {&CmdHelp, "&Help"}};
  int b = 0;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    // Three buttons to a row: Total, with b = 4, gets left 6060 + 1080 = 7140 and top 1380 + 480 =
    // 1860.
    button->Move(6060 + 1080 * (b % 3), 1380 + 480 * (b / 3), 960, 375);
    ++b;
  }
  CmdSave.SetDefault(true);
  MsgLbl.SetUseMnemonic(false);
  MsgLbl.Move(6060, 2400, 3120, 255);
  VCoaLst.SetVisible(false);
  VCoaLst.SetTabStop(false);
  VCoaLst.SetOverlay(true);  // it opens over the fields below its box
  VCoaLst.Move(3000, 2400, 3300, kVndListHeight);
  SETTABSTOP(VCoaLst.hWnd(), 21, 0);

  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdSave.Click = [this] { CmdSave_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1012);
  };
  VScroll1.Change = [this] { VScroll1_Change(); };

  // Entering any text box selects its text; entering any control but an account box closes
  // the account list.
  for (forms::TextBox* box : {&Name1Txt, &Name2Txt, &StreetTxt, &CityStTxt, &CodeTxt, &MemoTxt, &PhoneTxt, &IDTxt}) {
    // The pointer is captured by value because the loop variable is gone by the time the handler
    // runs; the box itself lives as long as the form.
    box->GotFocus = [this, box] {
      CloseAccountList(true);
      selectText(*box);
    };
  }
  for (forms::ControlArray<forms::TextBox>* boxes : {&AutoDesc, &AutoAmt, &AutoDate}) {
    boxes->GotFocus = [this, boxes](int k) {
      CloseAccountList(true);
      selectText((*boxes)(k));
    };
  }
  Opt1099.GotFocus = [this](int) { CloseAccountList(true); };
  VScroll1.GotFocus = [this] { CloseAccountList(true); };

  DefAcctTxt.GotFocus = [this] { AccountBox_GotFocus(0); };
  DefAcctTxt.Change = [this] { AccountBox_Change(0); };
  DefAcctTxt.KeyDown = [this](int& keyCode, int) { AccountBox_KeyDown(0, keyCode); };
  AutoAcct.GotFocus = [this](int k) { AccountBox_GotFocus(k); };
  AutoAcct.Change = [this](int k) { AccountBox_Change(k); };
  AutoAcct.KeyDown = [this](int k, int& keyCode, int) { AccountBox_KeyDown(k, keyCode); };
  // Form_Load and AccountBox_GotFocus also select entries from code; they do it under suppress_,
  // so that this is not taken for a pick by the user.
  VCoaLst.Click = [this] {
    if (!suppress_) VCoaLst_Pick();
  };
  VCoaLst.KeyPress = [this](int& keyAscii) {
    if (keyAscii == 13) keyAscii = 0;
    VCoaLst_Pick();
  };

  CodeTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
  };
  CodeTxt.Change = [this] { CmdSave.SetEnabled(!trimText(CodeTxt.Text()).empty()); };
  // Lets through digits, the asterisk and backspace (8); setting the key to 0 discards anything
  // else.
  AutoDate.KeyPress = [](int, int& keyAscii) {
    if (keyAscii != '*' && keyAscii != 8 && (keyAscii < '0' || keyAscii > '9')) keyAscii = 0;
  };
  AutoDate.Change = [this](int k) {
    forms::TextBox& box = AutoDate(k);
    std::string text = box.Text();
    // Values set by ShowVendor and clearScreen come under suppress_ and are not checked. For typed
    // text that is refused, the last character is dropped and the caret put back at the end.
    if (suppress_ || autoDayBoxAccepts(text)) return;
    QApplication::beep();
    text.pop_back();
    box.SetText(text);
    box.SetSelStart(static_cast<int>(text.size()));
  };
}

// ---- loading and showing

void VndFrm::Form_Load() {
  shell::ShellGlobals& g = shellGlobals();
  PayablesState& s = program_.state;
  shell::SetupChildForm(*this);
  if (forms::MenuItem* menu = vendorsMenu()) menu->SetEnabled(false);
  g.ActiveScreen = "Vnd";
  adding_ = false;
  listChanged_ = false;
  SetCaption("Enter or Change Vendors [Browsing]");
  CmdAdd.SetCaption("&Add");
  for (forms::CommandButton* b : {&CmdAdd, &CmdSave, &CmdFind, &CmdDelete, &CmdTotal}) b->SetEnabled(true);

  suppress_ = true;
  // A tenth of the file per page, and at least 1: 250 vendors give 26, none gives 1.
  VScroll1.SetLargeChange((s.VendorCount + 10) / 10);
  // One place past the last vendor is the empty one for adding. Max must stay at VendorCount + 1,
  // so CmdSave_Click and CmdDelete_Click move it along with the count.
  VScroll1.SetMax(s.VendorCount + 1);
  VCoaLst.Clear();
  const shell::Chart& chart = s.chart;
  for (int i = 1; i <= chart.ChartCount; ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    if (!a.isEntryAccount()) continue;
    // The tab parts the account from its description in the list; accountOfEntry later takes the
    // account back out of the entry.
    VCoaLst.AddItem(a.Account + "\t" + rtrimText(a.Description));
    VCoaLst.SetItemData(VCoaLst.NewIndex(), i);
  }
  if (VCoaLst.ListCount() > 0) VCoaLst.SetListIndex(0);
  VCoaLst.SetVisible(false);
  VCoaLst.SetTag("");
  suppress_ = false;

  if (s.VendorCount > 0) {
    // The lookup answers from 0 and below zero for a miss, so a code found at 0 becomes place 1,
    // and a miss falls below 1 and shows the last vendor instead.
    int p = APVNDARRAYPOS(fixedText(s.LastVendorCode, 10)) + 1;
    if (p < 1) p = s.VendorCount;
    setScroll(p);
    ShowVendor(p);
  } else {
    // With no vendors there is nothing to browse, so the screen opens in adding mode.
    CmdSave.SetEnabled(false);
    CmdAdd_Click();
  }
  // From here Form_Unload does its closing work; it sets left_ again, so a second call returns at
  // once.
  left_ = false;
  shell::BusyOff();
  designSize(*this, kVndWidth);
}

// Moves the bar without showing a vendor, so callers follow with ShowVendor or clearScreen. It
// leaves suppress_ false whatever it was before; don't call it inside a suppressed stretch.
void VndFrm::setScroll(int value) {
  suppress_ = true;
  VScroll1.SetValue(value);
  suppress_ = false;
}

// Fills the screen from the files for place p, replacing unsaved typing. A place outside
// 1..VendorCount, such as the empty one, leaves the screen and vendor_ as they are. Like
// setScroll, it ends with suppress_ false.
void VndFrm::ShowVendor(int p) {
  PayablesState& s = program_.state;
  if (p < 1 || p > s.VendorCount) return;
  vendor_ = VendorRec{};
  APGETVND(p - 1, vendor_);
  suppress_ = true;
  Name1Txt.SetText(rtrimText(vendor_.NameLine1));
  Name2Txt.SetText(rtrimText(vendor_.NameLine2));
  StreetTxt.SetText(rtrimText(vendor_.Street));
  CityStTxt.SetText(rtrimText(vendor_.CityStateZip));
  CodeTxt.SetText(rtrimText(vendor_.Code));
  DefAcctTxt.SetText(rtrimText(vendor_.DefaultAccount));
  IDTxt.SetText(rtrimText(vendor_.TaxId));
  VendorMemoRec memo;
  // The memo is found by the vendor's code, not by place, so the vendor record has to be read
  // first.
  APGETMEMO(vendor_.Code, memo);
  for (int k = 1; k <= 2; ++k) {
    const std::string desc = rtrimText(k == 1 ? memo.AutoDesc1 : memo.AutoDesc2);
    AutoDesc(k).SetText(desc.empty() ? "Monthly " + std::to_string(k) : desc);
    // Reset for each vendor, or "Check Date" from the one shown before would stay.
    DateLbl(k).SetCaption("Due Date");
    const std::string& account = k == 1 ? vendor_.AutoAccount1 : vendor_.AutoAccount2;
    // A blank account means there is no automatic charge: amount and day are shown blank whatever
    // the record holds.
    if (trimText(account).empty()) {
      AutoAmt(k).SetText("");
      AutoAcct(k).SetText("");
      AutoDate(k).SetText("");
      continue;
    }
    const std::int16_t day = k == 1 ? vendor_.AutoDay1 : vendor_.AutoDay2;
    AutoAmt(k).SetText(formatNumber(k == 1 ? vendor_.AutoAmount1 : vendor_.AutoAmount2, "0.00"));
    AutoAcct(k).SetText(rtrimText(account));
    AutoDate(k).SetText(autoDayText(day));
    // The sign of the stored day carries a choice: a negative day is a check date, any other a due
    // date.
    if (day < 0) DateLbl(k).SetCaption("Check Date");
  }
  MemoTxt.SetText(rtrimText(memo.AcctMemo));
  PhoneTxt.SetText(rtrimText(memo.Phone));
  // The button's index is the stored type. A value outside 0 to 2, say 5, shows as None, and the
  // next save writes 0.
  const int type = vendor_.Form1099Type >= 0 && vendor_.Form1099Type <= 2 ? vendor_.Form1099Type : 0;
  Opt1099(type).SetValue(true);
  MsgLbl.SetCaption("Vendor " + std::to_string(p) + " of " + std::to_string(s.VendorCount));
  suppress_ = false;
  CmdSave.SetEnabled(!trimText(CodeTxt.Text()).empty());
}

// Empties the boxes for a new vendor but leaves vendor_ alone; while adding_ is set, CmdSave_Click
// starts from a blank record and Form_Unload does not read vendor_.
void VndFrm::clearScreen() {
  suppress_ = true;
  for (forms::TextBox* box : {&Name1Txt, &Name2Txt, &StreetTxt, &CityStTxt, &CodeTxt, &DefAcctTxt, &MemoTxt,
                              &PhoneTxt, &IDTxt}) {
    box->SetText("");
  }
  for (int k = 1; k <= 2; ++k) {
    AutoDesc(k).SetText("Monthly " + std::to_string(k));
    AutoAmt(k).SetText("");
    AutoAcct(k).SetText("");
    AutoDate(k).SetText("");
    DateLbl(k).SetCaption("Due Date");
  }
  Opt1099(0).SetValue(true);
  MsgLbl.SetCaption("Adding a New Vendor");
  suppress_ = false;
  CmdSave.SetEnabled(false);
  Name1Txt.SetFocus();
}

// Answers only to moves by the user. With 12 vendors, place 13 opens the empty screen; while
// adding, any move goes through CmdAdd_Click, which turns back to browsing and shows vendor 12.
void VndFrm::VScroll1_Change() {
  if (shellGlobals().IsBusy || suppress_) return;
  CloseAccountList(true);
  if (position() > program_.state.VendorCount || adding_) {
    CmdAdd_Click();
  } else {
    ShowVendor(position());
  }
}

// ---- the buttons

void VndFrm::browse() {
  adding_ = false;
  for (forms::CommandButton* b : {&CmdAdd, &CmdFind, &CmdDelete, &CmdTotal}) b->SetEnabled(true);
  CmdAdd.SetCaption("&Add");
  SetCaption("Enter or Change Vendors [Browsing]");
  VScroll1.SetFocus();
  // Callers come here with at least one vendor on file, so the last place is valid, and ShowVendor
  // sets the Save button to match.
  const int last = program_.state.VendorCount;
  setScroll(last);
  ShowVendor(last);
}

// The button works as a switch: it reads "&Browse" while adding, and a click then leaves adding
// mode.
void VndFrm::CmdAdd_Click() {
  CloseAccountList(true);
  const PayablesState& s = program_.state;
  if (s.VendorCount >= kVndMaxVendors) {
    MAXWARN();
    browse();
    return;
  }
  // With an empty file there is nothing to go back to, so the click just clears the screen for
  // adding again.
  if (adding_ && s.VendorCount >= 1) {
    browse();
    return;
  }
  adding_ = true;
  CmdFind.SetEnabled(false);
  CmdDelete.SetEnabled(false);
  CmdAdd.SetCaption("&Browse");
  SetCaption("Enter or Change Vendors [Adding]");
  setScroll(s.VendorCount + 1);
  CmdTotal.SetEnabled(false);
  clearScreen();
}

void VndFrm::CmdSave_Click() {
  // Must come before the boxes are read, since it completes a partly typed account from the list's
  // selection.
  CloseAccountList(true);
  PayablesState& s = program_.state;
  const std::string code = trimText(CodeTxt.Text());
  if (code.empty()) {
    QApplication::beep();
    CodeTxt.SetFocus();
    return;
  }
  const int p = position();
  const int found = APVNDARRAYPOS(fixedText(code, 10));
  // While adding, any hit is a duplicate. While browsing, a vendor may keep its own code: at place
  // 5 a hit at index 4 is the vendor itself, a hit at 7 is another one.
  if (found >= 0 && (adding_ || found != p - 1)) {
    shell::ShowMsg("Vendor Code " + code + " has already been used", 16, 0, 1, true);
    CodeTxt.SetText(code);
    CodeTxt.SetFocus();
    selectText(CodeTxt);
    return;
  }

  shell::BusyOn();
  if (adding_) {
    // Adding mode goes on after each save, so the limit can be reached without another click on
    // Add; CmdAdd_Click then warns and returns to browsing.
    if (s.VendorCount >= kVndMaxVendors) {
      shell::BusyOff();
      CmdAdd_Click();
      return;
    }
    ++s.VendorCount;
    suppress_ = true;
    // Count, Max and Value move together to the new empty place: with 12 vendors the count becomes
    // 13 and the bar goes to 14.
    VScroll1.SetMax(VScroll1.Max() + 1);
    VScroll1.SetValue(VScroll1.Max());
    suppress_ = false;
  } else if (rtrimText(vendor_.Code) != code) {
    // The invoices are carried over before the vendor record is written, while vendor_ still holds
    // the old code. If this fails, the return below leaves the vendor record unwritten and the
    // typed values on the screen.
    const FileError err = s.renameVendor(vendor_.Code, code, [this](int percent) {
      MsgLbl.SetCaption("Updating Invoices ... " + std::to_string(percent) + " %");
      MsgLbl.Refresh();
    });
    if (err) {
      shell::BusyOff();
      shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text +
                         "\n\nThe invoices keep the code " + rtrimText(vendor_.Code) + "; the vendor is not saved.",
                     3);
      return;
    }
  }

  // A changed vendor starts from the record as read, so fields without a box on this screen keep
  // their values.
  VendorRec rec = adding_ ? VendorRec{} : vendor_;
  rec.Code = code;
  rec.NameLine1 = Name1Txt.Text();
  rec.NameLine2 = Name2Txt.Text();
  rec.Street = StreetTxt.Text();
  rec.CityStateZip = CityStTxt.Text();
  rec.TaxId = IDTxt.Text();
  rec.DefaultAccount = DefAcctTxt.Text();
  VendorMemoRec memo = VendorMemoRec::defaults(code);
  for (int k = 1; k <= 2; ++k) {
    const AutoCharge c =
        autoChargeOfBoxes(k, AutoDesc(k).Text(), AutoAmt(k).Text(), AutoAcct(k).Text(), AutoDate(k).Text());
    (k == 1 ? memo.AutoDesc1 : memo.AutoDesc2) = c.description;
    (k == 1 ? rec.AutoAmount1 : rec.AutoAmount2) = c.amount;
    (k == 1 ? rec.AutoAccount1 : rec.AutoAccount2) = c.account;
    (k == 1 ? rec.AutoDay1 : rec.AutoDay2) = c.day;
  }
  rec.Form1099Type = 0;
  // Stores the index of the chosen button, the same number ShowVendor uses to select it.
  for (int i = 0; i < 3; ++i) {
    if (Opt1099(i).Value()) rec.Form1099Type = static_cast<std::int16_t>(i);
  }
  memo.AcctMemo = rtrimText(MemoTxt.Text());
  memo.Phone = rtrimText(PhoneTxt.Text());

  if (adding_) {
    APPUTNEWVND(rec);
    APPUTNEWMEMO(memo);
  } else {
    APPUTOLDVND(p - 1, rec, s.VendorCount, -1);
    APPUTOLDMEMO(p - 1, s.VendorCount, memo);
  }
  // The vendor record keeps the number of its memo.
  const int saved = APVNDARRAYPOS(fixedText(code, 10));
  // The memo's number can be looked up only once the memo is written, so the vendor record is
  // written a second time to hold it. The vendor's index is looked up afresh too, because a new or
  // changed code can put the record elsewhere in code order than p - 1.
  rec.MemoRecord = APMEMOFILEPOS(fixedText(code, 10));
  APPUTOLDVND(saved, rec, 0, -1);
  listChanged_ = true;
  shell::BusyOff();
  // After adding, the screen is cleared for the next new vendor; after a change, the saved vendor
  // is read back at its new place.
  if (adding_) {
    clearScreen();
  } else {
    setScroll(saved + 1);
    ShowVendor(saved + 1);
    VScroll1.SetFocus();
  }
}

void VndFrm::CmdFind_Click() {
  shell::InputRequest ask;
  ask.prompt = "Enter all or part of the vendor name or code.\n\n\n\nFIND is not case-sensitive.";
  ask.maxLength = 32;
  const std::string text = program_.AskInput(ask);
  if (text.empty()) return;
  const PayablesState& s = program_.state;
  shell::BusyOn();
  // Each search starts at the first vendor and stops at every match. If places 3 and 9 match,
  // going on from 3 shows 9, and going on from 9 ends at the last vendor with "End of list". An
  // answer other than 1 leaves the match on the screen.
  for (int i = 0; i < s.VendorCount; ++i) {
    VendorRec v;
    APGETVND(i, v);
    if (!vendorMatchesFind(v, text)) continue;
    setScroll(i + 1);
    ShowVendor(i + 1);
    if (shell::ShowMsg("Continue searching?", 0, 0, 0) != 1) {
      shell::BusyOff();
      return;
    }
  }
  setScroll(s.VendorCount);
  ShowVendor(s.VendorCount);
  shell::ShowMsg("End of list", 3);
  shell::BusyOff();
}

void VndFrm::CmdDelete_Click() {
  CloseAccountList(true);
  PayablesState& s = program_.state;
  const int p = position();
  if (p < 1 || p > s.VendorCount) return;
  // Reads the record again, so the question is asked about the vendor as stored, not about unsaved
  // typing.
  ShowVendor(p);
  if (shell::ShowMsg("Delete this vendor?", 0, 0, 0) != 1) return;
  shell::BusyOn();
  // Both calls take the same index, so the memo goes first, while p - 1 still stands for this
  // vendor.
  APDELETEMEMO(p - 1);
  APDELETEVENDOR(p - 1);
  --s.VendorCount;
  suppress_ = true;
  VScroll1.SetMax(VScroll1.Max() - 1);
  suppress_ = false;
  listChanged_ = true;
  if (s.VendorCount == 0) {
    shell::BusyOff();
    CmdAdd_Click();
    Name1Txt.SetFocus();
    return;
  }
  // The following vendor moves up into the freed place: deleting 5 of 12 shows place 5 again,
  // while deleting 12 of 12 shows 11.
  const int shown = std::min(p, static_cast<int>(s.VendorCount));
  setScroll(shown);
  ShowVendor(shown);
  shell::BusyOff();
}

void VndFrm::CmdTotal_Click() {
  const PayablesState& s = program_.state;
  // Totals need at least one vendor and one live record; otherwise the click only moves the focus
  // to the first name line.
  if (s.VendorCount > 0 && s.LiveRecordCount > 0) {
    ShowVendorTotals(program_, CodeTxt.Text());
    VScroll1.SetFocus();
  } else {
    Name1Txt.SetFocus();
  }
}

void VndFrm::swapMemoFields() {
  if (shell::ShowMsg("Swap the Acct. Num/Memo and Phone Number fields for all Vendors?", 0, 0, 0) != 1) return;
  APSWAPMEMO();
  // The swap changes the memos on file, so the vendor shown is read again. While adding, the place
  // is past the last vendor and what has been typed stays.
  ShowVendor(position());
}

// ---- keys

void VndFrm::Form_KeyDown(int& keyCode, int shift) {
  // Key 121 is F10, and bit 4 of shift is the Alt key, so Alt+M starts the swap for all vendors.
  if (keyCode == 121) {
    shell::CalculatorOnKeyDown(keyCode, *this);
  } else if (keyCode == 'M' && (shift & 4) != 0) {
    keyCode = 0;
    swapMemoFields();
  }
}

void VndFrm::Form_KeyPress(int& keyAscii) {
  // Escape steps back a field and plus steps forward. The key is set to 0 so that the control does
  // not receive it as well, which means a plus sign cannot be typed into these boxes.
  if (keyAscii == 27) {
    keyAscii = 0;
    shell::SendNavKey("SHIFTTAB");
  } else if (keyAscii == '+') {
    keyAscii = 0;
    shell::SendNavKey("TAB");
  }
}

// ---- the account list

forms::TextBox& VndFrm::accountBox(int served) { return served == 0 ? DefAcctTxt : AutoAcct(served); }

void VndFrm::selectText(forms::TextBox& box) {
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.Text().size()));
}

void VndFrm::AccountBox_GotFocus(int served) {
  // Settles the box served until now, while the tag still names it; the tag is replaced further
  // down. The list stays open for this box.
  CloseAccountList(false);
  forms::TextBox& box = accountBox(served);
  std::string text = box.Text();
  if (!trimText(text).empty()) {
    const int found = FINDLBFIRST(VCoaLst.hWnd(), text);
    suppress_ = true;
    if (found >= 0) {
      VCoaLst.SetTopIndex(found);
      VCoaLst.SetListIndex(found);
      box.SetText(rtrimText(accountOfEntry(VCoaLst.Text())));
      suppress_ = false;
    } else {
      // An account the chart lacks is dropped, and the vendor saved without it.
      box.SetText("");
      suppress_ = false;
      CmdSave.SetValue(true);
    }
  }
  // Tells VCoaLst_Pick and CloseAccountList which box the list serves: empty for the default
  // account, otherwise "1" or "2", read back with std::stoi.
  VCoaLst.SetTag(served == 0 ? "" : std::to_string(served));
  // Beside the default account's box, or under the automatic charge's frame, flush right.
  const forms::Frame* frame = served == 0 ? nullptr : &AutoFrm(served);
  // In design units, the first frame puts the list at 240 + 4380 - 3300 = 1320, so both right
  // edges meet at 4620.
  const int left = frame ? frame->Left() + frame->Width() - VCoaLst.Width()
                         : box.Left() + box.Width() + shell::ScaledTwips(*this, 120);
  const int top = frame ? frame->Top() + frame->Height() : box.Top();
  VCoaLst.Move(left, top, VCoaLst.Width(), VCoaLst.Height());
  VCoaLst.SetVisible(true);
  selectText(box);
}

void VndFrm::AccountBox_Change(int served) {
  forms::TextBox& box = accountBox(served);
  // Only typing with the list open moves the selection. Emptying the box leaves the selection as
  // it was, and CloseAccountList then keeps the box blank.
  if (suppress_ || !VCoaLst.Visible() || trimText(box.Text()).empty()) return;
  LISTCHANGE(VCoaLst.hWnd(), box.hWnd(), 0);
}

void VndFrm::AccountBox_KeyDown(int served, int& keyCode) {
  if (!movesPickList(keyCode) || !VCoaLst.Visible()) return;
  // The call is given both windows, and a change it makes to the box must not start
  // AccountBox_Change's own search.
  suppress_ = true;
  TEXTDIRKEY(accountBox(served).hWnd(), VCoaLst.hWnd(), keyCode, 4);
  suppress_ = false;
}

void VndFrm::VCoaLst_Pick() {
  if (!VCoaLst.Visible() || VCoaLst.ListIndex() < 0) return;
  forms::TextBox& box = accountBox(VCoaLst.Tag().empty() ? 0 : std::stoi(VCoaLst.Tag()));
  suppress_ = true;
  box.SetText(accountOfEntry(VCoaLst.Text()));
  suppress_ = false;
  // Going back to the box runs AccountBox_GotFocus, which selects the text and keeps the list open
  // until another control is entered.
  box.SetFocus();
}

void VndFrm::CloseAccountList(bool hide) {
  if (!VCoaLst.Visible()) return;
  const int served = VCoaLst.Tag().empty() ? 0 : std::stoi(VCoaLst.Tag());
  forms::TextBox& box = accountBox(served);
  // A partly typed account is completed from the selection: "10" with entry 1010 selected becomes
  // 1010. A blank box stays blank, and without a selection the typed text is kept.
  if (!trimText(box.Text()).empty() && VCoaLst.ListIndex() >= 0) {
    const std::string entry = accountOfEntry(VCoaLst.Text());
    suppress_ = true;
    box.SetText(served == 0 ? entry : rtrimText(entry));
    suppress_ = false;
  }
  if (hide) {
    VCoaLst.SetVisible(false);
    VCoaLst.SetTag("");
  }
}

// ---- leaving

void VndFrm::Form_Deactivate() {
  // The lists are refilled once on leaving, however many vendors were saved or deleted, and not at
  // all if none was.
  if (!left_ && listChanged_) {
    shell::ShowReadingLabel(true);
    FillVendorLists(program_);
    shell::ShowReadingLabel(false);
    listChanged_ = false;
  }
  Unload();
}

void VndFrm::Form_QueryUnload(int& cancel, int unloadMode) { closeToBackground(cancel, unloadMode); }

void VndFrm::Form_Unload(int& /*cancel*/) {
  if (left_) return;
  left_ = true;
  CloseAccountList(true);
  PayablesState& s = program_.state;
  const int p = position();
  // Remembers the code as read, not the one in the box, so an unsaved change cannot be looked up
  // at the next Form_Load. Leaving while adding keeps the code remembered earlier.
  if (!adding_ && p >= 1 && p <= s.VendorCount) s.LastVendorCode = rtrimText(vendor_.Code);
  if (forms::MenuItem* menu = vendorsMenu()) menu->SetEnabled(true);
  shellGlobals().ActiveScreen.clear();
}

}  // namespace brisko::payables
