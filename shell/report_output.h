// Report output: every report line goes either to the printer through the print engine
// (ToPrinter -1) or to the report text file Temp.Txt in the data folder (ToPrinter 0), which
// is then shown in the report viewer or mailed. Positions are twips from the page's left
// edge; in the text file they become columns of TwipsPerCol twips after the program's left
// margin. One report run at a time owns this state.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/currency.h"

class QWidget;

namespace brisko::forms {
class TextBox;
}

namespace brisko::shell {

struct ReportOutputState {
  std::int16_t ToPrinter = 0;   // -1 printer, 0 text file
  std::int16_t AbortPrint = 0;  // -1 stops the running report
  std::int16_t ToMail = 0;      // -1 while a run goes to e-mail
  std::int32_t MailDialled = 0;  // EMAILCONNECT's answer in the e-mail run
  std::string ReportLine;       // the text-file line being assembled
  std::int32_t ReportLineCount = 0;
  std::int32_t TwoCharWidth = 0;  // printed width of "00" in twips
  std::int32_t RuleWidth = 0;     // report rule, in characters
  std::ofstream TextFile;
  std::string TextPath;  // the text file of the last OpenTextReport
  // The report screen's progress bar: the blocks to show and a caption ("" keeps the old
  // one). Unset, progress is only counted.
  std::function<void(double fraction, const std::string& caption)> Progress;
};

ReportOutputState& reportOutput();

// The run prints (else it writes Temp.Txt); the run was stopped; stop it.
bool ReportToPrinter();
bool ReportAborted();
void AbortReportRun();

// Opens (replaces) Temp.Txt; a failure is shown and sets AbortPrint. False on failure.
bool OpenTextReport();
// Closes the text file; false when a line could not be written (the message is shown).
bool CloseTextReport();
// The path the text file is written to: an existing report file of any case, else Temp.Txt.
std::string textReportPath(const std::string& dataPath);

// Starts the document (when asked) and its first page in the report or forms font of the
// configuration; -1 when both started, 0 otherwise.
std::int16_t StartPrintJob(const std::string& title, bool useReportFont, bool startDocument);

void PrintAt(std::int32_t x, const std::string& text);
// An already formatted amount whose decimal point stands at x.
void PrintRight(std::int32_t x, const std::string& text);
// The amount in AmountFmt, decimal point at x; a closing parenthesis stands right of it.
void PrintAmount(std::int32_t x, Currency amount);
// The trimmed text centred on the page, then a new line.
void PrintCentered(const std::string& text);
// A double rule of RuleWidth characters and one blank line.
void PrintRule();
void PrintNewLines(int n);
// Printer only: ends the page and starts the next in the report font; failure aborts.
void PrintNewPage();
// Printer only: the report font again, with the line height and character width a report page
// starts with, for what follows a form drawn in fonts of its own.
void SelectReportFont();
std::int32_t LinesLeft();
// Printer only, after a page's heading: with fewer than `lines` lines left, the report's page
// rule would break the page again before its first line, so the run stops (AbortPrint) with a
// message. False when it stopped.
bool PageHoldsLines(std::int32_t lines);

// Blocks of a progress bar `barLength` long at `fraction` (kept within 0.06 .. 1).
int progressBlocks(int barLength, double fraction);
void ShowProgress(double fraction, const std::string& caption);
// The report screen's progress bar: `blocks` filled blocks across the text box, whose maximum
// length is a full bar. They are painted, as no symbol font of the desktop draws them.
void DrawProgressBlocks(forms::TextBox& bar, int blocks);
// The blocks the bar shows now.
int ProgressBlocksShown(const forms::TextBox& bar);

// The configured printer as PRNSELECT should get it: "DEFAULT PRINTER" unchanged, an
// installed printer (cut to 31 characters), or "" when it is no longer installed.
std::string ResolvePrinterName(const std::string& name);
std::string resolvePrinterName(const std::string& name, const std::vector<std::string>& installed);

// The lines an e-mailed report body starts with, before the report's own lines.
std::vector<std::string> mailBodyPreamble(std::int16_t programId);
// Sends the report text file as the body of the open message: the viewing hints, then its
// lines, with the progress every 10 lines; stops when AbortPrint is set.
void MailTextReport();
// "Send via E-Mail", before the report: the settings dialog with `subject` (your name: company
// line 1, or line 2 when that is blank); cancelled, AbortPrint is set. Otherwise mail mode is
// on, the report goes to the text file and the settings are saved.
void StartMailReport(const std::string& subject);
// After the report, its text file closed: unless the run was aborted, dials when a dial-up
// entry is chosen, sends the text as the body of one message and ends it (a failure sets
// AbortPrint); an aborted run gives the message up. A connection this run dialled is hung up,
// and mail mode ends.
void EndMailReport();

// Opens a report run's output. On the printer (ToPrinter -1): the configured report printer
// through the print dialog with `title`; the copies asked there come back in `copies`, which
// the run makes itself (the device makes one of each). Otherwise (ToPrinter 0) Temp.Txt, with
// the e-mail settings asked first when `mailSubject` is not empty; `rightEdge` and RuleWidth
// are the text file's. False, with AbortPrint set, when the output cannot start.
bool OpenReportOutput(QWidget* owner, bool toPrinter, const std::string& title, const std::string& mailSubject,
                      std::int32_t& copies, std::int32_t& rightEdge);

// A run of several reports on the printer: the first report starts the document `title` and
// gives the rule width and `rightEdge` of the page (PRNSETBORDER); each later report starts a
// new page. False, with AbortPrint set, when the page could not start.
bool StartReportPart(bool& jobStarted, const std::string& title, std::int32_t& rightEdge);
// After each report of a run: the printer's page ends (a failure sets AbortPrint), the text
// file gets one blank line.
void EndReportPart();
// The run's end: the printer's document ends (an aborted run's open page first); the text file
// is closed and, for e-mail, sent or given up.
void FinishReportRun(bool jobStarted, bool toMail);

// The report viewer over the text file just written (the report printer comes back).
void ShowTextReport(QWidget* owner, std::string& printerName);

}  // namespace brisko::shell
