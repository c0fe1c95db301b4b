/*
 * Works out the figures and short texts the receivables reports print, from records, balances and
 * settings handed in; nothing is kept between calls. The tax and activity figures are plain sums
 * over the records, while arLedger merges two lists in one forward pass and so relies on both
 * being in the same upper-case code order.
 */
#include "receivables/report_figures.h"

#include <cmath>

#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"

namespace brisko::receivables {

// One record can count on both sides: TaxStatus adds its amount to collected, TaxType to taxable.
// Values outside 1 to kTypes are passed over.
SalesTaxSummary salesTaxSummary(const std::vector<ReceivablesInvRec>& records, const ReceivablesCfgRec& cfg) {
  constexpr int kTypes = ReceivablesCfgRec::kTaxTypes;
  std::array<Currency, kTypes> collected{}, taxable{};
  for (const ReceivablesInvRec& r : records) {
    if (r.TaxStatus >= 1 && r.TaxStatus <= kTypes) collected[static_cast<std::size_t>(r.TaxStatus - 1)] += r.Amount;
    if (r.TaxType >= 1 && r.TaxType <= kTypes) taxable[static_cast<std::size_t>(r.TaxType - 1)] += r.Amount;
  }
  SalesTaxSummary out;
  for (std::size_t t = 0; t < kTypes; ++t) {
    // A taxable sum of 200.00 at a rate of 7.25 gives 14.50.
    const Currency liability =
        shell::RoundCents(Currency::fromDouble(taxable[t].toDouble() * 0.01 * cfg.TaxRate[t].toDouble()));
    out.taxable += taxable[t];
    out.liability += liability;
    out.collected += collected[t];
    const std::string description = rtrimText(cfg.TaxDesc[t]);
    // The totals above already include this type, so leaving out its row does not change them.
    if (description.empty() && collected[t] == Currency()) continue;
    out.rows.push_back({description.empty() ? "Tax Type " + std::to_string(t + 1) : description,
                        formatNumber(cfg.TaxRate[t], "00.000"), taxable[t], liability, collected[t]});
  }
  return out;
}

std::int16_t delinquentBucketFor(int days, std::int16_t agingDays) {
  if (agingDays > 0) {
    const double n = agingDays;
    // With N = 30 the limits are 75 and 37.5 rounded to 38, so 39 days gives 60 and 76 days gives
    // 90.
    if (days == 90 || days > std::nearbyint(2.5 * n)) return 90;
    if (days == 60 || days > std::nearbyint(1.25 * n)) return 60;
    return 30;
  }
  if (days >= 76) return 90;
  if (days > 45) return 60;
  return 30;
}

ArLedger arLedger(const std::vector<LedgerCustomer>& customers, const std::vector<ReceivablesInvRec>& byCode) {
  ArLedger out;
  std::size_t e = 0;
  const auto key = [](const std::string& code) { return upperText(rtrimText(code)); };
  // The records of one code from e on, as a block opening at `opening`.
  const auto block = [&](const std::string& code, const std::string& name, Currency balance, bool deleted) {
    LedgerBlock b{code, name, Currency(), {}, Currency()};
    const std::string k = key(code);
    while (e < byCode.size() && key(byCode[e].CustomerCode) == k) {
      b.records.push_back(byCode[e]);
      b.sum += byCode[e].Amount;
      ++e;
    }
    // Worked back from the balance: 100.00 with records of 30.00 opens at 70.00 and closes at
    // 100.00.
    b.opening = deleted ? Currency() : balance - b.sum;
    out.opening += b.opening;
    out.postings += b.sum;
    out.blocks.push_back(std::move(b));
  };
  for (const LedgerCustomer& c : customers) {
    // Codes sorting before this customer's belong to no customer; they must be used up first, or e
    // would never reach the customer's own records.
    while (e < byCode.size() && key(byCode[e].CustomerCode) < key(c.code)) {
      block(byCode[e].CustomerCode, "Deleted Customer", Currency(), true);
    }
    const bool hasRecords = e < byCode.size() && key(byCode[e].CustomerCode) == key(c.code);
    if (!hasRecords && c.balance == Currency() && !c.periodActivity) continue;
    block(c.code, c.name, c.balance, false);
  }
  while (e < byCode.size()) block(byCode[e].CustomerCode, "Deleted Customer", Currency(), true);
  return out;
}

std::array<std::string, 3> bucketTitles(std::int16_t agingDays) {
  if (agingDays < 1) return {"30 Day", "60 Day", "90+ Day"};
  return {std::to_string(agingDays) + " Day", std::to_string(2 * agingDays) + " Day",
          std::to_string(3 * agingDays) + "+ Day"};
}

int delinquentDays(std::int16_t bucket, std::int16_t agingDays) {
  // Bucket 60 with 14-day intervals gives 2 * 14 = 28.
  return agingDays < 1 ? bucket : bucket / 30 * agingDays;
}

ActivityClosing activityClosing(const std::vector<ReceivablesInvRec>& customerRecords, Currency currentBalance) {
  ActivityClosing c;
  for (const ReceivablesInvRec& r : customerRecords) (r.Amount > Currency() ? c.charges : c.payments) += r.Amount;
  c.current = currentBalance;
  // Payments are negative, so subtracting them adds back: 150.00 now, charges 100.00 and payments
  // -30.00 give 80.00.
  c.balanceForward = currentBalance - c.payments - c.charges;
  return c;
}

std::string dateRangeText(const std::string& start, const std::string& end) {
  return start == end ? "For " + start : start + " to " + end;
}

}  // namespace brisko::receivables
