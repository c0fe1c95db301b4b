/*
 * Prints a finished reconciliation from the figures in RecPrint and computes no balances itself.
 * printReconciliation settles the printer and the copies, then has printPage lay out the whole
 * report once per copy. The print routines share one current position on the page, so the order of
 * the calls is the layout.
 */
#include "ledger/bank_rec_print.h"

#include "ledger/bank_rec.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::ledger {

namespace {

constexpr std::int32_t kLeft = 720;
constexpr std::int32_t kFigures = 6720;

// The rule's length is counted in characters from the measured width of one "=": at a width of 110
// it takes 11000 / 110 = 100 of them. A width of zero gives no characters instead of a division by
// zero.
void doubleRule() {
  std::string equals = "=";
  const std::int32_t width = PRNTWPTEXTWIDTH(equals);
  PRNPRINTLINE(0, 0, width > 0 ? 11000 / width : 0, 0);
}

void line(const std::string& caption, Currency amount) {
  shell::PrintAt(kLeft, caption);
  shell::PrintAmount(kFigures, amount);
  shell::PrintNewLines(2);
}

// One copy's page or pages; false when the printer gave up.
bool printPage(const RecPrint& rec) {
  shell::ShellGlobals& g = shell::shellGlobals();
  const std::int32_t top = g.Config.integer(shell::CfgInt::TopMarginHalfLines);
  PRNSETTOPLOCATION(top);
  shell::PrintAt(kLeft, "Bank Reconciliation for " + rec.company);
  shell::PrintNewLines(1);
  shell::PrintAt(kLeft, "For Period Ending " + rec.periodEnding);
  shell::PrintNewLines(1);
  doubleRule();
  shell::PrintAt(kLeft, "Balance from Bank Statement:");
  shell::PrintAmount(kFigures, rec.statement);
  shell::PrintNewLines(2);
  shell::PrintAt(kLeft, "Plus Adjustments to Balance:");
  shell::PrintNewLines(1);
  for (std::size_t i = 0; i < rec.adjustments.size(); ++i) {
    // An unused adjustment prints nothing but still takes its line, so the block is five lines
    // high whatever was entered.
    if (rec.adjustments[i] != Currency{} || !rec.descriptions[i].empty()) {
      shell::PrintAt(kLeft, rec.descriptions[i]);
      shell::PrintAmount(5280, rec.adjustments[i]);
    }
    shell::PrintNewLines(1);
  }
  shell::PrintNewLines(1);
  line("Less Outstanding Checks:", rec.outstandingTotal);
  line("Balance Per Bank Reconciliation:", rec.reconciled);
  line("GL Balance for Account: " + rec.account, rec.ledger);
  line(rec.balanceCaption, rec.difference);
  shell::PrintAt(kLeft, "Outstanding Checks:");
  shell::PrintNewLines(1);
  doubleRule();
  const std::int32_t listTop = PRNCURRENTTWPYPOS();
  std::int32_t x = kLeft;
  for (const std::string& text : rec.outstanding) {
    const RecItem item = parseRec(text);
    shell::PrintAt(x, item.reference);
    shell::PrintAt(x + 1440, item.date);
    shell::PrintAmount(x + 4300, item.amount);
    shell::PrintNewLines(1);
    // The first column stands at 720, so when it is full the list goes on at 720 + 6400 = 7120.
    // That is past 4999, so the next time the space runs out the page is ended and x returns to
    // 720.
    if (shell::LinesLeft() < 3) {
      if (x <= 4999) {
        PRNSETYPOS(listTop + PRNGETTWPYOFFSET());
        x += 6400;
      } else {
        if (PRNENDPAGE() != 1 || shell::StartPrintJob("", true, false) != -1) return false;
        PRNSETTOPLOCATION(top);
        x = kLeft;
      }
    }
  }
  return PRNENDPAGE() == 1;
}

}  // namespace

void printReconciliation(QWidget* owner, const RecPrint& rec) {
  shell::ShellGlobals& g = shell::shellGlobals();
  shell::ReportOutputState& out = shell::reportOutput();
  std::string printer = shell::ResolvePrinterName(g.Config.text(shell::CfgText::ReportPrinter));
  std::string title = "KVGL Bank Reconciliation";
  std::int32_t copies = 1;
  if (PRNSELECT(owner, printer, copies, 1, 0, title, g.Config.integer(shell::CfgInt::ReportBin)) != 1) return;
  // Each copy is printed here; the device must not multiply them again.
  prn::setDeviceCopies(1);
  out.ToPrinter = -1;
  for (std::int32_t c = 0; c < copies; ++c) {
    // StartPrintJob answers -1 for success. A failure here or in printPage drops the remaining
    // copies too.
    if (shell::StartPrintJob(title, true, c == 0) != -1) break;
    if (!printPage(rec)) break;
  }
  // A break out of the loop also comes through here, so the flag is reset and the document ended
  // after a failed copy as well.
  out.ToPrinter = 0;
  PRNENDDOC();
}

}  // namespace brisko::ledger
