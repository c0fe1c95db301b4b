/*
 * Prints the customer reports from a prepared input: the selection gives the customers and their
 * order, the aging figures give the columns, and the shell's print calls place the text. Both
 * reports share the shell's output state, whose AbortPrint is tested after headings and progress
 * calls and ends the report early. Each has a heading closure that is run again when too few lines
 * are left on the page. The listing and the delinquency report are one loop with different
 * filters, and its totals cover just the customers that were printed.
 */
#include "receivables/customer_reports.h"

#include <cstdlib>
#include <optional>

#include "library/print/print_measures.h"
#include "receivables/report_figures.h"
#include "receivables/report_pages.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::receivables {

namespace {

// A position outside the vector gives a zero amount, so a customer with no figure of its own needs
// no special case.
Currency entry(const std::vector<Currency>& v, std::int32_t position) {
  return position >= 0 && static_cast<std::size_t>(position) < v.size() ? v[static_cast<std::size_t>(position)]
                                                                          : Currency();
}

// The delinquency bucket of the configuration, or the one the days typed ask for; nullopt
// when the prompt gave no number of days.
std::optional<std::int16_t> askDelinquentBucket(ReceivablesReportInput& in) {
  if (in.cfg.DelinquentBucket >= 1) return in.cfg.DelinquentBucket;
  // Without a configured aging step, 30 days is used, and the prompt then offers 30, 60 or 90.
  const int n = in.cfg.AgingDays > 0 ? in.cfg.AgingDays : 30;
  shell::InputRequest r;
  r.prompt = "Enter the minimum number of days delinquent (" + std::to_string(n) + ", " + std::to_string(2 * n) +
             ", or " + std::to_string(3 * n) +
             ").\nCustomers who are not delinquent at or beyond the minimum, are excluded from this report.";
  r.defaultText = std::to_string(n);
  r.maxLength = 2;
  r.caption = "Delinquent Customers";
  r.upperCase = true;
  const std::string answer = trimText(in.askInput ? in.askInput(r) : std::string());
  char* end = nullptr;
  // strtol leaves end at the start when no digit was found, which is how an empty answer is told
  // from a number. No input function at all counts as an empty answer.
  const long days = std::strtol(answer.c_str(), &end, 10);
  // A negative count of days asks for no bucket either.
  if (end == answer.c_str() || days < 1) return std::nullopt;
  return delinquentBucketFor(static_cast<int>(days), in.cfg.AgingDays);
}

}  // namespace

// The bucket is settled before the aging is prepared, so a prompt without a usable answer sets
// AbortPrint and leaves before that work is done.
void PrintCustomerReport(ReceivablesReportInput& in, int delinquent) {
  shell::ReportOutputState& out = shell::reportOutput();
  const bool listing = delinquent == 0;
  const std::string caption = listing ? "Customer Listing" : "Delinquent Customers";
  std::int16_t bucket = 0;
  if (!listing) {
    const std::optional<std::int16_t> asked = askDelinquentBucket(in);
    if (!asked) {
      out.AbortPrint = -1;
      return;
    }
    bucket = *asked;
  }
  if (!EnsureAging(in, caption)) return;

  const bool printer = out.ToPrinter != 0;
  const bool addresses = in.cfg.PrintCustomerAddresses != 0;
  // The columns are laid out from the right edge, 1400 apart: with an edge at 10800 they end at
  // 10800, 9400, 8000, 6600 and 5200.
  const std::int32_t x6 = in.rightEdge, x5 = x6 - 1400, x4 = x5 - 1400, x3 = x4 - 1400, x2 = x3 - 1400;
  std::string current = "Current";
  // The memo and e-mail start near the left end of the right-aligned "Current" heading. That takes
  // the width of the word, measured for the printer and fixed at 732 otherwise.
  const std::int32_t m = x2 + out.TwoCharWidth - (printer ? PRNTWPTEXTWIDTH(current) : 732);
  const std::array<std::string, 3> titles = bucketTitles(in.cfg.AgingDays);

  const auto heading = [&] {
    StartReportPage(in);
    if (listing) {
      shell::PrintAt(720, caption + " For " + trimText(in.cfg.CompanyName) + " As Of " + ltrimText(in.reportDate));
      shell::PrintNewLines(1);
    } else {
      shell::PrintCentered(trimText(in.cfg.CompanyName));
      shell::PrintCentered(trimText(in.reportDate));
      shell::PrintCentered("Customers Delinquent " + std::to_string(delinquentDays(bucket, in.cfg.AgingDays)) +
                           " Days or More");
    }
    shell::PrintNewLines(1);
    if (addresses) {
      shell::PrintAt(720, "Customer Name & Address");
    } else {
      shell::PrintAt(720, "Customer Name");
      shell::PrintRight(x2, "Phone/Memo");
    }
    shell::PrintNewLines(1);
    shell::PrintAt(720, "Code");
    shell::PrintRight(x2, "Current");
    shell::PrintRight(x3, titles[0]);
    shell::PrintRight(x4, titles[1]);
    shell::PrintRight(x5, titles[2]);
    shell::PrintRight(x6, "Total");
    shell::PrintNewLines(1);
    shell::PrintRule();
    // Tells the pager the height of one customer's entry, which is taller with addresses. It
    // belongs to the heading because it is set again for each page.
    shell::PageHoldsLines(addresses ? 7 : 4);
  };

  AgedBalance totals;
  in.pageNo = 0;
  const auto rows = static_cast<std::int32_t>(in.customerSelection.size());
  for (std::int32_t i = 0; i < rows; ++i) {
    // This runs before the filters below, so the first page gets its heading even if the first
    // customer is then skipped.
    if (i == 0 || shell::LinesLeft() < 6) {
      heading();
      if (out.AbortPrint != 0) return;
    }
    if (i % 10 == 0) {
      shell::ShowProgress(rows > 0 ? double(i) / double(rows) : 1.0, "");
      if (out.AbortPrint != 0) return;
    }
    // A selection entry is a customer's position plus 1, negative when the customer is not
    // selected. The listing drops negative entries, while the delinquency report takes them by
    // their absolute value: -5 becomes position 4. An entry of 0 becomes -1 and is skipped.
    const std::int32_t row = in.customerSelection[static_cast<std::size_t>(i)];
    if (listing && row < 0) continue;
    const std::int32_t position = std::abs(row) - 1;
    if (position < 0 || static_cast<std::size_t>(position) >= in.customers.customers.size()) continue;
    const Currency balance = customerBalance(in, position);
    // Kept as a closure so that the listing can drop a customer with a zero balance before the
    // split is worked out.
    const auto split = [&] {
      return SplitAging(agingOf(in), position, in.cfg.AgingDays, entry(in.selectedActivity, position), balance,
                        entry(in.newestCharges, position), true);
    };
    AgedBalance aged;
    if (listing) {
      if (in.cfg.PrintZeroBalanceCustomers == 0 && balance == Currency()) continue;
      aged = split();
    } else {
      aged = split();
      // Sums the chosen bucket and the older ones. With 50.00 in age30, 20.00 in age60 and nothing
      // in age90, bucket 30 gives 70.00, bucket 60 gives 20.00 and bucket 90 gives 0, which leaves
      // the customer out.
      const Currency late = bucket == 90   ? aged.age90
                            : bucket == 60 ? aged.age60 + aged.age90
                                           : aged.age30 + aged.age60 + aged.age90;
      // A sum below zero is a credit in the late columns and is not delinquent either.
      if (late <= Currency()) continue;
    }
    const CustomerRec& c = in.customers.customers[static_cast<std::size_t>(position)];
    if (addresses) {
      shell::PrintAt(720, rtrimText(fixedText(c.NameLine1, 32)));
      shell::PrintAt(m, rtrimText(fixedText(c.CustomerMemo, 48)));
      shell::PrintNewLines(1);
      shell::PrintAt(720, rtrimText(fixedText(c.NameLine2, 32)));
      shell::PrintAt(m, rtrimText(fixedText(c.EmailAddress, 40)));
      shell::PrintNewLines(1);
      shell::PrintAt(720, rtrimText(fixedText(c.Street, 32)));
      // The automatic amounts share the street line and appear just when they are not zero.
      if (c.AutoAmount1 != Currency()) shell::PrintAt(x2, "Auto 1 = " + formatNumber(c.AutoAmount1, "0.00"));
      if (c.AutoAmount2 != Currency()) shell::PrintAt(x4, "Auto 2 = " + formatNumber(c.AutoAmount2, "0.00"));
      shell::PrintNewLines(1);
      shell::PrintAt(720, rtrimText(fixedText(c.CityStateZip, 32)));
    } else {
      shell::PrintAt(720, rtrimText(customerName(c)));
      shell::PrintAt(m, rtrimText(fixedText(c.CustomerMemo, 48)));
    }
    shell::PrintNewLines(1);
    shell::PrintAt(720, rtrimText(c.Code));
    shell::PrintAmount(x2, aged.current);
    shell::PrintAmount(x3, aged.age30);
    shell::PrintAmount(x4, aged.age60);
    shell::PrintAmount(x5, aged.age90);
    shell::PrintAmount(x6, balance);
    shell::PrintNewLines(2);
    // Reached after both filters, so the totals agree with the printed rows and not with the whole
    // customer file.
    totals.current += aged.current;
    totals.age30 += aged.age30;
    totals.age60 += aged.age60;
    totals.age90 += aged.age90;
    totals.openingBalance += balance;  // the balances' total
  }
  shell::ShowProgress(1, "");
  shell::PrintNewLines(2);
  shell::PrintAt(720, "Totals");
  shell::PrintAmount(x2, totals.current);
  shell::PrintAmount(x3, totals.age30);
  shell::PrintAmount(x4, totals.age60);
  shell::PrintAmount(x5, totals.age90);
  shell::PrintAmount(x6, totals.openingBalance);
  shell::PrintNewLines(1);
}

// Goes through all the run's records once for each selected customer, printing the matches and
// keeping a copy of them for the closing figures.
void PrintCustomerActivity(ReceivablesReportInput& in) {
  constexpr std::int32_t kX1 = 720, kX2 = 2220, kX3 = 4568, kX4 = 5568;
  shell::ReportOutputState& out = shell::reportOutput();
  const bool printer = out.ToPrinter != 0;
  const auto rows = static_cast<std::int32_t>(in.customerSelection.size());
  bool printedOne = false;
  for (std::int32_t i = 0; i < rows; ++i) {
    if (i % 10 == 0) {
      shell::ShowProgress(rows > 0 ? double(i) / double(rows) : 1.0, "");
      if (out.AbortPrint != 0) return;
    }
    const std::int32_t row = in.customerSelection[static_cast<std::size_t>(i)];
    if (row < 0) continue;
    const std::int32_t position = row - 1;
    // An entry of 0 gives position -1, which becomes a huge unsigned number here and is skipped
    // along with positions past the end.
    if (static_cast<std::size_t>(position) >= in.customers.customers.size()) continue;
    const CustomerRec& c = in.customers.customers[static_cast<std::size_t>(position)];
    // Reset for each customer, so the page count starts over with each one's report.
    in.pageNo = 0;
    // The break comes before a customer and not after it, so no empty page follows the last one.
    // On screen, two blank lines take its place.
    if (printedOne) {
      if (printer) {
        shell::PrintNewPage();
        if (out.AbortPrint != 0) return;
      } else {
        shell::PrintNewLines(2);
      }
    }
    printedOne = true;
    const auto heading = [&] {
      StartReportPage(in);
      shell::PrintCentered(rtrimText(customerName(c)));
      shell::PrintCentered("Activity Report");
      shell::PrintCentered("For Period Ending " + trimText(in.reportDate));
      shell::PrintAt(kX1, rtrimText(c.Code));
      shell::PrintNewLines(1);
      shell::PrintAt(kX1 + 144, "Date");
      shell::PrintAt(kX2, "Invoice");
      shell::PrintAt(kX3, "Code");
      shell::PrintAt(kX4, "Description");
      shell::PrintRight(in.rightEdge, "Amount");
      shell::PrintNewLines(1);
      shell::PrintRule();
      shell::PageHoldsLines(2);
    };
    heading();
    std::vector<ReceivablesInvRec> listed;
    for (const ReceivablesInvRec& rec : in.records) {
      if (out.AbortPrint != 0) return;
      // Records are matched by the position their code resolves to, not by comparing codes.
      // Without a lookup function no record is listed.
      if (!in.customers.position || in.customers.position(rec.CustomerCode) != position) continue;
      // Seven lines are kept free; with fewer, the customer's heading is repeated before the next
      // record.
      if (shell::LinesLeft() < 7) heading();
      shell::PrintAt(kX1, reportDateText(rec.TransDate));
      shell::PrintAt(kX2, rtrimText(rec.Reference));
      shell::PrintAt(kX3, rtrimText(rec.SalesCode));
      shell::PrintAt(kX4, rtrimText(salesCodeDescription(in, rec.SalesCode).substr(0, 27)));
      shell::PrintAmount(in.rightEdge, rec.Amount);
      shell::PrintNewLines(1);
      listed.push_back(rec);
      if (in.yield) in.yield();
    }
    // The test inside the loop runs before a record is printed, so an abort raised while the last
    // one was printed is caught here.
    if (out.AbortPrint != 0) return;
    // The closing figures come from the records just listed together with the customer's balance.
    const ActivityClosing closing = activityClosing(listed, customerBalance(in, position));
    const std::int32_t label = kX4 + 720;
    shell::PrintNewLines(1);
    shell::PrintAt(label, "BALANCE FORWARD");
    shell::PrintAmount(in.rightEdge, closing.balanceForward);
    shell::PrintNewLines(1);
    shell::PrintAt(label, "TOTAL PAYMENTS");
    shell::PrintAmount(in.rightEdge, closing.payments);
    shell::PrintNewLines(1);
    shell::PrintAt(label, "TOTAL CHARGES");
    shell::PrintAmount(in.rightEdge, closing.charges);
    shell::PrintNewLines(1);
    shell::PrintAt(label, "CURRENT BALANCE");
    shell::PrintAmount(in.rightEdge, closing.current);
  }
  shell::ShowProgress(1, "");
}

}  // namespace brisko::receivables
