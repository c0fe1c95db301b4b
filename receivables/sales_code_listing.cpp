/*
 * Prints the sales-code table as one report, with headings on each page. Once a printer is chosen
 * and the job has started, it measures the rule and the widest text of each column, so the columns
 * are placed a single time before the first line. The loop then prints one line per code and turns
 * the page when room runs short. AbortPrint in the shared report state ends the loop early, and
 * the job is closed the same way as after a full run.
 */
#include "receivables/sales_code_listing.h"

#include <algorithm>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "receivables/receivables_program.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "runtime/day_date.h"
#include "runtime/text.h"
#include "shell/report_columns.h"
#include "shell/report_output.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::receivables {

namespace {

constexpr std::int32_t kCodeX = 1220;
constexpr std::int32_t kDescriptionX = 2200;
constexpr std::int32_t kPriceX = 7800;
constexpr std::int32_t kPostingTaxX = 8550;
constexpr std::int32_t kRuleRoom = 10368;

std::int32_t widthOf(std::string text) { return PRNTWPTEXTWIDTH(text); }

// The widest of the texts in the font in use.
std::string widest(std::vector<std::string> texts) {
  std::string best;
  std::int32_t most = -1;
  for (std::string& t : texts) {
    const std::int32_t w = widthOf(t);
    if (w > most) {
      most = w;
      best = t;
    }
  }
  return best;
}

}  // namespace

void PrintSalesCodeListing(ReceivablesProgram& program, QWidget* owner) {
  const ReceivablesCfgRec c = program.cfg();
  const SalesCodes& codes = program.Codes;
  std::string printer = shell::ResolvePrinterName(rtrimText(c.ReportPrinter));
  std::int32_t copies = 1;
  std::string title = "KVAR Sales Codes";
  if (PRNSELECT(owner, printer, copies, 1, 0, title, c.ReportBin) == 0) return;
  shell::ReportOutputState& out = shell::reportOutput();
  out.AbortPrint = 0;
  // -1 means the job has started. Leaving here comes before BusyOn(), so there is no BusyOff() to
  // match.
  if (shell::StartPrintJob("KVAR", true, true) != -1) return;
  shell::BusyOn();
  out.ToPrinter = -1;
  const bool posting = c.PostingEnabled == 1;

  // The rule: as many "=" as fit the line, nine fewer without the account column.
  const std::int32_t room = kRuleRoom - PRNGETTWPXOFFSET();
  std::string rule;
  while (widthOf(rule + "=") <= room) rule += '=';
  // size() is unsigned, so a rule of nine or fewer signs becomes empty instead of wrapping round;
  // 100 signs become 91.
  if (!posting) rule.resize(rule.size() > 9 ? rule.size() - 9 : 0);
  out.RuleWidth = static_cast<std::int32_t>(rule.size());
  const std::int32_t ruleEnd = kCodeX + widthOf(rule);

  // The captions start the lists, so a column is at least as wide as its heading even when the
  // table is empty.
  std::vector<std::string> codeTexts{"Code"}, descriptions{"Description"}, accounts{"Acct", "GL"};
  Currency largest;
  for (std::int32_t p = 1; p <= codes.count(); ++p) {
    codeTexts.push_back(rtrimText(codes[p].Code));
    descriptions.push_back(rtrimText(codes[p].Description));
    accounts.push_back(rtrimText(codes[p].LedgerAccount));
    // Compared without the sign: -12.50 counts as 12.50 and beats 10.00.
    largest = std::max(largest, codes[p].DefaultPrice < Currency() ? -codes[p].DefaultPrice : codes[p].DefaultPrice);
  }
  shell::ReportColumns cols;
  const int cCode = cols.Texts(kCodeX, {{0, widest(codeTexts)}});
  const int cDesc = cols.Texts(kDescriptionX, {{0, widest(descriptions)}}, 6);
  const int cPrice = cols.Amounts(kPriceX, {shell::widestAmountText(largest), "Default Price"});
  const std::string taxCaption = widest({"Tax Status", "Non-Taxable", "Taxable"});
  // Without the account column the tax status moves, so that "Non-Taxable" ends where the rule
  // ends.
  const int cTax = cols.Texts(posting ? kPostingTaxX : ruleEnd - widthOf("Non-Taxable"), {{0, taxCaption}});
  // -1 is no column; each use of cAcct below is guarded by posting.
  const int cAcct = posting ? cols.Texts(ruleEnd - widthOf("KVGL"), {{0, widest(accounts)}}) : -1;
  cols.Place();

  const std::string heading = "Sales Code Listing for " + trimText(c.CompanyName) + " as of " +
                              formatDate(today(), shell::shellGlobals().DateFmt);
  int page = 0;
  const auto pageHeading = [&] {
    PRNSETTOPLOCATION(c.TopMarginHalfLines);
    // The first page has the whole width for the heading; later pages keep it before the tax
    // column, where the page number goes.
    if (++page == 1) {
      cols.PrintToEdge(cols.X(cCode), heading);
    } else {
      cols.PrintBefore(cTax, cols.X(cCode), heading);
      cols.Print(cTax, "Page " + std::to_string(page));
    }
    shell::PrintNewLines(1);
    if (posting) cols.Print(cAcct, "GL");
    shell::PrintNewLines(1);
    cols.Print(cCode, "Code");
    cols.Print(cDesc, "Description");
    shell::PrintRight(cols.X(cPrice), "Default Price");
    cols.Print(cTax, "Tax Status");
    if (posting) cols.Print(cAcct, "Acct");
    shell::PrintNewLines(1);
    shell::PrintAt(cols.X(cCode), rule);
    shell::PrintNewLines(2);
    return shell::PageHoldsLines(4);
  };
  // Called ahead of the loop, so an empty table still gives a page with headings.
  bool holds = pageHeading();
  for (std::int32_t p = 1; p <= codes.count() && holds && out.AbortPrint == 0; ++p) {
    if (shell::LinesLeft() < 4) {
      shell::PrintNewPage();
      if (out.AbortPrint != 0) break;
      holds = pageHeading();
      if (!holds) break;
    }
    const ReceivablesDesRec& r = codes[p];
    cols.Print(cCode, rtrimText(r.Code));
    cols.Print(cDesc, rtrimText(r.Description));
    shell::PrintAmount(cols.X(cPrice), r.DefaultPrice);
    cols.Print(cTax, r.Taxable == -1 ? "Taxable" : "Non-Taxable");
    if (posting) cols.Print(cAcct, rtrimText(r.LedgerAccount));
    shell::PrintNewLines(1);
  }
  // Reached after an abort too, so ToPrinter and the busy state are reset on both ways out of the
  // loop.
  PRNENDPAGE();
  PRNENDDOC();
  out.ToPrinter = 0;
  shell::BusyOff();
}

}  // namespace brisko::receivables
