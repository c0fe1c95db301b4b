/*
 * Runs the screen that prints W-2 and W-3 forms for one tax year. The constructor lays out the
 * controls and attaches their handlers; Form_Load saves the program's data, and Form_Activate
 * restores margins and paper style, checks the paychecks and calls ReadW2Data. That fills Showing,
 * which the lists, the boxes and the print run share and which is kept apart from the program's
 * own store. Printing hands Showing and a copy of the choices to PrintW2Run, which comes back
 * through ScreenW2Io for dialogs, printer and status. Unloading writes the margins and paper style
 * to the configuration.
 */
#include "payroll/screens/w2_frm.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <algorithm>

#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/print/print_job.h"
#include "library/print/print_measures.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/program/payroll_program.h"
#include "payroll/reports/w2_paper_forms.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/key_codes.h"
#include "runtime/bytes.h"
#include "runtime/day_date.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/list_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::shellGlobals;

constexpr int kW2Width = 9600;
constexpr int kW2Height = 6420;
constexpr int kEnter = 13;
constexpr int kW2Continue = 3;
constexpr double kMaxMargin = 9.99;
constexpr int kW2HelpTopic = 3000;
constexpr int kPlainPaperHelp = 1041;
constexpr const char* kW2Title = "KVPR W-2/W-3 Printing";
// The letters the box 12a code accepts; I, O and U are not among them.
constexpr const char* kBoxCodes = "ABCDEFGHJKLMNPQRSTV";
// The options from top to bottom, by index.
constexpr int kOptionOrder[] = {3, 0, 5, 1, 2, 4};
// Indexed by option, not by row. selectedMode() returns the same index as the run's mode, so
// reordering these without the modes would make a button print something else.
constexpr const char* kOptionCaptions[] = {"W-2's for All Employees",
                                           "W-2 for One Employee",
                                           "Start Printing at a Particular Employee",
                                           "Print a Test W-2",
                                           "Print Only for State of:",
                                           "W-3 Form"};
// Entry n names DedCbo(n) and Showing.boxes.box[n]; all three have to keep the same order.
constexpr const char* kBoxCaptions[] = {"Box 14a - Other", "Box 14b - Other", "Box 14c - Other",
                                        "Box 17a - Other", "Box 19a - Other", "Box 19 - Local"};
// The labels beside the six boxes.
constexpr int kBoxLabels[] = {1, 3, 4, 5, 7, 8};

std::string inches(double value) { return formatNumber(value, "0.00"); }

// The run's dialogs, the forms printer's job and the screen's status label.
class ScreenW2Io : public W2RunIo {
 public:
  ScreenW2Io(W2Frm& frm, PayrollProgram& program) : frm_(frm), program_(program) {}

  // The dialog starts from the configured forms printer and bin. Printer, copies and title are
  // local, so no change to them is put into the configuration here. Any answer but 1 counts as not
  // going ahead.
  bool selectPrinter() override {
    const PayrollCfgRec& c = program_.cfg();
    std::string printer = shell::ResolvePrinterName(rtrimText(c.FormsPrinter));
    std::string title = kW2Title;
    std::int32_t copies = 1;
    return PRNSELECT(&frm_, printer, copies, 1, 0, title, c.FormsBin) == 1;
  }
  // Only -1 means that the job was started.
  bool startJob() override { return shell::StartPrintJob(kW2Title, true, true) == -1; }
  int printerResolution() override { return PRNRES(); }
  // The input form is shared by the whole program. Cancel is switched off for a question that must
  // be answered and has to come back on afterwards, or the form's next user would find it
  // disabled.
  std::string askInput(const shell::InputRequest& request, bool noCancel) override {
    shell::InputFrm& input = shell::inputForm();
    input.CmdCancel.SetEnabled(!noCancel);
    const std::string answer = program_.AskInput(request);
    shell::inputForm().CmdCancel.SetEnabled(true);
    return answer;
  }
  int showMessage(const std::string& text, int buttonSet, int size, bool beep) override {
    return shell::ShowMsg(text, buttonSet, size, 1, beep);
  }
  // The run holds the thread from the Print click until it ends. Handling the waiting events here
  // lets a click on the Abort button through, which sets AbortPrint; without this the flag could
  // not change during a run.
  bool aborted() override {
    QCoreApplication::processEvents();
    return shell::reportOutput().AbortPrint != 0;
  }
  // Empty text hides the label. Refresh paints it at once, as the run would otherwise keep the
  // screen from being redrawn.
  void status(const std::string& text) override {
    frm_.MsgLbl.SetCaption(text);
    frm_.MsgLbl.SetVisible(!text.empty());
    frm_.MsgLbl.Refresh();
  }
  void enableControls(bool enabled) override { frm_.EnableW2Controls(enabled); }
  void endPage() override { PRNENDPAGE(); }
  void endJob() override { PRNENDDOC(); }

 private:
  W2Frm& frm_;
  PayrollProgram& program_;
};

}  // namespace

// Members are built in the order the class declares them, not the order listed here. Fr1 must
// therefore be declared ahead of the controls that take a frame's hWnd(), and UpPic and PaperPic
// ahead of their option buttons.
W2Frm::W2Frm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("W2Frm", workArea),
      Fr1(this, "Fr1", 0, 3),
      YrLbl(Fr1(1).hWnd(), "YrLbl"),
      SSLbl(Fr1(1).hWnd(), "SSLbl"),
      Lbl(this, "Lbl"),
      MTxt(this, "MTxt"),
      Op(this, "Op"),
      List1(this, "List1"),
      StateCbo(this, "StateCbo", -1, forms::ComboBox::vbComboDropdownList),
      MsgLbl(this, "MsgLbl"),
      UpPic(Fr1(3).hWnd(), "UpPic"),
      PaperPic(Fr1(3).hWnd(), "PaperPic"),
      TwoUp(UpPic.hWnd(), "TwoUp"),
      FourUp(UpPic.hWnd(), "FourUp"),
      PrePrinted(PaperPic.hWnd(), "PrePrinted"),
      PlainPaper(PaperPic.hWnd(), "PlainPaper"),
      ATips(Fr1(3).hWnd(), "ATips"),
      T5(Fr1(0).hWnd(), "T5"),
      DedCbo(this, "DedCbo"),
      PrintCmd(this, "PrintCmd"),
      Cmd(this, "Cmd"),
      program_(program) {
  SetCaption("W-2 & W-3 Printing");
  // Lets Form_KeyPress see a key before the control with the focus does.
  SetKeyPreview(true);

  // Left: the year, the margins, what to print and for whom.
  Fr1(1).SetCaption("Tax Year");
  Fr1(1).Move(120, 60, 2040, 960);
  YrLbl.SetCaption(std::to_string(kW2TaxYear));
  YrLbl.SetFontSize(18);
  YrLbl.SetFontBold(true);
  YrLbl.Move(120, 240, 1200, 450);
  SSLbl.Move(120, 660, 1800, 255);
  Fr1(2).SetCaption("Adjust Margin (Inches)");
  Fr1(2).Move(2280, 60, 2520, 960);
  // Each number is the label's index in the one Lbl array. They must differ from 2, the code
  // label, and from those in kBoxLabels.
  const std::pair<int, const char*> margins[] = {{0, "Left"}, {10, "Top"}, {6, "In Between"}};
  for (int i = 0; i < 3; ++i) {
    forms::Label& l = Lbl.LoadIn(Fr1(2).hWnd(), margins[i].first);
    l.SetCaption(margins[i].second);
    l.Move(120 + 660 * i, 270, i == 2 ? 1020 : 600, 255);  // "In Between" needs the room
    // Index 0 is left, 1 top and 2 in between; choice(), defaultMargins() and Form_Unload read or
    // set the boxes by these numbers.
    forms::TextBox& box = MTxt.LoadIn(Fr1(2).hWnd(), i);
    box.Move(120 + 660 * i, 540, 600, 300);
    box.SetAlignment(forms::TextBox::vbRightJustify);
    // The handlers hold a reference to the box, so it must stay at the same address for as long as
    // they can fire.
    box.GotFocus = [&box] { shell::SelectAll(box); };
    shell::MakeAmountBox(box, 2, kMaxMargin);
    box.LostFocus = [&box] { box.SetText(inches(val(box.Text()))); };
  }
  for (int row = 0; row < 6; ++row) {
    const int index = kOptionOrder[row];
    forms::OptionButton& o = Op.Load(index);
    o.SetCaption(kOptionCaptions[index]);
    o.Move(120, 1140 + 300 * row, index == 4 ? 2400 : 4680, 285);
  }
  // Set before the handler below is attached, so Op_Click does not run during the layout.
  Op(3).SetValue(true);
  Op.Click = [this](int index) { Op_Click(index); };
  // The state option is on the last row, 5, so both have their top at 1140 + 1500 = 2640. That
  // option is only 2400 wide and ends at 2520, which leaves the list room to its right.
  StateCbo.Move(2640, 1140 + 300 * 5, 1200, 315);
  StateCbo.SetSorted(true);
  StateCbo.SetVisible(false);
  List1.Move(120, 3000, 4680, 1230);
  List1.SetVisible(false);
  // The typed-ahead letters are shared by the lists of the program; clearing them keeps a search
  // begun elsewhere from going on here.
  List1.GotFocus = [] { shellGlobals().TypeAheadText.clear(); };
  List1.KeyPress = [this](int& keyAscii) { shell::ListTypeAhead(List1, keyAscii, false); };
  MsgLbl.Move(120, 4320, 4680, 600);
  MsgLbl.SetBackStyle(1);
  MsgLbl.SetBackColor(kHighlight);
  MsgLbl.SetForeColor(kHighlightText);
  MsgLbl.SetAlignment(forms::Label::vbCenter);
  MsgLbl.SetWordWrap(true);
  MsgLbl.SetVisible(false);

  // Right: the style and the boxes.
  Fr1(3).SetCaption("Style");
  Fr1(3).Move(4920, 60, 4560, 1260);
  // Each pair of option buttons has its own borderless picture as parent. Under one parent the
  // four would form a single group, and choosing a paper would clear the Two Up or Four Up choice.
  UpPic.SetBorderStyle(0);
  UpPic.Move(60, 240, 4440, 300);
  PaperPic.SetBorderStyle(0);
  PaperPic.Move(60, 540, 4440, 300);
  TwoUp.SetCaption("Two Up");
  TwoUp.Move(60, 0, 1560, 285);
  FourUp.SetCaption("Four Up");
  FourUp.Move(2040, 0, 1560, 285);
  PrePrinted.SetCaption("Preprinted Forms");
  PrePrinted.Move(60, 0, 1920, 285);
  PlainPaper.SetCaption("Plain Paper");
  PlainPaper.Move(2040, 0, 1560, 285);
  ATips.SetCaption("Allocated Tips");
  ATips.Move(120, 870, 2400, 285);
  TwoUp.SetValue(true);
  PrePrinted.SetValue(true);
  // The in-between margin can be typed only for preprinted forms; PlainPaper_Click keeps the same
  // rule from its side.
  PrePrinted.Click = [this] { MTxt(2).SetEnabled(PrePrinted.Value()); };
  PlainPaper.Click = [this] { PlainPaper_Click(); };

  Fr1(0).SetCaption("W-2 Configuration");
  Fr1(0).Move(4920, 1380, 4560, 3000);
  forms::Label& code = Lbl.LoadIn(Fr1(0).hWnd(), 2);
  code.SetCaption("Box 12a - Code");
  code.Move(120, 300, 1800, 255);
  T5.Move(2040, 270, 360, 300);
  T5.SetMaxLength(1);
  T5.GotFocus = [this] { shell::SelectAll(T5); };
  // Enter is swallowed and sent on as Tab. Other keys are compared in upper case, so "e" passes as
  // one of the codes; backspace passes although it is not in the list, and codes above 127 are
  // refused. Setting keyAscii to 0 drops the key.
  T5.KeyPress = [](int& keyAscii) {
    if (keyAscii == kEnter) {
      keyAscii = 0;
      shell::SendNavKey("TAB");
      return;
    }
    const char up = static_cast<char>(std::toupper(keyAscii));
    if (keyAscii != forms::VK_BACK && (keyAscii > 127 || std::string(kBoxCodes).find(up) == std::string::npos || up == 0)) {
      keyAscii = 0;
    }
  };
  // The text is set only when it differs from its upper case, so a Change caused by SetText finds
  // nothing more to do. Selecting it lets the next letter replace the one the box can hold.
  T5.Change = [this] {
    const std::string up = upperText(T5.Text());
    if (up != T5.Text()) T5.SetText(up);
    shell::SelectAll(T5);
  };
  for (int n = 0; n < 6; ++n) {
    forms::Label& l = Lbl.LoadIn(Fr1(0).hWnd(), kBoxLabels[n]);
    l.SetCaption(kBoxCaptions[n]);
    l.Move(120, 690 + 330 * n, 1800, 255);
    forms::ComboBox& box = DedCbo.LoadIn(Fr1(0).hWnd(), n, forms::ComboBox::vbComboDropdownList);
    box.Move(2040, 660 + 330 * n, 2280, 315);
    box.KeyPress = [](int& keyAscii) {
      if (keyAscii == kEnter) {
        keyAscii = 0;
        shell::SendNavKey("TAB");
      }
    };
    box.DropDown = [this, n] { DedCbo_DropDown(n); };
  }
  // The seventh list is never shown. buildBoxes keeps all the offered headings in it, and the
  // handlers pass over index 6 because it stands for no box on the form.
  DedCbo.LoadIn(Fr1(0).hWnd(), 6, forms::ComboBox::vbComboDropdownList).SetVisible(false);
  DedCbo.Click = [this](int index) {
    if (index < 6) boxesFromLists();
  };
  Cmd.LoadIn(Fr1(0).hWnd(), 2).SetCaption("Reset W-2 Configuration");
  Cmd(2).Move(120, 2640, 4200, 300);
  Cmd(2).Click = [this] { Reset_Click(); };

  PrintCmd.SetCaption("&Print");
  PrintCmd.Move(4920, 4560, 1440, 420);
  PrintCmd.Click = [this] { PrintCmd_Click(); };
  Cmd.Load(0).SetCaption("Printer &Setup");
  Cmd(0).Move(6480, 4560, 1440, 420);
  Cmd(0).Click = [] { shell::PrinterSetup_Click(); };
  Cmd.Load(1).SetCaption("&Help");
  Cmd(1).Move(8040, 4560, 1440, 420);
  // One button with two jobs, told apart by its caption: "&Help" opens the help, while the
  // "&Abort" that EnableW2Controls sets during a run raises the flag aborted() looks at. A new
  // caption must keep its "&H" start for help to work.
  Cmd(1).Click = [this] {
    if (Cmd(1).Caption().rfind("&H", 0) == 0) {
      std::string file = shellGlobals().HelpFile;
      SHOWHELP(&shell::mainWindow(), file, 1, kW2HelpTopic);
    } else {
      shell::reportOutput().AbortPrint = -1;
    }
  };
}

W2Frm::~W2Frm() = default;

void W2Frm::defaultMargins() {
  MTxt(0).SetText("0.00");
  // The configuration holds the top margin in half lines, counted as 0.083 inch each: 3 gives
  // 0.249, shown as "0.25".
  MTxt(1).SetText(inches(program_.cfg().TopMarginHalfLines * 0.083));
  MTxt(2).SetText("0.00");
}

void W2Frm::Form_Load() {
  shell::SetupChildForm(*this);
  EnableMenuItem("W2", false);
  // The W-2 data is read from the files in the data folder, so changes still in memory must be
  // written first or the forms would miss them. A failed save is reported and the screen opens all
  // the same.
  if (const FileError err = program_.SaveAllData(false)) shell::ShowMsg(saveFailedText(err), kW2Continue);
  Move((shell::mainWindow().ClientWidth() - kW2Width) / 2, 0, kW2Width, kW2Height);
  defaultMargins();
  SSLbl.SetCaption("SS Limit: " + formatNumber(static_cast<double>(kW2SocSecLimit), "$00,000"));
  Showing = W2Showing{};
}

void W2Frm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  const PayrollStore& s = program_.store;
  g.ActiveScreen = "W2";
  const PayrollCfgRec& c = program_.cfg();
  // The stored margins replace the defaults set by Form_Load; Reset brings the defaults back.
  MTxt(0).SetText(inches(c.W2LeftAdjust));
  MTxt(1).SetText(inches(c.W2TopAdjust));
  if (c.W2PlainPaper != 0) {
    // Choosing the option can run PlainPaper_Click, so the advice may come up here if the program
    // has not shown it yet.
    PlainPaper.SetValue(true);
  } else {
    PrePrinted.SetValue(true);
  }
  shell::BusyOff();
  if (s.CheckCount == 0) {
    shell::ShowMsg("Enter at least one employee and one paycheck first.", kW2Continue, 2);
    // Showing another screen deactivates this one, and Form_Deactivate unloads it. The return must
    // follow, so that nothing is read for a form that has closed.
    shell::ShowScreen(shell::backgroundScreen());
    return;
  }
  // The current set's last paycheck: a year past the tax year's first quarter is warned of.
  const CivilDate last = civilDateOf(s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate);
  // For tax year 2005, a last check in February 2006 passes and one in April 2006 or December 2004
  // is warned of. The warning does not stop the reading. The index above counts from 1, so it
  // needs the return taken when there are no checks.
  if (last.year != kW2TaxYear && !(last.year == kW2TaxYear + 1 && last.month <= 3)) {
    shell::ShowMsg("WARNING: This program contains " + std::to_string(kW2TaxYear) +
                       " W-2 Printing.\n\nBecause the government does not release or approve the new forms until late "
                       "in the year, the " +
                       std::to_string(kW2TaxYear + 1) + " W-2 printing will be available as part of the " +
                       std::to_string(kW2TaxYear + 2) + " program.",
                   kW2Continue, 3, 1, true);
  }
  ReadW2Data();
}

// Does the full read on activation. With ResetMode set it keeps the year's data and lists, and
// only rebuilds the boxes, the options and the zeroed tips.
void W2Frm::ReadW2Data() {
  W2Showing& sh = Showing;
  if (!ResetMode) {
    // Qt stacks override cursors, so each one set needs its restore. The block has no early return
    // for that reason: leaving it halfway would keep the wait cursor and a disabled form.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    StateCbo.SetVisible(false);
    MsgLbl.SetCaption("Reading Data ...");
    MsgLbl.SetVisible(true);
    MsgLbl.Refresh();
    // The year comes from the label's caption, so the caption must stay a plain number.
    sh.year = readW2Data(shellGlobals().DataPath, static_cast<int>(val(YrLbl.Caption())));
    // An error does not end the reading: one candidate set can fail while another still supplies
    // the year, so the lists are filled from whatever was found.
    if (sh.year.error) {
      shell::ShowMsg("Error " + std::to_string(sh.year.error.number()) + " reading " + sh.year.errorFile + "\n" +
                         sh.year.error.text,
                     kW2Continue);
    }
    if (!sh.year.found) {
      Op(3).SetValue(true);
      // This text stays up, because the label is hidden further down only when the year has
      // checks.
      MsgLbl.SetCaption("No " + YrLbl.Caption() + " checks found in:\n" + shellGlobals().DataPath);
    }
    List1.Clear();
    StateCbo.Clear();
    const NameParser parse = program_.nameParser();
    // Employees count from 1 and rows from 0, so row 0 is employee 1. The run is given only the
    // row, which makes the order of adding matter.
    for (int e = 1; e <= sh.year.empCount; ++e) {
      List1.AddItem(FormatEmpName(sh.year.emps[static_cast<std::size_t>(e)], program_.store.LastNameFirst, parse));
    }
    for (const std::string& state : w2StateCodes(sh.year)) StateCbo.AddItem(state);
    if (List1.ListCount() > 0) List1.SetListIndex(0);
    List1.SetVisible(Op(1).Value() || Op(2).Value());
    if (StateCbo.ListCount() > 0) StateCbo.SetListIndex(0);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
  }
  buildBoxes();
  const bool checks = sh.year.checkCount >= 1;
  // With no checks for the year only the test W-2 remains open. It is also selected again after
  // each read or reset, so a real run has to be chosen deliberately.
  for (int i = 0; i < 6; ++i) Op(i).SetEnabled(!checks ? i == 3 : true);
  Op(3).SetValue(true);
  if (checks) MsgLbl.SetVisible(false);
  // Zeroes the tips for each employee number, counted from 1: three employees give five entries, 0
  // to 4.
  sh.allocTips.assign(static_cast<std::size_t>(sh.year.empCount) + 2, Currency());
}

void W2Frm::buildBoxes() {
  const W2Boxes b = buildW2Boxes(program_.cfg());
  for (int n = 0; n <= 6; ++n) DedCbo(n).Clear();
  for (const std::string& h : b.offered) DedCbo(6).AddItem(h);
  for (int n = 0; n < 6; ++n) {
    // Each list starts with just its own heading; DedCbo_DropDown puts in the rest when the user
    // opens it.
    DedCbo(n).AddItem(b.box[static_cast<std::size_t>(n)]);
    DedCbo(n).SetListIndex(0);
  }
  // Set after the lists, whose choosing reads the boxes filled so far.
  Showing.boxes = b;
  // The code goes with a retirement deduction: it starts as "D" when one is set up, and is
  // otherwise empty and disabled.
  T5.SetEnabled(b.retirement);
  Lbl(2).SetEnabled(b.retirement);
  T5.SetBackColor(b.retirement ? kWindowColor : kButtonFace);
  T5.SetText(b.retirement ? "D" : "");
}

void W2Frm::boxesFromLists() {
  for (int n = 0; n < 6; ++n) {
    const std::string text = DedCbo(n).Text();
    // A list with nothing chosen has empty text and is stored as not used, so a box entry is never
    // empty.
    Showing.boxes.box[static_cast<std::size_t>(n)] = text.empty() ? kW2NotUsed : text;
  }
}

void W2Frm::DedCbo_DropDown(int index) {
  if (index >= 6) return;
  // The choices depend on what the other boxes hold, so Showing is brought up to date with the
  // lists first.
  boxesFromLists();
  forms::ComboBox& box = DedCbo(index);
  // Clear loses the selection, so the heading is remembered and looked up again among the new
  // choices, where its position may have changed.
  const std::string remembered = box.Text();
  box.Clear();
  const std::vector<std::string> choices = w2BoxChoices(Showing.boxes, index);
  for (const std::string& c : choices) box.AddItem(c);
  const auto at = std::find(choices.begin(), choices.end(), remembered);
  if (at != choices.end()) box.SetListIndex(static_cast<int>(at - choices.begin()));
}

void W2Frm::Op_Click(int /*index*/) {
  // Goes by the buttons' values and not the index passed in, so the result is the same whichever
  // button raised the event.
  List1.SetVisible(Op(1).Value() || Op(2).Value());
  StateCbo.SetVisible(Op(4).Value());
}

void W2Frm::PlainPaper_Click() {
  PayrollProgram& p = program_;
  if (!PlainPaper.Value()) {
    MTxt(2).SetEnabled(true);
    return;
  }
  MTxt(2).SetEnabled(false);
  if (p.PlainPaperAdviceShown) return;
  // Set before the message goes up, so a click handled while it is open cannot show it twice. The
  // flag is the program's and therefore outlasts this screen.
  p.PlainPaperAdviceShown = true;
  shell::ShowMsg("Be sure to give each employee a copy of the 'Notice to Employee'.\n\nFor the employer and government "
                 "copies, use the 'Two Up' style. For the employee copies, use the 'Four Up' style.",
                 kW2Continue, 3);
  std::string file = shellGlobals().HelpFile;
  SHOWHELP(&shell::mainWindow(), file, 1, kPlainPaperHelp);
}

void W2Frm::Reset_Click() {
  // Must be on for just this one call. Left on, the next activation would skip the files and list
  // nothing new.
  ResetMode = true;
  defaultMargins();
  ReadW2Data();
  // The amounts are zero again: the next print asks them anew.
  Showing.tipsEntered = false;
  ResetMode = false;
}

int W2Frm::selectedMode() {
  for (int i = 0; i < 6; ++i) {
    if (Op(i).Value()) return i;
  }
  return kW2Test;
}

// Takes a copy of the controls for the run. Margins go as the text in their boxes, and listIndex
// is the row in List1, counted from 0.
W2RunChoice W2Frm::choice() {
  W2RunChoice c;
  c.mode = selectedMode();
  c.twoUp = TwoUp.Value();
  c.plainPaper = PlainPaper.Value();
  c.allocatedTips = ATips.Value() == 1;
  c.listIndex = List1.ListIndex();
  c.state = StateCbo.Text();
  c.code12a = T5.Text();
  c.left = MTxt(0).Text();
  c.top = MTxt(1).Text();
  c.inBetween = MTxt(2).Text();
  return c;
}

// During a run aborted() lets events through, so the controls that could start a second run or
// change the boxes are locked. The options and margins stay open, but the run has its own copy
// from choice(). Focus goes to Abort because the Print button is disabled.
void W2Frm::EnableW2Controls(bool enabled) {
  shellGlobals().IsBusy = enabled ? 0 : -1;
  PrintCmd.SetEnabled(enabled);
  Fr1(0).SetEnabled(enabled);
  Fr1(3).SetEnabled(enabled);
  Cmd(0).SetEnabled(enabled);
  Cmd(2).SetEnabled(enabled);
  if (enabled) {
    Cmd(1).SetCaption("&Help");
    PrintCmd.SetFocus();
  } else {
    Cmd(1).SetCaption("&Abort");
    Cmd(1).SetFocus();
  }
}

void W2Frm::PrintCmd_Click() {
  // Brings Showing.boxes in line with the lists before the run reads it.
  boxesFromLists();
  ScreenW2Io io(*this, program_);
  W2PaperForms forms(program_.nameParser());
  // The adapter and the forms live on this call's stack, so the run must be done with them when it
  // returns.
  PrintW2Run(io, forms, Showing, program_.cfg(), choice(), program_.nameParser(), program_.store.LastNameFirst);
}

// Going to another screen closes this one, so coming back loads it and reads the files afresh.
void W2Frm::Form_Deactivate() { Unload(); }

void W2Frm::Form_QueryUnload(int& cancel, int unloadMode) {
  // The window's close box is turned into a move to the background screen and returns before the
  // reload. An unload from code, such as the one in Form_Deactivate, loads the program's data
  // again.
  if (unloadMode == vbFormControlMenu) {
    CloseToBackground(cancel, unloadMode);
    return;
  }
  if (unloadMode == vbFormCode) program_.LoadAllData(true);
}

void W2Frm::Form_Unload(int& /*cancel*/) {
  Showing.allocTips.clear();
  // Changes a copy of the configuration, so its other fields stay as they are. The in-between
  // margin and the box choices are not stored.
  PayrollCfgRec c = program_.cfg();
  c.W2LeftAdjust = static_cast<float>(val(MTxt(0).Text()));
  c.W2TopAdjust = static_cast<float>(val(MTxt(1).Text()));
  c.W2PlainPaper = PlainPaper.Value() ? -1 : 0;
  // The program must have the new values before SaveConfig writes them. If the write fails, the
  // user is told and the screen still closes.
  program_.setCfg(c);
  if (const FileError err = program_.SaveConfig()) shell::ShowMsg(saveFailedText(err), kW2Continue);
  EnableMenuItem("W2", true);
  shellGlobals().ActiveScreen.clear();
}

void W2Frm::Form_KeyPress(int& keyAscii) { NavigateOnPlusOrEsc(keyAscii); }

}  // namespace brisko::payroll
