/*
 * Adds to the shared vendor register what is particular to checks: the columns, the extra boxes,
 * the way boxes become a record, and voiding. insertDefaults and prepareNextRow fill the boxes,
 * storedRecord turns them into a record, and recordStored moves the next check number on. The Void
 * button and the V key both end in voidAtCursor, which asks, has the program's state do the
 * voiding, saves the configuration and shows the register again.
 */
#include "payables/check_frm.h"

#include <algorithm>
#include <cmath>

#include "library/frame/max_warn.h"
#include "payables/check_numbers.h"
#include "payables/payables_program.h"
#include "platform/forms/menu_item.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::GridState;
using shell::shellGlobals;

namespace {

// Entry 0 is a placeholder. Columns run from 1, the vendor code, to 6, the amount, in the same
// order as the headings and the texts from cells().
constexpr int kCheckColLeft[] = {0, 360, 2160, 3120, 4200, 6480, 7200};
constexpr int kCheckColWidth[] = {0, 1695, 855, 975, 2175, 615, 1575};
constexpr int kCheckMaxLength[] = {4, 10, 5, 8, 14, 4, 0, 4};
constexpr const char* kCheckHeadings[] = {"", "Vendor Code", "Check Number", "Check Date", "Invoice Number", "Account",
                                     "Amount"};
// The library's display sort codes of the columns.
constexpr int kCheckSortCodes[] = {0, 1, 0, 7, 4, 5, 6};

const RegisterDesign kCheckDesign = {"CheckFrm", "Enter or Change Checks and Deposits", PeriodSource::Lines::Checks,
                                "CheckLbl", "Checks", "Chk", 1010, "Delete this check?", kCheckColLeft, kCheckColWidth,
                                kCheckMaxLength, kCheckHeadings, kCheckSortCodes, 240, 8650, 8895};

}  // namespace

CheckFrm::CheckFrm(PayablesProgram& program, QWidget* parent)
    : VendorRegister(program, kCheckDesign, parent), CmdVoid(this, "CmdVoid") {
  Frame1.Move(5400, 4650, 3495, 860);
  Lbl2.SetCaption("Check Total");
  Lbl1.Move(120, 210, 1800, 240);
  BnkLbl.Move(1800, 210, 1575, 240);
  Lbl2.Move(120, 480, 1800, 240);
  CheckLbl.Move(1800, 480, 1575, 240);
  CmdVoid.SetCaption("&Void");
  CmdVoid.SetFontSize(8.25);
  forms::CommandButton* const buttons[] = {&CmdVoid, &CmdTotal, &CmdFind,   &CmdQCheck,
                                           &CmdAdd,  &CmdIns,   &CmdDelete, &CmdHelp};
  // Two rows of four: button 5 stands in column 1 of the second row, at left 1440 and top 5130.
  // The tab order follows the array.
  for (int i = 0; i < 8; ++i) {
    buttons[i]->Move(240 + (i % 4) * 1200, 4710 + (i / 4) * 420, i % 4 == 3 ? 1440 : 1140, 375);
    buttons[i]->SetTabIndex(kSearch + 2 + i);
  }
  prompts_[0] =
      " Edit a single field by clicking on the field. <V> Void check and remark for payment.\n  NOTE: The arrow, "
      "page, home, and end keys can also be used.";
  prompts_[kSearch] = std::string(" Enter or select Account Description") + shell::kPressEnterOrEsc;
  CmdVoid.Click = [this] { CmdVoid_Click(); };
  program_.pickLists.checkVendors = &VndLst;
}

// ---- the screen's own columns and boxes

std::vector<std::string> CheckFrm::cells(const PayablesInvRec& rec) const {
  return {"", rec.VendorCode, rec.CheckNumber, dateText(rec.CheckDate), rec.InvoiceNumber, rec.Account,
          amountText(rec.Amount)};
}

void CheckFrm::setOwnBoxes(const PayablesInvRec& rec) {
  Text(kCheckNumber).SetText(rtrimText(rec.CheckNumber));
  Text(kCheckDate).SetText(dateText(rec.CheckDate));
  Text(kNumber).SetText(rtrimText(rec.InvoiceNumber));
}

PayablesInvRec CheckFrm::storedRecord(bool inserting) {
  // Starting from the buffer keeps the fields that have no box on this screen.
  PayablesInvRec r = buffer_;
  r.VendorCode = upperText(Text(kVendor).Text());
  r.CheckNumber = Text(kCheckNumber).Text().substr(0, 5);
  // A text that is no date becomes today.
  r.CheckDate = shell::NormalizeDate(-1, &Text(kCheckDate)).value_or(today());
  // A line typed here carries its check date as its invoice and due dates.
  if (r.InvoiceDate == 0) r.InvoiceDate = r.DueDate = r.CheckDate;
  const double typed = val(Text(kAmount).Text());
  // What the loader takes for money; beyond it the line keeps its amount.
  if (std::fabs(typed) <= kMaxRecordAmount.toDouble()) r.Amount = shell::RoundCents(Currency::fromDouble(typed));
  r.InvoiceNumber = Text(kNumber).Text().substr(0, 14);
  r.Account = Text(kAccount).Text().substr(0, 4);
  r.Marked = 0;
  // A new line is this period's own, whatever the line above it was.
  if (inserting) r.CarriedForward = 0;
  return r;
}

// A new line starts as a copy of the one above it, or from the vendor last used, or from
// today and the first vendor.
void CheckFrm::insertDefaults(std::int32_t at) {
  PayablesState& s = program_.state;
  // Inserting among existing lines forgets the last vendor, so that the line above supplies the
  // defaults.
  if (at <= count()) s.LastVendorCode.clear();
  if (takeLastVendor()) {
    if (count() == 0) {
      Text(kCheckDate).SetText(dateText(today()));
      if (CoaLst.ListIndex() < 0 && CoaLst.ListCount() > 0) CoaLst.SetListIndex(0);
    }
  } else if (at <= 1) {
    suppress_ = true;
    Text(kCheckNumber).SetText("");
    Text(kNumber).SetText("");
    Text(kCheckDate).SetText(dateText(today()));
    suppress_ = false;
    firstVendorAndAccount();
  }
}

// The next line: same vendor, check number (not moved on), date and invoice number.
void CheckFrm::prepareNextRow(const PayablesInvRec& stored) {
  // The number and date are set without running the boxes' change handling; the invoice number box
  // is not touched.
  suppress_ = true;
  Text(kCheckNumber).SetText(rtrimText(stored.CheckNumber));
  Text(kCheckDate).SetText(dateText(stored.CheckDate));
  suppress_ = false;
}

void CheckFrm::recordStored(const PayablesInvRec& stored) {
  PayablesCfgRec c = program_.cfg();
  // Only the expected number moves the counter: with 01005 next, storing 01005 makes it 01006,
  // while 00990 or 01100 leaves it alone. Both sides are brought to five characters so that blanks
  // do not matter.
  if (fixedText(stored.CheckNumber, 5) != fixedText(c.NextCheckNumber, 5)) return;
  const CheckNumberAdvance advance = advanceCheckNumber(c, shellGlobals().DataPath, stored.CheckNumber);
  program_.setCfg(c);
  if (advance.wrapped) shell::ShowMsg(kCheckNumbersWrappedText, 3);
}

// Answers from the line in the buffer, not from the text being typed; other boxes have no number
// to give.
std::optional<std::string> CheckFrm::numberedField(int index) const {
  if (index == kCheckNumber) return buffer_.CheckNumber;
  if (index == kNumber) return buffer_.InvoiceNumber;
  return std::nullopt;
}

std::vector<forms::CommandButton*> CheckFrm::browseButtons() { return {&CmdAdd, &CmdDelete, &CmdVoid}; }

bool CheckFrm::ownKeyPress(int& keyAscii) {
  // V is a command only while browsing on a filled row; elsewhere it is left as an ordinary key.
  if ((keyAscii != 'V' && keyAscii != 'v') || grid_->state() != GridState::Browse || grid_->onEmptyRow()) {
    return false;
  }
  voidAtCursor();
  keyAscii = 0;
  return true;
}

// ---- voids

void CheckFrm::CmdVoid_Click() {
  if (count() == 0) return;
  // A field still being edited loses the focus first, then the open row is closed, so that the
  // void works on a settled line.
  if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
  closeRow();
  fullScroll(std::min(grid_->cursorRecord(), count()));
  VScroll1.SetFocus();
  voidAtCursor();
}

void CheckFrm::voidAtCursor() {
  PayablesInvRec line;
  const std::int32_t n = grid_->cursorRecord();
  if (!source_->read(n, line)) return;
  // A void line is known by its invoice number, compared at the field's full 14 characters.
  if (line.InvoiceNumber == fixedText(std::string(kVoidedCheckText), 14)) {
    shell::ShowMsg("This check has already been voided.", 3, 2);
    return VScroll1.SetFocus();
  }
  if (shell::ShowMsg("Void check number " + trimText(line.CheckNumber) +
                         ", mark for payment, and update check and invoice listings?",
                     0, 2, 0) != 1) {
    return VScroll1.SetFocus();
  }
  setEnabled(false);
  shell::BusyOn();
  if (forms::MenuItem* invoices = shell::mainWindow().FindMenu("Invoices")) invoices->SetTag("");
  PayablesCfgRec c = program_.cfg();
  FileError err;
  // Works on a copy of the configuration, which is put back only when the check was voided.
  // recordOf turns the grid's line number into the record's own.
  const PayablesState::VoidOutcome outcome =
      program_.state.voidCheck(c, source_->recordOf(n), rtrimText(c.CashAccount), &err);
  if (outcome == PayablesState::VoidOutcome::Voided) {
    // The void line's place in the period table is written at once.
    program_.setCfg(c);
    err = shell::SaveConfig();
  }
  // Enabled again before the outcome is examined, so the form is usable after a full table or an
  // error too.
  setEnabled(true);
  shell::BusyOff();
  if (outcome == PayablesState::VoidOutcome::Full) MAXWARN();
  // Reports a failure of the voiding as well as one of saving the configuration, since both use
  // err.
  if (err) return writeFailed(err);
  // The number of lines may have changed, so the range is set before moving to the last line.
  setMax();
  fullScroll(count());
  VScroll1.SetFocus();
}

}  // namespace brisko::payables
