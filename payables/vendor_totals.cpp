/*
 * Reads the invoice file in one pass, splits the amounts into unpaid and paid by check date, and
 * words the sums for display. Nothing is kept between calls.
 */
#include "payables/vendor_totals.h"

#include <vector>

#include "library/checks/amount_words.h"

namespace brisko::payables {

VendorActivity SumVendorActivity(const PayablesState& state, const PayablesPostingCfg& cfg,
                                 const std::optional<std::string>& code) {
  VendorActivity a;
  if (cfg.CurrentPeriod < 1 || cfg.CurrentPeriod > kMaxPayablesPeriods) return a;
  // Breaks are record numbers counted from 1: with 40 before and 65 now, records 1 to 65 are
  // summed and 41 to 65 are this period's.
  const std::int32_t last = cfg.PeriodBreaks[cfg.CurrentPeriod];
  const std::int32_t periodStart = cfg.PeriodBreaks[cfg.CurrentPeriod - 1];
  const std::optional<std::string> wanted = code ? std::optional(fixedText(*code, 10)) : std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (!state.InvoiceFile.readAll(bytes)) return a;
  for (std::int32_t r = 1; r <= last; ++r) {
    const std::size_t offset = static_cast<std::size_t>(r - 1) * PayablesInvRec::kLength;
    // A file shorter than the break ends the loop, keeping the sums so far.
    if (offset + PayablesInvRec::kLength > bytes.size()) break;
    const PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(bytes).subspan(offset, PayablesInvRec::kLength));
    if (wanted && rec.VendorCode != *wanted) continue;
    // Marked amounts go into both unpaid sums, so unpaidMarked is a part of unpaid.
    if (rec.CheckDate <= 0) {
      a.unpaid += rec.Amount;
      if (rec.Marked != 0) a.unpaidMarked += rec.Amount;
    } else {
      a.checksYearToDate += rec.Amount;
      if (r > periodStart) a.checksThisPeriod += rec.Amount;
    }
  }
  return a;
}

bool meansAllVendors(const std::string& answer) { return answer == "ALL" || answer == "\"ALL\""; }

std::string vendorTotalsText(const VendorActivity& a) {
  // Unpaid 500 with 200 marked prints 300 as not marked.
  return "Invoices:\n" + PUSING(a.unpaidMarked) + " Marked for Payment\n" + PUSING(a.unpaid - a.unpaidMarked) +
         " Not Marked\n\nChecks, Deposits, and Adjustments:\n" + PUSING(a.checksThisPeriod) + " Current Period\n" +
         PUSING(a.checksYearToDate) + " Year to Date";
}

}  // namespace brisko::payables
