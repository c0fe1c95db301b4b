/*
 * Drives invoice entry from the first keystroke to the printed, mailed or saved invoice. The lines
 * live in lines_, cursor_ is a position in them counted from 1, and the grid paints them so that
 * the cursor's line falls on row kEditRow, where a single set of text boxes is laid over the
 * cells. state_ says whether the row is browsed, inserted or edited, and commitRow and endInsert
 * bring it back to browsing. Focus drives much of this: reaching kStore stores the row and
 * reaching the scroll bar closes it. suppress_ marks changes made by code, so the change and click
 * handlers ignore them.
 */
#include "receivables/inv_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/customers/customer_routines.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "receivables/cust_frm.h"
#include "receivables/invoice_entry.h"
#include "receivables/invoice_mail.h"
#include "receivables/invoice_print.h"
#include "receivables/receivables_program.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/register_parts.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::shellGlobals;

namespace {

constexpr int kInvWidth = 9420;
constexpr int kInvHeight = 6000;
constexpr int kInvGridTop = 2040;
constexpr int kInvRowHeight = 270;
// Left and width of the grid's columns 1..4: reference, sales code, description, amount.
constexpr int kInvColLeft[] = {0, 520, 1840, 2680, 7090};
constexpr int kInvColWidth[] = {0, 1200, 720, 4290, 1200};
// Indexed like the Text boxes, 0 to kStore. The 8, 4 and 42 for reference, sales code and
// description match the lengths boxesLine cuts to.
constexpr int kInvMaxLength[] = {10, 8, 14, 14, 8, 4, 42, 14, 4};
constexpr const char* kKeysNote = "\n  NOTE: The arrow, page, home, and end keys can also be used.";

// Null when there is no main window, so callers test the result before using it.
forms::MenuItem* invoicesItem() { return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Invoices") : nullptr; }

}  // namespace

InvFrm::InvFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("InvFrm", parent),
      F1(this, "F1"),
      N1Lbl(this, "N1Lbl"),
      N2Lbl(this, "N2Lbl"),
      StLbl(this, "StLbl"),
      CSLbl(this, "CSLbl"),
      Lbl(this, "Lbl"),
      FL(this, "FL"),
      Image1(this, "Image1"),
      Row(this, "Row"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      CustCodeLst(this, "CustCodeLst"),
      DescLst(this, "DescLst"),
      SubTLbl(this, "SubTLbl"),
      TaxLbl(this, "TaxLbl"),
      NetLbl(this, "NetLbl"),
      CmdPrint(this, "CmdPrint"),
      CmdSave(this, "CmdSave"),
      CmdDelete(this, "CmdDelete"),
      CmdClear(this, "CmdClear"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdSort(this, "CmdSort"),
      CmdRecall(this, "CmdRecall"),
      CmdHelp(this, "CmdHelp"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      program_(program) {
  SetCaption("Enter, Change, & Print Invoices");
  SetKeyPreview(true);
  const auto frame = [this](int i, const char* caption, int left, int top, int width, int height) -> forms::Frame& {
    forms::Frame& f = F1.Load(i);
    f.SetCaption(caption);
    f.Move(left, top, width, height);
    return f;
  };
  forms::Frame& address = frame(1, "Customer Name && Address", 120, 60, 3960, 1260);
  forms::Label* const names[] = {&N1Lbl, &N2Lbl, &StLbl, &CSLbl};
  for (int i = 0; i < 4; ++i) {
    // Qt hides a widget when its parent changes, so each label has to be made visible again after
    // moving into the frame. The total labels further down need the same.
    names[i]->hWnd()->setParent(address.hWnd());
    names[i]->SetVisible(true);
    // Without this an ampersand in a customer's name would be taken as a shortcut mark and not
    // shown.
    names[i]->SetUseMnemonic(false);
    names[i]->Move(120, 240 + i * 240, 3720, 225);
  }
  forms::Frame& code = frame(2, "Customer Code", 4200, 60, 1800, 660);
  Text.LoadIn(code.hWnd(), kCustomer).Move(120, 270, 1560, 300);
  forms::Frame& invoice = frame(0, "Invoice", 6120, 60, 3060, 1260);
  static const char* const kBoxCaptions[] = {"Inv. Date", "Due Date", "Number"};
  for (int i = 0; i < 3; ++i) {
    forms::Label& l = Lbl.LoadIn(invoice.hWnd(), i);
    l.SetCaption(kBoxCaptions[i]);
    l.Move(120, 285 + i * 315, 960, 255);
    Text.LoadIn(invoice.hWnd(), kInvDate + i).Move(1140, 255 + i * 315, 1800, 300);
  }

  static const char* const kHeadings[] = {"", "Reference Number", "Sales Code", "Description", "Amount"};
  for (int k = 1; k <= 4; ++k) {
    forms::Label& h = FL.Load(k);
    h.SetCaption(kHeadings[k]);
    h.SetWordWrap(true);
    h.Move(kInvColLeft[k], 1500, kInvColWidth[k], 480);
    if (k == 4) h.SetAlignment(forms::Label::vbRightJustify);
  }
  FL(3).Move(kInvColLeft[3], 1500, 1500, 240);
  forms::Label& quantity = FL.Load(5);
  quantity.SetCaption("(can include quantity @ price)");
  quantity.Move(kInvColLeft[3], 1740, 3000, 240);

  Image1.SetBorderStyle(1);
  Image1.Move(420, kInvGridTop - 60, 8010, kRows * kInvRowHeight + 90);
  for (int r = 0; r < kRows; ++r) {
    for (int k = 1; k <= 4; ++k) {
      // Row, column and label index are tied together here: row 3, column 2 is label 32, and
      // startEdit splits the index the same way.
      forms::Label& cell = Row.Load(r * 10 + k);
      cell.SetUseMnemonic(false);
      cell.SetFontSize(9.75);
      cell.SetFontBold(true);
      cell.Move(kInvColLeft[k], kInvGridTop + r * kInvRowHeight, kInvColWidth[k], kInvRowHeight - 30);
      if (k == 4) cell.SetAlignment(forms::Label::vbRightJustify);
    }
  }
  EditBox.SetBorderStyle(1);
  EditBox.SetBackStyle(0);
  EditBox.Move(460, kInvGridTop + kEditRow * kInvRowHeight - 30, 7930, kInvRowHeight + 10);
  for (int i = kReference; i <= kStore; ++i) {
    forms::TextBox& box = Text.Load(i);
    // The store box stays visible, though parked off the form's left edge, because a hidden box
    // could not take the focus that triggers commitRow.
    box.SetVisible(i == kStore);
  }
  Text(kStore).Move(-2000, 0, 300, 285);
  Text(kAmount).SetAlignment(forms::TextBox::vbRightJustify);
  Text(kAmount).SetTag("C");  // the calculator's target
  shell::MakeAmountBox(Text(kAmount), 2, 100000000.0, Text(kStore).hWnd());
  for (int i = 0; i <= kStore; ++i) {
    Text(i).SetMaxLength(kInvMaxLength[i]);
    // The tab order follows the box numbers, and the row logic depends on it: going forward from
    // the amount reaches kStore, which stores the row, and going back from a lone edit box reaches
    // kNumber, which drops the edit.
    Text(i).SetTabIndex(i);
  }
  VScroll1.Move(8520, kInvGridTop - 60, 255, kRows * kInvRowHeight + 90);
  VScroll1.SetTabIndex(kStore + 1);

  forms::Frame& totals = frame(3, "", 6300, 4560, 2880, 900);
  forms::Label* const amounts[] = {&SubTLbl, &TaxLbl, &NetLbl};
  static const char* const kTotals[] = {"Sub Total", "Tax", "Total"};
  for (int i = 0; i < 3; ++i) {
    forms::Label& l = Lbl.LoadIn(totals.hWnd(), 3 + i);
    l.SetCaption(kTotals[i]);
    l.Move(120, 150 + i * 240, 1200, 225);
    amounts[i]->hWnd()->setParent(totals.hWnd());
    amounts[i]->SetVisible(true);
    amounts[i]->SetAlignment(forms::Label::vbRightJustify);
    amounts[i]->Move(1320, 150 + i * 240, 1440, 225);
  }
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdPrint, "Save && &Print"}, {&CmdSave, "&Save"},  {&CmdDelete, "&Delete"},
      {&CmdClear, "&Clear"},         {&CmdAdd, "&Add"},    {&CmdIns, "&Insert"},
      {&CmdSort, "Sor&t"},           {&CmdRecall, "&Recall"}, {&CmdHelp, "&Help"}};
  for (int i = 0; i < 9; ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    // Save & Print stands alone on the left and the other eight buttons fill two rows of four.
    // Insert, i = 5, gets column 4 % 4 + 1 = 1 and row 4 / 4 = 1, so it lands at left 1500, top
    // 5010.
    const int column = i == 0 ? 0 : (i - 1) % 4 + 1;
    const int row = i == 0 ? 0 : (i - 1) / 4;
    const int width = i == 0 ? 1320 : 1080;
    const int left = i == 0 ? 120 : 1500 + (column - 1) * 1140;
    buttons[i].first->Move(left, 4590 + row * 420, width, 375);
    buttons[i].first->SetTabIndex(kStore + 2 + i);
  }
  // Stretched over both button rows: the 420 step plus a height of 375 makes 795.
  CmdPrint.Move(120, 4590, 1320, 795);
  OptLbl.Move(120, 5430, 9060, 510);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  OptLbl.SetBorderStyle(1);
  // The lists drop down over the form only while their box has the focus, and they are kept out of
  // the tab order so that Tab goes from box to box.
  for (forms::ListBox* list : {&CustCodeLst, &DescLst}) {
    list->SetVisible(false);
    list->SetTabStop(false);
    list->SetOverlay(true);
  }

  // Prompts 0 to 7 belong to the text boxes of the same number, and 8 is shown while the scroll
  // bar has the focus.
  prompts_[0] = std::string(" Enter or select Customer Code then press <Enter> to continue.") + kKeysNote;
  static const char* const kFields[] = {"",          "Invoice Date", "Due Date", "Invoice Number", "Reference Number",
                                        "",          "Description",  "Amount"};
  for (int i : {1, 2, 3, 4, 6, 7}) prompts_[i] = std::string(" Enter or edit ") + kFields[i] + shell::kPressEnterOrEsc;
  prompts_[5] = std::string(" Enter or Select Sales Code") + shell::kPressEnterOrEsc + kKeysNote;
  prompts_[8] =
      " Edit a single field by clicking on the field.\n  Use the arrow keys, <PgUp>, <PgDn>, <Home> or <End> to view "
      "entries.";

  CmdPrint.Click = [this] { CmdPrint_Click(); };
  CmdSave.Click = [this] { CmdSave_Click(); };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdClear.Click = [this] { CmdClear_Click(); };
  CmdAdd.Click = [this] { CmdAdd_Click(); };
  // One button serves both ways: it ends an insert or starts one. While a field is being edited it
  // does nothing, and startEdit disables it as well.
  CmdIns.Click = [this] {
    if (state_ == State::Insert) {
      endInsert();
    } else if (state_ == State::Browse) {
      startInsert();
    }
  };
  CmdSort.Click = [this] { CmdSort_Click(); };
  CmdRecall.Click = [this] { CmdRecall_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1011);
  };
  Row.Click = [this](int index) { startEdit(index); };
  Image1.Click = [this] { VScroll1.SetFocus(); };
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.LostFocus = [this](int index) { Text_LostFocus(index); };
  Text.Change = [this](int index) { Text_Change(index); };
  // The first 10 characters of a list entry are the customer code. The focus goes back to the box,
  // so the open list does not keep it and typing can go on.
  CustCodeLst.Click = [this] {
    if (suppress_ || CustCodeLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(kCustomer).SetText(rtrimText(CustCodeLst.Text().substr(0, 10)));
    suppress_ = false;
    readCustomer();
    if (CustCodeLst.Visible()) Text(kCustomer).SetFocus();
  };
  // As with customers, but here the code is the first 4 characters.
  DescLst.Click = [this] {
    if (suppress_ || DescLst.ListIndex() < 0) return;
    suppress_ = true;
    Text(kCode).SetText(rtrimText(DescLst.Text().substr(0, 4)));
    suppress_ = false;
    if (DescLst.Visible()) Text(kCode).SetFocus();
  };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.KeyDown = [this](int& keyCode, int /*shift*/) {
    shell::registerBrowseKeyDown(keyCode, {[this] { CmdIns.Click(); }, [this] { CmdDelete_Click(); },
                                           [this] { CmdAdd_Click(); }});
  };
}

InvFrm::~InvFrm() = default;

// ---- painting

void InvFrm::fillRow(int row, std::int32_t n) {
  // Positions outside 1 to count() are painted blank. Callers rely on it for the rows above the
  // first line, for those below the last, and for n = 0 as a way to clear a row.
  const bool shown = n >= 1 && n <= count();
  const ReceivablesLinRec* line = shown ? &lines_[static_cast<std::size_t>(n - 1)] : nullptr;
  Row(row * 10 + 1).SetCaption(line ? rtrimText(line->LineReference) : "");
  Row(row * 10 + 2).SetCaption(line ? rtrimText(line->LineSalesCode) : "");
  Row(row * 10 + 3).SetCaption(line ? rtrimText(line->LineDescription) : "");
  Row(row * 10 + 4).SetCaption(line ? centsText(line->LineAmount) : "");
}

// Makes line n the current one. Row r shows line n - kEditRow + r, so line n itself falls on the
// edit row, and n may be count() + 1, which shows an empty row there. The scroll bar follows
// without firing its change handler, and readCustomer repaints the totals.
void InvFrm::fullScroll(std::int32_t n) {
  cursor_ = n;
  if (CustCodeLst.ListIndex() < 0 && CustCodeLst.ListCount() > 0) CustCodeLst.SetListIndex(0);
  for (int r = 0; r < kRows; ++r) fillRow(r, n - kEditRow + r);
  setScroll(n);
  readCustomer();
}

// Opens a gap for an insert: the edit row goes blank under the boxes, and line n, which stood
// there, is shown one row lower with its successor after it. The rows above are not touched, so
// they must already be painted for this position.
void InvFrm::partialScroll(std::int32_t n) {
  fillRow(kEditRow, 0);
  fillRow(kEditRow + 1, n);
  fillRow(kEditRow + 2, n + 1);
}

void InvFrm::clearLabels() {
  for (int r = 0; r < kRows; ++r) fillRow(r, 0);
}

void InvFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

// One more than the number of lines, so that the bar can reach the empty position after the last
// line, where new lines are added.
void InvFrm::setMax() { shell::setScrollMaxQuietly(VScroll1, suppress_, count() + 1); }

// n must be from 1 to count(). The stored line is kept in buffer_, from which the amount is later
// taken out of the totals. Text_Change is held off during the filling, so the sales-code list is
// matched to the code by hand at the end; commitRow reads the code from the list's selected entry.
void InvFrm::fillTextBoxes(std::int32_t n) {
  buffer_ = lines_[static_cast<std::size_t>(n - 1)];
  suppress_ = true;
  Text(kReference).SetText(rtrimText(buffer_.LineReference));
  Text(kDescription).SetText(rtrimText(buffer_.LineDescription));
  Text(kAmount).SetText(centsText(buffer_.LineAmount));
  Text(kCode).SetText(rtrimText(buffer_.LineSalesCode));
  suppress_ = false;
  LISTCHANGE(DescLst.hWnd(), Text(kCode).hWnd(), 0);
}

ReceivablesLinRec InvFrm::boxesLine() {
  ReceivablesLinRec l;
  l.LineReference = Text(kReference).Text().substr(0, 8);
  l.LineSalesCode = Text(kCode).Text().substr(0, 4);
  l.LineDescription = Text(kDescription).Text().substr(0, 42);
  // The typed text is rounded to whole cents before it is stored, so the totals are sums of cents.
  l.LineAmount = shell::RoundCents(Currency::fromDouble(val(Text(kAmount).Text())));
  return l;
}

// The code is padded to 4 characters for the lookup. Positions count from 1, and a code that is
// not found makes the line non-taxable.
bool InvFrm::lineTaxable(const ReceivablesLinRec& line) const {
  const std::int32_t at = program_.Codes.find(fixedText(line.LineSalesCode, 4), true);
  return at > 0 && program_.Codes[at].Taxable != 0;
}

// A positive sign adds the line's amount, a negative one takes it away, and 0 only repaints. The
// line's sales code decides which of the two sums changes, so a removal has to be given the same
// code as the addition.
void InvFrm::updateTotals(int sign, const ReceivablesLinRec& line) {
  if (sign != 0) {
    const Currency amount = sign > 0 ? line.LineAmount : Currency() - line.LineAmount;
    (lineTaxable(line) ? taxable_ : nonTaxable_) += amount;
  }
  showTotals();
}

// Tax is worked out from the two sums each time and not stored, so a change of customer needs only
// a repaint.
void InvFrm::showTotals() {
  const InvoiceTotals t = invoiceTotals(taxable_, nonTaxable_, customer_.TaxType, program_.cfg().TaxRate);
  SubTLbl.SetCaption(centsText(t.subTotal));
  TaxLbl.SetCaption(centsText(t.tax));
  NetLbl.SetCaption(centsText(t.total));
}

void InvFrm::placeBox(int box, int row, int column) {
  shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + column), 40, 50);
}

// The store box is left out because it is off the form and must stay able to take the focus.
void InvFrm::hideBoxes() {
  for (int i = kReference; i <= kAmount; ++i) Text(i).SetVisible(false);
  DescLst.SetVisible(false);
}

// An empty invoice offers nothing to print, save, sort or delete. startInsert calls this first and
// then switches CmdIns back on, so that order matters.
void InvFrm::enableButtons() {
  const bool any = count() > 0;
  for (forms::CommandButton* b : {&CmdAdd, &CmdClear, &CmdDelete, &CmdSort, &CmdIns, &CmdPrint, &CmdSave}) {
    b->SetEnabled(any);
  }
}

// Loads the customer selected in the list into customer_, or a blank record when none is selected.
// The list index is used directly as the customer's position, so the list has to keep the order it
// was filled in. It ends in showTotals because the tax type may have changed.
void InvFrm::readCustomer() {
  const int at = CustCodeLst.ListIndex();
  if (at < 0) {
    customer_ = CustomerRec{};
  } else {
    ARGETCUST(at, customer_);
  }
  const bool two = !trimText(customer_.NameLine2).empty();
  // A single name goes on the second label, right above the street, so no gap shows in the
  // address.
  N1Lbl.SetCaption(two ? rtrimText(customer_.NameLine1) : "");
  N2Lbl.SetCaption(rtrimText(two ? customer_.NameLine2 : customer_.NameLine1));
  StLbl.SetCaption(rtrimText(customer_.Street));
  CSLbl.SetCaption(rtrimText(customer_.CityStateZip));
  CmdPrint.SetCaption(customer_.EmailStatements != 0 ? "Save && Send" : "Save && &Print");
  showTotals();
}

void InvFrm::setDefaultDates() {
  const ReceivablesCfgRec c = program_.cfg();
  suppress_ = true;
  if (trimText(Text(kInvDate).Text()).empty()) Text(kInvDate).SetText(shell::DateText(today()));
  // A configured due-date text wins over the day count. It need not be a date, which is why
  // dueDateIsDate is asked before date keys are applied to that box.
  Text(kDueDate).SetText(!trimText(c.DueDateText).empty() ? rtrimText(c.DueDateText)
                                                          : shell::DateText(today() + c.DaysUntilDue));
  Text(kNumber).SetText(rtrimText(c.NextInvoiceNumber));
  suppress_ = false;
}

// Starts an empty invoice but leaves the customer and both dates as they are. Clearing recallMode_
// and recalledLink_ matters most: the next save would otherwise replace the recalled invoice. The
// state goes back to browsing before startInsert opens the first row.
void InvFrm::resetInvoice() {
  lines_.clear();
  suppress_ = true;
  for (int i = kReference; i <= kAmount; ++i) Text(i).SetText("");
  Text(kNumber).SetText(rtrimText(program_.cfg().NextInvoiceNumber));
  suppress_ = false;
  setMax();
  clearLabels();
  cursor_ = 1;
  recallMode_ = 0;
  recalledLink_ = 0;
  taxable_ = nonTaxable_ = Currency();
  showTotals();
  state_ = State::Browse;
  hideBoxes();
  startInsert();
}

// ---- showing and leaving

void InvFrm::Form_Load() {
  shell::SetupChildForm(*this);
  VScroll1.SetLargeChange(8);
  // The bar's value is a line position, which counts from 1.
  VScroll1.SetMin(1);
  hideBoxes();
}

void InvFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kInvWidth) / 2), 0, kInvWidth, kInvHeight);
  // Lets leave do its work once for this showing of the screen.
  active_ = true;
  if (forms::MenuItem* item = invoicesItem()) item->SetEnabled(false);
  const ReceivablesCfgRec c = program_.cfg();
  logo_ = configuredLogo(c.InvoiceLayoutFile, c.InvoiceLogoPath, c.InvoiceLogoFile);
  ARFILLCUSTARRAY(CustCodeLst.hWnd(), nullptr, nullptr, nullptr);
  DescLst.Clear();
  // The entries keep the order of program_.Codes, so list index i is code i + 1.
  // priceFromDescription depends on that.
  for (std::int32_t p = 1; p <= program_.Codes.count(); ++p) DescLst.AddItem(salesCodeItem(program_.Codes[p], " "));
  if (DescLst.ListCount() > 0) DescLst.SetListIndex(0);
  state_ = State::Browse;
  cursor_ = 1;
  // A remembered code that is no longer in the list gives a negative position, and the first
  // customer is taken instead.
  const std::int32_t last = trimText(program_.LastCustomerCode).empty() ? -1 : ARCUSTARRAYPOS(program_.LastCustomerCode);
  if (CustCodeLst.ListCount() > 0) CustCodeLst.SetListIndex(last >= 0 ? last : 0);
  setDefaultDates();
  suppress_ = true;
  Text(kCustomer).SetText(CustCodeLst.ListIndex() >= 0 ? rtrimText(CustCodeLst.Text().substr(0, 10)) : "");
  suppress_ = false;
  readCustomer();
  lines_.clear();
  setMax();
  program_.OpenLineFile();
  // Both the recall and the save are given this count, so it is read as soon as the line file is
  // open.
  lineCount_ = static_cast<std::int32_t>(program_.LineFile.count());
  taxable_ = nonTaxable_ = Currency();
  showTotals();
  g.ActiveScreen = "Inv";
  suppress_ = true;
  for (int i = kReference; i <= kAmount; ++i) Text(i).SetText("");
  suppress_ = false;
  clearLabels();
  enableButtons();
  // Another part of the program can ask for an invoice before the screen opens. It is then
  // recalled straight away, and no empty row is opened.
  if (program_.RecallRequested) {
    recallMode_ = 0;
    CmdRecall_Click();
  } else {
    startInsert();
  }
  Text(kCustomer).SetFocus();
}

// Runs on deactivation and on unloading, and the active_ test keeps the second call from repeating
// the work. The lines on screen are dropped without a question. The customer is remembered for the
// next Form_Activate before the Invoices menu item is enabled again.
void InvFrm::leave() {
  if (!active_) return;
  active_ = false;
  suppress_ = true;
  for (int i = kCustomer; i <= kAmount; ++i) Text(i).SetText("");
  suppress_ = false;
  hideBoxes();
  CustCodeLst.SetVisible(false);
  layout_.reset();
  recallMode_ = 0;
  state_ = State::Browse;
  lines_.clear();
  program_.LineFile.close();
  taxable_ = nonTaxable_ = Currency();
  showTotals();
  if (CustCodeLst.ListIndex() >= 0) program_.LastCustomerCode = CustCodeLst.Text().substr(0, 10);
  if (forms::MenuItem* item = invoicesItem()) item->SetEnabled(true);
  shellGlobals().ActiveScreen.clear();
}

void InvFrm::Form_Deactivate() { leave(); }

void InvFrm::Form_Unload(int& /*cancel*/) { leave(); }

// Closing from the window's own menu or close box does not destroy the form: the unload is
// cancelled and the background screen shown, which leaves this one ready for reuse. Other kinds of
// unload go ahead.
void InvFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

// ---- insert, edit, commit

void InvFrm::startInsert() {
  if (count() >= kMostInvoiceLines) {
    MAXWARN();
    return;
  }
  state_ = State::Insert;
  EditBox.SetVisible(false);
  Text(kStore).SetTabStop(true);
  suppress_ = true;
  Text(kReference).SetText(cursor_ > 1 ? rtrimText(lines_[static_cast<std::size_t>(cursor_ - 2)].LineReference)
                                       : " ");
  for (int i : {kCode, kDescription, kAmount}) Text(i).SetText(" ");
  if (trimText(Text(kInvDate).Text()).empty()) Text(kInvDate).SetText(shell::DateText(today()));
  suppress_ = false;
  partialScroll(cursor_);
  readCustomer();
  enableButtons();
  CmdIns.SetEnabled(true);
  CmdIns.SetCaption("&Browse");
  // Boxes kReference to kAmount are numbered 3 above the grid columns 1 to 4 they cover.
  for (int box = kReference; box <= kAmount; ++box) placeBox(box, kEditRow, box - 3);
  Text(kReference).SetFocus();
}

// Drops what was typed in the open row and returns to browsing. With no lines yet the insert stays
// open, so callers cannot count on state_ being Browse afterwards.
void InvFrm::endInsert() {
  if (state_ != State::Insert) return;
  if (count() == 0) {
    // An empty invoice can only be added to.
    if (trimText(Text(kInvDate).Text()).empty()) Text(kInvDate).SetText(shell::DateText(today()));
    Text(kReference).SetFocus();
    return;
  }
  // The state changes before the scroll bar gets the focus, because VScroll1_GotFocus would
  // otherwise call this method again.
  state_ = State::Browse;
  Text(kStore).SetTabStop(false);
  CmdIns.SetCaption("&Insert");
  hideBoxes();
  fullScroll(std::min(cursor_, count() + 1));
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

// Closes the open row, storing it or dropping it. A stored insert leaves the boxes open for the
// next line, while an edit ends in browsing. In Browse it returns at once, so focus events that
// arrive after the row was closed do no harm.
void InvFrm::commitRow(bool store) {
  if (state_ == State::Browse) return;
  suppress_ = true;
  // Whatever was typed, the code becomes that of the selected list entry, when there is one.
  if (DescLst.ListIndex() >= 0) Text(kCode).SetText(rtrimText(DescLst.Text().substr(0, 4)));
  suppress_ = false;
  if (state_ == State::Insert) {
    if (!store) return endInsert();
    buffer_ = boxesLine();
    lines_.insert(lines_.begin() + (cursor_ - 1), buffer_);
    ++cursor_;
    setMax();
    if (count() == 1) enableButtons();
    updateTotals(1, buffer_);
    fullScroll(cursor_);
    // fullScroll has just painted the next line on the edit row, where the boxes still are, so the
    // gap is opened again.
    partialScroll(cursor_);
    suppress_ = true;
    // The reference is left in its box, so the next line starts with the same one and "+" can move
    // it on.
    for (int i : {kCode, kDescription, kAmount}) Text(i).SetText("");
    suppress_ = false;
    if (count() >= kMostInvoiceLines) {
      MAXWARN();
      endInsert();
      return;
    }
    Text(kReference).SetFocus();
    return;
  }
  const std::int32_t edited = cursor_;
  if (store) {
    ReceivablesLinRec& line = lines_[static_cast<std::size_t>(edited - 1)];
    const ReceivablesLinRec typed = boxesLine();
    // Only the field whose box was open is written back. The code box was just overwritten from
    // the list, so copying the whole row could change the sales code when only an amount was
    // edited.
    switch (editBox_) {
      case kReference: line.LineReference = typed.LineReference; break;
      case kCode: line.LineSalesCode = typed.LineSalesCode; break;
      case kDescription: line.LineDescription = typed.LineDescription; break;
      default: line.LineAmount = typed.LineAmount; break;
    }
    buffer_ = line;
  }
  // The amount left the sums when its box took the focus: the new or the old one goes back.
  if (amountOut_) updateTotals(1, buffer_);
  amountOut_ = false;
  // Set before the boxes are hidden: hiding the focused box can pass the focus on to one whose
  // handler calls commitRow, and that call must find nothing open.
  state_ = State::Browse;
  hideBoxes();
  Text(kStore).SetTabStop(false);
  CmdIns.SetEnabled(true);
  fullScroll(cursor_);
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

// Called before a command works on the lines: an edit is stored, but a half-typed insert is
// dropped. With no lines the insert stays open, so Print and Save test count() afterwards.
void InvFrm::closeRow() {
  if (state_ == State::Edit) commitRow(true);
  if (state_ == State::Insert) endInsert();
}

// Opens a single cell for editing after closing the row that was open. The label index gives row
// and column, 43 being row 4, column 3, and the distance from kEditRow gives the line: two rows
// below it is cursor_ + 2. A click on an empty row only gives the focus to the scroll bar.
void InvFrm::startEdit(int labelIndex) {
  if (state_ == State::Insert) {
    if (count() == 0) return;
    endInsert();
  } else if (state_ == State::Edit) {
    commitRow(true);
  }
  const int row = labelIndex / 10;
  const int column = labelIndex % 10;
  const std::int32_t n = cursor_ + row - kEditRow;
  if (n < 1 || n > count() || column < 1 || column > 4) {
    VScroll1.SetFocus();
    return;
  }
  state_ = State::Edit;
  EditBox.SetVisible(false);
  CmdIns.SetEnabled(false);
  const int box = column + 3;
  // The list belongs to the sales-code box, so it is hidden when a different box opens.
  if (box != editBox_) DescLst.SetVisible(false);
  editBox_ = box;
  Text(kStore).SetTabStop(true);
  // The row moves to the edit position so that the boxes and the cursor meet.
  fullScroll(n);
  fillTextBoxes(n);
  showTotals();
  placeBox(box, kEditRow, column);
  // For the amount box, taking the focus also takes the old amount out of the totals, so buffer_
  // must already be filled.
  Text(box).SetFocus();
}

// The amount box reached while inserting: quantity @ price worked out of the description.
void InvFrm::priceFromDescription() {
  const std::int32_t at = DescLst.ListIndex() + 1;
  // List index 0 is code 1. With no entry selected, the pricing gets an empty description and a
  // zero price.
  const ReceivablesDesRec* code = at >= 1 && at <= program_.Codes.count() ? &program_.Codes[at] : nullptr;
  const PricedLine p = priceLine(Text(kDescription).Text(), trimText(Text(kAmount).Text()),
                                 code ? code->Description : "", code ? code->DefaultPrice : Currency());
  if (p.refused) {
    QApplication::beep();
    return;
  }
  suppress_ = true;
  Text(kDescription).SetText(p.description);
  Text(kAmount).SetText(p.amount);
  suppress_ = false;
  // A line that needs nothing more goes on to kStore, whose focus handler commits it at once.
  // Otherwise the amount is highlighted for the user to accept or replace.
  if (p.store) {
    Text(kStore).SetFocus();
  } else {
    BKSHIGHLIGHT(Text(kAmount).hWnd());
  }
}

// ---- commands

void InvFrm::CmdDelete_Click() {
  if (count() == 0) return;
  closeRow();
  const std::int32_t n = std::min(cursor_, count());
  fullScroll(n);
  if (shell::ShowMsg("Delete this Line?", 0, 0, 0) != 1) {
    VScroll1.SetFocus();
    return;
  }
  // Loads the line into buffer_ so that its amount leaves the right sum before the line is erased.
  fillTextBoxes(n);
  updateTotals(-1, buffer_);
  lines_.erase(lines_.begin() + (n - 1));
  setMax();
  if (count() == 0) {
    clearLabels();
    cursor_ = 1;
    enableButtons();
    startInsert();
    return;
  }
  fullScroll(std::min(n, count() + 1));
  CmdDelete.SetFocus();
}

void InvFrm::CmdClear_Click() {
  if (shell::ShowMsg("Clear this invoice?", 0, 0, 0) == 1) resetInvoice();
}

void InvFrm::CmdAdd_Click() {
  if (state_ == State::Edit) commitRow(true);
  if (state_ == State::Insert) endInsert();
  // Moves to the position after the last line first, so that startInsert adds at the end and not
  // at the old cursor.
  fullScroll(count() + 1);
  startInsert();
}

void InvFrm::sortLines(int field) {
  sortInvoiceLines(lines_, field);
  // The cursor's old position would now hold some other line, so the view returns to the first.
  fullScroll(1);
}

void InvFrm::CmdSort_Click() {
  closeRow();
  forms::MenuItem* reports = shell::mainWindow().FindMenu("Reports");
  const std::string kept = reports ? reports->Tag() : "";
  // The menu item's Tag carries the last sort choice only while the form is open; its own value is
  // put back before the answer is looked at.
  if (reports) reports->SetTag(sortChoice_);
  const shell::Choices choices = {"Reference Number", "Sales Code", "Description", "Amount", "", "", "", ""};
  const std::string answer = shell::ShowInputForm("", "", true, 0, choices, false, "Sort Invoice Detail", false, false);
  if (reports) reports->SetTag(kept);
  // No answer leaves the order alone and sets the remembered choice back to the first field.
  if (answer.empty()) {
    sortChoice_ = "1";
    return;
  }
  sortChoice_ = answer;
  sortLines(std::atoi(answer.c_str()));
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
}

void InvFrm::CmdRecall_Click() {
  std::string number;
  if (program_.RecallRequested) {
    number = program_.RecallReference;
    // The request is used up here, so the next press of Recall asks for a number again.
    program_.RecallRequested = false;
    program_.RecallReference.clear();
  } else {
    shell::InputRequest ask;
    ask.prompt = "Enter the invoice number.\n\nThe current invoice will be cleared.";
    ask.caption = "Recall Invoice";
    ask.maxLength = 14;
    number = program_.AskInput(ask);
    if (trimText(number).empty()) {
      Text(kCustomer).SetFocus();
      return;
    }
  }
  shell::BusyOn();
  state_ = State::Browse;
  hideBoxes();
  // Gives the tax type of a customer by code, or nothing when the code is not in the customer
  // list.
  const auto taxType = [](const std::string& code) -> std::optional<std::int16_t> {
    const std::int32_t at = ARCUSTARRAYPOS(code);
    if (at < 0) return std::nullopt;
    CustomerRec c;
    ARGETCUST(at, c);
    return c.TaxType;
  };
  const std::optional<RecalledInvoice> found =
      recallInvoice(program_.periodRecords(), program_.LineFile, lineCount_, number, taxType, program_.Codes);
  if (!found) {
    shell::BusyOff();
    shell::ShowMsg("Invoice " + trimText(number) + " not available", 3);
    // The screen starts a new invoice here, because the open row was already closed and its boxes
    // hidden.
    resetInvoice();
    return;
  }
  lines_ = found->lines;
  // The sums come with the recalled invoice and replace the old ones. They are set before the
  // customer is selected, since showing the customer repaints the totals from them.
  taxable_ = found->taxable;
  nonTaxable_ = found->nonTaxable;
  recalledLink_ = found->charge.FirstLineRecord;
  CustCodeLst.SetListIndex(ARCUSTARRAYPOS(found->charge.CustomerCode));
  suppress_ = true;
  Text(kCustomer).SetText(rtrimText(CustCodeLst.Text().substr(0, 10)));
  Text(kNumber).SetText(rtrimText(number));
  suppress_ = false;
  setMax();
  fullScroll(count());
  EditBox.SetVisible(true);
  Text(kStore).SetTabStop(false);
  CmdIns.SetCaption("&Insert");
  shell::BusyOff();
  const ReceivablesCfgRec c = program_.cfg();
  const bool edit = shell::ShowMsg("EDIT:  To review, reprint, or edit.\n\nDUPLICATE:  Reuse with a new invoice number.",
                                   10, 3, 1) == 1;
  // An edit keeps the original invoice date and a duplicate starts today. The due date counts from
  // the same day: with 30 days until due, a duplicate is due 30 days from today.
  const DayNumber from = edit ? found->charge.TransDate : today();
  // Mode 1 makes the save replace the recalled lines and leave the number counter alone; mode 2
  // saves as a new invoice.
  recallMode_ = edit ? 1 : 2;
  suppress_ = true;
  Text(kInvDate).SetText(shell::DateText(from));
  Text(kDueDate).SetText(!trimText(c.DueDateText).empty() ? rtrimText(c.DueDateText)
                                                          : shell::DateText(from + c.DaysUntilDue));
  if (!edit) Text(kNumber).SetText(rtrimText(c.NextInvoiceNumber));
  suppress_ = false;
  enableButtons();
  VScroll1.SetFocus();
}

// Collects what both the printer and the mailer need, from the boxes, customer_ and lines_. The
// totals come from the same calculation as showTotals, so they agree with the screen. A date that
// cannot be read is passed on as typed.
InvoiceDocument InvFrm::document() {
  InvoiceDocument d;
  d.dueDate = Text(kDueDate).Text();
  d.name1 = customer_.NameLine1;
  d.name2 = customer_.NameLine2;
  d.street = customer_.Street;
  d.cityStZip = customer_.CityStateZip;
  d.memo = customer_.CustomerMemo;
  d.customerCode = customer_.Code;
  const std::optional<DayNumber> day = shell::NormalizeDate(-1, &Text(kInvDate));
  d.invoiceDate = day ? shell::DateText(*day) : Text(kInvDate).Text();
  d.number = Text(kNumber).Text();
  const InvoiceTotals t = invoiceTotals(taxable_, nonTaxable_, customer_.TaxType, program_.cfg().TaxRate);
  d.subTotal = t.subTotal;
  d.tax = t.tax;
  d.total = t.total;
  for (const ReceivablesLinRec& l : lines_) {
    d.lines.push_back({l.LineReference, l.LineSalesCode, l.LineDescription, l.LineAmount});
  }
  return d;
}

void InvFrm::CmdPrint_Click() {
  closeRow();
  if (count() == 0) return;
  // The form is disabled during output so that the invoice cannot be changed or sent twice
  // meanwhile.
  setEnabled(false);
  shell::BusyOn();
  std::int16_t result = 0;
  if (customer_.EmailStatements != 0) {
    result = EInvoice(document(), customer_.EmailAddress);
  } else {
    InvoiceLogo logo;
    if (logo_) logo = {&logo_->picture, logo_->widthTwips, logo_->heightTwips};
    result = PrintInvoice(layout_, program_.cfg(), layoutFolder(), document(), logo, this);
  }
  setEnabled(true);
  shell::BusyOff();
  // A result of -1 leaves the invoice unsaved on the screen; any other result goes on to the save.
  if (result != -1) CmdSave_Click();
}

// True once the invoice is stored and the screen reset. On false the lines stay on screen, so the
// user can correct something and try again.
bool InvFrm::CmdSave_Click() {
  closeRow();
  if (count() == 0) return false;
  ReceivablesCfgRec c = program_.cfg();
  // The question is asked only for an edited recall with posting switched on; a new or duplicated
  // invoice has no earlier version that could have been posted.
  if (recallMode_ == 1 && c.PostingEnabled != 0 &&
      shell::ShowMsg("This invoice may have already been posted into KVGL.\n\nSave changes to this invoice?", 0, 3, 0,
                     true) != 1) {
    return false;
  }
  const std::optional<DayNumber> day = shell::NormalizeDate(-1, &Text(kInvDate));
  if (!day) {
    shell::RefuseDate(Text(kInvDate));
    return false;
  }
  setEnabled(false);
  shell::BusyOn();
  // A "Save Data" meanwhile closed the files: they are held again for the save.
  program_.OpenDataFiles();
  if (!program_.LineFile.isOpen()) program_.OpenLineFile();
  InvoiceToSave invoice;
  invoice.customerCode = CustCodeLst.ListIndex() >= 0 ? CustCodeLst.Text().substr(0, 10) : Text(kCustomer).Text();
  invoice.date = *day;
  invoice.number = Text(kNumber).Text();
  invoice.customerTaxType = customer_.TaxType;
  invoice.lines = lines_;
  invoice.tax = invoiceTotals(taxable_, nonTaxable_, customer_.TaxType, c.TaxRate).tax;
  invoice.salesTaxCode = c.SalesTaxCode;
  // The link to the old lines is passed only in edit mode; 0 stores a new invoice.
  const InvoiceSave saved =
      saveInvoice({program_.TransFile, program_.Period, program_.LineFile, lineCount_}, invoice, program_.Codes,
                  recallMode_ == 1 ? recalledLink_ : 0);
  shell::BusyOff();
  setEnabled(true);
  if (saved.full) {
    MAXWARN();
    return false;
  }
  if (saved.error) {
    shell::ShowFileError(saved.error);
    // After a failed save the files are opened afresh and the line count is read again, so that
    // the next attempt starts from what the file holds.
    program_.ReopenDataFiles(true);
    program_.OpenLineFile();
    lineCount_ = static_cast<std::int32_t>(program_.LineFile.count());
    return false;
  }
  // An edited invoice keeps its number, so the counter moves on only for new and duplicated ones.
  // This has to precede resetInvoice, which puts the next number in its box. A number with no
  // successor leaves the counter as it was.
  if (recallMode_ != 1) {
    if (const std::optional<std::string> next = invoiceNumberAfter(invoice.number)) {
      c.NextInvoiceNumber = *next;
      program_.setCfg(c);
      program_.saveConfig();
    }
  }
  resetInvoice();
  Text(kCustomer).SetFocus();
  return true;
}

// ---- keys and focus

void InvFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  shell::CalculatorOnKeyDown(keyCode, *this);
}

void InvFrm::Form_KeyPress(int& keyAscii) {
  // In the reference box, "+" after the line before moves on to the next number.
  if (keyAscii == '+' && ActiveControl() == &Text(kReference) && cursor_ > 1) {
    const std::string text = trimText(Text(kReference).Text());
    // This applies only while the box still holds the previous line's reference and that is a
    // positive number: after 101, "+" gives 102.
    if (text == rtrimText(lines_[static_cast<std::size_t>(cursor_ - 2)].LineReference) && val(text) > 0) {
      Text(kReference).SetText(shell::NextNumberString(text));
    }
  }
  shell::registerBoxKeyPress(*this, keyAscii);
}

void InvFrm::Text_KeyPress(int index, int& keyAscii) {
  // Customer codes are typed in capitals: 'a' (97) less 32 is 'A' (65). Characters outside a to z
  // pass unchanged.
  if (index == kCustomer && keyAscii >= 'a' && keyAscii <= 'z') {
    keyAscii -= 'a' - 'A';
  } else if (index == kInvDate) {
    BADDATECHAR(keyAscii);
  }
}

// List keys move the selection under the customer and sales-code boxes, and a new customer is read
// at once so that address and tax follow. The due-date box gets date keys only while its text
// reads as a date.
void InvFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  const bool listKey = shell::isListKey(keyCode);
  if (index == kInvDate || (index == kDueDate && dueDateIsDate())) {
    shell::dateBoxKeyDown(Text(index), keyCode);
  } else if (index == kCustomer && listKey) {
    TEXTDIRKEY(Text(kCustomer).hWnd(), CustCodeLst.hWnd(), keyCode, 10);
    readCustomer();
  } else if (index == kCode && listKey) {
    TEXTDIRKEY(Text(kCode).hWnd(), DescLst.hWnd(), keyCode, 4);
  }
}

// Moves the matching list along as the user types. suppress_ keeps the list's click handler from
// overwriting the half-typed code, and that is why readCustomer is called here directly.
void InvFrm::Text_Change(int index) {
  if (suppress_) return;
  suppress_ = true;
  if (index == kCustomer) {
    LISTCHANGE(CustCodeLst.hWnd(), Text(kCustomer).hWnd(), CustCodeLst.Visible() ? 1 : 0);
  } else if (index == kCode) {
    LISTCHANGE(DescLst.hWnd(), Text(kCode).hWnd(), DescLst.Visible() ? 1 : 0);
  }
  suppress_ = false;
  if (index == kCustomer) readCustomer();
}

void InvFrm::Text_GotFocus(int index) {
  // The store box accepts no typing: reaching it means that the user went past the last field, and
  // the row is stored.
  if (index == kStore) {
    commitRow(true);
    return;
  }
  // Tabbing back out of an open edit box lands on the number box, which counts as giving the edit
  // up.
  if (index == kNumber && state_ == State::Edit) {
    commitRow(false);
    return;
  }
  OptLbl.SetCaption(prompts_[index]);
  if ((index == kInvDate || (index == kDueDate && dueDateIsDate())) && shellGlobals().DatePart == 0) {
    shell::selectDayPart(Text(index));
  } else {
    BKSHIGHLIGHT(Text(index).hWnd());
  }
  const int listHeight = shell::ScaledTwips(*this, 1230);
  if (index == kCustomer) {
    const forms::Frame& box = F1(2);
    // The box lies inside frame 2 but the list lies on the form, so the frame's offset is added.
    // In the layout as built that is 4200 + 120 = 4320 across and 60 + 270 + 300 = 630 down.
    CustCodeLst.Move(box.Left() + Text(kCustomer).Left(), box.Top() + Text(kCustomer).Top() + Text(kCustomer).Height(),
                     Text(kCustomer).Width(), shell::ScaledTwips(*this, 645));
    CustCodeLst.SetVisible(true);
    CustCodeLst.ZOrder(0);
  } else if (index == kCode) {
    const int width = shell::ScaledTwips(*this, 3255);
    DescLst.Move(Text(kCode).Left(), Text(kCode).Top() + Text(kCode).Height(), width, listHeight);
    DescLst.SetVisible(true);
    DescLst.ZOrder(0);
    // A new row starts with the list's current code, so the user can accept it without typing.
    if (state_ == State::Insert && trimText(Text(kCode).Text()).empty() && DescLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(kCode).SetText(rtrimText(DescLst.Text().substr(0, 4)));
      suppress_ = false;
      BKSHIGHLIGHT(Text(kCode).hWnd());
    }
  } else if (index == kAmount && state_ == State::Edit) {
    // The amount must leave the totals only once, even if the box gets the focus again during the
    // same edit. With a sum of 200.00, editing 50.00 shows 150.00; storing 75.00 makes it 225.00,
    // and giving up restores 200.00.
    if (!amountOut_) {
      amountOut_ = true;
      updateTotals(-1, buffer_);
    }
  } else if (index == kAmount && state_ == State::Insert) {
    priceFromDescription();
  }
}

// The box may hold a fixed wording instead of a date. Blank text does not count as a date either.
bool InvFrm::dueDateIsDate() {
  const std::string text = Text(kDueDate).Text();
  return !trimText(text).empty() && shell::dateOfBoxText(text, shellGlobals().DateFmt, today()).has_value();
}

void InvFrm::Text_LostFocus(int index) {
  if (index == kInvDate || index == kDueDate) shellGlobals().DatePart = 0;
  // Leaving the box settles a partly typed code: the selected entry's full code replaces the text.
  // A list that was already hidden changes nothing.
  if (index == kCustomer && CustCodeLst.Visible()) {
    CustCodeLst.SetVisible(false);
    if (CustCodeLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(kCustomer).SetText(rtrimText(CustCodeLst.Text().substr(0, 10)));
      suppress_ = false;
      readCustomer();
    }
  } else if (index == kCode && DescLst.Visible()) {
    DescLst.SetVisible(false);
    if (DescLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(kCode).SetText(rtrimText(DescLst.Text().substr(0, 4)));
      suppress_ = false;
    }
  }
}

// Moving to the scroll bar means browsing, so an insert is dropped and an edit is stored. An
// invoice without lines has nothing to browse, and the focus goes back to the reference box.
void InvFrm::VScroll1_GotFocus() {
  CustCodeLst.SetVisible(false);
  DescLst.SetVisible(false);
  if (state_ == State::Insert) {
    if (count() == 0) {
      Text(kReference).SetFocus();
      return;
    }
    endInsert();
  } else if (state_ == State::Edit) {
    commitRow(true);
  }
  EditBox.SetVisible(true);
  OptLbl.SetCaption(prompts_[8]);
}

void InvFrm::VScroll1_Change() {
  if (suppress_) return;
  if (state_ == State::Insert) {
    if (count() == 0) return;
    // The insert is closed by hand because endInsert would set the bar back to cursor_, and the
    // position the user scrolled to, read below, would be lost.
    state_ = State::Browse;
    Text(kStore).SetTabStop(false);
    CmdIns.SetCaption("&Insert");
    hideBoxes();
  } else if (state_ == State::Edit) {
    commitRow(true);
  }
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

}  // namespace brisko::receivables
