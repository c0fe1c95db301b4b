/*
 * Builds and runs the configuration screen, three pages of controls on one form, of which one page
 * is visible at a time. Activating the form copies the program's configuration into the controls
 * and settles which layout files are in use; nearly all edits then stay in the controls until the
 * form is deactivated, when they are stored and saved. Storing can also change customer records,
 * because customers lose a tax type that is no longer defined, and the user is then offered a
 * printed list of them. The filling_ flag keeps list events quiet during the fill, and shown_
 * pairs one store with one activation.
 */
#include "receivables/cfg_frm.h"
#include "receivables/img_frm.h"

#include <QtWidgets/QApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "library/customers/customer_files.h"
#include "library/dialogs/select_color.h"
#include "library/frame/help.h"
#include "library/password/password_action.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "receivables/config_rules.h"
#include "receivables/layout_files.h"
#include "receivables/receivables_program.h"
#include "receivables/sales_codes.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

using shell::shellGlobals;

namespace {

constexpr int kCfgWidth = 9420;
constexpr int kPageTop = 480;
constexpr int kButtonTop = 5520;
constexpr int kCfgHeight = 6000;
constexpr std::int32_t kBrightestColor = 0xFFFFBE;
constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;
constexpr std::uint32_t kButtonFace = 0x8000000F;
constexpr std::uint32_t kButtonText = 0x80000012;
constexpr std::uint32_t kWindowBackground = 0x80000005;
constexpr const char* kNoSalesTax = "No Sales Tax";

// Indexed by document, 0 for statements and 1 for invoices; used for the first heading line only.
const char* const kHeadingTip1[] = {
    "Plain paper statements: Use as the heading. Pre-printed forms: Leave blank.",
    "Plain paper invoices: Use as the heading. Pre-printed forms: Leave blank."};
constexpr const char* kHeadingTip = "Plain paper forms: Company information.  Pre-printed forms: Leave blank.";

// Gives a null pointer when there is no main window, so callers test the result before using it.
forms::MenuItem* configureItem() {
  return shell::mainWindowExists() ? shell::mainWindow().FindMenu("Configure") : nullptr;
}

void selectAll(forms::TextBox& box) {
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(box.Text().size()));
}

// Flags are stored as exactly 1 or 0; a box value other than 1 counts as not checked.
std::int16_t checked(const forms::CheckBox& box) { return box.Value() == 1 ? 1 : 0; }

}  // namespace

// Controls inside a frame take the frame's window as parent, so each frame has to be constructed
// before its contents. C++ constructs members in the order the class declares them, not in the
// order of this list, so the declarations must keep the frames first.
CfgFrm::CfgFrm(ReceivablesProgram& program, QWidget* parent)
    : forms::Form("CfgFrm", parent),
      PageLbl(this, "PageLbl"),
      Lbl(this, "Lbl"),
      NameTxt(this, "NameTxt"),
      AutoDesc(this, "AutoDesc"),
      MoTxt(this, "MoTxt"),
      GCk(this, "GCk"),
      ArAcct(this, "ArAcct"),
      TaxFrame(this, "TaxFrame"),
      TaxLbl(TaxFrame.hWnd(), "TaxLbl"),
      TaxDesc(TaxFrame.hWnd(), "TaxDesc"),
      Tax(TaxFrame.hWnd(), "Tax"),
      TaxLst(this, "TaxLst", -1, forms::ComboBox::vbComboDropdownList),
      CopyTxt(this, "CopyTxt"),
      LFile(this, "LFile"),
      StmCk(this, "StmCk"),
      AgeFrame(this, "AgeFrame"),
      AgeLbl(AgeFrame.hWnd(), "AgeLbl"),
      Op1(AgeFrame.hWnd(), "Op1"),
      AgeTxt(AgeFrame.hWnd(), "AgeTxt"),
      DelFrame(this, "DelFrame"),
      DelLbl(DelFrame.hWnd(), "DelLbl"),
      DelinTxt(DelFrame.hWnd(), "DelinTxt"),
      StmFrame(this, "StmFrame"),
      StmLbl(StmFrame.hWnd(), "StmLbl"),
      StmHdg(StmFrame.hWnd(), "StmHdg"),
      StmColor(StmFrame.hWnd(), "StmColor"),
      InvCk(this, "InvCk"),
      TillDue(this, "TillDue"),
      DueStmnt(this, "DueStmnt"),
      InvFrame(this, "InvFrame"),
      InvLbl(InvFrame.hWnd(), "InvLbl"),
      InvHdg(InvFrame.hWnd(), "InvHdg"),
      InvColor(InvFrame.hWnd(), "InvColor"),
      CmdSave(this, "CmdSave"),
      CmdPrinter(this, "CmdPrinter"),
      CmdPassword(this, "CmdPassword"),
      CmdLogo(this, "CmdLogo"),
      CmdHelp(this, "CmdHelp"),
      program_(program) {
  SetCaption("Configuration Options");
  SetKeyPreview(true);
  static const char* const kPages[] = {"General Options", "Statement Setup", "Invoice Setup"};
  for (int p = 0; p < 3; ++p) {
    // The index of a tab is the page number its click hands to ShowPage, so the order of the
    // captions must agree with General, Statement and Invoice.
    forms::Label& tab = PageLbl.Load(p);
    tab.SetCaption(kPages[p]);
    tab.SetAlignment(forms::Label::vbCenter);
    tab.SetBorderStyle(1);
    tab.SetBackStyle(1);
    tab.Move(120 + p * 3060, 90, 3000, 300);
  }
  // A label on the form belongs to the page being built.
  int page = General;
  // Files the control under the value `page` has at the time of the call, as the variable is
  // captured by reference. ShowPage shows and hides exactly the controls filed here. Things inside
  // a frame are not filed, since they appear and vanish with their frame.
  const auto onPage = [&](forms::Control& c) -> forms::Control& {
    pageControls_[page].push_back(&c);
    return c;
  };
  // Appends to the array at its present count, so the index of a label depends on the order of
  // these calls. Only labels in Lbl stand on the form itself and are filed under a page; the other
  // arrays belong to frames.
  const auto label = [&](forms::ControlArray<forms::Label>& array, const char* caption, int x, int y, int w,
                         bool right = false) {
    forms::Label& l = array.Load(array.Count());
    l.SetCaption(caption);
    l.Move(x, y, w, 255);
    if (right) l.SetAlignment(forms::Label::vbRightJustify);
    if (&array == &Lbl) onPage(l);
    return &l;
  };
  // Pass false for formChild when the box sits in a frame; otherwise it would be filed under the
  // page as well as its frame.
  const auto box = [&](forms::TextBox& b, int maxLength, int x, int y, int w, bool formChild = true) {
    b.SetMaxLength(maxLength);
    b.Move(x, y, w, 300);
    if (formChild) onPage(b);
  };

  // ---- General Options
  label(Lbl, "Company Name", 120, kPageTop + 150, 1560, true);
  box(NameTxt, 40, 1800, kPageTop + 90, 4560);
  label(Lbl, "Description: Auto Bill 1", 120, kPageTop + 540, 2160, true);
  box(AutoDesc.Load(1), 14, 2400, kPageTop + 480, 1800);
  label(Lbl, "Description: Auto Bill 2", 120, kPageTop + 930, 2160, true);
  box(AutoDesc.Load(2), 14, 2400, kPageTop + 870, 1800);
  label(Lbl, "Periods of Data to Save", 4440, kPageTop + 540, 2280, true);
  box(MoTxt, 2, 6840, kPageTop + 480, 480);
  label(Lbl, "(6-99)", 7440, kPageTop + 540, 900);
  // The number is the box's index in GCk, which fillFields and storeFields tie to a configuration
  // field; the order of the list is only the order on the screen. Posting keeps index 4 but stands
  // last, so that its account box can follow right below.
  static const std::pair<int, const char*> kChecks[] = {
      {0, "Print Addresses on Customer Listing"},     {1, "Print Zero Balance Customers on Customer Listing"},
      {2, "Print Sub-Totals on Sales Summary"},       {3, "Print All Detail on Sales Summary"},
      {5, "Automatically Backup Data Files"},         {6, "Use Fixed Decimal Position"},
      {4, "Post Charges && Payments to KVGL"}};
  int top = kPageTop + 1380;
  for (auto [index, caption] : kChecks) {
    forms::CheckBox& ck = GCk.Load(index);
    ck.SetCaption(caption);
    ck.Move(120, top, 5160, 285);
    onPage(ck);
    top += 330;
  }
  // After the seven boxes `top` stands one row below the posting box. The label is remembered
  // because showReceivablesAccount hides and shows it apart from its page.
  arLabel_ = label(Lbl, "KVGL Accounts Receivable Account", 480, top + 60, 3000);
  box(ArAcct, 4, 3600, top, 600);
  ArAcct.SetToolTipText("Enter the GL Accounts Receivable Account");
  TaxFrame.SetCaption("Sales Tax");
  TaxFrame.Move(5400, kPageTop + 1320, 3900, 2580);
  onPage(TaxFrame);
  label(TaxLbl, "Description", 900, 270, 1680);
  label(TaxLbl, "Percent", 2760, 270, 960);
  for (int k = 1; k <= 5; ++k) {
    const int y = 240 + 390 * k;
    label(TaxLbl, ("Type " + std::to_string(k)).c_str(), 120, y + 45, 740);
    box(TaxDesc.Load(k), 12, 900, y, 1740, false);
    box(Tax.Load(k), 6, 2760, y, 960, false);
    Tax(k).SetAlignment(forms::TextBox::vbRightJustify);
  }
  // A loop of its own, because row k is handed the window of the description box in row k + 1,
  // which must exist by then. The last row is handed the sales code list instead.
  for (int k = 1; k <= 5; ++k) shell::MakeAmountBox(Tax(k), 3, 99.99, k < 5 ? TaxDesc(k + 1).hWnd() : TaxLst.hWnd());
  label(Lbl, "Sales Tax Sales Code", 5400, kPageTop + 3990, 3000);
  TaxLst.Move(5400, kPageTop + 4260, 3900, 315);
  onPage(TaxLst);

  // ---- Statement Setup and Invoice Setup share their top rows.
  for (int doc = 0; doc < 2; ++doc) {
    // Switching `page` here files the controls that follow under the right page. The same doc
    // number, 0 for statements and 1 for invoices, indexes CopyTxt and LFile throughout the form.
    page = doc == 0 ? Statement : Invoice;
    label(Lbl, doc == 0 ? "Statement Copies" : "Invoice Copies", 120, kPageTop + 150, 1920, true);
    box(CopyTxt.Load(doc), 1, 2160, kPageTop + 90, 420);
    label(Lbl, doc == 0 ? "Statement File Name" : "Invoice File Name", 2760, kPageTop + 150, 2160, true);
    forms::ComboBox& list = LFile.Load(doc, forms::ComboBox::vbComboDropdownList);
    list.Move(5040, kPageTop + 90, 2520, 315);
    onPage(list);
  }
  CopyTxt(0).SetToolTipText("Useful for laser or jet type printers");

  page = Statement;
  // The position in this list is the index in StmCk. fillFields and storeFields rely on the same
  // order, and testLayout switches entries 3 and 4, the memo and the aging detail.
  static const std::pair<const char*, const char*> kStmChecks[] = {
      {"Print only invoice totals", "Prints a single line for each invoice"},
      {"Print zero balance statements", ""},
      {"Print credit balance stmts", ""},
      {"Print customer's memo", ""},
      {"Print aging detail", "Show 30, 60, and 90 day aging detail"}};
  for (int i = 0; i < 5; ++i) {
    forms::CheckBox& ck = StmCk.Load(i);
    ck.SetCaption(kStmChecks[i].first);
    ck.SetToolTipText(kStmChecks[i].second);
    ck.Move(120, kPageTop + 480 + i * 270, 4200, 270);
    onPage(ck);
  }
  AgeFrame.SetCaption("Aging");
  AgeFrame.Move(4800, kPageTop + 450, 4380, 1110);
  onPage(AgeFrame);
  // Option 0 is aging by period and option 1 aging by days; storing and the delinquent tip look
  // only at whether option 0 is set.
  Op1.Load(0).SetCaption("Age by period (month)");
  Op1(0).Move(120, 270, 3600, 285);
  Op1.Load(1).SetCaption("Age using");
  Op1(1).Move(120, 660, 1200, 285);
  box(AgeTxt, 3, 1380, 630, 540, false);
  label(AgeLbl, "day intervals", 2040, 690, 1800);
  DelFrame.SetCaption("Delinquent Customers");
  DelFrame.Move(120, kPageTop + 1920, 9060, 660);
  onPage(DelFrame);
  label(DelLbl, "Delinquent =", 120, 300, 1440);
  box(DelinTxt, 2, 1620, 255, 420, false);
  label(DelLbl, "Days Overdue", 2160, 300, 1440);
  label(DelLbl, "Footer", 3660, 300, 780, true);
  // The delinquent footer is heading box 0, standing in this frame.
  box(StmHdg.Load(0), 100, 4560, 255, 4380, false);
  StmHdg(0).hWnd()->setParent(DelFrame.hWnd());
  // Qt puts a widget at the corner of its new parent when the parent changes, so the position has
  // to be set again after setParent.
  StmHdg(0).Move(4560, 255, 4380, 300);
  StmHdg(0).SetToolTipText("Footer to appear on statements for delinquent customers");
  StmHdg(0).SetBackColor(kWindowBackground);

  // Heading frames: six lines and the footer, each with its colour.
  const auto headings = [&](forms::Frame& frame, forms::ControlArray<forms::Label>& labels,
                            forms::ControlArray<forms::TextBox>& boxes,
                            forms::ControlArray<forms::CommandButton>& colors, const char* caption, int doc) {
    frame.SetCaption(caption);
    frame.Move(120, kPageTop + 2640, 9060, 2370);
    onPage(frame);
    for (int k = 1; k <= 7; ++k) {
      const int y = 240 + (k - 1) * 300;
      label(labels, k == 7 ? "Footer" : ("Line " + std::to_string(k)).c_str(), 120, y + 30, 720);
      box(boxes.Load(k), 100, 900, y, 7200, false);
      boxes(k).SetHeight(285);
      boxes(k).SetBackColor(kWindowBackground);  // its text colour is the line's printed colour
      // The footer's tip stays empty here and is set after each call, because its wording differs
      // between the two documents.
      boxes(k).SetToolTipText(k == 1 ? kHeadingTip1[doc] : k == 7 ? "" : kHeadingTip);
      forms::CommandButton& color = colors.Load(k);
      color.SetCaption("Color");
      color.Move(8160, y, 780, 270);
    }
  };
  headings(StmFrame, StmLbl, StmHdg, StmColor, "Statement Heading && Footer", 0);
  StmHdg(7).SetToolTipText("Footer to appear on statements for non-delinquent customers");

  page = Invoice;
  InvCk.SetCaption("Print Customer's Memo on Invoice");
  InvCk.Move(120, kPageTop + 540, 4200, 285);
  onPage(InvCk);
  label(Lbl, "Default Days Until Due:", 120, kPageTop + 990, 2400, true);
  box(TillDue, 3, 2640, kPageTop + 930, 540);
  label(Lbl, "Text to Replace Due Date:", 120, kPageTop + 1380, 2400, true);
  box(DueStmnt, 14, 2640, kPageTop + 1320, 1800);
  headings(InvFrame, InvLbl, InvHdg, InvColor, "Invoice Heading && Footer", 1);
  InvHdg(7).SetToolTipText("Footer to appear on all invoices");

  const std::pair<forms::CommandButton*, const char*> buttons[] = {
      {&CmdSave, "&Save"},
      {&CmdPrinter, "&Printer Setup"},
      {&CmdPassword, "Set or Change Pass&word"},
      {&CmdLogo, "Select/&View Logo"},
      {&CmdHelp, "&Help"}};
  int left = 120;
  for (auto [button, caption] : buttons) {
    // With a gap of 120 after each button the row runs from 120 to 9240, the same right end as the
    // page tabs and within the form's width of 9420.
    const int width = button == &CmdPassword ? 2280 : button == &CmdLogo ? 1920 : button == &CmdHelp ? 1320 : 1560;
    button->SetCaption(caption);
    button->Move(left, kButtonTop, width, 405);
    left += width + 120;
  }
  Move(0, 0, kCfgWidth, kCfgHeight);

  // ---- events
  PageLbl.Click = [this](int p) { ShowPage(p); };
  GCk(4).Click = [this] { showReceivablesAccount(); };
  // The tip depends on both the kind of aging and the number of days, so either change has to
  // refresh it.
  Op1.Click = [this](int) { refreshDelinquentTip(); };
  AgeTxt.Change = [this] { refreshDelinquentTip(); };
  // The footer for delinquent customers can be edited only while a number of days overdue above 0
  // is entered.
  DelinTxt.Change = [this] { StmHdg(0).SetEnabled(val(DelinTxt.Text()) > 0); };
  LFile.Click = [this](int index) { LFile_Click(index); };
  // The lambda copies the pointer, as the loop variable is gone when the event comes; the boxes
  // themselves are members and live as long as the form.
  for (forms::TextBox* b : {&MoTxt, &TillDue, &DueStmnt, &AgeTxt, &DelinTxt}) {
    b->GotFocus = [b] { selectAll(*b); };
  }
  CopyTxt.GotFocus = [this](int i) { selectAll(CopyTxt(i)); };
  // The box holds a single character. Selecting it after each change lets the next digit typed
  // replace it rather than be refused.
  CopyTxt.Change = [this](int i) { selectAll(CopyTxt(i)); };
  TaxDesc.GotFocus = [this](int k) { selectAll(TaxDesc(k)); };
  Tax.GotFocus = [this](int k) { selectAll(Tax(k)); };
  StmColor.Click = [this](int k) { pickColor(true, k); };
  InvColor.Click = [this](int k) { pickColor(false, k); };
  CmdSave.Click = [] { shell::CfgSave_Click(); };
  CmdPrinter.Click = [] { shell::PrinterSetup_Click(); };
  CmdPassword.Click = [this] {
    shell::ShellGlobals& g = shellGlobals();
    std::string name = "KVAR";
    PWDACTION(this, g.PasswordFile, g.ProgramId, 2, name);
  };
  CmdLogo.Click = [this] { CmdLogo_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1050);
  };
}

// ---- showing

void CfgFrm::ShowPage(int page) {
  // Set first, because showReceivablesAccount below reads page_ to decide.
  page_ = page;
  for (int p = 0; p < 3; ++p) {
    PageLbl(p).SetBackColor(p == page ? kHighlight : kButtonFace);
    PageLbl(p).SetForeColor(p == page ? kHighlightText : kButtonText);
    for (forms::Control* c : pageControls_[p]) c->SetVisible(p == page);
  }
  // Must follow the loop: the account label and box are filed under General, so the loop has just
  // shown them even if posting is off.
  showReceivablesAccount();
  // A logo belongs to a statement or an invoice, so the button is off on the general page.
  CmdLogo.SetEnabled(page != General);
}

void CfgFrm::showReceivablesAccount() {
  // The page is tested too, so that a change of the posting box while another page is up cannot
  // bring the account box onto it.
  const bool posting = GCk(4).Value() == 1 && page_ == General;
  ArAcct.SetVisible(posting);
  arLabel_->SetVisible(posting);
}

void CfgFrm::FillTaxList(const SalesCodes& codes, const std::string& salesTaxCode) {
  TaxLst.Clear();
  TaxLst.AddItem(kNoSalesTax);
  TaxLst.SetItemData(0, 0);
  // Entry 0 is No Sales Tax, so a stored code that matches none of the choices shows as that, and
  // leaving the screen then stores an empty code.
  int chosen = 0;
  for (std::int32_t position : salesTaxCodeChoices(codes)) {
    // The text has to begin with the code, since storeFields takes the first four characters of
    // the chosen entry as the sales tax code.
    TaxLst.AddItem(salesCodeItem(codes[position], " - "));
    TaxLst.SetItemData(TaxLst.NewIndex(), position);
    if (fixedText(codes[position].Code, 4) == fixedText(salesTaxCode, 4)) chosen = TaxLst.NewIndex();
  }
  TaxLst.SetListIndex(chosen);
}

void CfgFrm::fillFields() {
  const ReceivablesCfgRec c = program_.cfg();
  NameTxt.SetText(trimText(c.CompanyName));
  // The boxes count from 1 and the stored names from 0, hence the shift; the tax types and heading
  // lines below do the same.
  for (int k = 1; k <= 2; ++k) AutoDesc(k).SetText(trimText(c.AutoBillNames[static_cast<std::size_t>(k - 1)]));
  MoTxt.SetText(std::to_string(c.PeriodsToKeep));
  // Listed in the order of the GCk indexes, not in the order in which the boxes stand on the
  // screen.
  const std::int16_t general[] = {c.PrintCustomerAddresses, c.PrintZeroBalanceCustomers, c.PrintSalesSubtotals,
                                  c.PrintAllSalesDetail,    c.PostingEnabled,            c.AutoBackup,
                                  c.FixedDecimal};
  // Backup and fixed decimal are checked only for a stored 1, the others for whatever is not 0. A
  // stored -1 would thus check posting but not backup.
  for (int i = 0; i <= 6; ++i) GCk(i).SetValue(i == 5 || i == 6 ? general[i] == 1 : general[i] != 0);
  ArAcct.SetText(rtrimText(c.ReceivablesAccount));
  for (int k = 1; k <= 5; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    TaxDesc(k).SetText(rtrimText(c.TaxDesc[i]));
    Tax(k).SetText(taxRateText(c.TaxDesc[i], c.TaxRate[i]));
  }
  FillTaxList(program_.Codes, c.SalesTaxCode);
  CopyTxt(0).SetText(std::to_string(c.StatementCopies));
  CopyTxt(1).SetText(std::to_string(c.InvoiceCopies));
  const std::int16_t stm[] = {c.StmInvoiceTotalsOnly, c.StmZeroBalance, c.StmCreditBalance, c.StmPrintMemo,
                              c.StmAgingDetail};
  for (int i = 0; i < 5; ++i) StmCk(i).SetValue(stm[i] != 0 ? 1 : 0);
  const AgingShown aging = agingShown(c.AgingDays, c.DelinquentBucket);
  Op1(aging.byPeriod ? 0 : 1).SetValue(true);
  AgeTxt.SetText(aging.ageText);
  DelinTxt.SetText(aging.delinquentText);
  StmHdg(0).SetText(rtrimText(c.DelinquentFooter));
  // Set here as well as in the Change event, so the state is right even if writing the text raised
  // no event.
  StmHdg(0).SetEnabled(val(DelinTxt.Text()) > 0);
  for (int k = 1; k <= 7; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    StmHdg(k).SetText(rtrimText(c.StatementHeadings[i]));
    StmHdg(k).SetForeColor(static_cast<std::uint32_t>(c.StatementColors[static_cast<std::size_t>(k)]));
    InvHdg(k).SetText(rtrimText(c.InvoiceHeadings[i]));
    InvHdg(k).SetForeColor(static_cast<std::uint32_t>(c.InvoiceColors[static_cast<std::size_t>(k)]));
  }
  // The delinquent footer has no colour of its own and shares element 7 with the normal footer;
  // pickColor keeps the two alike.
  StmHdg(0).SetForeColor(static_cast<std::uint32_t>(c.StatementColors[7]));
  InvCk.SetValue(c.InvPrintMemo != 0 ? 1 : 0);
  TillDue.SetText(std::to_string(c.DaysUntilDue));
  DueStmnt.SetText(rtrimText(c.DueDateText));
  // Comes last, when the option and the number of days already hold their stored values.
  refreshDelinquentTip();
}

void CfgFrm::chooseLayouts() {
  ReceivablesCfgRec c = program_.cfg();
  const std::string folder = layoutFolder();
  // These point into the local copy `c`, so assignments through them reach the program only with
  // setCfg at the end.
  std::string* stored[] = {&c.StatementLayoutFile, &c.InvoiceLayoutFile};
  static const char* const kExtensions[] = {".KVS", ".KVI"};
  static const char* const kPlain[] = {"PLAINSTM.KVS", "PLAININV.KVI"};
  bool changed = false;
  for (int doc = 0; doc < 2; ++doc) {
    std::error_code ec;
    // A configured layout that is no longer on disk is replaced by the plain paper layout before
    // the list is matched against it.
    if (!std::filesystem::is_regular_file(layoutFilePath(*stored[doc], folder), ec)) {
      *stored[doc] = layoutFileField(folder, kPlain[doc]);
      changed = true;
    }
    layoutNames_[doc] = layoutFilesIn(folder, kExtensions[doc]);
    forms::ComboBox& list = LFile(doc);
    list.Clear();
    for (const std::string& name : layoutNames_[doc]) list.AddItem(name);
    // A negative result means no entry was chosen; the list then stays without a selection and the
    // stored name is kept.
    const int chosen = chooseLayoutEntry(layoutNames_[doc], rtrimText(*stored[doc]));
    if (chosen >= 0) {
      const std::string& name = layoutNames_[doc][static_cast<std::size_t>(chosen)];
      // Compared without regard to case, and the stored text may hold more than the name. A stored
      // field containing PLAINSTM.KVS is left alone for an entry plainstm.kvs; only a different
      // file is written back.
      if (upperText(rtrimText(*stored[doc])).find(upperText(name)) == std::string::npos) {
        *stored[doc] = layoutFileField(folder, name);
        changed = true;
      }
      list.SetListIndex(chosen);
      list.SetToolTipText(layoutToolTip(name));
    }
  }
  if (changed) {
    // SaveConfig is given no record, so the changed copy has to be put into the program first.
    program_.setCfg(c);
    shell::SaveConfig();  // errors ignored: the screen still shows the choice
  }
}

// Answers whether the layout is a regular file that is not empty. It also switches the heading
// boxes and memo options on or off according to the layout's settings, so it must run again
// whenever another layout is chosen.
bool CfgFrm::testLayout(int statement, const std::string& configured) {
  const std::string path = layoutFilePath(configured, layoutFolder());
  std::int16_t headingValue = 0;
  std::error_code ec;
  const bool usable = std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
  const bool headings = ReadLayoutSettings(headingValue, path) != 0;
  forms::ControlArray<forms::TextBox>& boxes = statement ? StmHdg : InvHdg;
  // Starts at 1 because box 0, the delinquent footer, depends on the days overdue and not on the
  // layout.
  for (int k = 1; k <= 7; ++k) boxes(k).SetEnabled(headings);
  if (statement) {
    StmCk(3).SetEnabled(headings);
    StmCk(4).SetEnabled(headings);
  } else {
    InvCk.SetEnabled(headings);
  }
  return usable;
}

void CfgFrm::Form_Activate() {
  shown_ = true;
  shell::OpenFrm& main = shell::mainWindow();
  // Centred across the main window and never left of its edge: a client width of 12000 gives a
  // left position of 1290, one of 9000 gives 0.
  Move(std::max(0, (main.ClientWidth() - kCfgWidth) / 2), 0, kCfgWidth, kCfgHeight);
  // The menu item stays off while the screen is up; Form_Deactivate turns it on again.
  if (forms::MenuItem* item = configureItem()) item->SetEnabled(false);
  // Choosing a list entry from code can raise the same event as a click by the user. LFile_Click
  // returns at once while this flag is set, so no layout is tested or reported during the fill.
  filling_ = true;
  fillFields();
  chooseLayouts();
  filling_ = false;
  // Shown only after the fill, because the posting box decides whether the account box appears.
  ShowPage(General);
  NameTxt.SetFocus();
  shell::BusyOff();
  // Read again after chooseLayouts, which may have replaced a layout name. Both layouts are
  // tested, so each can bring its own message.
  const ReceivablesCfgRec c = program_.cfg();
  if (!testLayout(1, c.StatementLayoutFile)) {
    shell::ShowMsg(layoutFileErrorText(true), 3, 2, 1, true);
  }
  if (!testLayout(0, c.InvoiceLayoutFile)) {
    shell::ShowMsg(layoutFileErrorText(false), 3, 2, 1, true);
  }
}

void CfgFrm::LFile_Click(int index) {
  // Nothing is stored on a click; the choice reaches the configuration in storeFields when the
  // screen is left.
  if (filling_ || LFile(index).ListIndex() < 0) return;
  const std::string name = LFile(index).Text();
  LFile(index).SetToolTipText(layoutToolTip(name));
  if (!testLayout(index == 0 ? 1 : 0, layoutFileField(layoutFolder(), name))) {
    shell::ShowMsg(layoutFileErrorText(index == 0), 3, 2, 1, true);
  }
}

void CfgFrm::CmdLogo_Click() {
  // The general page has no layout list, so the statement page is taken for the logo.
  if (page_ == General) ShowPage(Statement);
  forms::ComboBox& list = LFile(page_ == Statement ? 0 : 1);
  // Goes by the entry chosen in the list, which may not be stored yet. PLAIN may stand anywhere in
  // the name and in either case; otherwise the focus moves to the list and a message tells the
  // user what to select.
  if (upperText(list.Text()).find("PLAIN") != std::string::npos) return ShowLogoScreen(program_, page_ == Statement);
  list.SetFocus();
  shell::ShowMsg(
      "KVAR can only print graphical logos on plain paper statements && invoices.\n\n"
      "Select PLAINSTM.KVS for plain paper statements and PLAININV.KVI for plain paper invoices.",
      3);
}

void CfgFrm::pickColor(bool statement, int line) {
  forms::TextBox& heading = (statement ? StmHdg : InvHdg)(line);
  heading.SetFocus();
  // The limit is on the whole number, not on each part of the colour: white, 0xFFFFFF, becomes
  // 0xFFFFBE, while 0xFF00FF is lower and passes unchanged.
  const std::int32_t chosen =
      std::min(SELECTCOLOR(this, static_cast<std::int32_t>(heading.ForeColor())), kBrightestColor);
  heading.SetForeColor(static_cast<std::uint32_t>(chosen));
  // Both statement footers print in one stored colour, so the delinquent one has to follow at
  // once.
  if (statement && line == 7) StmHdg(0).SetForeColor(static_cast<std::uint32_t>(chosen));
}

void CfgFrm::refreshDelinquentTip() {
  DelinTxt.SetToolTipText(delinquentToolTip(Op1(0).Value(), AgeTxt.Text()));
}

// ---- leaving

std::vector<std::string> CfgFrm::storeFields() {
  // Starts from the current configuration, so settings without a control on this screen keep their
  // values. `before` is kept for the comparison at the end.
  ReceivablesCfgRec c = program_.cfg();
  const ReceivablesCfgRec before = c;
  for (int k = 1; k <= 2; ++k) c.AutoBillNames[static_cast<std::size_t>(k - 1)] = trimText(AutoDesc(k).Text());
  // The tax types come before the customer pass, which reads the new descriptions from `c`.
  for (int k = 1; k <= 5; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    c.TaxDesc[i] = TaxDesc(k).Text();
    c.TaxRate[i] = taxRateStored(TaxDesc(k).Text(), Tax(k).Text());
  }
  // Customers of a tax type no longer defined become tax exempt at once.
  std::vector<std::string> exempted;
  CustomerFiles& customers = customerFiles();
  for (std::int32_t p = 0; p < static_cast<std::int32_t>(customers.index().size()); ++p) {
    CustomerRec rec;
    // A record that cannot be read is passed over, as is a customer who is already exempt.
    if (!customers.getCustomer(p, rec) || rec.TaxType == 0) continue;
    // A type counts as defined while its description is not blank. Clearing the description of
    // type 3 exempts the customers of type 3, and a type outside 1 to 5 is exempted too.
    if (rec.TaxType >= 1 && rec.TaxType <= 5 && !trimText(c.TaxDesc[static_cast<std::size_t>(rec.TaxType - 1)]).empty()) {
      continue;
    }
    rec.TaxType = 0;
    customers.putOldCustomer(p, rec, 0, true);
    exempted.push_back(rtrimText(rec.Code));
  }
  c.CompanyName = trimText(NameTxt.Text());
  // An entry of 3 is stored as 6, the least the label promises; the box's two characters hold the
  // upper end at 99.
  c.PeriodsToKeep = static_cast<std::int16_t>(std::max(6.0, val(MoTxt.Text())));
  c.PrintCustomerAddresses = checked(GCk(0));
  c.PrintZeroBalanceCustomers = checked(GCk(1));
  c.PrintSalesSubtotals = checked(GCk(2));
  c.PrintAllSalesDetail = checked(GCk(3));
  c.PostingEnabled = checked(GCk(4));
  c.AutoBackup = checked(GCk(5));
  c.FixedDecimal = checked(GCk(6));
  // With posting off the old account is kept, so it is there again when posting is turned back on.
  if (c.PostingEnabled) c.ReceivablesAccount = ArAcct.Text();
  // "No Sales Tax" stores no code at all.
  c.SalesTaxCode = TaxLst.ListIndex() > 0 ? TaxLst.Text().substr(0, 4) : "";
  // At least one copy is stored, even for an entry of 0.
  c.StatementCopies = static_cast<std::int16_t>(std::max(1.0, val(CopyTxt(0).Text())));
  c.InvoiceCopies = static_cast<std::int16_t>(std::max(1.0, val(CopyTxt(1).Text())));
  const std::string folder = layoutFolder();
  // Without a chosen entry the configured layout stays as it was.
  if (LFile(0).ListIndex() >= 0) c.StatementLayoutFile = layoutFileField(folder, LFile(0).Text());
  if (LFile(1).ListIndex() >= 0) c.InvoiceLayoutFile = layoutFileField(folder, LFile(1).Text());
  c.StmInvoiceTotalsOnly = checked(StmCk(0));
  c.StmZeroBalance = checked(StmCk(1));
  c.StmCreditBalance = checked(StmCk(2));
  c.StmPrintMemo = checked(StmCk(3));
  c.StmAgingDetail = checked(StmCk(4));
  c.InvPrintMemo = checked(InvCk);
  // Logos print only on plain paper.
  if (upperText(c.StatementLayoutFile).find("PLAIN") == std::string::npos) {
    // Decided by the layout stored just above, so leaving a plain layout drops its logo in the
    // same save.
    c.StatementLogoPath = c.StatementLogoFile = "";
  }
  if (upperText(c.InvoiceLayoutFile).find("PLAIN") == std::string::npos) {
    c.InvoiceLogoPath = c.InvoiceLogoFile = "";
  }
  // The interval and the delinquent setting are worked out together, the counterpart of agingShown
  // in fillFields.
  const AgingStored aging = agingStored(Op1(0).Value(), AgeTxt.Text(), DelinTxt.Text());
  c.AgingDays = aging.agingDays;
  c.DelinquentBucket = aging.delinquentBucket;
  for (int k = 1; k <= 7; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    c.StatementHeadings[i] = StmHdg(k).Text();
    c.InvoiceHeadings[i] = InvHdg(k).Text();
    c.StatementColors[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(StmHdg(k).ForeColor());
    c.InvoiceColors[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(InvHdg(k).ForeColor());
  }
  c.DueDateText = DueStmnt.Text();
  c.DaysUntilDue = static_cast<std::int16_t>(val(TillDue.Text()));
  c.DelinquentFooter = StmHdg(0).Text();
  program_.setCfg(c);
  // Shown only when a delinquent setting was in force before and the interval has changed. The new
  // values are already stored, so this is a reminder and not a question.
  if (before.DelinquentBucket > 0 && before.AgingDays != c.AgingDays) {
    shell::ShowMsg("Be sure to review the number of days delinquent setting.", 3);
  }
  return exempted;
}

void CfgFrm::Form_Deactivate() {
  // Cleared before the work starts, so a further deactivation during it returns here and does not
  // store the fields again.
  if (!shown_) return;
  shown_ = false;
  shell::BusyOn();
  // Must come before the caption and the save, since both use the configuration that this call
  // puts into the program.
  const std::vector<std::string> exempted = storeFields();
  shell::SetMainCaption(program_.cfg().CompanyName);
  program_.saveConfig();
  if (!exempted.empty()) {
    const std::string question = std::to_string(exempted.size()) +
                                 " customers were set to tax exempt as their previous tax type was deleted.\n\n"
                                 "Print a list of customers changed?";
    // Asked after saving, so the answer has no effect on what was stored; only a result of 1
    // prints the list.
    if (shell::ShowMsg(question, 0, 0, 1, true) == 1) printChangedCustomers(exempted);
  }
  if (forms::MenuItem* item = configureItem()) item->SetEnabled(true);
  if (forms::MenuItem* restore = shell::mainWindow().FindMenu("AutoRestore")) {
    // Restoring is offered only while automatic backup is on, so the item follows the value just
    // stored.
    restore->SetEnabled(program_.cfg().AutoBackup == 1);
  }
  shell::BusyOff();
}

void CfgFrm::printChangedCustomers(const std::vector<std::string>& codes) {
  const ReceivablesCfgRec c = program_.cfg();
  std::string printer = shell::ResolvePrinterName(rtrimText(c.ReportPrinter));
  std::int32_t copies = 1;
  std::string title = "KVAR";
  // A result of 0 ends the routine before a print job is started.
  if (PRNSELECT(this, printer, copies, 1, 0, title, c.ReportBin) == 0) return;
  // Here -1 means the job has started; with another value there is no job to end, so the routine
  // just returns.
  if (shell::StartPrintJob("KVAR", true, true) != -1) return;
  shell::ReportOutputState& out = shell::reportOutput();
  // Routes the shared report output to the printer. From here on there is no early return, so the
  // reset to 0 at the end is reached in each case.
  out.ToPrinter = -1;
  PRNSETTOPLOCATION(c.TopMarginHalfLines);
  int onPage = 0;
  for (const std::string& code : codes) {
    if (out.AbortPrint != 0) break;
    // 55 codes a page, fewer when the report font leaves no room for them.
    if (onPage == 55 || shell::LinesLeft() < 1) {
      // A list of 120 codes takes pages of 55, 55 and 10 if the font leaves room. The top margin
      // is set again for each new page.
      shell::PrintNewPage();
      PRNSETTOPLOCATION(c.TopMarginHalfLines);
      onPage = 0;
    }
    shell::PrintAt(720, code);
    shell::PrintNewLines(1);
    ++onPage;
  }
  // Reached after an abort as well, because the loop is left by a break; the page and the job that
  // were opened are closed either way.
  PRNENDPAGE();
  PRNENDDOC();
  out.ToPrinter = 0;
}

void CfgFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  // Only a close from the window's own control menu is turned into a change to the background
  // screen, which keeps the form loaded; other unloads go ahead.
  if (unloadMode != vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void CfgFrm::Form_KeyDown(int& keyCode, int /*shift*/) { shell::CfgForm_KeyDown(keyCode, *this); }

void CfgFrm::Form_KeyPress(int& keyAscii) { shell::CfgForm_KeyPress(keyAscii); }

}  // namespace brisko::receivables
