/*
 * Decides whether a ledger account may be deleted, and carries a changed or removed account number
 * through the ledger and payables files. Records are handled as raw bytes, with the account as
 * four characters at a fixed offset, except vendors, which are decoded and encoded. Changes to
 * single records go through a Journal that remembers the old bytes, so a failed write can be
 * undone. Renumbering opens its files first, then changes records, and replaces the charts last.
 * The caller passes in the open transaction file of the current ledger.
 */
#include "ledger/account_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"

namespace brisko::ledger {

namespace {

// Offsets count from 0 within the raw record, so one field can be compared or replaced without
// decoding the rest.
constexpr std::size_t kTrnAccount = 34;  // account of a LedgerTrnRec
constexpr std::size_t kInvAccount = 36;  // account of a PayablesInvRec

bool exists(const std::string& dataPath, const std::string& name) {
  std::error_code ec;
  // With the error_code form a path that cannot be examined counts as absent instead of throwing.
  return std::filesystem::exists(findDataFile(dataPath, name), ec);
}

// Account numbers are compared as four stored characters, so a shorter one has to be padded first:
// "12" becomes "12" and two blanks.
std::string fourOf(const std::string& text) { return fixedText(text, 4); }

// The records of payables' current period, or an empty range when its table cannot say.
PayablesPostingCfg::RecordRange payablesCurrentPeriod(const std::string& dataPath) {
  // First 1 and last 0 make a range that the callers' loops, which run while n <= last, pass over
  // without a special case.
  PayablesPostingCfg::RecordRange none{1, 0};
  RecordFile cfg = RecordFile::open(findDataFile(dataPath, "KVAP.CFG"), PayablesCfgRec::kLength,
                                    RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> raw(PayablesCfgRec::kLength);
  if (!cfg.isOpen()) return none;
  cfg.read(1, raw);
  const std::optional<PayablesPostingCfg> head = PayablesPostingCfg::decode(raw);
  if (!head) return none;
  return head->currentPeriodRecords().value_or(none);
}

// One file the renumbering works on, with every record it changed (to put them back).
struct Touched {
  // Not owned. The file must stay open and at the same address for as long as the journal may be
  // undone.
  RecordFile* file = nullptr;
  std::int64_t record = 0;
  std::vector<std::uint8_t> before;
};

// Keeps the old bytes of changed records across several files. One journal serves a whole command,
// so a single undo() takes back the work done in every file that was written through it.
class Journal {
 public:
  // Writes `after` over record n of `file`, remembering what stood there.
  bool change(RecordFile& file, std::int64_t n, const std::vector<std::uint8_t>& before,
              const std::vector<std::uint8_t>& after, FileError& error) {
    // The record is noted after the write has succeeded, so count() does not include a failed one.
    if (!file.write(n, after, &error)) return false;
    touched_.push_back({&file, n, before});
    return true;
  }
  std::int32_t count() const { return static_cast<std::int32_t>(touched_.size()); }
  // Every changed record back as it was, the last first.
  void undo() {
    // Going backwards means that a record changed twice would end with its oldest content.
    for (auto it = touched_.rbegin(); it != touched_.rend(); ++it) it->file->write(it->record, it->before);
    touched_.clear();
  }

 private:
  std::vector<Touched> touched_;
};

// Renames the account at `offset` of every record of `file` (records first..last) that holds
// `from`.
bool renameIn(RecordFile& file, std::int64_t first, std::int64_t last, std::size_t offset,
              const std::string& from, const std::string& to, Journal& journal, FileError& error,
              const std::function<void(std::int32_t)>& progress) {
  std::vector<std::uint8_t> rec(file.recordLength());
  for (std::int64_t n = first; n <= last; ++n) {
    // A record that cannot be read is passed over and does not stop the renaming.
    if (!file.read(n, rec)) continue;
    if (getText(rec, offset, 4) != from) continue;
    // Changing a copy leaves `rec` as the old content for the journal, and the bytes outside the
    // account field stay as they are.
    std::vector<std::uint8_t> after = rec;
    putText(after, offset, 4, to);
    if (!journal.change(file, n, rec, after, error)) return false;
    // The journal is shared between files, so the number reported goes on rising from one file to
    // the next.
    if (progress) progress(journal.count());
  }
  return true;
}

// The chart's account `from` renamed and the chart sorted by account again, as its new
// content; nullopt when the chart does not hold `from`.
std::optional<std::vector<std::uint8_t>> renamedChart(const RecordFile& coa, const std::string& from,
                                                      const std::string& to) {
  std::vector<std::uint8_t> raw;
  if (!coa.readAll(raw)) return std::nullopt;
  const std::size_t n = raw.size() / LedgerCoaRec::kLength;
  std::vector<std::vector<std::uint8_t>> records;
  bool found = false;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<std::uint8_t> rec(raw.begin() + static_cast<std::ptrdiff_t>(i * LedgerCoaRec::kLength),
                                  raw.begin() + static_cast<std::ptrdiff_t>((i + 1) * LedgerCoaRec::kLength));
    // Only the first record with the number is renamed; `found` keeps later ones as they are.
    if (!found && getText(rec, 0, 4) == from) {
      putText(rec, 0, 4, to);
      found = true;
    }
    records.push_back(std::move(rec));
  }
  if (!found) return std::nullopt;
  // The year end walks a chart in number order.
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    // Letter case is ignored in the order. For example, renaming 1000 to 2500 in a chart of 1000,
    // 2000, 3000 gives 2000, 2500, 3000. The sort is stable, so accounts that compare equal keep
    // their order.
    return upperText(getText(a, 0, 4)) < upperText(getText(b, 0, 4));
  });
  std::vector<std::uint8_t> out;
  out.reserve(raw.size());
  for (const auto& rec : records) out.insert(out.end(), rec.begin(), rec.end());
  return out;
}

}  // namespace

DeleteCheck checkAccountDeletable(const std::string& dataPath, const LedgerCoaRec& account,
                                  const RecordFile& trn) {
  // The presence of NKVGL.TRN is what tells that the ledger is in the prior year. It is tested
  // first because it rules out deleting whatever the account holds.
  if (exists(dataPath, "NKVGL.TRN")) return DeleteCheck::PriorYear;
  if (account.BalanceForward != Currency{}) return DeleteCheck::InUse;
  const std::string key = fourOf(account.Account);
  std::vector<std::uint8_t> rec(LedgerTrnRec::kLength);
  // Record numbers count from 1, and the account is in use as soon as one transaction names it.
  for (std::int64_t n = 1; n <= trn.count(); ++n) {
    if (trn.read(n, rec) && getText(rec, kTrnAccount, 4) == key) return DeleteCheck::InUse;
  }
  if (exists(dataPath, "KVAP.INV")) {
    // Invoices outside payables' current period do not keep an account from being deleted.
    const PayablesPostingCfg::RecordRange range = payablesCurrentPeriod(dataPath);
    RecordFile inv = RecordFile::open(findDataFile(dataPath, "KVAP.INV"), PayablesInvRec::kLength,
                                      RecordFile::Mode::ReadOnly);
    std::vector<std::uint8_t> invoice(PayablesInvRec::kLength);
    for (std::int64_t n = range.first; inv.isOpen() && n <= range.last; ++n) {
      if (inv.read(n, invoice) && getText(invoice, kInvAccount, 4) == key) return DeleteCheck::InUse;
    }
  }
  return DeleteCheck::Ok;
}

// Ok gives an empty text, so the result can be shown or tested without a separate case.
std::string deleteCheckMessage(DeleteCheck check) {
  switch (check) {
    case DeleteCheck::PriorYear:
      return "Accounts cannot be deleted while KVGL is in the prior year.";
    case DeleteCheck::InUse:
      return "This account has a balance or current entries in KVGL or KVAP and cannot be deleted.";
    case DeleteCheck::Ok:
      break;
  }
  return "";
}

namespace {

// The vendors' accounts `from` become `to`; deleting (`to` blank) also empties the automatic
// invoice slots that used it.
bool updateVendors(RecordFile& vnd, const std::string& from, const std::string& to, bool deleting,
                   Journal& journal, FileError& error) {
  std::vector<std::uint8_t> rec(VendorRec::kLength);
  for (std::int64_t n = 1; n <= vnd.count(); ++n) {
    if (!vnd.read(n, rec)) continue;
    VendorRec v = VendorRec::decode(rec);
    bool changed = false;
    if (v.DefaultAccount == from) {
      v.DefaultAccount = to;
      changed = true;
    }
    // The members are references into `v`, so one loop body can change both automatic slots of the
    // decoded vendor directly.
    struct Slot {
      std::string& account;
      Currency& amount;
      std::int16_t& day;
    };
    for (Slot slot : {Slot{v.AutoAccount1, v.AutoAmount1, v.AutoDay1}, Slot{v.AutoAccount2, v.AutoAmount2, v.AutoDay2}}) {
      if (slot.account != from) continue;
      slot.account = to;
      if (deleting) {
        // A slot without an account must not keep an amount or a day. When renumbering, both stay
        // and only the account changes.
        slot.amount = Currency{};
        slot.day = 0;
      }
      changed = true;
    }
    // Up to three accounts in a vendor may change, but the record is written and counted once.
    if (!changed) continue;
    // The encoding goes into a copy because `rec` is still needed as the old content for the
    // journal.
    std::vector<std::uint8_t> after = rec;
    v.encode(after);
    if (!journal.change(vnd, n, rec, after, error)) return false;
  }
  return true;
}

}  // namespace

FileError clearVendorAccount(const std::string& dataPath, const std::string& account) {
  FileError error;
  // Without a vendor file there is nothing to clear, and the empty error means success.
  if (!exists(dataPath, "KVAP.VND")) return error;
  RecordFile vnd = RecordFile::open(findDataFile(dataPath, "KVAP.VND"), VendorRec::kLength,
                                    RecordFile::Mode::ReadWriteExisting, &error);
  if (!vnd.isOpen()) return error;
  Journal journal;
  // Four blanks stand for no account. If a write fails, the vendors already changed are put back,
  // and the error of that write is returned.
  if (!updateVendors(vnd, fourOf(account), std::string(4, ' '), true, journal, error)) journal.undo();
  return error;
}

// Works in three stages: hold the files, rename record by record through one journal, then replace
// the charts. A failure in the last two stages undoes the work and returns with `changed` not set.
// The chart to be renamed here is that of the PRKVGL and NKVGL sets; no other chart is opened.
RenumberResult renumberAccount(const std::string& dataPath, RecordFile& trn, const std::string& oldNumber,
                               const std::string& newNumber,
                               const std::function<void(std::int32_t)>& progress) {
  RenumberResult result;
  const std::string from = fourOf(oldNumber);
  const std::string to = fourOf(newNumber);
  // Compared after padding, so numbers that differ just in trailing blanks also end here, with no
  // error and nothing changed.
  if (from == to) return result;

  // Every file first, each held until the work is done: one that another program holds stops
  // the command before anything changes.
  struct Opened {
    std::string name;
    std::size_t length;
    RecordFile file;
  };
  std::vector<Opened> files;
  // Opens a file for writing and keeps it in `files`, returning a pointer to it there. On failure
  // the result already carries the error, and the file's name too if another program holds it, so
  // callers simply return.
  auto hold = [&](const std::string& name, std::size_t length) -> RecordFile* {
    FileError error;
    RecordFile f = RecordFile::open(findDataFile(dataPath, name), length, RecordFile::Mode::ReadWriteExisting, &error);
    if (!f.isOpen()) {
      if (error.code == FileErrc::InUse) result.heldFile = name;
      result.error = error;
      return nullptr;
    }
    files.push_back({name, length, std::move(f)});
    return &files.back().file;
  };
  // The pointers from hold() point into this vector, so it must not reallocate. At most six files
  // are added: invoices, vendors, and two for each of the two year sets.
  files.reserve(8);
  RecordFile* inv = nullptr;
  PayablesPostingCfg::RecordRange invRange{1, 0};
  if (exists(dataPath, "KVAP.INV")) {
    invRange = payablesCurrentPeriod(dataPath);
    if (!(inv = hold("KVAP.INV", PayablesInvRec::kLength))) return result;
  }
  RecordFile* vnd = nullptr;
  if (exists(dataPath, "KVAP.VND") && !(vnd = hold("KVAP.VND", VendorRec::kLength))) return result;
  struct YearSet {
    RecordFile* trn = nullptr;
    RecordFile* coa = nullptr;
  };
  std::vector<YearSet> sets;
  for (const char* prefix : {"PRKVGL", "NKVGL"}) {
    const std::string trnName = std::string(prefix) + ".TRN", coaName = std::string(prefix) + ".COA";
    // A set counts only if both its files exist; a lone transaction file or chart is left alone.
    if (!exists(dataPath, trnName) || !exists(dataPath, coaName)) continue;
    YearSet set;
    if (!(set.trn = hold(trnName, LedgerTrnRec::kLength))) return result;
    if (!(set.coa = hold(coaName, LedgerCoaRec::kLength))) return result;
    sets.push_back(set);
  }

  Journal journal;
  // A reference, so whichever step fails leaves its error directly in the result.
  FileError& error = result.error;
  bool ok = renameIn(trn, 1, trn.count(), kTrnAccount, from, to, journal, error, progress);
  // The period's last record comes from the payables configuration and may lie beyond the end of
  // the file, so it is limited to the records that are there.
  if (ok && inv) ok = renameIn(*inv, invRange.first, std::min<std::int64_t>(invRange.last, inv->count()), kInvAccount,
                               from, to, journal, error, progress);
  if (ok && vnd) ok = updateVendors(*vnd, from, to, false, journal, error);
  for (const YearSet& set : sets) {
    // Once a step has failed, `ok` keeps the remaining sets from being touched.
    if (ok) ok = renameIn(*set.trn, 1, set.trn->count(), kTrnAccount, from, to, journal, error, progress);
  }
  // The charts last: each is replaced whole (atomically), and put back whole on a failure.
  std::vector<std::pair<RecordFile*, std::vector<std::uint8_t>>> replaced;
  for (const YearSet& set : sets) {
    if (!ok) break;
    std::vector<std::uint8_t> before;
    // A chart that cannot be read, or that does not hold the old number, is skipped and is not a
    // failure.
    if (!set.coa->readAll(before)) continue;
    const std::optional<std::vector<std::uint8_t>> after = renamedChart(*set.coa, from, to);
    if (!after) continue;
    if (FileError e = set.coa->replaceContent(*after)) {
      error = e;
      ok = false;
    } else {
      // The old content is kept once the replacement has succeeded, so the way back below restores
      // just the charts that were really changed.
      replaced.emplace_back(set.coa, std::move(before));
    }
  }
  if (!ok) {
    // Records and charts are undone separately, because replaced charts are not in the journal.
    journal.undo();
    for (auto& [coa, before] : replaced) coa->replaceContent(before);
    return result;
  }
  // For the same reason the count covers changed transactions, invoices and vendors, but not
  // charts.
  result.records = journal.count();
  result.changed = true;
  // The held files and the caller's transaction file are flushed before success is returned.
  for (Opened& f : files) f.file.flush();
  trn.flush();
  return result;
}

}  // namespace brisko::ledger
