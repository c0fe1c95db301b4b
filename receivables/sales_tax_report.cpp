#include "receivables/sales_tax_report.h"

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

}  // namespace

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
