/*
 * Adds charges to the open period for the whole customer book in one go. The three runs share one
 * shape: work out an amount for a customer, put it into a zero-filled entry, and hand that to
 * appendCharge, which inserts it after the last entry and keeps the running total and count. Sales
 * tax and late charges first read the period's entries to get sums per customer, while automatic
 * bills need just the customer records. The remaining functions turn a typed month and year into
 * usable ones and word the question and the result.
 */
#include "receivables/charge_runs.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "formats/payables/deleted_code.h"
#include "receivables/period_entries.h"
#include "receivables/period_sums.h"
#include "runtime/day_date.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"

namespace brisko::receivables {

namespace {

// The amount times a percentage, as currency (not yet rounded to the cent).
Currency percentOf(Currency amount, double percent) { return Currency::fromDouble(amount.toDouble() * percent * 0.01); }

// A new entry of a run starts zero-filled: its reserved texts hold zero bytes, not blanks.
ReceivablesInvRec zeroFilledEntry() {
  ReceivablesInvRec rec;
  rec.Reserved1.assign(5, '\0');
  rec.Reserved3.assign(4, '\0');
  return rec;
}

// Appends one new entry after the last; false (with the error kept) when the run must stop.
bool appendCharge(RecordFile& file, PeriodTotals& period, const ReceivablesInvRec& rec, ChargeRunResult& result) {
  // A full period returns false with result.error still empty; a failed insert sets it. Total and
  // count grow after the insert has succeeded, so they match what was added.
  if (period.index.count() >= kMaxPeriodRecords) return false;
  if ((result.error = insertEntry(file, period, period.index.count() + 1, rec))) return false;
  result.total += rec.Amount;
  ++result.added;
  return true;
}

}  // namespace

ChargeRunResult calculateSalesTax(RecordFile& file, PeriodTotals& period, const CustomerBook& book,
                                  const SalesTaxRun& run) {
  ChargeRunResult result;
  const std::int32_t customers = static_cast<std::int32_t>(book.customers.size());
  std::vector<Currency> taxable(static_cast<std::size_t>(customers));
  // Record numbers 1..count hold the live entries, whatever order they are shown in.
  for (std::int32_t n = 1; n <= period.index.count(); ++n) {
    std::uint8_t bytes[ReceivablesInvRec::kLength];
    if (!file.read(n, Bytes(bytes))) {
      result.error = fileErrorFromErrno(errno);
      return result;
    }
    ReceivablesInvRec rec = ReceivablesInvRec::decode(ConstBytes(bytes));
    // A marked entry carries -1 and a tax line carries its tax type, 1 to 5, so neither is taxed
    // again when the run is repeated.
    if (rec.TaxStatus != 0 || rec.TaxType <= 0) continue;
    const std::int32_t position = book.position(rec.CustomerCode);
    if (position < 0 || position >= customers) continue;
    rec.TaxStatus = -1;
    rec.encode(Bytes(bytes));
    if (!file.write(n, ConstBytes(bytes), &result.error)) return result;
    taxable[static_cast<std::size_t>(position)] += rec.Amount;
  }
  for (std::int32_t p = 0; p < customers; ++p) {
    const CustomerRec& c = book.customers[static_cast<std::size_t>(p)];
    const Currency sum = taxable[static_cast<std::size_t>(p)];
    // The type must lie in 1..5 here because it indexes the five rates as type - 1.
    if (c.TaxType <= 0 || c.TaxType > 5 || sum == Currency()) continue;
    ReceivablesInvRec line = zeroFilledEntry();
    line.CustomerCode = c.Code;
    line.TransDate = run.date;
    line.SalesCode = run.salesTaxCode;
    line.Reference = run.reference.substr(0, 14);
    line.TaxStatus = c.TaxType;
    // A sum of 120.00 at a rate of 7.25 gives 120.00 * 7.25 * 0.01 = 8.70. Rounding is done once,
    // on the customer's sum, not per entry.
    line.Amount = shell::RoundCents(percentOf(sum, run.rates[static_cast<std::size_t>(c.TaxType - 1)].toDouble()));
    if (!appendCharge(file, period, line, result)) break;
  }
  return result;
}

ChargeRunResult addLateCharges(RecordFile& file, PeriodTotals& period, const CustomerBook& book,
                               const LateChargeRun& run) {
  ChargeRunResult result;
  std::vector<ReceivablesInvRec> live;
  if (!readLiveCharges(file, live)) {
    result.error = fileErrorFromErrno(errno);
    return result;
  }
  live.resize(std::min(live.size(), static_cast<std::size_t>(period.index.count())));
  const std::int32_t customers = static_cast<std::int32_t>(book.customers.size());
  const CustomerPeriodSums sums = sumPeriodByCustomer(live, customers, book.position);
  for (std::int32_t p = 0; p < customers; ++p) {
    const CustomerRec& c = book.customers[static_cast<std::size_t>(p)];
    if (c.Code == kDeletedCode || c.LateChargeRate <= 0) continue;
    // Credits are added because they are negative amounts: 300.00 brought forward and credits of
    // -100.00 leave 200.00. At a rate of 1.5 that gives 3.00, and a minimum of 5.00 would raise
    // the charge to 5.00.
    const Currency overdue = c.BalanceForward + sums.sums[static_cast<std::size_t>(p)].credits;
    if (overdue <= Currency()) continue;
    ReceivablesInvRec charge = zeroFilledEntry();
    charge.CustomerCode = c.Code;
    charge.TransDate = run.postingDate;
    charge.SalesCode = run.salesCode;
    charge.Reference = run.reference;
    // Type 0 keeps the charge out of a later sales tax run, which looks for types above 0.
    charge.TaxType = run.codeTaxable ? c.TaxType : 0;
    charge.Amount = shell::RoundCents(std::max(run.minimum, percentOf(overdue, c.LateChargeRate)));
    if (!appendCharge(file, period, charge, result)) break;
  }
  return result;
}

ChargeRunResult addAutoBills(RecordFile& file, PeriodTotals& period, const CustomerBook& book, const AutoBillRun& run) {
  ChargeRunResult result;
  const int lastDay = daysInMonth(run.year, run.month);
  for (const CustomerRec& c : book.customers) {
    const Currency amounts[] = {c.AutoAmount1, c.AutoAmount2};
    const std::string codes[] = {c.AutoSalesCode1, c.AutoSalesCode2};
    const int days[] = {c.AutoDay1, c.AutoDay2};
    for (std::size_t k = 0; k < 2; ++k) {
      const Currency a = amounts[k];
      // The size is compared without its sign, so a standing credit such as -25.00 is billed too,
      // while 0.01 and -0.01 are passed over.
      if (trimText(codes[k]).empty() || (a > Currency() ? a : -a) <= Currency::fromCents(1)) continue;
      ReceivablesInvRec bill = zeroFilledEntry();
      bill.CustomerCode = c.Code;
      bill.Amount = a;
      bill.SalesCode = codes[k];
      bill.Reference = run.names[k];
      // Day 31 in February 2007 becomes the 28th, and day 0 becomes the 1st.
      bill.TransDate = dayNumberOf(run.year, run.month, std::clamp(days[k], 1, lastDay));
      const std::optional<bool> taxable = run.codeTaxable ? run.codeTaxable(codes[k]) : std::nullopt;
      bill.TaxType = (taxable && !*taxable) || c.TaxType == 0 ? 0 : c.TaxType;
      // Returns rather than breaks, since a break would leave just the inner loop and go on with
      // the next customer.
      if (!appendCharge(file, period, bill, result)) return result;
    }
  }
  return result;
}

std::optional<int> autoBillMonth(double typed) {
  // Clamping comes before the conversion so that a huge number still fits an int. 0.4 rounds to 0
  // and ends the command; 13 becomes 12.
  const auto month = static_cast<int>(std::nearbyint(std::clamp(typed, -1.0, 99.0)));
  if (month <= 0) return std::nullopt;
  return std::min(month, 12);
}

std::optional<int> autoBillYear(double typed) {
  const auto year = static_cast<int>(std::nearbyint(std::clamp(typed, -1.0, 9999.0)));
  if (year <= 0) return std::nullopt;
  // 7 becomes 2007, 85 becomes 1985, and 100 or more is taken as typed.
  return year < 80 ? year + 2000 : year < 100 ? year + 1900 : year;
}

std::string autoBillQuestion(int year, int month) {
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  // The month indexes the twelve names as month - 1, so it must be 1..12, as autoBillMonth
  // delivers it.
  return std::string("Post Auto Bill entries dated\n") + kMonths[month - 1] + " " + std::to_string(year) + "?";
}

std::string chargeRunMessage(const std::string& label, const ChargeRunResult& result) {
  std::string text = label + formatNumber(result.total, "0.00");
  if (result.error) {
    text += "\n\nError " + std::to_string(result.error.number()) + "\n" + result.error.text +
            "\n\nThe run stopped there; the entries before it were kept.";
  }
  return text;
}

}  // namespace brisko::receivables
