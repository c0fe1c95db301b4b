/*
 * The tax deposit screen: it shows, adds, changes and prints the records of the deposit file. The
 * scroll bar's value is the current record number, and NewDepositPos, one past the last record,
 * stands for a blank entry. Activating the screen reads the file and sets the range; a move of the
 * bar calls ShowDeposit, which reads the file again, and SaveDeposit writes to the position the
 * bar shows. Amount 0 is the federal deposit, 1 to 6 are deduction slots and 7 to 10 employer
 * taxes, and this numbering is shared by the boxes, labels and record.
 */
#include "payroll/screens/tax_frm.h"

#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/print/print_job.h"
#include "payroll/entry/tax_deposit_file.h"
#include "payroll/program/payroll_program.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/key_codes.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::shellGlobals;

constexpr int kTaxWidth = 5085;
constexpr int kRow = 345;
constexpr int kTaxBoxHeight = 300;
constexpr double kTaxMaxAmount = 1e8;
constexpr const char* kTaxNotUsed = "not used";

}  // namespace

TaxFrm::TaxFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("TaxFrm", workArea),
      Lbl(this, "Lbl"),
      AmtTxt(this, "AmtTxt"),
      Fr(this, "Fr"),
      PayDateLbl(this, "PayDateLbl"),
      PayDateTxt(this, "PayDateTxt"),
      DepDateLbl(this, "DepDateLbl"),
      DepDateTxt(this, "DepDateTxt"),
      PosLbl(this, "PosLbl"),
      HScroll1(this, "HScroll1"),
      CmdSave(this, "CmdSave"),
      CmdPrint(this, "CmdPrint"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption("Tax Deposits");
  SetKeyPreview(true);

  // The dates and the federal deposit at the top left, the buttons beside them.
  PayDateLbl.SetCaption("Payroll Date");
  PayDateLbl.Move(120, 165, 1500, 255);
  PayDateTxt.Move(1680, 120, 1260, kTaxBoxHeight);
  PayDateTxt.SetToolTipText("The date the checks were issued, or the quarter ending date");
  DepDateLbl.SetCaption("Date Deposited");
  DepDateLbl.Move(120, 165 + kRow, 1500, 255);
  DepDateTxt.Move(1680, 120 + kRow, 1260, kTaxBoxHeight);
  forms::Label& federal = Lbl.Load(0);
  federal.SetCaption("Federal 941");
  federal.Move(120, 165 + 2 * kRow + 90, 1500, 255);
  federal.SetFontBold(true);
  forms::TextBox& federalBox = AmtTxt.Load(0);
  federalBox.Move(1680, 120 + 2 * kRow + 90, 1260, kTaxBoxHeight);
  federalBox.SetToolTipText("FWH, Social Security, and Medicare combined.  INCLUDES EMPLOYER PORTION");
  for (forms::TextBox* d : {&PayDateTxt, &DepDateTxt}) d->SetMaxLength(10);

  CmdSave.SetCaption("&Save");
  CmdPrint.Load(0).SetCaption("&Print Detail");
  CmdPrint.Load(1).SetCaption("&Print Summary");
  CmdHelp.SetCaption("&Help");
  forms::CommandButton* buttons[] = {&CmdSave, &CmdPrint(0), &CmdPrint(1), &CmdHelp};
  for (int i = 0; i < 4; ++i) buttons[i]->Move(3240, 120 + 300 * i, 1665, 285);

  // The deduction slots and the employer taxes in their frames.
  const int frameTop = 1350;
  forms::Frame& deductions = Fr.Load(0);
  deductions.SetCaption("Paycheck Deductions");
  deductions.Move(120, frameTop, 4845, 6 * kRow + 330);
  forms::Frame& ledger = Fr.Load(1);
  ledger.SetCaption("Taxes Calculated on Ledger");
  const int ledgerTop = frameTop + 6 * kRow + 420;
  ledger.Move(120, ledgerTop, 4845, 4 * kRow + 330);
  for (int i = 1; i <= 10; ++i) {
    // Indexes 1 to 6 fill rows 0 to 5 of the upper frame; from 7 the rows start again in the lower
    // one, so 7 is row 0 and 10 is row 3.
    forms::Frame& in = i <= 6 ? deductions : ledger;
    const int row = i <= 6 ? i - 1 : i - 7;
    forms::Label& l = Lbl.LoadIn(in.hWnd(), i);
    l.Move(120, 285 + kRow * row, 1440, 255);
    l.SetFontBold(true);
    AmtTxt.LoadIn(in.hWnd(), i).Move(1560, 240 + kRow * row, 1260, kTaxBoxHeight);
  }
  const int scrollTop = ledgerTop + 4 * kRow + 420;
  PosLbl.Move(120, scrollTop, 4845, 255);
  PosLbl.SetAlignment(forms::Label::vbCenter);
  HScroll1.Move(120, scrollTop + 270, 4845, 255);

  // One counter runs through dates, amounts, buttons and scroll bar, so the tab order follows the
  // layout even though the controls were created in another order.
  int tab = 0;
  for (forms::Control* c : std::initializer_list<forms::Control*>{&PayDateTxt, &DepDateTxt, &AmtTxt(0)}) {
    c->SetTabIndex(tab++);
  }
  for (int i = 1; i <= 10; ++i) AmtTxt(i).SetTabIndex(tab++);
  for (forms::CommandButton* b : buttons) b->SetTabIndex(tab++);
  HScroll1.SetTabIndex(tab);

  for (int i = 0; i <= 10; ++i) {
    forms::TextBox& box = AmtTxt(i);
    box.SetAlignment(forms::TextBox::vbRightJustify);
    box.GotFocus = [&box] { shell::SelectAll(box); };
    shell::MakeAmountBox(box, 2, kTaxMaxAmount);
  }
  for (forms::TextBox* d : {&PayDateTxt, &DepDateTxt}) {
    d->KeyPress = [](int& keyAscii) { BADDATECHAR(keyAscii); };
    d->GotFocus = [d] { DateBoxGotFocus(*d); };
    d->KeyDown = [d](int& keyCode, int) { DateBoxKeyDown(*d, keyCode); };
    // A date that can be read is rewritten in the shell's format; other text stays as typed, and
    // SaveDeposit turns it down.
    d->LostFocus = [d] {
      if (const auto day = shell::dateOfBoxText(d->Text(), shellGlobals().DateFmt, today())) {
        d->SetText(formatDate(*day, shellGlobals().DateFmt));
      }
    };
  }
  HScroll1.Change = [this] { ShowDeposit(HScroll1.Value()); };
  CmdSave.Click = [this] { SaveDeposit(); };
  CmdPrint(0).Click = [this] { PrintDeposits(0); };
  CmdPrint(1).Click = [this] { PrintDeposits(1); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1064);
  };
}

std::string TaxFrm::depositFile() const { return findDataFile(shellGlobals().DataPath, "KVPR.TDR"); }

// Read back from the screen's captions, so printed reports carry the names set in Form_Load,
// including "not used" for an idle slot.
DepositLabels TaxFrm::labels() {
  DepositLabels l;
  for (int i = 0; i <= 10; ++i) l[static_cast<std::size_t>(i)] = Lbl(i).Caption();
  return l;
}

void TaxFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move((shell::mainWindow().ClientWidth() - kTaxWidth) / 2, 0, kTaxWidth, shellGlobals().DesignScaleHeight);
  const PayrollCfgRec& c = program_.cfg();
  for (int i = 1; i <= 10; ++i) {
    std::string name = i <= 6 ? trimText(c.DedSlotHeading[static_cast<std::size_t>(i - 1)])
                              : trimText(c.EmployerTaxName[static_cast<std::size_t>(i - 7)]);
    // A deduction slot counts as used by its type, an employer tax by having a name. A slot with a
    // heading but type 0 is therefore shown as "not used" and its box is disabled.
    const bool used = i <= 6 ? c.DedSlotType[static_cast<std::size_t>(i - 1)] != 0 : !name.empty();
    Lbl(i).SetCaption(used ? name : kTaxNotUsed);
    Lbl(i).SetFontBold(used);
    AmtTxt(i).SetEnabled(used);
    AmtTxt(i).SetText("");
  }
}

void TaxFrm::Form_Activate() {
  shellGlobals().ActiveScreen = "Tax";
  // The file is created when missing, so that deposits always have their place.
  std::vector<TaxDepositRec> deposits;
  // On a read error the screen gives way to the background, before any position or range is set
  // from a list that was not read.
  if (FileError e = readTaxDeposits(depositFile(), deposits)) {
    shell::ShowMsg("Error " + std::to_string(e.number()) + " reading " + depositFile() + "\n" + e.text +
                       "\n\nThe tax deposits cannot be shown.",
                   3);
    shell::BusyOff();
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  NewDepositPos = static_cast<int>(deposits.size()) + 1;
  setScrollRange();
  ShowDeposit(NewDepositPos);
  shell::BusyOff();
}

// Puts the bar on the blank entry after the last record. With 12 deposits NewDepositPos is 13, so
// the range is 1 to 13 and the page step is worked out from 12.
void TaxFrm::setScrollRange() {
  HScroll1.SetMin(1);
  HScroll1.SetMax(NewDepositPos);
  HScroll1.SetLargeChange(depositLargeChange(NewDepositPos - 1));
  // Setting the bar to the value it already has would bring no change to react to, so the entry is
  // shown directly; otherwise the Change handler shows it.
  if (HScroll1.Value() == NewDepositPos) {
    ShowDeposit(NewDepositPos);
  } else {
    HScroll1.SetValue(NewDepositPos);
  }
}

void TaxFrm::Form_Deactivate() { Unload(); }

void TaxFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

void TaxFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == forms::VK_F10) shell::PopupCalculator(*this);
}

void TaxFrm::Form_KeyPress(int& keyAscii) { NavigateOnPlusOrEsc(keyAscii); }

// Shows record n, or a blank entry dated today when n is NewDepositPos or more. Amounts are
// cleared first, so nothing from the previous record remains in a box that is not filled again.
void TaxFrm::ShowDeposit(int n) {
  const shell::ShellGlobals& g = shellGlobals();
  PosLbl.SetCaption(n >= NewDepositPos ? std::string("Add New Deposit")
                                       : "Deposit " + std::to_string(n) + " of " + std::to_string(NewDepositPos - 1));
  for (int i = 0; i <= 10; ++i) AmtTxt(i).SetText("");
  if (n >= NewDepositPos) {
    PayDateTxt.SetText(formatDate(today(), g.DateFmt));
    DepDateTxt.SetText(formatDate(today(), g.DateFmt));
    return;
  }
  std::vector<TaxDepositRec> deposits;
  readTaxDeposits(depositFile(), deposits);
  // Record numbers start at 1 and the list at 0. The list was just read again, so n is checked
  // against its present size before it is used as an index.
  if (n < 1 || n > static_cast<int>(deposits.size())) return;
  const TaxDepositRec& d = deposits[static_cast<std::size_t>(n - 1)];
  DepDateTxt.SetText(formatDate(d.DepositDate, g.DateFmt));
  PayDateTxt.SetText(formatDate(d.PayrollDate, g.DateFmt));
  for (int i = 0; i <= 10; ++i) {
    const Currency a = d.DepositAmounts[static_cast<std::size_t>(i)];
    // Zero amounts stay blank instead of showing 0.00.
    if (!a.isZero()) AmtTxt(i).SetText(formatNumber(a, "0.00"));
  }
}

// Returns false when a date is refused or the write fails, and true when the deposit was written
// or there was nothing to add. Both dates are checked before anything is written, the deposit date
// first, and the first bad one gets the focus with its text selected.
bool TaxFrm::SaveDeposit() {
  const shell::ShellGlobals& g = shellGlobals();
  TaxDepositRec d;
  for (auto [box, day] : {std::pair{&DepDateTxt, &d.DepositDate}, std::pair{&PayDateTxt, &d.PayrollDate}}) {
    const auto parsed = shell::dateOfBoxText(box->Text(), g.DateFmt, today());
    // An empty box is refused by its own test, whatever the date parser makes of blank text.
    if (!parsed || trimText(box->Text()).empty()) {
      box->SetFocus();
      shell::SelectAll(*box);
      return false;
    }
    *day = *parsed;
  }
  for (int i = 0; i <= 10; ++i) {
    // Text that is empty or cannot be read as an amount counts as zero.
    d.DepositAmounts[static_cast<std::size_t>(i)] = Currency::parse(AmtTxt(i).Text()).value_or(Currency());
  }
  const int n = HScroll1.Value();
  // A blank new entry is not added to the file, which is no error. An existing record may be saved
  // with all amounts at zero.
  if (n >= NewDepositPos && d.allAmountsZero()) return true;
  if (const FileError e = writeTaxDeposit(depositFile(), n, d)) {
    shell::ShowFileError(e);
    return false;
  }
  // Adding to 12 deposits raises NewDepositPos from 13 to 14; the bar then moves to 14 and the
  // boxes are cleared for the next deposit. Saving over an existing record leaves the position
  // alone.
  if (n >= NewDepositPos) {
    ++NewDepositPos;
    setScrollRange();
  }
  return true;
}

void TaxFrm::PrintDeposits(int summary) {
  const shell::ShellGlobals& g = shellGlobals();
  const PayrollCfgRec& c = program_.cfg();
  std::string printer = shell::ResolvePrinterName(rtrimText(c.ReportPrinter));
  std::int32_t copies = 1;
  std::string title = "KVPR Tax Deposit Report";
  // Any result but 1 ends here, before the screen is disabled or the output state changed.
  if (PRNSELECT(&shell::mainWindow(), printer, copies, 1, 0, title, c.ReportBin) != 1) return;
  setEnabled(false);
  shell::BusyOn();
  shell::ReportOutputState& out = shell::reportOutput();
  out.ToPrinter = -1;
  out.AbortPrint = 0;
  bool any = false;
  for (int i = 0; i <= 10; ++i) any = any || !Currency::parse(AmtTxt(i).Text()).value_or(Currency()).isZero();
  // Amounts on the screen are saved before the file is read, so that the report can include the
  // entry being worked on.
  if (any) SaveDeposit();

  std::vector<TaxDepositRec> deposits;
  if (const FileError e = readTaxDeposits(depositFile(), deposits)) shell::ShowFileError(e);
  // The list and totals are worked out once and reused for every copy.
  const DepositTotals totals = totalDeposits(deposits);
  const DepositReportSetup setup{c.EmployerName, formatDate(today(), g.LongDateFmt), c.TopMarginHalfLines,
                                 rtrimText(c.ReportFontName), c.ReportBold, c.ReportItalic, g.DateFmt};
  for (int copy = 0; copy < copies; ++copy) {
    // A job that does not start ends the loop, not the function, so the steps below still reset
    // the output, enable the screen and end the busy state.
    if (shell::StartPrintJob(title, true, copy == 0) != -1) break;
    if (summary == 0) {
      PrintDepositDetail(setup, labels(), deposits);
    } else {
      PrintDepositSummary(setup, labels(), totals);
    }
    PRNENDPAGE();
  }
  out.ToPrinter = 0;
  PRNENDDOC();
  setEnabled(true);
  shell::BusyOff();
}

}  // namespace brisko::payroll
