#include "payables/inv_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cctype>

#include "formats/payables/vendor_memo_rec.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "library/sorts/display_sorts.h"
#include "library/vendors/vendor_routines.h"
#include "payables/check_date.h"
#include "payables/invoice_register.h"
#include "payables/marked_checks.h"
#include "payables/payables_program.h"
#include "payables/q_check.h"
#include "payables/screen_layout.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/register_parts.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

using shell::GridState;
using shell::kCursorRow;
using shell::kGridPage;
using shell::kGridRows;
using shell::shellGlobals;

namespace {

constexpr int kWidth = 9420;
constexpr int kGridTop = 540;
constexpr int kRowHeight = 270;
// Left and width of the grid's columns 1..6; column 7 is the payment mark.
constexpr int kColLeft[] = {0, 240, 2040, 3120, 4200, 6360, 7080};
constexpr int kColWidth[] = {0, 1665, 945, 945, 2025, 585, 1560};
constexpr int kMarkLeft = 8700;
constexpr int kMarkWidth = 120;
constexpr int kMaxLength[] = {4, 10, 8, 8, 14, 4, 0, 4};
constexpr const char* kEnd = ", press <Enter> to continue or <Esc> to go back.";
constexpr const char* kKeysNote = "\n  NOTE: The arrow, page, home, and end keys can also be used.";

forms::MenuItem* invoicesItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Invoices") : nullptr;
}

std::string dateText(DayNumber day) { return formatDate(day, shellGlobals().DateFmt); }
std::string amountText(Currency amount) { return formatNumber(amount, "0.00"); }

bool daysMode(const PayablesProgram& program) { return program.cfg().DaysUntilDue != 0; }

// The due box holds days, not a date, while it is this short.
bool holdsDays(const std::string& text) { return text.size() < 4; }

}  // namespace

InvFrm::InvFrm(PayablesProgram& program, QWidget* parent)
    : forms::Form("InvFrm", parent),
      Image1(this, "Image1"),
      Row(this, "Row"),
      FL(this, "FL"),
      ImgSort(this, "ImgSort"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      VndLst(this, "VndLst"),
      CoaLst(this, "CoaLst"),
      DescLst(this, "DescLst"),
      NameF(this, "NameF"),
      NameLbl(this, "NameLbl"),
      Frame1(this, "Frame1"),
      Lbl1(this, "Lbl1"),
      Lbl2(this, "Lbl2"),
      Lbl3(this, "Lbl3"),
      BnkLbl(this, "BnkLbl"),
      InvLbl(this, "InvLbl"),
      MkdLbl(this, "MkdLbl"),
      CmdPrint(this, "CmdPrint"),
      CmdTotal(this, "CmdTotal"),
      CmdFind(this, "CmdFind"),
      CmdQCheck(this, "CmdQCheck"),
      CmdHelp(this, "CmdHelp"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdDelete(this, "CmdDelete"),
      CmdManual(this, "CmdManual"),
      program_(program),
      source_(std::make_unique<UnpaidSource>(
          program.state, [&program] { return program.cfg(); },
          [&program](const PayablesCfgRec& c) {
            program.setCfg(c);
            return shell::SaveConfig();
          })),
      grid_(std::make_unique<Grid>(*source_)) {
  SetCaption("Enter, Change or Pay Invoices");
  SetKeyPreview(true);
  Image1.SetBorderStyle(1);
  Image1.Move(120, 480, 8775, 4155);
  static const char* const kHeadings[] = {"", "Vendor Code", "Invoice Date", "Due Date", "Invoice Number", "Account",
                                          "Amount"};
  for (int k = 1; k <= 6; ++k) {
    forms::Label& h = FL.Load(k);
    h.SetCaption(kHeadings[k]);
    h.SetWordWrap(true);
    h.Move(kColLeft[k], 30, kColWidth[k], 435);
    h.SetAlignment(k == 6 ? forms::Label::vbRightJustify : forms::Label::vbCenter);
  }
  FL(1).SetAlignment(forms::Label::vbLeftJustify);
  // "Account" is wider than its column of four digits.
  FL(kAccount).Move(kColLeft[kAccount] - 150, 30, kColWidth[kAccount] + 300, 435);
  shell::buildRegisterRows({kColLeft, kColWidth, kGridTop, kRowHeight, kAmount}, Row, Text, kMaxLength, EditBox, 145,
                           8725);
  for (int r = 0; r < kGridRows; ++r) {
    forms::Label& mark = Row.Load(r * 10 + 7);
    mark.SetUseMnemonic(false);
    mark.Move(kMarkLeft, kGridTop + r * kRowHeight, kMarkWidth, kRowHeight - 30);
  }
  Text(kAmount).SetTag("C");  // the calculator's target
  forms::TextBox& search = Text.Load(kSearch);
  search.SetMaxLength(27);
  search.SetVisible(false);
  search.SetOverlay(true);
  // The description search comes between the account and the amount.
  search.SetTabIndex(kSearch - 2);
  Text(kAmount).SetTabIndex(kSearch - 1);
  Text(kRight).SetTabIndex(kSearch);
  VScroll1.Move(8875, 480, 265, 4155);
  VScroll1.SetTabIndex(kSearch + 1);
  OptLbl.Move(120, 5560, 8775, 480);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  OptLbl.SetBorderStyle(1);
  OptLbl.SetFontSize(8.25);
  DescLst.SetSorted(true);
  for (forms::ListBox* list : {&VndLst, &CoaLst, &DescLst}) {
    list->SetFontSize(8.25);
    list->SetVisible(false);
    list->SetTabStop(false);
    list->SetOverlay(true);  // opens under its box, over the rows
  }
  NameF.SetCaption("Currently Selected Vendor:");
  NameF.SetVisible(false);
  NameF.SetOverlay(true);
  putInto(NameLbl, NameF);
  NameLbl.SetUseMnemonic(false);
  NameLbl.SetWordWrap(true);
  NameLbl.Move(120, 240, 3480, 960);

  Frame1.Move(5640, 4680, 3255, 840);
  const std::pair<forms::Label*, forms::Label*> totals[] = {{&Lbl1, &BnkLbl}, {&Lbl2, &InvLbl}, {&Lbl3, &MkdLbl}};
  const char* const captions[] = {"Bank Balance", "Invoice Total", "Marked To Pay"};
  for (int i = 0; i < 3; ++i) {
    putInto(*totals[i].first, Frame1);
    putInto(*totals[i].second, Frame1);
    totals[i].first->SetCaption(captions[i]);
    totals[i].first->SetUseMnemonic(false);
    totals[i].first->Move(90, 150 + i * 210, 1800, 210);
    totals[i].second->SetAlignment(forms::Label::vbRightJustify);
    totals[i].second->Move(1800, 150 + i * 210, 1365, 210);
  }
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdPrint, "&Print Cks"}, {&CmdTotal, "&Total"}, {&CmdFind, "Fi&nd"}, {&CmdQCheck, "&Quick Check"},
      {&CmdAdd, "&Add"},         {&CmdIns, "&Insert"},  {&CmdDelete, "&Delete"}, {&CmdManual, "&Manual Pay"}};
  for (int i = 0; i < 8; ++i) {
    buttons[i].first->SetCaption(buttons[i].second);
    buttons[i].first->SetFontSize(8.25);
    buttons[i].first->Move(120 + (i % 4) * 1110, 4710 + (i / 4) * 420, 1080, 375);
    buttons[i].first->SetTabIndex(kSearch + 2 + i);
  }
  CmdHelp.SetCaption("&Help");
  CmdHelp.SetFontSize(8.25);
  CmdHelp.Move(4560, 4710, 990, 795);
  CmdHelp.SetTabIndex(kSearch + 10);

  prompts_[0] =
      " Edit a single field by clicking on the field. <*> Mark / Unmark for payment.\n  NOTE: The arrow, page, "
      "home, and end keys can also be used.";
  static const char* const kWords[] = {"", "Vendor Code", "Invoice Date", "Due Date", "Invoice Number", "", "Amount"};
  for (int i : {1, 2, 3, 4, 6}) prompts_[i] = std::string(" Enter or edit ") + kWords[i] + kEnd;
  prompts_[kVendor] += "\n  NOTE: Use the arrow and page keys, or press <Ctrl-F> to find vendors.";
  prompts_[kAccount] = std::string(" Enter or select Account Number") + kEnd + kKeysNote;
  prompts_[kAmount] += "\n  <*> Mark / Unmark for payment.";
  prompts_[kRight] = std::string(" Enter or edit Days Till Due") + kEnd;
  prompts_[kSearch] = std::string(" Enter or select Acct. Description") + kEnd;

  CmdAdd.Click = [this] {
    closeRow();
    startInsert(true);
  };
  CmdIns.Click = [this] {
    if (grid_->state() == GridState::Insert) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
    } else if (grid_->state() == GridState::Browse) {
      startInsert(false);
    }
  };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdManual.Click = [this] { CmdManual_Click(); };
  CmdPrint.Click = [this] { CmdPrint_Click(); };
  CmdFind.Click = [this] { CmdFind_Click(); };
  CmdTotal.Click = [this] { CmdTotal_Click(); };
  CmdQCheck.Click = [this] { CmdQCheck_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1011);
  };
  Row.MouseDown = [this](int index, int button, int, int, int) {
    if (button == 2) {
      markByRightClick(index);
    } else if (button == 1) {
      startEdit(index);
    }
  };
  sort_ = new shell::HeadingSort(*this, FL, 6, ImgSort, [this](int column) { sortBy(column); });
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.Change = [this](int index) { Text_Change(index); };
  const auto listPick = [this](forms::ListBox& list, int box, std::size_t width) {
    if (suppress_ || list.ListIndex() < 0) return;
    suppress_ = true;
    Text(box).SetText(rtrimText(list.Text().substr(0, width)));
    suppress_ = false;
    if (box == kVendor) readVendor();
    if (list.Visible()) Text(box).SetFocus();
  };
  VndLst.Click = [this, listPick] { listPick(VndLst, kVendor, 10); };
  CoaLst.Click = [this, listPick] { listPick(CoaLst, kAccount, 4); };
  DescLst.Click = [this, listPick] { listPick(DescLst, kSearch, 17); };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.KeyDown = [this](int& keyCode, int /*shift*/) {
    shell::registerBrowseKeyDown(keyCode,
                                 {[this] { CmdIns.Click(); }, [this] { CmdDelete_Click(); }, [this] { CmdAdd.Click(); }});
  };
  PickLists& lists = program_.pickLists;
  lists.invoiceVendors = &VndLst;
  lists.accountLists.push_back(&CoaLst);
  lists.descriptionLists.push_back(&DescLst);
}

InvFrm::~InvFrm() {
  PickLists& lists = program_.pickLists;
  if (lists.invoiceVendors == &VndLst) lists.invoiceVendors = nullptr;
  std::erase(lists.accountLists, &CoaLst);
  std::erase(lists.descriptionLists, &DescLst);
}

std::int32_t InvFrm::count() const { return program_.state.UnpaidCount; }

// ---- painting

void InvFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

void InvFrm::setMax() { shell::setScrollMaxQuietly(VScroll1, suppress_, grid_->scrollMax()); }

void InvFrm::fullScroll(std::int32_t n) {
  grid_->fullScroll(n);
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  setScroll(n);
  showTotals();
}

void InvFrm::fillRow(int row, std::int32_t n) {
  PayablesInvRec rec;
  const bool shown = grid_->inRange(n) && source_->read(n, rec);
  Row(row * 10 + 1).SetCaption(shown ? rec.VendorCode : "");
  Row(row * 10 + 2).SetCaption(shown ? dateText(rec.InvoiceDate) : "");
  Row(row * 10 + 3).SetCaption(shown ? dateText(rec.DueDate) : "");
  Row(row * 10 + 4).SetCaption(shown ? rec.InvoiceNumber : "");
  Row(row * 10 + 5).SetCaption(shown ? rec.Account : "");
  Row(row * 10 + 6).SetCaption(shown ? amountText(rec.Amount) : "");
  Row(row * 10 + 7).SetCaption(shown && rec.Marked != 0 ? "*" : "");
}

// The bank balance, the marked total and the total of the run of invoices with the cursor
// invoice's number; an amount being edited is left out of the run and the marked total.
void InvFrm::showTotals() {
  if (suppress_) return;
  const PayablesState& s = program_.state;
  BnkLbl.SetCaption(amountText(s.bankBalance()));
  RunTotal run = invoiceRunTotal(*source_, grid_->cursorRecord());
  if (amountOut_) run.total -= buffer_.Amount;
  Lbl2.SetCaption(runCaption(run.key));
  InvLbl.SetCaption(amountText(run.total));
  showMarked();
}

void InvFrm::showMarked() {
  Currency marked = program_.state.MarkedTotal;
  if (amountOut_ && buffer_.Marked != 0) marked -= buffer_.Amount;
  MkdLbl.SetCaption(amountText(marked));
}

void InvFrm::fillTextBoxes(std::int32_t n) {
  buffer_ = PayablesInvRec{};
  source_->read(n, buffer_);
  suppress_ = true;
  Text(kVendor).SetText("");
  Text(kInvoiceDate).SetText(dateText(buffer_.InvoiceDate));
  Text(kDueDate).SetText(dateText(buffer_.DueDate));
  Text(kNumber).SetText(rtrimText(buffer_.InvoiceNumber));
  Text(kAccount).SetText("");
  Text(kAmount).SetText(amountText(buffer_.Amount));
  suppress_ = false;
  // Vendor and account with their handlers on, so that the lists and the name card follow.
  Text(kVendor).SetText(rtrimText(buffer_.VendorCode));
  Text(kAccount).SetText(rtrimText(buffer_.Account));
}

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

void InvFrm::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(kRight).SetTabStop(on);
}

void InvFrm::setBrowseButtons(bool on) {
  for (forms::CommandButton* b : {&CmdAdd, &CmdDelete, &CmdManual}) b->SetEnabled(on);
}

void InvFrm::placeBox(int box, int row) { shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + box)); }

void InvFrm::hideControls() {
  for (int k = 1; k <= 6; ++k) {
    FL(k).SetVisible(true);
    Text(k).SetVisible(false);
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Text(kSearch), &DescLst, &VndLst, &NameF, &CoaLst}) {
    c->SetVisible(false);
  }
}

void InvFrm::readVendor() {
  vendor_ = VendorRec{};
  if (VndLst.ListIndex() < 0) {
    NameLbl.SetCaption("");
    return;
  }
  APGETVND(VndLst.ListIndex(), vendor_);
  VendorMemoRec memo;
  APGETMEMO(vendor_.Code, memo);
  NameLbl.SetCaption(ltrimText(vendor_.NameLine1) + "\n" + ltrimText(vendor_.NameLine2) + "\n" +
                     ltrimText(memo.AcctMemo) + "\n" + ltrimText(memo.Phone));
}

void InvFrm::writeFailed(const FileError& err) {
  shell::ShowFileError(err);
  grid_->cancelEdit();
  amountOut_ = false;
  program_.ReopenDataFiles();
  hideControls();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdIns.SetEnabled(true);
  setBrowseButtons(true);
  setMax();
  fullScroll(std::min(grid_->position(), grid_->scrollMax()));
  EditBox.SetVisible(true);
  setEnabled(true);
  VScroll1.SetFocus();
}

// ---- showing and leaving

void InvFrm::Form_Load() {
  shell::SetupChildForm(*this);
  VScroll1.SetLargeChange(kGridPage);
  VScroll1.SetSmallChange(1);
  hideControls();
  findText_.clear();
  sortNoteShown_ = false;
}

void InvFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  PayablesState& s = program_.state;
  // A screen loaded after the data (a new data folder) fills its lists itself.
  if (VndLst.ListCount() != s.VendorCount) FillVendorLists(program_);
  if (CoaLst.ListCount() == 0) FillAccountLists(program_);
  shell::OpenFrm& main = shell::mainWindow();
  designSize(*this, kWidth);
  Move(std::max(0, (main.ClientWidth() - kWidth) / 2), 0, kWidth, Height());
  active_ = true;
  grid_->cancelEdit();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdIns.SetEnabled(true);
  setBrowseButtons(true);
  setMax();
  hideControls();
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* item = invoicesItem()) {
    const auto kept = static_cast<std::int32_t>(val(item->Tag()));
    if (kept > 0 && kept < count()) start = kept;
    item->SetEnabled(false);
    item->SetTag("A");
  }
  fullScroll(start);
  g.ActiveScreen = "Inv";
  // The vendor last used on any screen is the one the list offers.
  const int at = APVNDARRAYPOS(fixedText(s.LastVendorCode, 10));
  if (VndLst.ListCount() > 0) VndLst.SetListIndex(std::max(at, 0));
  EditBox.SetVisible(true);
  OptLbl.SetCaption(prompts_[0]);
  VScroll1.SetFocus();
  shell::BusyOff();
  if (count() == 0) startInsert(false);
}

void InvFrm::leave() {
  if (!active_) return;
  active_ = false;
  if (grid_->state() == GridState::Edit) {
    commitRow(true);
  } else if (grid_->state() == GridState::Insert) {
    grid_->endInsert();
  }
  if (VndLst.ListIndex() >= 0) program_.state.LastVendorCode = rtrimText(VndLst.Text().substr(0, 10));
  hideControls();
  if (forms::MenuItem* item = invoicesItem()) {
    item->SetTag(grid_->onEmptyRow() ? "" : std::to_string(grid_->cursorRecord()));
    item->SetEnabled(true);
  }
  shellGlobals().ActiveScreen.clear();
}

void InvFrm::Form_Deactivate() { leave(); }

void InvFrm::Form_Unload(int& /*cancel*/) { leave(); }

void InvFrm::Form_QueryUnload(int& cancel, int unloadMode) { closeToBackground(cancel, unloadMode); }

// ---- insert, edit, commit

void InvFrm::closeRow() {
  if (grid_->state() == GridState::Edit) commitRow(true);
  if (grid_->state() == GridState::Insert) endInsert();
}

void InvFrm::startInsert(bool add) {
  if (!program_.state.hasRoomForRecord()) {
    MAXWARN();
    return;
  }
  if (add) {
    grid_->startAdd();
    fullScroll(grid_->position());
  } else {
    grid_->startInsert();
  }
  setBrowseButtons(false);
  setTabStops(true);
  CmdIns.SetCaption("&Browse");
  EditBox.SetVisible(false);
  const std::int32_t at = grid_->cursorRecord();
  // The rows from the insert row down move one lower.
  for (int r = kGridRows - 1; r > kCursorRow; --r) fillRow(r, at + r - kCursorRow - 1);
  fillRow(kCursorRow, 0);
  insertDefaults(at);
  for (int box = kVendor; box <= kAmount; ++box) {
    if (box != kAmount) Text(box).SetText(rtrimText(Text(box).Text()));
    placeBox(box, kCursorRow);
  }
  showTotals();
  Text(kVendor).SetFocus();
}

// A new invoice starts as a copy of the one above it, or from the vendor last used, or from
// today and the first vendor.
void InvFrm::insertDefaults(std::int32_t at) {
  PayablesState& s = program_.state;
  const bool days = daysMode(program_);
  buffer_ = PayablesInvRec{};
  if (at > 1) {
    fillTextBoxes(at - 1);
  }
  suppress_ = true;
  if (days) Text(kDueDate).SetText("30");
  suppress_ = false;
  if (at <= count()) s.LastVendorCode.clear();
  if (!trimText(s.LastVendorCode).empty()) {
    Text(kVendor).SetText(rtrimText(s.LastVendorCode));
    if (!trimText(vendor_.DefaultAccount).empty()) Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    if (count() == 0) {
      if (!days) Text(kDueDate).SetText(dateText(today()));
      if (Text(kInvoiceDate).Text().empty()) Text(kInvoiceDate).SetText(dateText(today()));
    }
    s.LastVendorCode.clear();
  } else if (at <= 1) {
    suppress_ = true;
    Text(kNumber).SetText("");
    Text(kInvoiceDate).SetText(dateText(today()));
    if (!days) Text(kDueDate).SetText(dateText(today()));
    if (CoaLst.ListCount() > 0) CoaLst.SetListIndex(0);
    suppress_ = false;
    if (VndLst.ListCount() > 0) {
      VndLst.SetListIndex(0);
      Text(kVendor).SetText(rtrimText(VndLst.List(0).substr(0, 10)));
    }
    if (!trimText(vendor_.DefaultAccount).empty()) {
      Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    } else if (CoaLst.ListCount() > 0) {
      Text(kAccount).SetText(rtrimText(CoaLst.List(0).substr(0, 4)));
    }
  }
  suppress_ = true;
  Text(kAmount).SetText("");
  suppress_ = false;
  buffer_.Marked = 0;
}

void InvFrm::endInsert() {
  if (!grid_->endInsert()) {
    Text(kVendor).SetFocus();
    return;
  }
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  setBrowseButtons(true);
  hideControls();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

void InvFrm::takeListEntries() {
  suppress_ = true;
  if (VndLst.ListIndex() >= 0) Text(kVendor).SetText(rtrimText(VndLst.Text().substr(0, 10)));
  if (CoaLst.ListIndex() >= 0) Text(kAccount).SetText(rtrimText(CoaLst.Text().substr(0, 4)));
  suppress_ = false;
  shellGlobals().DatePart = 0;
}

void InvFrm::commitRow(bool store) {
  const GridState state = grid_->state();
  if (state == GridState::Browse) return;
  // A description searched for gives the account its number.
  if (Text(kSearch).Visible()) {
    if (store && DescLst.ListIndex() >= 0) {
      const auto position = static_cast<std::size_t>(DescLst.ItemData(DescLst.ListIndex()));
      Text(kAccount).SetText(rtrimText(program_.state.chart.ChartAccounts[position].Account));
    }
    Text(kSearch).SetVisible(false);
    DescLst.SetVisible(false);
  }
  if (state == GridState::Insert) {
    if (!store) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
      return;
    }
    if (!settleDueDays()) return;
    takeListEntries();
    setEnabled(false);
    const PayablesInvRec rec = storedRecord(true);
    const bool stored = grid_->commitInsert(rec) != 0;
    setEnabled(true);
    if (!stored) return writeFailed(source_->error());
    buffer_ = rec;
    setMax();
    fullScroll(grid_->position());
    if (!grid_->onEmptyRow()) {
      for (int r = kGridRows - 1; r > kCursorRow; --r) fillRow(r, grid_->cursorRecord() + r - kCursorRow - 1);
      fillRow(kCursorRow, 0);
    }
    // The next invoice: same vendor, invoice date and number, the same terms, no amount.
    suppress_ = true;
    Text(kInvoiceDate).SetText(dateText(rec.InvoiceDate));
    Text(kDueDate).SetText(daysMode(program_) ? daysUntilDueText(rec.InvoiceDate, rec.DueDate)
                                              : dateText(rec.DueDate));
    Text(kAmount).SetText("");
    suppress_ = false;
    if (!trimText(vendor_.DefaultAccount).empty()) Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    buffer_.Marked = 0;
    for (int box : {kVendor, kNumber, kAccount}) Text(box).SetText(rtrimText(Text(box).Text()));
    if (program_.state.capacityReached()) {
      MAXWARN();
      endInsert();
      VScroll1.SetFocus();
      return;
    }
    Text(kVendor).SetFocus();
    return;
  }

  const std::int32_t edited = grid_->cursorRecord();
  const int row = grid_->activeRow();
  if (store) {
    takeListEntries();
    if (!grid_->commitEdit(storedRecord(false))) {
      amountOut_ = false;
      return writeFailed(source_->error());
    }
  }
  grid_->cancelEdit();
  amountOut_ = false;
  hideControls();
  setTabStops(false);
  CmdIns.SetEnabled(true);
  fillRow(row, edited);
  showTotals();
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
}

bool InvFrm::leaveRowForClick() {
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return false;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    commitRow(true);
  }
  return true;
}

void InvFrm::startEdit(int labelIndex) {
  if (!leaveRowForClick()) return;
  if (labelIndex % 10 == 7) {
    // The mark column has no box: the invoice is stored again as it stands.
    const std::int32_t n = grid_->position() + labelIndex / 10 - kCursorRow;
    if (!grid_->inRange(n)) return VScroll1.SetFocus();
    fillTextBoxes(n);
    takeListEntries();
    if (!source_->write(n, storedRecord(false))) return writeFailed(source_->error());
    fillRow(labelIndex / 10, n);
    showTotals();
    return VScroll1.SetFocus();
  }
  if (!grid_->startEdit(labelIndex)) {
    VScroll1.SetFocus();
    return;
  }
  EditBox.SetVisible(false);
  CmdIns.SetEnabled(false);
  setTabStops(true);
  fillTextBoxes(grid_->cursorRecord());
  showTotals();
  const int box = grid_->editColumn();
  placeBox(box, grid_->activeRow());
  Text(box).SetFocus();
}

bool InvFrm::settleDueDays() {
  if (grid_->state() != GridState::Insert || !daysMode(program_)) return true;
  const std::string days = trimText(Text(kDueDate).Text());
  if (!holdsDays(days)) return true;
  const std::optional<DayNumber> invoiceDay =
      trimText(Text(kInvoiceDate).Text()).empty()
          ? std::nullopt
          : shell::dateOfBoxText(Text(kInvoiceDate).Text(), shellGlobals().DateFmt, today());
  suppress_ = true;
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

// ---- commands

void InvFrm::CmdDelete_Click() {
  if (count() == 0) return;
  closeRow();
  const std::int32_t n = std::min(grid_->cursorRecord(), count());
  fullScroll(n);
  VScroll1.SetFocus();
  fillTextBoxes(n);
  setEnabled(false);
  const int answer = shell::ShowMsg("Delete this invoice?", 0, 0, 0);
  setEnabled(true);
  if (answer != 1) {
    VScroll1.SetFocus();
    return;
  }
  if (!grid_->remove(n)) return writeFailed(source_->error());
  setMax();
  if (grid_->state() == GridState::Insert) {
    for (int r = 0; r < kGridRows; ++r) fillRow(r, 0);
    grid_->endInsert();
    fullScroll(1);
    startInsert(false);
    return;
  }
  fullScroll(std::min(n, grid_->scrollMax()));
  CmdDelete.SetFocus();
}

void InvFrm::CmdManual_Click() {
  if (grid_->state() == GridState::Insert || count() == 0) return;
  if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
  closeRow();
  const std::int32_t n = std::min(grid_->cursorRecord(), count());
  fullScroll(n);
  PayablesInvRec rec;
  if (!source_->read(n, rec)) return;
  shell::ShellGlobals& g = shellGlobals();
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
  showAfterPayment();
}

void InvFrm::showAfterPayment() {
  setMax();
  if (count() == 0) {
    for (int r = 0; r < kGridRows; ++r) fillRow(r, 0);
    fullScroll(1);
    startInsert(false);
    return;
  }
  fullScroll(std::min(grid_->position(), count()));
  showTotals();
  VScroll1.SetFocus();
}

void InvFrm::CmdPrint_Click() {
  if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
  closeRow();
  if (!SelectCheckDate(program_.ChosenCheckDate)) return;
  setEnabled(false);
  const bool recorded = PrintMarkedChecks(program_, this, [this](const std::string& text) {
    OptLbl.SetCaption(std::string(44, ' ') + text);
    OptLbl.Refresh();
  });
  setEnabled(true);
  OptLbl.SetCaption(prompts_[0]);
  if (!recorded) {
    VScroll1.SetFocus();
    return;
  }
  showAfterPayment();
}

void InvFrm::CmdFind_Click() {
  if (count() == 0) {
    if (Text(kVendor).Visible()) Text(kVendor).SetFocus();
    return;
  }
  if (grid_->state() == GridState::Insert) endInsert();
  if (grid_->state() == GridState::Edit) {
    if (findText_.empty()) findText_ = trimText(Text(grid_->editColumn()).Text());
    commitRow(true);
  }
  shell::InputRequest ask;
  ask.prompt = "Find any entry containing the text and/or numbers entered below.\n\n\nFIND is not case-sensitive.";
  ask.defaultText = findText_;
  ask.maxLength = 14;
  findText_ = upperText(trimText(program_.AskInput(ask)));
  if (findText_.empty()) return VScroll1.SetFocus();
  shell::BusyOn();
  const std::int32_t from = grid_->position();
  OptLbl.SetCaption("Find: " + findText_ + " ...");
  for (std::int32_t n = 1; n <= count(); ++n) {
    PayablesInvRec rec;
    if (!source_->read(n, rec)) continue;
    const std::string texts[] = {rec.VendorCode, dateText(rec.InvoiceDate), dateText(rec.DueDate), rec.InvoiceNumber,
                                 rec.Account, amountText(rec.Amount)};
    if (std::none_of(std::begin(texts), std::end(texts),
                     [&](const std::string& t) { return upperText(t).find(findText_) != std::string::npos; })) {
      continue;
    }
    fullScroll(n);
    if (shell::ShowMsg("Continue searching?", 0, 0, 0) != 1) {
      OptLbl.SetCaption(prompts_[0]);
      shell::BusyOff();
      return VScroll1.SetFocus();
    }
  }
  fullScroll(from);
  findText_.clear();
  OptLbl.SetCaption(prompts_[0]);
  shell::ShowMsg("End of list", 3);
  shell::BusyOff();
  VScroll1.SetFocus();
}

void InvFrm::CmdTotal_Click() {
  if (program_.state.LiveRecordCount == 0) {
    if (Text(kVendor).Visible()) Text(kVendor).SetFocus();
    return;
  }
  std::string code = Text(kVendor).Text();
  if (!Text(kVendor).Visible()) {
    PayablesInvRec rec;
    if (source_->read(std::min(grid_->cursorRecord(), count()), rec)) code = rec.VendorCode;
  }
  ShowVendorTotals(program_, code);
  if (grid_->state() != GridState::Browse && Text(grid_->state() == GridState::Edit ? grid_->editColumn() : kVendor).Visible()) {
    Text(grid_->state() == GridState::Edit ? grid_->editColumn() : kVendor).SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

void InvFrm::CmdQCheck_Click() {
  closeRow();
  ShowQuickCheck(program_);
}

void InvFrm::sortBy(int column) {
  if (count() == 0) {
    if (Text(kVendor).Visible()) Text(kVendor).SetFocus();
    return;
  }
  shell::BusyOn();
  OptLbl.SetCaption("");
  closeRow();
  hideControls();
  setEnabled(false);
  program_.SaveAllData(false);
  APSORTDISPLAY(std::span(program_.state.UnpaidIndex).subspan(1), count(), column, shellGlobals().DataPath);
  program_.OpenDataFiles();
  setMax();
  fullScroll(grid_->scrollMax());
  OptLbl.SetCaption(prompts_[0]);
  if (!sortNoteShown_) {
    sortNoteShown_ = true;
    shell::ShowMsg("Sorting completed.\nNOTE: Sorting order is valid only for the current session.", 3, 2);
  }
  setEnabled(true);
  shell::BusyOff();
  VScroll1.SetFocus();
}

void InvFrm::toggleMarkAtCursor() {
  const std::int32_t n = grid_->cursorRecord();
  PayablesInvRec rec;
  if (!grid_->inRange(n) || !source_->read(n, rec) || !trimText(rec.CheckNumber).empty()) return;
  if (const FileError err = program_.state.setMarked(source_->recordOf(n), rec.Marked == 0)) return writeFailed(err);
  fillRow(grid_->activeRow(), n);
  showMarked();
  // The next invoice comes under the cursor, ready for its own mark.
  VScroll1.SetValue(std::min(n + 1, grid_->scrollMax()));
  if (VScroll1.Value() == n) fullScroll(n);
}

void InvFrm::markByRightClick(int labelIndex) {
  if (!leaveRowForClick()) return;
  const std::int32_t n = grid_->position() + labelIndex / 10 - kCursorRow;
  if (!grid_->inRange(n)) return VScroll1.SetFocus();
  fillTextBoxes(n);
  takeListEntries();
  if (buffer_.CheckDate == 0) {
    // Unlike "*", the mark goes on over a check number too: the store blanks it.
    buffer_.Marked = buffer_.Marked == 0 ? -1 : 0;
    if (!source_->write(n, storedRecord(false))) return writeFailed(source_->error());
    fillRow(labelIndex / 10, n);
    showMarked();
  }
  VScroll1.SetFocus();
}

void InvFrm::markLikeCursor(bool sameVendor) {
  const std::int32_t n = grid_->cursorRecord();
  PayablesInvRec rec;
  if (!grid_->inRange(n) || !source_->read(n, rec)) return;
  const std::optional<std::string> vendor = sameVendor ? std::optional(rec.VendorCode) : std::nullopt;
  if (const FileError err = program_.state.markInvoices(rec.Marked == 0, vendor)) return writeFailed(err);
  fullScroll(grid_->position());
}

void InvFrm::findVendor() {
  shell::InputRequest ask;
  ask.prompt = "Enter all or part of the vendor's name or code.\n\n\n\nFIND is not case-sensitive.";
  ask.maxLength = 32;
  ask.upperCase = true;
  const std::string wanted = upperText(program_.AskInput(ask));
  if (wanted.empty()) return;
  shell::BusyOn();
  for (std::int32_t p = 0; p < program_.state.VendorCount; ++p) {
    VendorRec v;
    APGETVND(p, v);
    if (upperText(v.NameLine1 + v.NameLine2 + v.Code).find(wanted) == std::string::npos) continue;
    const std::string found = trimText(v.Code) + "\n" + trimText(v.NameLine1) + "\n" + trimText(v.NameLine2) + "\n" +
                              trimText(v.Street) + "\n" + trimText(v.CityStateZip) + "\n\nContinue searching?";
    if (shell::ShowMsg(found, 0, 3) != 1) {
      Text(kVendor).SetText(trimText(v.Code));
      shell::BusyOff();
      Text(kVendor).SetFocus();
      return;
    }
  }
  shell::ShowMsg("End of list", 3);
  shell::BusyOff();
  Text(kVendor).SetFocus();
}

void InvFrm::deletePeriod() {
  PayablesCfgRec c = program_.cfg();
  if (c.CurrentPeriod <= 1) return;
  const std::string period = std::to_string(c.CurrentPeriod);
  if (shell::ShowMsg("This selection will cause you to go back one period.\n\nALL PERIOD " + period +
                         " DATA AND ALL UNPAID INVOICES WILL BE ERASED!\n\nPeriod " +
                         std::to_string(c.CurrentPeriod - 1) +
                         " was already posted to KVGL and will be posted again at the next new period.",
                     1, 3, 0, true) != 1) {
    return;
  }
  if (shell::ShowMsg("DELETE PERIOD " + period + " DATA AND ALL UNPAID INVOICES?", 1, 2, 0, true) != 1) return;
  grid_->cancelEdit();
  if (grid_->state() == GridState::Insert) grid_->endInsert();
  active_ = false;
  c.PeriodBreaks[c.CurrentPeriod] = 0;
  --c.CurrentPeriod;
  program_.setCfg(c);
  program_.SaveAllData(false);
  program_.LoadAllData(true);
  shell::ShowScreen(shell::backgroundScreen());
  shell::BusyOff();
  shell::ShowMsg("All done", 3);
}

// ---- keys and focus

void InvFrm::Form_KeyDown(int& keyCode, int shift) {
  constexpr int kCtrl = 2;
  constexpr int kAlt = 4;
  if ((shift & kCtrl) && (shift & kAlt) && keyCode == 'G') {
    keyCode = 0;
    return deletePeriod();
  }
  if ((shift & kCtrl) && keyCode == 'F' && ActiveControl() == &Text(kVendor) && VndLst.Visible()) {
    keyCode = 0;
    return findVendor();
  }
  const bool browsing = grid_->state() == GridState::Browse && grid_->inRange(grid_->cursorRecord());
  if ((shift & kCtrl) && browsing && (keyCode == 'A' || keyCode == 'V')) {
    const bool sameVendor = keyCode == 'V';
    keyCode = 0;
    return markLikeCursor(sameVendor);
  }
  shell::CalculatorOnKeyDown(keyCode, *this);
}

void InvFrm::Form_KeyPress(int& keyAscii) {
  const bool markKey = keyAscii == '*' || keyAscii == 'P' || keyAscii == 'p';
  if (markKey && grid_->state() == GridState::Browse) {
    keyAscii = 0;
    return toggleMarkAtCursor();
  }
  if (markKey && ActiveControl() == &Text(kAmount)) {
    keyAscii = 0;
    buffer_.Marked = buffer_.Marked == 0 ? -1 : 0;
    Row(grid_->activeRow() * 10 + 7).SetCaption(buffer_.Marked != 0 ? "*" : "");
    return;
  }
  // In the invoice number box, "+" after the number the entry started from moves it on.
  if (keyAscii == '+' && ActiveControl() == &Text(kNumber)) {
    const std::string text = Text(kNumber).Text();
    if (text == rtrimText(buffer_.InvoiceNumber) && val(text) > 0) {
      Text(kNumber).SetText(shell::NextNumberString(text));
    }
  }
  shell::registerBoxKeyPress(*this, keyAscii);
}

void InvFrm::Text_KeyPress(int index, int& keyAscii) {
  if (index == kVendor && keyAscii >= 'a' && keyAscii <= 'z') {
    keyAscii -= 'a' - 'A';
  } else if (index == kInvoiceDate || (index == kDueDate && !holdsDays(Text(kDueDate).Text()))) {
    BADDATECHAR(keyAscii);
  } else if (index == kAccount && std::isalpha(keyAscii)) {
    // A letter looks the account up by its description.
    const char letter = static_cast<char>(keyAscii);
    keyAscii = 0;
    // Over the account box, as wide as the description list under it.
    Text(kSearch).Move(CoaLst.Left(), Text(kAccount).Top(), CoaLst.Width(), Text(kAccount).Height());
    DescLst.Move(CoaLst.Left(), CoaLst.Top(), CoaLst.Width(), CoaLst.Height());
    Text(kSearch).SetText(std::string(1, letter));
  } else if (index == kAmount && keyAscii != 8) {
    keyAscii = 0;  // the amount filter has entered the key itself
  }
}

void InvFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  using namespace forms;
  const bool listKey = shell::isListKey(keyCode);
  if (index == kAmount) {
    const std::string before = Text(kAmount).Text();
    shell::FilterAmountKey(keyCode, Text(kAmount), nullptr, 2, 100000000.0f);
    // The filter's single precision cannot hold the limit the loader keeps.
    if (std::fabs(val(Text(kAmount).Text())) > kMaxRecordAmount.toDouble()) {
      Text(kAmount).SetText(before);
      QApplication::beep();
    }
  } else if (index == kDueDate && grid_->state() == GridState::Insert && daysMode(program_) &&
             holdsDays(Text(kDueDate).Text())) {
    const int days = static_cast<int>(val(Text(kDueDate).Text()));
    if ((keyCode == VK_DOWN || keyCode == VK_UP) && days >= 1 && days <= 998) {
      Text(kDueDate).SetText(std::to_string(keyCode == VK_DOWN ? days + 1 : days - 1));
      BKSHIGHLIGHT(Text(kDueDate).hWnd());
    }
    if (keyCode == VK_DOWN || keyCode == VK_UP) keyCode = 0;
  } else if (index == kInvoiceDate || index == kDueDate) {
    shell::dateBoxKeyDown(Text(index), keyCode);
  } else if (index == kVendor && listKey) {
    TEXTDIRKEY(Text(kVendor).hWnd(), VndLst.hWnd(), keyCode, 10);
    readVendor();
  } else if (index == kAccount && listKey) {
    TEXTDIRKEY(Text(kAccount).hWnd(), CoaLst.hWnd(), keyCode, 4);
  } else if (index == kSearch && listKey) {
    TEXTDIRKEY(Text(kSearch).hWnd(), DescLst.hWnd(), keyCode, 16);
  }
}

void InvFrm::Text_Change(int index) {
  if (suppress_) return;
  if (index == kVendor) {
    suppress_ = true;
    LISTCHANGE(VndLst.hWnd(), Text(kVendor).hWnd(), VndLst.Visible() ? 1 : 0);
    suppress_ = false;
    readVendor();
    if (grid_->state() == GridState::Insert && !trimText(vendor_.DefaultAccount).empty()) {
      Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    }
  } else if (index == kAccount) {
    suppress_ = true;
    LISTCHANGE(CoaLst.hWnd(), Text(kAccount).hWnd(), CoaLst.Visible() ? 1 : 0);
    suppress_ = false;
  } else if (index == kSearch && !Text(kSearch).Text().empty()) {
    if (!Text(kSearch).Visible()) {
      Text(kSearch).SetVisible(true);
      suppress_ = true;
      if (DescLst.ListCount() > 0) DescLst.SetListIndex(0);
      suppress_ = false;
      DescLst.SetVisible(true);
      DescLst.ZOrder(0);
      Text(kSearch).SetFocus();
      Text(kSearch).SetSelStart(static_cast<int>(Text(kSearch).Text().size()));
    }
    suppress_ = true;
    LISTCHANGE(DescLst.hWnd(), Text(kSearch).hWnd(), DescLst.Visible() ? 1 : 0);
    suppress_ = false;
  }
}

void InvFrm::Text_GotFocus(int index) {
  if (index == 0 || index == kRight) {
    if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
    commitRow(index == kRight);
    return;
  }
  const int listHeight = shell::ScaledTwips(*this, 1230);
  // A list left open by the box before gives that box its entry.
  if (VndLst.Visible() && index != kVendor) {
    VndLst.SetVisible(false);
    NameF.SetVisible(false);
    suppress_ = true;
    if (VndLst.ListIndex() >= 0) Text(kVendor).SetText(rtrimText(VndLst.Text().substr(0, 10)));
    suppress_ = false;
  }
  if (index > kDueDate && index != kSearch && !settleDueDays()) return;
  if (CoaLst.Visible() && index != kAccount && index != kSearch) {
    CoaLst.SetVisible(false);
    suppress_ = true;
    if (CoaLst.ListIndex() >= 0) Text(kAccount).SetText(rtrimText(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
  }
  if (DescLst.Visible() && index != kSearch) {
    if (DescLst.ListIndex() >= 0) {
      const auto position = static_cast<std::size_t>(DescLst.ItemData(DescLst.ListIndex()));
      Text(kAccount).SetText(rtrimText(program_.state.chart.ChartAccounts[position].Account));
    }
    if (grid_->state() == GridState::Edit) Text(kAccount).SetVisible(false);
    suppress_ = true;
    if (DescLst.ListIndex() >= 0) Text(kSearch).SetText(DescLst.Text());
    suppress_ = false;
    Text(kSearch).SetVisible(false);
    DescLst.SetVisible(false);
  }
  const bool days = index == kDueDate && grid_->state() == GridState::Insert && daysMode(program_) &&
                    holdsDays(Text(kDueDate).Text());
  OptLbl.SetCaption(prompts_[days ? kRight : index]);
  shell::ShellGlobals& g = shellGlobals();
  if ((index == kInvoiceDate || index == kDueDate) && !days) {
    shell::selectDayPart(Text(index));
  } else if (index == kSearch) {
    const int length = static_cast<int>(Text(kSearch).Text().size());
    Text(kSearch).SetSelStart(length == 1 ? 1 : 0);
    Text(kSearch).SetSelLength(length == 1 ? 0 : length);
  } else {
    BKSHIGHLIGHT(Text(index).hWnd());
  }
  if (index == kVendor) {
    if (VndLst.ListIndex() >= 0 && Text(kVendor).Text().empty()) {
      suppress_ = true;
      Text(kVendor).SetText(rtrimText(VndLst.Text().substr(0, 10)));
      suppress_ = false;
    }
    const int width = shell::ScaledTwips(*this, 1695);
    VndLst.Move(Text(kVendor).Left(), Text(kVendor).Top() + Text(kVendor).Height(), width, listHeight);
    VndLst.SetVisible(true);
    VndLst.ZOrder(0);
    NameF.Move(VndLst.Left() + width + shell::ScaledTwips(*this, 60), VndLst.Top() - shell::ScaledTwips(*this, 15),
               shell::ScaledTwips(*this, 3720), shell::ScaledTwips(*this, 1230));
    NameF.SetVisible(true);
    NameF.ZOrder(0);
    readVendor();
  } else if (index == kAccount) {
    const int width = shell::ScaledTwips(*this, 3255);
    CoaLst.Move(std::max(0, Text(kAccount).Left() - shell::ScaledTwips(*this, 905)),
                Text(kAccount).Top() + Text(kAccount).Height(), width, listHeight);
    CoaLst.SetVisible(true);
    CoaLst.ZOrder(0);
  } else if (index == kAmount && grid_->state() == GridState::Edit && !amountOut_) {
    amountOut_ = true;
    showTotals();
  }
  if (index != kSearch && index != kInvoiceDate && index != kDueDate) g.DatePart = 0;
}

void InvFrm::VScroll1_GotFocus() {
  if (grid_->state() == GridState::Edit) commitRow(true);
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) {
      Text(kVendor).SetFocus();
      return;
    }
    endInsert();
  }
  hideControls();
  EditBox.SetVisible(true);
  OptLbl.SetCaption(prompts_[0]);
}

void InvFrm::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdIns.SetCaption("&Insert");
    setBrowseButtons(true);
    hideControls();
  } else if (grid_->state() == GridState::Edit) {
    commitRow(true);
  }
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

}  // namespace brisko::payables
