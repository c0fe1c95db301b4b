// A print surface that draws nothing and writes every operation as one text line, so tests
// can read what lands where. Its metrics are fixed and simple, to be worked out by hand:
// every character is 3/5 of the font height wide and a text is 6/5 of the font height high,
// both rounded to the nearest unit; the MICR face has its E-13B metrics (micr_font.h).
//
// Lines (x, y in device units; texts in double quotes, UTF-8, with \" and \\ escaped):
//   printer "<name>" dpi <x> <y> offset <x> <y> printable <w> <h> paper <w> <h>
//   doc "<name>" copies <n>         page <n>          endpage          enddoc      abortdoc
//   orientation portrait|landscape
//   font "<face>" <height> weight <w> italic <0|1> underline <0|1> strike <0|1> color <rrggbb>
//   text <x> <y> <left|right|center|decimal> "<text>"
//   line <x1> <y1> <x2> <y2> pen <width> solid|dotted|dashed [color <rrggbb>]
//   box <left> <top> <right> <bottom> pen <width> [color <rrggbb>] [fill <style> <rrggbb>]
//   pie <cx> <cy> <r> from <degrees> to <degrees> pen <width> [color <rrggbb>] fill <style> <rrggbb>
//   fill <left> <top> <right> <bottom> grey|hatch <n>
// (a black pen and a transparent fill write nothing; angles have two decimals)
//   picture <left> <top> <width> <height> source <w> <h>
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/print/print_surface.h"

namespace brisko::print {

struct RecordingGeometry {
  int dpiX = 600;
  int dpiY = 600;
  int offsetX = 100;
  int offsetY = 100;
  int paperWidth = 5100;   // 8.5 inches at 600 dpi
  int paperHeight = 6600;  // 11 inches
  bool canStretchPictures = true;
  bool failPageStart = false;  // for tests of a printer that refuses a page
};

// The geometry a job with `setup` gets: 600 dpi, 1/6 inch margins, letter paper or the small
// 8 x 7 inch paper, turned for landscape.
RecordingGeometry recordingGeometryFor(const PageSetup& setup);

class RecordingSurface : public PrintSurface {
 public:
  // Every line goes to `sink` as it is written, and is kept in lines().
  RecordingSurface(std::string name, RecordingGeometry geometry,
                   std::function<void(const std::string&)> sink = {});

  // A surface that appends its lines to a file (created when missing).
  static std::function<void(const std::string&)> appendToFile(const std::string& path);

  const std::vector<std::string>& lines() const { return lines_; }

  // The fixed metrics, for readers of a record: the width of a (Windows-1252) text and the
  // height of a line in `face` at a font `fontHeight` units high.
  static int textWidthFor(std::string_view face, int fontHeight, std::string_view text);
  static int textHeightFor(std::string_view face, int fontHeight);

  std::string deviceName() const override { return name_; }
  int dpiX() const override { return g_.dpiX; }
  int dpiY() const override { return g_.dpiY; }
  int offsetX() const override { return g_.offsetX; }
  int offsetY() const override { return g_.offsetY; }
  int printableWidth() const override { return g_.paperWidth - 2 * g_.offsetX; }
  int printableHeight() const override { return g_.paperHeight - 2 * g_.offsetY; }

  void setCopies(int copies) override { copies_ = copies; }
  void setLandscape(bool landscape) override;

  bool beginDocument(const std::string& name) override;
  bool beginPage() override;
  bool endPage() override;
  void endDocument() override;
  void abortDocument() override;

  void setFont(const FontSpec& font) override;
  int textWidth(std::string_view text) const override;
  int textHeight(std::string_view text) const override;

  void drawText(int x, int top, std::string_view text, TextAlign align) override;
  void drawLine(int x1, int y1, int x2, int y2, const PenSpec& pen) override;
  void drawBox(int left, int top, int right, int bottom, const PenSpec& pen) override;
  void fillRect(int left, int top, int right, int bottom, int hatch) override;
  void drawFilledBox(int left, int top, int right, int bottom, const PenSpec& pen,
                     const FillSpec& fill) override;
  void drawPieSlice(int cx, int cy, int radius, double startRadians, double endRadians,
                    const PenSpec& pen, const FillSpec& fill) override;
  bool canStretchPictures() const override { return g_.canStretchPictures; }
  void drawPicture(int left, int top, int width, int height, const Picture& picture) override;

 private:
  void write(const std::string& line);

  std::string name_;
  RecordingGeometry g_;
  std::function<void(const std::string&)> sink_;
  std::vector<std::string> lines_;
  FontSpec font_;
  int copies_ = 1;
  int page_ = 0;
};

}  // namespace brisko::print
