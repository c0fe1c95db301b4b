/*
 * Adds up the records within the date range by sales code, then walks the table to build the rows.
 * Codes without records still get a row of zeros. A record whose code is not found, matched with
 * letter case, goes to deletedCodes and stays out of total.
 */
#include "receivables/sales_summary.h"

#include <map>

#include "runtime/bytes.h"

namespace brisko::receivables {

SalesSummary summarizeSales(const std::vector<ReceivablesInvRec>& records, const SalesCodes& codes, DayNumber from,
                            DayNumber to, bool subTotals) {
  SalesSummary out;
  std::map<std::int32_t, SummaryFigures> byCode;
  for (const ReceivablesInvRec& r : records) {
    if (r.TransDate < from || r.TransDate > to) continue;
    const std::int32_t at = codes.find(fixedText(r.SalesCode, 4), false);
    (at > 0 ? byCode[at] : out.deletedCodes).add(r.Amount);
  }
  SummaryFigures sub;
  for (std::int32_t k = 1; k <= codes.count(); ++k) {
    const ReceivablesDesRec& code = codes[k];
    const SummaryFigures figures = byCode[k];
    out.rows.push_back({false, rtrimText(code.Code), code.Description, figures});
    sub.add(figures);
    const char first = code.Code.empty() ? ' ' : code.Code[0];
    // A group also ends at the last code: A1, A2, B1 give sub-totals after A2 and B1.
    const bool groupEnds = k == codes.count() || codes[k + 1].Code.empty() || codes[k + 1].Code[0] != first;
    if (!groupEnds) continue;
    out.total.add(sub);
    if (subTotals) out.rows.push_back({true, std::string(1, first), "", sub});
    sub = SummaryFigures{};
  }
  return out;
}

}  // namespace brisko::receivables
