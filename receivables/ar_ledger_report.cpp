/*
 * Prints the ledger in two steps: it first gathers name, balance and activity for the customers of
 * the index and lets arLedger group the records into blocks, then prints block by block. The
 * heading routine starts a page and is called again whenever too few lines are left. The abort
 * flag of the shared report output is checked along the way, and a set flag ends the run without
 * totals.
 */
#include "receivables/ar_ledger_report.h"

#include <algorithm>
#include <cmath>

#include "library/print/print_measures.h"
#include "receivables/report_figures.h"
#include "receivables/report_pages.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

// The first three are left edges of text columns, the last two right edges of amount columns; the
// closing balance ends at in.rightEdge instead.
constexpr std::int32_t kLedgerX1 = 720, kLedgerX2 = 2220, kLedgerX3 = 5000, kLedgerX4 = 7800, kLedgerX5 = 9500;

}  // namespace

void PrintArLedgerHeading(ReceivablesReportInput& in) {
  StartReportPage(in, true);
  shell::PrintCentered(rtrimText(in.cfg.CompanyName));
  shell::PrintCentered("Accounts Receivable Ledger");
  shell::PrintCentered("For Period Ending " + trimText(in.reportDate));
  shell::PrintNewLines(1);
  shell::PrintAt(kLedgerX2 + 288, "Customer Name/");
  shell::PrintRight(kLedgerX4, "Opening");
  shell::PrintRight(kLedgerX5, "Current");
  shell::PrintRight(in.rightEdge, "Closing");
  shell::PrintNewLines(1);
  shell::PrintAt(kLedgerX1 + 288, "Date");
  shell::PrintAt(kLedgerX2, "Description");
  shell::PrintAt(kLedgerX3, "Invoice");
  shell::PrintRight(kLedgerX4, "Balance");
  shell::PrintRight(kLedgerX5, "Posting");
  shell::PrintRight(in.rightEdge, "Balance");
  shell::PrintNewLines(1);
  shell::PrintRule();
  shell::PageHoldsLines(5);
}

void PrintArLedger(ReceivablesReportInput& in) {
  shell::ReportOutputState& out = shell::reportOutput();
  const bool printer = out.ToPrinter != 0;
  std::size_t descriptionWidth = 20;
  if (printer) {
    std::string two = "2";
    // The description may fill its column of 2780 units less one character as a gap. If the digit
    // 2 measures 100 units, 27.8 rounds to 28 and 27 characters are printed; the result is at
    // least 1.
    descriptionWidth =
        static_cast<std::size_t>(std::max<double>(1, std::lround(double(kLedgerX3 - kLedgerX2) / PRNTWPTEXTWIDTH(two)) - 1));
  }
  const std::int32_t starAt = kLedgerX5 + (printer ? static_cast<std::int32_t>(std::lround(1.5 * out.TwoCharWidth)) : 581);

  std::vector<LedgerCustomer> customers;
  customers.reserve(in.customers.customers.size());
  for (std::size_t p = 0; p < in.customers.customers.size(); ++p) {
    // The sums are matched to customers by index position; a position beyond the end of the sums
    // counts as a customer without charges or credits.
    const CustomerPeriodSum s = p < in.periodSums.sums.size() ? in.periodSums.sums[p] : CustomerPeriodSum{};
    customers.push_back({in.customers.customers[p].Code, customerName(in.customers.customers[p]),
                         customerBalance(in, static_cast<std::int32_t>(p)),
                         s.charges != Currency() || s.credits != Currency()});
  }
  const ArLedger ledger = arLedger(customers, in.records);

  in.pageNo = 0;
  PrintArLedgerHeading(in);
  if (out.AbortPrint != 0) return;
  // A new page's heading when fewer than 5 lines are left before the next line.
  const auto room = [&in, &out] {
    if (shell::LinesLeft() < 5) PrintArLedgerHeading(in);
    // Tested after the heading, since an abort may come while it prints. Both callers return at
    // once on false.
    return out.AbortPrint == 0;
  };
  for (std::size_t b = 0; b < ledger.blocks.size(); ++b) {
    // With 25 blocks this reports 0, 0.4 and 0.8; the last step to 1 follows after the loop.
    if (b % 10 == 0) {
      shell::ShowProgress(double(b) / double(ledger.blocks.size()), "");
      if (out.AbortPrint != 0) return;
    }
    const LedgerBlock& block = ledger.blocks[b];
    if (!room()) return;
    shell::PrintAt(kLedgerX1, rtrimText(block.code));
    shell::PrintAt(kLedgerX2 + 288, rtrimText(block.name));
    shell::PrintAmount(kLedgerX4, block.opening);
    shell::PrintNewLines(1);
    for (const ReceivablesInvRec& rec : block.records) {
      if (!room()) return;
      shell::PrintAt(kLedgerX1 + 288, reportDateText(rec.TransDate));
      shell::PrintAt(kLedgerX2, rtrimText(salesCodeDescription(in, rec.SalesCode).substr(0, descriptionWidth)));
      shell::PrintAt(kLedgerX3, rtrimText(rec.Reference));
      shell::PrintAmount(kLedgerX5, rec.Amount);
      shell::PrintNewLines(1);
    }
    // No room check is needed here: the last one ran with five lines wanted, the line printed
    // since then took one, and this line with the blank after it takes two.
    shell::PrintAt(kLedgerX1 + 288, "Closing Balance");
    shell::PrintAmount(kLedgerX5, block.sum);
    shell::PrintAt(starAt, "*");
    shell::PrintAmount(in.rightEdge, block.closing());
    shell::PrintNewLines(2);
  }
  shell::ShowProgress(1, "");
  shell::PrintNewLines(2);
  shell::PrintAt(kLedgerX3, "TOTALS");
  shell::PrintAmount(kLedgerX4, ledger.opening);
  shell::PrintAmount(kLedgerX5, ledger.postings);
  // Worked out from the other two totals, so the row adds up across. A ledger without blocks still
  // gets this row.
  shell::PrintAmount(in.rightEdge, ledger.opening + ledger.postings);
  shell::PrintNewLines(1);
}

}  // namespace brisko::receivables
