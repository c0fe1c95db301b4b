/*
 * Shows the payables configuration for editing and writes it back when the screen is left.
 * Form_Load copies the record into the boxes; storeFields takes a fresh copy, overwrites the
 * fields shown here and hands it on to be saved. The check type is the exception, going into the
 * shared configuration as soon as it is chosen. One account list serves the three account boxes:
 * its Tag names the box being served, and suppress_ keeps texts and selections set by code from
 * acting like the user's. The left_ flag lets each visit store once, however the form goes away.
 */
#include "payables/cfg_frm.h"

#include <QtWidgets/QApplication>
#include <array>

#include "library/checks/micr_routines.h"
#include "library/lists/list_routines.h"
#include "library/password/password_action.h"
#include "payables/payables_program.h"
#include "payables/screen_layout.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/micr_commands.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::shellGlobals;

namespace {

constexpr int kCfgWidth = 9420;
constexpr int kCfgListHeight = 840;

// The option boxes: index, caption, frame row (0 the printing frame, 1 the general one).
struct Option {
  int index;
  const char* caption;
  int frame;
};
// Rows appear on the screen in this order, while the index alone decides which field is stored, so
// reordering rows does not change the saved configuration.
constexpr Option kOptions[] = {
    {6, "Print Account Number / Memo on Checks", 0},
    {1, "Print Account Numbers on Check Listing", 0},
    {0, "Print Addresses && Balances on Vendor List", 0},
    {3, "Select Starting && Ending Dates for Check && Invoice Listings", 0},
    {4, "Post to KVGL Using Accrual Accounting", 1},
    {2, "Do Not Read Paychecks from KVPR", 1},
    {5, "Invoices: Enter Number of Days Until Due", 1},
    {7, "Automatically Backup Data Files", 1},
    {8, "Use Fixed Decimal Position", 1},
};

// Returning a reference lets Form_Load read and storeFields write through one mapping. An index
// without its own case lands on FixedDecimal, so a new option needs a case here as well as a row
// in kOptions.
std::int16_t& optionField(PayablesCfgRec& c, int index) {
  switch (index) {
    case 0: return c.PrintVendorAddresses;
    case 1: return c.PrintCheckListAccounts;
    case 2: return c.NoPaycheckImport;
    case 3: return c.SelectListDates;
    case 4: return c.AccrualPosting;
    case 5: return c.DaysUntilDue;
    case 6: return c.PrintMemoOnChecks;
    case 7: return c.AutoBackup;
    default: return c.FixedDecimal;
  }
}

// Expects 7 to 9, the indexes of the Acct boxes; whatever is neither 7 nor 8 gives the payroll
// account.
std::string& accountField(PayablesCfgRec& c, int index) {
  return index == 7 ? c.CashAccount : index == 8 ? c.PayablesAccount : c.PayrollAccount;
}

// The entry's account without trailing blanks.
std::string accountOf(const std::string& entry) { return rtrimText(accountOfEntry(entry)); }

}  // namespace

// The position in the table is the stored check type, so entries must keep their places. A value
// such as 20 is first brought to 4 and gives "845L (Jet/Laser)".
const char* checkTypeCaption(int type) {
  static const char* const kCaptions[kCheckTypes] = {
      "602",           "817",           "764L (Jet/Laser)", "845",
      "845L (Jet/Laser)", "9020 or 12520", "9024 or 12524",  "9025 or 12525",
      "9027 (Jet/Laser)", "9039 (Jet/Laser)", "9215",         "9209 (Jet/Laser)",
      "Intuit\xAE #785", "157L - MICR",   "163L - MICR",      "482L - MICR"};
  return kCaptions[shownCheckType(type)];
}

int shownCheckType(int stored) { return stored >= 0 && stored < kCheckTypes ? stored : 4; }

// Creates, places and wires the controls but loads no values. Until Form_Load has run, left_ is
// still true, so leave() cannot store empty boxes over the configuration.
CfgFrm::CfgFrm(PayablesProgram& program, QWidget* workArea)
    : forms::Form("CfgFrm", workArea),
      Lbl(this, "Lbl"),
      Name1Txt(this, "Name1Txt"),
      Name2Txt(this, "Name2Txt"),
      StreetTxt(this, "StreetTxt"),
      CityStTxt(this, "CityStTxt"),
      IDNumTxt(this, "IDNumTxt"),
      CkTypeBox(this, "CkTypeBox", -1, forms::ComboBox::vbComboDropdownList),
      AcctFrm(this, "AcctFrm"),
      Acct(this, "Acct"),
      PrintFrm(this, "PrintFrm"),
      OptFrm(this, "OptFrm"),
      Check(this, "Check"),
      CmdSave(this, "CmdSave"),
      CmdPrinter(this, "CmdPrinter"),
      CmdPassword(this, "CmdPassword"),
      CmdMicrSetup(this, "CmdMicrSetup"),
      CmdMicrTest(this, "CmdMicrTest"),
      CmdHelp(this, "CmdHelp"),
      CfgCoaLst(this, "CfgCoaLst"),
      program_(program) {
  SetCaption("Configuration");
  SetKeyPreview(true);
  const std::pair<forms::TextBox*, const char*> boxes[] = {
      {&Name1Txt, "Company Name Line 1"}, {&Name2Txt, "Company Name Line 2"}, {&StreetTxt, "Address"},
      {&CityStTxt, "City, State, & Zip"}, {&IDNumTxt, "Federal ID Number"}};
  // Five boxes 360 apart run from 240 to 1680 and leave top at 2040 for the check type.
  int top = 240;
  for (auto [box, caption] : boxes) {
    addLabel(Lbl, nullptr, caption, 240, top + 30, 2100);
    placeBox(*box, nullptr, 2400, top, box == &IDNumTxt ? 1500 : 3360, box == &IDNumTxt ? 12 : 32);
    top += 360;
  }
  addLabel(Lbl, nullptr, "Check Type", 240, top + 45, 2100);
  CkTypeBox.Move(2400, top, 2700, 315);
  for (int i = 0; i < kCheckTypes; ++i) CkTypeBox.AddItem(checkTypeCaption(i));

  AcctFrm.SetCaption("KVGL Account Numbers");
  AcctFrm.Move(5880, 120, 3300, 1380);
  static const char* const kAccountCaptions[] = {"Cash in Bank", "Accts Payable", "Payroll"};
  for (int j = 0; j < 3; ++j) {
    addLabel(Lbl, &AcctFrm, kAccountCaptions[j], 180, 330 + 360 * j, 1680);
    // Loading at 7 + j gives the boxes the indexes accountField expects; the length of 4 matches
    // what storeFields keeps.
    placeBox(Acct.Load(7 + j), &AcctFrm, 1920, 300 + 360 * j, 900, 4);
  }

  PrintFrm.SetCaption("Report and Check Printing Options");
  PrintFrm.Move(240, 2520, 8940, 1440);
  OptFrm.SetCaption("General Options");
  OptFrm.Move(240, 4080, 8940, 1200);
  int rows[2] = {0, 0};
  for (const Option& o : kOptions) {
    forms::CheckBox& box = Check.Load(o.index);
    putInto(box, o.frame == 0 ? PrintFrm : OptFrm);
    box.SetCaption(o.caption);
    const int row = rows[o.frame]++;
    // The general options stand in two columns of three and two.
    const int column = o.frame == 1 && row >= 3 ? 1 : 0;
    // The fourth general option has row 3, so it moves to column 1 and back to the first line:
    // left 180 + 4380 = 4560, top 300. The printing options stay in column 0, their fourth at 300
    // + 855 = 1155.
    box.Move(180 + 4380 * column, 300 + 285 * (row - 3 * column), o.frame == 0 ? 8580 : 4200, 255);
  }

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},          {&CmdPrinter, "&Printer Setup"},   {&CmdPassword, "Pass&word"},
      {&CmdMicrSetup, "&MICR Setup"}, {&CmdMicrTest, "MICR &Test Print"}, {&CmdHelp, "&Help"}};
  int b = 0;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(240 + 1500 * b, 5400, 1440, 375);
    ++b;
  }
  CfgCoaLst.Move(5880, 1560, 3300, kCfgListHeight);
  // The list stays hidden until an account box gets the focus.
  CfgCoaLst.SetVisible(false);
  CfgCoaLst.SetTabStop(false);

  Name1Txt.Change = [this] {
    if (!suppress_) shell::SetMainCaption(Name1Txt.Text());
  };
  // Entering a field that takes no account finishes the pick and hides the list. The list itself
  // must not do this, as clearing its Tag would leave CfgCoaLst_Pick without a box to fill.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Name1Txt, &Name2Txt, &StreetTxt, &CityStTxt,
                                                                   &IDNumTxt, &CkTypeBox}) {
    c->GotFocus = [this] { CloseAccountList(true); };
  }
  Check.GotFocus = [this](int) { CloseAccountList(true); };
  Acct.GotFocus = [this](int index) { Acct_GotFocus(index); };
  Acct.Change = [this](int index) {
    if (!suppress_ && CfgCoaLst.Visible()) LISTCHANGE(CfgCoaLst.hWnd(), Acct(index).hWnd(), 0);
  };
  Acct.KeyDown = [this](int index, int& keyCode, int) { Acct_KeyDown(index, keyCode); };
  // A selection made by code while suppress_ is set does not count as a pick.
  CfgCoaLst.Click = [this] {
    if (!suppress_) CfgCoaLst_Pick();
  };
  // Whatever key is pressed in the list picks the selected entry; Enter is also cleared so that it
  // goes no further.
  CfgCoaLst.KeyPress = [this](int& keyAscii) {
    if (keyAscii == 13) keyAscii = 0;
    CfgCoaLst_Pick();
  };
  CkTypeBox.Click = [this] { CkTypeBox_Click(); };
  CmdSave.Click = [] { shell::CfgSave_Click(); };
  CmdPrinter.Click = [] { shell::PrinterSetup_Click(); };
  CmdPassword.Click = [this] {
    shell::ShellGlobals& g = shellGlobals();
    PWDACTION(this, g.PasswordFile, g.ProgramId, 2, g.ClientName);
  };
  CmdMicrSetup.Click = [this] { CmdMicrSetup_Click(); };
  CmdMicrTest.Click = [] { shell::PrintMicrTestCheck(); };
  CmdHelp.Click = [] { shell::CfgHelp_Click(); };
}

void CfgFrm::Form_Load() {
  shell::SetupChildForm(*this);
  setEnabled(true);
  shell::OpenFrm& main = shell::mainWindow();

  PayablesCfgRec c = program_.cfg();
  // Kept for storeFields, which compares it with the account on leaving.
  cashAccount_ = c.CashAccount;
  // Without this, filling Name1Txt would set the main window's caption, and filling the boxes
  // would run their handlers.
  suppress_ = true;
  Name1Txt.SetText(rtrimText(c.CompanyName1));
  Name2Txt.SetText(rtrimText(c.CompanyName2));
  StreetTxt.SetText(rtrimText(c.CompanyAddress));
  CityStTxt.SetText(rtrimText(c.CompanyCityStZip));
  IDNumTxt.SetText(rtrimText(c.FederalIdNumber));
  for (int i = 7; i <= 9; ++i) Acct(i).SetText(rtrimText(accountField(c, i)));
  for (const Option& o : kOptions) Check(o.index).SetValue(optionField(c, o.index) != 0 ? 1 : 0);

  CfgCoaLst.Clear();
  auto listAccounts = [this] {
    const shell::Chart& chart = program_.state.chart;
    // Accounts are read from slot 1 up to and including ChartCount. Each entry starts with the
    // account, which accountOf later takes back out of the text.
    for (int i = 1; i <= chart.ChartCount; ++i) {
      const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
      if (a.isEntryAccount()) CfgCoaLst.AddItem(a.Account + " " + rtrimText(a.Description));
    }
  };
  listAccounts();
  // With no entry account in the chart the program is asked to add one, and the list is filled
  // again so that the boxes have something to offer.
  if (CfgCoaLst.ListCount() == 0) {
    program_.AddUnidentifiedAccount();
    listAccounts();
  }
  suppress_ = false;
  // Choosing the form stores it at once; a stored value outside the list becomes form 4.
  CkTypeBox.SetListIndex(shownCheckType(c.CheckType));
  // Called directly so that the tooltip and the stored type are set whether or not setting the
  // index raises a click.
  CkTypeBox_Click();
  CfgCoaLst.SetTag("");

  if (forms::MenuItem* item = main.FindMenu("Configure")) item->SetEnabled(false);
  // From here on, leaving the form stores its fields.
  left_ = false;
  shell::BusyOff();
  designSize(*this, kCfgWidth);
}

void CfgFrm::Acct_GotFocus(int index) {
  // Must come before the Tag changes: it completes the previously served box, and with the new
  // index already set it would write the old selection into this box.
  CloseAccountList(false);
  CfgCoaLst.SetTag(std::to_string(index));
  forms::TextBox& box = Acct(index);
  std::string text = box.Text();
  int found = FINDLBFIRST(CfgCoaLst.hWnd(), text);
  // A text without a match selects the first entry, whose account then replaces the text. An empty
  // list fails the next test and leaves the box as it was.
  if (found < 0) found = 0;
  suppress_ = true;
  if (found < CfgCoaLst.ListCount()) {
    CfgCoaLst.SetTopIndex(found);
    CfgCoaLst.SetListIndex(found);
  }
  CfgCoaLst.SetVisible(true);
  if (CfgCoaLst.ListIndex() >= 0) box.SetText(accountOf(CfgCoaLst.Text()));
  suppress_ = false;
  // With the whole account selected, typing replaces it.
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.Text().size()));
}

void CfgFrm::Acct_KeyDown(int index, int& keyCode) {
  if (!movesPickList(keyCode)) return;
  // The key can change both the selection and the text; neither change may come back through the
  // Click or Change handlers.
  suppress_ = true;
  TEXTDIRKEY(Acct(index).hWnd(), CfgCoaLst.hWnd(), keyCode, 4);
  suppress_ = false;
}

void CfgFrm::CfgCoaLst_Pick() {
  const std::string& tag = CfgCoaLst.Tag();
  // Without a served box or a selected entry there is nothing to copy, and stoi needs a number.
  if (tag.empty() || CfgCoaLst.ListIndex() < 0) return;
  forms::TextBox& box = Acct(std::stoi(tag));
  suppress_ = true;
  box.SetText(accountOf(CfgCoaLst.Text()));
  suppress_ = false;
  // Returning the focus runs Acct_GotFocus, which finds the same account again and selects its
  // text.
  box.SetFocus();
}

// The selected entry wins over what was typed in the box. Once hiding has cleared the Tag, further
// calls copy nothing.
void CfgFrm::CloseAccountList(bool hide) {
  const std::string tag = CfgCoaLst.Tag();
  if (!tag.empty() && CfgCoaLst.ListIndex() >= 0) {
    suppress_ = true;
    Acct(std::stoi(tag)).SetText(accountOf(CfgCoaLst.Text()));
    suppress_ = false;
  }
  if (hide) {
    CfgCoaLst.SetVisible(false);
    CfgCoaLst.SetTag("");
  }
}

void CfgFrm::CkTypeBox_Click() {
  const int type = CkTypeBox.ListIndex();
  // Nothing selected gives -1, which must not be stored as a type.
  if (type < 0) return;
  CkTypeBox.SetToolTipText(shell::checkTypeToolTip(type));
  shellGlobals().Config.setInteger(shell::CfgInt::CheckType, static_cast<std::int16_t>(type));
}

void CfgFrm::CmdMicrSetup_Click() {
  shell::ShellGlobals& g = shellGlobals();
  const PayablesCfgRec c = program_.cfg();
  // The company lines come from the boxes, since edits reach the configuration only on leaving;
  // the type, margin and printer come from the stored record.
  MICRSETUP(&shell::mainWindow(), g.DataPath, g.ClientName, c.CheckType, Name1Txt.Text(), Name2Txt.Text(),
            StreetTxt.Text(), CityStTxt.Text(), c.TopMarginHalfLines, rtrimText(c.FormsPrinter));
  // Types 0 to 12 are not MICR forms, so 12 brings the message and 13 does not.
  if (c.CheckType < 13) {
    shell::ShowMsg("To print MICR checks, change the 'Check Type' to one of the MICR styles.", 3);
    CkTypeBox.SetFocus();
  }
}

void CfgFrm::storeFields() {
  // The list's account has to reach its box before the boxes are read.
  CloseAccountList(true);
  // Starting from the current record keeps the fields that have no box on this screen.
  PayablesCfgRec c = program_.cfg();
  c.CompanyName1 = ltrimText(Name1Txt.Text());
  c.CompanyName2 = ltrimText(Name2Txt.Text());
  c.CompanyAddress = ltrimText(StreetTxt.Text());
  c.CompanyCityStZip = ltrimText(CityStTxt.Text());
  c.FederalIdNumber = ltrimText(IDNumTxt.Text());
  for (int i = 7; i <= 9; ++i) accountField(c, i) = fixedText(Acct(i).Text(), 4);
  // Compares the old setting with the box, so it must run before the option loop overwrites the
  // field. Only turning the option on brings the message.
  if (c.PrintMemoOnChecks == 0 && Check(6).Value() != 0) {
    shell::ShowMsg(
        "Be sure to print a few test checks. Make sure the memo does not show through the envelope's window.", 3);
  }
  for (const Option& o : kOptions) optionField(c, o.index) = Check(o.index).Value() != 0 ? 1 : 0;
  // Without a selection the stored type stays.
  if (CkTypeBox.ListIndex() >= 0) c.CheckType = static_cast<std::int16_t>(CkTypeBox.ListIndex());
  program_.setCfg(c);
  // A failed save is reported, but the new settings are already in the program and the steps below
  // still run.
  if (const FileError err = shell::SaveConfig()) {
    shell::ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text + "\n\nThe data could not be saved.", 3);
  }
  // The bank balance is the new account's.
  if (fixedText(cashAccount_, 4) != c.CashAccount) {
    program_.SaveAllData(false);
    program_.LoadAllData(false);
  }
}

void CfgFrm::leave() {
  if (left_) return;
  // Set before storing, because a message shown by storeFields may deactivate the form and lead
  // back here.
  left_ = true;
  setEnabled(false);
  storeFields();
}

void CfgFrm::Form_Deactivate() {
  leave();
  // Unloading reaches leave() a second time, which then does nothing.
  Unload();
}

void CfgFrm::Form_QueryUnload(int& cancel, int unloadMode) { closeToBackground(cancel, unloadMode); }

void CfgFrm::Form_Unload(int& /*cancel*/) {
  // Stores the fields when the form is closed without having been deactivated first.
  leave();
  shell::CfgForm_Unload();
}

void CfgFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CfgForm_KeyDown(keyCode, *this); }

void CfgFrm::Form_KeyPress(int& keyAscii) { shell::CfgForm_KeyPress(keyAscii); }

}  // namespace brisko::payables
