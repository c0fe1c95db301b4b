/*
 * Closes a period by building the new content of the changed files in memory and handing it to one
 * file switch at the very end, so a refusal or failed read before that point changes nothing on
 * disk. The batch comes from the period's records, the ledger's table is checked against its
 * transactions, and the user then picks the ledger period. Lines and missing accounts are added
 * next. The invoices are reordered only after the batch has been built, because that step rewrites
 * the records and period breaks the batch is read from.
 */
#include "payables/ledger_posting.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "formats/ledger/recurring_entry.h"
#include "formats/payables/payables_inv_rec.h"
#include "library/posting/posting_batch.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"
#include "shell/chart_store.h"

namespace brisko::payables {

namespace {

constexpr std::size_t kInv = PayablesInvRec::kLength;
constexpr std::size_t kTrn = LedgerTrnRec::kLength;
constexpr std::size_t kMaxRecurring = 250;
// Account text of a free ledger record, compared exactly, trailing blank included, when the last
// live record is sought.
constexpr const char* kFreeSlot = "dEL ";

// The file's bytes; a missing file is empty.
FileError readOptional(const std::string& path, std::vector<std::uint8_t>& out) {
  out.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return {};
  return readRegularFile(path, out);
}

// Folds case for the chart's order only; whether an account is missing is decided on the exact
// text.
std::string upperAccount(const std::string& account) { return upperText(fixedText(account, 4)); }

// An account the chart lacks goes in at its place in account order, after equal numbers.
void insertAccount(std::vector<LedgerCoaRec>& chart, const std::string& account) {
  LedgerCoaRec added;
  added.Account = fixedText(account, 4);
  added.Description = fixedText("unidentified account", 27);
  added.AccountType = 1;
  added.TotalLevel = 1;
  added.TitleType = 0;
  const auto before = [](const std::string& key, const LedgerCoaRec& a) { return key < upperAccount(a.Account); };
  // The search relies on the chart already being in this folded order. With 1010, 1020 and 2000 in
  // the chart, 1500 goes in before 2000.
  const auto at = std::upper_bound(chart.begin(), chart.end(), upperAccount(account), before);
  chart.insert(at, added);
}

template <typename Rec>
std::vector<std::uint8_t> bytesOf(const std::vector<Rec>& records) {
  std::vector<std::uint8_t> out(records.size() * Rec::kLength);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].encode(Bytes(out).subspan(i * Rec::kLength, Rec::kLength));
  }
  return out;
}

std::vector<LedgerTrnRec> trnRecords(const std::vector<std::uint8_t>& bytes) {
  // The division drops an incomplete record at the end of the bytes.
  std::vector<LedgerTrnRec> out(bytes.size() / kTrn);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = LedgerTrnRec::fromBytes(ConstBytes(bytes).subspan(i * kTrn, kTrn));
  }
  return out;
}

}  // namespace

const FileSwitchSet& postingFiles() {
  // The switch and its recovery must name the same journal and files, so both take this set. It
  // lists all six, though a close may leave the chart or the accruals out.
  static const FileSwitchSet set{"KVAPPOST.JNL",
                                 {"KVGL.TRN", "KVGL.CFG", "KVGL.COA", "KVAP.INV", "KVAP.CFG", "KVAP.ACR"}};
  return set;
}

FileError recoverPosting(const std::string& dataPath) { return recoverFileSwitch(dataPath, postingFiles()); }

// Keeps the old order within the paid and the unpaid part. With records 11 to 15 in the period and
// 12 and 14 unpaid, the new order is 11, 13, 15, 12, 14; the period's break falls from 15 to 13
// and the next period's becomes 15. The caller must have checked that the bytes reach the period's
// last record.
void carryUnpaidInvoices(std::vector<std::uint8_t>& bytes, PayablesPostingCfg& cfg, bool advance) {
  const std::int32_t first = cfg.PeriodBreaks[cfg.CurrentPeriod - 1] + 1;
  const std::int32_t live = cfg.PeriodBreaks[cfg.CurrentPeriod];
  // Both parts are collected in full before anything is written back, since they go over the same
  // stretch of bytes they were read from.
  std::vector<PayablesInvRec> paid;
  std::vector<PayablesInvRec> unpaid;
  for (std::int32_t r = first; r <= live; ++r) {
    PayablesInvRec rec =
        PayablesInvRec::decode(ConstBytes(bytes).subspan(static_cast<std::size_t>(r - 1) * kInv, kInv));
    if (rec.isPaid()) {
      paid.push_back(std::move(rec));
    } else {
      rec.CarriedForward = -1;
      unpaid.push_back(std::move(rec));
    }
  }
  std::size_t at = static_cast<std::size_t>(first - 1) * kInv;
  for (const std::vector<PayablesInvRec>* part : {&paid, &unpaid}) {
    for (const PayablesInvRec& rec : *part) {
      rec.encode(Bytes(bytes).subspan(at, kInv));
      at += kInv;
    }
  }
  cfg.PeriodBreaks[cfg.CurrentPeriod] = static_cast<std::int16_t>(live - static_cast<std::int32_t>(unpaid.size()));
  if (!advance) return;
  ++cfg.CurrentPeriod;
  cfg.PeriodBreaks[cfg.CurrentPeriod] = static_cast<std::int16_t>(live);
}

PostingOutcome closePeriod(const std::string& dataPath, const std::vector<std::uint8_t>& cfgRaw, DayNumber today,
                           const std::function<std::string(const std::string&)>& vendorName,
                           const PostingDialog& dialog, int stopAfter, bool advance) {
  PostingOutcome out;
  // Hands a file error back for the caller to show, whereas `refused` shows its own text and
  // leaves out.error empty.
  const auto failed = [&out](FileError err) {
    out.result = PostingResult::Refused;
    out.error = std::move(err);
    return out;
  };
  const auto refused = [&](const std::string& text, bool beep) {
    dialog.tell(text, beep);
    out.result = PostingResult::Refused;
    return out;
  };
  const auto path = [&dataPath](const char* name) { return findDataFile(dataPath, name); };

  // 1. A ledger working on a parked newer year is posted into only when the user says so.
  std::vector<std::uint8_t> parked;
  if (!readOptional(path("NKVGL.TRN"), parked) && !parked.empty() && !dialog.postToPriorYear(kPriorYearQuestion)) {
    out.result = PostingResult::Refused;
    return out;
  }

  // 2. The batch, from the period's records and the accruals to reverse.
  PayablesCfgRec cfg = PayablesCfgRec::fromBytes(ConstBytes(cfgRaw));
  std::vector<std::uint8_t> inv;
  if (FileError err = readOptional(path("KVAP.INV"), inv)) return failed(err);
  const std::optional<PayablesPostingCfg::RecordRange> range = cfg.currentPeriodRecords();
  // The decoding below and carryUnpaidInvoices cut records out of the bytes by number, so the file
  // must reach the range's last record.
  if (!range || inv.size() < static_cast<std::size_t>(std::max(range->last, 0)) * kInv) {
    return failed({FileErrc::BadRecordNumber, "Bad record number"});
  }
  PostingInput input;
  input.PayablesAccount = cfg.PayablesAccount;
  input.CashAccount = cfg.CashAccount;
  input.accrualPosting = cfg.AccrualPosting != 0;
  input.postingDate = today;
  for (std::int32_t r = range->first; r <= range->last; ++r) {
    input.periodRecords.push_back(
        PayablesInvRec::decode(ConstBytes(inv).subspan(static_cast<std::size_t>(r - 1) * kInv, kInv)));
  }
  std::vector<std::uint8_t> accruals;
  if (input.accrualPosting) {
    if (FileError err = readOptional(path("KVAP.ACR"), accruals)) return failed(err);
    input.reversals = trnRecords(accruals);
  }
  const PostingBatch batch = buildPostingBatch(input, vendorName);
  const auto n = static_cast<std::int32_t>(batch.lines.size());
  // With nothing to post the close ends here, before the ledger is read or a period asked for, and
  // payables stays in its period.
  if (n < 1) {
    out.result = PostingResult::Empty;
    return out;
  }

  // 3. The ledger as it lies: its table, its last live record, its chart read afresh.
  std::vector<std::uint8_t> ledgerRaw;
  if (FileError err = readOptional(path("KVGL.CFG"), ledgerRaw)) return failed(err);
  // A missing or empty table starts from the defaults, but one shorter than its record is refused
  // as damaged.
  if (!ledgerRaw.empty() && ledgerRaw.size() < LedgerCfgRec::kLength) return refused(kLedgerDataInvalid, true);
  if (ledgerRaw.empty()) ledgerRaw = LedgerCfgRec::defaults().encode();
  LedgerCfgRec ledger = LedgerCfgRec::fromBytes(ConstBytes(ledgerRaw));
  // A ledger not yet started opens in period 1 and takes payables' cash account as its bank
  // account.
  if (ledger.CurrentPeriod == 0) {
    ledger.CurrentPeriod = 1;
    ledger.BankAccount = fixedText(cfg.CashAccount, 4);
  }
  std::vector<std::uint8_t> trn;
  if (FileError err = readOptional(path("KVGL.TRN"), trn)) return failed(err);
  auto m = static_cast<std::int32_t>(trn.size() / kTrn);
  // Free records at the end do not count as live: of 120 records with the last five free, m
  // becomes 115.
  while (m >= 1 &&
         LedgerTrnRec::fromBytes(ConstBytes(trn).subspan(static_cast<std::size_t>(m - 1) * kTrn, kTrn)).Account ==
             kFreeSlot) {
    --m;
  }
  PeriodBreaks& breaks = ledger.PeriodBreaks;
  // The last period is the one before the first zero break from period 2 on. Breaks of 40, 75 and
  // 0 give period 2 and b = 75; with no zero among them it stays 15.
  int last = 15;
  for (int k = 2; k <= 15; ++k) {
    if (breaks[k] == 0) {
      last = k - 1;
      break;
    }
  }
  const std::int32_t b = breaks[last];
  shell::Chart chart;
  bool damaged = false;
  if (FileError err = shell::readChartFile(dataPath, chart, damaged)) return failed(err);
  if (b + n > kLedgerMaxTransactions) return refused(kLedgerFull, true);
  // The lines go in directly behind record b, so the table's last break must also be the last live
  // record; otherwise they would overwrite live entries or leave a gap.
  if (m != b || damaged) return refused(kLedgerDataInvalid, true);

  // 4. Into a new ledger period or the last one.
  LedgerPeriodChoice choice = dialog.choosePeriod(kLedgerPeriodQuestion);
  if (choice == LedgerPeriodChoice::New && last == 15) {
    dialog.tell(kNewLedgerYearFirst, false);
    choice = LedgerPeriodChoice::Abort;
  }
  // Equal breaks mean the last period is still empty, so the batch goes into it instead of leaving
  // an empty period behind.
  if (choice == LedgerPeriodChoice::New && breaks[last - 1] == b) choice = LedgerPeriodChoice::Current;
  if (choice == LedgerPeriodChoice::Abort) return refused(kPeriodNotStarted, false);
  std::vector<LedgerTrnRec> lines = batch.lines;
  if (choice == LedgerPeriodChoice::New) {
    // The last period's recurring entries follow the batch into the new one.
    std::size_t copies = 0;
    for (std::int32_t r = breaks[last - 1] + 1; r <= b; ++r) {
      const std::optional<LedgerTrnRec> copy =
          recurringCopy(LedgerTrnRec::fromBytes(ConstBytes(trn).subspan(static_cast<std::size_t>(r - 1) * kTrn, kTrn)));
      if (!copy) continue;
      // The question comes up only when a 251st entry is found, so exactly 250 raise no notice.
      if (copies == kMaxRecurring) {
        dialog.recurringCapped();
        break;
      }
      lines.push_back(*copy);
      ++copies;
    }
    // The earlier capacity test counted the batch alone; the recurring copies may still push the
    // total over the limit.
    if (b + static_cast<std::int32_t>(lines.size()) > kLedgerMaxTransactions) return refused(kLedgerFull, true);
    // With b = 75, ten batch lines and three copies, the new period's break is 88, while the last
    // period's stays 75.
    breaks[last + 1] = static_cast<std::int16_t>(b + static_cast<std::int32_t>(lines.size()));
    ledger.CurrentPeriod = static_cast<std::int16_t>(last + 1);
    out.ledgerPeriod = last + 1;
  } else {
    breaks[last] = static_cast<std::int16_t>(b + n);
    out.ledgerPeriod = last;
  }

  // 5. The ledger's new files: the lines behind record B (free slots beyond them kept), the
  // table, and the chart with every account it lacked.
  trn.resize(std::max(trn.size(), (static_cast<std::size_t>(b) + lines.size()) * kTrn));
  std::vector<LedgerCoaRec> accounts(chart.ChartAccounts.begin() + 1,
                                     chart.ChartAccounts.begin() + 1 + chart.ChartCount);
  bool chartChanged = false;
  // Runs over the recurring copies too. An account added for one line is found by the next line
  // that uses it, so it joins the chart once.
  for (std::size_t j = 0; j < lines.size(); ++j) {
    lines[j].encode(Bytes(trn).subspan((static_cast<std::size_t>(b) + j) * kTrn, kTrn));
    const std::string account = fixedText(lines[j].Account, 4);
    if (std::none_of(accounts.begin(), accounts.end(), [&](const LedgerCoaRec& a) { return a.Account == account; })) {
      insertAccount(accounts, account);
      chartChanged = true;
    }
  }
  ledger.encode(Bytes(ledgerRaw));

  // 6. Payables' next period, opening with the invoices still unpaid.
  carryUnpaidInvoices(inv, cfg, advance);
  // Encoded after the carry, which has just moved the breaks and perhaps the current period.
  // Starting from the raw bytes keeps whatever follows the record.
  std::vector<std::uint8_t> newCfgRaw = cfgRaw;
  cfg.encode(Bytes(newCfgRaw));

  // Moved, not copied: the ledger's and payables' files are megabytes.
  std::vector<FileChange> changes;
  changes.push_back({"KVGL.TRN", std::move(trn)});
  changes.push_back({"KVGL.CFG", std::move(ledgerRaw)});
  changes.push_back({"KVAP.INV", std::move(inv)});
  changes.push_back({"KVAP.CFG", std::move(newCfgRaw)});
  if (chartChanged) changes.push_back({"KVGL.COA", bytesOf(accounts)});
  // Replaces the reversals just posted with those for the next close, even when there are none, so
  // that the old ones are not posted twice.
  if (input.accrualPosting) changes.push_back({"KVAP.ACR", bytesOf(batch.nextReversals)});
  if (FileError err = switchFiles(dataPath, postingFiles(), changes, stopAfter)) return failed(err);
  out.result = PostingResult::Posted;
  out.cfg = cfg;
  return out;
}

}  // namespace brisko::payables
