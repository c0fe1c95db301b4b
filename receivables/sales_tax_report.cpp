/*
 * Prints two receivables reports through the shell's report output, with column positions in
 * twips. The tax summary has its figures worked out before its first line is printed, so rows and
 * totals come ready made. The charges listing walks the run's records once, filters them by date
 * and gathers its totals as it prints. It ends early, without totals, when the shared AbortPrint
 * flag is set or a page cannot hold a line.
 */
#include "receivables/sales_tax_report.h"

#include <algorithm>
#include <cmath>

#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "receivables/report_figures.h"
#include "receivables/report_pages.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr std::int32_t kTaxX1 = 720, kTaxX2 = 2720;

// The Sales Tax Summary's amount columns. A printer's right edge lies well left of the text
// file's, where the difference would run into the collected tax: the three columns before it
// move left until it has the text file's room again.
struct TaxColumns {
  std::int32_t x3, x4, x5, x6;
  explicit TaxColumns(std::int32_t rightEdge) {
    constexpr std::int32_t kTextRoom = 11600 - 9920;
    // With a right edge of 10800 the shift is 9920 + 1680 - 10800 = 800, so x5 becomes 9120 and
    // keeps 1680 twips to x6. From 11600 on the shift is 0.
    const std::int32_t shift = std::max(0, 9920 + kTextRoom - rightEdge);
    x3 = 5920 - shift;
    x4 = 7920 - shift;
    x5 = 9920 - shift;
    x6 = rightEdge;
  }
};

// "Tax" ending where the amounts of the column at x end.
void taxAbove(std::int32_t x) {
  shell::ReportOutputState& out = shell::reportOutput();
  std::string tax = "Tax";
  const std::int32_t width = out.ToPrinter != 0 ? PRNTWPTEXTWIDTH(tax) : shell::shellGlobals().TwipsPerCol * 2;
  shell::PrintAt(x + out.TwoCharWidth - width, tax);
}

void amounts(const TaxColumns& c, Currency taxable, Currency liability, Currency collected) {
  shell::PrintAmount(c.x3, taxable);
  shell::PrintAmount(c.x4, liability);
  shell::PrintAmount(c.x5, collected);
  // Negative when less tax was collected than is owed: liability 100.00 and collected 95.00 give
  // -5.00.
  shell::PrintAmount(c.x6, collected - liability);
  shell::PrintNewLines(1);
}

// Every `every` records and after the last: the progress; false when the user aborted.
bool progressAt(std::size_t done, std::size_t total, std::size_t every) {
  // With 60 records and a step of 25 the progress is shown at 25, 50 and 60, but the abort flag is
  // read on each call.
  if (done % every == 0 || done == total) {
    shell::ShowProgress(total == 0 ? 1.0 : double(done) / double(total), "");
  }
  return shell::reportOutput().AbortPrint == 0;
}

}  // namespace

void PrintChargesListing(ReceivablesReportInput& in) {
  constexpr std::int32_t kC2 = 2428, kC3 = 5770, kC4 = 6928, kC5 = 9000;
  shell::ReportOutputState& out = shell::reportOutput();
  AskDateRange(in, "Charges & Payments Listing");
  if (out.AbortPrint != 0) return;
  std::size_t nameWidth = 24;
  if (out.ToPrinter != 0) {
    std::string two = "2";
    // The name gets the digit widths that fit between the two columns, less one as a gap: 3342
    // twips at 120 per digit round to 28 and leave 27 characters. The floor of 1 keeps a very wide
    // font from giving 0 or less.
    nameWidth = static_cast<std::size_t>(std::max<double>(1, std::lround(double(kC3 - kC2) / PRNTWPTEXTWIDTH(two)) - 1));
  }
  Currency charges, payments;
  in.pageNo = 0;
  const std::vector<ReceivablesInvRec>& records = in.records;
  for (std::size_t r = 0; r < records.size(); ++r) {
    // This comes before the date test, so a run with records gets its headings even when none of
    // them falls in the range.
    if (r == 0 || shell::LinesLeft() < 5) {
      StartReportPage(in);
      shell::PrintCentered(rtrimText(in.cfg.CompanyName));
      shell::PrintCentered("Charges & Payments Listing");
      shell::PrintCentered(rangeLine(in));
      shell::PrintNewLines(1);
      shell::PrintAt(kTaxX1, "Customer");
      shell::PrintAt(kC5, "Sales");
      shell::PrintNewLines(1);
      shell::PrintAt(kTaxX1, "Code");
      shell::PrintAt(kC2, "Customer Name");
      shell::PrintAt(kC3, "   Date");
      shell::PrintAt(kC4, "Invoice");
      shell::PrintAt(kC5, "Code");
      shell::PrintRight(in.rightEdge, "Amount");
      shell::PrintNewLines(1);
      shell::PrintRule();
      // Gives up when no line fits below the headings, since the LinesLeft test above would then
      // ask for a new page at each record.
      if (!shell::PageHoldsLines(1)) return;
    }
    if (!progressAt(r + 1, records.size(), 25)) return;
    const ReceivablesInvRec& rec = records[r];
    // Both ends of the range are included. Amounts above 0 go to the charges and the rest to the
    // payments, whose sum is therefore 0 or below.
    if (rec.TransDate < in.rangeStart || rec.TransDate > in.rangeEnd) continue;
    (rec.Amount > Currency() ? charges : payments) += rec.Amount;
    // An unset lookup or a position outside the customer list falls back to the placeholder name,
    // and the record is still listed and totalled.
    const std::int32_t at = in.customers.position ? in.customers.position(rec.CustomerCode) : -1;
    const std::string name = at >= 0 && static_cast<std::size_t>(at) < in.customers.customers.size()
                                 ? customerName(in.customers.customers[static_cast<std::size_t>(at)])
                                 : std::string("Deleted Customer");
    shell::PrintAt(kTaxX1, rtrimText(rec.CustomerCode));
    shell::PrintAt(kC2, rtrimText(name.substr(0, nameWidth)));
    shell::PrintAt(kC3, reportDateText(rec.TransDate));
    shell::PrintAt(kC4, rtrimText(rec.Reference));
    shell::PrintAt(kC5, rtrimText(rec.SalesCode));
    shell::PrintAmount(in.rightEdge, rec.Amount);
    shell::PrintNewLines(1);
  }
  shell::PrintNewLines(2);
  shell::PrintAt(kC4, "TOTAL PAYMENTS");
  // Negated for display: payments summing to -250.00 are shown as 250.00.
  shell::PrintAmount(in.rightEdge, Currency() - payments);
  shell::PrintNewLines(1);
  shell::PrintAt(kC4, "TOTAL CHARGES");
  shell::PrintAmount(in.rightEdge, charges);
  shell::PrintNewLines(1);
}

void PrintSalesTaxSummary(ReceivablesReportInput& in) {
  const SalesTaxSummary s = salesTaxSummary(in.records, in.cfg);
  const TaxColumns c(in.rightEdge);
  shell::ShowProgress(1, "");
  // One page, without a page number.
  if (shell::reportOutput().ToPrinter != 0) PRNSETTOPLOCATION(in.cfg.TopMarginHalfLines);
  shell::PrintCentered(rtrimText(in.cfg.CompanyName));
  shell::PrintCentered("Sales Tax Summary");
  shell::PrintCentered("As Of " + ltrimText(in.reportDate));
  shell::PrintNewLines(1);
  shell::PrintAt(kTaxX1, "Tax");
  shell::PrintRight(c.x3, "Taxable");
  taxAbove(c.x4);
  taxAbove(c.x5);
  shell::PrintNewLines(1);
  shell::PrintAt(kTaxX1, "Description");
  shell::PrintAt(kTaxX2, "Tax %");
  shell::PrintRight(c.x3, "Sales");
  shell::PrintRight(c.x4, "Liability");
  shell::PrintRight(c.x5, "Collected");
  shell::PrintRight(c.x6, "Difference");
  shell::PrintNewLines(1);
  shell::PrintRule();
  for (const TaxTypeRow& row : s.rows) {
    shell::PrintAt(kTaxX1, row.description.substr(0, 12));
    shell::PrintAt(kTaxX2, row.rate);
    amounts(c, row.taxable, row.liability, row.collected);
  }
  shell::PrintNewLines(2);
  shell::PrintAt(kTaxX2, "Totals:");
  amounts(c, s.taxable, s.liability, s.collected);
}

}  // namespace brisko::receivables
