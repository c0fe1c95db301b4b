/*
 * Lays out the two tax deposit reports on a page that the caller has already opened. The detail
 * report fills a left column, then a right one, then starts a new page, repeating the headings
 * each time. The summary prints four quarter blocks and a year block, with months on the left and
 * totals on the right. Both share the font, the title and the rule for which amount rows appear.
 */
#include "payroll/print/deposit_report.h"

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "runtime/date_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

constexpr int kColumnShift = 6600;
// The room asked for before a deposit begins, however few rows it will print, so that a deposit is
// not split between columns.
constexpr int kRecordLines = 13;
constexpr int kMonthShift = 2890;
// Three month columns of 2890 make 8670, so the totals stand where a fourth month would.
constexpr int kQuarterShift = 8670;
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Takes off the printer's unprintable margin, so the text lands 720 twips from the paper's edge.
int x0() { return 720 - PRNGETTWPXOFFSET(); }

void setFont(const DepositReportSetup& s, bool plain) {
  std::string face = s.fontName;
  PRNCHANGEFONT(face, 8, 0, plain ? 0 : s.bold, plain ? 0 : s.italic, 0, 0, 0);
}

void title(const DepositReportSetup& s) {
  PRNSETTOPLOCATION(s.topMarginHalfLines);
  shell::PrintCentered(trimText(s.employerName) + " - TAX DEPOSIT REPORT - Printed " + s.printedOn);
  PRNPRINTLINE(x0(), 11000 - x0(), 0, 1);
  shell::PrintNewLines(1);
}

void detailHeadings(int shift) {
  // Over the payroll dates, which stand at the paper's 720.
  shell::PrintAt(x0() + shift, "Payroll");
  shell::PrintAt(1568 + shift, "Deposit");
  shell::PrintNewLines(1);
  shell::PrintAt(x0() + shift, "Date");
  shell::PrintAt(1568 + shift, "Date");
  shell::PrintAt(2568 + shift, "Tax");
  shell::PrintRight(4500 + shift, "Amount");
  shell::PrintNewLines(1);
}

// Row 0 carries the dates and must appear even with a zero amount. Other rows need an amount or a
// label that is not blank.
bool rowPrinted(int i, Currency amount, const DepositLabels& labels) {
  return i == 0 || !amount.isZero() || !trimText(labels[static_cast<std::size_t>(i)]).empty();
}

// The grid line the current line stands on, counted as PRINTVERTLINE counts.
float currentGridLine(int halfLines) {
  // Removes the top margin, at 120 twips per half line, adds a quarter line and divides by 240
  // twips per line. A paper position of 1500 with 4 half lines gives (1500 - 480 + 60) / 240 =
  // 4.5.
  return static_cast<float>(PRNCURRENTTWPYPOS() + PRNGETTWPYOFFSET() - 120 * halfLines + 60) / 240.0f;
}

}  // namespace

void PrintDepositDetail(const DepositReportSetup& s, const DepositLabels& labels,
                        const std::vector<TaxDepositRec>& deposits) {
  setFont(s, false);
  title(s);
  // Remembered below the title, so the right column's headings start level with the left column's.
  std::int32_t columnTop = PRNCURRENTTWPYPOS() + PRNGETTWPYOFFSET();
  int shift = 0;
  detailHeadings(shift);
  for (const TaxDepositRec& d : deposits) {
    if (shell::LinesLeft() < kRecordLines) {
      if (shift == 0) {
        shift = kColumnShift;
        PRNSETYPOS(columnTop);
      } else {
        shell::PrintNewPage();
        // The job was cancelled during the page change, so nothing more may be drawn.
        if (shell::reportOutput().AbortPrint != 0) return;
        setFont(s, true);
        title(s);
        // Measured again because the new page has its own title above the columns.
        columnTop = PRNCURRENTTWPYPOS() + PRNGETTWPYOFFSET();
        shift = 0;
      }
      detailHeadings(shift);
    }
    for (int i = 0; i < kDepositAmountCount; ++i) {
      const Currency amount = d.DepositAmounts[static_cast<std::size_t>(i)];
      if (!rowPrinted(i, amount, labels)) continue;
      if (i == 0) {
        shell::PrintAt(x0() + shift, formatDate(d.PayrollDate, s.dateFmt));
        shell::PrintAt(1568 + shift, formatDate(d.DepositDate, s.dateFmt));
      }
      shell::PrintAt(2568 + shift, labels[static_cast<std::size_t>(i)]);
      shell::PrintAmount(4500 + shift, amount);
      shell::PrintNewLines(1);
    }
    shell::PrintNewLines(1);
  }
}

void PrintDepositSummary(const DepositReportSetup& s, const DepositLabels& labels, const DepositTotals& t) {
  setFont(s, false);
  title(s);
  const int x = x0();
  const float tableTop = currentGridLine(s.topMarginHalfLines);
  // Prints one block of rows. Quarter -1 stands for the year, which has no month columns, so just
  // the totals on the right are filled.
  auto rows = [&](const std::array<Currency, kDepositAmountCount>& side, int quarter) {
    for (int i = 0; i < kDepositAmountCount; ++i) {
      const auto a = static_cast<std::size_t>(i);
      const Currency sideTotal = side[a];
      if (!rowPrinted(i, sideTotal, labels)) continue;
      if (quarter >= 0) {
        for (int m = 0; m < 3; ++m) {
          shell::PrintAt(900 + kMonthShift * m, labels[a]);
          // Months are numbered through the year: quarter index 1 and m = 2 give 5, which is June.
          shell::PrintAmount(2460 + kMonthShift * m, t.month[static_cast<std::size_t>(quarter * 3 + m)][a]);
        }
      }
      shell::PrintAt(900 + kQuarterShift, labels[a]);
      shell::PrintAmount(2460 + kQuarterShift, sideTotal);
      shell::PrintNewLines(1);
    }
  };
  for (int q = 0; q < 4; ++q) {
    for (int m = 0; m < 3; ++m) shell::PrintAt(x + kMonthShift * m, kMonths[q * 3 + m]);
    shell::PrintAt(x + 8530, "QTR " + std::to_string(q + 1));
    shell::PrintNewLines(1);
    rows(t.quarter[static_cast<std::size_t>(q)], q);
    PRNPRINTLINE(x, 11000 - x, 0, 1);
  }
  shell::PrintAt(x + 8530, "YEAR");
  shell::PrintNewLines(1);
  rows(t.year, -1);
  // Drawn last, because the line's lower end is known only after all rows have been printed.
  PRINTVERTLINE(tableTop, x + 8370, currentGridLine(s.topMarginHalfLines), s.topMarginHalfLines);
}

}  // namespace brisko::payroll
