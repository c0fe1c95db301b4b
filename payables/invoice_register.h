// What the invoice and check registers do with KVAP.INV apart from their screens: the
// period's unpaid invoices or check lines as the register grid's records, the total of the run
// of records around the cursor, the days a new invoice is due in, and the payment of one
// invoice by a check written by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "payables/check_numbers.h"
#include "payables/payables_state.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"
#include "shell/record_source.h"

namespace brisko::payables {

// The unpaid invoices of the current period in the order of UnpaidIndex, or its check lines in
// the order of ChecksIndex: positions 1..count. A record put in or taken out changes the period
// table, which is written at once through `saveCfg`, so that the file and its table never
// disagree after a crash.
class PeriodSource : public shell::RecordSource<PayablesInvRec> {
 public:
  enum class Lines { Unpaid, Checks };
  using LoadCfg = std::function<PayablesCfgRec()>;
  using SaveCfg = std::function<FileError(const PayablesCfgRec&)>;
  PeriodSource(PayablesState& state, Lines lines, LoadCfg loadCfg, SaveCfg saveCfg)
      : state_(state), lines_(lines), loadCfg_(std::move(loadCfg)), saveCfg_(std::move(saveCfg)) {}

  std::int32_t first() const override { return 1; }
  std::int32_t last() const override { return checks() ? state_.ChecksCount : state_.UnpaidCount; }
  // The list's entries 1..last (entry 0 unused).
  std::vector<std::int32_t>& list() const { return checks() ? state_.ChecksIndex : state_.UnpaidIndex; }
  bool checks() const { return lines_ == Lines::Checks; }
  // The record number of position n; 0 outside the list.
  std::int32_t recordOf(std::int32_t n) const;
  bool read(std::int32_t n, PayablesInvRec& rec) const override;
  bool write(std::int32_t n, const PayablesInvRec& rec) override;
  // Before the record at n, or after the period's last record when n is the blank row.
  bool insert(std::int32_t n, const PayablesInvRec& rec) override;
  bool remove(std::int32_t n) override;
  const FileError& error() const { return error_; }

 private:
  bool changeTable(const std::function<FileError(PayablesCfgRec&)>& change);

  PayablesState& state_;
  Lines lines_;
  LoadCfg loadCfg_;
  SaveCfg saveCfg_;
  FileError error_;
};

// The total of the unbroken run of records with the key of position `position` (the last
// record beyond the list's end): the invoice number on the invoice register, the check
// number on the check register. Other runs of the same key do not count.
struct RunTotal {
  std::string key;  // as stored; "" with an empty list
  Currency total;
};
RunTotal runTotal(const PeriodSource& source, std::int32_t position);
// The total label's caption: "Inv. " and the invoice number or "Invoice Total" for a blank
// one; on the check register "Check " and the number or "Check Total".
std::string runCaption(const PeriodSource& source, const std::string& key);

// The days between an invoice and its due date that the next new invoice is offered, as the
// due box shows them: 1 to 999, else "30".
std::string daysUntilDueText(DayNumber invoiceDate, DayNumber dueDate);

// Pays the invoice of position `position` by the hand-written check `checkNumber` dated
// `checkDate`; the counter follows a numeric answer (wrapping after 99999). The caller writes
// the configuration.
struct ManualPayment {
  FileError error;
  CheckNumberAdvance advance;
};
ManualPayment payInvoiceByHand(PayablesState& state, PayablesCfgRec& cfg, const std::string& dataPath,
                               std::int32_t record, const std::string& checkNumber, DayNumber checkDate);

// The manual payment's question for an invoice.
std::string manualPayPrompt(const PayablesInvRec& rec);

}  // namespace brisko::payables
