/*
 * Prints the sales reports in three modes, chosen in PrintSalesSummaries(). It first asks for a
 * date range or a posting group and keeps the dates in the request, where the record tests read
 * them. printListing() then prints single records with totals per sales code, and in Sales mode
 * printSummary() follows with one line per code. The listing groups neighbouring records, so they
 * must arrive ordered by sales code. AbortPrint in the shared report state is tested after the
 * date prompt, page headings and progress steps, and a nonzero value ends the report.
 */
#include "receivables/sales_summary_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "library/print/print_measures.h"
#include "receivables/report_pages.h"
#include "receivables/sales_summary.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

// Sales can list records and ends with the summary by code, Account lists one code, and Posted
// lists one posting group with its ledger accounts.
enum class Mode { Sales, Account, Posted };

// In twips. kSumX3 is where the summary's count ends; the others are left edges.
constexpr std::int32_t kSummaryX1 = 720, kSummaryX2 = 2432, kListX3 = 5900, kListX4 = 7000, kListX5 = 9000, kSumX3 = 6500;

bool toPrinter() { return shell::reportOutput().ToPrinter != 0; }

std::int32_t textWidth(const std::string& text) {
  std::string t = text;
  return PRNTWPTEXTWIDTH(t);
}

// The leading whole number of an answer, 0 when there is none.
long numberOf(const std::string& answer) { return std::strtol(trimText(answer).c_str(), nullptr, 10); }

// A text whose last character stands just before x.
void textEndingAt(std::int32_t x, const std::string& text) {
  // Printed text is measured in its font; otherwise a character takes TwipsPerCol. At 100 twips
  // per column, "250" ending at 6500 starts at 6200.
  const std::int32_t width =
      toPrinter() ? textWidth(text) : static_cast<std::int32_t>(text.size()) * shell::shellGlobals().TwipsPerCol;
  shell::PrintAt(x - width, text);
}
void countEndingAt(std::int32_t x, std::int32_t count) { textEndingAt(x, std::to_string(count)); }

// What the listing part of a mode needs besides the records.
struct Listing {
  Mode mode = Mode::Sales;
  std::string title;  // the mode's title text
  // Lines that must be left on the page before a record is handled, else a new page starts; Posted
  // raises it to 7.
  std::int32_t threshold = 5;
  std::string code;        // Account: the chosen code, 4 characters
  std::int16_t group = 0;  // Posted: the posting group
};

// Account Summary: the code asked until it is in the table; nullopt when the answer is blank.
std::optional<std::string> askSalesCode(ReceivablesReportInput& in) {
  for (;;) {
    shell::InputRequest r;
    r.prompt = "Enter the Sales Code.";
    r.maxLength = 4;
    r.caption = "Account Summary";
    // Without an askInput callback the answer is empty, which leaves the loop with nullopt.
    const std::string answer = in.askInput ? in.askInput(r) : std::string();
    if (trimText(answer).empty()) return std::nullopt;
    const std::string code = fixedText(answer, 4);
    if (in.codes && in.codes->find(code, false) > 0) return code;
  }
}

// The newest selected period's records: as the run read them, or the last ones of the list.
std::vector<ReceivablesInvRec> newestPeriodRecords(const ReceivablesReportInput& in) {
  if (!in.newestPeriodRecords.empty()) return in.newestPeriodRecords;
  // The count is held between 0 and the size of the list: 40 wanted from 30 records takes 30, and
  // a negative count takes none.
  const std::size_t n = std::min(static_cast<std::size_t>(std::max<std::int32_t>(in.newestPeriodCount, 0)),
                                 in.records.size());
  return {in.records.end() - static_cast<std::ptrdiff_t>(n), in.records.end()};
}

// Posted to KVGL Summary: the group to print (0: none wanted), with the range set to its dates
// and the records sorted by ledger account. nullopt when nothing was posted.
std::optional<std::int16_t> choosePostingGroup(ReceivablesReportInput& in, std::vector<ReceivablesInvRec>& records) {
  const std::string label =
      in.newestPeriodText == "Current" ? std::string("Current Period") : "Period " + in.newestPeriodText;
  std::int16_t highest = 0;
  for (const ReceivablesInvRec& r : records) highest = std::max(highest, r.PostingGroup);
  if (highest == 0) {
    if (in.message) in.message("No " + label + " entries have been posted to KVGL.");
    return std::nullopt;
  }
  // Group 1 needs no question when it is the highest. Otherwise a blank, plain text or a number
  // below 1 returns 0, which prints nothing, and a number above highest asks again: with 4 groups,
  // 7 repeats the question.
  long group = 1;
  while (highest > 1) {
    shell::InputRequest r;
    r.prompt = "Enter the " + label + " posting group to print.\nValid groups: 1 to " + std::to_string(highest) + ".";
    r.defaultText = std::to_string(highest);
    r.maxLength = 2;
    r.caption = "Select Posting Group";
    r.upperCase = true;
    group = numberOf(in.askInput ? in.askInput(r) : std::string());
    if (group < 1) return std::int16_t(0);
    if (group <= highest) break;
  }
  // The range closes in on the group's own dates: the start can only move back from today and the
  // end only up from 0.
  in.rangeStart = today();
  in.rangeEnd = 0;
  for (const ReceivablesInvRec& rec : records) {
    if (rec.PostingGroup != group) continue;
    in.rangeStart = std::min(in.rangeStart, rec.TransDate);
    in.rangeEnd = std::max(in.rangeEnd, rec.TransDate);
  }
  // By ledger account, and within one account by sales code, as the listing groups them.
  sortRecords(records, "3", in.codes);
  // The last sort decides the main order, so the account sort must come second and leave equal
  // accounts as the first sort put them.
  sortRecords(records, "9", in.codes);
  return static_cast<std::int16_t>(group);
}

// Makes one pass over the records. groupCode is the code last announced by a "For:" line, charges
// and payments gather the current group, and change gathers the whole Posted listing. A group is
// closed by looking one record ahead.
void printListing(ReceivablesReportInput& in, const Listing& l, const std::vector<ReceivablesInvRec>& records) {
  shell::ReportOutputState& out = shell::reportOutput();
  const auto fittedName = [](std::string name) {
    name = rtrimText(name);
    if (!toPrinter()) return rtrimText(name.substr(0, 25));
    // One blank's room is left, so that the name never runs into the date.
    const std::int32_t room = kListX3 - kSummaryX2 - textWidth(" ");
    while (!name.empty() && textWidth(name) > room) name.pop_back();
    return name;
  };
  const auto heading = [&] {
    StartReportPage(in);
    shell::PrintCentered(rtrimText(in.cfg.CompanyName));
    if (l.mode == Mode::Sales) {
      shell::PrintCentered("Invoice Summary Report");
    } else if (l.mode == Mode::Account) {
      shell::PrintCentered(salesCodeDescription(in, l.code));
    } else {
      shell::PrintCentered(l.title);
      if (l.group > 1) shell::PrintCentered("Posting Group " + std::to_string(l.group));
    }
    shell::PrintCentered(rangeLine(in));
    shell::PrintNewLines(1);
    shell::PrintAt(kSummaryX1, "Customer");
    shell::PrintAt(kSummaryX2, "Customer");
    shell::PrintAt(kListX5, "Sales");
    shell::PrintNewLines(1);
    shell::PrintAt(kSummaryX1, "Code");
    shell::PrintAt(kSummaryX2, "Name");
    shell::PrintAt(kListX3 + 144, "Date");
    shell::PrintAt(kListX4, "Invoice");
    shell::PrintAt(kListX5, "Code");
    shell::PrintRight(in.rightEdge, "Amount");
    shell::PrintNewLines(1);
    shell::PrintRule();
    shell::PageHoldsLines(l.threshold - 2);
  };
  in.pageNo = 0;
  std::string groupCode = "    ";
  Currency change, charges, payments;
  bool groupListed = false;
  std::size_t start = 0;
  // Stops at the last record even when none matches, so a code without records still gets a page
  // heading.
  if (l.mode == Mode::Account) {
    while (start + 1 < records.size() && fixedText(records[start].SalesCode, 4) != l.code) ++start;
  }
  for (std::size_t r = start; r < records.size(); ++r) {
    if (r == start || shell::LinesLeft() < l.threshold) {
      heading();
      if (out.AbortPrint != 0) return;
    }
    const ReceivablesInvRec& rec = records[r];
    const std::string code = fixedText(rec.SalesCode, 4);
    const bool inRange = rec.TransDate >= in.rangeStart && rec.TransDate <= in.rangeEnd;
    // Posted goes by the group number alone; there the range does not filter records.
    const bool listed = l.mode == Mode::Posted    ? rec.PostingGroup == l.group
                        : l.mode == Mode::Account ? inRange && code == l.code
                                                  : inRange;
    if (listed) {
      if (l.mode == Mode::Posted) change += rec.Amount;
      if (code != groupCode) {
        const bool known = in.codes && in.codes->find(code, false) > 0;
        shell::PrintAt(kSummaryX1, known ? "For: " + rtrimText(salesCodeDescription(in, code)) : std::string("For: Deleted Code"));
        shell::PrintNewLines(1);
        groupCode = code;
      }
      const std::int32_t at = in.customers.position ? in.customers.position(rec.CustomerCode) : -1;
      // The index comes from a callback, so it is checked at both ends before use. Without a
      // callback it is -1, which prints "Deleted Customer".
      const bool customerKnown = at >= 0 && static_cast<std::size_t>(at) < in.customers.customers.size();
      shell::PrintAt(kSummaryX1, rtrimText(rec.CustomerCode));
      shell::PrintAt(kSummaryX2, customerKnown ? fittedName(customerName(in.customers.customers[static_cast<std::size_t>(at)]))
                                        : std::string("Deleted Customer"));
      shell::PrintAt(kListX3, reportDateText(rec.TransDate));
      shell::PrintAt(kListX4, rtrimText(rec.Reference));
      shell::PrintAt(kListX5, rtrimText(rec.SalesCode));
      shell::PrintAmount(in.rightEdge, rec.Amount);
      shell::PrintNewLines(1);
      (rec.Amount > Currency() ? charges : payments) += rec.Amount;
      groupListed = true;
    }
    const std::string next = r + 1 < records.size() ? fixedText(records[r + 1].SalesCode, 4) : std::string("    ");
    // groupListed closes groups whose sums are zero, such as a lone record of 0.00; a code with
    // nothing listed gets no totals.
    if (next != code && (charges != Currency() || payments != Currency() || groupListed)) {
      groupListed = false;
      shell::PrintNewLines(1);
      if (l.mode != Mode::Posted) {
        shell::PrintAt(kListX4, "TOTAL PAYMENTS");
        // Payments gather the amounts that are zero or negative, so the sign is turned: -50.00
        // prints as 50.00.
        shell::PrintAmount(in.rightEdge, Currency() - payments);
        shell::PrintNewLines(1);
        shell::PrintAt(kListX4, "TOTAL CHARGES");
        shell::PrintAmount(in.rightEdge, charges);
        shell::PrintNewLines(1);
      } else {
        const std::int32_t k = in.codes ? in.codes->find(code, false) : 0;
        const std::string account = k > 0 ? rtrimText((*in.codes)[k].LedgerAccount) : std::string();
        shell::PrintAt(kListX3, "POSTED TO GL ACCOUNT " + account);
        // The account shows the opposite of the change in receivables: charges of 100.00 and
        // payments of -30.00 print as -70.00, while change grows by 70.00.
        shell::PrintAmount(in.rightEdge, Currency() - (payments + charges));
        shell::PrintNewLines(1);
      }
      charges = payments = Currency();
      shell::PrintNewLines(2);
    }
    // Progress is shown at every 25th record, 50 of 200 as 0.25. AbortPrint is tested right after,
    // so a long stretch without page breaks can still be stopped.
    if ((r + 1) % 25 == 0) {
      shell::ShowProgress(double(r + 1) / double(records.size()), "");
      if (out.AbortPrint != 0) return;
    }
  }
  if (l.mode == Mode::Posted) {
    shell::PrintNewLines(1);
    shell::PrintAt(kListX3, "CHANGE IN A/R BALANCE");
    shell::PrintAmount(in.rightEdge, change);
    shell::PrintNewLines(1);
  }
}

void printSummary(ReceivablesReportInput& in) {
  shell::ReportOutputState& out = shell::reportOutput();
  // s keeps room to the right of the amounts for the "*" of a sub-total line, which stands at x5 +
  // s and x6 + s.
  const std::int32_t s = static_cast<std::int32_t>(std::lround(1.5 * out.TwoCharWidth));
  const std::int32_t x5 = 9000 - s, x6 = in.rightEdge - s;
  std::size_t descriptionWidth = 25;
  if (toPrinter()) {
    // How many digits fit between the two columns, less two, and at least 1. A "2" of 100 twips
    // gives 4068 / 100 - 2 = 38.68, rounded to 39, so the 32-character description stays whole at
    // this step.
    descriptionWidth =
        static_cast<std::size_t>(std::max<long>(1, std::lround(double(kSumX3 - kSummaryX2) / textWidth("2") - 2)));
  }
  // With no table, the records in range all count as deleted and rows stays empty; head() is then
  // called after the loop.
  const SalesCodes none;
  const SalesSummary summary = summarizeSales(in.records, in.codes ? *in.codes : none, in.rangeStart, in.rangeEnd,
                                              in.cfg.PrintSalesSubtotals != 0);
  const auto head = [&] {
    StartReportPage(in);
    shell::PrintCentered(rtrimText(in.cfg.CompanyName));
    shell::PrintCentered("Sales Summary Report");
    shell::PrintCentered(rangeLine(in));
    shell::PrintNewLines(1);
    shell::PrintAt(kSummaryX1, "Code");
    shell::PrintAt(kSummaryX2, "Description");
    textEndingAt(kSumX3, "Count");
    shell::PrintRight(x5, "Charges");
    shell::PrintRight(x6, "Payments");
    shell::PrintNewLines(1);
    shell::PrintRule();
    shell::PageHoldsLines(3);
  };
  in.pageNo = 0;
  for (std::size_t i = 0; i < summary.rows.size(); ++i) {
    const SummaryRow& row = summary.rows[i];
    // The first row is a code, so a sub-total never opens a page and stays with its codes. The
    // five lines a code asks for leave room for a sub-total below it.
    if (i == 0 || (!row.subTotal && shell::LinesLeft() < 5)) {
      head();
      if (out.AbortPrint != 0) return;
    }
    if (!row.subTotal) {
      shell::PrintAt(kSummaryX1, row.label);
      std::string description = rtrimText(fixedText(row.description, 32).substr(0, descriptionWidth));
      if (toPrinter()) {
        // A long description in a wide font would reach into a count of several digits.
        const std::int32_t room = kSumX3 - textWidth(std::to_string(row.figures.count)) - kSummaryX2 - textWidth(" ");
        while (!description.empty() && textWidth(description) > room) description.pop_back();
      }
      shell::PrintAt(kSummaryX2, description);
      countEndingAt(kSumX3, row.figures.count);
      shell::PrintAmount(x5, row.figures.charges);
      shell::PrintAmount(x6, Currency() - row.figures.payments);
      shell::PrintNewLines(1);
      continue;
    }
    shell::PrintAt(kSummaryX1, row.label);
    shell::PrintAt(kSummaryX2, "* SUB-TOTAL");
    countEndingAt(kSumX3, row.figures.count);
    shell::PrintAt(kSumX3 + out.TwoCharWidth / 2, "*");
    shell::PrintAmount(x5, row.figures.charges);
    shell::PrintAt(x5 + s, "*");
    shell::PrintAmount(x6, Currency() - row.figures.payments);
    shell::PrintAt(x6 + s, "*");
    shell::PrintNewLines(2);
  }
  if (summary.rows.empty()) head();
  if (summary.deletedCodes.count != 0) {
    shell::PrintNewLines(1);
    shell::PrintAt(kSummaryX1, "TOTAL FOR DELETED SALES CODES");
    countEndingAt(kSumX3, summary.deletedCodes.count);
    shell::PrintAmount(x5, summary.deletedCodes.charges);
    shell::PrintAmount(x6, Currency() - summary.deletedCodes.payments);
    shell::PrintNewLines(1);
  }
  // total leaves deleted codes out, so they are added here: 40 records of the table and 2 of
  // deleted codes give 42.
  SummaryFigures all = summary.total;
  all.add(summary.deletedCodes);
  shell::PrintNewLines(1);
  shell::PrintAt(kSummaryX1, "TOTAL FOR ALL SALES CODES");
  countEndingAt(kSumX3, all.count);
  shell::PrintAmount(x5, all.charges);
  shell::PrintAmount(x6, Currency() - all.payments);
  shell::PrintNewLines(1);
}

}  // namespace

void PrintSalesSummaries(ReceivablesReportInput& in, int posted, int account) {
  shell::ReportOutputState& out = shell::reportOutput();
  Listing l;
  // posted wins when both flags are set.
  l.mode = posted != 0 ? Mode::Posted : account != 0 ? Mode::Account : Mode::Sales;
  std::vector<ReceivablesInvRec> newest;
  if (l.mode == Mode::Posted) {
    l.threshold = 7;
    // A separate list, so sorting it by account leaves in.records as it was.
    newest = newestPeriodRecords(in);
    const std::optional<std::int16_t> group = choosePostingGroup(in, newest);
    if (!group) {
      // Having nothing posted marks the run as aborted, whereas a declined group just returns.
      out.AbortPrint = -1;
      return;
    }
    if (*group < 1) return;
    l.group = *group;
    l.title = "Summary of Charges & Payments Posted to KVGL";
  } else {
    l.title = l.mode == Mode::Sales ? "Sales Summary" : "Account Summary";
    AskDateRange(in, l.title);
    if (out.AbortPrint != 0) return;
    if (l.mode == Mode::Account) {
      const std::optional<std::string> code = askSalesCode(in);
      if (!code) {
        out.AbortPrint = -1;
        return;
      }
      l.code = *code;
    }
  }
  if (l.mode != Mode::Sales || in.cfg.PrintAllSalesDetail != 0) {
    printListing(in, l, l.mode == Mode::Posted ? newest : in.records);
    if (out.AbortPrint != 0) return;
    if (!toPrinter()) {
      shell::PrintNewLines(2);
    } else if (l.mode == Mode::Sales) {
      // The summary follows in Sales mode, so the listing's last page is ended first.
      shell::PrintNewPage();
    }
    if (out.AbortPrint != 0 || l.mode != Mode::Sales) return;
  }
  printSummary(in);
}

}  // namespace brisko::receivables
