/*
 * Shows the ledger's configuration for editing and writes it back when the screen is left.
 * Form_Load copies the program's LedgerCfgRec into the controls, and storeFields copies them back,
 * both through a local record that counts only once setLedgerCfg is called. Form_Deactivate is
 * where leaving stores, saves and unloads, and the close box is turned into a change of screen.
 * The bank account is checked against the chart in both directions, so a number that is not an
 * entry account is not kept.
 */
#include "ledger/cfg_frm.h"

#include <QtWidgets/QApplication>
#include <memory>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/ledger_program.h"
#include "library/password/password_action.h"
#include "runtime/bytes.h"
#include "shell/chart_store.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

constexpr int kCfgFormWidth = 9240;
constexpr int kFieldLeft = 3480;
constexpr int kFieldWidth = 5280;
constexpr int kCfgRowHeight = 390;

// Null until ShowCfgFrm first makes the screen. Unloading does not empty the holder, so the same
// object is shown again later.
std::unique_ptr<CfgFrm>& screenHolder() {
  static auto* screen = new std::unique_ptr<CfgFrm>;  // never destroyed: the window dies with the process
  return *screen;
}

// The shell's Hooks must be set and be a LedgerProgram: a cast to a reference throws std::bad_cast
// for another type.
LedgerProgram& program() { return dynamic_cast<LedgerProgram&>(*shellGlobals().Hooks); }

// Null without a main window, so the caller has to test the result.
forms::MenuItem* configureItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Configure") : nullptr;
}

// Accounts count from 1, and the loop is held to the vector's size as well as to ChartCount. The
// comparison is exact, so the number must come in already padded to four characters.
bool isEntryAccount(const std::string& account, const shell::Chart& chart) {
  for (int i = 1; i <= chart.ChartCount && i < static_cast<int>(chart.ChartAccounts.size()); ++i) {
    const LedgerCoaRec& a = chart.ChartAccounts[static_cast<std::size_t>(i)];
    if (a.isEntryAccount() && a.Account == account) return true;
  }
  return false;
}

// Ck(0) and Ck(1) are ticked for an option stored 0 and store -1 unticked; the others are
// ticked for a non-zero option and store 1 or 0.
bool invertedCheck(int index) { return index <= 1; }

}  // namespace

std::string storedBankAccount(const std::string& typed, const shell::Chart& chart) {
  // A typed "12" is looked up as "12" and two spaces. Without a match the result is four spaces
  // and not an empty string, so the field keeps its width.
  const std::string account = fixedText(typed, 4);
  return isEntryAccount(account, chart) ? account : std::string(4, ' ');
}

CfgFrm::CfgFrm(QWidget* parent)
    : forms::Form("CfgFrm", parent),
      Lbl(this, "Lbl"),
      NameTxt(this, "NameTxt"),
      IncL1Txt(this, "IncL1Txt"),
      IncL2Txt(this, "IncL2Txt"),
      IncFootTxt(this, "IncFootTxt"),
      BalL1Txt(this, "BalL1Txt"),
      BalL2Txt(this, "BalL2Txt"),
      BalFootTxt(this, "BalFootTxt"),
      BankAcctTxt(this, "BankAcctTxt"),
      Ck(this, "Ck"),
      CmdSave(this, "CmdSave"),
      CmdPrinter(this, "CmdPrinter"),
      CmdPassword(this, "CmdPassword"),
      CmdHelp(this, "CmdHelp") {
  SetCaption("Configuration");
  SetKeyPreview(true);
  struct Field {
    forms::TextBox& box;
    const char* label;
    int length;
  };
  // The order of this table sets the rows: entry i gets Lbl(i) and the i-th line from the top. The
  // loop below counts to 8 and treats entry 7 as the short account box, so a new field means
  // changing both.
  Field fields[] = {
      {NameTxt, "Name on Financial Statements", 32},
      {IncL1Txt, "Income Statement Heading Line 1", 60},
      {IncL2Txt, "Income Statement Heading Line 2", 60},
      {IncFootTxt, "Income Statement Footer", 80},
      {BalL1Txt, "Balance Sheet Heading Line 1", 60},
      {BalL2Txt, "Balance Sheet Heading Line 2", 60},
      {BalFootTxt, "Balance Sheet Footer", 80},
      {BankAcctTxt, "Bank Account Number", 4},
  };
  int top = 240;
  for (int i = 0; i < 8; ++i, top += kCfgRowHeight) {
    forms::Label& label = Lbl.Load(i);
    label.SetCaption(fields[i].label);
    label.SetAlignment(forms::Label::vbRightJustify);
    label.Move(120, top + 45, kFieldLeft - 240, 255);
    fields[i].box.SetMaxLength(fields[i].length);
    fields[i].box.Move(kFieldLeft, top, i == 7 ? 720 : kFieldWidth, 315);
  }
  static const char* const kChecks[] = {
      "Transaction Listing Printed wth Descriptions", "Chart of Accounts Printed with Balances",
      "Print Zero Balance Accounts on Statements",    "Omit Percentages from Income Statement",
      "Automatically Backup Data Files",              "Use Fixed Decimal Position"};
  // The eight rows leave top at 240 + 8 * 390 = 3360, so the check boxes start at 3480.
  top += 120;
  for (int i = 0; i < 6; ++i) {
    forms::CheckBox& box = Ck.Load(i);
    box.SetCaption(kChecks[i]);
    // The first three boxes fill the left column and the rest the right one: box 4 goes to 4800,
    // one row down (4 % 3 = 1).
    box.Move(i < 3 ? 240 : 4800, top + (i % 3) * 330, 4440, 285);
  }
  top += 3 * 330 + 240;
  struct Button {
    forms::CommandButton& button;
    const char* caption;
    int width;
  } buttons[] = {{CmdSave, "&Save", 1800},
                 {CmdPrinter, "&Printer Setup", 1800},
                 {CmdPassword, "Set or Change Pass&word", 2760},
                 {CmdHelp, "&Help", 1800}};
  int left = 240;
  // The buttons start at 240, 2160, 4080 and 6960. The last ends at 8760, in line with the right
  // edge of the text boxes (3480 + 5280).
  for (const Button& b : buttons) {
    b.button.SetCaption(b.caption);
    b.button.Move(left, top, b.width, 405);
    left += b.width + 120;
  }
  Move(0, 0, kCfgFormWidth, top + 405 + 360);

  NameTxt.Change = [this] { shell::SetMainCaption(NameTxt.Text()); };
  // The whole number is selected on entry, so typing replaces it.
  BankAcctTxt.GotFocus = [this] {
    BankAcctTxt.SetSelStart(0);
    BankAcctTxt.SetSelLength(static_cast<int>(BankAcctTxt.Text().size()));
  };
  CmdSave.Click = [] { shell::CfgSave_Click(); };
  CmdPrinter.Click = [] { shell::PrinterSetup_Click(); };
  CmdPassword.Click = [this] { CmdPassword_Click(); };
  CmdHelp.Click = [] { shell::CfgHelp_Click(); };
}

void CfgFrm::Form_Load() {
  shell::SetupChildForm(*this);
  if (forms::MenuItem* item = configureItem()) item->SetEnabled(false);
  LedgerCfgRec cfg = program().ledgerCfg();
  NameTxt.SetText(rtrimText(cfg.CompanyNameHead));
  IncL1Txt.SetText(rtrimText(cfg.IncomeHeading1));
  IncL2Txt.SetText(rtrimText(cfg.IncomeHeading2));
  IncFootTxt.SetText(rtrimText(cfg.IncomeFooter));
  BalL1Txt.SetText(rtrimText(cfg.BalanceHeading1));
  BalL2Txt.SetText(rtrimText(cfg.BalanceHeading2));
  BalFootTxt.SetText(rtrimText(cfg.BalanceFooter));
  // The stored account may have left the chart or become a title since it was saved. It is then
  // blanked in the configuration and saved at once, without waiting for the screen to be left.
  if (isEntryAccount(fixedText(cfg.BankAccount, 4), program().chart)) {
    BankAcctTxt.SetText(rtrimText(cfg.BankAccount));
  } else {
    BankAcctTxt.SetText("");
    cfg.BankAccount = std::string(4, ' ');
    program().setLedgerCfg(cfg);
    shell::SaveConfig();
  }
  // The order must match kChecks and the pointer list in storeFields, since the three are tied
  // together only by the index.
  const std::int16_t options[] = {cfg.OmitTrnDescriptions, cfg.OmitChartBalances, cfg.PrintZeroBalances,
                                  cfg.OmitPercentages,     cfg.AutoBackup,        cfg.FixedDecimal};
  for (int i = 0; i < 6; ++i) {
    const bool ticked = invertedCheck(i) ? options[i] == 0 : options[i] != 0;
    Ck(i).SetValue(ticked ? 1 : 0);
  }
}

void CfgFrm::storeFields() {
  // Starting from the current record keeps the settings that have no control on this screen.
  LedgerCfgRec cfg = program().ledgerCfg();
  // Only the company name loses its leading spaces. The headings and footers are stored as typed,
  // so spaces put in front to place a line survive.
  auto trimmed = [](const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rtrimText(text.substr(first));
  };
  cfg.CompanyNameHead = trimmed(NameTxt.Text());
  cfg.IncomeHeading1 = IncL1Txt.Text();
  cfg.IncomeHeading2 = IncL2Txt.Text();
  cfg.IncomeFooter = IncFootTxt.Text();
  cfg.BalanceHeading1 = BalL1Txt.Text();
  cfg.BalanceHeading2 = BalL2Txt.Text();
  cfg.BalanceFooter = BalFootTxt.Text();
  cfg.BankAccount = storedBankAccount(BankAcctTxt.Text(), program().chart);
  std::int16_t* options[] = {&cfg.OmitTrnDescriptions, &cfg.OmitChartBalances, &cfg.PrintZeroBalances,
                             &cfg.OmitPercentages,     &cfg.AutoBackup,        &cfg.FixedDecimal};
  for (int i = 0; i < 6; ++i) {
    // Any value other than 1 counts as unticked. For the inverted boxes, value - 1 turns 1 into 0
    // and 0 into -1.
    const int value = Ck(i).Value() == 1 ? 1 : 0;
    *options[i] = static_cast<std::int16_t>(invertedCheck(i) ? value - 1 : value);
  }
  program().setLedgerCfg(cfg);
}

void CfgFrm::Form_Deactivate() {
  storeFields();
  // The program already holds the new values at this point, so a failed save is reported and the
  // screen still unloads.
  if (FileError err = shell::SaveConfig()) shell::ShowFileError(err);
  Unload();
}

void CfgFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // The close box leaves for the background screen, which saves as leaving always does.
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void CfgFrm::Form_Unload(int& /*cancel*/) { shell::CfgForm_Unload(); }

void CfgFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CfgForm_KeyDown(keyCode, *this); }

void CfgFrm::Form_KeyPress(int& keyAscii) { shell::CfgForm_KeyPress(keyAscii); }

void CfgFrm::CmdPassword_Click() {
  shell::ShellGlobals& g = shellGlobals();
  PWDACTION(this, g.PasswordFile, g.ProgramId, 2, g.ClientName);
}

CfgFrm* cfgScreen() { return screenHolder().get(); }

void ShowCfgFrm() {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<CfgFrm>& screen = screenHolder();
  if (!screen) screen = std::make_unique<CfgFrm>(shell::mainWindow().WorkArea());
  shell::ShowScreen(*screen);
}

void UnloadCfgFrm() {
  // May be called before the screen was ever made or after it was unloaded, and then does nothing.
  if (cfgScreen() && cfgScreen()->Loaded()) cfgScreen()->Unload();
}

}  // namespace brisko::ledger
