// A pie chart drawn on the viewer's picture and on a PDF page: the picture shows the slices in
// the palette's colours; the PDF holds the legend's texts.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <QtGui/QPdfWriter>
#include <set>

#include "budget/pie_picture.h"
#include "budget/tests/budget_test_files.h"

namespace brisko::budget {
namespace {

using test::account;

// Fills period 1 with income actuals of 6000, 3000 and 1000, stored negative, so that Sales takes
// 6000 of 10000, or 60%. The comparison is 500 lower in each row. The caller owns both tables, and
// the chart input points at its comparison vector.
std::array<MeasureSlices, 4> incomeSlices(std::vector<Slots>& comparison, BudgetTables& t) {
  t.RowCount = 3;
  t.FirstIncomeRow = 1;
  t.ChartRows = {LedgerCoaRec{}, account("400", "Sales", 3), account("410", "Service", 3), account("420", "Rentals", 3)};
  t.ActualRows.assign(4, Slots{});
  comparison.assign(4, Slots{});
  const std::int64_t figures[] = {6000, 3000, 1000};
  for (std::size_t i = 0; i < 3; ++i) {
    t.ActualRows[i + 1][1] = Currency::fromUnits(-figures[i]);
    comparison[i + 1][1] = Currency::fromUnits(figures[i] - 500);
  }
  ChartInput in;
  in.comparison = &comparison;
  return BuildChartSlices(t, in, ChartKind::Income);
}

PieChartPage page() {
  PieChartPage p;
  p.company = "Lakeside Books";
  p.title = " Income";
  p.dateText = "For the Month Ended January 31, 2006";
  p.partTitles = {"Jan - Actual", "Jan - Budgeted", "Y-T-D - Actual", "Y-T-D - Budgeted"};
  return p;
}

TEST(PiePicture, ThePictureShowsColouredSlicesAndThePdfItsLegend) {
  BudgetTables t;
  std::vector<Slots> comparison;
  const auto slices = incomeSlices(comparison, t);
  // The picture is measured in twips; at 96 dpi a pixel is 15 of them.
  QImage picture(kPiePictureWidth / 15, kPiePictureHeight / 15, QImage::Format_RGB32);
  picture.setDotsPerMeterX(3780);  // 96 dpi
  picture.setDotsPerMeterY(3780);
  ASSERT_TRUE(drawPieChart(picture, page(), slices));
  std::set<QRgb> colours;
  // Looking at every third pixel both ways still meets any filled area at least three pixels wide
  // and high, at a ninth of the cost.
  for (int y = 0; y < picture.height(); y += 3) {
    for (int x = 0; x < picture.width(); x += 3) colours.insert(picture.pixel(x, y));
  }
  // Slots 0, 1 and 2 take palette colours 1, 2 and 3.
  for (int n : {1, 2, 3}) EXPECT_TRUE(colours.count(0xFF000000 | paletteColour(n))) << n;
  const std::string folder = ::testing::TempDir();
  picture.save(QString::fromStdString(folder + "budget_pie.png"));
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    picture.save(QString::fromStdString(keep.toStdString() + "/budget_pie.png"));
  }

  const QString pdf = QString::fromStdString(folder + "budget_pie.pdf");
  {
    // The writer lives only in this block, so the file is finished and closed before pdftotext
    // opens it. At 1440 dots an inch, one dot is one twip.
    QPdfWriter writer(pdf);
    writer.setResolution(1440);
    // The picture's layout on one tall page; the printer's two-page layout comes with the printer target.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(8.5, 14.5), QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    ASSERT_TRUE(drawPieChart(writer, page(), slices));
  }
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // The picture has been checked by now; a skip here drops only the checks on the text and the
  // kept copy of the PDF.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "no pdftotext";
  QProcess p;
  // The last argument, a dash, sends the text to standard output, where it is read below.
  p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const std::string text = p.readAllStandardOutput().toStdString();
  EXPECT_NE(text.find("60.00% - Sales"), std::string::npos) << text;
  EXPECT_NE(text.find("Lakeside Books"), std::string::npos);
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    // QFile::copy does not overwrite, so a copy kept by an earlier run has to go first.
    QFile::remove(QString::fromUtf8(keep) + "/budget_pie.pdf");
    QFile::copy(pdf, QString::fromUtf8(keep) + "/budget_pie.pdf");
  }
}

}  // namespace
}  // namespace brisko::budget
