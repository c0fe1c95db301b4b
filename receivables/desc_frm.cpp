/*
 * Runs the sales-code screen, a scrolling grid of labels over which text boxes are laid for the
 * row being edited or inserted. The grid object holds the state (Browse, Edit or Insert) and the
 * cursor, and reaches the code table through a record source; the form paints what the grid says
 * and moves the focus. Rows are stored through commitRow, and as the table is sorted, a stored
 * code may land at another position, which the source reports. suppress_ keeps changes made by the
 * code from being handled as the user's.
 */
#include "receivables/desc_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>

#include "library/customers/customer_files.h"
#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/frame/max_warn.h"
#include "library/lists/list_routines.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "receivables/receivables_program.h"
#include "receivables/sales_code_listing.h"
#include "receivables/sales_codes.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/program_start.h"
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

// The sales-code table as the grid's records: positions 1..count. Stores keep the table
// sorted, so a stored code's position comes back through stored().
class SalesCodeSource : public shell::RecordSource<ReceivablesDesRec> {
 public:
  explicit SalesCodeSource(ReceivablesProgram& program) : program_(program) {}

  std::int32_t first() const override { return 1; }
  std::int32_t last() const override { return program_.Codes.count(); }
  // Refuses positions outside 1..count and leaves rec alone, which lets fillRow blank a row by
  // asking for record 0.
  bool read(std::int32_t n, ReceivablesDesRec& rec) const override {
    if (n < first() || n > last()) return false;
    rec = program_.Codes[n];
    return true;
  }
  bool write(std::int32_t n, const ReceivablesDesRec& rec) override {
    // Compared at the full four characters, so trailing blanks do not count as a new code. This
    // has to come before the store, which replaces the entry compared against.
    const bool renamed = fixedText(rec.Code, 4) != fixedText(program_.Codes[n].Code, 4);
    // The store returns the position the code ended up at, or 0 when it failed.
    stored_ = program_.Codes.store(dataPath(), n, SalesCodes::Mode::Change, renamed, rec);
    return stored_ != 0;
  }
  bool insert(std::int32_t n, const ReceivablesDesRec& rec) override {
    stored_ = program_.Codes.store(dataPath(), n, SalesCodes::Mode::Insert, true, rec);
    return stored_ != 0;
  }
  bool remove(std::int32_t n) override {
    // Customers that auto-bill this code are cleared first, while the table entry still supplies
    // the code.
    renameAutoBillCode(customerFiles(), false, program_.Codes[n].Code, "");
    return program_.Codes.remove(dataPath(), n);
  }
  // Where the last store put its code.
  std::int32_t stored() const { return stored_; }

 private:
  static const std::string& dataPath() { return shellGlobals().DataPath; }

  ReceivablesProgram& program_;
  std::int32_t stored_ = 0;
};

namespace {

constexpr int kDescWidth = 9420;
constexpr int kDescGridTop = 540;
constexpr int kDescRowHeight = 270;
// Left and width of the grid's columns 1..5.
constexpr int kDescColLeft[] = {0, 240, 1380, 5040, 6480, 7800};
// Index 0 is a filler, so that the column number can be used directly.
constexpr int kDescColWidth[] = {0, 1020, 3540, 1320, 1200, 1020};
// One entry for each text box 0..6. Boxes 1..5 are the columns; 0 and 6 lie before and after them
// and serve to catch the focus.
constexpr int kDescMaxLength[] = {4, 4, 32, 0, 11, 4, 4};

// Gives null before the main window exists, so callers test the result.
forms::MenuItem* salesCodesItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("SalesCodes") : nullptr;
}

// A rewrite that failed leaves KVAR.DES as it was, but no longer what the table holds.
[[noreturn]] void salesCodeFileFailed(const FileError& err) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  shell::ShowMsg("Error saving sales code file, restoring previous file and exiting.  " +
                     std::to_string(err.number()) + " - " + err.text,
                 9);
  shell::UnloadInputForm();
  shell::EndProgramAtOnce(1);
}

// Just -1 is taxable. boxesRecord turns the text back into the number by its first letter, so the
// taxable wording has to start with T.
std::string taxStatusText(std::int16_t taxable) { return taxable == -1 ? "Taxable" : "Non-Taxable"; }

}  // namespace

// Builds the controls, lays out the grid and connects the handlers. grid_ is made from *source_,
// so source_ has to be declared ahead of it in the class.
DescFrm::DescFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("DescFrm", parent),
      Row(this, "Row"),
      FL(this, "FL"),
      Text(this, "Text"),
      EditBox(this, "EditBox"),
      VScroll1(this, "VScroll1"),
      OptLbl(this, "OptLbl"),
      CoaLst(this, "CoaLst"),
      CmdAdd(this, "CmdAdd"),
      CmdIns(this, "CmdIns"),
      CmdDelete(this, "CmdDelete"),
      CmdPrint(this, "CmdPrint"),
      CmdHelp(this, "CmdHelp"),
      program_(program),
      source_(std::make_unique<SalesCodeSource>(program)),
      grid_(std::make_unique<Grid>(*source_)) {
  SetCaption("Enter or Change Sales Codes");
  SetKeyPreview(true);
  static const char* const kHeadings[] = {"", "Sales Code", "Description", "Default Price", "Tax Status",
                                          "GL Account"};
  for (int k = 1; k <= 5; ++k) {
    forms::Label& h = FL.Load(k);
    h.SetCaption(kHeadings[k]);
    h.Move(kDescColLeft[k], kDescGridTop - 270, kDescColWidth[k], 240);
    if (k == 3) h.SetAlignment(forms::Label::vbRightJustify);
  }
  shell::buildRegisterRows({kDescColLeft, kDescColWidth, kDescGridTop, kDescRowHeight, 3}, Row, Text, kDescMaxLength, EditBox, 145, 8725);
  Text(2).SetTag("C");  // the calculator's target
  shell::MakeAmountBox(Text(3), 2, 100000000.0, Text(4).hWnd());
  VScroll1.Move(8875, kDescGridTop - 60, 265, kGridRows * kDescRowHeight + 60);
  VScroll1.SetTabIndex(7);
  OptLbl.Move(120, kDescGridTop + kGridRows * kDescRowHeight + 90, 9000, 540);
  OptLbl.SetUseMnemonic(false);
  OptLbl.SetWordWrap(true);
  OptLbl.SetBorderStyle(1);
  CoaLst.SetVisible(false);
  CoaLst.SetTabStop(false);
  CoaLst.SetOverlay(true);  // opens under the account box, over the rows
  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdAdd, "&Add"}, {&CmdIns, "&Insert"}, {&CmdDelete, "&Delete"}, {&CmdPrint, "&Print"}, {&CmdHelp, "&Help"}};
  int left = 120;
  for (auto [button, caption] : buttons) {
    button->SetCaption(caption);
    button->Move(left, 5280, 1560, 375);
    left += 1800;
  }
  static const char* const kWords[] = {"", "sales code", "description", "default price"};
  // Hints are indexed by the box they belong to; 0 is the one shown while browsing.
  for (int i = 1; i <= 3; ++i) hints_[i] = std::string(" Enter ") + kWords[i] + shell::kPressEnterOrEsc;
  hints_[4] = std::string(" Press <T> for Taxable, <N> for Non-Taxable,") + std::string(shell::kPressEnterOrEsc).substr(7);
  hints_[5] = std::string(" Select the KVGL account all entries to this sales code will be posted to,\n ") +
              std::string(shell::kPressEnterOrEsc).substr(1);
  hints_[0] =
      " Edit a single field by clicking on the field.\n  Use the arrow keys, <PgUp>, <PgDn>, <Home>, or <End> to "
      "view entries.";

  // Closes whatever is open before starting a new row at the end. An edit whose code is refused
  // keeps the user where they are.
  CmdAdd.Click = [this] {
    if (grid_->state() == GridState::Edit && !commitRow(true)) return;
    if (grid_->state() == GridState::Insert) endInsert();
    startInsert(true);
  };
  // One button with two uses: it starts an insert while browsing and ends it while inserting. With
  // no codes to browse the insert stays open, hence the second look at the state.
  CmdIns.Click = [this] {
    if (grid_->state() == GridState::Insert) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
    } else if (grid_->state() == GridState::Browse) {
      startInsert(false);
    }
  };
  CmdDelete.Click = [this] { CmdDelete_Click(); };
  CmdPrint.Click = [this] {
    // An open edit is stored first, so that the listing shows it.
    if (grid_->state() == GridState::Edit && !commitRow(true)) return;
    PrintSalesCodeListing(program_, this);
  };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1034);
  };
  Row.Click = [this](int index) { startEdit(index); };
  Text.KeyPress = [this](int index, int& keyAscii) { Text_KeyPress(index, keyAscii); };
  Text.KeyDown = [this](int index, int& keyCode, int shift) { Text_KeyDown(index, keyCode, shift); };
  Text.GotFocus = [this](int index) { Text_GotFocus(index); };
  Text.LostFocus = [this](int index) {
    if (index == 5) CoaLst.SetVisible(false);
  };
  // Typing an account moves the chart list to match. The guard is needed because a list selection
  // writes to the account box, which would bring control back here.
  Text.Change = [this](int index) {
    if (suppress_ || index != 5) return;
    suppress_ = true;
    LISTCHANGE(CoaLst.hWnd(), Text(5).hWnd(), CoaLst.Visible() ? 1 : 0);
    suppress_ = false;
  };
  CoaLst.Click = [this] {
    if (suppress_ || CoaLst.ListIndex() < 0) return;
    suppress_ = true;
    // The first four characters of a list row are the account number; the rest is for reading.
    Text(5).SetText(trimText(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
    if (CoaLst.Visible()) Text(5).SetFocus();
  };
  VScroll1.Change = [this] { VScroll1_Change(); };
  VScroll1.GotFocus = [this] { VScroll1_GotFocus(); };
  VScroll1.KeyDown = [this](int& keyCode, int shift) { VScroll1_KeyDown(keyCode, shift); };
}

// Defined here because the unique_ptr to SalesCodeSource needs the complete class, which exists
// just in this file.
DescFrm::~DescFrm() = default;

// ---- painting

void DescFrm::setScroll(std::int32_t value) { shell::setScrollQuietly(VScroll1, suppress_, value); }

void DescFrm::setMax() { shell::setScrollMaxQuietly(VScroll1, suppress_, grid_->scrollMax()); }

// Puts the cursor on record n and repaints the whole grid. The scroll bar is set quietly, or its
// Change handler would call this again.
void DescFrm::fullScroll(std::int32_t n) {
  grid_->fullScroll(n);
  for (int r = 0; r < kGridRows; ++r) fillRow(r, grid_->recordOfRow(r));
  setScroll(n);
}

// Repaints up to five rows below the active one, starting with record n. With active row 5 and n =
// 8, rows 6 to 10 show records 8 to 12, cut short at the grid's last row.
void DescFrm::partialScroll(std::int32_t n) {
  for (int r = grid_->activeRow() + 1; r <= std::min(kGridRows - 1, grid_->activeRow() + 5); ++r) fillRow(r, n++);
}

// Labels are numbered row * 10 + column, so the price in row 2 is Row(23). A record outside the
// range blanks the row, and the account appears only while posting is enabled.
void DescFrm::fillRow(int row, std::int32_t n) {
  ReceivablesDesRec rec;
  const bool shown = grid_->inRange(n) && source_->read(n, rec);
  const bool posting = program_.cfg().PostingEnabled == 1;
  Row(row * 10 + 1).SetCaption(shown ? rec.Code : "");
  Row(row * 10 + 2).SetCaption(shown ? rec.Description : "");
  Row(row * 10 + 3).SetCaption(shown ? formatNumber(rec.DefaultPrice, "0.00") : "");
  Row(row * 10 + 4).SetCaption(shown ? taxStatusText(rec.Taxable) : "");
  Row(row * 10 + 5).SetCaption(shown && posting ? rec.LedgerAccount : "");
}

// Also leaves the record in buffer_, the base a later commit builds on. On return suppress_ is
// false, whatever it was before.
void DescFrm::fillTextBoxes(std::int32_t n) {
  if (!source_->read(n, buffer_)) return;
  suppress_ = true;
  Text(1).SetText(rtrimText(buffer_.Code));
  Text(2).SetText(rtrimText(buffer_.Description));
  Text(3).SetText(formatNumber(buffer_.DefaultPrice, "0.00"));
  Text(4).SetText(taxStatusText(buffer_.Taxable));
  suppress_ = false;
  // Last and heard, so that the chart list follows the account.
  Text(5).SetText(rtrimText(buffer_.LedgerAccount));
}

// Starts from base so that fields without a box keep their values; the reserved fields are set to
// zero.
ReceivablesDesRec DescFrm::boxesRecord(const ReceivablesDesRec& base) {
  ReceivablesDesRec r = base;
  r.Code = Text(1).Text();
  r.Description = Text(2).Text();
  r.DefaultPrice = Currency::fromDouble(val(Text(3).Text()));
  r.Taxable = Text(4).Text().rfind("T", 0) == 0 ? -1 : 0;
  r.Reserved46 = r.Reserved48 = 0;
  r.LedgerAccount = Text(5).Text();
  return r;
}

// The outer boxes can be reached with Tab just while a row is open. Focus landing on one of them
// ends the row in Text_GotFocus.
void DescFrm::setTabStops(bool on) {
  Text(0).SetTabStop(on);
  Text(6).SetTabStop(on);
}

void DescFrm::placeBox(int box, int row) { shell::placeBoxOverCell(*this, Text(box), Row(row * 10 + box)); }

void DescFrm::hideBoxes() {
  for (int i = 1; i <= 5; ++i) Text(i).SetVisible(false);
  CoaLst.SetVisible(false);
}

// ---- showing and leaving

void DescFrm::Form_Load() {
  shell::SetupChildForm(*this);
  VScroll1.SetLargeChange(kGridPage);
  hideBoxes();
}

// Accounts can be chosen only when posting is enabled and the chart has at least one.
// accountEnabled_ records that for the other methods, and the first account is preselected.
void DescFrm::fillChartList() {
  accountEnabled_ = false;
  if (program_.cfg().PostingEnabled == 1) {
    const std::vector<std::string> accounts = ledgerAccountChoices(shellGlobals().DataPath);
    CoaLst.Clear();
    for (const std::string& a : accounts) CoaLst.AddItem(a);
    if (accounts.empty()) {
      shell::ShowMsg("KVGL needs to be setup before KVAR can post to KVGL.", 3);
    } else {
      CoaLst.SetListIndex(0);
      suppress_ = true;
      Text(5).SetText(trimText(CoaLst.List(0).substr(0, 4)));
      suppress_ = false;
      accountEnabled_ = true;
    }
  }
  Text(5).SetEnabled(accountEnabled_);
}

void DescFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  shell::OpenFrm& main = shell::mainWindow();
  Move(std::max(0, (main.ClientWidth() - kDescWidth) / 2), 0, kDescWidth, 5760);
  active_ = true;
  fillChartList();
  g.ActiveScreen = "Des";
  // Starts at the last scroll position unless the menu item's tag holds a record that still
  // exists. leave() writes that tag, so the screen reopens where it was left.
  std::int32_t start = grid_->scrollMax();
  if (forms::MenuItem* item = salesCodesItem()) {
    item->SetEnabled(false);
    const auto kept = static_cast<std::int32_t>(val(item->Tag()));
    if (kept >= 1 && kept <= program_.Codes.count()) start = kept;
  }
  // Back to the browsing state before anything is painted, as the grid may still hold an earlier
  // edit.
  grid_->cancelEdit();
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdAdd.SetEnabled(true);
  CmdDelete.SetEnabled(true);
  CmdIns.SetEnabled(true);
  setMax();
  hideBoxes();
  fullScroll(start);
  EditBox.SetVisible(true);
  OptLbl.SetCaption(hints_[0]);
  VScroll1.SetFocus();
  shell::BusyOff();
}

void DescFrm::leave() {
  // Both deactivating and unloading come here; the flag makes the second call do nothing.
  if (!active_) return;
  active_ = false;
  // Tries to store the open edit. If its code is refused the edit is dropped, because the screen
  // is closing and cannot wait for a correction.
  if (grid_->state() == GridState::Edit && !commitRow(true)) commitRow(false);
  if (grid_->state() == GridState::Insert) grid_->endInsert();
  hideBoxes();
  if (forms::MenuItem* item = salesCodesItem()) {
    // An empty row has no record to come back to, so the tag is cleared.
    item->SetTag(grid_->onEmptyRow() ? "" : std::to_string(grid_->cursorRecord()));
    item->SetEnabled(true);
  }
  shellGlobals().ActiveScreen.clear();
}

void DescFrm::Form_Deactivate() { leave(); }

void DescFrm::Form_Unload(int& /*cancel*/) { leave(); }

void DescFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != vbFormControlMenu) return;
  // The close box does not unload the form; the background screen is shown instead. Other kinds of
  // unloading go ahead.
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

// ---- insert, edit, commit

void DescFrm::startInsert(bool add) {
  // The limit is checked before the grid changes state, so a full table leaves the screen
  // browsing.
  if (program_.Codes.count() >= kMostSalesCodes) {
    MAXWARN();
    return;
  }
  if (add) {
    grid_->startAdd();
    fullScroll(grid_->position());
  } else {
    grid_->startInsert();
  }
  CmdAdd.SetEnabled(false);
  CmdDelete.SetEnabled(false);
  setTabStops(true);
  CmdIns.SetCaption("&Browse");
  EditBox.SetVisible(false);
  const std::int32_t rec = grid_->cursorRecord();
  // Inserting at an existing record opens a gap: the cursor row is blanked and that record and
  // those after it move down a row. Past the last record there is nothing to move.
  if (rec <= program_.Codes.count()) {
    fillRow(kCursorRow, 0);
    partialScroll(rec);
  }
  buffer_ = ReceivablesDesRec{};
  suppress_ = true;
  for (int i = 1; i <= 3; ++i) Text(i).SetText("");
  Text(4).SetText("Non-Taxable");
  Text(5).SetText(accountEnabled_ && CoaLst.ListIndex() >= 0 ? trimText(CoaLst.Text().substr(0, 4)) : "");
  suppress_ = false;
  for (int box = 1; box <= 5; ++box) placeBox(box, kCursorRow);
  Text(1).SetFocus();
}

void DescFrm::endInsert() {
  // The grid can refuse to end an insert, in which case focus returns to the code box and the
  // state stays Insert. Callers that go on to browse have to check the state.
  if (!grid_->endInsert()) {
    Text(1).SetFocus();
    return;
  }
  setTabStops(false);
  CmdIns.SetCaption("&Insert");
  CmdAdd.SetEnabled(true);
  CmdDelete.SetEnabled(true);
  hideBoxes();
  fullScroll(grid_->position());
  EditBox.SetVisible(true);
}

void DescFrm::refuseCode(const std::string& message) {
  shell::ShowMsg(message, 16, 0, 1, true);
  suppress_ = true;
  // A new row just loses its code, while an edited row gets all its stored values back.
  if (grid_->state() == GridState::Insert) {
    Text(1).SetText("");
  } else {
    fillTextBoxes(grid_->cursorRecord());
  }
  suppress_ = false;
  setEnabled(true);
  Text(1).SetFocus();
}

// Ends the open row, storing it when commit is true and dropping it otherwise. False is returned
// just when the code was refused; the row then stays open with the focus on its code. While
// browsing there is nothing to do.
bool DescFrm::commitRow(bool commit) {
  const GridState state = grid_->state();
  if (state == GridState::Browse) return true;
  // A stored account is always an entry account of the chart.
  if (commit && accountEnabled_ && CoaLst.ListIndex() >= 0) {
    suppress_ = true;
    Text(5).SetText(trimText(CoaLst.Text().substr(0, 4)));
    suppress_ = false;
  }
  if (state == GridState::Insert) {
    if (!commit) {
      endInsert();
      if (grid_->state() == GridState::Browse) VScroll1.SetFocus();
      return true;
    }
    // A new row has no position in the table yet, so 0 is passed where an edit passes its own
    // record number.
    if (const auto refusal = salesCodeRefusal(program_.Codes, Text(1).Text(), 0)) {
      refuseCode(*refusal);
      return false;
    }
    Text(1).SetText(rtrimText(Text(1).Text()));
    const ReceivablesDesRec rec = boxesRecord(ReceivablesDesRec{});
    if (!source_->insert(grid_->cursorRecord(), rec)) salesCodeFileFailed(program_.Codes.lastError());
    program_.FillSalesCodeLists();
    const std::int32_t stored = source_->stored();
    // The table's order decides where the new code goes, so the grid is told the real position
    // before it is repainted.
    grid_->insertedAt(stored);
    setMax();
    fullScroll(grid_->position());
    // Inserting continues after a store, so the gap for the next code is opened again at the new
    // position.
    if (!grid_->onEmptyRow()) {
      fillRow(kCursorRow, 0);
      partialScroll(grid_->position());
    }
    suppress_ = true;
    // The tax status is left out, so the next code starts with the same one.
    for (int i : {1, 2, 3, 5}) Text(i).SetText("");
    suppress_ = false;
    if (program_.Codes.count() >= kMostSalesCodes) {
      MAXWARN();
      endInsert();
      VScroll1.SetFocus();
      return true;
    }
    Text(1).SetFocus();
    return true;
  }

  // Taken before the commit, to be compared with the position the code is stored at.
  const std::int32_t edited = grid_->cursorRecord();
  const int row = grid_->activeRow();
  if (!commit) {
    grid_->cancelEdit();
  } else {
    ReceivablesDesRec rec = boxesRecord(buffer_);
    if (grid_->editColumn() == 1) {
      if (const auto refusal = salesCodeRefusal(program_.Codes, Text(1).Text(), edited)) {
        refuseCode(*refusal);
        return false;
      }
      rec.Code = rtrimText(Text(1).Text());
      const std::string oldCode = program_.Codes[edited].Code;
      if (fixedText(rec.Code, 4) != fixedText(oldCode, 4)) {
        OptLbl.SetCaption("Updating previous entries ...");
        OptLbl.Refresh();
        // The program's own transaction file is closed while the period files are rewritten, and
        // reopened once the customers' auto-bill codes have been changed too. This order has to be
        // kept.
        program_.TransFile.close();
        const ReceivablesCfgRec c = program_.cfg();
        const FileError err = renameSalesCodeInPeriods(shellGlobals().DataPath, c.PeriodsToKeep, rec.Code, oldCode);
        renameAutoBillCode(customerFiles(), true, oldCode, rec.Code);
        program_.ReopenDataFiles(true);
        OptLbl.SetCaption("");
        if (err) shell::ShowFileError(err);
        // Shown once for as long as the program object keeps its flag, and only when posting is
        // enabled.
        if (c.PostingEnabled == 1 && !program_.RenameNoteShown) {
          program_.RenameNoteShown = true;
          shell::ShowMsg("Charges & Payments previously posted to KVGL are NOT updated.", 3);
        }
      }
    } else if (!accountEnabled_) {
      // With no account to choose, the stored one is kept whatever the box holds.
      rec.LedgerAccount = buffer_.LedgerAccount;
    }
    if (!grid_->commitEdit(rec)) salesCodeFileFailed(program_.Codes.lastError());
    program_.FillSalesCodeLists();
  }
  grid_->cancelEdit();
  hideBoxes();
  setTabStops(false);
  CmdIns.SetEnabled(true);
  const std::int32_t stored = commit ? source_->stored() : edited;
  // An unmoved record needs one row repainted. A new code can sort elsewhere, for example from 3
  // to 9, and then the grid scrolls to follow it.
  if (stored == edited) {
    fillRow(row, edited);
  } else {
    fullScroll(stored);
  }
  EditBox.SetVisible(true);
  VScroll1.SetFocus();
  return true;
}

void DescFrm::startEdit(int labelIndex) {
  // The account column edits the tax status while accounts cannot be chosen.
  if (labelIndex % 10 == 5 && !accountEnabled_) labelIndex -= 1;
  if (grid_->state() == GridState::Insert) {
    // With no codes at all the insert cannot be left, so the click is ignored.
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
  CmdIns.SetEnabled(false);
  setTabStops(true);
  // All five boxes are filled though just one is shown, because the commit reads the record from
  // all of them.
  fillTextBoxes(grid_->cursorRecord());
  const int box = grid_->editColumn();
  placeBox(box, grid_->activeRow());
  Text(box).SetFocus();
}

// ---- deleting

void DescFrm::CmdDelete_Click() {
  const ReceivablesCfgRec c = program_.cfg();
  if (program_.Codes.count() <= 1) {
    shell::ShowMsg("Must have a sales code", 3);
    return;
  }
  if (c.PeriodBack != 0) {
    shell::ShowMsg("Sales Codes cannot be deleted while reviewing a prior period.", 3);
    return;
  }
  if (grid_->state() == GridState::Edit && !commitRow(true)) return;
  if (grid_->state() == GridState::Insert) endInsert();
  // While adding, the cursor can stand past the last code: with 12 codes and the cursor at 13,
  // record 12 is taken. It is then shown, so the user sees which code the question is about.
  const std::int32_t n = std::min(grid_->cursorRecord(), program_.Codes.count());
  fullScroll(n);
  fillTextBoxes(n);
  const ReceivablesDesRec rec = program_.Codes[n];
  // Looks at the loaded period's records, which is why a prior period was ruled out above.
  if (salesCodeInUse(program_.periodRecords(), rec.Code)) {
    shell::ShowMsg("Sales code " + rtrimText(rec.Code) +
                       " cannot be deleted. A sales code can only be deleted when there are no current period "
                       "charges or payments posted to it.",
                   3);
    return;
  }
  if (!trimText(c.SalesTaxCode).empty() && fixedText(rec.Code, 4) == fixedText(c.SalesTaxCode, 4)) {
    shell::ShowMsg("This is the sales tax code and cannot be deleted without selecting a new sales tax code first.", 3);
    return;
  }
  if (shell::ShowMsg(trimText(rec.Description) + "\nDelete this account?", 0, 0, 0) != 1) {
    VScroll1.SetFocus();
    return;
  }
  setEnabled(false);
  if (!grid_->remove(n)) salesCodeFileFailed(program_.Codes.lastError());
  program_.FillSalesCodeLists();
  setMax();
  // The code that followed moves up into position n; after deleting the last one, the cursor falls
  // back to the new end.
  fullScroll(std::min(n, grid_->scrollMax()));
  setEnabled(true);
  // Focus stays on the button for further deletions until one code is left, which cannot be
  // deleted.
  if (program_.Codes.count() > 1) {
    CmdDelete.SetFocus();
  } else {
    VScroll1.SetFocus();
  }
}

// ---- keys and focus

void DescFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CalculatorOnKeyDown(keyCode, *this); }

void DescFrm::Form_KeyPress(int& keyAscii) { shell::registerBoxKeyPress(*this, keyAscii); }

// The tax status is set by a single key and cannot be typed. T or t gives Taxable; other keys that
// arrive here give Non-Taxable, with a beep unless the key was N or n. Zeroing the key keeps it
// out of the box.
void DescFrm::Text_KeyPress(int index, int& keyAscii) {
  if (index == 4) {
    const char c = static_cast<char>(keyAscii);
    const bool taxable = c == 'T' || c == 't';
    if (!taxable && c != 'N' && c != 'n') QApplication::beep();
    keyAscii = 0;
    Text(4).SetText(taxable ? "Taxable" : "Non-Taxable");
    BKSHIGHLIGHT(Text(4).hWnd());
  }
}

void DescFrm::Text_KeyDown(int index, int& keyCode, int /*shift*/) {
  if (index == 5 && shell::isListKey(keyCode)) {
    TEXTDIRKEY(Text(5).hWnd(), CoaLst.hWnd(), keyCode, 4);
  }
}

void DescFrm::Text_GotFocus(int index) {
  if (index == 0 || index == 6) {
    if (grid_->state() == GridState::Edit) VScroll1.SetFocus();
    // During an insert, reaching box 6 stores the row and reaching box 0 gives it up.
    commitRow(index == 6);
    return;
  }
  OptLbl.SetCaption(hints_[index]);
  BKSHIGHLIGHT(Text(index).hWnd());
  if (index == 5) {
    // An empty account box takes the list's current row, so that box and list agree when the list
    // opens.
    if (Text(5).Text().empty() && CoaLst.ListIndex() >= 0) {
      suppress_ = true;
      Text(5).SetText(trimText(CoaLst.Text().substr(0, 4)));
      suppress_ = false;
    }
    const int width = shell::ScaledTwips(*this, 3240);
    // The list is wider than the box, so it is lined up with the box's right edge and extends to
    // the left.
    CoaLst.Move(Text(5).Left() + Text(5).Width() - width, Text(5).Top() + Text(5).Height(), width,
                shell::ScaledTwips(*this, 1230));
    CoaLst.SetVisible(true);
    CoaLst.ZOrder(0);
  }
}

// Moving to the scroll bar means going back to browsing, so an insert is ended and an edit stored.
// If the code is refused, the focus has already been put back on its box.
void DescFrm::VScroll1_GotFocus() {
  CoaLst.SetVisible(false);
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

void DescFrm::VScroll1_Change() {
  if (suppress_) return;
  if (grid_->state() == GridState::Insert) {
    // The grid is asked directly, as the form's endInsert() would set the scroll bar to the grid's
    // position and lose the value the user has just chosen.
    if (!grid_->endInsert()) return;
    setTabStops(false);
    CmdIns.SetCaption("&Insert");
    CmdAdd.SetEnabled(true);
    CmdDelete.SetEnabled(true);
    hideBoxes();
  } else if (grid_->state() == GridState::Edit && !commitRow(true)) {
    // A refused edit keeps its row, so the scroll bar is put back to match it.
    setScroll(grid_->position());
    return;
  }
  fullScroll(VScroll1.Value());
  EditBox.SetVisible(true);
  if (!VScroll1.hWnd()->hasFocus()) VScroll1.SetFocus();
}

void DescFrm::VScroll1_KeyDown(int& keyCode, int /*shift*/) {
  shell::registerBrowseKeyDown(keyCode,
                               {[this] { CmdIns.Click(); }, [this] { CmdDelete_Click(); }, [this] { CmdAdd.Click(); }});
}

}  // namespace brisko::receivables
