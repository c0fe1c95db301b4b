/*
 * Sends report lines to the print engine, one job for each copy. The printer is chosen once; each
 * copy then opens a document, starts pages in the report's font and walks down the lines. The
 * place on the page is kept in the engine's shared print state, not here. An engine result other
 * than 1 stops the copy and the copies after it.
 */
#include "library/viewer/report_printing.h"

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"

namespace brisko::viewer {

namespace {

bool startPage(std::int32_t size) {
  std::string face = "Courier New";
  return PRNSTARTPAGE(face, size, 0, 0, 0, 0, 0, 0) == 1;
}

// One copy as one job; false when the printer gave up.
bool printCopy(const std::vector<std::string>& lines, std::int32_t size) {
  std::string doc = "Brisko Report Viewer";
  if (PRNSTARTDOC(doc) != 1 || !startPage(size)) return false;
  PRNPREPARE();
  prn::printState().y = 2 * prn::printState().lineHeight;
  int page = 1;
  for (const std::string& line : lines) {
    std::string text = line;
    PRNPRINTTEXT(0, 0, text, 0, 0, 0);
    PRNINCRLINES(1);
    if (PRNLINESLEFT() < 5) {
      ++page;
      if (PRNENDPAGE() != 1 || !startPage(size)) return false;
      std::string head = " PAGE " + std::to_string(page);
      PRNPRINTTEXT(0, 0, head, 0, 0, 0);
      PRNINCRLINES(2);
    }
  }
  if (PRNENDPAGE() != 1) return false;
  prn::endJob();
  return true;
}

}  // namespace

void printReportLines(const std::vector<std::string>& lines, QWidget* owner,
                      const std::string& printerName, std::int32_t programId) {
  const bool payroll = programId == 0;
  std::string printer = printerName;
  // An all-blank name gives npos, and npos + 1 is 0, so the whole string is erased.
  printer.erase(printer.find_last_not_of(' ') + 1);
  std::string title;
  std::int32_t copies = 0;
  if (PRNSELECT(owner, printer, copies, payroll ? 2 : 1, 0, title, 7) != 1) return;
  // The copies are printed here one by one; the device must not multiply them again.
  prn::setDeviceCopies(1);
  for (std::int32_t c = 0; c < copies; ++c) {
    if (!printCopy(lines, payroll ? 8 : 10)) return;
  }
  prn::releaseDevice();
}

}  // namespace brisko::viewer
