#include "receivables/sales_tax_report.h"

#include <algorithm>
#include <cmath>

#include "library/print/print_measures.h"
#include "receivables/report_figures.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr std::int32_t kX1 = 720, kX2 = 2720, kX3 = 5920, kX4 = 7920, kX5 = 9920;

// "Tax" ending where the amounts of the column at x end.
void taxAbove(std::int32_t x) {
  shell::ReportOutputState& out = shell::reportOutput();
  std::string tax = "Tax";
  const std::int32_t width = out.ToPrinter != 0 ? PRNTWPTEXTWIDTH(tax) : shell::shellGlobals().TwipsPerCol * 2;
  shell::PrintAt(x + out.TwoCharWidth - width, tax);
}

void amounts(Currency taxable, Currency liability, Currency collected) {
  shell::PrintAmount(kX3, taxable);
  shell::PrintAmount(kX4, liability);
  shell::PrintAmount(kX5, collected);
  shell::PrintAmount(kReportRightEdge, collected - liability);
  shell::PrintNewLines(1);
}

// Page n of a report: on the printer a new page from the second on, and "Page n" at the right
// edge on the line of the first title.
void pageStart(int& page) {
  if (shell::reportOutput().ToPrinter != 0 && page > 0) shell::PrintNewPage();
  ++page;
  if (page > 1) shell::PrintRight(kReportRightEdge, "Page " + std::to_string(page));
}

}  // namespace

void PrintChargesListing(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg, DayNumber from,
                         DayNumber to, const std::string& dateRange,
                         const std::function<std::optional<std::string>(const std::string& code)>& nameOf,
                         const std::function<std::string(DayNumber)>& dateText) {
  constexpr std::int32_t kC2 = 2428, kC3 = 5770, kC4 = 6928, kC5 = 9000;
  shell::ReportOutputState& out = shell::reportOutput();
  std::size_t nameWidth = 24;
  if (out.ToPrinter != 0) {
    std::string two = "2";
    nameWidth = static_cast<std::size_t>(std::max<double>(1, std::lround(double(kC3 - kC2) / PRNTWPTEXTWIDTH(two)) - 1));
  }
  Currency charges, payments;
  int page = 0;
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (r == 0 || shell::LinesLeft() < 5) {
      pageStart(page);
      shell::PrintCentered(rtrimText(cfg.CompanyName));
      shell::PrintCentered("Charges & Payments Listing");
      shell::PrintCentered(dateRange);
      shell::PrintNewLines(1);
      shell::PrintAt(kX1, "Customer");
      shell::PrintAt(kC5, "Sales");
      shell::PrintNewLines(1);
      shell::PrintAt(kX1, "Code");
      shell::PrintAt(kC2, "Customer Name");
      shell::PrintAt(kC3, "   Date");
      shell::PrintAt(kC4, "Invoice");
      shell::PrintAt(kC5, "Code");
      shell::PrintRight(kReportRightEdge, "Amount");
      shell::PrintNewLines(1);
      shell::PrintRule();
    }
    if (out.AbortPrint != 0) return;
    const ReceivablesInvRec& rec = records[r];
    if (rec.TransDate < from || rec.TransDate > to) continue;
    (rec.Amount > Currency() ? charges : payments) += rec.Amount;
    const std::string name = nameOf(rec.CustomerCode).value_or("Deleted Customer");
    shell::PrintAt(kX1, rtrimText(rec.CustomerCode));
    shell::PrintAt(kC2, rtrimText(name.substr(0, nameWidth)));
    shell::PrintAt(kC3, dateText(rec.TransDate));
    shell::PrintAt(kC4, rtrimText(rec.Reference));
    shell::PrintAt(kC5, rtrimText(rec.SalesCode));
    shell::PrintAmount(kReportRightEdge, rec.Amount);
    shell::PrintNewLines(1);
  }
  shell::PrintNewLines(2);
  shell::PrintAt(kC4, "TOTAL PAYMENTS");
  shell::PrintAmount(kReportRightEdge, Currency() - payments);
  shell::PrintNewLines(1);
  shell::PrintAt(kC4, "TOTAL CHARGES");
  shell::PrintAmount(kReportRightEdge, charges);
  shell::PrintNewLines(1);
}

void PrintSalesTaxSummary(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg,
                          const std::string& reportDate) {
  const SalesTaxSummary s = salesTaxSummary(records, cfg);
  shell::PrintCentered(rtrimText(cfg.CompanyName));
  shell::PrintCentered("Sales Tax Summary");
  shell::PrintCentered("As Of " + ltrimText(reportDate));
  shell::PrintNewLines(1);
  shell::PrintAt(kX1, "Tax");
  shell::PrintRight(kX3, "Taxable");
  taxAbove(kX4);
  taxAbove(kX5);
  shell::PrintNewLines(1);
  shell::PrintAt(kX1, "Description");
  shell::PrintAt(kX2, "Tax %");
  shell::PrintRight(kX3, "Sales");
  shell::PrintRight(kX4, "Liability");
  shell::PrintRight(kX5, "Collected");
  shell::PrintRight(kReportRightEdge, "Difference");
  shell::PrintNewLines(1);
  shell::PrintRule();
  for (const TaxTypeRow& row : s.rows) {
    shell::PrintAt(kX1, row.description.substr(0, 12));
    shell::PrintAt(kX2, row.rate);
    amounts(row.taxable, row.liability, row.collected);
  }
  shell::PrintNewLines(2);
  shell::PrintAt(kX2, "Totals:");
  amounts(s.taxable, s.liability, s.collected);
}

}  // namespace brisko::receivables

namespace brisko::receivables {
void PrintSalesTaxSummary(ReceivablesReportInput&) {}
void PrintChargesListing(ReceivablesReportInput&) {}
}  // namespace brisko::receivables
