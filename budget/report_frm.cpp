/*
 * Runs the screen on which the user picks reports, period, comparison and output, and then
 * produces the ticked reports. The constructor lays out the controls and connects their handlers,
 * Form_Load fills them from the loaded tables, and the click handlers keep the choices consistent
 * with the output. ReportRun gathers everything into a StatementRun, and for each ticked box calls
 * PrepareReportOutput and then runReport. The output object and the members for the open printer,
 * document and text carry the state between reports. Events are processed during a run, so
 * aborting works through flags that the steps check.
 */
#include "budget/report_frm.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>
#include <QtWidgets/QApplication>
#include <algorithm>

#include "budget/budget_loader.h"
#include "budget/budget_program.h"
#include "budget/chart_drawing.h"
#include "budget/report_choices.h"
#include "budget/view_frm.h"
#include "library/frame/help.h"
#include "library/print/print_state.h"
#include "platform/dialogs/dialog_request.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/menu_item.h"
#include "platform/forms/qt_text.h"
#include "platform/print/printer_catalog.h"
#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/config_record.h"
#include "shell/config_screen.h"
#include "shell/program_start.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/report_output.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shared_commands.h"
#include "shell/shell_globals.h"

namespace brisko::budget {

using shell::shellGlobals;

namespace {

constexpr int kReportWidth = 9420;
constexpr int kReportHeight = 5775;
constexpr int kReports = 11;  // boxes 0..10
// This box and the percent box are options, not reports. The percent box's index also lies above
// 10, so the loops over the report boxes neither run nor clear them.
constexpr int kColourBox = 16;
constexpr int kPercentBox = 12;

const char* kChartsNotByMail = "Charts cannot be sent via e-mail";
const char* kOneChartOnScreen = "Only one chart at a time can be printed to screen.";

void enableMenu(const char* name, bool on) {
  // A menu that is not found is passed over.
  if (forms::MenuItem* item = shell::mainWindow().FindMenu(name)) item->SetEnabled(on);
}

MonthNames longMonthNames() {
  MonthNames names;
  const QLocale locale = QLocale::system();
  for (int m = 1; m <= 12; ++m) names[static_cast<std::size_t>(m - 1)] = forms::fromQt(locale.monthName(m, QLocale::LongFormat));
  return names;
}

std::string printerErrorText(int number) {
  return "Error " + std::to_string(number) +
         " while selecting printer.\n\nThe printer may be off-line, paused, or out of paper.\n\nIf the printer is not "
         "off-line, paused, and has plenty of paper, restart Windows before printing.";
}

}  // namespace

// Bud and CoaLst load frames 5 and 4 while they are being built, and Prior uses the frame that Bud
// has loaded. Fr must therefore be declared before them in the class, and Bud before Prior.
ReportFrm::ReportFrm(BudgetProgram& program, QWidget* workArea)
    : forms::Form("ReportFrm", workArea),
      Lbl(this, "Lbl"),
      DateTxt(this, "DateTxt"),
      Fr(this, "Fr"),
      Ck(this, "Ck"),
      MList(this, "MList"),
      Bud(Fr.Load(5).hWnd(), "Bud"),
      Prior(Fr(5).hWnd(), "Prior"),
      CoaLst(Fr.Load(4).hWnd(), "CoaLst"),
      MsgLbl(this, "MsgLbl"),
      PrintType(this, "PrintType"),
      CopyTxt(this, "CopyTxt"),
      CmdPrint(this, "CmdPrint"),
      CmdPrinter(this, "CmdPrinter"),
      CmdHelp(this, "CmdHelp"),
      CmdCancel(this, "CmdCancel"),
      Clock([] { return today(); }),
      program_(program) {
  SetCaption("Report Printing");
  SetKeyPreview(true);
  Lbl.Load(15).SetCaption("Report Date");
  Lbl(15).Move(2280, 150, 1155, 255);
  DateTxt.Move(3480, 120, 2415, 285);
  DateTxt.SetMaxLength(100);

  // Controls are loaded into the window of their frame, so their positions count from the frame's
  // corner.
  forms::Frame& statement = Fr.Load(1);
  statement.SetCaption("Statement of Income and Expense");
  statement.Move(120, 720, 3255, 2295);
  Ck.LoadIn(statement.hWnd(), 0).Move(300, 360, 2895, 215);
  Ck.LoadIn(statement.hWnd(), kPercentBox).Move(660, 660, 2475, 215);
  forms::Frame& annual = Fr.LoadIn(statement.hWnd(), 0);
  annual.SetCaption("Annualized");
  annual.Move(120, 960, 3015, 1215);
  for (int i = 1; i <= 3; ++i) Ck.LoadIn(annual.hWnd(), i).Move(180, 360 + 300 * (i - 1), 2775, 215);

  Lbl.Load(11).SetCaption("Period to Print");
  Lbl(11).Move(3480, 720, 855, 495);
  Lbl(11).SetWordWrap(true);
  MList.Move(3480, 1200, 855, 1815);

  // `first` is the box of the income chart and the next index is the expenses chart. runReport's
  // switch depends on these numbers.
  const struct {
    int frame, top;
    const char* caption;
    int first;
  } pairs[] = {{2, 720, "Pie Charts", 4}, {3, 2040, "Bar Charts", 6}};
  for (const auto& p : pairs) {
    forms::Frame& f = Fr.Load(p.frame);
    f.SetCaption(p.caption);
    f.Move(4440, p.top, 1455, 975);
    Ck.LoadIn(f.hWnd(), p.first).Move(180, 360, 1155, 215);
    Ck.LoadIn(f.hWnd(), p.first + 1).Move(180, 660, 1155, 215);
    Ck(p.first).SetCaption("Income");
    Ck(p.first + 1).SetCaption("Expenses");
  }
  Fr(5).SetCaption("Compare Against");
  // Wider than designed, to the line charts' frame: our face needs the room for its title.
  Fr(5).Move(4380, 4080, 1605, 975);
  Bud.SetCaption("Budgeted");
  Bud.Move(120, 360, 1425, 215);
  Prior.SetCaption("Prior Year");
  Prior.Move(120, 660, 1425, 215);

  forms::Frame& lines = Fr(4);
  lines.SetCaption("Line Charts");
  lines.Move(6000, 720, 3255, 4335);
  for (int i = 8; i <= 10; ++i) Ck.LoadIn(lines.hWnd(), i).Move(120, 360 + 300 * (i - 8), 3075, 215);
  // A frame only 60 twips high, used as a dividing line between the boxes and the account list.
  forms::Frame& bar = Fr.LoadIn(lines.hWnd(), 6);
  bar.Move(240, 1380, 2760, 60);
  Lbl.LoadIn(lines.hWnd(), 0).SetCaption("Select Account or Total");
  Lbl(0).Move(120, 1560, 2955, 215);
  CoaLst.Move(120, 1770, 3015, 2400);
  // The captions that name the period run as long as "Comparison through September": a
  // narrower cut of the face keeps them inside their frames.
  for (int i : {0, 1, 2, 3, 8, 9, 10}) {
    QFont font = Ck(i).hWnd()->font();
    font.setStretch(QFont::Condensed);
    Ck(i).hWnd()->setFont(font);
  }

  MsgLbl.Move(120, 3120, 5775, 255);
  MsgLbl.SetAlignment(2);
  MsgLbl.SetForeColor(0x8000000D);
  MsgLbl.SetBackStyle(0);
  const char* outputs[] = {"Print to Printer", "Print to Screen", "Send via E-Mail"};
  for (int i = 0; i < 3; ++i) {
    PrintType.Load(i).SetCaption(outputs[i]);
    PrintType(i).Move(420, 3360 + 300 * i, 1815, 240);
  }
  // The doubled ampersand shows as one; a single one would mark an access key.
  Ck.Load(kColourBox).SetCaption("Print Graphics in Black && White");
  // A little wider than designed: our bold face needs two pixels more for the caption.
  Ck(kColourBox).Move(420, 4320, 3135, 215);
  CopyTxt.Move(300, 4650, 330, 285);
  CopyTxt.SetMaxLength(2);
  CopyTxt.SetAlignment(1);
  Lbl.Load(19).SetCaption("Copies");
  Lbl(19).Move(710, 4680, 800, 255);
  const struct {
    forms::CommandButton* button;
    const char* caption;
    int left;
  } buttons[] = {{&CmdPrint, "Start &Printing", 300},
                 {&CmdPrinter, "Printer &Setup", 2540},
                 {&CmdHelp, "&Help", 4775},
                 {&CmdCancel, "E&xit", 7010}};
  // A little narrower than designed: at 2240 each button overlapped the next by five twips,
  // and scaled up by more.
  for (const auto& b : buttons) {
    b.button->SetCaption(b.caption);
    b.button->Move(b.left, 5160, 2220, 495);
  }
  CmdCancel.SetCancel(true);

  MList.Click = [this] { MList_Click(); };
  Bud.Click = [this] { SetReportCaptions(); };
  Prior.Click = [this] { SetReportCaptions(); };
  Ck.Click = [this](int index) { Ck_Click(index); };
  PrintType.Click = [this](int index) { PrintType_Click(index); };
  auto selectAll = [](forms::TextBox& box) {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
  };
  CopyTxt.GotFocus = [this, selectAll] { selectAll(CopyTxt); };
  DateTxt.GotFocus = [this, selectAll] { selectAll(DateTxt); };
  CmdPrint.Click = [this] { ReportRun(); };
  CmdPrinter.Click = [] { shell::PrinterSetup_Click(); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1024);
  };
  CmdCancel.Click = [this] {
    // One button both leaves the screen and aborts a run, and its caption tells which, so this
    // text must match the one setRunning sets. Aborting only raises both flags, for the report
    // output and for the shell's; the run stops when it next checks them.
    if (CmdCancel.Caption() == "&Abort") {
      out_.AbortPrint = -1;
      shell::reportOutput().AbortPrint = -1;
      MsgLbl.SetCaption("");
      return;
    }
    shell::ShowScreen(shell::backgroundScreen());
  };
}

// Defined here, where ViewFrm is a complete type, as deleting the viewer needs it.
ReportFrm::~ReportFrm() = default;

ViewFrm& ReportFrm::viewer() {
  // The viewer is built at its first use and then kept for later runs.
  if (!viewer_) viewer_ = std::make_unique<ViewFrm>();
  return *viewer_;
}

// ---- loading

void ReportFrm::Form_Load() {
  // These menus stay off while the screen is loaded; Form_Unload turns them on again.
  enableMenu("Reports", false);
  enableMenu("Rpt", false);
  shell::SetupChildForm(*this);
  Move((shell::mainWindow().ScaleWidth() - kReportWidth) / 2, 0, kReportWidth, kReportHeight);
  BudgetCfg cfg = program_.cfg();
  const BudgetTables& t = program_.tables;
  Ck(kPercentBox).SetValue(cfg.integer(cfg_at::ShowPercentOfComparison) != 0 ? 1 : 0);
  PrintType(0).SetValue(true);
  Bud.SetValue(true);
  CopyTxt.SetText("1");
  // One entry per ledger period with data, its heading by the periods' months.
  const int periods = cfg.periodsPerYear();
  const MonthNames shortNames = localeMonthNames(), longNames = longMonthNames();
  MList.Clear();
  monthNames_.clear();
  // Starts one before the first month because the loop steps before it reads. With twelve periods
  // and a first month of 10, the headings used are 10, 11, 12, 1 and so on.
  int p = cfg.firstPeriodMonth() - 1;
  for (int j = 1; j <= kMaxBudgetPeriods; ++j) {
    // A period without an end date gets no entry and does not move the heading on.
    if (t.PeriodEnds[static_cast<std::size_t>(j)] <= 0) continue;
    p = p + 1 > periods ? 1 : p + 1;
    const std::string heading = trimText(t.PeriodHeadings[static_cast<std::size_t>(p)]);
    MList.AddItem(heading);
    const int month = isNumberEntry(heading) ? 0 : monthOfEntry(heading, shortNames, longNames);
    // Kept in step with the list, one name per entry, so the list index can be used here too.
    // Numbered headings are stored unchanged.
    monthNames_.push_back(month > 0 ? longNames[static_cast<std::size_t>(month - 1)] : heading);
  }
  CoaLst.Clear();
  const bool iot = cfg.integer(cfg_at::IncludeOtherInTotals) != 0;
  // The order is fixed: BuildLineSeries takes positions 0 to 3 as these four totals and anything
  // from 4 on as an account.
  CoaLst.AddItem(iot ? "Total Income" : "Operating Income");
  CoaLst.AddItem(iot ? "Total Expenses" : "Operating Expenses");
  CoaLst.AddItem("Operating Profit");
  CoaLst.AddItem("Net Profit");
  for (int r = 1; r <= t.RowCount; ++r) {
    const LedgerCoaRec& row = t.ChartRows[static_cast<std::size_t>(r)];
    if (row.TitleType != 0) continue;
    // The account must fill the first four characters, since the line chart cuts it out of this
    // text again.
    CoaLst.AddItem(row.Account.substr(0, 4) + "  " + ltrimText(row.Description));
  }
  CoaLst.SetListIndex(0);
  // The latest period is preselected.
  if (MList.ListCount() > 0) MList.SetListIndex(MList.ListCount() - 1);
  // Called directly so that the date and captions are filled even when the list is empty; the date
  // is then today's.
  MList_Click();
  Prior.SetEnabled(hasPriorYear(shellGlobals().DataPath));
  shell::BusyOff();
}

void ReportFrm::Form_Resize() {
  if (Width() != 0) return;
  shell::FitScreenToWindow(*this);
}

void ReportFrm::Form_Unload(int& /*cancel*/) {
  // Hands the percent choice back to the settings from which Form_Load reads it.
  program_.cfg().setInteger(cfg_at::ShowPercentOfComparison, static_cast<std::int16_t>(Ck(kPercentBox).Value() != 0 ? 1 : 0));
  enableMenu("Reports", true);
  enableMenu("Rpt", true);
}

void ReportFrm::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  // Closing from the window's own menu is cancelled and becomes the same move to the background
  // screen that Exit makes.
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void ReportFrm::Form_Deactivate() {
  // A run keeps its screen; the viewer it opens takes the focus only afterwards.
  if (running_) return;
  Unload();
}

void ReportFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == forms::VK_F10) {
    // Clearing the code marks the key as handled, so the focused control does not act on it as
    // well.
    keyCode = 0;
    shell::PopupCalculator(*this);
  }
}

// ---- the choices

void ReportFrm::MList_Click() {
  const BudgetCfg cfg = program_.cfg();
  const DayNumber now = Clock();
  const DayNumber date = reportDateFor(MList.Text(), cfg.periodsPerYear(), now, localeMonthNames(), longMonthNames());
  // An entry that names no month gives 0, and today's date is shown instead.
  DateTxt.SetText(formatDate(date != 0 ? date : now, shellGlobals().LongDateFmt));
  SetReportCaptions();
}

std::string ReportFrm::SelectedPeriodName() const {
  // The cast is needed because cfg() is not const; the settings are only read here.
  return selectedPeriodName(MList.Text(), MList.ListIndex(), const_cast<BudgetProgram&>(program_).cfg().firstPeriodMonth(),
                            longMonthNames());
}

void ReportFrm::SetReportCaptions() {
  const int i = MList.ListIndex();
  const std::string entry = MList.Text();
  // A numbered entry reads "Period 3". A month takes its full name from monthNames_, and without a
  // valid selection the list text itself is used.
  const std::string P = isNumberEntry(entry) ? "Period " + trimText(entry)
                        : i >= 0 && static_cast<std::size_t>(i) < monthNames_.size() ? monthNames_[static_cast<std::size_t>(i)]
                                                                                      : entry;
  // Box 9 must be set first, because the captions of the percent box and box 2 are built from it,
  // as box 8's is from box 1. ReportRun also passes these captions to the reports.
  Ck(9).SetCaption(Prior.Value() ? "Prior Year" : "Budgeted");
  Ck(kPercentBox).SetCaption("Show % of " + Ck(9).Caption());
  Ck(0).SetCaption(P + " and YTD");
  Ck(1).SetCaption("Actual through " + P);
  Ck(8).SetCaption(Ck(1).Caption());
  Ck(2).SetCaption(Ck(9).Caption());
  Ck(3).SetCaption("Variance through " + P);
  Ck(10).SetCaption("Comparison through " + P);
}

ReportFrm::Output ReportFrm::output() const {
  // With neither mail nor screen selected the output is the printer.
  if (const_cast<ReportFrm*>(this)->PrintType(2).Value()) return Output::Mail;
  if (const_cast<ReportFrm*>(this)->PrintType(1).Value()) return Output::Screen;
  return Output::Printer;
}

void ReportFrm::Ck_Click(int i) {
  // Only a report box being ticked matters. Clearing one returns here at once, so the clearing
  // done below cannot set off further changes.
  if (i > 10 || Ck(i).Value() != 1) return;
  if (i <= 3) {
    // On screen, statements may be combined with each other, but a chart stands alone: ticking a
    // statement clears the charts, and ticking a chart clears every other report. The printer has
    // no such limit.
    if (output() == Output::Screen) {
      for (int k = 4; k <= 10; ++k) Ck(k).SetValue(0);
    }
    return;
  }
  if (output() == Output::Screen) {
    for (int k = 0; k <= 10; ++k) {
      if (k != i) Ck(k).SetValue(0);
    }
  } else if (output() == Output::Mail) {
    // Charts cannot be mailed, so the tick is taken back before the message appears.
    Ck(i).SetValue(0);
    shell::ShowMsg(kChartsNotByMail, 3, 0);
  }
}

void ReportFrm::PrintType_Click(int index) {
  const bool printer = index == 0;
  // Black and white and the number of copies matter only on the printer, so these controls are
  // hidden for the other outputs.
  Ck(kColourBox).SetVisible(printer);
  CopyTxt.SetVisible(printer);
  Lbl(19).SetVisible(printer);
  if (index == 1) {
    bool kept = false, unticked = false;
    for (int k = 4; k <= 10; ++k) {
      if (Ck(k).Value() != 1) continue;
      // The chart with the lowest index stays ticked; the message appears only if another one had
      // to be cleared.
      if (!kept) {
        kept = true;
      } else {
        Ck(k).SetValue(0);
        unticked = true;
      }
    }
    if (unticked) shell::ShowMsg(kOneChartOnScreen, 3, 2);
  } else if (index == 2) {
    // The earlier ticks are noted before clearing, so the message appears once however many charts
    // were chosen.
    bool any = false;
    for (int k = 4; k <= 10; ++k) {
      any = any || Ck(k).Value() == 1;
      Ck(k).SetValue(0);
    }
    if (any) shell::ShowMsg(kChartsNotByMail, 3, 0);
  }
}

// ---- the run

void ReportFrm::setRunning(bool running) {
  // Locks the controls that could disturb a run, since events are still processed while it goes
  // on. Every call with true needs one with false afterwards, or the screen and menus stay locked.
  running_ = running;
  shellGlobals().IsBusy = static_cast<std::int16_t>(running ? -1 : 0);
  enableMenu("File", !running);
  enableMenu("Help", !running);
  shell::mainWindow().MainPic.SetEnabled(!running);
  for (forms::Control* c : {static_cast<forms::Control*>(&CmdPrint), static_cast<forms::Control*>(&CmdPrinter),
                            static_cast<forms::Control*>(&CmdHelp), static_cast<forms::Control*>(&DateTxt)}) {
    c->SetEnabled(!running);
  }
  for (int f = 1; f <= 4; ++f) Fr(f).SetEnabled(!running);
  CmdCancel.SetCaption(running ? "&Abort" : "E&xit");
  // The button that started the run has just been disabled, so the focus moves to Abort.
  if (running) CmdCancel.SetFocus();
}

bool ReportFrm::SelectBudgetPrinter() {
  // Chosen once per run: the later reports of the run go to the same printer.
  if (printer_) return true;
  shell::ConfigRecord& config = shellGlobals().Config;
  std::string name = rtrimText(config.text(shell::CfgText::ReportPrinter));
  const std::vector<std::string> installed = print::installedPrinters();
  // An empty setting is not in the list either and is replaced in the same way. Without any
  // installed printer the name is left alone.
  if (name != "DEFAULT PRINTER" && !installed.empty() &&
      std::find(installed.begin(), installed.end(), name) == installed.end()) {
    // A printer no longer installed: the current one takes its place in both settings.
    name = print::defaultPrinterName().empty() ? installed.front() : print::defaultPrinterName();
    config.setText(shell::CfgText::FormsPrinter, name);
    config.setText(shell::CfgText::ReportPrinter, name);
    shell::SaveConfig();
  }
  prn::PrintState& s = prn::printState();
  // The device of an earlier run is given up before a new one is opened.
  prn::releaseDevice();
  print::PageSetup setup;
  const int bin = config.integer(shell::CfgInt::ReportBin);
  setup.paperSource = bin == 0 ? 7 : bin;
  std::unique_ptr<print::PrintSurface> device;
  // The default printer opens without a question, while a named one shows the print dialog first.
  if (name.empty() || name == "DEFAULT PRINTER") {
    device = s.backend.openDefault(setup);
  } else {
    device = s.backend.openNamed(name, setup);
    if (device) {
      const QString title = QStringLiteral("KVBUDGET Reports: Click 'OK' to begin printing");
      dialogs::DialogRequest request;
      request.kind = dialogs::DialogKind::Print;
      request.title = title;
      request.text = forms::toQt(name);
      const dialogs::DialogResult r = dialogs::presentDialog(request, [&] {
        const int chosen = s.backend.runDialog(*device, &shell::mainWindow(), title, 1);
        return dialogs::DialogResult{chosen > 0 ? 1 : 0, QString::number(chosen)};
      });
      // Cancelling the dialog returns quietly; PrepareReportOutput then marks the run as aborted.
      if (r.code != 1) return false;
    }
  }
  if (!device) {
    shell::ShowMsg(printerErrorText(482), 3, 1);
    return false;
  }
  // The run prints each copy itself.
  device->setCopies(1);
  // The shared print state takes over ownership and printer_ only points to the device, so it must
  // be cleared before the device is released.
  s.device = std::move(device);
  s.deviceName = s.device->deviceName();
  printer_ = s.device.get();
  return true;
}

// Directs out_ to the place where the next report goes, opening it if need be. On false the run is
// already marked as aborted and the report must not be drawn.
bool ReportFrm::PrepareReportOutput(int kind) {
  if (output() == Output::Printer) {
    if (!SelectBudgetPrinter()) {
      out_.AbortPrint = -1;
      return false;
    }
    // A document left open by the previous report is continued, which is how a fax run gathers its
    // reports into one.
    if (!documentOpen_) {
      if (!printer_->beginDocument("KVBUDGET Report") || !printer_->beginPage()) {
        shell::ShowMsg(printerErrorText(482), 3, 1);
        out_.AbortPrint = -1;
        return false;
      }
      documentOpen_ = true;
    }
    out_.usePrinter(*printer_, kind);
    return true;
  }
  // Off the printer, charts are drawn on a new picture in the viewer, while the statements go to
  // the text.
  if (kind >= 4) {
    ViewFrm& v = viewer();
    out_.PictureGrown = [&v](int height) { v.SetPictureHeight(height); };
    out_.usePicture(v.NewChart());
    return true;
  }
  // The text is cleared only once per run, so several statements follow each other in it.
  if (!textOpen_) {
    out_.text.clear();
    textOpen_ = true;
  }
  out_.useText();
  return true;
}

// The box number also tells the annual statement which of its forms to print and the line chart
// which series to draw, so renumbering the boxes would change the reports.
void ReportFrm::runReport(int box, const StatementRun& run) {
  const BudgetTables& t = program_.tables;
  switch (box) {
    case 0: PrintBudgetStatement(out_, t, run); break;
    case 1:
    case 2:
    case 3: PrintAnnualStatement(out_, t, run, box); break;
    case 4: PrintPieChart(out_, t, run, ChartKind::Income); break;
    case 5: PrintPieChart(out_, t, run, ChartKind::Expenses); break;
    case 6: PrintBarChart(out_, t, run, ChartKind::Income); break;
    case 7: PrintBarChart(out_, t, run, ChartKind::Expenses); break;
    default: PrintLineChart(out_, t, run, box); break;
  }
}

bool ReportFrm::writeTextFile() {
  const std::string& text = out_.text.text();
  const std::string path = shell::textReportPath(shellGlobals().DataPath);
  // The result is tested as an error: it is true when the write failed. The false returned then
  // makes the run count as aborted, so the viewer is not opened on it.
  if (const FileError err = atomicRewrite(path, ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    shell::ShowMsg("Error opening TEMP.TXT. " + std::to_string(err.number()) + " - " + err.text, 3, 2);
    return false;
  }
  return true;
}

void ReportFrm::ReportRun() {
  shell::ReportOutputState& mail = shell::reportOutput();
  // Must come before events are processed, or a second click on the print button could start a run
  // inside this one.
  setRunning(true);
  QCoreApplication::processEvents();
  // Clears what an earlier run left behind, above all printer_, which would otherwise make
  // SelectBudgetPrinter skip the choice.
  out_.AbortPrint = 0;
  mail.AbortPrint = 0;
  printer_ = nullptr;
  documentOpen_ = false;
  textOpen_ = false;
  bool anyTicked = false;
  // With nothing ticked the whole middle part is skipped, and the screen is simply unlocked again.
  for (int i = 0; i < kReports; ++i) anyTicked = anyTicked || Ck(i).Value() == 1;
  const Output where = output();
  bool lastWasChart = false;
  std::vector<Slots> comparison;
  if (anyTicked) {
    MsgLbl.SetCaption("Reading Data ... ");
    out_.Progress = [this](const std::string& text) {
      MsgLbl.SetCaption(text);
      QCoreApplication::processEvents();
    };
    // Called while a report is being made: it lets a click on Abort through and copies an abort
    // raised on the shell's side to the report output.
    out_.PendingEvents = [this] {
      QCoreApplication::processEvents();
      if (shell::reportOutput().AbortPrint != 0) out_.AbortPrint = -1;
    };
    out_.Message = [](const std::string& text, int size) { shell::ShowMsg(text, 3, size, 1, true); };
    mail.Progress = [this](double, const std::string& caption) {
      if (!caption.empty()) MsgLbl.SetCaption(caption);
      QCoreApplication::processEvents();
    };
    int copies = 1;
    if (where == Output::Mail) {
      shell::StartMailReport("KVBUDGET REPORT");
      if (mail.AbortPrint != 0) out_.AbortPrint = -1;
    } else if (where == Output::Printer) {
      copies = copiesFromBox(CopyTxt.Text());
    }
    // A viewer still open from an earlier run is closed before its text or picture is replaced.
    if (where != Output::Printer && viewer_ && viewer_->Loaded()) viewer_->Unload();
    BudgetTables& t = program_.tables;
    BudgetCfg cfg = program_.cfg();
    const int periods = cfg.periodsPerYear();
    if (out_.AbortPrint == 0) {
      if (Prior.Value()) {
        // The prior year is loaded into a copy, so the current year's tables stay as they are for
        // the reports.
        BudgetTables prior = t;
        const BudgetLoad load = loadPriorYear(shellGlobals().DataPath, prior, periods, false);
        // Only damaged data stops the run.
        if (load.outcome == BudgetLoad::Outcome::Damaged) {
          shell::DataFileError(load.damaged);
          out_.AbortPrint = -1;
        }
        comparison = prior.ComparisonRows;
      } else {
        // Indexed by ledger row like the tables, with rows before the first income row left at
        // zero.
        comparison.assign(static_cast<std::size_t>(t.RowCount + 1), Slots{});
        for (int r = t.FirstIncomeRow; t.FirstIncomeRow > 0 && r <= t.RowCount; ++r) {
          comparison[static_cast<std::size_t>(r)] = t.BudgetRows[static_cast<std::size_t>(r)].Slot;
        }
      }
      // The charts index this by row without checking its length, so it must reach RowCount
      // whatever was loaded.
      comparison.resize(static_cast<std::size_t>(t.RowCount + 1), Slots{});
    }
    shell::ConfigRecord& config = shellGlobals().Config;
    // The box asks for black and white, so a tick turns colour off.
    out_.ColourOn = Ck(kColourBox).Value() != 1;
    out_.settings.fontName = rtrimText(config.text(shell::CfgText::ReportFontName));
    out_.settings.fontSize = std::max<int>(4, config.integer(shell::CfgInt::ReportFontSize));
    out_.settings.bold = config.integer(shell::CfgInt::ReportBold) != 0;
    out_.settings.italic = config.integer(shell::CfgInt::ReportItalic) != 0;
    out_.settings.topMarginHalfLines = config.integer(shell::CfgInt::TopMarginHalfLines);
    out_.settings.footer = cfg.footer();
    out_.settings.today = Clock();
    out_.settings.dateFmt = shellGlobals().DateFmt;
    StatementRun run;
    // The run only points to this local vector, which stays alive until ReportRun ends.
    run.comparison = &comparison;
    run.budgeted = !Prior.Value();
    // The list counts from 0 but the period slots from 1.
    run.selectedPeriod = MList.ListIndex() + 1;
    run.periods = periods;
    run.firstPeriodMonth = cfg.firstPeriodMonth();
    run.showPercent = Ck(kPercentBox).Value() == 1;
    run.includeZeroBalances = cfg.integer(cfg_at::IncludeZeroBalances) != 0;
    run.includeOther = cfg.integer(cfg_at::IncludeOtherInTotals) != 0;
    run.company = cfg.text(cfg_at::CompanyName, 32);
    run.dateText = DateTxt.Text();
    run.periodName = SelectedPeriodName();
    run.copies = copies;
    run.line = {std::max(0, CoaLst.ListIndex()), CoaLst.Text()};
    const bool fax = where == Output::Printer && isFaxPrinter(config.text(shell::CfgText::ReportPrinter));
    bool firstPrinted = true;
    // Reports come out in box order, and an abort is noticed between any two of them.
    for (int box = 0; box < kReports && out_.AbortPrint == 0; ++box) {
      if (Ck(box).Value() != 1) continue;
      lastWasChart = box >= 4;
      run.caption = box == 0 ? "" : Ck(box).Caption();
      // Within the shared fax document each further report needs a new page. With two boxes ticked
      // a fax gets one document, while another printer gets two jobs.
      if (fax && !firstPrinted && documentOpen_) out_.NextPrinterPage();
      if (!PrepareReportOutput(box)) break;
      firstPrinted = false;
      runReport(box, run);
      if (out_.AbortPrint != 0) break;
      if (where == Output::Printer && !fax) {
        out_.EndPrintJob();
        // Makes the next report open a document of its own.
        documentOpen_ = false;
      }
    }
    // Reached with a document still open after a fax run or after an abort; an aborted one is
    // dropped instead of finished.
    if (where == Output::Printer && documentOpen_) {
      if (out_.AbortPrint != 0) {
        printer_->abortDocument();
      } else {
        out_.EndPrintJob();
      }
      documentOpen_ = false;
    }
    // Written once, after the last statement, and only if nothing was aborted. A failed write
    // counts as an abort, so it must come before the flag is handed to the mail side.
    if (textOpen_ && out_.AbortPrint == 0 && !writeTextFile()) out_.AbortPrint = -1;
    if (where == Output::Mail) {
      mail.AbortPrint = out_.AbortPrint;
      shell::EndMailReport();
    }
    out_.Progress = nullptr;
    out_.PendingEvents = nullptr;
    // This callback holds a pointer to the form but sits in shared state that can outlive it, so
    // it may not stay set.
    mail.Progress = nullptr;
  }
  MsgLbl.SetCaption("");
  // Each run starts from a fresh choice, so the ticks are cleared even after an abort.
  for (int i = 0; i < kReports; ++i) Ck(i).SetValue(0);
  setRunning(false);
  QCoreApplication::processEvents();
  if (Ck(0).Visible()) Ck(0).SetFocus();
  // The pointer is dropped before the device it points to.
  printer_ = nullptr;
  prn::releaseDevice();
  // The viewer opens only for a complete run to screen that has something to show: a chart, or
  // text of more than one line.
  const bool show = where == Output::Screen && anyTicked && out_.AbortPrint == 0 &&
                    (lastWasChart || out_.text.ReportLineCount > 1);
  if (show) {
    ViewFrm& v = viewer();
    // The viewer is told what to show before it opens: the kind of report, the text file and where
    // its lines begin.
    v.ChartReport = lastWasChart;
    v.TextPath = shell::textReportPath(shellGlobals().DataPath);
    v.LineOffsets = out_.text.LineOffsets;
    v.ReportLineCount = out_.text.ReportLineCount;
    v.Show();
  }
  // Reset last, because the decision to open the viewer still needs the flag.
  out_.AbortPrint = 0;
  mail.AbortPrint = 0;
}

}  // namespace brisko::budget
