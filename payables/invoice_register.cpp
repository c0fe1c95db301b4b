/*
 * Maps grid positions to KVAP.INV record numbers through the unpaid or check list, so that reads
 * and rewrites leave the period table alone while inserts and deletes load, change and save it.
 * Run totals and captions take their key from the same source, which decides between invoice and
 * check numbers. A payment by hand stores the record first and moves the check counter after it.
 */
#include "payables/invoice_register.h"

#include <algorithm>

#include "runtime/text.h"

namespace brisko::payables {

std::int32_t PeriodSource::recordOf(std::int32_t n) const {
  return n >= 1 && n <= last() ? list()[static_cast<std::size_t>(n)] : 0;
}

bool PeriodSource::read(std::int32_t n, PayablesInvRec& rec) const {
  const std::int32_t r = recordOf(n);
  return r > 0 && state_.read(r, rec);
}

bool PeriodSource::write(std::int32_t n, const PayablesInvRec& rec) {
  const std::int32_t r = recordOf(n);
  if (r == 0) {
    error_ = {FileErrc::BadRecordNumber, "Bad record number"};
  } else {
    error_ = checks() ? state_.rewriteCheck(r, rec) : state_.rewriteUnpaid(r, rec);
  }
  return !error_;
}

// Works on a freshly loaded configuration and saves it only when the record change succeeded; the
// first failure of the two steps stays in error_.
bool PeriodSource::changeTable(const std::function<FileError(PayablesCfgRec&)>& change) {
  PayablesCfgRec cfg = loadCfg_();
  error_ = change(cfg);
  if (!error_) error_ = saveCfg_(cfg);
  return !error_;
}

bool PeriodSource::insert(std::int32_t n, const PayablesInvRec& rec) {
  return changeTable([&](PayablesCfgRec& cfg) {
    // The blank row has no list entry, so its record goes one behind the period's break: with a
    // break of 40 it becomes record 41.
    const std::int32_t r = n <= last() ? recordOf(n) : cfg.PeriodBreaks[cfg.CurrentPeriod] + 1;
    return state_.insertRecord(cfg, r, rec, n);
  });
}

bool PeriodSource::remove(std::int32_t n) {
  const std::int32_t r = recordOf(n);
  if (r == 0) return false;
  return changeTable([&](PayablesCfgRec& cfg) { return state_.deleteRecord(cfg, r); });
}

namespace {

std::string runKey(const PeriodSource& source, const PayablesInvRec& rec) {
  return source.checks() ? fixedText(rec.CheckNumber, 5) : fixedText(rec.InvoiceNumber, 14);
}

}  // namespace

RunTotal runTotal(const PeriodSource& source, std::int32_t position) {
  const std::int32_t count = source.last();
  RunTotal run;
  if (count < 1) return run;
  const std::int32_t p = std::clamp(position, 1, count);
  PayablesInvRec rec;
  if (!source.read(p, rec)) return run;
  run.key = runKey(source, rec);
  run.total = rec.Amount;
  // Walks up from the cursor, then down, each way until another key or an unreadable record. With
  // keys A, B, B, A and position 2, records 2 and 3 are added.
  for (int step : {-1, 1}) {
    for (std::int32_t q = p + step; q >= 1 && q <= count; q += step) {
      if (!source.read(q, rec) || runKey(source, rec) != run.key) break;
      run.total += rec.Amount;
    }
  }
  return run;
}

std::string runCaption(const PeriodSource& source, const std::string& key) {
  if (source.checks()) return trimText(key).empty() ? "Check Total" : "Check " + rtrimText(key);
  return trimText(key).empty() ? "Invoice Total" : "Inv. " + rtrimText(key);
}

std::string daysUntilDueText(DayNumber invoiceDate, DayNumber dueDate) {
  const DayNumber days = dueDate - invoiceDate;
  // Dates 45 days apart give "45"; the same day, an earlier due date or 1000 days give "30".
  return days >= 1 && days <= 999 ? std::to_string(days) : "30";
}

ManualPayment payInvoiceByHand(PayablesState& state, PayablesCfgRec& cfg, const std::string& dataPath,
                               std::int32_t record, const std::string& checkNumber, DayNumber checkDate) {
  ManualPayment paid;
  paid.error = state.payByHand(record, checkNumber, checkDate);
  if (!paid.error) paid.advance = advanceCheckNumber(cfg, dataPath, checkNumber);
  return paid;
}

std::string manualPayPrompt(const PayablesInvRec& rec) {
  return "Press <Enter> to accept the check number below or enter a new number. The check and invoice lists will be "
         "updated.\nVendor: " +
         trimText(rec.VendorCode) + "\nInvoice: " + rec.InvoiceNumber;
}

}  // namespace brisko::payables
