/*
 * Sends report lines either to the print engine or into a text file that is later viewed or
 * mailed, with ToPrinter choosing the branch. Both ways share one state object: for the text file,
 * twip positions become columns of ReportLine, and PrintNewLines writes that line out and begins
 * the next. A run calls OpenReportOutput, then StartReportPart and EndReportPart around each
 * report, then FinishReportRun, which closes the text file before mailing it. A failed or
 * cancelled step sets AbortPrint, which later steps test. Nothing here sets it back, so a run has
 * to begin with AbortPrint at 0.
 */
#include "shell/report_output.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/viewer/report_text.h"
#include "library/viewer/report_viewer.h"
#include "library/dialogs/message_box.h"
#include "library/mail/dial_up_connect.h"
#include "library/mail/mail_send.h"
#include "platform/forms/text_box.h"
#include "platform/print/printer_catalog.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/data_file_name.h"
#include "runtime/file_error.h"
#include "runtime/number_format.h"
#include "runtime/regular_file.h"
#include "shell/config_screen.h"
#include "shell/mail_commands.h"
#include "shell/messages.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

std::string trimmed(const std::string& s) {
  std::size_t b = 0;
  while (b < s.size() && s[b] == ' ') ++b;
  return rtrimText(std::string_view(s).substr(b));
}

// Falls back to 130 for a zero or negative setting, so the divisions by this width always have a
// positive divisor.
std::int32_t twipsPerCol() {
  const std::int16_t t = shellGlobals().TwipsPerCol;
  return t > 0 ? t : 130;
}

std::int32_t textLeftMargin() {
  const ShellGlobals& g = shellGlobals();
  return g.Params ? g.Params->reportTextLeftTwips : 720;
}

std::int32_t startReportPage() {
  ConfigRecord& cfg = shellGlobals().Config;
  std::string face = rtrimText(cfg.text(CfgText::ReportFontName));
  return PRNSTARTPAGE(face, cfg.integer(CfgInt::ReportFontSize), 0, cfg.integer(CfgInt::ReportBold),
                      cfg.integer(CfgInt::ReportItalic), 0, 0, 0);
}

void showOpenError(const FileError& err) {
  ShowMsg("Error opening TEMP.TXT. " + std::to_string(err.number()) + " - " + err.text, 3, 2);
}

// Filled blocks over a text box, one for each character of its maximum length, in the
// selection colour; it follows the box's size and lets clicks through.
class ProgressBlocks : public QWidget {
 public:
  // progressBlocksOf finds the overlay by this object name and casts the result without a type
  // check, so no other direct child of the box may carry it.
  static constexpr const char* kName = "ProgressBlocks";

  // The box becomes the Qt parent and deletes the overlay with itself, so no pointer to it has to
  // be kept. The explicit show() is needed because a child added to a widget that is already
  // visible stays hidden.
  explicit ProgressBlocks(QWidget* box) : QWidget(box) {
    setObjectName(QString::fromLatin1(kName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    box->installEventFilter(this);
    setGeometry(box->rect());
    show();
  }
  int blocks() const { return blocks_; }
  void setBlocks(int blocks, int full) {
    blocks_ = blocks;
    // At least 1, because paintEvent divides by it.
    full_ = full > 0 ? full : 1;
    update();
  }

 protected:
  // Returns false even for the resize it acts on, so the box still receives all its own events.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect area = rect().adjusted(3, 3, -3, -3);
    const double step = static_cast<double>(area.width()) / full_;
    for (int i = 0; i < blocks_ && i < full_; ++i) {
      // Both edges are rounded from i * step, so rounding errors do not add up along the bar. With
      // an area 100 pixels wide and 10 blocks the step is 10: block 0 covers pixels 0 to 8 and
      // pixel 9 stays blank as the gap. When blocks get too narrow for a gap, std::max below keeps
      // each at least one pixel wide.
      const int left = area.left() + static_cast<int>(std::lround(i * step));
      const int right = area.left() + static_cast<int>(std::lround((i + 1) * step)) - 2;
      painter.fillRect(QRect(QPoint(left, area.top()), QPoint(std::max(left, right), area.bottom())),
                       palette().color(QPalette::Highlight));
    }
  }

 private:
  int blocks_ = 0;
  int full_ = 1;
};

// Null while the box has no window or no blocks have been drawn on it yet.
ProgressBlocks* progressBlocksOf(const forms::TextBox& bar) {
  if (!bar.hWnd()) return nullptr;
  // Only this file makes a child of that name.
  return static_cast<ProgressBlocks*>(
      bar.hWnd()->findChild<QWidget*>(QString::fromLatin1(ProgressBlocks::kName), Qt::FindDirectChildrenOnly));
}

}  // namespace

bool ReportToPrinter() { return reportOutput().ToPrinter != 0; }
bool ReportAborted() { return reportOutput().AbortPrint != 0; }
// Only raises the flag; the run goes on until its code next tests AbortPrint.
void AbortReportRun() { reportOutput().AbortPrint = -1; }

ReportOutputState& reportOutput() {
  static ReportOutputState state;
  return state;
}

std::string textReportPath(const std::string& dataPath) { return findDataFile(dataPath, "Temp.Txt"); }

bool OpenTextReport() {
  ReportOutputState& out = reportOutput();
  out.ReportLineCount = 0;
  out.ReportLine.clear();
  // An ofstream that is still open refuses a second open, so a file left over from an earlier run
  // is closed first.
  if (out.TextFile.is_open()) out.TextFile.close();
  out.TextPath = textReportPath(shellGlobals().DataPath);
  // Cleared so that an older error is not reported for this open; if the failed open leaves it at
  // 0, EACCES stands in below.
  errno = 0;
  // Binary, because PrintNewLines writes the CR and LF itself and a text-mode stream could
  // translate the LF again.
  out.TextFile.open(out.TextPath, std::ios::binary | std::ios::trunc);
  const bool ok = out.TextFile.is_open();
  if (!ok) {
    // An open for output creates the file, so a name that is not found is a folder that is not.
    const int err = errno ? errno : EACCES;
    showOpenError(err == ENOENT ? FileError{FileErrc::PathNotFound, std::strerror(err)} : fileErrorFromErrno(err));
    out.AbortPrint = -1;
  }
  // The text file's counterpart of the width StartPrintJob measures on paper: at 130 twips a
  // column it is 261.
  out.TwoCharWidth = 2 * twipsPerCol() + 1;
  return ok;
}

// A file that is already closed counts as success, so a second call does no harm.
bool CloseTextReport() {
  ReportOutputState& out = reportOutput();
  if (!out.TextFile.is_open()) return true;
  // Lines may still sit in the stream's buffer, and a full disk can show up only when they are
  // flushed, so the state is read after this.
  out.TextFile.flush();
  const bool ok = static_cast<bool>(out.TextFile);
  out.TextFile.close();
  if (!ok) {
    // A report cut short on a full disk must not be shown as if it were whole.
    showOpenError(fileErrorFromErrno(ENOSPC));
    out.AbortPrint = -1;
  }
  return ok;
}

// The order matters: the document comes before its page, and "00" is measured last, once the page
// has been started with the chosen font. When startDocument is false the title is not used and
// only a new page begins.
std::int16_t StartPrintJob(const std::string& title, bool useReportFont, bool startDocument) {
  if (startDocument) {
    std::string doc = trimmed(title);
    if (PRNSTARTDOC(doc) != 1) return 0;
  }
  ConfigRecord& cfg = shellGlobals().Config;
  std::string face;
  std::int32_t size = 0, bold = 0, italic = 0;
  if (useReportFont) {
    face = rtrimText(cfg.text(CfgText::ReportFontName));
    size = cfg.integer(CfgInt::ReportFontSize);
    bold = cfg.integer(CfgInt::ReportBold);
    italic = cfg.integer(CfgInt::ReportItalic);
  } else {
    face = rtrimText(cfg.text(CfgText::FormsFontName));
    size = cfg.integer(CfgInt::FormsFontSize);
    bold = cfg.integer(CfgInt::FormsBold);
    italic = cfg.integer(CfgInt::FormsItalic);
  }
  if (PRNSTARTPAGE(face, size, 0, bold, italic, 0, 0, 0) != 1) return 0;
  PRNPREPARE();
  std::string twoDigits = "00";
  reportOutput().TwoCharWidth = PRNTWPTEXTWIDTH(twoDigits);
  return -1;
}

// For the printer, rightEdge and RuleWidth are left alone here; StartReportPart fills them once
// the first page exists.
bool OpenReportOutput(QWidget* owner, bool toPrinter, const std::string& title, const std::string& mailSubject,
                      std::int32_t& copies, std::int32_t& rightEdge) {
  ShellGlobals& g = shellGlobals();
  ReportOutputState& out = reportOutput();
  copies = 1;
  out.ToPrinter = toPrinter ? -1 : 0;
  if (toPrinter) {
    std::string printer = ResolvePrinterName(g.Config.text(CfgText::ReportPrinter));
    std::string job = title;
    if (PRNSELECT(owner, printer, copies, 1, 0, job, g.Config.integer(CfgInt::ReportBin)) != 1) {
      out.AbortPrint = -1;
    } else {
      // The run repeats the report for each copy itself, so leaving 3 copies set on the device as
      // well would give 9.
      prn::setDeviceCopies(1);
    }
    if (copies < 1) copies = 1;
    return out.AbortPrint == 0;
  }
  // Asked before the file is opened, so cancelling the mail settings leaves the previous Temp.Txt
  // in place.
  if (!mailSubject.empty()) StartMailReport(mailSubject);
  if (out.AbortPrint == 0) OpenTextReport();
  rightEdge = 11600;
  // At 130 twips a column this is (261 + 10880) / 130, a rule of 85 characters.
  out.RuleWidth = (out.TwoCharWidth + 10880) / twipsPerCol();
  return out.AbortPrint == 0;
}

// jobStarted turns true only after a page has really started, and FinishReportRun relies on it to
// know whether an aborted run may have a page to end. For the text file it stays as it was.
bool StartReportPart(bool& jobStarted, const std::string& title, std::int32_t& rightEdge) {
  ReportOutputState& out = reportOutput();
  if (!ReportToPrinter()) return true;
  if (StartPrintJob(jobStarted ? "" : title, true, !jobStarted) != -1) {
    out.AbortPrint = -1;
    return false;
  }
  if (!jobStarted) PRNSETBORDER(out.RuleWidth, rightEdge);
  jobStarted = true;
  return true;
}

void EndReportPart() {
  if (!ReportToPrinter()) {
    PrintNewLines(1);
  } else if (PRNENDPAGE() != 1) {
    reportOutput().AbortPrint = -1;
  }
}

void FinishReportRun(bool jobStarted, bool toMail) {
  ReportOutputState& out = reportOutput();
  if (ReportToPrinter()) {
    if (out.AbortPrint != 0 && jobStarted) PRNENDPAGE();
    PRNENDDOC();
    return;
  }
  // Closing comes first because MailTextReport reads the file back from disk. If closing fails,
  // AbortPrint makes EndMailReport give the message up instead of sending part of a report.
  if (!CloseTextReport()) out.AbortPrint = -1;
  if (toMail) EndMailReport();
}

void PrintAt(std::int32_t x, const std::string& text) {
  if (ReportToPrinter()) {
    std::string t = text;
    PRNPRINTTEXT(x, 0, t, 0, 0, shellGlobals().ProgramId);
    return;
  }
  std::string& line = reportOutput().ReportLine;
  // With a left margin of 720 and 130 twips a column, x = 2410 gives 1690 / 130, column 13.
  // Positions left of the margin fall into column 0.
  std::int32_t c = (x - textLeftMargin()) / twipsPerCol();
  if (c < 0) c = 0;
  const auto col = static_cast<std::size_t>(c);
  // Text that reaches past the column is cut, with one blank to keep the two apart; a line that
  // ends exactly at the column keeps every character and gets the blank after it.
  if (line.size() < col || (line.size() == col && (line.empty() || line.back() == ' '))) {
    line.resize(col, ' ');
    line += text;
  } else if (line.size() == col) {
    line += ' ';
    line += text;
  } else {
    line.resize(col);
    line += ' ';
    line += text;
  }
}

// The text version counts on two decimals: "1,234.56" has 8 characters and starts 5 columns left
// of x, which puts its point, at index 5, in the column of x.
void PrintRight(std::int32_t x, const std::string& text) {
  if (ReportToPrinter()) {
    std::string t = text;
    PRNPRINTTEXT(x, 0, t, 0, 3, shellGlobals().ProgramId);
    return;
  }
  PrintAt(x - (static_cast<std::int32_t>(text.size()) - 3) * twipsPerCol(), text);
}

void PrintAmount(std::int32_t x, Currency amount) {
  std::string s = formatNumber(amount, shellGlobals().AmountFmt);
  if (ReportToPrinter()) {
    PRNPRINTTEXT(x, 0, s, 0, 3, shellGlobals().ProgramId);
    return;
  }
  // Only ever appends, unlike PrintAt, so text already on the line is not cut to make room for a
  // figure.
  std::string& line = reportOutput().ReportLine;
  std::int16_t pad =
      PADTOFILESTR(shellGlobals().ProgramId, x, twipsPerCol(), static_cast<std::int32_t>(s.size()),
                   static_cast<std::int32_t>(line.size()), amount.raw() < 0 ? -1 : 0);
  // An amount too wide for its column moves right rather than run into the text before it.
  if (pad == 0 && !line.empty() && line.back() != ' ') pad = 1;
  line.append(static_cast<std::size_t>(pad), ' ');
  line += s;
}

void PrintCentered(const std::string& text) {
  std::string s = trimmed(text);
  if (ReportToPrinter()) {
    PRNPRINTTEXT(0, 0, s, 0, 2, shellGlobals().ProgramId);
  } else {
    // The text page is taken as 96 columns wide: a title of 20 characters gets 38 blanks before
    // it, and one of 96 or more starts without any.
    const std::size_t blanks = s.size() < 96 ? (96 - s.size()) / 2 : 0;
    PrintAt(720, std::string(blanks, ' ') + s);
  }
  PrintNewLines(1);
}

void PrintRule() {
  const std::int32_t width = reportOutput().RuleWidth;
  if (ReportToPrinter()) {
    PRNPRINTLINE(0, 0, width, 0);
  } else {
    // The width is kept from going below 0 because a negative one would turn into a huge unsigned
    // length.
    PrintAt(720, std::string(static_cast<std::size_t>(std::max(width, 0)), '='));
    PrintNewLines(1);
  }
  PrintNewLines(1);
}

// For the text file this is the only place where ReportLine is written, so text not followed by a
// new line never reaches the file. PrintNewLines(3) ends the pending line and adds two empty ones.
// Lines are counted even if the file is not open.
void PrintNewLines(int n) {
  if (ReportToPrinter()) {
    PRNINCRLINES(n);
    return;
  }
  ReportOutputState& out = reportOutput();
  for (int i = 0; i < n; ++i) {
    ++out.ReportLineCount;
    if (out.TextFile.is_open()) out.TextFile << out.ReportLine << "\r\n";
    out.ReportLine.clear();
  }
}

// Does not test ToPrinter itself, so callers must be printing. The next page is not started when
// ending the current one fails.
void PrintNewPage() {
  if (PRNENDPAGE() != 1 || startReportPage() != 1) reportOutput().AbortPrint = -1;
}

void SelectReportFont() {
  if (!ReportToPrinter()) return;
  ConfigRecord& cfg = shellGlobals().Config;
  std::string face = rtrimText(cfg.text(CfgText::ReportFontName));
  PRNCHANGEFONT(face, cfg.integer(CfgInt::ReportFontSize), 0, cfg.integer(CfgInt::ReportBold),
                cfg.integer(CfgInt::ReportItalic), 0, 0, 0);
  PRNRESETLINEHEIGHT();
}

// The text file has no pages; the constant 100 keeps a page-break test that asks for fewer lines
// from ever firing.
std::int32_t LinesLeft() { return ReportToPrinter() ? PRNLINESLEFT() : 100; }

bool PageHoldsLines(std::int32_t lines) {
  if (!ReportToPrinter() || PRNLINESLEFT() >= lines) return true;
  ShowMsg("The report font is too large for the page: no line of the report fits below the page's "
          "heading. Choose a smaller font size in Printer Setup.",
          3, 2);
  reportOutput().AbortPrint = -1;
  return false;
}

// A bar of 50 at fraction 0.01 is raised to 0.06 and shows 3 blocks, so a run that has just begun
// is already visible. Halves round to the even number in the default rounding mode: 50 at 0.25 is
// 12.5 and gives 12.
int progressBlocks(int barLength, double fraction) {
  if (fraction < 0.06) fraction = 0.06;
  if (fraction > 1) fraction = 1;
  return static_cast<int>(std::nearbyint(barLength * fraction));
}

void ShowProgress(double fraction, const std::string& caption) {
  if (reportOutput().Progress) reportOutput().Progress(fraction, caption);
}

void DrawProgressBlocks(forms::TextBox& bar, int blocks) {
  if (!bar.hWnd()) return;
  ProgressBlocks* painted = progressBlocksOf(bar);
  // The overlay is made on the first call and reused afterwards; the full length is read from the
  // box again each time.
  if (!painted) painted = new ProgressBlocks(bar.hWnd());
  painted->setBlocks(blocks, bar.MaxLength());
}

int ProgressBlocksShown(const forms::TextBox& bar) {
  const ProgressBlocks* painted = progressBlocksOf(bar);
  return painted ? painted->blocks() : 0;
}

std::string resolvePrinterName(const std::string& name, const std::vector<std::string>& installed) {
  const std::string s = rtrimText(name);
  if (s == "DEFAULT PRINTER") return s;
  for (const std::string& p : installed) {
    // The whole name is compared, case included, before any cutting: 31 characters pass unchanged,
    // while 32 or more are cut to 31.
    if (p == s) return s.size() < 32 ? s : s.substr(0, 31);
  }
  return "";
}

std::string ResolvePrinterName(const std::string& name) {
  return resolvePrinterName(name, print::installedPrinters());
}

std::vector<std::string> mailBodyPreamble(std::int16_t programId) {
  std::vector<std::string> lines = {
      "* For best viewing set the message's view to the smallest fixed font",
      "* For best printing and for AOL users, paste report into a word processor,",
      "  change the font to courier, and use the smallest margins possible"};
  if (programId == 0) lines.push_back("* Payroll reports may need to be printed in landscape mode");
  lines.push_back("");
  lines.push_back("");
  return lines;
}

void MailTextReport() {
  ReportOutputState& out = reportOutput();
  std::vector<std::uint8_t> raw;
  if (const FileError err = readRegularFile(textReportPath(shellGlobals().DataPath), raw)) {
    showOpenError(err);
    out.AbortPrint = -1;
    return;
  }
  std::istringstream in(std::string(raw.begin(), raw.end()));
  for (std::string line : mailBodyPreamble(shellGlobals().ProgramId)) EMAILPRINTTEXT(line);
  std::int32_t sent = 0;
  for (std::string line; std::getline(in, line);) {
    // getline takes off only the LF, and the file's lines end in CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    EMAILPRINTTEXT(line);
    if (++sent % 10 == 0) {
      // With 250 report lines, the 50th sent gives 0.2; a count of 0 would divide by zero and is
      // shown as complete. AbortPrint is looked at only here, after every tenth line, so a stop
      // can take up to ten more lines to act.
      ShowProgress(out.ReportLineCount > 0 ? static_cast<double>(sent) / out.ReportLineCount : 1, "");
      if (out.AbortPrint != 0) return;
    }
  }
  ShowProgress(1, "");
}

void StartMailReport(const std::string& subject) {
  ReportOutputState& out = reportOutput();
  ConfigRecord& cfg = shellGlobals().Config;
  ShowProgress(0.01, "Connecting to Mail Server");
  std::string yourName = trimText(cfg.companyName());
  const ProgramKind kind = cfg.kind();
  // Only these two program kinds fall back to the second text; for the others a blank name goes to
  // the dialog as it is.
  if (yourName.empty() && (kind == ProgramKind::Payables || kind == ProgramKind::Payroll)) {
    yourName = trimText(getText(cfg.raw(), 32, 32));
  }
  // Cleared before the dialog, so that EndMailReport cannot hang up on an answer left from an
  // earlier run.
  out.MailDialled = 0;
  if (!AskMailSettings(subject, yourName)) {
    out.AbortPrint = -1;
    return;
  }
  out.ToPrinter = 0;
  out.ToMail = -1;
  SaveConfig();
}

// Each stage runs only while AbortPrint is still 0, so the first failure skips the remaining ones
// and leads to EMAILABORT. The clean-up at the end runs in either case.
void EndMailReport() {
  ReportOutputState& out = reportOutput();
  const ShellGlobals& g = shellGlobals();
  if (out.AbortPrint == 0) {
    ShowProgress(0.01, "Connecting to Mail Server");
    if (g.Config.integer(CfgInt::ConnectionIndex) >= 1) {
      out.MailDialled = EMAILCONNECT();
      // An answer of 0 stops the run. Only 1 leads to the hang-up at the end; other values go on
      // but leave the connection alone.
      if (out.MailDialled == 0) out.AbortPrint = -1;
    }
  }
  if (out.AbortPrint == 0) {
    ShowProgress(0.5, "");
    std::string folder = g.DataPath;
    if (EMAILSTART(folder) != 1) out.AbortPrint = -1;
  }
  if (out.AbortPrint == 0) {
    ShowProgress(1, "");
    std::string to = g.Config.recentTo(0);
    std::string mailer = g.ClientName;
    std::string noName;
    if (EMAILHEADER(to, g.ProgramId, mailer, noName, 0) != 1) out.AbortPrint = -1;
  }
  if (out.AbortPrint == 0) {
    ShowProgress(0.01, "Sending Report(s)");
    MailTextReport();
  }
  // Tested again because MailTextReport may have stopped partway, and a partly filled message must
  // not be sent.
  if (out.AbortPrint == 0) {
    EMAILENDBODY();
    EMAILSEND();
    ShowProgress(1, "");
  } else {
    EMAILABORT();
  }
  // A connection the run dialled is ended whether or not the report went out.
  if (out.MailDialled == 1) EMAILHANGUP();
  out.MailDialled = 0;
  out.ToMail = 0;
}

// Call it once the text file is closed, since the viewer is given the folder and not the open
// stream. The line count passed along is that of the last run, which stands until OpenTextReport
// resets it.
void ShowTextReport(QWidget* owner, std::string& printerName) {
  std::string folder = shellGlobals().DataPath;
  std::string unused;
  VIEWREPORT(owner, folder, reportOutput().ReportLineCount, printerName, unused, shellGlobals().ProgramId);
}

}  // namespace brisko::shell
