// Drawing a plain-paper tax form on the print engine's open page: positions are form lines of
// 240 twips from the top of the paper (fractions allowed) and twips from the form's origin,
// which the caller sets on the paper's left edge less the printer's unprintable margin.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

#include "runtime/currency.h"

namespace brisko::payroll {

enum class Align { Left = 0, Right = 1, Decimal = 3 };

class FormPage {
 public:
  // `fromPaperEdge`: where x 0 stands, in twips from the paper's left edge.
  explicit FormPage(int fromPaperEdge);
  // A form that set fonts of its own leaves the report font behind, as a report page has it.
  ~FormPage();
  FormPage(const FormPage&) = default;
  FormPage& operator=(const FormPage&) = default;

  // The font, with its line height and character width: an amount's decimal point is placed
  // by the width of the font's digits.
  void font(const char* face, int size, bool bold = false, bool italic = false);
  void text(double line, int x, const std::string& text, Align align = Align::Left);
  // The amount in the payroll amount format, its decimal point at x, or as `align` says.
  void amount(double line, int x, Currency amount, Align align = Align::Decimal);
  // Centred on the page (x ignored).
  void centred(double line, const std::string& text);
  // The text's printed width in the current font.
  int width(const std::string& text);
  // A caption and after it, `gap` twips on, a note in another font; returns where the note ends.
  int captionNote(double line, int x, const std::string& caption, const char* noteFace, int noteSize, bool noteBold,
                  const std::string& note, int gap = 36);
  // One text of a form's table. `lessOne` sets a two-character box number back by the width
  // of a "1", so that its last digit stands where a one-digit number would.
  struct Caption {
    double line;
    int x;
    const char* text;
    bool lessOne = false;
    Align align = Align::Left;
  };
  // Each caption in the current font, `lineShift` lines lower and `dx` twips right.
  void captions(std::span<const Caption> list, double lineShift = 0, int dx = 0);
  // Parts of one line in turn, each in its own font and starting where the one before ends;
  // returns where the last one ends. The last part's font stays set.
  struct Run {
    const char* face;
    int size;
    bool bold, italic;
    std::string text;
  };
  int runs(double line, int x, std::initializer_list<Run> parts);
  // A single rule lying at `line`, from x over `width` twips.
  void rule(double line, int x, int width, int type = 1);
  void vertical(int x, double fromLine, double toLine);
  // Rules at lines a and b from x over `width`, joined by verticals at both ends.
  void box(int x, int width, double a, double b);
  // A grey (style 0) or hatched band reaching `height` twips up from `line`.
  void band(double line, int x1, int x2, int height, int style);
  // `count` dots right-aligned every `step` twips back from xEnd, leaving out any that would
  // stand on text ending at `clearOf` (the desktop's fonts may run longer than the form's).
  void dots(double line, int count, int xEnd, int step = 288, int clearOf = 0);

  const std::string& faceName() const { return face_; }

 private:
  int origin_;
  std::string face_;
  int size_ = 10;
  bool bold_ = false;
  bool italic_ = false;
};

// The year-end forms' grid over a FormPage: line L of the form is print line L - 1 + `shift`
// (fractions allowed), so that the margin adjustment and the form's place on the sheet move
// the whole drawing; rules lie under their line, and captions are set in Arial.
class YearEndForm {
 public:
  YearEndForm(int fromPaperEdge, double shift) : page_(fromPaperEdge), shift_(shift) {}

  void font(int size, bool bold = false, bool italic = false) { page_.font("Arial", size, bold, italic); }
  void text(double line, int x, const std::string& t, Align align = Align::Left) {
    page_.text(line - 1 + shift_, x, t, align);
  }
  int width(const std::string& t) { return page_.width(t); }
  int runs(double line, int x, std::initializer_list<FormPage::Run> parts) { return page_.runs(line - 1 + shift_, x, parts); }
  void centred(double line, const std::string& t) { page_.centred(line - 1 + shift_, t); }

  using Caption = FormPage::Caption;
  // `dots` dot leader points, 72 twips apart and ending at `dotsTo`, go before the rule.
  struct Rule {
    double line;
    int x, width;
    int dots = 0, dotsTo = 0;
  };
  struct Vertical {
    int x;
    double from, to;
  };
  // Each caption at x + `dx`.
  void captions(std::span<const Caption> list, int dx = 0);
  void rules(std::span<const Rule> list, int dx = 0);
  void verticals(std::span<const Vertical> list, int dx = 0);

 private:
  FormPage page_;
  double shift_;
};

}  // namespace brisko::payroll
