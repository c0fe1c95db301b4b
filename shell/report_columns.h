// The columns of a printed report, placed for the report font in use so that no two texts of a
// line meet. Each column keeps its designed place unless a neighbour needs the room: a column
// that the one before it runs into moves right, and columns move back left where the next
// column or the end of the line needs it (where the rightmost figures end as designed, or
// the printable area's edge). When the line is too short for all of
// them, the columns that may be cut give up room. A text is cut where it would meet the next
// column.
//
// In the report text file the designed places hold and nothing is cut: the text file keeps
// its texts apart itself.
//
// Declare the columns left to right once the report's font is selected, then Place():
//   ReportColumns cols;
//   const int name = cols.Texts(2410, {{0, "Account Name"}}, 6);
//   const int amount = cols.Amounts(9564, {widestAmountText(widest), "Period"});
//   cols.Place();
//   cols.Print(name, description);
//   PrintAmount(cols.X(amount), value);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/currency.h"

namespace brisko::shell {

// The widest text an amount column shows for amounts up to `largest` in size: its negative
// in AmountFmt, parentheses included.
std::string widestAmountText(Currency largest);

class ReportColumns {
 public:
  // A text printed left-aligned at the column's x + offset (a caption may stand apart from
  // the data under it), and the widest such text.
  struct Piece {
    std::int32_t offset = 0;
    std::string widest;
  };

  ReportColumns();

  // A column of left-aligned texts. With `minimumChars` of 0 or more the column may be cut
  // down to that many characters; it then claims the room up to the next column's designed
  // place rather than its widest text.
  int Texts(std::int32_t x, std::vector<Piece> pieces, int minimumChars = -1);
  // A column of texts aligned on their decimal point at x (PrintAmount, PrintRight): the widest
  // amount it shows and the captions over it.
  int Amounts(std::int32_t x, std::vector<std::string> texts);

  void Place();

  std::int32_t X(int column) const;
  // The leftmost and rightmost twip the column's texts reach.
  std::int32_t Left(int column) const;
  std::int32_t Right(int column) const;

  // `text` cut where it would meet the next column, when printed at X(column) + offset.
  std::string Fit(int column, const std::string& text, std::int32_t offset = 0) const;
  void Print(int column, const std::string& text, std::int32_t offset = 0) const;
  // A text of its own that must end before `column` (a label or a total's caption): at x, or
  // further left as far as the left margin, cut when even that is too little.
  void PrintBefore(int column, std::int32_t x, const std::string& text) const;
  // A text at x that may reach as far as `column`, cut where it would meet it.
  void PrintUpTo(int column, std::int32_t x, const std::string& text) const;
  // A text at x alone on its line (a title), cut where it would run past the printable area.
  void PrintToEdge(std::int32_t x, const std::string& text) const;

 private:
  struct Column {
    std::int32_t design = 0;
    std::int32_t x = 0;
    std::int32_t left = 0;   // reach left of x
    std::int32_t right = 0;  // reach right of x
    std::int32_t minimum = -1;  // cuttable down to this reach right of x; -1 not cuttable
    bool amounts = false;
    std::int32_t designedRight = 0;  // an amount column's reach right of x, closing parenthesis included
    std::vector<Piece> pieces;
  };
  std::int32_t width(const std::string& text) const;
  std::int32_t roomAfter(int column) const;
  bool placeOnce();
  // Places the columns within rightLimit_, cutting what may be cut; false when they still
  // do not fit.
  bool placeWithin();

  bool onPaper_;
  std::int32_t gap_ = 0;
  std::int32_t narrowGap_ = 0;
  std::int32_t leftMargin_ = 720;
  std::int32_t rightLimit_ = 0;
  std::int32_t printableEnd_ = 0;
  std::vector<Column> columns_;
};

}  // namespace brisko::shell
