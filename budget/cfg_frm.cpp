/*
 * Lays out the configuration screen, fills it from the shared configuration record and writes the
 * fields back when the screen is left. Form_Load arms the stored_ flag, and storeFields, reached
 * from both deactivation and unloading, clears that state on its first call so the write happens
 * once per visit. Storing also reshapes the shared budget tables, because row totals and period
 * headings depend on the fields. The heading check box is the exception: a click on it goes to the
 * record at once.
 */
#include "budget/cfg_frm.h"

#include <algorithm>
#include <cctype>

#include "budget/budget_program.h"
#include "platform/forms/menu_item.h"
#include "runtime/text.h"
#include "shell/config_screen.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::budget {

namespace {

constexpr int kCfgWidth = 7995;
constexpr int kCfgHeight = 4650;

}  // namespace

// The cap comes before the ledger's last period, so recorded data wins over the number typed. "20"
// gives 15, "4" with data up to period 7 gives 7, and "0" with no data gives 1.
int periodsFromBox(const std::string& text, int current, int lastDataPeriod) {
  const std::string digits = trimText(text);
  // The cast matters because isdigit is undefined for negative char values, which accented letters
  // can have. Requiring digits throughout also rejects signs and decimals, and so keeps stoi from
  // throwing on text that is no number.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return current;
  }
  int periods = std::stoi(digits);
  if (periods > kMaxBudgetPeriods) periods = kMaxBudgetPeriods;
  if (periods < lastDataPeriod) periods = lastDataPeriod;
  return std::max(periods, 1);
}

CfgFrm::CfgFrm(BudgetProgram& program, QWidget* workArea)
    : forms::Form("CfgFrm", workArea),
      Lbl(this, "Lbl"),
      Footer(this, "Footer"),
      MoLst(this, "MoLst", -1, forms::ComboBox::vbComboDropdownList),
      NumTxt(this, "NumTxt"),
      TitleCk(this, "TitleCk"),
      Ck(this, "Ck"),
      OtherCk(this, "OtherCk"),
      CkBack(this, "CkBack"),
      CmdSave(this, "CmdSave"),
      CmdPrinter(this, "CmdPrinter"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption("Configuration");
  SetKeyPreview(true);
  const struct {
    int index, left, top, width;
    const char* caption;
  } labels[] = {{2, 240, 405, 1500, "Report Footer"},
                {1, 2625, 915, 4500, "First Period of Accounting Year"},
                {0, 2625, 1380, 4500, "Periods Per Year (1-15)"}};
  for (const auto& l : labels) {
    forms::Label& label = Lbl.Load(l.index);
    label.SetCaption(l.caption);
    label.Move(l.left, l.top, l.width, 255);
  }
  Footer.Move(1800, 360, 5895, 285);
  Footer.SetMaxLength(80);
  MoLst.Move(1800, 840, 735, 315);
  NumTxt.Move(2160, 1320, 375, 285);
  // Two characters are enough for 15, and they keep the number well inside the range of stoi in
  // periodsFromBox.
  NumTxt.SetMaxLength(2);
  NumTxt.SetText("1");
  const std::pair<forms::CheckBox*, const char*> boxes[] = {
      {&TitleCk, "Use Numbers in Period Headings"},
      {&Ck, "Include Zero Balance Accounts"},
      {&OtherCk, "Include Other Income and Other Expenses in Totals"},
      {&CkBack, "Automatically Backup Data Files"}};
  int top = 1800;
  for (auto [box, caption] : boxes) {
    box->SetCaption(caption);
    box->Move(2340, top, 5400, 255);
    top += 360;
  }
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"}, {&CmdPrinter, "&Printer Setup"}, {&CmdHelp, "&Help"}};
  int left = 337;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(left, 3480, 2400, 495);
    left += 2400;
  }
  TitleCk.Click = [this] {
    // The flag has to reach the record before the list is refilled, as FillFirstPeriodList reads
    // it from there and not from the box.
    program_.cfg().setInteger(cfg_at::NumberedPeriodHeadings, static_cast<std::int16_t>(TitleCk.Value()));
    FillFirstPeriodList();
    // Numbered headings start from entry 1; when the box is cleared, the stored month stays
    // selected.
    if (TitleCk.Value() != 0) MoLst.SetListIndex(0);
  };
  NumTxt.GotFocus = [this] {
    NumTxt.SetSelStart(0);
    NumTxt.SetSelLength(static_cast<int>(NumTxt.Text().size()));
  };
  CmdSave.Click = [] { shell::CfgSave_Click(); };
  CmdPrinter.Click = [] { shell::PrinterSetup_Click(); };
  CmdHelp.Click = [] { shell::CfgHelp_Click(); };
}

// Rebuilds the headings in the shared tables as well as the list, so other users of PeriodHeadings
// see the change. The selection returns to the stored month, dropping a choice not yet stored.
void CfgFrm::FillFirstPeriodList() {
  BudgetCfg cfg = program_.cfg();
  buildPeriodHeadings(program_.tables, cfg.numberedHeadings(), localeMonthNames());
  MoLst.Clear();
  for (int i = 1; i <= 12; ++i) MoLst.AddItem(trimText(program_.tables.PeriodHeadings[static_cast<std::size_t>(i)]));
  // Months are stored from 1 and list entries count from 0.
  MoLst.SetListIndex(cfg.firstPeriodMonth() - 1);
}

void CfgFrm::Form_Load() {
  if (forms::MenuItem* item = shell::mainWindow().FindMenu("Configure")) item->SetEnabled(false);
  shell::SetupChildForm(*this);
  Move((shell::mainWindow().ScaleWidth() - kCfgWidth) / 2, 0, kCfgWidth, kCfgHeight);
  const BudgetCfg cfg = program_.cfg();
  Footer.SetText(rtrimText(cfg.footer()));
  NumTxt.SetText(std::to_string(cfg.integer(cfg_at::PeriodsPerYear)));
  TitleCk.SetValue(cfg.integer(cfg_at::NumberedPeriodHeadings) != 0 ? 1 : 0);
  Ck.SetValue(cfg.integer(cfg_at::IncludeZeroBalances) != 0 ? 1 : 0);
  OtherCk.SetValue(cfg.integer(cfg_at::IncludeOtherInTotals) != 0 ? 1 : 0);
  CkBack.SetValue(cfg.integer(cfg_at::AutoBackup) != 0 ? 1 : 0);
  FillFirstPeriodList();
  // The flag starts out true, so until this point storeFields returns at once and half-filled
  // fields cannot overwrite the record.
  stored_ = false;
  shell::BusyOff();
}

void CfgFrm::storeFields() {
  if (stored_) return;
  // Set before any work, so a further call during the store or the unloading that follows does
  // nothing.
  stored_ = true;
  BudgetCfg cfg = program_.cfg();
  BudgetTables& t = program_.tables;
  // Read before PeriodsPerYear is overwritten below: changePeriodCount needs the old count to find
  // the old totals.
  const int oldPeriods = cfg.periodsPerYear();
  cfg.setText(cfg_at::ReportFooter, 80, rtrimText(Footer.Text()));
  cfg.setInteger(cfg_at::IncludeZeroBalances, static_cast<std::int16_t>(Ck.Value() != 0));
  cfg.setInteger(cfg_at::NumberedPeriodHeadings, static_cast<std::int16_t>(TitleCk.Value() != 0));
  cfg.setInteger(cfg_at::IncludeOtherInTotals, static_cast<std::int16_t>(OtherCk.Value() != 0));
  cfg.setInteger(cfg_at::AutoBackup, static_cast<std::int16_t>(CkBack.Value() != 0));
  const int periods = periodsFromBox(NumTxt.Text(), oldPeriods, t.LastDataPeriod);
  cfg.setInteger(cfg_at::PeriodsPerYear, static_cast<std::int16_t>(periods));
  // The stored row totals follow the count in force, so no period's budget passes for a total.
  changePeriodCount(t, oldPeriods, periods);
  // With nothing selected the index is negative, and the stored month is kept.
  if (MoLst.ListIndex() >= 0) cfg.setInteger(cfg_at::FirstPeriodMonth, static_cast<std::int16_t>(MoLst.ListIndex() + 1));
  buildPeriodHeadings(t, cfg.numberedHeadings(), localeMonthNames());
  // Runs last, so the hook finds the new fields, totals and headings in place.
  program_.ReopenDataFiles();
}

void CfgFrm::Form_Deactivate() {
  storeFields();
  Unload();
}

// Closing from the control menu is cancelled and the background screen shown instead; other ways
// of unloading go ahead.
void CfgFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void CfgFrm::Form_Unload(int& /*cancel*/) {
  storeFields();
  shell::CfgForm_Unload();
}

void CfgFrm::Form_Resize() {
  // Only a width of 0 leads to a new layout; any other size is left alone.
  if (Width() != 0) return;
  const float r = shell::ScaleFormControls(*this);
  const int scaleWidth = shell::mainWindow().ScaleWidth();
  if (shell::mainWindow().WindowState() == 2) {
    // Position and size both use the factor just applied to the controls, so the form still fits
    // them and stays centred.
    Move(static_cast<int>((scaleWidth - kCfgWidth * r) / 2), 0, static_cast<int>(kCfgWidth * r), static_cast<int>(kCfgHeight * r));
  } else {
    Move((scaleWidth - kCfgWidth) / 2, 0, kCfgWidth, kCfgHeight);
  }
}

void CfgFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CfgForm_KeyDown(keyCode, *this); }

void CfgFrm::Form_KeyPress(int& keyAscii) { shell::CfgForm_KeyPress(keyAscii); }

}  // namespace brisko::budget
