/*
 * Prints through the Qt surface into temporary PDF files and into an image, then examines the
 * output itself: the paper size and text position in the PDF, the files left on disk, the pixels
 * painted. The fixture supplies a folder for each test and a helper that runs one whole document,
 * from beginDocument to endDocument. The last two tests call the locale and hatch lookups
 * directly, without a surface.
 */
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <locale.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <cmath>
#include <cstdlib>

#include "platform/print/paper_size.h"
#include "platform/print/qt_surface.h"
#include "platform/print/testing/pdf_media_box.h"

namespace brisko::print {
namespace {

// Each test gets a new fixture object and so a new folder, which QTemporaryDir removes with its
// files when the fixture goes.
class QtSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
  }
  std::string pdf(const char* name) const { return dir_.filePath(name).toStdString(); }

  // One page with one text at (x, top) in 12-point Arial.
  static void printOnePage(QtSurface& s, int x, int top, const std::string& text) {
    // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
    ASSERT_TRUE(s.beginDocument("Test"));
    ASSERT_TRUE(s.beginPage());
    // Points to device units: at 600 dpi, 12 points are 12 * 600 / 72 = 100 units.
    s.setFont(FontSpec{"Arial", 12 * s.dpiY() / 72});
    s.drawText(x, top, text, TextAlign::Left);
    ASSERT_TRUE(s.endPage());
    s.endDocument();
  }

  QTemporaryDir dir_;
};

TEST_F(QtSurfaceTest, SmallPaperIsEightBySevenInches) {
  PageSetup setup;
  setup.smallPaper = true;
  auto s = QtSurface::forPdf(pdf("small.pdf"), setup);
  printOnePage(*s, 0, 0, "Check");
  const testing::MediaBox box = testing::pdfMediaBox(pdf("small.pdf"));
  // PDF sizes are in points, 72 to the inch: 8 * 72 = 576 and 7 * 72 = 504.
  EXPECT_DOUBLE_EQ(box.width, 576.0);
  EXPECT_DOUBLE_EQ(box.height, 504.0);
}

TEST_F(QtSurfaceTest, TextIsPlacedByTheTopOfItsCell) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  auto s = QtSurface::forPdf(pdf("top.pdf"), PageSetup{});
  // One inch right and two inches down from the printable area's corner.
  const int dpi = s->dpiY();
  // pdftotext measures from the corner of the paper, while the surface places text from the corner
  // of the printable area, so the offset has to be added, in points.
  const double offsetPoints = s->offsetY() * 72.0 / dpi;
  printOnePage(*s, dpi, 2 * dpi, "Placed");
  QProcess p;
  p.start("pdftotext", {"-bbox", QString::fromStdString(pdf("top.pdf")), "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const qsizetype at = out.indexOf(QStringLiteral("yMin=\""));
  ASSERT_GE(at, 0) << out.toStdString();
  // Skips the six characters of yMin=" and reads the number up to the closing quote.
  const double yMin = out.mid(at + 6, 12).section('"', 0, 0).toDouble();
  // The cell's top lies at 144 points below the printable top; poppler's box starts at the
  // font's ascent, within a point or two of it.
  EXPECT_NEAR(yMin, offsetPoints + 144.0, 3.0);
}

// The first document takes the given name; the next gets a number before the extension instead of
// overwriting it.
TEST_F(QtSurfaceTest, LaterDocumentsGoToTheirOwnFiles) {
  auto s = QtSurface::forPdf(pdf("copy.pdf"), PageSetup{});
  printOnePage(*s, 0, 0, "One");
  printOnePage(*s, 0, 0, "Two");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("copy.pdf"))));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("copy 2.pdf"))));
}

// Loads the locale without making it the current one, so asking does not disturb the process. A
// null result means that it cannot be loaded.
bool localeInstalled(const char* name) {
  const locale_t l = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return false;
  ::freelocale(l);
  return true;
}

TEST_F(QtSurfaceTest, PdfPaperFollowsTheLocale) {
  struct Case {
    const char* lcAll;
    double width, height;
  };
  // A4 is 210 x 297 mm, or 595.28 x 841.89 points, which the half-point tolerance below accepts as
  // 595 x 842.
  const Case cases[] = {{"en_US.UTF-8", 612, 792}, {"C", 612, 792}, {"C.UTF-8", 612, 792},
                        {"de_DE.UTF-8", 595, 842}};
  const char* saved = std::getenv("LC_ALL");
  // Copied before the loop, because setenv may invalidate the pointer getenv gave. Afterwards that
  // pointer only tells whether the variable was set at all.
  const std::string restore = saved ? saved : "";
  for (const Case& c : cases) {
    if (!localeInstalled(c.lcAll)) continue;  // a fresh machine may hold no locale but C
    ::setenv("LC_ALL", c.lcAll, 1);
    const std::string path = pdf((std::string(c.lcAll) + ".pdf").c_str());
    auto s = QtSurface::forPdf(path, PageSetup{});
    printOnePage(*s, 0, 0, "Paper");
    const testing::MediaBox box = testing::pdfMediaBox(path);
    EXPECT_NEAR(box.width, c.width, 0.5) << c.lcAll;
    EXPECT_NEAR(box.height, c.height, 0.5) << c.lcAll;
  }
  // A variable that was not set is removed again, not left set to an empty string.
  if (saved) {
    ::setenv("LC_ALL", restore.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
}

TEST_F(QtSurfaceTest, EachDocumentInAFolderGetsAFileOfItsOwn) {
  std::vector<std::string> done;
  auto s = QtSurface::forPdfFolder(dir_.path().toStdString(), PageSetup{});
  s->setDocumentDone([&](const std::string& path) { done.push_back(path); });
  printOnePage(*s, 0, 0, "One");
  printOnePage(*s, 0, 0, "Two");
  // Nothing is printed in this document, so neither the callback nor the folder may show a third
  // entry, whatever its title holds.
  s->beginDocument("../Payroll/Checks");
  s->endDocument();  // no page: no file
  ASSERT_EQ(done.size(), 2u);
  // Both documents have the same title, so the names must differ by more than that.
  EXPECT_NE(done[0], done[1]);
  for (const std::string& path : done) {
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << path;
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).dir().absolutePath(), QDir(dir_.path()).absolutePath());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).fileName().startsWith("Test 20")) << path;
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
}

TEST(QtSurfaceOnImage, SlicesAndBoxesFillInTheirColoursAndHatches) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The surface paints into this image, so the image must outlive it; the pixels are read once the
  // document has ended.
  auto s = QtSurface::forImage(image);
  ASSERT_TRUE(s->beginDocument("Picture"));
  ASSERT_TRUE(s->beginPage());
  EXPECT_EQ(s->offsetX(), 0);
  EXPECT_EQ(s->printableHeight(), 200);
  // A quarter pie up and to the left of (100, 100): from 90 to 180 degrees.
  s->drawPieSlice(100, 100, 80, M_PI / 2, M_PI, PenSpec{1}, FillSpec{FillStyle::Solid, 0x0000ff});
  s->drawFilledBox(120, 120, 190, 190, PenSpec{}, FillSpec{FillStyle::Horizontal, 0x008000});
  s->endPage();
  s->endDocument();
  // (60, 60) lies about 57 units from the centre, within the radius of 80. The colour 0x0000ff
  // comes out red because the low byte holds red.
  EXPECT_EQ(image.pixel(60, 60), qRgb(255, 0, 0));       // inside the slice
  EXPECT_EQ(image.pixel(140, 60), qRgb(255, 255, 255));  // the quarter beside it stays white
  int green = 0, white = 0;
  // Walks 60 pixels down one column, starting and ending 5 inside the box so that its outline is
  // not counted.
  for (int y = 125; y < 185; ++y) {
    const QRgb p = image.pixel(150, y);
    green += p == qRgb(0, 128, 0);
    white += p == qRgb(255, 255, 255);
  }
  EXPECT_GT(green, 3);  // the hatch's lines, with white between them
  EXPECT_GT(white, 30);
}

// An empty name and a locale that does not exist fall back to Letter as well.
TEST(PaperOfLocale, CAndPosixGiveLetter) {
  for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
    EXPECT_EQ(paperOfLocale(name), Paper::Letter) << name;
  }
}

TEST(HatchBrushStyle, LayoutNumbersGiveTheirPatterns) {
  struct Case {
    int hatch;
    Qt::BrushStyle style;
  };
  const Case cases[] = {{1, Qt::VerPattern},   {2, Qt::FDiagPattern},    {3, Qt::BDiagPattern},
                        {4, Qt::CrossPattern}, {5, Qt::DiagCrossPattern}};
  for (const Case& c : cases) EXPECT_EQ(hatchBrushStyle(c.hatch), c.style) << c.hatch;
}

}  // namespace
}  // namespace brisko::print
