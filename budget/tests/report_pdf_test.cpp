// The statement and the charts printed on real pages: PDF files through the Qt surface, in
// colour and in black and white, read back with pdftotext (BRISKO_E2E_KEEP=<folder> keeps
// the files for a person to look at).
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <functional>

#include "budget/chart_drawing.h"
#include "budget/tests/budget_test_files.h"
#include "platform/print/qt_surface.h"

namespace brisko::budget {
namespace {

using test::account;

// Gives an empty string when pdftotext is not found or takes over a minute. The test skips
// beforehand if the tool is missing, so there an empty text shows up as a failed search for the
// expected words.
std::string pdfText(const std::string& pdf) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) return {};
  QProcess p;
  p.start(pdftotext, {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
  if (!p.waitForFinished(60000)) return {};
  return p.readAllStandardOutput().toStdString();
}

// Prints each of the four reports twice, in colour and in black and white, and looks in each PDF
// for a text of that report, the company and the dated footer.
TEST(ReportPdf, StatementAndChartsOnPaperInColourAndBlackAndWhite) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
  BudgetTables t;
  std::vector<Slots> comparison;
  test::chartOfActuals(t, comparison,
                       {{account("400", "Sales", 3), -6000},
                        {account("410", "Service", 3), -3000},
                        {account("420", "Rentals", 3), -1000},
                        {account("499", "Total Income", 3, 2, 1), 0},
                        {account("450", "Materials", 4), 3000},
                        {account("510", "Rent", 6), 2000},
                        {account("520", "Wages", 6), 2500},
                        {account("530", "Postage", 6), 300}});
  // Periods 2 and 4 double the actuals of period 1 and period 3 reverses their sign: Sales runs
  // -6000, -12000, 6000, -12000. All rows change by the same factor, so Sales keeps its 60% of
  // income in period 4. The comparison repeats period 1.
  for (int p = 2; p <= 4; ++p) {
    for (int r = 1; r <= t.RowCount; ++r) {
      t.ActualRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] =
          t.ActualRows[static_cast<std::size_t>(r)][1] * (p % 3 == 0 ? -1 : 2);
      comparison[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)] = comparison[static_cast<std::size_t>(r)][1];
    }
  }
  t.LastDataPeriod = 4;
  StatementRun run;
  test::lakesideRun(run, comparison);
  run.selectedPeriod = 4;
  run.periodName = "April";
  run.line = {3, "Net Profit"};
  const struct {
    const char* name;
    int box;
    // The lambdas hold the tables and the run by reference, so both must outlive this list.
    std::function<void(BudgetOutput&)> print;
    const char* shows;
  } reports[] = {
      {"statement", 0, [&](BudgetOutput& o) { PrintBudgetStatement(o, t, run); }, "Statement of Income and Expense"},
      {"pie", 4, [&](BudgetOutput& o) { PrintPieChart(o, t, run, ChartKind::Income); }, "60.00% - Sales"},
      {"bar", 7, [&](BudgetOutput& o) { PrintBarChart(o, t, run, ChartKind::Expenses); }, "* Total Cost of Sales"},
      {"line", 10, [&](BudgetOutput& o) { PrintLineChart(o, t, run, 10); }, "Budgeted"},
  };
  const std::string folder = ::testing::TempDir();
  const QByteArray keep = qgetenv("BRISKO_E2E_KEEP");
  for (const auto& r : reports) {
    for (bool colour : {true, false}) {
      const std::string pdf = folder + "budget_" + r.name + (colour ? "_colour" : "_bw") + ".pdf";
      // Without this, a PDF left by an earlier run could satisfy the checks when nothing was
      // printed.
      QFile::remove(QString::fromStdString(pdf));
      {
        // The block ends the surface's life before the file is read. The output is given a
        // reference to the surface and is declared after it, so it is destroyed first.
        auto surface = print::QtSurface::forPdf(pdf, print::PageSetup{});
        ASSERT_TRUE(surface->beginDocument("KVBUDGET Report"));
        ASSERT_TRUE(surface->beginPage());
        BudgetOutput out;
        out.settings.footer = "Printed @Date";
        // This day number is 1 January 2006, which the footer's marker turns into the 01/01/06
        // looked for below.
        out.settings.today = 38718;
        out.ColourOn = colour;
        out.usePrinter(*surface, r.box);
        r.print(out);
        EXPECT_EQ(out.AbortPrint, 0) << r.name;
        out.EndPrintJob();
      }
      const std::string text = pdfText(pdf);
      EXPECT_NE(text.find(r.shows), std::string::npos) << r.name << "\n" << text;
      EXPECT_NE(text.find("Lakeside Books"), std::string::npos) << r.name;
      EXPECT_NE(text.find("Printed 01/01/06"), std::string::npos) << r.name;
      if (!keep.isEmpty()) {
        // Cutting off the folder leaves the bare name, such as budget_pie_bw.pdf, for the kept
        // copy.
        const QString kept = QString::fromUtf8(keep) + "/" + QString::fromStdString(pdf.substr(folder.size()));
        QFile::remove(kept);
        QFile::copy(QString::fromStdString(pdf), kept);
      }
    }
  }
}

}  // namespace
}  // namespace brisko::budget
