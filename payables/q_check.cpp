/*
 * Lets the user write a single check, either to a vendor picked from the list or to a payee typed
 * in, who then joins the vendors. Typing in the code and account boxes moves the matching pick
 * list, and the selected row, not the typed text, decides the account. Saving goes in a fixed
 * order: amount, room and code are tested, the date is settled, the payee is stored, the record is
 * written and the check is printed if asked. The flag suppress_ is raised whenever code fills a
 * box or list itself, so the change handlers do not answer. The caller shows the dialog modally
 * and afterwards reloads or reopens the data.
 */
#include "payables/q_check.h"

#include <QtWidgets/QApplication>
#include <cmath>

#include "library/frame/max_warn.h"
#include "library/frame/window_utils.h"
#include "library/lists/list_routines.h"
#include "library/vendors/vendor_routines.h"
#include "payables/check_date.h"
#include "payables/check_numbers.h"
#include "payables/marked_checks.h"
#include "payables/payables_program.h"
#include "payables/quick_check.h"
#include "payables/screen_layout.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

// Tested only when a new payee is about to be added; a check to a vendor on file is not held back
// by it.
constexpr int kQCheckMaxVendors = 4600;
constexpr int kBoxLeft = 2040;

// One row of the entry form. The index names the box in the control array and is independent of
// the row's place in the table, so boxes can be moved on the screen without renumbering.
struct Field {
  int index;
  const char* caption;
  int top;
  int width;
  int maxLength;  // 0: no limit
};
// Top to bottom, which is also the tab order.
constexpr Field kFields[] = {
    {QCheck::kName1, "Name Line 1", 240, 4815, 32},
    {QCheck::kName2, "Name Line 2", 600, 4815, 32},
    {QCheck::kStreet, "Address", 1140, 4815, 32},
    {QCheck::kCity, "City, State & Zip", 1500, 4815, 32},
    {QCheck::kCode, "Vendor/Sort Code", 2190, 1695, 10},
    {QCheck::kInvoice, "Invoice Number", 2535, 2100, 14},
    {QCheck::kAccount, "Account", 2880, 900, 4},
    {QCheck::kCheckNumber, "Check Number", 3225, 900, 5},
    {QCheck::kAmount, "Check Amount", 3570, 1695, 0},
};

}  // namespace

// Builds the controls from the field table and connects the handlers. Lists and the proposed check
// number depend on the data and are filled in Form_Load.
QCheck::QCheck(PayablesProgram& program)
    : forms::Form("QCheck"),
      Lbl(this, "Lbl"),
      Text(this, "Text"),
      TempVnd(this, "TempVnd"),
      CmdPrint(this, "CmdPrint"),
      CmdSave(this, "CmdSave"),
      CmdCurr(this, "CmdCurr"),
      CmdCancel(this, "CmdCancel"),
      VndLst(this, "VndLst"),
      NameF(this, "NameF"),
      NameLbl(this, "NameLbl"),
      VCoaLst(this, "VCoaLst"),
      program_(program) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetCaption("Quick Check Printing");
  // With key preview the form sees keys before the focused box does, which the calculator key and
  // the keyboard navigation rely on.
  SetKeyPreview(true);
  Move(0, 0, 7155, 5925);

  std::vector<forms::Control*> tabOrder;
  for (const Field& f : kFields) {
    forms::Label& label = Lbl.Load(f.index);
    // Without this the ampersand in "City, State & Zip" would be taken as an access key mark and
    // vanish from the label.
    label.SetUseMnemonic(false);
    label.SetCaption(f.caption);
    label.Move(240, f.top + 30, 1740, 255);
    forms::TextBox& box = Text.Load(f.index);
    box.Move(kBoxLeft, f.top, f.width, 315);
    if (f.maxLength > 0) box.SetMaxLength(f.maxLength);
    box.SetFontName(f.index <= kName2 ? "System" : "MS Sans Serif");
    box.SetFontSize(9.75);
    box.SetFontBold(true);
    tabOrder.push_back(&box);
  }
  Text(kAmount).SetAlignment(forms::TextBox::vbRightJustify);
  // The calculator (F10) works on these two.
  Text(kAmount).SetTag("calc");
  Text(kInvoice).SetTag("calc");

  TempVnd.SetCaption("Save as a Temporary Vendor");
  TempVnd.Move(3840, 2190, 3015, 315);

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdPrint, "Save && &Print "}, {&CmdSave, "&Save"}, {&CmdCurr, "Current &Vendors"}, {&CmdCancel, "&Cancel"}};
  int b = 0;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    // A step of 1680 with a width of 1560 leaves gaps of 120: the buttons start at 240, 1920, 3600
    // and 5280.
    button->Move(240 + 1680 * b, 4560, 1560, 495);
    // Going from the account box to a button fixes the chosen account and hides the open list.
    button->GotFocus = [this] { takeAccount(false); };
    tabOrder.push_back(button);
    ++b;
  }
  tabOrder.push_back(&TempVnd);
  for (std::size_t i = 0; i < tabOrder.size(); ++i) tabOrder[i]->SetTabIndex(static_cast<int>(i));

  NameF.SetCaption("Currently Selected Vendor:");
  NameF.Move(kBoxLeft, 240, 4815, 855);
  // The name label lives inside the frame, so showing or hiding the frame takes the label along.
  putInto(NameLbl, NameF);
  NameLbl.SetUseMnemonic(false);
  NameLbl.Move(120, 240, 4575, 540);
  NameF.SetVisible(false);
  VndLst.Move(kBoxLeft, 1110, 1695, 1035);
  VndLst.SetVisible(false);
  VCoaLst.Move(3840, 2880, 3015, 1230);
  VCoaLst.SetOverlay(true);
  VCoaLst.SetVisible(false);
  // The lists are steered from their text boxes, so the Tab key passes them by.
  for (forms::ListBox* list : {&VndLst, &VCoaLst}) list->SetTabStop(false);

  Text.GotFocus = [this](int i) { Text_GotFocus(i); };
  Text.Change = [this](int i) { Text_Change(i); };
  Text.LostFocus = [this](int i) { Text_LostFocus(i); };
  Text.KeyDown = [this](int i, int& keyCode, int) { Text_KeyDown(i, keyCode); };
  // Letters typed into the code box become capitals as they arrive ('a', 97, turns into 'A', 65),
  // in line with the upper-case codes that are derived from names. The other boxes keep their
  // case.
  Text.KeyPress = [](int i, int& keyAscii) {
    if (i == kCode && keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
  };
  shell::MakeAmountBox(Text(kAmount), 2, 100000000.0, CmdPrint.hWnd());
  // Putting the row's code into the box sets off Text_Change, which loads the vendor; the click
  // need not do so itself.
  VndLst.Click = [this] {
    if (suppress_ || VndLst.ListIndex() < 0) return;
    Text(kCode).SetText(rtrimText(VndLst.Text()));
    Text(kCode).SetFocus();
  };
  VCoaLst.Click = [this] {
    if (suppress_ || VCoaLst.ListIndex() < 0) return;
    Text(kAccount).SetText(rtrimText(accountOfEntry(VCoaLst.Text())));
    Text(kAccount).SetFocus();
  };
  CmdSave.Click = [this] { CmdSave_Click(false); };
  CmdPrint.Click = [this] { CmdSave_Click(true); };
  CmdCurr.Click = [this] { CmdCurr_Click(); };
  CmdCancel.Click = [this] { Unload(); };
}

// The whole filling runs with suppress_ raised, because setting list rows and texts would
// otherwise start the click and change handlers on half-filled lists.
void QCheck::Form_Load() {
  shell::ShellGlobals& g = shellGlobals();
  PayablesState& s = program_.state;
  suppress_ = true;
  SETTABSTOP(VCoaLst.hWnd(), 21, 0);
  auto listAccounts = [this, &s] {
    VCoaLst.Clear();
    for (int i = 1; i <= s.chart.ChartCount; ++i) {
      const LedgerCoaRec& a = s.chart.ChartAccounts[static_cast<std::size_t>(i)];
      // Accounts that take no entries are left out, so a list row is not a chart position; the
      // position is stored as the row's item data instead.
      if (!a.isEntryAccount()) continue;
      VCoaLst.AddItem(a.Account + "\t" + rtrimText(a.Description));
      VCoaLst.SetItemData(VCoaLst.NewIndex(), i);
    }
  };
  listAccounts();
  // A chart without an entry account gets one and is listed again, so that there is a row for the
  // selection that follows.
  if (VCoaLst.ListCount() == 0) {
    program_.AddUnidentifiedAccount();
    listAccounts();
  }
  VCoaLst.SetListIndex(0);
  VndLst.Clear();
  // The row number in this list is later handed to APGETVND as the vendor's position, so the list
  // must stay in the order of the vendor array.
  APFILLVNDARRAY(nullptr, VndLst.hWnd(), nullptr);
  if (VndLst.ListCount() > 0) VndLst.SetListIndex(0);
  // With no vendor on file the switch to the list stays closed, as there would be nothing to pick.
  CmdCurr.SetEnabled(VndLst.ListCount() > 0);
  Text(kCheckNumber).SetText(proposedCheckNumber(program_.cfg(), g.DataPath));
  suppress_ = false;
  saved_ = false;
}

// The mode is kept in the button's caption alone: "New &Vendor" means a vendor on file is being
// chosen. A reworded caption has to keep the N for that state and another first letter for the
// other one.
bool QCheck::existingVendorMode() const { return CmdCurr.Caption().front() == 'N'; }

void QCheck::CmdCurr_Click() {
  // Read once before the caption changes, since afterwards the same question gives the opposite
  // answer.
  const bool toExisting = !existingVendorMode();
  suppress_ = true;
  for (int i = kName1; i <= kCity; ++i) {
    Text(i).SetVisible(!toExisting);
    Lbl(i).SetVisible(!toExisting);
  }
  VndLst.SetVisible(toExisting);
  NameF.SetVisible(toExisting);
  TempVnd.SetVisible(!toExisting);
  if (toExisting) {
    // The caption has to change before the focus moves: Text_GotFocus asks for the mode, and with
    // the old one it would derive a code from the name boxes.
    CmdCurr.SetCaption("New &Vendor");
    TempVnd.SetValue(forms::CheckBox::vbUnchecked);
    suppress_ = false;
    Text(kCode).SetFocus();
    return;
  }
  CmdCurr.SetCaption("Current &Vendors");
  // Boxes 0 to 5 are emptied, which covers names, address, code and account. Amount, check number
  // and invoice number come later in the enum and keep what was typed.
  for (int i = kName1; i <= kAccount; ++i) Text(i).SetText("");
  suppress_ = false;
  Text(kName1).SetFocus();
}

// ---- the boxes

void QCheck::takeAccount(bool showList) {
  // The list's row replaces what stands in the box, so a partly typed account is completed. The
  // change is suppressed because the list is already where it should be.
  if (VCoaLst.ListIndex() >= 0) {
    suppress_ = true;
    Text(kAccount).SetText(rtrimText(accountOfEntry(VCoaLst.Text())));
    suppress_ = false;
  }
  VCoaLst.SetVisible(showList);
}

void QCheck::Text_GotFocus(int index) {
  takeAccount(index == kAccount);
  // A code is proposed once the user moves on from the names, but a code already in the box is
  // left as it is.
  if (!existingVendorMode() && trimText(Text(kCode).Text()).empty()) DeriveVendorCode();
  forms::TextBox& box = Text(index);
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.Text().size()));
}

void QCheck::Text_Change(int index) {
  if (suppress_) return;
  if (index == kCode && existingVendorMode()) {
    // Moves the list to the row that fits the typed text; the vendor is then read by that row.
    LISTCHANGE(VndLst.hWnd(), Text(kCode).hWnd(), VndLst.Visible() ? 1 : 0);
    if (VndLst.ListIndex() < 0) return;
    APGETVND(VndLst.ListIndex(), vendor_);
    NameLbl.SetCaption(ltrimText(rtrimText(vendor_.NameLine1)) + "\n" + ltrimText(rtrimText(vendor_.NameLine2)));
    // Left unsuppressed on purpose of the account list: the change runs this handler again for the
    // account box and moves the list to the vendor's default account. A blank default leaves the
    // list where it was.
    Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
  } else if (index == kAccount && !trimText(Text(kAccount).Text()).empty()) {
    LISTCHANGE(VCoaLst.hWnd(), Text(kAccount).hWnd(), VCoaLst.Visible() ? 1 : 0);
  }
}

// In the list mode a partly typed code becomes the full code of the selected row: "SMI" on the row
// SMITHJOHN turns into SMITHJOHN. A new payee's code is not touched.
void QCheck::Text_LostFocus(int index) {
  if (index != kCode || !existingVendorMode() || VndLst.ListIndex() < 0) return;
  suppress_ = true;
  Text(kCode).SetText(rtrimText(VndLst.Text()));
  suppress_ = false;
}

// Keys that move through a list are passed on to the account list while the focus stays in the
// box; other keys go their usual way.
void QCheck::Text_KeyDown(int index, int& keyCode) {
  if (index != kAccount || !movesPickList(keyCode)) return;
  suppress_ = true;
  TEXTDIRKEY(Text(kAccount).hWnd(), VCoaLst.hWnd(), keyCode, 4);
  suppress_ = false;
}

void QCheck::DeriveVendorCode() {
  const std::string code = payables::DeriveVendorCode(Text(kName1).Text(), Text(kName2).Text());
  // With both name lines blank there is nothing to derive, and the box is left alone.
  if (code.empty()) return;
  suppress_ = true;
  Text(kCode).SetText(code);
  suppress_ = false;
}

void QCheck::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

void QCheck::Form_KeyPress(int& keyAscii) { shell::NavigateOnKeyPress(keyAscii); }

// ---- saving

bool QCheck::VendorCodeExists(const std::string& code) const { return APVNDARRAYPOS(fixedText(code, 10)) >= 0; }

// Fills vendor_ for the check. In the new-payee mode it also stores the vendor, so it must follow
// the tests in CmdSave_Click, which have already put the final, unused code into the box.
bool QCheck::PrepareQuickCheckVendor() {
  if (existingVendorMode()) {
    if (VndLst.ListIndex() < 0) return false;
    APGETVND(VndLst.ListIndex(), vendor_);
    return true;
  }
  PayablesState& s = program_.state;
  if (s.VendorCount >= kQCheckMaxVendors) {
    MAXWARN();
    Text(kCode).SetFocus();
    return false;
  }
  vendor_ = VendorRec{};
  vendor_.Code = rtrimText(Text(kCode).Text());
  vendor_.NameLine1 = Text(kName1).Text();
  vendor_.NameLine2 = Text(kName2).Text();
  vendor_.Street = Text(kStreet).Text();
  vendor_.CityStateZip = Text(kCity).Text();
  vendor_.DefaultAccount = Text(kAccount).Text();
  APPUTNEWVND(vendor_);
  // The count follows the vendor file at once, so the limit test above holds for the next payee
  // too.
  ++s.VendorCount;
  return true;
}

void QCheck::CmdSave_Click(bool print) {
  const double typed = val(Text(kAmount).Text());
  // What the loader takes for money: beyond it a record would stop the next start.
  if (typed < 0.01 || typed > kMaxRecordAmount.toDouble()) {
    Text(kAmount).SetFocus();
    return;
  }
  if (!program_.state.hasRoomForRecord()) {
    MAXWARN();
    return;
  }
  // A new payee's code, with its "~" when temporary, must be free before anything is stored.
  if (!existingVendorMode()) {
    std::string code = trimText(Text(kCode).Text());
    // The mark is added before the duplicate test, so the code tested is the one that will be
    // stored. SMITHJOHNA becomes ~SMITHJOHN, which could collide although the longer code is free.
    if (!code.empty() && TempVnd.Value() == forms::CheckBox::vbChecked) code = temporaryVendorCode(code);
    if (code.empty() || VendorCodeExists(code)) {
      shell::ShowMsg("Blank or duplicate vendor code.", 3, 0, 1, true);
      Text(kCode).SetFocus();
      return;
    }
    suppress_ = true;
    // PrepareQuickCheckVendor takes the code from the box, so the final form has to stand there.
    Text(kCode).SetText(code);
    suppress_ = false;
  }
  // The date is settled before a payee joins the vendors, so a refusal stores nothing.
  if (!SelectCheckDate(program_.ChosenCheckDate)) return;
  if (!PrepareQuickCheckVendor()) return;
  if (!WriteQuickCheck()) return;
  // A refused printer leaves the stored check and the screen open.
  if (print && !PrintQuickCheck(program_, this, written_.vendorCode, written_.checkNumber, written_.invoiceNumber,
                                written_.amount)) {
    return;
  }
  Unload();
}

bool QCheck::WriteQuickCheck() {
  shell::ShellGlobals& g = shellGlobals();
  // Raised before the write, so even a failed one makes ShowQuickCheck save and load the data: a
  // new payee may already be among the vendors.
  saved_ = true;
  Text_LostFocus(kCode);
  PayablesCfgRec c = program_.cfg();
  QuickCheck check;
  check.vendorCode = rtrimText(vendor_.Code);
  check.checkNumber = Text(kCheckNumber).Text();
  check.invoiceNumber = Text(kInvoice).Text();
  // The account comes from the list's row and is empty when no row is selected.
  check.account = VCoaLst.ListIndex() >= 0 ? accountOfEntry(VCoaLst.Text()) : "";
  check.amount = shell::RoundCents(Currency::fromDouble(val(Text(kAmount).Text())));
  check.checkDate = program_.ChosenCheckDate;
  // Compared before the configuration moves on. If the user typed another number, the stored
  // sequence is not advanced, so a single odd number does not change later proposals.
  const bool offeredNumber = trimText(check.checkNumber) == trimText(proposedCheckNumber(c, g.DataPath));
  // The record goes in first; c then carries the longer period and goes to the file further down.
  if (const FileError err = writeQuickCheckRecord(program_.state, c, quickCheckRecord(check))) {
    shell::ShowFileError(err);
    return false;
  }
  // The printing reads this copy after the save, independent of what the boxes show by then.
  written_ = check;
  const CheckNumberAdvance advance =
      offeredNumber ? advanceCheckNumber(c, g.DataPath, check.checkNumber) : CheckNumberAdvance{};
  // The period table goes to the file with the record, so a crash cannot lose the check.
  program_.setCfg(c);
  // A failure here is reported but still counts as written, because the record itself is already
  // stored.
  if (const FileError err = shell::SaveConfig()) shell::ShowFileError(err);
  if (advance.wrapped) shell::ShowMsg(kCheckNumbersWrappedText, 3);
  return true;
}

void QCheck::Form_Unload(int& /*cancel*/) { closingHold_.emplace(); }

void ShowQuickCheck(PayablesProgram& program) {
  shell::ShellGlobals& g = shellGlobals();
  const std::string screen = g.ActiveScreen;
  shell::ShowBlankScreen();
  // Blanking the screen can change ActiveScreen; the former name is put back so that it holds
  // while the dialog is open.
  g.ActiveScreen = screen;
  QCheck dialog(program);
  dialog.Load();
  BKSCENTERWINDOW(&dialog, &shell::mainWindow());
  dialog.Show(forms::Form::vbModal);
  shell::BusyOn();
  // After a visit without a write it is enough to open the files again; the full save and load is
  // kept for when records or vendors may have changed.
  if (dialog.saved()) {
    // The registers, the bank balance and the vendor lists take in the new check and payee.
    program.SaveAllData(false);
    program.LoadAllData(false);
  } else {
    program.ReopenDataFiles();
  }
  program.ReopenScreen(screen);
}

}  // namespace brisko::payables
