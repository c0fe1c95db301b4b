/*
 * Turns print calls into lines of text, which all pass through write() to the kept list and then
 * to the sink, if there is one. The constructor writes the printer line, so it comes before the
 * lines of later calls. Paper size, font, copies and page number carry over between calls:
 * setCopies writes nothing itself and must come before beginDocument to show, and setFont decides
 * what textWidth and textHeight measure. The static metrics let a reader of the record work out
 * the same sizes again.
 */
#include "platform/print/recording_surface.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>

#include "platform/print/micr_font.h"
#include "runtime/cp1252.h"

namespace brisko::print {

namespace {

// The escapes go in after the conversion to UTF-8. Testing single bytes is enough, because no byte
// of a multi-byte character equals a quote or a backslash.
std::string quoted(std::string_view cp1252) {
  std::string out = "\"";
  for (char c : cp1252ToUtf8(cp1252)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string numbers(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += " " + std::to_string(v);
  return out;
}

// The lowest byte is red, so red and blue trade places to read as rrggbb: 0x0000ff gives ff0000.
// The masks drop the top byte, so six digits and the terminator fit the buffer.
std::string rgbText(std::uint32_t bgr) {
  char text[8];
  std::snprintf(text, sizeof text, "%06x",
                static_cast<unsigned>(((bgr & 0xff) << 16) | (bgr & 0xff00) | ((bgr >> 16) & 0xff)));
  return text;
}

// What a pen adds to a record beyond its width: its style and a colour other than black.
std::string penText(const PenSpec& pen) {
  std::string out = " pen " + std::to_string(pen.width);
  return out + (pen.color != 0 ? " color " + rgbText(pen.color) : std::string());
}

// The style is written as the enum's number, so renumbering FillStyle changes the records.
std::string fillText(const FillSpec& fill) {
  return " fill " + std::to_string(static_cast<int>(fill.style)) + " " + rgbText(fill.color);
}

std::string degreesText(double radians) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", radians * 180 / 3.14159265358979323846);
  return text;
}

// Rounds to the nearest in whole numbers, for numerators from zero up: 33 over 5 is (66 + 5) / 10
// = 7.
int rounded(long long numerator, int denominator) {
  return static_cast<int>((numerator * 2 + denominator) / (2 * denominator));
}

}  // namespace

RecordingGeometry recordingGeometryFor(const PageSetup& setup) {
  RecordingGeometry g;
  if (setup.smallPaper) {
    g.paperWidth = 8 * g.dpiX;
    g.paperHeight = 7 * g.dpiY;
  }
  // The swap follows the choice of paper so that it turns the small paper as well.
  if (setup.landscape) std::swap(g.paperWidth, g.paperHeight);
  return g;
}

RecordingSurface::RecordingSurface(std::string name, RecordingGeometry geometry,
                                   std::function<void(const std::string&)> sink)
    : name_(std::move(name)), g_(geometry), sink_(std::move(sink)) {
  write("printer " + quoted(name_) + " dpi" + numbers({g_.dpiX, g_.dpiY}) + " offset" +
        numbers({g_.offsetX, g_.offsetY}) + " printable" +
        numbers({printableWidth(), printableHeight()}) + " paper" +
        numbers({g_.paperWidth, g_.paperHeight}));
}

std::function<void(const std::string&)> RecordingSurface::appendToFile(const std::string& path) {
  // std::function needs a copyable target and a stream cannot be copied, so copies of the sink
  // share one stream, which closes with the last of them.
  auto out = std::make_shared<std::ofstream>(path, std::ios::app | std::ios::binary);
  return [out](const std::string& line) {
    *out << line << '\n';
    out->flush();
  };
}

void RecordingSurface::write(const std::string& line) {
  lines_.push_back(line);
  if (sink_) sink_(line);
}

void RecordingSurface::setLandscape(bool landscape) {
  const bool tall = g_.paperHeight >= g_.paperWidth;
  // Swaps only when the paper's present shape differs from the one asked for, so a repeated call
  // does not turn it back: 5100 x 6600 becomes 6600 x 5100 once and then stays.
  if (landscape == tall) std::swap(g_.paperWidth, g_.paperHeight);
  write(std::string("orientation ") + (landscape ? "landscape" : "portrait"));
}

bool RecordingSurface::beginDocument(const std::string& name) {
  page_ = 0;
  write("doc " + quoted(name) + " copies " + std::to_string(copies_));
  return true;
}

bool RecordingSurface::beginPage() {
  // A refused page leaves no line and uses up no page number.
  if (g_.failPageStart) return false;
  write("page " + std::to_string(++page_));
  return true;
}

bool RecordingSurface::endPage() {
  write("endpage");
  return true;
}

void RecordingSurface::endDocument() { write("enddoc"); }

void RecordingSurface::abortDocument() { write("abortdoc"); }

void RecordingSurface::setFont(const FontSpec& font) {
  font_ = font;
  const std::string color = rgbText(font.color);
  write("font " + quoted(font.face) + " " + std::to_string(font.height) + " weight " +
        std::to_string(font.weight) + " italic " + std::to_string(font.italic ? 1 : 0) +
        " underline " + std::to_string(font.underline ? 1 : 0) + " strike " +
        std::to_string(font.strikeOut ? 1 : 0) + " color " + color);
}

// The character width is rounded before it is multiplied: at height 11 a character is 7 wide, so
// ten are 70, not 66. Each byte counts as one character, so UTF-8 text would measure too wide.
int RecordingSurface::textWidthFor(std::string_view face, int fontHeight, std::string_view text) {
  if (isMicrFace(face)) return micrTextWidth(text, fontHeight);
  return static_cast<int>(text.size()) * rounded(3LL * fontHeight, 5);
}

int RecordingSurface::textHeightFor(std::string_view face, int fontHeight) {
  if (isMicrFace(face)) return micrCharHeight(fontHeight);
  return rounded(6LL * fontHeight, 5);
}

int RecordingSurface::textWidth(std::string_view text) const {
  return textWidthFor(font_.face, font_.height, text);
}

int RecordingSurface::textHeight(std::string_view) const { return textHeightFor(font_.face, font_.height); }

void RecordingSurface::drawText(int x, int top, std::string_view text, TextAlign align) {
  write("text" + numbers({x, top}) + " " + textAlignName(align) + " " + quoted(text));
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2, const PenSpec& pen) {
  write("line" + numbers({x1, y1, x2, y2}) + " pen " + std::to_string(pen.width) +
        (pen.dotted ? " dotted" : pen.dashed ? " dashed" : " solid") +
        (pen.color != 0 ? " color " + rgbText(pen.color) : std::string()));
}

void RecordingSurface::drawBox(int left, int top, int right, int bottom, const PenSpec& pen) {
  write("box" + numbers({left, top, right, bottom}) + penText(pen));
}

void RecordingSurface::drawFilledBox(int left, int top, int right, int bottom, const PenSpec& pen,
                                     const FillSpec& fill) {
  write("box" + numbers({left, top, right, bottom}) + penText(pen) +
        (fill.style == FillStyle::Transparent ? std::string() : fillText(fill)));
}

// Unlike drawFilledBox, this writes a transparent fill too.
void RecordingSurface::drawPieSlice(int cx, int cy, int radius, double startRadians,
                                    double endRadians, const PenSpec& pen, const FillSpec& fill) {
  write("pie" + numbers({cx, cy, radius}) + " from " + degreesText(startRadians) + " to " +
        degreesText(endRadians) + penText(pen) + fillText(fill));
}

void RecordingSurface::fillRect(int left, int top, int right, int bottom, int hatch) {
  write("fill" + numbers({left, top, right, bottom}) +
        (hatch <= 0 ? std::string(" grey") : " hatch " + std::to_string(hatch)));
}

void RecordingSurface::drawPicture(int left, int top, int width, int height,
                                   const Picture& picture) {
  write("picture" + numbers({left, top, width, height}) + " source" +
        numbers({picture.width, picture.height}));
}

}  // namespace brisko::print
