#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include "platform/print/qt_surface.h"

namespace brisko::print {
namespace {

class QtSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
  }
  std::string pdf(const char* name) const { return dir_.filePath(name).toStdString(); }

  // One page with one text at (x, top) in 12-point Arial.
  static void printOnePage(QtSurface& s, int x, int top, const std::string& text) {
    ASSERT_TRUE(s.beginDocument("Test"));
    ASSERT_TRUE(s.beginPage());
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
  auto s = QtSurface::forPdf(pdf("small.pdf"), setup, false);
  printOnePage(*s, 0, 0, "Check");
  QFile f(QString::fromStdString(pdf("small.pdf")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const qsizetype at = bytes.indexOf("/MediaBox");
  ASSERT_GE(at, 0);
  const qsizetype open = bytes.indexOf('[', at);
  const QList<QByteArray> box = bytes.mid(open + 1, bytes.indexOf(']', open) - open - 1)
                                    .simplified()
                                    .split(' ');
  ASSERT_EQ(box.size(), 4);
  EXPECT_DOUBLE_EQ(box[2].toDouble(), 576.0);
  EXPECT_DOUBLE_EQ(box[3].toDouble(), 504.0);
}

TEST_F(QtSurfaceTest, TextIsPlacedByTheTopOfItsCell) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  auto s = QtSurface::forPdf(pdf("top.pdf"), PageSetup{}, false);
  // One inch right and two inches down from the printable area's corner.
  const int dpi = s->dpiY();
  const double offsetPoints = s->offsetY() * 72.0 / dpi;
  printOnePage(*s, dpi, 2 * dpi, "Placed");
  QProcess p;
  p.start("pdftotext", {"-bbox", QString::fromStdString(pdf("top.pdf")), "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const qsizetype at = out.indexOf(QStringLiteral("yMin=\""));
  ASSERT_GE(at, 0) << out.toStdString();
  const double yMin = out.mid(at + 6, 12).section('"', 0, 0).toDouble();
  // The cell's top lies at 144 points below the printable top; poppler's box starts at the
  // font's ascent, within a point or two of it.
  EXPECT_NEAR(yMin, offsetPoints + 144.0, 3.0);
}

TEST_F(QtSurfaceTest, LaterDocumentsGoToTheirOwnFiles) {
  auto s = QtSurface::forPdf(pdf("copy.pdf"), PageSetup{}, false);
  printOnePage(*s, 0, 0, "One");
  printOnePage(*s, 0, 0, "Two");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("copy.pdf"))));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf("copy 2.pdf"))));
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
