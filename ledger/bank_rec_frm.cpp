/*
 * Runs the bank reconciliation screen: the user ticks checks and deposits as outstanding, types
 * the statement balance and adjustments, and sees at once whether the account balances. The
 * working state is items_, selected_, outstanding_ and total_; the two list boxes are redrawn from
 * it by showOutstanding, which ends in recalculate. buildCheckList clears that state and
 * loadRecFile then fills it from the saved file, so they run in that order. Form_Load sets the
 * screen up and leave saves and releases it, whether the form is hidden or unloaded.
 */
#include "ledger/bank_rec_frm.h"

#include <QtGui/QHideEvent>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <memory>

#include "formats/ledger/ledger_cfg.h"
#include "ledger/bank_rec_print.h"
#include "ledger/ledger_program.h"
#include "ledger/trn_entry.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/lists/list_routines.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "runtime/data_file_name.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

using shell::shellGlobals;

namespace {

constexpr int kBankRecWidth = 9420;
constexpr int kBankRecHeight = 5400;

// One screen object is made on first use and kept for later showings; it is empty until then, so
// callers test it.
std::unique_ptr<BankRecFrm>& bankRecScreenHolder() {
  static std::unique_ptr<BankRecFrm> screen;
  return screen;
}

// The result may be null, and both users of it check before enabling or disabling the item.
forms::MenuItem* recMenu() { return shell::mainWindow().FindMenu("BankRec"); }

std::string money(Currency amount) { return formatNumber(amount, "0.00"); }
Currency valueOf(const std::string& text) { return Currency::fromDouble(val(text)).roundedToCents(); }

}  // namespace

// Builds the controls, then attaches the handlers, so the handlers set here do not run during the
// layout. NumTxt(0) is the statement balance, and AdjTxt(i) describes the amount in NumTxt(i + 1).
BankRecFrm::BankRecFrm(LedgerProgram& program, QWidget* workArea)
    : forms::Form("BankRecFrm", workArea),
      Lbl1(this, "Lbl1"),
      NumTxt(this, "NumTxt"),
      AdjTxt(this, "AdjTxt"),
      OSLbl(this, "OSLbl"),
      RecLbl(this, "RecLbl"),
      BankTxt(this, "BankTxt"),
      GLLbl(this, "GLLbl"),
      BalLbl(this, "BalLbl"),
      CheckCaption(this, "CheckCaption"),
      CheckLst(this, "CheckLst"),
      OSCaption(this, "OSCaption"),
      OSLst(this, "OSLst"),
      CmdAll(this, "CmdAll"),
      CmdReset(this, "CmdReset"),
      CmdPrint(this, "CmdPrint"),
      CmdHelp(this, "CmdHelp"),
      CmdPrior(this, "CmdPrior"),
      program_(program) {
  SetCaption("Bank Reconciliation");
  SetKeyPreview(true);
  static const char* const kCaptions[] = {"Balance from Bank Statement:", "Plus Adjustments to Balance:",
                                          "Less Outstanding Checks:", "Balance Per Bank Reconciliation:",
                                          "GL Balance for Account:", "Account is balanced."};
  static const int kTops[] = {120, 480, 2520, 2880, 3240, 3600};
  for (int i = 0; i < 6; ++i) {
    forms::Label& l = Lbl1.Load(i);
    l.SetCaption(kCaptions[i]);
    // The ledger label is narrower than the rest: it ends at 120 + 2220 = 2340, just before the
    // account box at 2400.
    l.Move(120, kTops[i] + 30, i == 4 ? 2220 : 3060, 255);
  }
  const int figureLeft = 3240, figureWidth = 1320;
  NumTxt.Load(0).Move(figureLeft, 120, figureWidth, 300);
  for (int i = 0; i < 5; ++i) {
    AdjTxt.Load(i).Move(120, 780 + i * 330, 3000, 300);
    AdjTxt(i).SetMaxLength(30);
    NumTxt.Load(i + 1).Move(figureLeft, 780 + i * 330, figureWidth, 300);
  }
  for (int i = 0; i <= 5; ++i) {
    NumTxt(i).SetAlignment(forms::TextBox::vbRightJustify);
    NumTxt(i).SetTag("C");  // calculator targets
    shell::MakeAmountBox(NumTxt(i), 2, 100000000.0);
  }
  const std::pair<forms::Label*, int> figures[] = {{&OSLbl, 2520}, {&RecLbl, 2880}, {&GLLbl, 3240}, {&BalLbl, 3600}};
  for (auto [label, top] : figures) {
    label->Move(figureLeft, top + 30, figureWidth, 255);
    label->SetAlignment(forms::Label::vbRightJustify);
  }
  BankTxt.SetMaxLength(4);
  BankTxt.Move(2400, 3240, 660, 300);
  CheckCaption.Move(4680, 150, 4620, 255);
  CheckLst.SetMultiSelect(forms::ListBox::vbMultiSelectSimple);
  // Row i of this box has to be items_[i], since ticks are read and set by index. Both are ordered
  // by the same item text.
  CheckLst.SetSorted(true);
  CheckLst.Move(4680, 420, 4620, 1980);
  CmdAll.SetCaption("Select All");
  CmdAll.Move(4680, 2460, 1300, 375);
  OSCaption.SetCaption("Outstanding Checks and Deposits:");
  OSCaption.Move(4680, 2940, 4620, 255);
  OSLst.SetSorted(true);
  OSLst.Move(4680, 3210, 4620, 1980);
  CmdReset.SetCaption("&Reset");
  CmdReset.Move(120, 4080, 1300, 375);
  CmdPrint.SetCaption("&Print");
  CmdPrint.Move(1560, 4080, 1300, 375);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(3000, 4080, 1300, 375);
  CmdPrior.SetCaption("&Include Prior Period Checks and Deposits");
  CmdPrior.Move(120, 4560, 4300, 375);

  // suppress_ is set while the form fills boxes itself, so that only the user's typing
  // recalculates here.
  NumTxt.Change = [this](int) {
    if (!suppress_) recalculate();
  };
  NumTxt.GotFocus = [this](int index) { BKSHIGHLIGHT(NumTxt(index).hWnd()); };
  NumTxt.LostFocus = [this](int index) {
    const Currency v = valueOf(NumTxt(index).Text());
    // recalculate has already rounded the typed text the same way, so showing it as "0.00" changes
    // no total and needs no second run.
    suppress_ = true;
    NumTxt(index).SetText(v == Currency{} ? "" : money(v));
    suppress_ = false;
  };
  AdjTxt.GotFocus = [this](int index) { BKSHIGHLIGHT(AdjTxt(index).hWnd()); };
  AdjTxt.KeyPress = [](int, int& keyAscii) {
    if (!descriptionKeyAllowed(keyAscii)) {
      // Clearing the code discards the key, which keeps double quotes out of the quoted lines of
      // the saved file.
      keyAscii = 0;
      QApplication::beep();
    }
  };
  BankTxt.GotFocus = [this] {
    BankTxt.SetText(rtrimText(BankTxt.Text()));
    BKSHIGHLIGHT(BankTxt.hWnd());
  };
  BankTxt.LostFocus = [this] { changeAccount(); };
  CheckLst.Click = [this] { checkClicked(); };
  OSLst.Click = [this] { outstandingClicked(); };
  CmdAll.Click = [this] { selectAll(); };
  CmdReset.Click = [this] { reset(); };
  CmdPrior.Click = [this] { includePriorPeriod(); };
  CmdPrint.Click = [this] { print(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1004);
  };
}

BankRecFrm::~BankRecFrm() = default;

const std::string& BankRecFrm::dataPath() const { return shellGlobals().DataPath; }

std::string BankRecFrm::recPath() const { return findDataFile(dataPath(), fileName_); }

void BankRecFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move(0, 0, kBankRecWidth, kBankRecHeight);
  if (forms::MenuItem* menu = recMenu()) menu->SetEnabled(false);
  LedgerCfgRec cfg = program_.ledgerCfg();
  CheckCaption.SetCaption("Checks and Deposits for Period " + std::to_string(cfg.CurrentPeriod));
  CmdPrior.SetEnabled(cfg.CurrentPeriod > 1);
  priorIncluded_ = false;
  const int p = std::clamp<int>(cfg.CurrentPeriod, 1, kLedgerMaxPeriods);
  // The breaks hold each period's last record number. With breaks of 40 and 75 around the current
  // period, records 41 to 75 are listed.
  first_ = cfg.PeriodBreaks[p - 1] + 1;
  last_ = cfg.PeriodBreaks[p];
  const int index = findChartAccount(program_.chart, cfg.BankAccount);
  if (index > 0 && program_.chart.ChartAccounts[static_cast<std::size_t>(index)].isEntryAccount() &&
      usableBankAccount(cfg.BankAccount)) {
    account_ = padAccount(cfg.BankAccount);
  } else {
    // A configured account that is not in the chart, takes no entries or cannot serve as a file
    // name is blanked, and the blank is saved to the configuration as well.
    account_ = "    ";
    cfg.BankAccount = "    ";
    program_.setLedgerCfg(cfg);
    shell::SaveConfig();
  }
  suppress_ = true;
  BankTxt.SetText(rtrimText(account_));
  for (int i = 0; i <= 5; ++i) NumTxt(i).SetText("");
  for (int i = 0; i < 5; ++i) AdjTxt(i).SetText("");
  suppress_ = false;
  // account_ is the configured bank account at this point, blank or not, so its file is the fixed
  // name. It must be set before loadRecFile reads it.
  fileName_ = "KVGL.REC";
  buildCheckList();
  loadRecFile();
  program_.BankRecForm = this;
  shellGlobals().ActiveScreen = "Rec";
  // The object is reused, so this arms leave() again for the new showing.
  left_ = false;
  shell::BusyOff();
}

void BankRecFrm::buildCheckList() {
  total_ = Currency{};
  outstanding_.clear();
  FileTrnSource trn(program_.TrnFile);
  // The qualifier is needed because the member function of the same name hides the free one.
  const CheckList list = ledger::buildCheckList(trn, first_, last_, account_, shellGlobals().DateFmt);
  items_ = list.items;
  selected_.assign(items_.size(), false);
  suppress_ = true;
  CheckLst.Clear();
  for (const RecItem& item : items_) CheckLst.AddItem(recItemText(item));
  // A list of more than 7 rows is scrolled to its end.
  if (CheckLst.ListCount() > 7) CheckLst.SetTopIndex(CheckLst.ListCount() - 1);
  suppress_ = false;
  showOutstanding();
  // The message waits until the lists and totals are complete, so the screen behind it is up to
  // date.
  if (!list.suspects.empty()) shell::ShowMsg(suspectMessage(list.suspects), 3);
}

void BankRecFrm::showOutstanding() {
  // Ticking rows from code must not be taken for clicks: checkClicked would call back into this
  // method while the rows are half set.
  suppress_ = true;
  OSLst.Clear();
  for (const std::string& text : outstanding_) OSLst.AddItem(text);
  for (std::size_t i = 0; i < items_.size(); ++i) CheckLst.SetSelected(static_cast<int>(i), selected_[i]);
  suppress_ = false;
  OSLbl.SetCaption(money(total_));
  recalculate();
}

void BankRecFrm::loadRecFile() {
  // With no file the boxes and the cleared selection stay as they are, so a caller that switches
  // accounts has to blank the boxes first.
  const std::optional<RecFile> rec = readRecFile(recPath());
  if (rec) {
    suppress_ = true;
    for (int i = 0; i < 5; ++i) AdjTxt(i).SetText(rec->descriptions[static_cast<std::size_t>(i)]);
    for (int i = 0; i <= 5; ++i) NumTxt(i).SetText(rec->amounts[static_cast<std::size_t>(i)]);
    suppress_ = false;
    const Matched m = matchOutstanding(rec->outstanding, items_);
    outstanding_ = m.outstanding;
    selected_ = m.selected;
    total_ = m.total;
  }
  showLedgerBalance();
  showOutstanding();
}

void BankRecFrm::saveRecFile() {
  // No file name means no account has been loaded yet, so there is nothing to save.
  if (fileName_.empty()) return;
  RecFile rec;
  for (int i = 0; i < 5; ++i) rec.descriptions[static_cast<std::size_t>(i)] = AdjTxt(i).Text();
  for (int i = 0; i <= 5; ++i) rec.amounts[static_cast<std::size_t>(i)] = NumTxt(i).Text();
  for (int i = 0; i < OSLst.ListCount(); ++i) rec.outstanding.push_back(OSLst.List(i));
  if (FileError err = ledger::saveRecFile(recPath(), rec)) shell::ShowFileError(err);
}

void BankRecFrm::showLedgerBalance() {
  const int index = findChartAccount(program_.chart, account_);
  // An account that is not in the chart, such as the blank one, shows a balance of zero.
  ledger_ = Currency{};
  if (index > 0) {
    const LedgerCfgRec cfg = program_.ledgerCfg();
    FileTrnSource trn(program_.TrnFile);
    ledger_ = glBalance(program_.chart.ChartAccounts[static_cast<std::size_t>(index)], trn, cfg.PeriodBreaks,
                        cfg.CurrentPeriod);
  }
  GLLbl.SetCaption(money(ledger_));
  recalculate();
}

void BankRecFrm::recalculate() {
  std::array<std::string, 6> amounts;
  for (int i = 0; i <= 5; ++i) {
    if (NumTxt.Exists(i)) amounts[static_cast<std::size_t>(i)] = NumTxt(i).Text();
  }
  // total_ and ledger_ are taken as they stand, so callers update them before calling.
  const Reconciled r = reconcile(amounts, total_, ledger_);
  RecLbl.SetCaption(money(r.reconciled));
  BalLbl.SetCaption(money(r.difference));
  Lbl1(5).SetCaption(r.caption());
}

void BankRecFrm::changeAccount() {
  const std::string typed = padAccount(BankTxt.Text());
  const int index = findChartAccount(program_.chart, typed);
  if (trimText(typed).empty() || index == 0 || !usableBankAccount(typed)) {
    // A blank, unknown or unusable entry puts the previous account back, and nothing is saved or
    // reloaded.
    BankTxt.SetText(rtrimText(account_));
    return;
  }
  if (typed == account_) {
    showLedgerBalance();
    return;
  }
  // This must come before account_ and fileName_ change: the boxes still hold the old account's
  // figures and fileName_ still names its file.
  saveRecFile();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  account_ = typed;
  suppress_ = true;
  for (int i = 0; i < 5; ++i) AdjTxt(i).SetText("");
  for (int i = 0; i <= 5; ++i) NumTxt(i).SetText("");
  suppress_ = false;
  // first_ and last_ are left alone, so a prior period already included stays included for the new
  // account.
  buildCheckList();
  fileName_ = reconciliationFileName(account_, program_.ledgerCfg().BankAccount);
  loadRecFile();
  QApplication::restoreOverrideCursor();
  NumTxt(0).SetFocus();
}

void BankRecFrm::includePriorPeriod() {
  // Rebuilding the list clears the outstanding items. Saving them first lets loadRecFile bring
  // them back and match them against the longer list.
  saveRecFile();
  const LedgerCfgRec cfg = program_.ledgerCfg();
  const int p = cfg.CurrentPeriod;
  if (p < 2 || p > kLedgerMaxPeriods) return;
  if (!priorIncluded_) {
    CheckCaption.SetCaption("Checks and Deposits for Periods " + std::to_string(p - 1) + " and " + std::to_string(p));
    priorIncluded_ = true;
  }
  // In period 3 this is the break of period 1 plus one, the first record of period 2. last_ stays
  // at the end of the current period.
  first_ = cfg.PeriodBreaks[p - 2] + 1;
  if (first_ < 1) first_ = 1;
  buildCheckList();
  loadRecFile();
}

void BankRecFrm::checkClicked() {
  if (suppress_) return;
  // The click does not say which row changed, so each row is compared with selected_ and only the
  // differences move items and total_.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const bool now = CheckLst.Selected(static_cast<int>(i));
    if (now == selected_[i]) continue;
    selected_[i] = now;
    const std::string text = recItemText(items_[i]);
    if (now) {
      outstanding_.push_back(text);
      total_ += items_[i].amount;
    } else {
      const auto it = std::find_if(outstanding_.begin(), outstanding_.end(),
                                   [&](const std::string& o) { return o.rfind(text, 0) == 0; });
      if (it != outstanding_.end()) outstanding_.erase(it);
      total_ -= items_[i].amount;
    }
  }
  showOutstanding();
}

void BankRecFrm::outstandingClicked() {
  if (suppress_ || OSLst.ListIndex() < 0) return;
  const std::string text = OSLst.Text();
  const auto it = std::find(outstanding_.begin(), outstanding_.end(), text);
  if (it == outstanding_.end()) return;
  outstanding_.erase(it);
  // The amount is read from the text because the item may belong to no row of the check list, as
  // with one carried over from an earlier period.
  const RecItem item = parseRec(text);
  total_ -= item.amount;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (selected_[i] && recItemText(items_[i]) == text) {
      // Only the first ticked row with this text is cleared, so an identical second item keeps its
      // tick.
      selected_[i] = false;
      break;
    }
  }
  showOutstanding();
}

void BankRecFrm::selectAll() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Rows already ticked are passed over; otherwise their amounts would be counted twice in
    // total_.
    if (selected_[i]) continue;
    selected_[i] = true;
    outstanding_.push_back(recItemText(items_[i]));
    total_ += items_[i].amount;
  }
  showOutstanding();
}

void BankRecFrm::reset() {
  // This drops the whole outstanding list, items from earlier periods included. Typed amounts and
  // descriptions stay, and the saved file changes only at the next save.
  buildCheckList();
  recalculate();
}

void BankRecFrm::print() {
  const LedgerCfgRec cfg = program_.ledgerCfg();
  const int p = cfg.CurrentPeriod;
  // Equal breaks mean the current period has no records, and then nothing is printed.
  if (p < 1 || p > kLedgerMaxPeriods || cfg.PeriodBreaks[p] <= cfg.PeriodBreaks[p - 1]) return;
  RecPrint rec;
  rec.company = rtrimText(cfg.CompanyNameHead);
  LedgerTrnRec lastRec;
  if (FileTrnSource(program_.TrnFile).read(cfg.PeriodBreaks[p], lastRec)) {
    // The whole date: the report screens' 13-character month-end text would cut the year off.
    rec.periodEnding = formatDate(monthEnd(lastRec.TrnDate), shellGlobals().LongDateFmt);
  }
  rec.statement = valueOf(NumTxt(0).Text());
  for (int i = 0; i < 5; ++i) {
    rec.descriptions[static_cast<std::size_t>(i)] = rtrimText(AdjTxt(i).Text());
    rec.adjustments[static_cast<std::size_t>(i)] = valueOf(NumTxt(i + 1).Text());
  }
  rec.outstandingTotal = total_;
  // The reconciled balance and the difference are read back from the labels, so the paper shows
  // the same figures as the screen.
  rec.reconciled = valueOf(RecLbl.Caption());
  rec.account = trimText(account_);
  rec.ledger = ledger_;
  rec.balanceCaption = Lbl1(5).Caption();
  rec.difference = valueOf(BalLbl.Caption());
  for (int i = 0; i < OSLst.ListCount(); ++i) rec.outstanding.push_back(OSLst.List(i));
  // The form is disabled while printing so that its figures cannot be edited meanwhile.
  setEnabled(false);
  shell::BusyOn();
  printReconciliation(this, rec);
  setEnabled(true);
  shell::BusyOff();
}

void BankRecFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

void BankRecFrm::Form_KeyPress(int& keyAscii) { shell::NavigateOnKeyPress(keyAscii); }

void BankRecFrm::hideEvent(QHideEvent* event) {
  forms::Form::hideEvent(event);
  // Spontaneous hides come from the window system, such as minimising, and do not end the session;
  // a hide made by the program does.
  if (!event->spontaneous()) leave();
}

void BankRecFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // While the session is open, an unload with mode 0 is refused and the background screen is shown
  // instead. Once leave() has run, left_ lets it through.
  if (unloadMode == 0 && !left_) {
    cancel = 1;
    shell::ShowScreen(shell::backgroundScreen());
  }
}

void BankRecFrm::Form_Unload(int& /*cancel*/) { leave(); }

void BankRecFrm::leave() {
  if (left_) return;
  // Hiding and unloading can both arrive here. Setting the flag before the work makes the second
  // call return at once, so the file is saved once per showing.
  left_ = true;
  saveRecFile();
  if (forms::MenuItem* menu = recMenu()) menu->SetEnabled(true);
  program_.BankRecForm = nullptr;
  shellGlobals().ActiveScreen.clear();
}

void ShowBankRecFrm(LedgerProgram& program) {
  if (shellGlobals().IsBusy) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<BankRecFrm>& screen = bankRecScreenHolder();
  // The program passed on the first call is the one the screen keeps, and it has to outlive the
  // screen.
  if (!screen) screen = std::make_unique<BankRecFrm>(program, shell::mainWindow().WorkArea());
  // A screen still loaded is unloaded first, which saves its work, so the next showing starts from
  // current ledger data.
  if (screen->Loaded()) screen->Unload();
  shell::ShowScreen(*screen);
}

void UnloadBankRecFrm() {
  // Does nothing when the screen was never made or is not loaded. The object itself stays in the
  // holder.
  if (bankRecScreenHolder() && bankRecScreenHolder()->Loaded()) bankRecScreenHolder()->Unload();
}

}  // namespace brisko::ledger
