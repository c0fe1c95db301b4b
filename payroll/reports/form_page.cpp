/*
 * Turns form positions into print engine calls: a line number goes to PRNGOLINE, and an x has
 * origin_ added before drawing, except for centred text. FormPage remembers the last font set so
 * that captionNote can put it back and the destructor can tell whether one was set. YearEndForm
 * draws through its own FormPage, with its shift added to the lines. Set the font before measuring
 * or placing text, since widths depend on the font in force.
 */
#include "payroll/reports/form_page.h"

#include <algorithm>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/reports/report_page.h"
#include "payroll/reports/report_run.h"
#include "runtime/number_format.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

FormPage::FormPage(int fromPaperEdge) : origin_(formX(fromPaperEdge)) {}

FormPage::~FormPage() {
  // An empty face_ means font() was never called, so there is nothing to put back.
  if (!face_.empty()) shell::SelectReportFont();
}

void FormPage::font(const char* face, int size, bool bold, bool italic) {
  face_ = face;
  size_ = size;
  bold_ = bold;
  italic_ = italic;
  std::string f = face_;
  PRNCHANGEFONT(f, size, 0, bold ? 1 : 0, italic ? 1 : 0, 0, 0, 0);
  PRNRESETLINEHEIGHT();
}

void FormPage::text(double line, int x, const std::string& text, Align align) {
  PRNGOLINE(static_cast<float>(line), 0);
  std::string t = text;
  PRNPRINTTEXT(origin_ + x, 0, t, 0, static_cast<std::int32_t>(align), 0);
}

void FormPage::amount(double line, int x, Currency amount, Align align) {
  text(line, x, formatNumber(amount, shell::shellGlobals().AmountFmt), align);
}

void FormPage::centred(double line, const std::string& text) {
  PRNGOLINE(static_cast<float>(line), 0);
  std::string t = text;
  PRNPRINTTEXT(0, 0, t, 0, 2, 0);
}

int FormPage::width(const std::string& text) {
  std::string t = text;
  return PRNTWPTEXTWIDTH(t);
}

int FormPage::captionNote(double line, int x, const std::string& caption, const char* noteFace, int noteSize,
                          bool noteBold, const std::string& note, int gap) {
  text(line, x, caption);
  // The caption must be measured before the font changes, and the note's end before the old font
  // returns. The face is copied because font() overwrites face_.
  const int noteX = x + width(caption) + gap;
  const std::string face = face_;
  const int size = size_;
  const bool bold = bold_, italic = italic_;
  font(noteFace, noteSize, noteBold);
  text(line, noteX, note);
  const int end = noteX + width(note);
  font(face.c_str(), size, bold, italic);
  return end;
}

void FormPage::captions(std::span<const Caption> list, double lineShift, int dx) {
  for (const Caption& c : list) text(c.line + lineShift, dx + c.x - (c.lessOne ? width("1") : 0), c.text, c.align);
}

int FormPage::runs(double line, int x, std::initializer_list<Run> parts) {
  for (const Run& r : parts) {
    font(r.face, r.size, r.bold, r.italic);
    text(line, x, r.text);
    x += width(r.text);
  }
  return x;
}

void FormPage::rule(double line, int x, int width, int type) {
  PRNGOLINE(static_cast<float>(line - 1), 0);
  PRNPRINTLINE(origin_ + x, width, 0, type);
}

void FormPage::vertical(int x, double fromLine, double toLine) {
  PRINTVERTLINE(static_cast<float>(toLine), origin_ + x, static_cast<float>(fromLine), 0);
}

void FormPage::box(int x, int width, double a, double b) {
  rule(a, x, width);
  rule(b, x, width);
  vertical(x, a, b);
  vertical(x + width, a, b);
}

void FormPage::band(double line, int x1, int x2, int height, int style) {
  PRNGOLINE(static_cast<float>(line), 0);
  PRNFILLRECT(origin_ + x1, origin_ + x2, height, style);
}

void FormPage::dots(double line, int count, int xEnd, int step, int clearOf) {
  PRNGOLINE(static_cast<float>(line), 0);
  // Counts the dots that fit between clearOf and xEnd, both measured from the form's origin;
  // clearOf 0 sets no limit. With xEnd 5000, clearOf 3500, step 288 and a dot 60 wide, 1440 / 288
  // + 1 gives 6, the last dot ending at 3560 and starting at 3500.
  const int room = clearOf > 0 ? (xEnd - clearOf - width(".")) / step + 1 : count;
  if (room > 0) PrintDotLeader(std::min(count, room), origin_ + xEnd, step);
}

void YearEndForm::captions(std::span<const Caption> list, int dx) { page_.captions(list, shift_ - 1, dx); }

void YearEndForm::rules(std::span<const Rule> list, int dx) {
  for (const Rule& r : list) {
    // Dots take the 1 off here because dots() goes straight to its line, while rule() subtracts it
    // itself.
    if (r.dots > 0) page_.dots(r.line - 1 + shift_, r.dots, dx + r.dotsTo, 72);
    if (r.width > 0) page_.rule(r.line + shift_, dx + r.x, r.width);
  }
}

void YearEndForm::verticals(std::span<const Vertical> list, int dx) {
  for (const Vertical& v : list) page_.vertical(dx + v.x, v.from + shift_, v.to + shift_);
}

}  // namespace brisko::payroll
