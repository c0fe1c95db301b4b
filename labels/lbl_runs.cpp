// The main window's runs: printing labels, sending the e-mail, the editors and the printer
// set-up.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>

#include "labels/label_print.h"
#include "labels/lbl_input_box.h"
#include "labels/lbl_main_window.h"
#include "labels/lbl_widgets.h"
#include "labels/mail_run.h"
#include "labels/message_editor.h"
#include "labels/message_text.h"
#include "labels/name_order.h"
#include "labels/names_editor.h"
#include "labels/source_files.h"
#include "library/mail/mail_settings_dialog.h"
#include "library/print/print_job.h"
#include "library/setup/printer_setup_dialog.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/forms/qt_text.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/report_output.h"

namespace brisko::labels {

namespace {

constexpr const char* kPartialSheetWarning = "Using partial sheets is NOT recommended for laser printers!";

// A text as the settings record stores it: cut or padded to its width.
void storeText(std::string& field, const std::string& value, std::size_t width) { field = fixedText(value, width); }

}  // namespace

// Both runs work through to their end inside this call, and any mode other than e-mail prints.
void LabelWindow::PrintSendClick() {
  if (checked(kEmailMode)) MailRun();
  else PrintRun();
}

// Leaves names_ filled and ordered in place, so PrintRun and MailRun hand on the same list. A run
// count of 0 stops here, before the settings are saved or a name is touched.
bool LabelWindow::PrepareRun() {
  if (runCount_ == 0) {
    lblMessage(this, "Nothing to print / send");
    control(kPrintSend)->setFocus();
    return false;
  }
  SaveLabelConfig();
  if (sourceKindOf(sourceEntry()) == SourceKind::Vendors) {
    // Only the Vendors source loads memos here, and the phone box wins if both boxes are checked.
    if (checked(kVendorPhone)) LoadVendorMemos(dataPath_, VendorMemoMode::Phone, names_);
    else if (checked(kVendorAcctMemo)) LoadVendorMemos(dataPath_, VendorMemoMode::AccountMemo, names_);
  }
  if (checked(kSortByZip)) sortNamesByZip(names_);
  return true;
}

// Asks everything first and prints last: the memo, the starting place, then the printer and
// copies. The window is disabled only once no question is left.
void LabelWindow::PrintRun() {
  // The run lets window messages through while it asks and prints: a script waits for its end
  // as a user would, and only answers the run's questions meanwhile.
  const dialogs::UiScriptHold hold;
  if (!PrepareRun()) return;
  LabelPrintJob job;
  job.source = sourceKindOf(sourceEntry());
  job.lines = lineOptions();
  job.type = labelType();
  job.leftMargin = cfg_.LeftMargin;
  job.topMargin = cfg_.TopMargin;
  job.font.face = rtrimText(cfg_.FontFace);
  job.font.size = cfg_.FontSize;
  job.font.bold = cfg_.FontBold != 0;
  job.font.italic = cfg_.FontItalic != 0;
  job.perNameChecked = checked(kPerName);
  job.perNamePosition = ctl<QScrollBar>(kPerNameScroll)->value();

  // The last memo is offered again as the default while the runs stay with Employees and the box
  // checked; any other run that gets this far forgets it.
  if (job.source == SourceKind::Employees && checked(kCommonMemo)) {
    commonMemo_ = ShowInputBox(this, "Enter a memo to appear on each label.", commonMemo_);
  } else {
    commonMemo_.clear();
  }
  job.commonMemo = commonMemo_;

  // A sheet with several labels across can be partly used, so the run asks where to begin: a row
  // when the per-name box is checked, otherwise a position counted from the upper left. An answer
  // that gives no start ends the run with nothing printed.
  if (job.type != LabelType::SingleColumn) {
    std::optional<SheetPosition> start;
    if (job.perNameChecked) {
      start = startRow(static_cast<int>(
          val(ShowInputBox(this, std::string("Select starting row.\n\n") + kPartialSheetWarning, "1"))));
    } else {
      const int columns = labelColumns(job.type);
      const std::string prompt = "Select the position of the first label. 1 is the upper left, " +
                                 std::to_string(columns) + " is the upper right.\n\n" + kPartialSheetWarning;
      start = startPosition(static_cast<int>(val(ShowInputBox(this, prompt, "1"))), job.type);
    }
    if (!start) return;
    job.start = *start;
  }

  std::string printer = shell::ResolvePrinterName(rtrimText(cfg_.PrinterName.substr(0, 31)));
  std::int32_t copies = 1;
  std::string title;
  if (PRNSELECT(this, printer, copies, 1, 0, title, cfg_.PaperBin) == 0) return;
  // The run prints each copy itself.
  prn::setDeviceCopies(1);
  // A count of 0 or less still prints one copy. With the device also left at 3, a choice of 3
  // would come out as 9, hence the 1 set above.
  job.copies = std::max<std::int32_t>(copies, 1);

  LabelPrintResult result;
  {
    // The block ends the busy state before FinishRun: Qt gives no focus to a disabled widget, so
    // the setFocus there needs the window enabled again.
    const BusyWindow busy(this);
    result = printLabelRun(names_, job, [this](const std::string& text) {
      ctl<QLabel>(kCount)->setText(forms::toQt(text));
      letMessagesThrough();
    });
  }
  FinishRun();
  if (!result.aborted && result.textTrimmed) {
    lblMessage(this, "Some of the text was trimmed as to not run over the edge of the labels.");
  }
  control(kPrintSend)->setFocus();
}

// The message is confirmed before the mail settings are asked for. Its text reaches the run
// through EMAIL.TXT, which the editor writes and the code below reads back.
void LabelWindow::MailRun() {
  if (!PrepareRun()) return;
  if (!ShowMessageEditor(this, dataPath_, MessageEditor::Mode::Send)) {
    control(kPrintSend)->setFocus();
    return;
  }
  std::string to = "5";
  // The dialog works on copies of these texts, which reach cfg_ only after a nonzero return.
  // Connection and CarbonCopy are passed straight from cfg_.
  std::string subject = fixedText(cfg_.Subject, 60), yourName = fixedText(cfg_.YourName, 60);
  std::string smtp = fixedText(cfg_.SmtpServer, 60), reply = fixedText(cfg_.ReplyAddress, 40);
  std::string from = fixedText(cfg_.FromAddress, 40), pop3 = fixedText(cfg_.Pop3Server, 60);
  std::string login = fixedText(cfg_.Pop3Login, 40), password = fixedText(cfg_.Pop3Password, 21);
  if (EMAILINIT(this, to, subject, yourName, cfg_.Connection, smtp, reply, from, cfg_.CarbonCopy, pop3, login,
                password) == 0) {
    return;
  }
  MailRunResult result;
  {
    const BusyWindow busy(this);
    storeText(cfg_.Subject, subject, 60);
    storeText(cfg_.YourName, yourName, 60);
    storeText(cfg_.SmtpServer, smtp, 60);
    storeText(cfg_.ReplyAddress, reply, 40);
    storeText(cfg_.FromAddress, from, 40);
    storeText(cfg_.Pop3Server, pop3, 60);
    storeText(cfg_.Pop3Login, login, 40);
    storeText(cfg_.Pop3Password, password, 21);
    // PrepareRun saved the settings before the dialog was shown, so a second save is needed to
    // keep what was entered there.
    SaveLabelConfig();
    ctl<QLabel>(kCount)->setText(QStringLiteral("Connecting to mail server..."));
    letMessagesThrough();

    MailRunJob job;
    job.dataPath = dataPath_;
    job.source = sourceKindOf(sourceEntry());
    job.lines = lineOptions();
    job.sender = {cfg_.YourName, cfg_.ReplyAddress, cfg_.FromAddress};
    job.connection = cfg_.Connection;
    std::vector<std::uint8_t> text;
    readSourceFile(dataPath_, "EMAIL.TXT", text);
    // Splits lines over 70 characters and leaves one empty line at the end: "Hi" CR LF CR LF
    // becomes "Hi" and one empty line. An empty file gives a single empty line.
    job.text = messageBodyLines(std::string(text.begin(), text.end()));
    result = sendMailRun(names_, job, [this](const std::string& s) {
      ctl<QLabel>(kCount)->setText(forms::toQt(s));
      letMessagesThrough();
    });
  }
  FinishRun();
  control(kPrintSend)->setFocus();
}

// Undoes PrepareRun's ZIP sort, judged by the same check box, and sets the count caption again
// because the progress texts were written over it.
void LabelWindow::FinishRun() {
  if (checked(kSortByZip)) sortNamesByCode(names_);
  UpdateCountCaption();
  control(kPrintSend)->setFocus();
}

void LabelWindow::EditMessageClick() {
  ShowMessageEditor(this, dataPath_, MessageEditor::Mode::Edit);
  show();
  control(kEditMessage)->setFocus();
}

void LabelWindow::EnterNamesClick() {
  const FileError e = ShowNamesEditor(this, dataPath_);
  // Held on from the editor's closing: the sources read again below let messages through, and
  // a script's click on this window in that gap would be lost on the disabled controls.
  const dialogs::UiScriptHold hold;
  if (e) lblMessage(this, "KVLBL.DAT could not be written. Error: " + std::to_string(e.number()), dialogs::SystemIcon::Error);
  lastListedFolder_.clear();
  show();
  ListDataSources();
  ApplySelection();
  control(kEnterNames)->setFocus();
}

// The label font's size, bold and italic and the paper bin are handed over from cfg_ itself;
// printer and face travel as trimmed copies and are padded back afterwards. The reports variables
// and halfLines only fill argument places and are dropped.
void LabelWindow::PrinterSetupClick() {
  std::string printer = rtrimText(cfg_.PrinterName), reportsPrinter, face = rtrimText(cfg_.FontFace), reportsFont;
  std::int16_t reportsSize = 0, reportsBold = 0, reportsItalic = 0, halfLines = 0, reportsBin = 0;
  PRNSETUP(this, printer, reportsPrinter, cfg_.FontSize, reportsSize, face, reportsFont, cfg_.FontBold,
           cfg_.FontItalic, reportsBold, reportsItalic, halfLines, 5, cfg_.PaperBin, reportsBin);
  storeText(cfg_.PrinterName, printer, 255);
  storeText(cfg_.FontFace, face, 40);
  SaveLabelConfig();
  control(kPrinterSetup)->setFocus();
}

}  // namespace brisko::labels
