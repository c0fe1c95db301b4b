// What every payables screen works on while KVAP runs: KVAP.INV held open, the current
// period's two record lists with their totals, the ledger's cash balance and chart, and the
// vendor count. Rebuilt by each load; every command that adds, removes or moves records of
// KVAP.INV goes through the routines here, which keep lists, totals, counts and the period
// table in step with the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/payables_posting_cfg.h"
#include "runtime/currency.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"
#include "shell/chart_store.h"

namespace brisko::payables {

// Amounts beyond this are damage, not money.
inline constexpr Currency kMaxRecordAmount = Currency::fromCents(9'999'999'999);

// KVAP.INV's record length, and where its 1-based record r starts.
inline constexpr std::size_t kInvRec = PayablesInvRec::kLength;
inline std::size_t invOffset(std::int32_t r) { return static_cast<std::size_t>(r - 1) * kInvRec; }

class PayablesState {
 public:
  RecordFile InvoiceFile;  // KVAP.INV, 65-byte records
  std::int32_t LiveRecordCount = 0;  // PeriodBreaks[CurrentPeriod]

  // Record numbers in file order, entries 1..count (entry 0 unused); the vector holds
  // capacity + 1 entries. Every current-period record is in exactly one of the two lists.
  std::vector<std::int32_t> ChecksIndex{0};  // records with a CheckDate
  std::int32_t ChecksCount = 0;
  std::int32_t ChecksCapacity = 0;
  std::vector<std::int32_t> UnpaidIndex{0};  // unpaid invoices
  std::int32_t UnpaidCount = 0;
  std::int32_t UnpaidCapacity = 0;

  Currency ChecksTotal;        // sum over ChecksIndex
  Currency MarkedTotal;        // sum over the unpaid invoices marked for payment
  Currency LedgerCashBalance;  // the cash account's balance in the ledger
  std::int32_t VendorCount = 0;
  std::string LastVendorCode;  // offered by the next screen that asks for a vendor
  shell::Chart chart;
  bool ChartChanged = false;  // payables stored an account since the chart was read

  // What the registers show as the bank's balance.
  Currency bankBalance() const { return LedgerCashBalance - ChecksTotal; }

  // Empties both lists and their totals.
  void clearIndexes();
  enum class IndexBuild { Built, AmountOutOfRange, ReadFailed };
  // The lists and totals of the current period of `cfg`, whose table must be readable over
  // InvoiceFile. Both lists then have room to grow.
  IndexBuild buildIndexes(const PayablesPostingCfg& cfg);
  // Room for 500 more entries (up to the year's limit) in the checks list when `which`
  // begins with "C" or "c", else in the unpaid list.
  void GrowRecordIndex(std::string_view which);

  // A new record may be added: the year holds fewer than kMaxPayablesRecords.
  bool hasRoomForRecord() const { return LiveRecordCount < kMaxPayablesRecords; }
  // The last record the year may hold has been added.
  bool capacityReached() const { return LiveRecordCount >= kMaxPayablesRecords; }

  // Puts `rec` in as record `at` of the current period (PeriodBreaks[CurrentPeriod] + 1 adds it
  // at the period's end); later records move up one place, using up a free slot behind them
  // when there is one. The record joins its list at its place in file order, its amount its
  // total; LiveRecordCount and the period's break grow by one. The record goes in at place
  // `listPosition` of its list when one is given (a register shows the list in an order of its
  // own after a sort).
  FileError insertRecord(PayablesPostingCfg& cfg, std::int32_t at, const PayablesInvRec& rec,
                         std::int32_t listPosition = 0);
  // Adds `records` behind the period's last record, in one rewrite of the file; each joins its
  // list at the end and its total, LiveRecordCount and the period's break grow by their count.
  // The caller writes `cfg` once the file holds them.
  FileError appendRecords(PayablesPostingCfg& cfg, const std::vector<PayablesInvRec>& records);
  // Takes record `r` of the current period out: later records move down one place and the
  // slot the last one left is marked free with the former last record under the deleted
  // code. The record leaves its list and total; LiveRecordCount and the break drop by one.
  FileError deleteRecord(PayablesPostingCfg& cfg, std::int32_t r);
  // Gives every live record of the year that carries `oldCode` the code `newCode`;
  // `progress` hears the whole percentage done every 100 records.
  FileError renameVendor(const std::string& oldCode, const std::string& newCode,
                         const std::function<void(int percent)>& progress = {});

  // Writes unpaid invoice `r` over with `rec` (still unpaid); MarkedTotal follows the marks and
  // amounts of both.
  FileError rewriteUnpaid(std::int32_t r, const PayablesInvRec& rec);
  // Writes check line `r` over with `rec` (still a check line); ChecksTotal follows the amounts.
  FileError rewriteCheck(std::int32_t r, const PayablesInvRec& rec);
  // Marks unpaid invoice `r` for payment or takes its mark off, written at once; MarkedTotal
  // follows.
  FileError setMarked(std::int32_t r, bool marked);
  // Gives every unpaid invoice of the period, or only those of `vendorCode` (10 characters as
  // stored), the mark `marked`, in one rewrite of the file; MarkedTotal follows.
  FileError markInvoices(bool marked, const std::optional<std::string>& vendorCode);
  // Pays unpaid invoice `r` by a check written by hand: the record takes the check's number
  // and date and loses its mark, and moves from the unpaid list to the checks (the bank
  // balance falls by its amount). It stays where it is in the file.
  FileError payByHand(std::int32_t r, const std::string& checkNumber, DayNumber checkDate);

  // Pays unpaid invoices by printed checks, in one rewrite of the file: each record takes its
  // check's number, the check date and no mark; it leaves the unpaid list (the others keep
  // their order) for the end of the checks list.
  struct Payment {
    std::int32_t record = 0;
    std::string checkNumber;
  };
  FileError payInvoices(const std::vector<Payment>& payments, DayNumber checkDate);

  // Voids the check of check line `r`: every check line of the period with its number (a
  // line without a number alone) goes back to the end of the unpaid list marked for payment,
  // without number or check date, and a void line ("*VOIDED CHECK*", no amount, the cash
  // account when one is given, the check's vendor, number and dates) is added after the
  // period's last record, at the end of the checks list; one rewrite of the file. The
  // period's break in `cfg` grows by one: the caller writes `cfg` at once.
  enum class VoidOutcome { Voided, AlreadyVoided, Full, Failed };
  VoidOutcome voidCheck(PayablesPostingCfg& cfg, std::int32_t r, const std::string& cashAccount,
                        FileError* error = nullptr);

  // Reads record `r`; false past the file's end.
  bool read(std::int32_t r, PayablesInvRec& rec) const;

 private:
  // The moves above and a change of many marks read the whole file, change it in memory and
  // have it replaced at once, so that a failure at any point leaves KVAP.INV as it was.
  FileError readLive(std::vector<std::uint8_t>& bytes) const;
  // One record in place: a single write cannot leave the file half changed.
  FileError writeRecord(std::int32_t r, const PayablesInvRec& rec);
  // At its place in file order, or at `position` of the list when one is given.
  void addToList(std::int32_t r, const PayablesInvRec& rec, std::int32_t position = 0);
  void removeFromList(std::int32_t r, const PayablesInvRec& rec);
};

}  // namespace brisko::payables
