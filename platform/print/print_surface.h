// The page a print job draws on, in device units. The origin is the top-left corner of the
// printable area; offsetX/offsetY say how far that lies from the paper's edges.
// Text is placed by the top of its character cell, not its baseline.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/print/picture.h"

namespace brisko::print {

// A font as the job asks for it. `face` is Windows-1252 text; `height` is the character height
// (the em size) in device units.
struct FontSpec {
  std::string face;
  int height = 0;
  int weight = 400;  // 100 to 900, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint32_t color = 0;  // 0x00BBGGRR
};

// How a text was aligned by the caller. Drawing always starts at the x given; the alignment is
// kept for the record so that tests can tell an amount column from a label.
enum class TextAlign { Left, Right, Center, Decimal };
const char* textAlignName(TextAlign align);

struct PenSpec {
  int width = 1;
  bool dotted = false;
  bool dashed = false;
  std::uint32_t color = 0;  // 0x00BBGGRR
};

// How a box or a pie slice is filled, numbered as the charts' fill styles have always been.
enum class FillStyle {
  Solid = 0,
  Transparent = 1,
  Horizontal = 2,
  Vertical = 3,
  UpwardDiagonal = 4,
  DownwardDiagonal = 5,
  Cross = 6,
  DiagonalCross = 7
};
struct FillSpec {
  FillStyle style = FillStyle::Transparent;
  std::uint32_t color = 0;  // 0x00BBGGRR: the solid colour or the hatch's lines
};

// What a job asks of the printer before its first page.
struct PageSetup {
  int copies = 1;
  bool landscape = false;   // false keeps the printer's own orientation
  bool smallPaper = false;  // 8 x 7 inch paper
  int paperSource = 7;      // bin number, 7 automatic
};

class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  virtual std::string deviceName() const = 0;
  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;
  // The unprintable margins at the left and top of the paper.
  virtual int offsetX() const = 0;
  virtual int offsetY() const = 0;
  virtual int printableWidth() const = 0;
  virtual int printableHeight() const = 0;

  // Copies the device makes of each job; takes effect with the next document.
  virtual void setCopies(int copies) = 0;
  // Takes effect with the next page.
  virtual void setLandscape(bool landscape) = 0;

  // A surface may print several documents one after another.
  virtual bool beginDocument(const std::string& name) = 0;
  virtual bool beginPage() = 0;
  virtual bool endPage() = 0;
  virtual void endDocument() = 0;
  // Gives up the document begun: nothing of it is printed or kept.
  virtual void abortDocument() = 0;

  virtual void setFont(const FontSpec& font) = 0;
  // Extent of a text in the current font.
  virtual int textWidth(std::string_view text) const = 0;
  virtual int textHeight(std::string_view text) const = 0;

  virtual void drawText(int x, int top, std::string_view text, TextAlign align) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2, const PenSpec& pen) = 0;
  virtual void drawBox(int left, int top, int right, int bottom, const PenSpec& pen) = 0;
  // hatch 0 or less fills light grey; above 0 a black hatch of that style, numbered as
  // layouts have always numbered them: 1 vertical, 2 diagonal falling to the right,
  // 3 diagonal rising to the right, 4 cross, 5 diagonal cross (horizontal, numbered 0, is
  // out of reach).
  virtual void fillRect(int left, int top, int right, int bottom, int hatch) = 0;
  // A box outlined with `pen` and filled as `fill` says (a transparent fill: drawBox).
  virtual void drawFilledBox(int left, int top, int right, int bottom, const PenSpec& pen,
                             const FillSpec& fill) = 0;
  // A closed pie slice about (cx, cy), counter-clockwise from `startRadians` to `endRadians`
  // (0 at three o'clock, up positive), outlined with `pen` and filled as `fill`.
  virtual void drawPieSlice(int cx, int cy, int radius, double startRadians, double endRadians,
                            const PenSpec& pen, const FillSpec& fill) = 0;
  virtual bool canStretchPictures() const = 0;
  virtual void drawPicture(int left, int top, int width, int height, const Picture& picture) = 0;
};

}  // namespace brisko::print
