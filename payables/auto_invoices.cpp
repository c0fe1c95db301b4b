/*
 * Builds payables records in memory from two sources: the monthly amounts set up with each vendor,
 * and entries of a QIF file. Nothing is stored here; the caller receives the records together with
 * totals, or with the number of the entry that stopped the work. Monthly amounts become either
 * open invoices or already dated checks, while each QIF entry becomes a check.
 */
#include "payables/auto_invoices.h"

#include <algorithm>
#include <cstdlib>

#include "library/checks/amount_words.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "shell/entry_helpers.h"

namespace brisko::payables {

// Goes vendor by vendor, first amount before second, and makes at most room records. When room
// runs out the run so far is returned, its totals covering just the records in it.
AutoRun autoInvoices(const std::vector<AutoVendor>& vendors, DayNumber today, std::int32_t room) {
  AutoRun run;
  const CivilDate now = civilDateOf(today);
  // Caps the day: 31 in a 30-day month falls due on the 30th.
  const int monthDays = daysInMonth(now.year, now.month);
  for (const AutoVendor& v : vendors) {
    const Currency amounts[] = {v.vendor.AutoAmount1, v.vendor.AutoAmount2};
    const std::string accounts[] = {v.vendor.AutoAccount1, v.vendor.AutoAccount2};
    const int days[] = {v.vendor.AutoDay1, v.vendor.AutoDay2};
    const std::string descriptions[] = {v.memo.AutoDesc1, v.memo.AutoDesc2};
    for (int k = 0; k < 2; ++k) {
      const Currency amount = amounts[k];
      // The size is compared without its sign, so -25.00 is taken and 0.00 is skipped. A skipped
      // amount uses no room.
      if (std::max(amount, -amount) <= Currency::fromDouble(0.009) || trimText(accounts[k]).empty()) continue;
      if (static_cast<std::int32_t>(run.records.size()) >= room) return run;
      PayablesInvRec r;
      r.VendorCode = v.vendor.Code;
      r.Amount = amount;
      r.Account = accounts[k];
      r.InvoiceDate = today;
      // Day 0 is the last day of the month before.
      r.DueDate = dayNumberOf(now.year, now.month, std::min(std::abs(days[k]), monthDays));
      r.InvoiceNumber = trimText(descriptions[k]).empty() ? "Monthly " + std::to_string(k + 1) : descriptions[k];
      // The sign of the day picks the kind: 15 makes an invoice due on the 15th, -15 a check dated
      // the 15th and numbered AUTO1 or AUTO2.
      if (days[k] <= 0) {
        r.CheckDate = r.DueDate;
        r.CheckNumber = "AUTO" + std::to_string(k + 1);
        run.checkTotal += amount;
        run.anyCheck = true;
      } else {
        run.invoiceTotal += amount;
      }
      run.records.push_back(std::move(r));
    }
  }
  return run;
}

std::string autoChecksText(const AutoRun& run) {
  return PUSING(run.checkTotal) + " Auto Checks\n" + PUSING(run.invoiceTotal) + " Auto Invoices\n\n" +
         PUSING(run.checkTotal + run.invoiceTotal) + " Total";
}

// All or nothing: the first entry without a usable date discards the records already made.
// badEntry counts from 1, so a bad third entry gives 3 and no records.
QifLines qifCheckLines(const std::vector<QifTrnRec>& entries, const std::string& dateFmt, DayNumber today) {
  QifLines out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const QifTrnRec& q = entries[i];
    const std::optional<DayNumber> day = trimText(q.DateText).empty()
                                             ? std::nullopt
                                             : shell::dateOfBoxText(trimText(q.DateText), dateFmt, today);
    if (!day) {
      out.records.clear();
      out.badEntry = i + 1;
      return out;
    }
    PayablesInvRec r;
    r.VendorCode = q.VendorCode;
    r.CheckNumber = q.RefNumber;
    r.InvoiceDate = r.DueDate = r.CheckDate = *day;
    r.InvoiceNumber = q.Payee.substr(0, std::min<std::size_t>(q.Payee.size(), 14));
    r.Account = q.Account;
    // The amount goes through its two-decimal text, so fractions of a cent are not carried into
    // the record.
    r.Amount = Currency::fromDouble(val(formatNumber(q.LineAmount, "0.00")));
    out.records.push_back(std::move(r));
  }
  return out;
}

}  // namespace brisko::payables
