/*
 * Runs a register screen of payables records: painted rows with edit boxes laid over one of them.
 * What differs between registers comes from the design and from calls such as cells(),
 * storedRecord() and insertDefaults(). The grid holds the state (Browse, Edit or Insert) and the
 * position, the source gives the records, and the form keeps boxes, pick lists and buttons in step
 * with both. Focus drives the work: reaching the scroll bar or a guard box closes the open row
 * through commitRow() or endInsert(). The handlers share suppress_, which is set around changes
 * they must not answer.
 */
#include "payables/vendor_register.h"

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

constexpr int kRegisterWidth = 9420;
constexpr int kRegisterGridTop = 540;
constexpr int kRegisterRowHeight = 270;
constexpr const char* kKeysNote = "\n  NOTE: The arrow, page, home, and end keys can also be used.";

}  // namespace

// Builds the controls from the design's positions, captions and widths, then connects their
// handlers. grid_ is built from *source_, so the class has to declare source_ first: members are
// initialised in order of declaration.
VendorRegister::VendorRegister(PayablesProgram& program, const RegisterDesign& design, QWidget* parent)
    : forms::Form(design.formName, parent),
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
      BnkLbl(this, "BnkLbl"),
      RunLbl(this, design.runLabelName),
      CmdTotal(this, "CmdTotal"),
      CmdFind(this, "CmdFind"),
      CmdQCheck(this, "CmdQCheck"),
      CmdHelp(this, "CmdHelp"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdDelete(this, "CmdDelete"),
      program_(program),
      design_(design),
      source_(std::make_unique<PeriodSource>(
          program.state, design.lines, [&program] { return program.cfg(); },
          [&program](const PayablesCfgRec& c) {
            program.setCfg(c);
            return shell::SaveConfig();
          })),
      grid_(std::make_unique<Grid>(*source_)) {
  SetCaption(design.caption);
  SetKeyPreview(true);
  Image1.SetBorderStyle(1);
  Image1.Move(design.gridLeft, 480, design.gridWidth, 4155);
  for (int k = 1; k <= 6; ++k) {
    forms::Label& h = FL.Load(k);
    h.SetCaption(design.headings[static_cast<std::size_t>(k)]);
    h.SetWordWrap(true);
    h.Move(design.colLeft[static_cast<std::size_t>(k)], 30, design.colWidth[static_cast<std::size_t>(k)], 435);
    h.SetAlignment(k == kAmount ? forms::Label::vbRightJustify : forms::Label::vbCenter);
  }
  FL(1).SetAlignment(forms::Label::vbLeftJustify);
  // "Account" is wider than its column of four digits.
  FL(kAccount).Move(design.colLeft[kAccount] - 150, 30, design.colWidth[kAccount] + 300, 435);
  shell::buildRegisterRows({design.colLeft, design.colWidth, kRegisterGridTop, kRegisterRowHeight, kAmount}, Row, Text,
                           design.maxLength, EditBox, design.gridLeft + 25, design.gridWidth - 50);
  Text(kAmount).SetTag("C");  // the calculator's target
  // At most what the loader takes for money.
  shell::MakeAmountBox(Text(kAmount), 2, kMaxRecordAmount.toDouble());
  forms::TextBox& search = Text.Load(kSearch);
  search.SetMaxLength(27);
  search.SetVisible(false);
  search.SetOverlay(true);
  // The description search comes between the account and the amount.
  search.SetTabIndex(kSearch - 2);
  // Tab order from here: amount, right guard box, scroll bar. Leaving the amount with Tab
  // therefore reaches Text(kRight), whose focus handler stores the row.
  Text(kAmount).SetTabIndex(kSearch - 1);
  Text(kRight).SetTabIndex(kSearch);
  VScroll1.Move(design.scrollLeft, 480, 265, 4155);
  VScroll1.SetTabIndex(kSearch + 1);
  OptLbl.Move(design.gridLeft, 5560, design.gridWidth, 480);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  OptLbl.SetBorderStyle(1);
  OptLbl.SetFontSize(8.25);
  // Being sorted, this list has its rows in another order than the chart, so the account is found
  // through ItemData and not through the row number.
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
  for (forms::Label* l : {&Lbl1, &Lbl2, &BnkLbl, &RunLbl}) putInto(*l, Frame1);
  Lbl1.SetCaption("Bank Balance");
  for (forms::Label* l : {&Lbl1, &Lbl2}) l->SetUseMnemonic(false);
  for (forms::Label* l : {&BnkLbl, &RunLbl}) l->SetAlignment(forms::Label::vbRightJustify);
  for (forms::CommandButton* b : {&CmdTotal, &CmdFind, &CmdQCheck, &CmdHelp, &CmdAdd, &CmdIns, &CmdDelete}) {
    b->SetFontSize(8.25);
  }
  CmdTotal.SetCaption("&Total");
  CmdFind.SetCaption("Fi&nd");
  CmdQCheck.SetCaption("&Quick Check");
  CmdHelp.SetCaption("&Help");
  CmdAdd.SetCaption("&Add");
  CmdIns.SetCaption("&Insert");
  CmdDelete.SetCaption("&Delete");

  for (int i = 1; i <= 6; ++i) {
    prompts_[i] = std::string(" Enter or edit ") + design.headings[static_cast<std::size_t>(i)] + shell::kPressEnterOrEsc;
  }
  prompts_[kVendor] += "\n  NOTE: Use the arrow and page keys, or press <Ctrl-F> to find vendors.";
  prompts_[kAccount] = std::string(" Enter or select Account Number") + shell::kPressEnterOrEsc + kKeysNote;

  CmdAdd.Click = [this] {
    closeRow();
    startInsert(true);
  };
  // One button for both ways: it ends a running insert or starts one. The state is read again
  // after endInsert(), which may refuse and leave the insert open. During an edit nothing happens,
  // which matters because the scroll bar's key handler calls this too.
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
  CmdQCheck.Click = [this] { CmdQCheck_Click(); };
  CmdHelp.Click = [this] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, design_.helpContext);
  };
  Row.MouseDown = [this](int index, int button, int, int, int) { rowMouseDown(index, button); };
  sort_ = new shell::HeadingSort(*this, FL, 6, ImgSort, [this](int column) { sortBy(column); });
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.Change = [this](int index) { Text_Change(index); };
  // Shared by the three lists: the first `width` characters of the chosen entry go into the box.
  // suppress_ is set meanwhile so that Text_Change does not search the list again, and a choice
  // made by code under suppress_ is ignored. As the vendor's change handler is thereby skipped,
  // readVendor() is called here.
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
  lists.accountLists.push_back(&CoaLst);
  lists.descriptionLists.push_back(&DescLst);
}

// Runs before the list boxes are destroyed, so the program's pick lists keep no pointer to a
// control that is gone.
VendorRegister::~VendorRegister() {
  PickLists& lists = program_.pickLists;
  std::erase(lists.accountLists, &CoaLst);
  std::erase(lists.descriptionLists, &DescLst);
}

std::string VendorRegister::dateText(DayNumber day) const { return formatDate(day, shellGlobals().DateFmt); }

std::string VendorRegister::amountText(Currency amount) { return formatNumber(amount, "0.00"); }

// ---- painting

void VendorRegister::setMax() { shell::setScrollMaxQuietly(VScroll1, suppress_, grid_->scrollMax()); }

void VendorRegister::fullScroll(std::int32_t n) {
  grid_->fullScroll(n);
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  shell::setScrollQuietly(VScroll1, suppress_, n);
  showTotals();
}

// Shows record n in a row, or blanks the row when n is out of range or cannot be read; callers
// pass 0 to blank one. Labels are numbered row * 10 + column, so row 3, column 2 is label 32.
// cells() is called for a blank record too, because its length gives the number of labels.
void VendorRegister::fillRow(int row, std::int32_t n) {
  PayablesInvRec rec;
  const bool shown = grid_->inRange(n) && source_->read(n, rec);
  const std::vector<std::string> texts = cells(rec);
  for (std::size_t c = 1; c < texts.size(); ++c) {
    Row(row * 10 + static_cast<int>(c)).SetCaption(shown ? texts[c] : "");
  }
}

// The bank balance and the total of the run of records around the cursor; an amount being
// edited is left out of both.
void VendorRegister::showTotals() {
  if (suppress_) return;
  const bool checks = source_->checks();
  Currency bank = program_.state.bankBalance();
  RunTotal run = runTotal(*source_, grid_->cursorRecord());
  // With a check of 250.00 under edit, a run of 400.00 shows 150.00 and a bank balance of 1000.00
  // shows 1250.00, since the check had lowered it. In a register without checks the bank balance
  // is left as it is.
  if (amountOut_) {
    run.total -= buffer_.Amount;
    if (checks) bank += buffer_.Amount;
  }
  BnkLbl.SetCaption(amountText(bank));
  Lbl2.SetCaption(runCaption(*source_, run.key));
  RunLbl.SetCaption(amountText(run.total));
  showOtherTotals();
}

// Loads record n into buffer_ and the boxes. Vendor and account are emptied first with the
// handlers off, so a non-blank code set below is a new text even when it is the same as before.
void VendorRegister::fillTextBoxes(std::int32_t n) {
  buffer_ = PayablesInvRec{};
  source_->read(n, buffer_);
  suppress_ = true;
  Text(kVendor).SetText("");
  Text(kAccount).SetText("");
  setOwnBoxes(buffer_);
  Text(kAmount).SetText(amountText(buffer_.Amount));
  suppress_ = false;
  // Vendor and account with their handlers on, so that the lists and the name card follow.
  Text(kVendor).SetText(rtrimText(buffer_.VendorCode));
  // Has to come after the vendor: during an insert Text_Change puts the vendor's default account
  // into this box, and the record's own account must replace it.
  Text(kAccount).SetText(rtrimText(buffer_.Account));
}

// Text(0) and Text(kRight) are guard boxes at the two ends of the row. They take Tab while a row
// is open, and getting the focus there ends the row in Text_GotFocus.
void VendorRegister::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(kRight).SetTabStop(on);
}

void VendorRegister::setBrowseButtons(bool on) {
  for (forms::CommandButton* b : browseButtons()) b->SetEnabled(on);
}

void VendorRegister::hideControls() {
  for (int k = 1; k <= 6; ++k) {
    FL(k).SetVisible(true);
    Text(k).SetVisible(false);
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{&Text(kSearch), &DescLst, &VndLst, &NameF, &CoaLst}) {
    c->SetVisible(false);
  }
}

// Takes the vendor from the list's current row, not from the box's text, and relies on the list
// having the same order as the vendor array. Without a selection vendor_ is left reset and the
// name card empty.
void VendorRegister::readVendor() {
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

// Common way back after a failed write: drops the open row, reopens the data files and shows the
// rows as they now read. The edit is cancelled before the scroll bar takes the focus, because
// VScroll1_GotFocus would otherwise commit the same row again.
void VendorRegister::writeFailed(const FileError& err) {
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

void VendorRegister::Form_Load() {
  shell::SetupChildForm(*this);
  VScroll1.SetLargeChange(kGridPage);
  VScroll1.SetSmallChange(1);
  hideControls();
  findText_.clear();
  sortNoteShown_ = false;
}

void VendorRegister::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  PayablesState& s = program_.state;
  // A screen loaded after the data (a new data folder) fills its lists itself.
  if (VndLst.ListCount() != s.VendorCount) FillVendorLists(program_);
  if (CoaLst.ListCount() == 0) FillAccountLists(program_);
  shell::OpenFrm& main = shell::mainWindow();
  designSize(*this, kRegisterWidth);
  Move(std::max(0, (main.ClientWidth() - kRegisterWidth) / 2), 0, kRegisterWidth, Height());
  active_ = true;
  grid_->cancelEdit();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdIns.SetEnabled(true);
  setBrowseButtons(true);
  setMax();
  hideControls();
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* item = main.FindMenu(design_.menuName)) {
    // leave() keeps the cursor's record number in the menu item's tag. With 50 records a tag of
    // "12" starts at 12; an empty tag, or one of "50" or more, starts at the end instead.
    const auto kept = static_cast<std::int32_t>(val(item->Tag()));
    if (kept > 0 && kept < count()) start = kept;
    item->SetEnabled(false);
    item->SetTag("A");
  }
  fullScroll(start);
  g.ActiveScreen = design_.screenCode;
  // The vendor last used on any screen is the one the list offers.
  const int at = APVNDARRAYPOS(fixedText(s.LastVendorCode, 10));
  if (VndLst.ListCount() > 0) VndLst.SetListIndex(std::max(at, 0));
  EditBox.SetVisible(true);
  OptLbl.SetCaption(prompts_[0]);
  VScroll1.SetFocus();
  shell::BusyOff();
  // With no records there is nothing to browse, so an insert starts at once. It comes last because
  // startInsert() moves the focus from the scroll bar to the vendor box.
  if (count() == 0) startInsert(false);
}

// Reached from both deactivation and unloading; active_ lets it run once for each activation, and
// is cleared before the row is stored so that a call made meanwhile returns. An edit is stored,
// while an entry being inserted is given up.
void VendorRegister::leave() {
  if (!active_) return;
  active_ = false;
  if (grid_->state() == GridState::Edit) {
    commitRow(true);
  } else if (grid_->state() == GridState::Insert) {
    grid_->endInsert();
  }
  if (VndLst.ListIndex() >= 0) program_.state.LastVendorCode = rtrimText(VndLst.Text().substr(0, 10));
  hideControls();
  if (forms::MenuItem* item = shell::mainWindow().FindMenu(design_.menuName)) {
    item->SetTag(grid_->onEmptyRow() ? "" : std::to_string(grid_->cursorRecord()));
    item->SetEnabled(true);
  }
  shellGlobals().ActiveScreen.clear();
}

void VendorRegister::Form_Deactivate() { leave(); }

void VendorRegister::Form_Unload(int& /*cancel*/) { leave(); }

void VendorRegister::Form_QueryUnload(int& cancel, int unloadMode) { closeToBackground(cancel, unloadMode); }

// ---- insert, edit, commit

void VendorRegister::closeRow() {
  if (grid_->state() == GridState::Edit) commitRow(true);
  if (grid_->state() == GridState::Insert) endInsert();
}

// Opens the cursor row for a new record. Order matters: the grid enters Insert first, then the
// record before lends its values to the boxes, then insertDefaults() changes what it needs to, and
// last the amount is emptied so that it is not carried over.
void VendorRegister::startInsert(bool add) {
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
  // Record `at` will follow the new one: with at = 7 the rows below the cursor show 7, 8 and so
  // on, and the cursor row is blanked for the boxes.
  const std::int32_t at = grid_->cursorRecord();
  // The rows from the insert row down move one lower.
  for (int r = kGridRows - 1; r > kCursorRow; --r) fillRow(r, at + r - kCursorRow - 1);
  fillRow(kCursorRow, 0);
  buffer_ = PayablesInvRec{};
  if (at > 1) fillTextBoxes(at - 1);
  insertDefaults(at);
  suppress_ = true;
  Text(kAmount).SetText("");
  suppress_ = false;
  buffer_.Marked = 0;
  placeBoxes();
  showTotals();
  Text(kVendor).SetFocus();
}

void VendorRegister::placeBoxes() {
  for (int box = kVendor; box <= kAmount; ++box) {
    if (box != kAmount) Text(box).SetText(rtrimText(Text(box).Text()));
    shell::placeBoxOverCell(*this, Text(box), Row(kCursorRow * 10 + box));
  }
}

// Uses the remembered vendor once: the code is cleared when it is taken, so until it is set again
// the next call returns false and the caller needs another default.
bool VendorRegister::takeLastVendor() {
  PayablesState& s = program_.state;
  if (trimText(s.LastVendorCode).empty()) return false;
  Text(kVendor).SetText(rtrimText(s.LastVendorCode));
  s.LastVendorCode.clear();
  return true;
}

// Falls back on the first entries of the lists. The vendor is chosen with the handlers on, so
// vendor_ has been read by the time its default account is looked at; without one, the first
// account in the list is taken.
void VendorRegister::firstVendorAndAccount() {
  suppress_ = true;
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

// Ends the insert without storing its entry. When the grid refuses, the insert stays open with the
// focus in the vendor box; state() tells the caller which way it went.
void VendorRegister::endInsert() {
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

// The entry selected in a list wins over what is typed in its box. suppress_ is needed: during an
// insert the vendor's handler could put in the default account and move the account list to it
// before that list is read.
void VendorRegister::takeListEntries() {
  suppress_ = true;
  if (VndLst.ListIndex() >= 0) Text(kVendor).SetText(rtrimText(VndLst.Text().substr(0, 10)));
  if (CoaLst.ListIndex() >= 0) Text(kAccount).SetText(rtrimText(CoaLst.Text().substr(0, 4)));
  suppress_ = false;
  shellGlobals().DatePart = 0;
}

// Closes the open row, storing it when `store` is true; in Browse it does nothing, so a focus
// handler may call it again without harm. An insert that is stored leaves a new insert open on the
// next row while there is room, whereas an edit goes back to Browse. Failed writes end in
// writeFailed().
void VendorRegister::commitRow(bool store) {
  const GridState state = grid_->state();
  if (state == GridState::Browse) return;
  // A description searched for gives the account its number.
  if (Text(kSearch).Visible()) {
    if (store && DescLst.ListIndex() >= 0) {
      // ItemData holds the account's place in the chart. Setting the box with the handlers on
      // moves CoaLst as well, from which takeListEntries() then reads the account.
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
    if (!settleBoxes()) return;
    takeListEntries();
    setEnabled(false);
    const PayablesInvRec rec = storedRecord(true);
    const bool stored = grid_->commitInsert(rec) != 0;
    setEnabled(true);
    if (!stored) return writeFailed(source_->error());
    recordStored(rec);
    buffer_ = rec;
    setMax();
    fullScroll(grid_->position());
    // fullScroll() has painted the records without a gap; between existing records the rows below
    // are shifted down again to open the next insert row.
    if (!grid_->onEmptyRow()) {
      for (int r = kGridRows - 1; r > kCursorRow; --r) fillRow(r, grid_->cursorRecord() + r - kCursorRow - 1);
      fillRow(kCursorRow, 0);
    }
    suppress_ = true;
    Text(kAmount).SetText("");
    suppress_ = false;
    prepareNextRow(rec);
    if (!trimText(vendor_.DefaultAccount).empty()) Text(kAccount).SetText(rtrimText(vendor_.DefaultAccount));
    buffer_.Marked = 0;
    for (int box = kVendor; box < kAmount; ++box) Text(box).SetText(rtrimText(Text(box).Text()));
    if (program_.state.capacityReached()) {
      MAXWARN();
      endInsert();
      VScroll1.SetFocus();
      return;
    }
    Text(kVendor).SetFocus();
    return;
  }

  // Both are read while the edit is still on, as the row is repainted after cancelEdit() has ended
  // it.
  const std::int32_t edited = grid_->cursorRecord();
  const int row = grid_->activeRow();
  if (store) {
    takeListEntries();
    const PayablesInvRec rec = storedRecord(false);
    if (!grid_->commitEdit(rec)) {
      amountOut_ = false;
      return writeFailed(source_->error());
    }
    recordStored(rec);
  }
  // After a store this just ends the Edit state; without one it drops the changes. Either way
  // fillRow() reads the record back from the source, and with amountOut_ off the totals count it
  // again.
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

// Tells whether a click may go on. An insert in an empty range stays open and the click is
// dropped; otherwise the insert is ended, or the edit stored, first.
bool VendorRegister::leaveRowForClick() {
  if (grid_->state() == GridState::Insert) {
    if (grid_->rangeEmpty()) return false;
    endInsert();
  } else if (grid_->state() == GridState::Edit) {
    commitRow(true);
  }
  return true;
}

void VendorRegister::startEdit(int labelIndex) {
  if (!leaveRowForClick()) return;
  // The label number divided by 10 is the row, the remainder the column. At position 20, a click
  // two rows below kCursorRow means record 22.
  if (labelIndex % 10 > kAmount) {
    // A column without a box: the record is stored again as it stands.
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
  shell::placeBoxOverCell(*this, Text(box), Row(grid_->activeRow() * 10 + box));
  Text(box).SetFocus();
}

// ---- commands

void VendorRegister::CmdDelete_Click() {
  if (count() == 0) return;
  closeRow();
  // The cursor may stand on the empty row after the last record: with 12 records and the cursor at
  // 13, record 12 is the one offered.
  const std::int32_t n = std::min(grid_->cursorRecord(), count());
  fullScroll(n);
  VScroll1.SetFocus();
  fillTextBoxes(n);
  setEnabled(false);
  const int answer = shell::ShowMsg(design_.deleteQuestion, 0, 0, 0);
  setEnabled(true);
  if (answer != 1) {
    VScroll1.SetFocus();
    return;
  }
  if (!grid_->remove(n)) return writeFailed(source_->error());
  setMax();
  // The grid can stand in Insert after the removal. That insert is ended and begun again through
  // startInsert(), which also sets up the boxes, buttons and defaults.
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

void VendorRegister::showAfterChange() {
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

void VendorRegister::CmdFind_Click() {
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
  // Remembered because a hit moves the rows; a search that runs to the end comes back here.
  const std::int32_t from = grid_->position();
  OptLbl.SetCaption("Find: " + findText_ + " ...");
  // Searches from record 1 whatever the cursor's place, over cells 1 to kAmount as the rows show
  // them. Stopping at a hit keeps findText_ as the next suggestion; running to the end clears it.
  for (std::int32_t n = 1; n <= count(); ++n) {
    PayablesInvRec rec;
    if (!source_->read(n, rec)) continue;
    const std::vector<std::string> texts = cells(rec);
    if (std::none_of(texts.begin() + 1, texts.begin() + 1 + kAmount,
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

void VendorRegister::CmdTotal_Click() {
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
  // An open row gets the focus back in its own box, since the scroll bar would close the row by
  // taking the focus.
  const int box = grid_->state() == GridState::Edit ? grid_->editColumn() : kVendor;
  if (grid_->state() != GridState::Browse && Text(box).Visible()) {
    Text(box).SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

void VendorRegister::CmdQCheck_Click() {
  closeRow();
  ShowQuickCheck(program_);
}

void VendorRegister::sortBy(int column) {
  if (count() == 0) {
    if (Text(kVendor).Visible()) Text(kVendor).SetFocus();
    return;
  }
  shell::BusyOn();
  OptLbl.SetCaption("");
  closeRow();
  hideControls();
  setEnabled(false);
  // The sort is given the data folder, so the data are saved first and the files opened again
  // afterwards.
  program_.SaveAllData(false);
  APSORTDISPLAY(std::span(source_->list()).subspan(1), count(), design_.sortCodes[static_cast<std::size_t>(column)],
                shellGlobals().DataPath);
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

// Steps through the vendors from the first and asks at a match; an answer other than 1 takes that
// vendor. Its code is set with the handlers on, so the list and the name card follow. Going
// through to the end leaves the box unchanged.
void VendorRegister::findVendor() {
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

// ---- keys and focus

void VendorRegister::Form_KeyDown(int& keyCode, int shift) {
  constexpr int kCtrl = 2;
  if (ownKeyDown(keyCode, shift)) return;
  if ((shift & kCtrl) && keyCode == 'F' && ActiveControl() == &Text(kVendor) && VndLst.Visible()) {
    keyCode = 0;
    return findVendor();
  }
  shell::CalculatorOnKeyDown(keyCode, *this);
}

void VendorRegister::Form_KeyPress(int& keyAscii) {
  if (ownKeyPress(keyAscii)) return;
  // In a number box, "+" after the number the entry started from moves it on.
  for (int box = 2; keyAscii == '+' && box < kAccount; ++box) {
    if (ActiveControl() != &Text(box)) continue;
    // Advances the number while the box still shows what it began with: "1041" moves on, but after
    // a change to "1042", or with a text such as "A1" that has no positive number, "+" does not
    // advance it.
    const std::optional<std::string> field = numberedField(box);
    const std::string text = Text(box).Text();
    if (field && text == rtrimText(*field) && val(text) > 0) Text(box).SetText(shell::NextNumberString(text));
  }
  shell::registerBoxKeyPress(*this, keyAscii);
}

void VendorRegister::Text_KeyPress(int index, int& keyAscii) {
  if (index == kVendor && keyAscii >= 'a' && keyAscii <= 'z') {
    // Codes are entered in capitals: 's' (115) becomes 'S' (83).
    keyAscii -= 'a' - 'A';
  } else if (isDateBox(index)) {
    BADDATECHAR(keyAscii);
  } else if (index == kAccount && std::isalpha(keyAscii)) {
    // A letter looks the account up by its description.
    const char letter = static_cast<char>(keyAscii);
    // Swallowed, so the letter does not land in the account box; it starts the search text
    // instead.
    keyAscii = 0;
    // Over the account box, as wide as the description list under it.
    Text(kSearch).Move(CoaLst.Left(), Text(kAccount).Top(), CoaLst.Width(), Text(kAccount).Height());
    DescLst.Move(CoaLst.Left(), CoaLst.Top(), CoaLst.Width(), CoaLst.Height());
    Text(kSearch).SetText(std::string(1, letter));
  }
}

void VendorRegister::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  const bool listKey = shell::isListKey(keyCode);
  if (ownBoxKeyDown(index, keyCode)) return;
  if (isDateBox(index)) {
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

// Lets the list follow what is typed. suppress_ keeps listPick from answering the list's move and
// writing its entry over the typed text.
void VendorRegister::Text_Change(int index) {
  if (suppress_) return;
  if (index == kVendor) {
    suppress_ = true;
    LISTCHANGE(VndLst.hWnd(), Text(kVendor).hWnd(), VndLst.Visible() ? 1 : 0);
    suppress_ = false;
    readVendor();
    // A new record follows the vendor's default account; in an edit the stored account is kept.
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

// Does the work of leaving one box and entering the next: open lists hand their entries over and
// close, then the prompt, selection and list of the new box are set. The guard boxes end the row:
// during an insert the right one stores it and the left one gives it up.
void VendorRegister::Text_GotFocus(int index) {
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
    // Quiet, as during an insert the vendor's handler would replace an account already entered
    // with the vendor's default.
    suppress_ = true;
    if (VndLst.ListIndex() >= 0) Text(kVendor).SetText(rtrimText(VndLst.Text().substr(0, 10)));
    suppress_ = false;
  }
  if (index > 3 && index != kSearch && !settleBoxes()) return;
  if (CoaLst.Visible() && index != kAccount && index != kSearch) {
    CoaLst.SetVisible(false);
    suppress_ = true;
    if (CoaLst.ListIndex() >= 0) Text(kAccount).SetText(rtrimText(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
  }
  if (DescLst.Visible() && index != kSearch) {
    // Comes after the account list's entry, so the account of the chosen description is the one
    // that remains; the box's handler moves CoaLst to it too.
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
  OptLbl.SetCaption(prompts_[promptOf(index)]);
  const bool dateBox = isDateBox(index);
  if (dateBox) {
    shell::selectDayPart(Text(index));
  } else if (index == kSearch) {
    const int length = static_cast<int>(Text(kSearch).Text().size());
    // After the first letter the caret stands behind it, because a selection would be replaced by
    // the next key; a longer text is selected whole.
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
    // Takes the amount out of the totals once, until commitRow() or writeFailed() puts it back.
    amountOut_ = true;
    showTotals();
  }
  if (index != kSearch && !dateBox) shellGlobals().DatePart = 0;
}

// The scroll bar has the focus while browsing, so getting it closes the open row. An empty range
// cannot be browsed: there the insert stays and the focus returns to the vendor box.
void VendorRegister::VScroll1_GotFocus() {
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

void VendorRegister::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    // Ended through the grid rather than this form's endInsert(), which would paint the old
    // position; the rows go to the bar's new value below.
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
