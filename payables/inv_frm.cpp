/*
 * Runs the register of unpaid invoices, where they are entered, edited, marked for payment, paid
 * by hand or sent to the check printer. VendorRegister drives the grid and calls the overrides
 * here for columns, defaults, keys and totals. The row being worked on lives partly in the text
 * boxes and partly in buffer_, and storedRecord joins the two when it is written. In a new row the
 * due box may hold a number of days, which settleBoxes turns into a date. Commands that act on
 * stored invoices close the open row first.
 */
#include "payables/inv_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/entry/entry_keys.h"
#include "payables/check_date.h"
#include "payables/invoice_register.h"
#include "payables/marked_checks.h"
#include "payables/payables_program.h"
#include "payables/screen_layout.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::GridState;
using shell::kCursorRow;
using shell::kGridRows;
using shell::shellGlobals;

namespace {

constexpr int kInvColLeft[] = {0, 240, 2040, 3120, 4200, 6360, 7080};
constexpr int kInvColWidth[] = {0, 1665, 945, 945, 2025, 585, 1560};
// Indexed by text box; the 14 for the invoice number and the 4 for the account match the cuts in
// storedRecord.
constexpr int kInvMaxLength[] = {4, 10, 8, 8, 14, 4, 0, 4};
constexpr const char* kInvHeadings[] = {"", "Vendor Code", "Invoice Date", "Due Date", "Invoice Number", "Account",
                                     "Amount"};
constexpr int kInvSortCodes[] = {0, 1, 2, 3, 4, 5, 6};
// Column 7 is the payment mark.
constexpr int kMarkLeft = 8700;
constexpr int kMarkWidth = 120;

const RegisterDesign kInvDesign = {"InvFrm", "Enter, Change or Pay Invoices", PeriodSource::Lines::Unpaid, "InvLbl",
                                "Invoices", "Inv", 1011, "Delete this invoice?", kInvColLeft, kInvColWidth, kInvMaxLength,
                                kInvHeadings, kInvSortCodes, 120, 8775, 8875};

bool daysMode(const PayablesProgram& program) { return program.cfg().DaysUntilDue != 0; }

// The due box holds days, not a date, while it is this short.
bool holdsDays(const std::string& text) { return text.size() < 4; }

}  // namespace

InvFrm::InvFrm(PayablesProgram& program, QWidget* parent)
    : VendorRegister(program, kInvDesign, parent),
      Lbl3(this, "Lbl3"),
      MkdLbl(this, "MkdLbl"),
      CmdPrint(this, "CmdPrint"),
      CmdManual(this, "CmdManual") {
  for (int r = 0; r < kGridRows; ++r) {
    // Labels are numbered row * 10 + column, so the mark of row 3 is 37. The mouse handlers get
    // the row back by dividing by 10.
    forms::Label& mark = Row.Load(r * 10 + 7);
    mark.SetUseMnemonic(false);
    mark.Move(kMarkLeft, 540 + r * 270, kMarkWidth, 240);
  }
  Frame1.Move(5640, 4680, 3255, 840);
  const std::pair<forms::Label*, forms::Label*> totals[] = {{&Lbl1, &BnkLbl}, {&Lbl2, &InvLbl}, {&Lbl3, &MkdLbl}};
  Lbl2.SetCaption("Invoice Total");
  Lbl3.SetCaption("Marked To Pay");
  Lbl3.SetUseMnemonic(false);
  MkdLbl.SetAlignment(forms::Label::vbRightJustify);
  for (int i = 0; i < 3; ++i) {
    putInto(*totals[i].first, Frame1);
    putInto(*totals[i].second, Frame1);
    totals[i].first->Move(90, 150 + i * 210, 1800, 210);
    totals[i].second->Move(1800, 150 + i * 210, 1365, 210);
  }
  CmdPrint.SetCaption("&Print Cks");
  CmdManual.SetCaption("&Manual Pay");
  forms::CommandButton* const buttons[] = {&CmdPrint, &CmdTotal, &CmdFind,   &CmdQCheck,
                                           &CmdAdd,   &CmdIns,   &CmdDelete, &CmdManual};
  for (int i = 0; i < 8; ++i) {
    buttons[i]->SetFontSize(8.25);
    // Two rows of four: button 5 lands in the second column of the second row, at 120 + 1110 =
    // 1230 across and 4710 + 420 = 5130 down.
    buttons[i]->Move(120 + (i % 4) * 1110, 4710 + (i / 4) * 420, 1080, 375);
    buttons[i]->SetTabIndex(kSearch + 2 + i);
  }
  CmdHelp.Move(4560, 4710, 990, 795);
  CmdHelp.SetTabIndex(kSearch + 10);

  prompts_[0] =
      " Edit a single field by clicking on the field. <*> Mark / Unmark for payment.\n  NOTE: The arrow, page, "
      "home, and end keys can also be used.";
  // Adds to the prompt the base class has already set, where the first entry is replaced outright.
  prompts_[kAmount] += "\n  <*> Mark / Unmark for payment.";
  // The prompt promptOf picks for the due box while it holds days.
  prompts_[kRight] = std::string(" Enter or edit Days Till Due") + shell::kPressEnterOrEsc;
  prompts_[kSearch] = std::string(" Enter or select Acct. Description") + shell::kPressEnterOrEsc;

  CmdManual.Click = [this] { CmdManual_Click(); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  // The program keeps a pointer to this form's own list, so it is good only as long as the form
  // exists.
  program_.pickLists.invoiceVendors = &VndLst;
}

// ---- the screen's own columns and boxes

std::vector<std::string> InvFrm::cells(const PayablesInvRec& rec) const {
  // One text per grid column, in column order; any mark other than 0 shows as a star.
  return {"",          rec.VendorCode, dateText(rec.InvoiceDate),  dateText(rec.DueDate), rec.InvoiceNumber,
          rec.Account, amountText(rec.Amount), rec.Marked != 0 ? "*" : ""};
}

void InvFrm::setOwnBoxes(const PayablesInvRec& rec) {
  Text(kInvoiceDate).SetText(dateText(rec.InvoiceDate));
  Text(kDueDate).SetText(dateText(rec.DueDate));
  Text(kNumber).SetText(rtrimText(rec.InvoiceNumber));
}

// Starts from buffer_, so fields without a text box, the mark among them, keep their values. Check
// date and number are blanked because a row stored from this screen is unpaid.
PayablesInvRec InvFrm::storedRecord(bool inserting) {
  PayablesInvRec r = buffer_;
  r.CheckDate = 0;
  r.CheckNumber = "";
  r.VendorCode = upperText(Text(kVendor).Text());
  for (const auto& [box, field] : {std::pair{kInvoiceDate, &r.InvoiceDate}, std::pair{kDueDate, &r.DueDate}}) {
    if (const std::optional<DayNumber> day = shell::NormalizeDate(-1, &Text(box))) {
      *field = *day;
    } else {
      *field = today();
    }
  }
  const double typed = val(Text(kAmount).Text());
  // What the loader takes for money; beyond it the invoice keeps its amount.
  if (std::fabs(typed) <= kMaxRecordAmount.toDouble()) r.Amount = shell::RoundCents(Currency::fromDouble(typed));
  r.InvoiceNumber = Text(kNumber).Text().substr(0, 14);
  r.Account = Text(kAccount).Text().substr(0, 4);
  if (inserting) r.CarriedForward = 0;
  return r;
}

// A new invoice starts as a copy of the one above it, or from the vendor last used, or from
// today and the first vendor.
void InvFrm::insertDefaults(std::int32_t at) {
  PayablesState& s = program_.state;
  const bool days = daysMode(program_);
  suppress_ = true;
  if (days) Text(kDueDate).SetText("30");
  suppress_ = false;
  // Inserting above an existing row forgets the last vendor; it is offered only for an invoice
  // added at the end.
  if (at <= count()) s.LastVendorCode.clear();
  if (takeLastVendor()) {
    if (!trimText(vendor_.DefaultAccount).empty()) Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    // In an empty list there is no earlier invoice to take dates from, so today fills in.
    if (count() == 0) {
      if (!days) Text(kDueDate).SetText(dateText(today()));
      if (Text(kInvoiceDate).Text().empty()) Text(kInvoiceDate).SetText(dateText(today()));
    }
  } else if (at <= 1) {
    suppress_ = true;
    Text(kNumber).SetText("");
    Text(kInvoiceDate).SetText(dateText(today()));
    if (!days) Text(kDueDate).SetText(dateText(today()));
    suppress_ = false;
    firstVendorAndAccount();
  }
}

// The next invoice: same vendor, invoice date and number, the same terms, no amount.
void InvFrm::prepareNextRow(const PayablesInvRec& stored) {
  suppress_ = true;
  Text(kInvoiceDate).SetText(dateText(stored.InvoiceDate));
  // The due date goes back to a number of days, so that settleBoxes can work it out afresh if the
  // invoice date of the new row is changed.
  Text(kDueDate).SetText(daysMode(program_) ? daysUntilDueText(stored.InvoiceDate, stored.DueDate)
                                            : dateText(stored.DueDate));
  suppress_ = false;
}

void InvFrm::showOtherTotals() {
  Currency marked = program_.state.MarkedTotal;
  // While the open row's amount is out of the totals, a marked row must come off this one too:
  // 500.00 marked in all with 120.00 in the open row shows 380.00.
  if (amountOut_ && buffer_.Marked != 0) marked -= buffer_.Amount;
  MkdLbl.SetCaption(amountText(marked));
}

// Days count only in a new row with days mode on: "30" is read as days, while a text of four or
// more characters is a date. Once settleBoxes has written the date, the box is a date box again.
bool InvFrm::dueInDays() {
  return grid_->state() == GridState::Insert && daysMode(program_) && holdsDays(Text(kDueDate).Text());
}

bool InvFrm::isDateBox(int index) { return index == kInvoiceDate || (index == kDueDate && !dueInDays()); }

std::optional<std::string> InvFrm::numberedField(int index) const {
  if (index == kNumber) return buffer_.InvoiceNumber;
  return std::nullopt;
}

std::vector<forms::CommandButton*> InvFrm::browseButtons() { return {&CmdAdd, &CmdDelete, &CmdManual}; }

int InvFrm::promptOf(int index) { return index == kDueDate && dueInDays() ? kRight : index; }

void InvFrm::rowMouseDown(int index, int button) {
  if (button == 2) {
    markByRightClick(index);
  } else if (button == 1) {
    startEdit(index);
  }
}

// Called to make the boxes fit for storing; false means the row must stay open. A due box of 30
// with an invoice date of January 10 becomes February 9, and an empty one counts as 0 days, due on
// the invoice date.
bool InvFrm::settleBoxes() {
  if (grid_->state() != GridState::Insert || !daysMode(program_)) return true;
  const std::string days = trimText(Text(kDueDate).Text());
  if (!holdsDays(days)) return true;
  const std::optional<DayNumber> invoiceDay =
      trimText(Text(kInvoiceDate).Text()).empty()
          ? std::nullopt
          : shell::dateOfBoxText(Text(kInvoiceDate).Text(), shellGlobals().DateFmt, today());
  suppress_ = true;
  // Without an invoice date there is nothing to add the days to, so both boxes return to their
  // defaults and the user is sent back to the date.
  if (!invoiceDay) {
    QApplication::beep();
    Text(kInvoiceDate).SetText(dateText(today()));
    Text(kDueDate).SetText("30");
    suppress_ = false;
    Text(kInvoiceDate).SetFocus();
    return false;
  }
  Text(kDueDate).SetText(dateText(*invoiceDay + static_cast<DayNumber>(val(days))));
  suppress_ = false;
  return true;
}

// ---- keys

bool InvFrm::ownKeyDown(int& keyCode, int shift) {
  constexpr int kCtrl = 2;
  constexpr int kAlt = 4;
  // Taken in any grid state, which is why deletePeriod itself drops an open edit or insert.
  if ((shift & kCtrl) && (shift & kAlt) && keyCode == 'G') {
    keyCode = 0;
    deletePeriod();
    return true;
  }
  // The mark keys need a real row under the cursor, as its mark decides whether the others are set
  // or cleared.
  const bool browsing = grid_->state() == GridState::Browse && grid_->inRange(grid_->cursorRecord());
  if ((shift & kCtrl) && browsing && (keyCode == 'A' || keyCode == 'V')) {
    const bool sameVendor = keyCode == 'V';
    keyCode = 0;
    markLikeCursor(sameVendor);
    return true;
  }
  return false;
}

bool InvFrm::ownKeyPress(int& keyAscii) {
  const bool markKey = keyAscii == '*' || keyAscii == 'P' || keyAscii == 'p';
  if (markKey && grid_->state() == GridState::Browse) {
    keyAscii = 0;
    toggleMarkAtCursor();
    return true;
  }
  // In the amount box the key changes only buffer_ and the star on screen; the mark is stored with
  // the row. In other boxes P and * stay ordinary text.
  if (markKey && ActiveControl() == &Text(kAmount)) {
    keyAscii = 0;
    buffer_.Marked = buffer_.Marked == 0 ? -1 : 0;
    Row(grid_->activeRow() * 10 + 7).SetCaption(buffer_.Marked != 0 ? "*" : "");
    return true;
  }
  return false;
}

bool InvFrm::ownBoxKeyDown(int index, int& keyCode) {
  using namespace forms;
  if (index != kDueDate || !dueInDays()) return false;
  const int days = static_cast<int>(val(Text(kDueDate).Text()));
  // The limits keep the result between 0 and 999, at most three digits, so holdsDays still sees
  // days and not a date. From 30, Down gives 31 and Up gives 29.
  if ((keyCode == VK_DOWN || keyCode == VK_UP) && days >= 1 && days <= 998) {
    Text(kDueDate).SetText(std::to_string(keyCode == VK_DOWN ? days + 1 : days - 1));
    BKSHIGHLIGHT(Text(kDueDate).hWnd());
  }
  // Cleared even when the number can't move, so the arrow does nothing else in this box.
  if (keyCode == VK_DOWN || keyCode == VK_UP) keyCode = 0;
  return true;
}

// ---- commands

void InvFrm::CmdManual_Click() {
  if (grid_->state() == GridState::Insert || count() == 0) return;
  // Moving the focus off the text box ends the edit before the row is closed.
  if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
  closeRow();
  const std::int32_t n = std::min(grid_->cursorRecord(), count());
  fullScroll(n);
  PayablesInvRec rec;
  if (!source_->read(n, rec)) return;
  shell::ShellGlobals& g = shellGlobals();
  // A copy: the program's settings take over the new check number only after the payment has been
  // recorded without error.
  PayablesCfgRec c = program_.cfg();
  shell::InputRequest ask;
  ask.prompt = manualPayPrompt(rec);
  ask.defaultText = proposedCheckNumber(c, g.DataPath);
  ask.maxLength = 5;
  const std::string answer = program_.AskInput(ask);
  if (answer.empty()) {
    VScroll1.SetFocus();
    return;
  }
  if (forms::MenuItem* checks = shell::mainWindow().FindMenu("Checks")) checks->SetTag("");
  const ManualPayment paid =
      payInvoiceByHand(program_.state, c, g.DataPath, source_->recordOf(n), answer, today());
  if (paid.error) return writeFailed(paid.error);
  program_.setCfg(c);
  program_.ReopenDataFiles();
  if (paid.advance.wrapped) shell::ShowMsg(kCheckNumbersWrappedText, 3);
  showAfterChange();
}

void InvFrm::CmdPrint_Click() {
  if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
  closeRow();
  if (!SelectCheckDate(program_.ChosenCheckDate)) return;
  // The form is disabled for the whole run, so rows can't be changed while their checks are being
  // printed. The progress text is refreshed at once to show during the run.
  setEnabled(false);
  const bool recorded = PrintMarkedChecks(program_, this, [this](const std::string& text) {
    OptLbl.SetCaption(std::string(44, ' ') + text);
    OptLbl.Refresh();
  });
  setEnabled(true);
  OptLbl.SetCaption(prompts_[0]);
  // Nothing was recorded, so the list is still as it was and needs no reload.
  if (!recorded) {
    VScroll1.SetFocus();
    return;
  }
  if (forms::MenuItem* checks = shell::mainWindow().FindMenu("Checks")) checks->SetTag("");
  showAfterChange();
}

void InvFrm::toggleMarkAtCursor() {
  const std::int32_t n = grid_->cursorRecord();
  PayablesInvRec rec;
  // An invoice that already carries a check number is left as it is.
  if (!grid_->inRange(n) || !source_->read(n, rec) || !trimText(rec.CheckNumber).empty()) return;
  if (const FileError err = program_.state.setMarked(source_->recordOf(n), rec.Marked == 0)) return writeFailed(err);
  fillRow(grid_->activeRow(), n);
  showOtherTotals();
  // The next invoice comes under the cursor, ready for its own mark.
  VScroll1.SetValue(std::min(n + 1, grid_->scrollMax()));
  // On the last row the scroll bar can't move on, so the grid is redrawn here instead.
  if (VScroll1.Value() == n) fullScroll(n);
}

void InvFrm::markByRightClick(int labelIndex) {
  if (!leaveRowForClick()) return;
  // The grid's position is the record on kCursorRow, so the clicked record is as far from it as
  // the clicked row is from the cursor row.
  const std::int32_t n = grid_->position() + labelIndex / 10 - kCursorRow;
  if (!grid_->inRange(n)) return VScroll1.SetFocus();
  // The boxes must be filled from this record first, because storedRecord reads them; otherwise
  // the text of another row would be written here.
  fillTextBoxes(n);
  takeListEntries();
  if (buffer_.CheckDate == 0) {
    // Unlike "*", the mark goes on over a check number too: the store blanks it.
    buffer_.Marked = buffer_.Marked == 0 ? -1 : 0;
    if (!source_->write(n, storedRecord(false))) return writeFailed(source_->error());
    fillRow(labelIndex / 10, n);
    showOtherTotals();
  }
  VScroll1.SetFocus();
}

void InvFrm::markLikeCursor(bool sameVendor) {
  const std::int32_t n = grid_->cursorRecord();
  PayablesInvRec rec;
  if (!grid_->inRange(n) || !source_->read(n, rec)) return;
  // No vendor means that invoices of every vendor are marked.
  const std::optional<std::string> vendor = sameVendor ? std::optional(rec.VendorCode) : std::nullopt;
  // The cursor's invoice sets the direction: if it is unmarked the marks go on, if it is marked
  // they come off.
  if (const FileError err = program_.state.markInvoices(rec.Marked == 0, vendor)) return writeFailed(err);
  fullScroll(grid_->position());
}

void InvFrm::deletePeriod() {
  PayablesCfgRec c = program_.cfg();
  // Period 1 has no earlier period to go back to.
  if (c.CurrentPeriod <= 1) return;
  const std::string period = std::to_string(c.CurrentPeriod);
  if (shell::ShowMsg("This selection will cause you to go back one period.\n\nALL PERIOD " + period +
                         " DATA AND ALL UNPAID INVOICES WILL BE ERASED!\n\nPeriod " +
                         std::to_string(c.CurrentPeriod - 1) +
                         " was already posted to KVGL and will be posted again at the next new period.",
                     1, 3, 0, true) != 1) {
    return;
  }
  // Both questions must be answered with 1; any other answer leaves the data untouched.
  if (shell::ShowMsg("DELETE PERIOD " + period + " DATA AND ALL UNPAID INVOICES?", 1, 2, 0, true) != 1) return;
  // The open row is dropped, not stored, as its invoice is about to be erased.
  grid_->cancelEdit();
  if (grid_->state() == GridState::Insert) grid_->endInsert();
  active_ = false;
  // Cleared before the period is lowered, since the index is the old period: from period 3, entry
  // 3 becomes 0 and the current period 2.
  c.PeriodBreaks[c.CurrentPeriod] = 0;
  --c.CurrentPeriod;
  // The lowered period must be in the program's settings before the data is saved and loaded
  // again, so that both steps work with it.
  program_.setCfg(c);
  program_.SaveAllData(false);
  program_.LoadAllData(true);
  shell::ShowScreen(shell::backgroundScreen());
  shell::BusyOff();
  shell::ShowMsg("All done", 3);
}

}  // namespace brisko::payables
