/*
 * Gathers what a direct-deposit run needs, writes the bank file and can mail it afterwards.
 * Form_Activate fills the boxes from the payroll configuration and leave() puts the routing number
 * back into it, with active_ marking the time between the two. Both create buttons end in DoACH,
 * which checks the boxes, saves the configuration, and asks for a path until the file is written
 * or the user gives up. mailFile comes last and works on a file that already stands in the data
 * folder.
 */
#include "payroll/screens/dd_frm.h"

#include <QtCore/QTime>

#include "library/entry/entry_keys.h"
#include "library/frame/help.h"
#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_attachments.h"
#include "library/mail/mail_send.h"
#include "payroll/entry/paycheck_export.h"
#include "payroll/program/payroll_program.h"
#include "payroll/program/routing_number.h"
#include "payroll/screens/screen_common.h"
#include "platform/forms/key_codes.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"
#include "shell/input_frm.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::shellGlobals;

constexpr int kDDWidth = 4080;
constexpr int kDDHeight = 3165;
constexpr int kTop = 1000;
constexpr const char* kDDTitle = "Direct Deposit Payroll";
constexpr std::int16_t kAchProgramId = 99;

}  // namespace

// A negative count gives an empty string; without the test the cast would turn it into a huge
// unsigned size.
std::string DDFrm::Zeros(int n) { return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), '0'); }

DDFrm::DDFrm(PayrollProgram& program, QWidget* workArea)
    : forms::Form("DDFrm", workArea),
      Lbl(this, "Lbl"),
      RoutingTxt(this, "RoutingTxt"),
      DateTxt(this, "DateTxt"),
      BatchDescTxt(this, "BatchDescTxt"),
      SendCmd(this, "SendCmd"),
      CmdHelp(this, "CmdHelp"),
      CmdExit(this, "CmdExit"),
      program_(program) {
  SetCaption(kDDTitle);
  SetKeyPreview(true);
  const char* captions[] = {"Employer Bank Routing Num.", "Effective Date", "Batch Description"};
  forms::TextBox* boxes[] = {&RoutingTxt, &DateTxt, &BatchDescTxt};
  const int lengths[] = {9, 8, 10};
  for (int i = 0; i < 3; ++i) {
    forms::Label& l = Lbl.Load(i);
    l.SetCaption(captions[i]);
    l.Move(120, 180 + 480 * i, 2640, 255);
    boxes[i]->Move(2820, 135 + 480 * i, 1140, 330);
    boxes[i]->SetMaxLength(lengths[i]);
    boxes[i]->SetTabIndex(i);
  }
  BatchDescTxt.SetText("Payroll");
  forms::CommandButton& create = SendCmd.Load(0);
  create.SetCaption("&Create File");
  create.Move(120, 1620, 1860, 420);
  create.SetDefault(true);
  forms::CommandButton& mail = SendCmd.Load(1);
  mail.SetCaption("Create && &E-Mail File");
  mail.Move(2040, 1620, 1860, 420);
  CmdHelp.SetCaption("&Help");
  CmdHelp.Move(120, 2160, 1860, 420);
  CmdExit.SetCaption("E&xit");
  CmdExit.Move(2040, 2160, 1860, 420);
  CmdExit.SetCancel(true);
  int tab = 3;
  for (forms::Control* c : std::initializer_list<forms::Control*>{&create, &mail, &CmdHelp, &CmdExit}) {
    c->SetTabIndex(tab++);
  }

  // Setting the key to 0 swallows it. With at most nine digits in the box, the largest number,
  // 999999999, fits the 32-bit field it is stored in.
  RoutingTxt.KeyPress = [](int& keyAscii) {
    if (keyAscii != forms::VK_BACK && (keyAscii < '0' || keyAscii > '9')) keyAscii = 0;
  };
  // The pointer is captured by value because the loop variable and the boxes array are gone when
  // the event comes; the box it points to is a member of the form.
  for (forms::TextBox* box : boxes) box->GotFocus = [box] { shell::SelectAll(*box); };
  create.Click = [this] { DoACH(0); };
  mail.Click = [this] { DoACH(1); };
  CmdHelp.Click = [] {
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&shell::mainWindow(), file, 1, 1200);
  };
  CmdExit.Click = [] { shell::ShowScreen(shell::backgroundScreen()); };
}

void DDFrm::Form_Load() {
  shell::SetupChildForm(*this);
  Move((shell::mainWindow().ClientWidth() - kDDWidth) / 2, kTop, kDDWidth, kDDHeight);
}

void DDFrm::Form_Activate() {
  shell::ShellGlobals& g = shellGlobals();
  const PayrollCfgRec& c = program_.cfg();
  g.ActiveScreen = "DD";
  EnableMenuItem("DirectDeposit", false);
  active_ = true;
  // The date is set anew at each activation, two days from today, so a date typed on an earlier
  // visit does not stay.
  DateTxt.SetText(formatDate(today() + 2, g.DateFmt));
  // The integer field drops leading zeros and the mask puts them back: 12345678 shows as
  // 012345678. Zero stands for no number and leaves the box blank.
  RoutingTxt.SetText(c.EmployerRouting == 0 ? std::string() : formatNumber(c.EmployerRouting, Zeros(9)));
  FirstAchCheck = firstAchCheck(program_.store);
  shell::BusyOff();
}

void DDFrm::Form_Deactivate() { leave(); }

// Saves once for each activation: active_ is cleared first, so a further call returns at once. The
// configuration is copied, changed in one field and set back whole, which keeps its other fields
// as they are.
void DDFrm::leave() {
  if (!active_) return;
  active_ = false;
  PayrollCfgRec c = program_.cfg();
  c.EmployerRouting = static_cast<std::int32_t>(val(RoutingTxt.Text()));
  program_.setCfg(c);
  if (const FileError err = program_.SaveConfig()) shell::ShowMsg(saveFailedText(err), 3);
  EnableMenuItem("DirectDeposit", true);
}

void DDFrm::Form_QueryUnload(int& cancel, int unloadMode) { CloseToBackground(cancel, unloadMode); }

void DDFrm::Form_KeyDown(int& keyCode, int /*shift*/) {
  if (keyCode == forms::VK_F10) shell::PopupCalculator(*this);
}

void DDFrm::DoACH(int email) {
  shell::ShellGlobals& g = shellGlobals();
  const std::string routing = RoutingTxt.Text();
  if (!CheckRoutingNumber(routing)) {
    RoutingTxt.SetText("");
    RoutingTxt.SetFocus();
    return;
  }
  PayrollCfgRec c = program_.cfg();
  c.EmployerRouting = static_cast<std::int32_t>(val(routing));
  program_.setCfg(c);
  // The configuration goes to disk before any file is built; if that fails, no checks are touched.
  if (const FileError err = program_.SaveConfig()) {
    shell::ShowMsg(saveFailedText(err), 3);
    return;
  }
  // A bank paid on no date would refuse the file, with the checks already marked.
  const std::optional<DayNumber> effective = shell::dateOfBoxText(DateTxt.Text(), g.DateFmt, today());
  // A blank box is refused here too, whatever dateOfBoxText makes of it.
  if (!effective || trimText(DateTxt.Text()).empty()) {
    DateTxt.SetFocus();
    shell::SelectAll(DateTxt);
    return;
  }

  AchBatch batch;
  batch.routing = routing;
  batch.employerName = c.EmployerName;
  batch.federalId = c.FederalId;
  batch.today = today();
  const QTime now = QTime::currentTime();
  // Minutes since midnight: 14:05 gives 845.
  batch.minutesNow = now.hour() * 60 + now.minute();
  batch.effective = *effective;

  // The description is cut to eight characters: Payroll gives Payroll.ACH, and Bonus June gives
  // Bonus Ju.ACH.
  const std::string base = BatchDescTxt.Text().substr(0, 8) + ".ACH";
  std::string answer;
  DirectDepositRun run;
  for (;;) {
    answer = email == 0 ? program_.AskPath("Enter the path and file name.", g.DataPath + base, 50)
                        : program_.AskPath("Enter the file name.", base, 50);
    if (answer.empty()) return;
    // For mailing, the user gives a bare file name and the file goes to the data folder, where
    // mailFile looks for it under the same name.
    const std::string path = email == 0 ? answer : g.DataPath + answer;
    shell::BusyOn();
    run = runDirectDeposit(program_.store, batch, path, program_.nameParser());
    shell::BusyOff();
    if (!run.error) break;
    // A failure flagged by marksFailed ends the run, as asking for another path would call
    // runDirectDeposit a second time. Other errors are put down to the path and the loop asks
    // again.
    if (run.marksFailed) {
      shell::ShowFileError(run.error);
      return;
    }
    shell::ShowMsg("Invalid path/file name", 3);
  }
  shell::ShowMsg("File created:\n" + std::to_string(run.directDeposits) + " of " + std::to_string(run.checksInRun) +
                     " checks are direct deposits.",
                 3, 2, 1, false, kDDTitle);
  if (email == 1 && run.directDeposits > 0) mailFile(answer);
  shell::ShowScreen(shell::backgroundScreen());
}

void DDFrm::mailFile(const std::string& fileName) {
  shell::ShellGlobals& g = shellGlobals();
  PayrollCfgRec c = program_.cfg();
  std::string yourName = rtrimText(c.EmployerName);
  if (yourName.empty()) yourName = rtrimText(c.TradeName);
  std::string to = c.AchMailTo;
  if (!shell::AskMailSettings("ACH FILE", yourName, &to)) return;
  // The record is read again after the mail dialog, so that setting it back does not undo a
  // setting changed while the dialog was up.
  c = program_.cfg();
  c.AchMailTo = to;
  program_.setCfg(c);
  program_.SaveConfig();
  shell::BusyOn();
  std::int32_t dialled = 0;
  if (c.ConnectionIndex >= 1) dialled = EMAILCONNECT();
  // With ConnectionIndex below 1 nothing is dialled and mailing goes straight on; otherwise
  // EMAILCONNECT must give a result other than zero.
  if (c.ConnectionIndex < 1 || dialled != 0) {
    std::string folder = g.DataPath;
    if (EMAILSTART(folder) == 1) {
      std::string noName;
      if (EMAILHEADER(to, kAchProgramId, yourName, noName, 1) == 1) {
        std::string attachment = g.DataPath + "@@@" + fileName;
        EMAILBIN2MIME(kAchProgramId, attachment, &shell::mainWindow());
      } else {
        EMAILABORT();
      }
    }
  }
  // A line is hung up only when EMAILCONNECT returned 1; dialled is still 0 if no dialling took
  // place.
  if (dialled == 1) EMAILHANGUP();
  shell::BusyOff();
}

}  // namespace brisko::payroll
