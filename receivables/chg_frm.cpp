/*
 * Runs the register in which the open period's charges and payments are browsed, entered and
 * changed. The grid object keeps the state (Browse, Edit or Insert) and the position, and reaches
 * the file through ChargeSource; the form paints labels from it and lays one set of boxes over the
 * active row. What is typed goes from the boxes through boxesRecord to commitRow, which writes it
 * and repaints. Commands that change the whole file close the open row first. While suppress_ is
 * set, the handlers ignore changes the form makes itself. A failed write ends in writeFailed,
 * which returns to Browse.
 */
#include "receivables/chg_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/customers/customer_files.h"
#include "library/customers/customer_routines.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "library/sorts/display_sorts.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "receivables/cfg_frm.h"
#include "receivables/charge_runs.h"
#include "receivables/period_entries.h"
#include "receivables/receivables_program.h"
#include "receivables/sales_codes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/record_source.h"
#include "shell/register_parts.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::GridState;
using shell::kCursorRow;
using shell::kGridPage;
using shell::kGridRows;
using shell::shellGlobals;

// The open period's entries as the grid's records: display positions 1..TransactionCount.
class ChargeSource : public shell::RecordSource<ReceivablesInvRec> {
 public:
  explicit ChargeSource(ReceivablesProgram& program) : program_(program) {}

  std::int32_t first() const override { return 1; }
  std::int32_t last() const override { return program_.TransactionCount(); }
  bool read(std::int32_t n, ReceivablesInvRec& rec) const override {
    // A position outside 1..last gives false, which fillRow turns into a blank row.
    return n >= first() && n <= last() && readEntry(program_.TransFile, program_.Period, n, rec);
  }
  bool write(std::int32_t n, const ReceivablesInvRec& rec) override {
    // Stores the outcome and tests it in one step: an empty error means success. The grid passes
    // on just true or false, so the form fetches the reason from error() afterwards.
    return !(error_ = rewriteEntry(program_.TransFile, program_.Period, n, rec));
  }
  bool insert(std::int32_t n, const ReceivablesInvRec& rec) override {
    return !(error_ = insertEntry(program_.TransFile, program_.Period, n, rec));
  }
  bool remove(std::int32_t n) override { return !(error_ = deleteEntry(program_.TransFile, program_.Period, n)); }
  const FileError& error() const { return error_; }

 private:
  ReceivablesProgram& program_;
  FileError error_;
};

namespace {

constexpr int kChgWidth = 8300;
constexpr int kChgHeight = 5850;
constexpr int kChgGridTop = 480;
constexpr int kChgRowHeight = 255;
// Left and width of the grid's columns 1..5.
constexpr int kChgColLeft[] = {0, 120, 1905, 2970, 5115, 5940};
constexpr int kChgColWidth[] = {0, 1665, 945, 2025, 705, 1575};
// Indexed by box number. Boxes 0 and 6 take no data; they catch the focus when it moves out of the
// five real boxes (see Text_GotFocus).
constexpr int kChgMaxLength[] = {1, 10, 8, 14, 4, 12, 1};

// Null when there is no main window or no such menu item, so callers test the result before using
// it.
forms::MenuItem* chargesItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Charges") : nullptr;
}

// What the find looks through: the boxes' texts of an entry.
bool entryContains(const ReceivablesInvRec& rec, const std::string& wanted) {
  // The tabs keep a match from running over from one field into the next. The caller passes the
  // wanted text already in upper case.
  const std::string joined = rec.CustomerCode + "\t" + shell::DateText(rec.TransDate) + "\t" + rec.Reference + "\t" +
                             rec.SalesCode + "\t" + formatNumber(rec.Amount, "0.00");
  return upperText(joined).find(wanted) != std::string::npos;
}

}  // namespace

// Builds the controls in code and ties their events to the handlers below. F1 and CustFrame must
// be constructed before the labels placed inside them, and source_ before grid_, which is built on
// it. C++ constructs members in the order the class declares them, not in the order of this list,
// so a change to the declarations can break this.
ChgFrm::ChgFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("ChgFrm", parent),
      Row(this, "Row"),
      FL(this, "FL"),
      ImgSort(this, "ImgSort"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      CustLst(this, "CustLst"),
      CustFrame(this, "CustFrame"),
      CustName(CustFrame.hWnd(), "CustName"),
      DescLst(this, "DescLst"),
      F1(this, "F1"),
      TotLbl(F1.hWnd(), "TotLbl"),
      TotAmt(F1.hWnd(), "TotAmt"),
      CmdRecall(this, "CmdRecall"),
      CmdTotal(this, "CmdTotal"),
      CmdFind(this, "CmdFind"),
      CmdTax(this, "CmdTax"),
      CmdHelp(this, "CmdHelp"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdDelete(this, "CmdDelete"),
      CmdLate(this, "CmdLate"),
      program_(program),
      source_(std::make_unique<ChargeSource>(program)),
      grid_(std::make_unique<Grid>(*source_)) {
  SetCaption("Enter or Change Charges & Payments");
  SetKeyPreview(true);
  // Columns count from 1 throughout the form, so element 0 is a filler.
  static const char* const kHeadings[] = {"", "Customer Code", "Invoice Date", "Invoice Number", "Sales Code",
                                          "Amount"};
  for (int k = 1; k <= 5; ++k) {
    forms::Label& h = FL.Load(k);
    h.SetCaption(kHeadings[k]);
    h.SetWordWrap(true);
    h.Move(kChgColLeft[k], kChgGridTop - 435, kChgColWidth[k], 420);
    if (k == 5) h.SetAlignment(forms::Label::vbRightJustify);
  }
  FL(4).SetAlignment(forms::Label::vbCenter);
  shell::buildRegisterRows({kChgColLeft, kChgColWidth, kChgGridTop, kChgRowHeight, 5}, Row, Text, kChgMaxLength, EditBox, 60, 7515);
  Text(5).SetTag("C");  // the calculator's target
  shell::MakeAmountBox(Text(5), 2, 100000000.0);
  VScroll1.Move(7620, kChgGridTop - 60, 255, kGridRows * kChgRowHeight + 60);
  VScroll1.SetTabIndex(7);
  OptLbl.Move(120, kChgGridTop + kGridRows * kChgRowHeight + 45, 8040, 540);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  OptLbl.SetBorderStyle(1);
  for (forms::ListBox* list : {&CustLst, &DescLst}) {
    list->SetVisible(false);
    list->SetTabStop(false);
    list->SetOverlay(true);  // opens under its box, over the rows
  }
  CustFrame.SetCaption("Currently Selected Customer:");
  CustFrame.SetVisible(false);
  CustFrame.SetOverlay(true);
  CustName.SetUseMnemonic(false);
  CustName.SetWordWrap(true);
  CustName.Move(120, 270, 3000, 480);

  F1.Move(5520, 4920, 2640, 900);
  static const char* const kTotals[] = {"Charges", "Credits", "Inv. Total"};
  for (int i = 0; i < 3; ++i) {
    forms::Label& l = TotLbl.Load(i);
    l.SetCaption(kTotals[i]);
    l.SetUseMnemonic(false);
    l.Move(90, 180 + i * 225, 1260, 225);
    forms::Label& a = TotAmt.Load(i);
    a.SetAlignment(forms::Label::vbRightJustify);
    a.Move(1350, 180 + i * 225, 1200, 225);
  }
  // The first five buttons form the upper row and the other four the lower one. The seventh,
  // "&Insert" (i = 6), lands in row 1, column 1, at 120 + 1080 = 1200 across and 4950 + 420 = 5370
  // down.
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdRecall, "&Recall"}, {&CmdTotal, "&Total"}, {&CmdFind, "Fi&nd"}, {&CmdTax, "&Calc Tax "},
      {&CmdHelp, "&Help"},     {&CmdAdd, "&Add"},     {&CmdIns, "&Insert"}, {&CmdDelete, "&Delete"},
      {&CmdLate, "&Late Chg"}};
  for (int i = 0; i < 9; ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    const int row = i < 5 ? 0 : 1;
    const int column = i < 5 ? i : i - 5;
    buttons[i].first->Move(120 + column * 1080, 4950 + row * 420, 1020, 360);
  }
  static const char* const kWords[] = {"", "Customer Code", "Invoice Date", "Invoice Number", "", "Amount"};
  // A hint has the number of the box it belongs to, which lets Text_GotFocus pick it by index.
  // Hint 0 is the one for browsing.
  for (int i : {1, 2, 3, 5}) hints_[i] = std::string(" Enter or edit ") + kWords[i] + shell::kPressEnterOrEsc;
  hints_[1] += "\n  NOTE: Use the arrow and page keys, or press <Ctrl-F> to find customers";
  hints_[4] = std::string(" Enter or select Sales Code") + shell::kPressEnterOrEsc +
              "\n  NOTE: The arrow, page, home and end keys can also be used.";
  hints_[0] =
      " Edit a single field by clicking on the field.\n  Use the arrow keys, <PgUp>, <PgDn>, <Home>, or <End> to "
      "view entries.";

  // An open edit is saved and an open insert row dropped before the new row is set up at the end.
  CmdAdd.Click = [this] {
    if (!closeRow()) return;
    startInsert(true);
  };
  // Works as a switch, as its caption shows: "&Insert" while browsing, "&Browse" while inserting.
  // endInsert may leave the grid in Insert, so the state is tested again before the focus goes to
  // the scroll bar.
  CmdIns.Click = [this] {
    if (grid_->state() == GridState::Insert) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
    } else if (grid_->state() == GridState::Browse) {
      startInsert(false);
    }
  };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdTax.Click = [this] { CmdTax_Click(); };
  CmdLate.Click = [this] { CmdLate_Click(); };
  CmdRecall.Click = [this] { CmdRecall_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1009);
  };
  Row.Click = [this](int index) { startEdit(index); };
  sort_ = new shell::HeadingSort(*this, FL, 5, ImgSort, [this](int column) { sortBy(column); });
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.LostFocus = [this](int index) { Text_LostFocus(index); };
  Text.Change = [this](int index) { Text_Change(index); };
  // An item of this list begins with the customer code in its first 10 characters. The box is set
  // under suppress_ so that Text_Change does not move the list in turn; readCustomer is therefore
  // called by hand.
  CustLst.Click = [this] {
    if (suppress_ || CustLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(1).SetText(trimText(CustLst.Text().substr(0, 10)));
    suppress_ = false;
    readCustomer();
    if (CustLst.Visible()) Text(1).SetFocus();
  };
  // The same for sales codes, whose items begin with the 4-character code.
  DescLst.Click = [this] {
    if (suppress_ || DescLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(4).SetText(trimText(DescLst.Text().substr(0, 4)));
    suppress_ = false;
    if (DescLst.Visible()) Text(4).SetFocus();
  };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.KeyDown = [this](int& keyCode, int shift) { VScroll1_KeyDown(keyCode, shift); };
}

ChgFrm::~ChgFrm() = default;

// Item k of the list is sales code k + 1. Other methods read a code's price as Codes[ListIndex() +
// 1], so the items must stay in the order of the codes and the list must be refilled when the
// codes change.
void ChgFrm::FillSalesCodeList() {
  DescLst.Clear();
  for (std::int32_t p = 1; p <= program_.Codes.count(); ++p) DescLst.AddItem(salesCodeItem(program_.Codes[p], " - "));
  if (DescLst.ListCount() > 0) DescLst.SetListIndex(0);
}

// ---- painting

void ChgFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

void ChgFrm::setMax() { shell::setScrollMaxQuietly(VScroll1, suppress_, grid_->scrollMax()); }

// Moves the grid to position n and repaints everything that depends on it. The grid moves first,
// because recordOfRow and the invoice total in showTotals follow from its position.
void ChgFrm::fullScroll(std::int32_t n) {
  grid_->fullScroll(n);
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  setScroll(n);
  showTotals();
}

// Paints one row from entry n, or blanks it when there is no such entry or it cannot be read.
// Callers pass 0 to blank a row on purpose. Labels are numbered row * 10 + column, so column 3 of
// row 2 is Row(23).
void ChgFrm::fillRow(int row, std::int32_t n) {
  ReceivablesInvRec rec;
  const bool shown = grid_->inRange(n) && source_->read(n, rec);
  Row(row * 10 + 1).SetCaption(shown ? rec.CustomerCode : "");
  Row(row * 10 + 2).SetCaption(shown ? shell::DateText(rec.TransDate) : "");
  Row(row * 10 + 3).SetCaption(shown ? rec.Reference : "");
  Row(row * 10 + 4).SetCaption(shown ? rec.SalesCode : "");
  Row(row * 10 + 5).SetCaption(shown ? formatNumber(rec.Amount, "0.00") : "");
}

// The period's totals, and the total of the unbroken run of entries around the cursor that
// carry its invoice number.
void ChgFrm::showTotals() {
  // While an entry's amount is being edited it is out of the shown totals.
  const Currency out = amountOut_ && grid_->state() == GridState::Edit ? buffer_.Amount : Currency();
  // The sign decides which total the amount leaves. With charges of 500.00 and an entry of 120.00
  // being edited, 380.00 is shown; an entry of -40.00 turns credits of -90.00 into -50.00.
  const bool charge = out > Currency();
  TotAmt(0).SetCaption(formatNumber(program_.Period.charges - (charge ? out : Currency()), "0.00"));
  TotAmt(1).SetCaption(formatNumber(program_.Period.credits - (charge ? Currency() : out), "0.00"));
  const std::int32_t count = program_.TransactionCount();
  Currency total;
  std::string reference;
  if (count > 0) {
    // The cursor can stand on the empty row after the last entry; the last entry is used then.
    const std::int32_t at = std::min(grid_->cursorRecord(), count);
    ReceivablesInvRec rec;
    if (source_->read(at, rec)) {
      reference = rec.Reference;
      total = rec.Amount;
      // Walks up from the cursor and then down, each time stopping at the first entry with another
      // number. The loops read into rec, which is why the number was copied to reference first.
      // The same number further away, beyond a different one, is not counted.
      for (std::int32_t n = at - 1; n >= 1 && source_->read(n, rec) && rec.Reference == reference; --n) total += rec.Amount;
      for (std::int32_t n = at + 1; n <= count && source_->read(n, rec) && rec.Reference == reference; ++n) {
        total += rec.Amount;
      }
    }
  }
  TotLbl(2).SetCaption(trimText(reference).empty() ? "Inv. Total" : trimText(reference));
  // The entry under the cursor is part of this sum, so its amount is taken out here as well while
  // it is edited.
  TotAmt(2).SetCaption(formatNumber(total - out, "0.00"));
}

// Looks up the code in box 1, in upper case and padded to 10 characters, and shows the customer's
// name. An unknown code leaves customer_ empty and the name blank. boxesRecord takes the tax type
// from customer_, so this must run after a change of the code made under suppress_.
void ChgFrm::readCustomer() {
  customer_ = CustomerRec{};
  const std::int32_t position = ARCUSTARRAYPOS(fixedText(upperText(Text(1).Text()), 10));
  if (position >= 0) ARGETCUST(position, customer_);
  CustName.SetCaption(position >= 0 ? rtrimText(customer_.NameLine1) + "\n" + rtrimText(customer_.NameLine2) : "");
}

// Loads entry n into buffer_ and the boxes, including those that stay hidden, since boxesRecord
// reads all five. buffer_ remains the entry as stored: commitRow builds on it and showTotals takes
// its amount. If the read fails, boxes and buffer_ keep what they had.
void ChgFrm::fillTextBoxes(std::int32_t n) {
  if (!source_->read(n, buffer_)) return;
  suppress_ = true;
  Text(2).SetText(shell::DateText(buffer_.TransDate));
  Text(3).SetText(rtrimText(buffer_.Reference));
  Text(5).SetText(formatNumber(buffer_.Amount, "0.00"));
  Text(1).SetText(rtrimText(buffer_.CustomerCode));
  Text(4).SetText(rtrimText(buffer_.SalesCode));
  suppress_ = false;
  // Remembered so that "+" in the invoice number box can step on from this number.
  lastReference_ = rtrimText(buffer_.Reference);
  // Customer and sales code last, so that their lists and the customer follow.
  LISTCHANGE(CustLst.hWnd(), Text(1).hWnd(), 0);
  LISTCHANGE(DescLst.hWnd(), Text(4).hWnd(), 0);
  readCustomer();
}

// The entry the boxes hold, over `base` (what the record held, or what the entry its
// defaults came from held). A field that cannot be read keeps its earlier value.
ReceivablesInvRec ChgFrm::boxesRecord(const ReceivablesInvRec& base) {
  // Starting from base keeps the fields that have no box, such as the posting group and the link
  // to the detail lines.
  ReceivablesInvRec r = base;
  r.CustomerCode = upperText(Text(1).Text());
  if (const std::optional<DayNumber> day = shell::NormalizeDate(-1, &Text(2))) r.TransDate = *day;
  r.Amount = shell::RoundCents(Currency::fromDouble(val(Text(5).Text())));
  r.Reference = Text(3).Text();
  r.SalesCode = Text(4).Text().substr(0, std::min<std::size_t>(4, Text(4).Text().size()));
  r.Reserved2 = 0;
  const ReceivablesCfgRec c = program_.cfg();
  // An unknown code is passed on as "no answer" rather than as not taxable. Tax status and type
  // are worked out afresh from the sales code and the customer, not carried over from base.
  const std::int32_t code = program_.Codes.find(fixedText(r.SalesCode, 4), false);
  const std::optional<bool> taxable =
      code > 0 ? std::optional<bool>(program_.Codes[code].Taxable == -1) : std::nullopt;
  const NewChargeTax tax = newChargeTax(r.SalesCode, taxable, c.SalesTaxCode, customer_.TaxType);
  r.TaxStatus = tax.TaxStatus;
  r.TaxType = tax.TaxType;
  return r;
}

// Switches the two outer boxes in and out of the tab order. They are on while a row is open, so
// that tabbing past its ends closes or stores it, and off while browsing.
void ChgFrm::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(6).SetTabStop(on);
}

// The box is laid over the label with the same column number in the given row.
void ChgFrm::placeBox(int box, int row) { shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + box)); }

void ChgFrm::hideBoxes() {
  for (int i = 1; i <= 5; ++i) Text(i).SetVisible(false);
  CustLst.SetVisible(false);
  CustFrame.SetVisible(false);
  DescLst.SetVisible(false);
}

// Brings the screen back to Browse after a failed write. The error is shown first, then the edit
// is dropped and the files are reopened; the scroll range and the rows are set after that because
// they come from the reopened data. The position is cut to the new range in case there are fewer
// entries.
void ChgFrm::writeFailed(const FileError& err) {
  shell::ShowFileError(err);
  grid_->cancelEdit();
  amountOut_ = false;
  program_.ReopenDataFiles(true);
  hideBoxes();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  for (forms::CommandButton* b : {&CmdAdd, &CmdIns, &CmdDelete, &CmdTax, &CmdLate}) b->SetEnabled(true);
  setMax();
  fullScroll(std::min(grid_->position(), grid_->scrollMax()));
  EditBox.SetVisible(true);
  setEnabled(true);
  VScroll1.SetFocus();
}

// ---- showing and leaving

void ChgFrm::Form_Load() {
  shell::SetupChildForm(*this);
  VScroll1.SetLargeChange(kGridPage);
  hideBoxes();
}

// Starts in Browse each time the screen comes up, whatever state it was left in, and fills the
// customer list anew. The buttons are reset with it because an open row disables some of them.
void ChgFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kChgWidth) / 2), 0, kChgWidth, kChgHeight);
  active_ = true;
  ARFILLCUSTARRAY(CustLst.hWnd(), nullptr, nullptr, nullptr);
  grid_->cancelEdit();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  for (forms::CommandButton* b : {&CmdAdd, &CmdIns, &CmdDelete, &CmdTax, &CmdLate}) b->SetEnabled(true);
  setMax();
  hideBoxes();
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* item = chargesItem()) {
    // leave() stored the last cursor position in the menu item's tag. A position of 1 up to count
    // - 1 is taken up again; otherwise the screen opens at the end of the list. The item stays
    // disabled while this screen is showing.
    const auto kept = static_cast<std::int32_t>(val(item->Tag()));
    if (kept > 0 && kept < program_.TransactionCount()) start = kept;
    item->SetEnabled(false);
  }
  fullScroll(start);
  g.ActiveScreen = "Chg";
  EditBox.SetVisible(true);
  OptLbl.SetCaption(hints_[0]);
  VScroll1.SetFocus();
  shell::BusyOff();
  // With nothing to browse, the screen goes straight to entering the first entry. This comes after
  // the focus was set, because the scroll bar's focus handler closes open rows.
  if (program_.TransactionCount() == 0) startInsert(false);
}

// Closes the screen's work once, though both Deactivate and Unload call it; active_ stops the
// second call. An open edit is saved and an unfinished insert row is dropped.
void ChgFrm::leave() {
  if (!active_) return;
  active_ = false;
  if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) commitRow(false);
    program_.LastCustomerCode = buffer_.CustomerCode;
  } else if (grid_->state() == GridState::Insert) {
    // While browsing, the customer under the cursor is noted in LastCustomerCode, which
    // startInsert offers for the next entry added at the end.
    grid_->endInsert();
  } else if (program_.TransactionCount() > 0 && program_.CustomerCount > 1) {
    ReceivablesInvRec rec;
    if (source_->read(std::min(grid_->cursorRecord(), program_.TransactionCount()), rec)) {
      program_.LastCustomerCode = rec.CustomerCode;
    }
  }
  hideBoxes();
  if (forms::MenuItem* item = chargesItem()) {
    // An empty tag makes Form_Activate open at the end again.
    item->SetTag(grid_->onEmptyRow() ? "" : std::to_string(grid_->cursorRecord()));
    item->SetEnabled(true);
  }
  shellGlobals().ActiveScreen.clear();
}

void ChgFrm::Form_Deactivate() { leave(); }

void ChgFrm::Form_Unload(int& /*cancel*/) { leave(); }

void ChgFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // Closing the window by its own control just switches to the background screen, and the form
  // stays loaded. Other reasons for unloading go through.
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

// ---- insert, edit, commit

bool ChgFrm::closeRow() {
  if (grid_->state() == GridState::Edit) return commitRow(true);
  if (grid_->state() == GridState::Insert) endInsert();
  return true;
}

// Opens an empty row for a new entry, after the last one when add is set, otherwise at the cursor.
// A full period is refused before the grid or the buttons have changed.
void ChgFrm::startInsert(bool add) {
  if (program_.TransactionCount() > kMaxPeriodRecords - 1) {
    MAXWARN();
    return;
  }
  if (add) {
    grid_->startAdd();
    fullScroll(grid_->position());
  } else {
    grid_->startInsert();
  }
  // The Insert button stays enabled because it now ends the insert.
  for (forms::CommandButton* b : {&CmdAdd, &CmdDelete, &CmdTax}) b->SetEnabled(false);
  setTabStops(true);
  CmdIns.SetCaption("&Browse");
  EditBox.SetVisible(false);
  const std::int32_t at = grid_->cursorRecord();
  const std::int32_t count = program_.TransactionCount();
  // The rows from the insert row down move one lower.
  for (int r = kGridRows - 1; r > kCursorRow; --r) fillRow(r, at + r - kCursorRow - 1);
  fillRow(kCursorRow, 0);
  buffer_ = ReceivablesInvRec{};
  suppress_ = true;
  // The entry above the new row supplies the defaults and becomes buffer_. Without one, the entry
  // starts with an empty invoice number, today's date and the first customer and sales code of the
  // lists.
  if (at > 1 && source_->read(at - 1, buffer_)) {
    Text(2).SetText(shell::DateText(buffer_.TransDate));
    Text(3).SetText(rtrimText(buffer_.Reference));
    Text(1).SetText(rtrimText(buffer_.CustomerCode));
    Text(4).SetText(rtrimText(buffer_.SalesCode));
    lastReference_ = rtrimText(buffer_.Reference);
  } else {
    Text(3).SetText("");
    Text(2).SetText(shell::DateText(today()));
    if (CustLst.ListCount() > 0) CustLst.SetListIndex(0);
    if (DescLst.ListCount() > 0) DescLst.SetListIndex(0);
    Text(1).SetText(CustLst.ListCount() > 0 ? trimText(CustLst.List(0).substr(0, 10)) : "");
    Text(4).SetText(DescLst.ListCount() > 0 ? trimText(DescLst.List(0).substr(0, 4)) : "");
  }
  // The noted customer replaces the default just for a row at the end of the list. It is cleared
  // in either case, so it serves one insert and does not turn up later.
  if (at <= count) {
    program_.LastCustomerCode.clear();
  } else if (!trimText(program_.LastCustomerCode).empty()) {
    Text(1).SetText(rtrimText(program_.LastCustomerCode));
    program_.LastCustomerCode.clear();
  }
  // The amount starts empty even when the other boxes have defaults.
  Text(5).SetText("");
  suppress_ = false;
  // The boxes were filled under suppress_, so the lists and the customer are brought into line
  // with them here.
  LISTCHANGE(CustLst.hWnd(), Text(1).hWnd(), 0);
  LISTCHANGE(DescLst.hWnd(), Text(4).hWnd(), 0);
  readCustomer();
  for (int box = 1; box <= 5; ++box) placeBox(box, kCursorRow);
  Text(1).SetFocus();
}

// Leaves Insert and drops the open row. When the grid refuses, the focus returns to the first box
// and the state stays Insert, so callers look at the state afterwards.
void ChgFrm::endInsert() {
  if (!grid_->endInsert()) {
    Text(1).SetFocus();
    return;
  }
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  for (forms::CommandButton* b : {&CmdAdd, &CmdDelete, &CmdTax}) b->SetEnabled(true);
  hideBoxes();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

// Closes the open row: commit writes it, otherwise it is dropped. An edit ends in Browse, whereas
// a stored insert stays open for the next entry. In Browse there is nothing to do.
bool ChgFrm::commitRow(bool commit) {
  const GridState state = grid_->state();
  if (state == GridState::Browse) return true;
  if (state == GridState::Insert) {
    if (!commit) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
      return true;
    }
    // An entry always names an existing customer and an existing sales code.
    suppress_ = true;
    // The item chosen in each list replaces what was typed, so a partly typed code is stored in
    // full.
    if (CustLst.ListIndex() >= 0) Text(1).SetText(trimText(CustLst.Text().substr(0, 10)));
    if (DescLst.ListIndex() >= 0) Text(4).SetText(trimText(DescLst.Text().substr(0, 4)));
    suppress_ = false;
    readCustomer();
    ReceivablesInvRec base = buffer_;
    // The defaults came from another entry. Keeping these two fields would link the new entry to
    // that entry's detail lines and let it pass for posted.
    base.FirstLineRecord = 0;
    base.PostingGroup = 0;
    const ReceivablesInvRec rec = boxesRecord(base);
    if (!grid_->commitInsert(rec)) {
      writeFailed(source_->error());
      return true;
    }
    // When the stored number moves the counter on, the configuration is changed and saved at once,
    // before the next entry can be made.
    if (const auto next = nextInvoiceNumberAfter(rec.Reference, program_.cfg().NextInvoiceNumber)) {
      ReceivablesCfgRec c = program_.cfg();
      c.NextInvoiceNumber = *next;
      program_.setCfg(c);
      program_.saveConfig();
    }
    // The entry just stored now supplies the defaults for the next one.
    buffer_ = rec;
    lastReference_ = trimText(rec.Reference);
    setMax();
    fullScroll(grid_->position());
    // Between entries the insert row must open again, with the entries from the cursor on shown
    // one row lower. At the end of the list fullScroll has already left that row empty.
    if (!grid_->onEmptyRow()) {
      for (int r = kGridRows - 1; r >= kCursorRow; --r) fillRow(r, grid_->cursorRecord() + r - kCursorRow - 1);
      fillRow(kCursorRow, 0);
    }
    suppress_ = true;
    // Shows the date as it was stored, which may differ from the way it was typed. The amount is
    // cleared; customer, invoice number and sales code stay for the next entry.
    Text(2).SetText(shell::DateText(rec.TransDate));
    Text(5).SetText("");
    suppress_ = false;
    // That entry was the last one to fit, so the insert ends instead of offering another row.
    if (program_.TransactionCount() >= kMaxPeriodRecords) {
      MAXWARN();
      endInsert();
      VScroll1.SetFocus();
      return true;
    }
    Text(1).SetFocus();
    return true;
  }

  // Entry and row are noted before cancelEdit, as the row is repainted after the edit has ended.
  const std::int32_t edited = grid_->cursorRecord();
  const int row = grid_->activeRow();
  if (commit) {
    const int column = grid_->editColumn();
    const ReceivablesCfgRec c = program_.cfg();
    bool keep = true;
    // The question comes up just for a sales code or amount of an entry with a posting group while
    // posting is switched on. Any answer but 1 skips the write, and the row then shows the stored
    // values again.
    if (c.PostingEnabled == 1 && (column == 4 || column == 5) && buffer_.PostingGroup > 0) {
      keep = shell::ShowMsg(
                 "This entry has already been posted into KVGL. Any changes to the sales code or amount WILL NOT be "
                 "reflected in KVGL.",
                 2, 0, 1, true) == 1;
    }
    if (keep) {
      if (column == 1 || column == 4) {
        suppress_ = true;
        // Just the edited column takes its list's choice, so a list standing on some other item
        // cannot change a code the user did not touch.
        if (column == 1 && CustLst.ListIndex() >= 0) Text(1).SetText(trimText(CustLst.Text().substr(0, 10)));
        if (column == 4 && DescLst.ListIndex() >= 0) Text(4).SetText(trimText(DescLst.Text().substr(0, 4)));
        suppress_ = false;
        readCustomer();
      }
      // All five boxes go into the record, not just the visible one. The hidden ones still hold
      // what fillTextBoxes loaded.
      if (!grid_->commitEdit(boxesRecord(buffer_))) {
        writeFailed(source_->error());
        return true;
      }
    }
  }
  grid_->cancelEdit();
  // Must be reset before showTotals below, which counts the entry's amount in the totals again.
  amountOut_ = false;
  hideBoxes();
  setTabStops(false);
  for (forms::CommandButton* b : {&CmdIns, &CmdTax, &CmdLate}) b->SetEnabled(true);
  fillRow(row, edited);
  showTotals();
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
  return true;
}

// Opens one cell for editing; the label index carries row and column. An insert row is dropped
// first and another edit saved, but with no entries at all the insert stays open and the click is
// ignored.
void ChgFrm::startEdit(int labelIndex) {
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  if (!grid_->startEdit(labelIndex)) {
    VScroll1.SetFocus();
    return;
  }
  EditBox.SetVisible(false);
  // Add and Delete stay enabled because both close the row themselves.
  for (forms::CommandButton* b : {&CmdIns, &CmdTax, &CmdLate}) b->SetEnabled(false);
  setTabStops(true);
  // The boxes must be filled before one gets the focus: the amount box, on getting it, takes
  // buffer_.Amount out of the totals.
  fillTextBoxes(grid_->cursorRecord());
  showTotals();
  const int box = grid_->editColumn();
  // Just the box of the clicked column is shown.
  placeBox(box, grid_->activeRow());
  Text(box).SetFocus();
}

// ---- commands

void ChgFrm::CmdDelete_Click() {
  const std::int32_t count = program_.TransactionCount();
  if (count == 0) return;
  if (!closeRow()) return;
  // From the empty row after the end, the last entry is the one to delete. It is scrolled to the
  // cursor first, so that the user sees what the question is about, and loaded into buffer_ for
  // the posting check.
  const std::int32_t n = std::min(grid_->cursorRecord(), count);
  fullScroll(n);
  fillTextBoxes(n);
  // The form is disabled while the question is open, so that the entry cannot change under it.
  setEnabled(false);
  const bool posted = buffer_.PostingGroup > 0;
  const int answer = shell::ShowMsg(
      posted ? "This invoice has already been posted into KVGL. Delete this invoice?" : "Delete this invoice?", 0, 0, 0,
      posted);
  setEnabled(true);
  if (answer != 1) {
    VScroll1.SetFocus();
    return;
  }
  if (!grid_->remove(n)) return writeFailed(source_->error());
  setMax();
  // The grid can come back from the removal in Insert. That state is ended and entered again
  // through startInsert, which also places the boxes and sets the buttons.
  if (grid_->state() == GridState::Insert) {
    for (int r = 0; r < kGridRows; ++r) fillRow(r, 0);
    grid_->endInsert();
    fullScroll(1);
    startInsert(false);
    return;
  }
  // The following entry has moved up to n. After deleting entry 5 of 9, the former sixth is shown;
  // after deleting the last, the position is cut to the new range. The button keeps the focus for
  // a further deletion.
  fullScroll(std::min(n, grid_->scrollMax()));
  CmdDelete.SetFocus();
}

void ChgFrm::CmdFind_Click() {
  if (program_.TransactionCount() == 0) {
    if (Text(1).Visible()) Text(1).SetFocus();
    return;
  }
  // An insert row is given up and an edit saved. If no search text is left from before, the text
  // of the edited box is offered.
  if (grid_->state() == GridState::Insert) endInsert();
  if (grid_->state() == GridState::Edit) {
    if (findText_.empty()) findText_ = trimText(Text(grid_->editColumn()).Text());
    if (!commitRow(true)) return;
  }
  shell::InputRequest ask;
  ask.prompt = "Find any entry containing the text and/or numbers entered below.\n\n\nFIND is not case-sensitive.";
  ask.defaultText = findText_;
  ask.maxLength = 14;
  findText_ = program_.AskInput(ask);
  if (findText_.empty()) return;
  const std::string wanted = upperText(findText_);
  std::int32_t shown = grid_->position();
  OptLbl.SetCaption("Find: " + findText_ + " ...");
  // Each search starts at the first entry. Answering 1 goes on to the next match; any other answer
  // stops there and keeps findText_ as the next default. Running through to the end returns to the
  // last match and forgets the text.
  for (std::int32_t n = 1; n <= program_.TransactionCount(); ++n) {
    ReceivablesInvRec rec;
    if (!source_->read(n, rec) || !entryContains(rec, wanted)) continue;
    fullScroll(n);
    shown = n;
    if (shell::ShowMsg("Continue searching?", 0, 0, 0) != 1) {
      OptLbl.SetCaption(hints_[0]);
      VScroll1.SetFocus();
      return;
    }
  }
  fullScroll(shown);
  findText_.clear();
  OptLbl.SetCaption(hints_[0]);
  shell::ShowMsg("End of list.", 3);
  VScroll1.SetFocus();
}

void ChgFrm::CmdTotal_Click() {
  if (program_.TransactionCount() == 0) {
    if (Text(1).Visible()) Text(1).SetFocus();
    return;
  }
  // With a row open, the code in box 1 counts, stored or not; while browsing it is the customer of
  // the entry at the cursor. The focus goes back to where the user was working.
  const bool boxOpen = grid_->state() != GridState::Browse;
  std::string code = Text(1).Text();
  if (!boxOpen) {
    ReceivablesInvRec rec;
    if (source_->read(std::min(grid_->cursorRecord(), program_.TransactionCount()), rec)) code = rec.CustomerCode;
  }
  program_.ShowCustomerTotals(code);
  if (boxOpen && grid_->state() == GridState::Edit) {
    Text(grid_->editColumn()).SetFocus();
  } else if (boxOpen) {
    Text(1).SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

void ChgFrm::CmdRecall_Click() {
  if (!closeRow()) return;
  const std::int32_t count = program_.TransactionCount();
  ReceivablesInvRec rec;
  if (count > 0) {
    const std::int32_t n = std::min(grid_->cursorRecord(), count);
    fullScroll(n);
    source_->read(n, rec);
  }
  // A first line record of 0 means the entry has no detail lines to recall.
  if (count == 0 || rec.FirstLineRecord == 0) {
    shell::ShowMsg("No detail available for this entry", 3);
    VScroll1.SetFocus();
    return;
  }
  // The request and the invoice number are left with the program before the "Inv" screen is
  // opened.
  program_.RecallRequested = true;
  program_.RecallReference = fixedText(rec.Reference, 14);
  program_.ReopenScreen("Inv");
}

void ChgFrm::sortBy(int column) {
  if (program_.TransactionCount() == 0) {
    if (Text(1).Visible()) Text(1).SetFocus();
    return;
  }
  if (!closeRow()) return;
  setEnabled(false);
  shell::BusyOn();
  // The path is taken before the data is saved. Saving comes first so that the sort works on
  // current data; the files are then opened again and the grid repainted from them.
  const std::string path = program_.TransFile.path();
  program_.SaveAllData(false);
  ARSORTDISPLAY(program_.Period.index.positions(), program_.TransactionCount(), column, path);
  program_.OpenDataFiles();
  setMax();
  fullScroll(grid_->scrollMax());
  shell::BusyOff();
  setEnabled(true);
  // The flag lives in the program, not in this form, so the note is shown once even if the form is
  // created again.
  if (!program_.SortNoteShown) {
    program_.SortNoteShown = true;
    shell::ShowMsg("Sorting completed.\nNOTE: Sorting order is valid only for the current session.", 3);
  }
  VScroll1.SetFocus();
}

// Asks before closing the row, so declining leaves an edit or insert as it was.
void ChgFrm::normalizeDates() {
  if (shell::ShowMsg("Make all Charge and Payment dates year 2000 compatible?", 0, 0, 0) != 1) return;
  if (!closeRow()) return;
  if (const FileError err = normalizeEntryDates(program_.TransFile, program_.Period)) return writeFailed(err);
  fullScroll(grid_->position());
}

// Goes through the customers in index order and shows each match in turn; answering 1 continues.
// Any other answer puts the code into box 1 without suppress_, so that Text_Change moves the list
// and reads the customer.
void ChgFrm::findCustomer() {
  shell::InputRequest ask;
  ask.prompt = "Enter all or part of the customer's name or code.\n\n\nFIND is not case-sensitive.";
  ask.maxLength = 32;
  ask.upperCase = true;
  const std::string wanted = upperText(program_.AskInput(ask));
  if (wanted.empty()) return;
  for (std::int32_t p = 0; p < program_.CustomerCount; ++p) {
    CustomerRec c;
    ARGETCUST(p, c);
    if (upperText(c.NameLine1 + c.NameLine2 + c.Code).find(wanted) == std::string::npos) continue;
    const std::string found = trimText(c.Code) + "\n" + rtrimText(c.NameLine1) + "\n" + rtrimText(c.NameLine2) + "\n" +
                              rtrimText(c.Street) + "\n" + rtrimText(c.CityStateZip) + "\n\nContinue searching?";
    if (shell::ShowMsg(found, 0) != 1) {
      Text(1).SetText(trimText(c.Code));
      Text(1).SetFocus();
      return;
    }
  }
  shell::ShowMsg("End of list", 3);
  Text(1).SetFocus();
}

// Needs a sales code to carry the tax lines. If none is set or the stored one no longer exists,
// the user is taken to the options screen, with the focus on the list where it is chosen.
void ChgFrm::CmdTax_Click() {
  const ReceivablesCfgRec c = program_.cfg();
  const std::int32_t taxCode = trimText(c.SalesTaxCode).empty() ? 0 : program_.Codes.find(c.SalesTaxCode, true);
  if (taxCode == 0) {
    shell::ShowMsg("Select a 'Sales Tax Sales Code' to receive sales tax.", 3);
    if (CfgFrm* cfg = program_.cfgFrm()) {
      shell::ShowScreen(*cfg);
      cfg->TaxLst.SetFocus();
    }
    return;
  }
  if (!closeRow()) return;
  SalesTaxRun run;
  run.salesTaxCode = program_.Codes[taxCode].Code;
  run.reference = program_.Codes[taxCode].Description.substr(0, 14);
  run.date = today();
  // Element 0 is the rate of tax type 1.
  for (std::size_t k = 0; k < run.rates.size(); ++k) run.rates[k] = c.TaxRate[k];
  setEnabled(false);
  shell::BusyOn();
  OptLbl.SetCaption("Calculating Tax ...");
  // Paints the message now, since the run keeps the window from repainting until it is done.
  OptLbl.Refresh();
  const ChargeRunResult result = calculateSalesTax(program_.TransFile, program_.Period, program_.customerBook(), run);
  // The range and position are set after reopening because the run has changed the number of
  // entries. The last tax line comes into view; with no entries the position is 1.
  program_.ReopenDataFiles(false);
  setMax();
  fullScroll(std::max(program_.TransactionCount(), 1));
  OptLbl.SetCaption(hints_[0]);
  shell::ShowMsg(chargeRunMessage("Total Tax Added: ", result), 3);
  shell::BusyOff();
  setEnabled(true);
  VScroll1.SetFocus();
}

// Asks for everything before anything is posted. No valid date or a blank sales code ends the
// command; a blank invoice number or minimum does not.
void ChgFrm::CmdLate_Click() {
  if (!closeRow()) return;
  shell::InputRequest ask;
  ask.prompt = "Enter the late charge posting date.";
  ask.defaultText = shell::DateText(today());
  ask.maxLength = 8;
  ask.dateMode = true;
  ask.upperCase = true;
  const std::string answer = program_.AskInput(ask);
  // Anything but a date, an empty answer or a cancel included, ends the command unsaid.
  const std::optional<DayNumber> posting =
      trimText(answer).empty() ? std::nullopt : shell::dateOfBoxText(answer, shellGlobals().DateFmt, today());
  if (!posting) return;
  std::string code;
  std::int32_t codePosition = 0;
  // Repeats until the code exists or the answer is blank. A rejected code is offered again for
  // correction.
  for (;;) {
    shell::InputRequest askCode;
    askCode.prompt = "Enter the sales code to post the late charges to.";
    askCode.defaultText = code;
    askCode.maxLength = 4;
    code = rtrimText(program_.AskInput(askCode));
    if (code.empty()) {
      VScroll1.SetFocus();
      return;
    }
    codePosition = program_.Codes.find(fixedText(code, 4), true);
    if (codePosition > 0) break;
    shell::ShowMsg("Not a valid sales code.", 16, 0, 1, true);
  }
  shell::InputRequest askReference;
  askReference.prompt =
      "Enter the invoice number to for the late charges.\n\nThis can be left blank or used as a description.";
  askReference.maxLength = 14;
  const std::string reference = program_.AskInput(askReference);
  shell::InputRequest askMinimum;
  askMinimum.prompt =
      "Enter the minimum late charge (if any).\n\nThis amount is applied to any customer with an overdue balance.";
  askMinimum.maxLength = 10;
  askMinimum.upperCase = true;
  const std::string minimum = program_.AskInput(askMinimum);

  LateChargeRun run;
  run.postingDate = *posting;
  run.salesCode = code;
  run.codeTaxable = program_.Codes[codePosition].Taxable == -1;
  run.reference = reference;
  run.minimum = Currency::fromDouble(val(minimum));
  setEnabled(false);
  shell::BusyOn();
  OptLbl.SetCaption("Calculating Late Charges ...");
  OptLbl.Refresh();
  // From here on it goes as for the sales tax: reopen, new range, repaint, then the result, which
  // also reports an error that stopped the run.
  const ChargeRunResult result = addLateCharges(program_.TransFile, program_.Period, program_.customerBook(), run);
  program_.ReopenDataFiles(false);
  setMax();
  fullScroll(grid_->scrollMax());
  OptLbl.SetCaption(hints_[0]);
  shell::ShowMsg(chargeRunMessage("Total Late Charges: ", result), 3);
  shell::BusyOff();
  setEnabled(true);
  VScroll1.SetFocus();
}

// ---- keys and focus

void ChgFrm::Form_KeyDown(int& keyCode, int shift) {
  constexpr int kCtrl = 2;
  if ((shift & kCtrl) && keyCode == 'D') {
    keyCode = 0;
    return normalizeDates();
  }
  if ((shift & kCtrl) && keyCode == 'F' && ActiveControl() == &Text(1) && CustLst.Visible()) {
    keyCode = 0;
    return findCustomer();
  }
  shell::CalculatorOnKeyDown(keyCode, *this);
}

void ChgFrm::Form_KeyPress(int& keyAscii) {
  // In the invoice number box, "+" after a number just read or stored moves on to the next one.
  if (keyAscii == '+' && ActiveControl() == &Text(3)) {
    const std::string text = trimText(Text(3).Text());
    // The text must match lastReference_ and start with a number above 0. Once the box has moved
    // on it no longer matches, so a second "+" does not step again.
    if (text == lastReference_ && val(text) > 0) Text(3).SetText(shell::NextNumberString(text));
  }
  shell::registerBoxKeyPress(*this, keyAscii);
}

void ChgFrm::Text_KeyPress(int index, int& keyAscii) {
  if (index == 1 && keyAscii >= 'a' && keyAscii <= 'z') {
    // Customer codes are kept in upper case: "b" (98) minus 32 becomes "B" (66).
    keyAscii -= 'a' - 'A';
  } else if (index == 2) {
    BADDATECHAR(keyAscii);
  }
}

void ChgFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  // Arrow and page keys in the two code boxes move through the list. The last argument of
  // TEXTDIRKEY is the width of the code at the start of an item, 10 or 4. The customer is read
  // again, since the code may have changed.
  const bool listKey = shell::isListKey(keyCode);
  if (index == 2) {
    shell::dateBoxKeyDown(Text(2), keyCode);
  } else if (index == 1 && listKey) {
    TEXTDIRKEY(Text(1).hWnd(), CustLst.hWnd(), keyCode, 10);
    readCustomer();
  } else if (index == 4 && listKey) {
    TEXTDIRKEY(Text(4).hWnd(), DescLst.hWnd(), keyCode, 4);
  }
}

// Follows typing in the code boxes by moving the list along. suppress_ is held meanwhile, so that
// the list's click handler does not write back into the box being typed in.
void ChgFrm::Text_Change(int index) {
  if (suppress_) return;
  suppress_ = true;
  if (index == 1) {
    LISTCHANGE(CustLst.hWnd(), Text(1).hWnd(), CustLst.Visible() ? 1 : 0);
  } else if (index == 4) {
    LISTCHANGE(DescLst.hWnd(), Text(4).hWnd(), DescLst.Visible() ? 1 : 0);
    // For a new entry, the chosen code's default price replaces the amount, and a price of 0
    // empties it. An existing entry keeps its amount.
    if (grid_->state() == GridState::Insert && DescLst.ListIndex() >= 0) {
      const Currency price = program_.Codes[DescLst.ListIndex() + 1].DefaultPrice;
      Text(5).SetText(price == Currency() ? "" : formatNumber(price, "0.00"));
    }
  }
  suppress_ = false;
  // Comes after the list has followed, with suppress_ released again.
  if (index == 1) readCustomer();
}

void ChgFrm::Text_GotFocus(int index) {
  // The outer boxes stand for leaving the row. During an insert, box 6 stores the entry and box 0
  // gives it up.
  if (index == 0 || index == 6) {
    if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
    commitRow(index == 6);
    return;
  }
  OptLbl.SetCaption(hints_[index]);
  // DatePart is 0 on entering the box, as Text_LostFocus resets it, so editing a date begins with
  // the day. Otherwise the text is highlighted as a whole.
  if (index == 2 && shellGlobals().DatePart == 0) {
    shell::selectDayPart(Text(2));
  } else {
    BKSHIGHLIGHT(Text(index).hWnd());
  }
  const int listHeight = shell::ScaledTwips(*this, 1230);
  if (index == 1) {
    const int width = shell::ScaledTwips(*this, 1800);
    // The list opens right under its box, with the frame naming the customer beside it. Both are
    // brought to the front because they cover grid rows.
    CustLst.Move(Text(1).Left(), Text(1).Top() + Text(1).Height(), width, listHeight);
    CustLst.SetVisible(true);
    CustLst.ZOrder(0);
    CustFrame.Move(CustLst.Left() + width + shell::ScaledTwips(*this, 60), CustLst.Top(),
                   shell::ScaledTwips(*this, 3300), shell::ScaledTwips(*this, 840));
    CustFrame.SetVisible(true);
    CustFrame.ZOrder(0);
    readCustomer();
  } else if (index == 4) {
    // Under its box, but kept inside the screen's right edge.
    const int width = shell::ScaledTwips(*this, 3300);
    const int left = std::max(0, std::min(Text(4).Left(), ScaleWidth() - width - shell::ScaledTwips(*this, 60)));
    DescLst.Move(left, Text(4).Top() + Text(4).Height(), width, listHeight);
    DescLst.SetVisible(true);
    DescLst.ZOrder(0);
  } else if (index == 5 && grid_->state() == GridState::Edit) {
    // From here until commitRow, showTotals leaves out the entry's old amount, so the user sees
    // the totals without it.
    amountOut_ = true;
    showTotals();
  } else if (index == 5 && trimText(Text(5).Text()).empty() && DescLst.ListIndex() >= 0) {
    const Currency price = program_.Codes[DescLst.ListIndex() + 1].DefaultPrice;
    if (price != Currency()) Text(5).SetText(formatNumber(price, "0.00"));
    BKSHIGHLIGHT(Text(5).hWnd());
  }
}

// Leaving a code box closes its list and puts the chosen item's full code in place of what was
// typed. This happens under suppress_, so the customer is read here directly.
void ChgFrm::Text_LostFocus(int index) {
  if (index == 2) shellGlobals().DatePart = 0;
  if (index == 1 && CustLst.Visible()) {
    CustLst.SetVisible(false);
    CustFrame.SetVisible(false);
    if (CustLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(1).SetText(trimText(CustLst.Text().substr(0, 10)));
      suppress_ = false;
      readCustomer();
    }
  } else if (index == 4 && DescLst.Visible()) {
    DescLst.SetVisible(false);
    if (DescLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(4).SetText(trimText(DescLst.Text().substr(0, 4)));
      suppress_ = false;
    }
  }
}

// Focus on the scroll bar means browsing, so an insert is ended and an edit saved, however the
// focus got here. With no entries to browse, the focus goes back to the first box and the insert
// goes on.
void ChgFrm::VScroll1_GotFocus() {
  CustLst.SetVisible(false);
  CustFrame.SetVisible(false);
  DescLst.SetVisible(false);
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) {
      Text(1).SetFocus();
      return;
    }
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    if (!commitRow(true)) return;
  }
  EditBox.SetVisible(true);
  OptLbl.SetCaption(hints_[0]);
}

void ChgFrm::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    // Ends the insert through the grid and not through this form's endInsert, whose fullScroll
    // would set the bar back to the old position before its new value is read below. The tab
    // stops, caption and buttons are therefore reset here.
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdIns.SetCaption("&Insert");
    for (forms::CommandButton* b : {&CmdAdd, &CmdDelete, &CmdTax}) b->SetEnabled(true);
    hideBoxes();
  } else if (grid_->state() == GridState::Edit && !commitRow(true)) {
    setScroll(grid_->position());
    return;
  }
  // An open edit has been saved by now, so the rows are painted from the updated file.
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

// While browsing, keys can insert, delete and add. Insert and Add go through the buttons' click
// handlers, which check the state or close the row first.
void ChgFrm::VScroll1_KeyDown(int& keyCode, int /*shift*/) {
  shell::registerBrowseKeyDown(keyCode,
                               {[this] { CmdIns.Click(); }, [this] { CmdDelete_Click(); }, [this] { CmdAdd.Click(); }});
}

}  // namespace brisko::receivables
