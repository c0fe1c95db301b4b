/*
 * Lets the operator browse, add, change, find and delete customers on one form. Form_Activate sets
 * up the lists and scroll range, then showCustomer loads a record into shown_ and the boxes;
 * CmdSave_Click reads the boxes back through recordFromBoxes. Scroll positions count from 1 while
 * record indexes count from 0, and the position after the last customer stands for a new one.
 * adding_ tells the two modes apart, suppress_ mutes handlers while code changes controls, and
 * pickAccount_ names the auto-bill account whose sales code list is open, 0 for none.
 */
#include "receivables/cust_frm.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/customers/customer_routines.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/frame/net_send.h"
#include "library/lists/list_routines.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "receivables/customer_changes.h"
#include "receivables/receivables_program.h"
#include "receivables/sales_codes.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::shellGlobals;

namespace {

constexpr int kCustWidth = 9420;
constexpr int kCustHeight = 5340;
// Checked both when adding starts and again when a new customer is saved.
constexpr int kMostCustomers = 10000;
// "Enter or Change Customers [Browsing]" or "... [Adding]".
std::string captionFor(bool adding) {
  std::string caption = "Enter or Change Customers ";
  caption.append(adding ? "[Adding]" : "[Browsing]");
  return caption;
}

// Gives null when there is no main window, so callers test the result before using it.
forms::MenuItem* customersItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Customers") : nullptr;
}

std::string amountText(Currency amount) { return formatNumber(amount, "0.00"); }

// Rounding to cents here means an amount is compared with zero in recordFromBoxes only after
// rounding.
Currency amountOf(const std::string& text) { return shell::RoundCents(Currency::fromDouble(val(text))); }

}  // namespace

CustFrm::CustFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("CustFrm", parent),
      MsgLbl(this, "MsgLbl"),
      Lbl(this, "Lbl"),
      Name1Txt(this, "Name1Txt"),
      Name2Txt(this, "Name2Txt"),
      StreetTxt(this, "StreetTxt"),
      CityStTxt(this, "CityStTxt"),
      MemoTxt(this, "MemoTxt"),
      EMailTxt(this, "EMailTxt"),
      EMailCk(this, "EMailCk"),
      CodeTxt(this, "CodeTxt"),
      BalFwdTxt(this, "BalFwdTxt"),
      LateTxt(this, "LateTxt"),
      TaxTypeCbo(this, "TaxTypeCbo", -1, forms::ComboBox::vbComboDropdownList),
      AutoFrame(this, "AutoFrame"),
      AutoLbl(AutoFrame.hWnd(), "AutoLbl"),
      AutoAmt(AutoFrame.hWnd(), "AutoAmt"),
      AutoAcct(AutoFrame.hWnd(), "AutoAcct"),
      AutoDate(AutoFrame.hWnd(), "AutoDate"),
      VDescLst(this, "VDescLst"),
      VScroll1(this, "VScroll1"),
      CmdSave(this, "CmdSave"),
      CmdAdd(this, "CmdAdd"),
      CmdFind(this, "CmdFind"),
      CmdDelete(this, "CmdDelete"),
      CmdTotal(this, "CmdTotal"),
      CmdEMail(this, "CmdEMail"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption(captionFor(false));
  // The form must see keys before its boxes do, because Form_KeyPress turns "+" and Esc into field
  // moves.
  SetKeyPreview(true);
  MsgLbl.Move(240, 120, 6000, 255);
  MsgLbl.SetFontBold(true);
  // Each call loads the next free element of Lbl, so label indexes follow the order of the calls.
  // The label sits 45 lower than its box to line up with the text inside it.
  const auto row = [this](const char* caption, forms::TextBox& box, int maxLength, int x, int y, int labelWidth,
                          int boxWidth) {
    forms::Label& l = Lbl.Load(Lbl.Count());
    l.SetCaption(caption);
    l.SetAlignment(forms::Label::vbRightJustify);
    l.Move(x, y + 45, labelWidth, 255);
    box.SetMaxLength(maxLength);
    box.Move(x + labelWidth + 120, y, boxWidth, 300);
  };
  // Controls are made in the order Enter and "+" move through them.
  row("Name Line 1", Name1Txt, 32, 120, 540, 1560, 3720);
  row("Name Line 2", Name2Txt, 32, 120, 900, 1560, 3720);
  row("Address", StreetTxt, 32, 120, 1260, 1560, 3720);
  row("City, State, & Zip", CityStTxt, 32, 120, 1620, 1560, 3720);
  row("Phone / Memo", MemoTxt, 48, 120, 1980, 1560, 5520);
  row("E-Mail Address", EMailTxt, 40, 120, 2340, 1560, 4440);
  EMailCk.SetCaption("E-Mail Statements and Invoices");
  EMailCk.Move(1800, 2700, 3600, 285);
  row("Cust./Sort Code", CodeTxt, 10, 5520, 540, 1560, 1440);
  row("Balance Forward", BalFwdTxt, 11, 5520, 900, 1560, 1440);
  BalFwdTxt.SetAlignment(forms::TextBox::vbRightJustify);
  BalFwdTxt.SetTag("C");
  row("Late Charge %", LateTxt, 6, 5520, 1260, 1560, 900);
  LateTxt.SetAlignment(forms::TextBox::vbRightJustify);
  forms::Label& taxLabel = Lbl.Load(Lbl.Count());
  taxLabel.SetCaption("Tax Type");
  taxLabel.SetAlignment(forms::Label::vbRightJustify);
  // The list is as wide as the room beside the address allows: a rate and a twelve-letter
  // description show whole.
  taxLabel.Move(5640, 1665, 840, 255);
  TaxTypeCbo.Move(6600, 1620, 2340, 315);

  AutoFrame.SetCaption("Auto Bill");
  AutoFrame.Move(1800, 3060, 4200, 1500);
  static const char* const kRows[] = {"Amount", "Account", "Day of Month"};
  // Elements 3 to 5 of AutoLbl caption the rows; 1 and 2 are kept for the column headings, so that
  // a heading's index equals its account number.
  for (int r = 0; r < 3; ++r) {
    forms::Label& l = AutoLbl.Load(3 + r);
    l.SetCaption(kRows[r]);
    l.SetAlignment(forms::Label::vbRightJustify);
    l.Move(60, 540 + r * 300 + 30, 1260, 255);
  }
  // Accounts are numbered from 1 to match the control array indexes. The columns start at 1440 for
  // account 1 and 2820 for account 2.
  for (int k = 1; k <= 2; ++k) {
    const int x = 1440 + (k - 1) * 1380;
    forms::Label& heading = AutoLbl.Load(k);
    heading.SetAlignment(forms::Label::vbCenter);
    heading.Move(x, 270, 1260, 255);
    heading.SetToolTipText("To change this heading, Click Configure");
    AutoAmt.Load(k).SetMaxLength(8);
    AutoAmt(k).Move(x, 540, 1260, 285);
    AutoAmt(k).SetAlignment(forms::TextBox::vbRightJustify);
    AutoAmt(k).SetTag("C");
    AutoAcct.Load(k).SetMaxLength(4);
    AutoAcct(k).Move(x, 840, 1260, 285);
    AutoDate.Load(k).SetMaxLength(2);
    AutoDate(k).Move(x, 1140, 1260, 285);
  }
  // The auto-bill tab order runs down each account's column.
  AutoAmt(1).SetTabIndex(AutoFrame.TabIndex() + 1);
  AutoAcct(1).SetTabIndex(AutoFrame.TabIndex() + 2);
  AutoDate(1).SetTabIndex(AutoFrame.TabIndex() + 3);
  VDescLst.Move(6120, 3120, 2880, 1230);
  VDescLst.SetVisible(false);
  VDescLst.SetTabStop(false);
  VDescLst.SetOverlay(true);  // opens beside the auto-bill boxes, over the form
  VScroll1.Move(9060, 480, 255, 4080);
  // Positions start at 1; the maximum depends on the number of customers and is set in
  // Form_Activate, CmdSave_Click and CmdDelete_Click.
  VScroll1.SetMin(1);
  VScroll1.SetSmallChange(1);
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},     {&CmdAdd, "&Add"},     {&CmdFind, "Fi&nd"},  {&CmdDelete, "&Delete"},
      {&CmdTotal, "&Total"},   {&CmdEMail, "E-Mail"}, {&CmdHelp, "&Help"}};
  int left = 120;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(left, 4740, 1200, 405);
    left += 1320;
  }
  CmdSave.SetDefault(true);
  Move(0, 0, kCustWidth, kCustHeight);

  CmdSave.Click = [this] { CmdSave_Click(); };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdEMail.Click = [this] {
    std::string address = trimText(EMailTxt.Text());
    NETSEND(6, address);
  };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1010);
  };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { takePickedCode(); };
  CodeTxt.Change = [this] { CmdSave.SetEnabled(!trimText(CodeTxt.Text()).empty()); };
  // Codes are typed in capitals; only the letters a to z are shifted and other keys pass
  // unchanged.
  CodeTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 'a' - 'A';
  };
  shell::MakeAmountBox(BalFwdTxt, 2, 100000000.0, LateTxt.hWnd());
  BalFwdTxt.KeyPress = [this](int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    LateTxt.SetFocus();
  };
  for (int k = 1; k <= 2; ++k) shell::MakeAmountBox(AutoAmt(k), 2, 99999.99, AutoAcct(k).hWnd());
  AutoAmt.KeyPress = [this](int k, int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    AutoAcct(k).SetFocus();
  };
  AutoDate.KeyPress = [this](int k, int& keyAscii) {
    // Backspace has to pass here, since the digit test below swallows every other key that is not
    // a digit, Enter included.
    if (keyAscii == 8) return;
    if (keyAscii < '0' || keyAscii > '9') {
      keyAscii = 0;
      return;
    }
    forms::TextBox& box = AutoDate(k);
    std::string text = box.Text();
    // Builds the text as it would stand after the key, with the selection replaced, so the limit
    // is tested before the box changes. Typing 2 after "3" would give 32 and is refused; typing 3
    // over a fully selected "15" gives 3 and is accepted.
    text.replace(static_cast<std::size_t>(box.SelStart()), static_cast<std::size_t>(box.SelLength()),
                 1, static_cast<char>(keyAscii));
    if (val(text) > 31) {
      QApplication::beep();
      keyAscii = 0;
    }
  };
  AutoAcct.GotFocus = [this](int k) { AutoAcct_GotFocus(k); };
  AutoAcct.Change = [this](int k) {
    // Only typing in the box that owns the open list may move the list. suppress_ is held during
    // LISTCHANGE, which gets both controls, so that changes it raises do not come back in here.
    if (suppress_ || pickAccount_ != k) return;
    suppress_ = true;
    LISTCHANGE(VDescLst.hWnd(), AutoAcct(k).hWnd(), VDescLst.Visible() ? 1 : 0);
    suppress_ = false;
  };
  AutoAcct.KeyDown = [this](int k, int& keyCode, int) {
    using namespace forms;
    // The movement keys are handed to the list, so the operator can walk through the sales codes
    // while the focus stays in the box.
    if (keyCode == VK_PRIOR || keyCode == VK_NEXT || keyCode == VK_END || keyCode == VK_HOME || keyCode == VK_UP ||
        keyCode == VK_DOWN) {
      TEXTDIRKEY(AutoAcct(k).hWnd(), VDescLst.hWnd(), keyCode, 4);
    }
  };
  // Serves both a click and a key press in the list. The first four characters of an item are
  // taken as the code. Setting focus back to the box brings AutoAcct_GotFocus into play, which
  // closes the pick and opens it afresh.
  const auto pickFromList = [this] {
    if (suppress_ || pickAccount_ == 0 || VDescLst.ListIndex() < 0) return;
    suppress_ = true;
    AutoAcct(pickAccount_).SetText(trimText(VDescLst.Text().substr(0, 4)));
    suppress_ = false;
    AutoAcct(pickAccount_).SetFocus();
  };
  VDescLst.Click = pickFromList;
  VDescLst.KeyPress = [pickFromList](int&) { pickFromList(); };
  // Entering any other field puts the picked code into its box; a text box is entered with
  // its whole text selected.
  for (forms::Control* c : Controls()) {
    // Control array elements have an index of 0 or more and get their handlers through the array.
    // The list is left out because entering it must not close it, and the scroll bar already has
    // its own handler.
    if (c->Index() >= 0 || c == &VDescLst || c == &VScroll1) continue;
    auto* box = dynamic_cast<forms::TextBox*>(c);
    if (!box && !dynamic_cast<forms::CheckBox*>(c) && !dynamic_cast<forms::ComboBox*>(c)) continue;
    c->GotFocus = [this, box] {
      takePickedCode();
      if (box) BKSHIGHLIGHT(box->hWnd());
    };
  }
  AutoAmt.GotFocus = [this](int k) {
    takePickedCode();
    BKSHIGHLIGHT(AutoAmt(k).hWnd());
  };
  AutoDate.GotFocus = [this](int k) {
    takePickedCode();
    BKSHIGHLIGHT(AutoDate(k).hWnd());
  };
}

// ---- lists and headings

void CustFrm::FillSalesCodeList(const SalesCodes& codes) {
  // The codes are numbered from 1 and the list rows from 0. Selecting the first row gives the list
  // a current item whenever it is not empty.
  VDescLst.Clear();
  for (std::int32_t p = 1; p <= codes.count(); ++p) VDescLst.AddItem(salesCodeItem(codes[p], " "));
  if (VDescLst.ListCount() > 0) VDescLst.SetListIndex(0);
}

// The tax number goes into the item data because unnamed rates are skipped and the row no longer
// matches it. If only rates 1 and 3 have descriptions, rate 3 is in row 2 but carries 3.
void CustFrm::fillTaxTypes() {
  const ReceivablesCfgRec c = program_.cfg();
  TaxTypeCbo.Clear();
  TaxTypeCbo.AddItem("Tax Exempt");
  TaxTypeCbo.SetItemData(0, 0);
  for (int k = 1; k <= 5; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    if (trimText(c.TaxDesc[i]).empty()) continue;
    TaxTypeCbo.AddItem(formatNumber(c.TaxRate[i], "00.000") + "% - " + c.TaxDesc[i]);
    TaxTypeCbo.SetItemData(TaxTypeCbo.NewIndex(), k);
  }
}

void CustFrm::showAutoBillHeadings() {
  const ReceivablesCfgRec c = program_.cfg();
  for (int k = 1; k <= 2; ++k) {
    std::string heading = trimText(c.AutoBillNames[static_cast<std::size_t>(k - 1)]);
    // An unnamed account still gets a heading, such as "Number 2".
    if (heading.empty()) heading = "Number " + std::to_string(k);
    forms::Label& l = AutoLbl(k);
    // A heading wider than its label loses characters from its end until it fits.
    const QFontMetrics metrics(l.hWnd()->font());
    while (heading.size() > 1 && metrics.horizontalAdvance(QString::fromLatin1(heading.c_str())) > l.hWnd()->width()) {
      heading.pop_back();
    }
    l.SetCaption(heading);
  }
}

// ---- showing

void CustFrm::setScroll(std::int32_t value) {
  // Without suppress_ the new value would run VScroll1_Change, which would load a record or switch
  // modes on its own.
  suppress_ = true;
  VScroll1.SetValue(value);
  suppress_ = false;
}

// Takes a position from 1 to the customer count. The record stays in shown_, where a save finds
// the old code and the fields that have no box, and where leave() finds the code to remember.
void CustFrm::showCustomer(std::int32_t position) {
  position_ = position;
  ARGETCUST(position - 1, shown_);
  suppress_ = true;
  Name1Txt.SetText(rtrimText(shown_.NameLine1));
  Name2Txt.SetText(rtrimText(shown_.NameLine2));
  StreetTxt.SetText(rtrimText(shown_.Street));
  CityStTxt.SetText(rtrimText(shown_.CityStateZip));
  MemoTxt.SetText(rtrimText(shown_.CustomerMemo));
  EMailTxt.SetText(rtrimText(shown_.EmailAddress));
  EMailCk.SetValue(shown_.EmailStatements == 1 ? 1 : 0);
  CodeTxt.SetText(rtrimText(shown_.Code));
  BalFwdTxt.SetText(amountText(shown_.BalanceForward));
  LateTxt.SetText(shown_.LateChargeRate > 0 ? formatNumber(shown_.LateChargeRate, "0.00#") : "");
  const std::string* codes[] = {&shown_.AutoSalesCode1, &shown_.AutoSalesCode2};
  const Currency amounts[] = {shown_.AutoAmount1, shown_.AutoAmount2};
  const std::int16_t days[] = {shown_.AutoDay1, shown_.AutoDay2};
  for (int k = 1; k <= 2; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    // A blank sales code means the account is not billed, so its amount and day are left blank too
    // instead of showing 0.00 and 0.
    const bool billed = !trimText(*codes[i]).empty();
    AutoAmt(k).SetText(billed ? amountText(amounts[i]) : "");
    AutoAcct(k).SetText(billed ? trimText(*codes[i]) : "");
    AutoDate(k).SetText(billed ? std::to_string(days[i]) : "");
  }
  suppress_ = false;
  CmdSave.SetEnabled(!trimText(CodeTxt.Text()).empty());
  MsgLbl.SetCaption("Customer " + std::to_string(position) + " of " + std::to_string(program_.CustomerCount));
  // The tax type is matched by item data, not by row. If its rate has lost its description there
  // is no match: Tax Exempt is selected, the operator is told, and a save from then on stores type
  // 0.
  int chosen = -1;
  for (int i = 0; i < TaxTypeCbo.ListCount(); ++i) {
    if (TaxTypeCbo.ItemData(i) == shown_.TaxType) chosen = i;
  }
  TaxTypeCbo.SetListIndex(std::max(chosen, 0));
  if (chosen < 0) shell::ShowMsg("Previous tax type not valid.", 3, 0, 1, true);
}

// Prepares the boxes for the next new customer. It is used on entering add mode and again after
// each new customer is saved, so several can be typed in a row.
void CustFrm::clearForNew() {
  suppress_ = true;
  for (forms::TextBox* b : {&Name1Txt, &Name2Txt, &StreetTxt, &CityStTxt, &MemoTxt, &EMailTxt, &CodeTxt, &LateTxt}) {
    b->SetText("");
  }
  for (int k = 1; k <= 2; ++k) {
    AutoAmt(k).SetText("");
    AutoAcct(k).SetText("");
    AutoDate(k).SetText("");
  }
  BalFwdTxt.SetText("0.00");
  EMailCk.SetValue(0);
  suppress_ = false;
  CmdSave.SetEnabled(false);
  // Row 0 is Tax Exempt, so a new customer starts with the first named rate, or exempt if none is
  // named.
  TaxTypeCbo.SetListIndex(TaxTypeCbo.ListCount() > 1 ? 1 : 0);
  // Nothing of the customer shown before may stay behind, because leave() takes the code to
  // remember from here.
  shown_ = CustomerRec{};
  adding_ = true;
  MsgLbl.SetCaption("Adding a New Customer");
  Name1Txt.SetFocus();
}

// Ends on the last customer. A caller that wants another one, as VScroll1_Change does, must set
// the scroll bar and show it afterwards.
void CustFrm::toBrowsing() {
  adding_ = false;
  CmdAdd.SetCaption("&Add");
  for (forms::CommandButton* b : {&CmdFind, &CmdDelete, &CmdTotal}) b->SetEnabled(true);
  SetCaption(captionFor(false));
  setScroll(program_.CustomerCount);
  showCustomer(program_.CustomerCount);
}

void CustFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  active_ = true;
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kCustWidth) / 2), 0, kCustWidth, kCustHeight);
  changed_ = false;
  if (forms::MenuItem* item = customersItem()) item->SetEnabled(false);
  g.ActiveScreen = "Cus";
  // Headings and tax types are read again on each activation, since the configuration may have
  // changed meanwhile. The tax list must be filled before showCustomer looks for the record's type
  // in it.
  showAutoBillHeadings();
  fillTaxTypes();
  SetCaption(captionFor(false));
  const std::int32_t count = program_.CustomerCount;
  suppress_ = true;
  // A page step is about a tenth of the list and never 0: 250 customers give 26, none gives 1. The
  // extra position at the end is the one that starts a new customer.
  VScroll1.SetLargeChange((count + 10) / 10);
  VScroll1.SetMax(count + 1);
  suppress_ = false;
  if (count > 0) {
    adding_ = false;
    CmdAdd.SetCaption("&Add");
    for (forms::CommandButton* b : {&CmdFind, &CmdDelete, &CmdTotal}) b->SetEnabled(true);
    // Returns to the customer last shown. The lookup gives an index from 0, or a negative number
    // when the code is not found, and then the last customer is shown.
    const std::int32_t at = ARCUSTARRAYPOS(program_.LastCustomerCode);
    const std::int32_t position = at >= 0 ? at + 1 : count;
    setScroll(position);
    showCustomer(position);
    VScroll1.SetFocus();
  } else {
    // With no customers there is nothing to browse, and CmdAdd_Click stays in add mode because it
    // switches back only when the count is above 0.
    CmdAdd_Click();
  }
  shell::BusyOff();
}

// ---- picking an auto-bill sales code

void CustFrm::showPickList(int account) {
  // From here on pickAccount_ marks the list as open for this account, until takePickedCode resets
  // it.
  pickAccount_ = account;
  forms::TextBox& box = AutoAcct(account);
  VDescLst.Move(AutoFrame.Left() + AutoFrame.Width() + shell::ScaledTwips(*this, 60),
                AutoFrame.Top() + box.Top(), shell::ScaledTwips(*this, 3300), shell::ScaledTwips(*this, 1230));
  VDescLst.SetVisible(true);
  VDescLst.ZOrder(0);
  BKSHIGHLIGHT(box.hWnd());
}

void CustFrm::AutoAcct_GotFocus(int account) {
  // Closes the other account's pick first, since both accounts share one list.
  takePickedCode();
  forms::TextBox& box = AutoAcct(account);
  std::string text = box.Text();
  if (!text.empty()) {
    const int found = FINDLBFIRST(VDescLst.hWnd(), text);
    // A code missing from the list is cleared and a save is started at once. recordFromBoxes then
    // sees a blank account and stores no code, amount or day for it.
    if (found < 0) {
      suppress_ = true;
      box.SetText("");
      suppress_ = false;
      CmdSave_Click();
      return;
    }
    suppress_ = true;
    VDescLst.SetListIndex(found);
    VDescLst.SetTopIndex(found);
    // The box may hold only the start of a code; it takes the full code of the row that was found.
    box.SetText(trimText(VDescLst.List(found).substr(0, 4)));
    suppress_ = false;
  }
  showPickList(account);
}

// Finishes an open pick by writing the selected row's code to its box and hiding the list. The
// commands call it before they read or replace the boxes, and calling it with no pick open does
// nothing.
void CustFrm::takePickedCode() {
  if (pickAccount_ == 0) return;
  forms::TextBox& box = AutoAcct(pickAccount_);
  // An emptied box stays empty even though the list still has a selected row; this is how the
  // operator turns an account's billing off.
  if (!trimText(box.Text()).empty() && VDescLst.ListIndex() >= 0) {
    suppress_ = true;
    box.SetText(trimText(VDescLst.Text().substr(0, 4)));
    suppress_ = false;
  }
  // Reset before the list is hidden, so a focus event raised by the hiding finds no pick to
  // finish.
  pickAccount_ = 0;
  VDescLst.SetVisible(false);
}

// ---- commands

void CustFrm::CmdAdd_Click() {
  takePickedCode();
  // At the limit the operator is warned and put back to browsing, whichever mode the form was in.
  if (program_.CustomerCount >= kMostCustomers) {
    MAXWARN();
    toBrowsing();
    return;
  }
  // While adding, the same button reads Browse and leads back. With no customers on file it falls
  // through and clears the boxes again.
  if (adding_ && program_.CustomerCount > 0) {
    toBrowsing();
    return;
  }
  CmdAdd.SetCaption("&Browse");
  for (forms::CommandButton* b : {&CmdFind, &CmdDelete, &CmdTotal}) b->SetEnabled(false);
  SetCaption(captionFor(true));
  // Puts the scroll bar on the position after the last customer, matching add mode.
  setScroll(program_.CustomerCount + 1);
  clearForNew();
}

// Reacts only to the operator's own scrolling. The position is read before toBrowsing, which moves
// the bar to the last customer, and is then set again.
void CustFrm::VScroll1_Change() {
  if (suppress_ || shellGlobals().IsBusy) return;
  takePickedCode();
  const std::int32_t position = VScroll1.Value();
  if (position > program_.CustomerCount) {
    // CmdAdd_Click is a toggle, so calling it while already adding would switch back to browsing.
    if (!adding_) CmdAdd_Click();
    return;
  }
  if (adding_) toBrowsing();
  setScroll(position);
  showCustomer(position);
}

// Fields without a box keep the values of the record passed in: shown_ for a change, an empty
// record for a new customer.
CustomerRec CustFrm::recordFromBoxes(CustomerRec rec) {
  rec.NameLine1 = Name1Txt.Text();
  rec.NameLine2 = Name2Txt.Text();
  rec.Street = StreetTxt.Text();
  rec.CityStateZip = CityStTxt.Text();
  rec.Code = CodeTxt.Text();
  rec.CustomerMemo = MemoTxt.Text();
  rec.BalanceForward = amountOf(BalFwdTxt.Text());
  rec.LateChargeRate = static_cast<float>(val(LateTxt.Text()));
  rec.EmailAddress = ltrimText(EMailTxt.Text());
  rec.EmailStatements = EMailCk.Value() == 1 ? 1 : 0;
  rec.TaxType = static_cast<std::int16_t>(TaxTypeCbo.ListIndex() >= 0 ? TaxTypeCbo.ItemData(TaxTypeCbo.ListIndex()) : 0);
  std::string* codes[] = {&rec.AutoSalesCode1, &rec.AutoSalesCode2};
  Currency* amounts[] = {&rec.AutoAmount1, &rec.AutoAmount2};
  std::int16_t* days[] = {&rec.AutoDay1, &rec.AutoDay2};
  for (int k = 1; k <= 2; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const Currency amount = amountOf(AutoAmt(k).Text());
    // An account is stored only with both a code and an amount other than zero; otherwise all
    // three of its fields are cleared, so no half-filled entry is kept.
    if (!trimText(AutoAcct(k).Text()).empty() && amount != Currency()) {
      *codes[i] = AutoAcct(k).Text();
      *amounts[i] = amount;
      // A blank or zero day becomes 1, so a billed account has a day of the month.
      const int day = static_cast<int>(val(AutoDate(k).Text()));
      *days[i] = static_cast<std::int16_t>(day == 0 ? 1 : day);
    } else {
      codes[i]->clear();
      *amounts[i] = Currency();
      *days[i] = 0;
    }
  }
  return rec;
}

// Checks the code, then either appends a new record and stays in add mode, or rewrites the current
// one and shows it again. A refused code leaves the boxes filled and puts the focus on the code
// box.
void CustFrm::CmdSave_Click() {
  takePickedCode();
  const std::string code = CodeTxt.Text();
  if (trimText(code).empty()) {
    QApplication::beep();
    CodeTxt.SetFocus();
    return;
  }
  const std::int32_t owner = ARCUSTARRAYPOS(code);
  // A new customer may not use any code already on file; an existing one may keep its own. At
  // position 5 the customer's own index is 4, so a lookup result of 4 passes and 7 is refused.
  if (owner >= 0 && (adding_ || owner != position_ - 1)) {
    shell::ShowMsg("Customer Code: " + trimText(code) + "\nhas already been used.", 3);
    CodeTxt.SetText(rtrimText(code));
    CodeTxt.SetFocus();
    BKSHIGHLIGHT(CodeTxt.hWnd());
    return;
  }
  shell::BusyOn();
  const std::string dataPath = shellGlobals().DataPath;
  if (adding_) {
    if (program_.CustomerCount >= kMostCustomers) {
      shell::BusyOff();
      // CmdAdd_Click meets the same limit, gives the warning and returns to browsing.
      CmdAdd_Click();
      return;
    }
    ++program_.CustomerCount;
    suppress_ = true;
    // The maximum is raised before the value, which would otherwise lie beyond the range. The bar
    // ends up on the next new customer.
    VScroll1.SetMax(program_.CustomerCount + 1);
    VScroll1.SetValue(program_.CustomerCount + 1);
    suppress_ = false;
    // The boxes must be read before clearForNew empties them.
    CustomerRec rec = recordFromBoxes(CustomerRec{});
    ARPUTNEWCUST(rec);
    clearForNew();
  } else {
    CustomerRec rec = recordFromBoxes(shown_);
    // shown_ still holds the code as it was loaded. Transactions in the kept periods refer to
    // customers by code, so a changed code has to be carried through them.
    if (fixedText(rec.Code, 10) != fixedText(shown_.Code, 10)) {
      // The transaction file is closed while the periods are rewritten and opened again before any
      // error is shown, so the program has it open either way.
      program_.TransFile.close();
      const FileError err = renameCustomerInPeriods(
          dataPath, program_.cfg().PeriodsToKeep, shown_.Code, rec.Code, [this](int period, int percent) {
            // Period 0 is shown without a number, and a negative percentage means there is none to
            // show. The label is refreshed directly because the save keeps the event loop waiting.
            std::string text = period == 0 ? "Updating ... " : "Updating Period " + std::to_string(period) + " ... ";
            if (percent >= 0) text += std::to_string(percent) + " %";
            MsgLbl.SetCaption(text);
            MsgLbl.Refresh();
          });
      program_.OpenTransFile();
      if (err) shell::ShowFileError(err);
    }
    ARPUTOLDCUST(position_ - 1, rec, program_.CustomerCount, -1);
    // The record is looked up again by its code, since a new code can give it another place in the
    // order.
    const std::int32_t position = ARCUSTARRAYPOS(rec.Code) + 1;
    setScroll(position);
    showCustomer(position);
    VScroll1.SetFocus();
  }
  // Tells leave() to rebuild the customer lists.
  changed_ = true;
  shell::BusyOff();
}

void CustFrm::CmdDelete_Click() {
  takePickedCode();
  if (adding_ || position_ < 1) return;
  // The record is read again so the test uses the stored balance, not what was typed in the box.
  ARGETCUST(position_ - 1, shown_);
  const ReceivablesCfgRec c = program_.cfg();
  if (shown_.BalanceForward != Currency() ||
      customerHasActivity(shellGlobals().DataPath, c.PeriodBack, shown_.Code)) {
    shell::ShowMsg("This customer has a balance or current activity and cannot be deleted.", 3, 0, 1, true);
    return;
  }
  if (shell::ShowMsg("Delete this Customer?", 0, 0, 0) != 1) return;
  // The form takes no input while the record is being removed and the count and scroll range
  // change.
  setEnabled(false);
  shell::BusyOn();
  --program_.CustomerCount;
  ARDELETECUSTOMER(position_ - 1);
  suppress_ = true;
  VScroll1.SetMax(program_.CustomerCount + 1);
  suppress_ = false;
  changed_ = true;
  shell::BusyOff();
  setEnabled(true);
  if (program_.CustomerCount == 0) {
    CmdAdd_Click();
    return;
  }
  // The customer after the deleted one moves into its position. After deleting number 8 of 8 the
  // minimum gives 7, the new last one.
  const std::int32_t position = std::min(position_, program_.CustomerCount);
  setScroll(position);
  showCustomer(position);
}

// Searches from the first customer each time, whichever one is on the screen. Both the wanted text
// and the record's fields are put in capitals before comparing.
void CustFrm::CmdFind_Click() {
  takePickedCode();
  shell::InputRequest ask;
  ask.prompt = "Enter all or part of the customer's name, code, e-mail, or phone/memo.\n\n\nFIND is not case-sensitive.";
  ask.maxLength = 32;
  ask.upperCase = true;
  const std::string wanted = upperText(program_.AskInput(ask));
  if (wanted.empty()) return;
  shell::BusyOn();
  for (std::int32_t p = 1; p <= program_.CustomerCount; ++p) {
    CustomerRec c;
    ARGETCUST(p - 1, c);
    const std::string text = c.NameLine1 + c.NameLine2 + c.Code + c.CustomerMemo + c.EmailAddress;
    if (upperText(text).find(wanted) == std::string::npos) continue;
    setScroll(p);
    showCustomer(p);
    // Any answer other than 1 stops the search and leaves the customer found on the screen.
    if (shell::ShowMsg("Continue searching?", 0, 0, 0) != 1) {
      shell::BusyOff();
      return;
    }
  }
  shell::BusyOff();
  setScroll(program_.CustomerCount);
  showCustomer(program_.CustomerCount);
  shell::ShowMsg("End of list", 3);
}

void CustFrm::CmdTotal_Click() {
  takePickedCode();
  // Totals need at least one customer and one transaction; otherwise the focus just goes to the
  // first name box.
  if (program_.CustomerCount > 0 && program_.TransactionCount() >= 1) {
    program_.ShowCustomerTotals(CodeTxt.Text());
    VScroll1.SetFocus();
  } else {
    Name1Txt.SetFocus();
  }
}

// Reached by Ctrl+Z and asks twice, since it affects all customers. The data files are closed
// before the clearing and loaded again afterwards, whatever the result.
void CustFrm::clearAllBalances() {
  const std::string question =
      "Click YES to clear the balance and history for ALL customers or click NO to cancel.";
  if (shell::ShowMsg(question, 0, 0, 0, true) != 1) return;
  if (shell::ShowMsg(question + "\n\n\nWARNING: This cannot be undone!", 0, 0, 0, true) != 1) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ARCLOSEFILES();
  program_.CloseDataFiles();
  // The namespace is needed because the member function of the same name hides the free one.
  const ClearAllResult done = receivables::clearAllBalances(shellGlobals().DataPath);
  QApplication::restoreOverrideCursor();
  if (!done.undeleted.empty()) {
    shell::ShowMsg(undeletedFilesMessage(done.undeleted), 3, 2);
  } else {
    if (done.error) shell::ShowFileError(done.error);
    // The period setting goes back to 0 only when no file was left undeleted; otherwise the
    // configuration keeps its value.
    ReceivablesCfgRec c = program_.cfg();
    c.PeriodBack = 0;
    program_.setCfg(c);
    program_.saveConfig();
  }
  program_.LoadAllData(true);
  if (program_.CustomerCount > 0) {
    // The reload may have changed the count. std::clamp needs a lower bound no greater than the
    // upper, which the test for at least one customer ensures.
    const std::int32_t position = std::clamp(VScroll1.Value(), 1, program_.CustomerCount);
    setScroll(position);
    showCustomer(position);
  }
}

// ---- keys and leaving

void CustFrm::Form_KeyDown(int& keyCode, int shift) {
  // Ctrl+Z does not undo typing on this form; it starts the clearing of all balances. The key is
  // zeroed so it is not handled further.
  if (keyCode == 'Z' && (shift & forms::kCtrlMask)) {
    keyCode = 0;
    clearAllBalances();
    return;
  }
  shell::CalculatorOnKeyDown(keyCode, *this);
}

// "+" moves to the next field and Esc to the previous one. Both are consumed, so a "+" can't be
// typed into a box.
void CustFrm::Form_KeyPress(int& keyAscii) {
  if (keyAscii == '+') {
    keyAscii = 0;
    shell::SendNavKey("TAB");
  } else if (keyAscii == 27) {
    keyAscii = 0;
    shell::SendNavKey("SHIFTTAB");
  }
}

// Runs for deactivation and for unloading, which can follow one another; active_ lets the work
// happen once per activation. The customer lists are refilled only after a change, since that
// takes a reading label.
void CustFrm::leave() {
  if (!active_) return;
  active_ = false;
  takePickedCode();
  program_.LastCustomerCode = shown_.Code;
  if (changed_) {
    shell::ShowReadingLabel(true);
    program_.FillCustomerLists();
    shell::ShowReadingLabel(false);
  }
  if (forms::MenuItem* item = customersItem()) item->SetEnabled(true);
  shellGlobals().ActiveScreen.clear();
}

void CustFrm::Form_Deactivate() { leave(); }

void CustFrm::Form_Unload(int& /*cancel*/) { leave(); }

// The close box does not unload the form: the close is cancelled and the background screen is
// shown instead. Other reasons for unloading go ahead and reach leave() through Form_Unload.
void CustFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

}  // namespace brisko::receivables
