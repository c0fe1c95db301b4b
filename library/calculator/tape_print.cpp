/*
 * Prints a calculator tape in columns. printTape chooses the printer and runs printCopy once per
 * copy; printCopy opens a document, starts its pages through startPage and works down each column
 * by moving y in the shared print state. The order matters, because widths and line heights are
 * read only after startPage has set the font. A document or page that fails to start or end gives
 * up that copy and the ones after it.
 */
#include "library/calculator/tape_print.h"

#include <algorithm>

#include "library/calculator/calculator.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "library/print/print_state.h"
#include "runtime/text.h"

namespace brisko::calc {

namespace {

bool startPage(const std::string& font) {
  std::string face = font;
  if (PRNSTARTPAGE(face, 10, 0, 0, 0, 0, 0, 0) != 1) return false;
  PRNPREPARE();
  return true;
}

// Right-aligned at the column's right edge (device units from the printable left).
void printAt(std::int32_t edge, std::string text) {
  text = ltrimText(text);
  PRNPRINTTEXT(prn::twipsAcross(edge), 0, text, 0, 1, 0);
}

bool printCopy(const std::vector<std::string>& tape, std::int64_t balance,
               const std::string& font) {
  std::string doc = "Brisko Calculator Tape";
  if (PRNSTARTDOC(doc) != 1 || !startPage(font)) return false;
  prn::PrintState& s = prn::printState();
  const std::int32_t width = prn::PRNTEXTWIDTH(std::string(25, '8'));
  // With a printable width of 4900 units and 25 eights taking 1250, 4900 / 1250 gives 3 columns. A
  // page narrower than one column still gets one, and a width of 0 is never divided by.
  const std::int32_t columns = width > 0 ? std::max<std::int32_t>(1, s.device->printableWidth() / width) : 1;
  std::int32_t column = 1;
  s.y = 2 * s.lineHeight;
  for (const std::string& line : tape) {
    if (!line.empty()) {
      const std::int32_t edge = column * width;
      printAt(edge, line.substr(1));
      // The first character of a tape line is its operator mark, blank for none. It goes 14
      // characters left of the column's edge: 1250 - 14 * 50 = 550.
      if (line[0] != ' ') {
        std::string mark(1, line[0]);
        PRNPRINTTEXT(prn::twipsAcross(edge - 14 * s.charWidth), 0, mark, 0, 0, 0);
      }
    }
    PRNINCRLINES(1);
    if (PRNLINESLEFT() < 5) {
      if (++column > columns) {
        if (PRNENDPAGE() != 1 || !startPage(font)) return false;
        column = 1;
      }
      s.y = 2 * s.lineHeight;
    }
  }
  // A total leaves three lines at the end of the tape: the rule of "=", the amount and an empty
  // line. The rule is therefore third from the end.
  const bool endsWithTotal =
      tape.size() >= 3 && !tape[tape.size() - 3].empty() && tape[tape.size() - 3].back() == '=';
  if (!endsWithTotal) {
    printAt(column * width, "  " + std::string(12, '='));
    PRNINCRLINES(1);
    printAt(column * width, formatCents(balance));
  }
  if (PRNENDPAGE() != 1) return false;
  prn::endJob();
  return true;
}

}  // namespace

void printTape(QWidget* owner, const std::vector<std::string>& tape, std::int64_t balance,
               const std::string& printer, const std::string& font) {
  std::string name = printer;
  std::string title;
  std::int32_t copies = 0;
  if (PRNSELECT(owner, name, copies, 0, 0, title, 7) != 1) return;
  // Each copy is its own pass over the tape; the device must not multiply them again.
  prn::setDeviceCopies(1);
  for (std::int32_t c = 0; c < copies; ++c) {
    if (!printCopy(tape, balance, font)) break;
  }
  prn::PRNRESTOREFONT();
  prn::releaseDevice();
}

}  // namespace brisko::calc
