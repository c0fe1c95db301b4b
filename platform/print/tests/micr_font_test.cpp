#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <set>
#include <string>
#include <vector>

#include "platform/print/micr_font.h"
#include "platform/print/micr_painter.h"
#include "platform/print/qt_surface.h"
#include "platform/print/recording_surface.h"

namespace brisko::print {
namespace {

TEST(MicrFont, FaceNameInAnyCase) {
  for (const char* face : {"Brisko", "BRISKO", " brisko "}) EXPECT_TRUE(isMicrFace(face)) << face;
  for (const char* face : {"Arial", "Brisk", "Brisko2", ""}) EXPECT_FALSE(isMicrFace(face)) << face;
}

// At 12 points a character is 0.117 inch high and 0.091 wide, and the characters stand eight
// to the inch.
TEST(MicrFont, TwelvePointsGiveTheStandardSizes) {
  struct Case {
    int dpi;
    int height;
    int width;
    int pitch;
  };
  for (const Case& c : {Case{600, 70, 55, 75}, Case{1200, 140, 109, 150}, Case{1440, 168, 131, 180}}) {
    const int em = 12 * c.dpi / 72;
    EXPECT_EQ(micrCharHeight(em), c.height) << c.dpi;
    EXPECT_EQ(micrCharWidth(em), c.width) << c.dpi;
    EXPECT_EQ(micrPitch(em), c.pitch) << c.dpi;
    EXPECT_NEAR(micrCharHeight(em) / static_cast<double>(c.dpi), 0.117, 0.0005);
    EXPECT_EQ(micrTextWidth("D121000358D", em), 10 * c.pitch + c.width);
    EXPECT_EQ(micrTextWidth("", em), 0);
  }
}

// Every character a MICR line prints has an outline inside its cell of 7 x 9 grid cells, and
// no two digits share one: a reader must tell them apart.
TEST(MicrFont, OutlinesFitTheirCellsAndDiffer) {
  std::set<std::vector<float>> shapes;
  for (char c : std::string("0123456789DC")) {
    const auto outline = micrOutline(c);
    ASSERT_FALSE(outline.empty()) << c;
    std::vector<float> key;
    for (const MicrCell& r : outline) {
      EXPECT_GE(r.left, 0) << c;
      EXPECT_LE(r.right, 7) << c;
      EXPECT_GE(r.top, 0) << c;
      EXPECT_LE(r.bottom, kMicrGridRows) << c;
      EXPECT_LT(r.left, r.right) << c;
      EXPECT_LT(r.top, r.bottom) << c;
      key.insert(key.end(), {r.left, r.top, r.right, r.bottom});
    }
    EXPECT_TRUE(shapes.insert(key).second) << c << " looks like another character";
  }
  EXPECT_TRUE(micrOutline(' ').empty());
  EXPECT_TRUE(micrOutline('-').empty());
}

TEST(MicrFont, RecordingSurfaceRecordsTheFaceWithMicrMetrics) {
  std::vector<std::string> lines;
  RecordingSurface s("P", RecordingGeometry{}, [&](const std::string& l) { lines.push_back(l); });
  s.setFont(FontSpec{"Brisko", 100});
  EXPECT_EQ(s.textHeight("W"), 70);
  EXPECT_EQ(s.textWidth("C12 3C"), 5 * 75 + 55);
  s.drawText(10, 20, "D1D", TextAlign::Left);
  EXPECT_EQ(lines.back(), "text 10 20 left \"D1D\"");
  // Other faces keep the surface's own metrics.
  s.setFont(FontSpec{"Arial", 100});
  EXPECT_EQ(s.textHeight("W"), 120);
}

// The characters are painted within their cells: ink inside the cell of "8", none to the
// right of the outline's seven columns or below its nine rows.
TEST(MicrFont, PaintsInsideTheCharacterCell) {
  QImage image(400, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  const int em = 200;  // cell of 15.6 units
  {
    QPainter p(&image);
    paintMicrText(p, 50, 40, "8", em, Qt::black);
  }
  const int height = micrCharHeight(em);
  const int width = micrCharWidth(em);
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
  };
  EXPECT_GT(inked(50, 40, 50 + width, 40 + height), height * 4);
  EXPECT_EQ(inked(50 + width + 2, 0, 400, 300), 0);
  EXPECT_EQ(inked(0, 40 + height + 2, 400, 300), 0);
  EXPECT_EQ(inked(0, 0, 400, 38), 0);
}

TEST(MicrFont, QtSurfaceMeasuresTheFaceAsOutlines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto s = QtSurface::forPdf(dir.filePath("micr.pdf").toStdString(), PageSetup{});
  ASSERT_TRUE(s);
  const int em = 12 * s->dpiY() / 72;
  s->setFont(FontSpec{"Brisko", em});
  EXPECT_EQ(s->textHeight("W"), micrCharHeight(em));
  EXPECT_EQ(s->textWidth("D0D"), 2 * micrPitch(em) + micrCharWidth(em));
  ASSERT_TRUE(s->beginDocument("MICR"));
  ASSERT_TRUE(s->beginPage());
  s->drawText(100, 100, "D121000358D", TextAlign::Left);
  ASSERT_TRUE(s->endPage());
  s->endDocument();
  EXPECT_GT(QFileInfo(dir.filePath("micr.pdf")).size(), 0);
}

}  // namespace
}  // namespace brisko::print
