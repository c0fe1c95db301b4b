/*
 * Checks the text that the recording surface writes and the metrics it reports, which other print
 * tests rely on for exact positions. Each drawing call is compared with its literal line, so a
 * change of wording or number format shows up here. The lines reach a test in three ways: through
 * lines(), through a callback, and through a file that is appended to.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "platform/print/recording_surface.h"

namespace brisko::print {
namespace {

TEST(RecordingSurface, MetricsAreFixedFractionsOfTheFontHeight) {
  struct Case {
    int height;
    const char* text;
    int width;
    int tall;
  };
  // 3/5 and 6/5 of the height, rounded: 83 -> 50 a character, 100 high.
  const Case cases[] = {{83, "0", 50, 100}, {83, "Total", 250, 100}, {100, "ab", 120, 120},
                        {66, "", 0, 79}};
  RecordingSurface s("P", RecordingGeometry{});
  // The rounding is done per character, before multiplying: 83 gives 49.8, rounded to 50, and
  // "Total" is 5 * 50 = 250, not 249. The height of an empty text still follows the font: 66 * 6/5
  // = 79.2, rounded to 79.
  for (const Case& c : cases) {
    s.setFont(FontSpec{"Arial", c.height});
    EXPECT_EQ(s.textWidth(c.text), c.width) << c.height << " " << c.text;
    EXPECT_EQ(s.textHeight(c.text), c.tall) << c.height;
  }
}

TEST(RecordingSurface, GeometryFollowsPaperAndOrientation) {
  struct Case {
    PageSetup setup;
    int printableWidth;
    int printableHeight;
  };
  // All at 600 dpi with 100 units lost on every side: letter is 5100 - 200 = 4900 by 6600 - 200 =
  // 6400. The small paper of 8 x 7 inches is 4800 - 200 = 4600 by 4200 - 200 = 4000.
  const Case cases[] = {{PageSetup{}, 4900, 6400},
                        {PageSetup{1, false, true, 7}, 4600, 4000},
                        {PageSetup{1, true, false, 7}, 6400, 4900}};
  for (const Case& c : cases) {
    RecordingSurface s("P", recordingGeometryFor(c.setup));
    EXPECT_EQ(s.printableWidth(), c.printableWidth);
    EXPECT_EQ(s.printableHeight(), c.printableHeight);
  }
  RecordingSurface s("P", RecordingGeometry{});
  s.setLandscape(true);
  EXPECT_EQ(s.printableWidth(), 6400);
  // Asking for landscape again must not swap the sides back.
  s.setLandscape(true);
  EXPECT_EQ(s.printableWidth(), 6400);
}

TEST(RecordingSurface, WritesOneLinePerOperation) {
  std::vector<std::string> sunk;
  RecordingSurface s("Office \"Laser\"", RecordingGeometry{},
                     [&](const std::string& l) { sunk.push_back(l); });
  // Set before beginDocument, since the doc line carries the number of copies.
  s.setCopies(2);
  s.beginDocument("Report");
  s.beginPage();
  // The colour holds red in its low byte, while the record writes red first: 0x0000ff becomes
  // ff0000.
  s.setFont(FontSpec{"Courier New", 83, 700, true, false, false, 0x0000ff});
  // The text goes in as Windows-1252 and is recorded as UTF-8, so the byte E9 becomes C3 A9; the
  // backslash is doubled.
  s.drawText(10, 20, "Caf\xe9 \\ 1", TextAlign::Decimal);
  s.drawLine(1, 2, 3, 4, PenSpec{4, true});
  s.drawBox(1, 2, 3, 4, PenSpec{});
  s.fillRect(5, 6, 7, 8, 0);
  s.fillRect(5, 6, 7, 8, 3);
  // The 3 x 4 picture needs 12 pixels, but the record keeps only its place and sizes.
  s.drawPicture(1, 2, 30, 40, Picture{3, 4, std::vector<std::uint32_t>(12)});
  s.endPage();
  s.endDocument();
  const std::vector<std::string> expected = {
      "printer \"Office \\\"Laser\\\"\" dpi 600 600 offset 100 100 printable 4900 6400 "
      "paper 5100 6600",
      "doc \"Report\" copies 2",
      "page 1",
      "font \"Courier New\" 83 weight 700 italic 1 underline 0 strike 0 color ff0000",
      "text 10 20 decimal \"Caf\xc3\xa9 \\\\ 1\"",
      "line 1 2 3 4 pen 4 dotted",
      "box 1 2 3 4 pen 1",
      "fill 5 6 7 8 grey",
      "fill 5 6 7 8 hatch 3",
      "picture 1 2 30 40 source 3 4",
      "endpage",
      "enddoc",
  };
  // The surface's own list and the callback must hold the same lines in the same order.
  EXPECT_EQ(s.lines(), expected);
  EXPECT_EQ(sunk, expected);
}

TEST(RecordingSurface, ChartPensFillsAndSlicesAddOnlyWhatDiffersFromBlack) {
  struct Case {
    std::function<void(RecordingSurface&)> draw;
    const char* line;
  };
  // Colours appear only when they are not black, with their bytes turned round: 0x800000 is
  // written 000080. Pie angles go in as radians and are recorded in degrees with two decimals, so
  // pi / 2 reads 90.00.
  const Case cases[] = {
      // What every other program draws keeps its old record.
      {[](RecordingSurface& s) { s.drawLine(1, 2, 3, 4, PenSpec{2}); }, "line 1 2 3 4 pen 2 solid"},
      {[](RecordingSurface& s) { s.drawFilledBox(1, 2, 3, 4, PenSpec{}, FillSpec{}); }, "box 1 2 3 4 pen 1"},
      {[](RecordingSurface& s) { s.drawLine(1, 2, 3, 4, PenSpec{1, false, true, 0x0000ff}); },
       "line 1 2 3 4 pen 1 dashed color ff0000"},
      {[](RecordingSurface& s) { s.drawBox(1, 2, 3, 4, PenSpec{1, false, false, 0x800000}); },
       "box 1 2 3 4 pen 1 color 000080"},
      {[](RecordingSurface& s) {
         s.drawFilledBox(1, 2, 3, 4, PenSpec{}, FillSpec{FillStyle::DiagonalCross, 0x008000});
       },
       "box 1 2 3 4 pen 1 fill 7 008000"},
      {[](RecordingSurface& s) {
         s.drawPieSlice(500, 600, 250, 1.5707963267948966, 3.141592653589793, PenSpec{2},
                        FillSpec{FillStyle::Solid, 0x00ffff});
       },
       "pie 500 600 250 from 90.00 to 180.00 pen 2 fill 0 ffff00"},
  };
  for (const Case& c : cases) {
    // A new surface for each case, so no pen or fill carries over and the last line belongs to
    // this call.
    RecordingSurface s("P", RecordingGeometry{});
    c.draw(s);
    EXPECT_EQ(s.lines().back(), c.line);
  }
}

TEST(RecordingSurface, AppendsToAFileAcrossSurfaces) {
  const std::string path = ::testing::TempDir() + "/record.txt";
  // The surface appends, so a file left by an earlier run would add its documents to the count.
  std::remove(path.c_str());
  for (int i = 0; i < 2; ++i) {
    // Each round destroys its surface before the next one opens the same path; the second must add
    // to the file, not start it anew.
    RecordingSurface s("P", RecordingGeometry{}, RecordingSurface::appendToFile(path));
    s.beginDocument("D");
  }
  std::ifstream in(path);
  std::string line;
  int docs = 0;
  while (std::getline(in, line)) docs += line.rfind("doc ", 0) == 0;
  EXPECT_EQ(docs, 2);
}

}  // namespace
}  // namespace brisko::print
