#include "receivables/ledger_posting.h"

#include <algorithm>
#include <cerrno>
#include <unordered_map>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/period_breaks.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace {

bool hasAccount(const std::vector<std::string>& accounts, const std::string& account) {
  const std::string wanted = upperText(fixedText(account, 4));
  return std::any_of(accounts.begin(), accounts.end(),
                     [&](const std::string& a) { return upperText(fixedText(a, 4)) == wanted; });
}

// The lines of `count` entries; entryAt(i) is entry i, or null for one passed over.
template <typename EntryAt>
PostingLines collectLines(std::size_t count, EntryAt entryAt, const SalesCodes& codes,
                          const std::vector<std::string>& entryAccounts, const std::string& receivablesAccount,
                          DayNumber postingDate, const std::function<void(int)>& progress) {
  PostingLines out;
  std::int16_t highest = 0;
  // Each code is looked up, and its account looked for, once, and its entries summed where
  // they are met: a period holds thousands of entries of a few codes.
  std::unordered_map<std::string, std::int32_t> codePositions;
  std::vector<bool> codeAccountFound(static_cast<std::size_t>(codes.count()) + 1, false);
  std::vector<Currency> codeSums(codeAccountFound.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (progress && (i + 1) % 25 == 0) progress(static_cast<int>((i + 1) * 10 / count));
    const ReceivablesInvRec* entry = entryAt(i);
    if (!entry) continue;
    const ReceivablesInvRec& e = *entry;
    if (e.PostingGroup >= 1) {
      highest = std::max(highest, e.PostingGroup);
      continue;
    }
    auto known = codePositions.find(e.SalesCode);
    if (known == codePositions.end()) {
      known = codePositions.emplace(e.SalesCode, codes.find(fixedText(e.SalesCode, 4), true)).first;
    }
    const std::int32_t code = known->second;
    if (code == 0) {
      out.error = "Sales Code '" + trimText(e.SalesCode) + "' not found";
      return out;
    }
    const ReceivablesDesRec& des = codes[code];
    const std::string account = trimText(des.LedgerAccount);
    if (account.empty()) {
      out.error = "No GL account found for Sales Code " + trimText(e.SalesCode);
      return out;
    }
    if (!codeAccountFound[static_cast<std::size_t>(code)] && !hasAccount(entryAccounts, account)) {
      out.error = "Account " + account + " not found in COA";
      return out;
    }
    codeAccountFound[static_cast<std::size_t>(code)] = true;
    codeSums[static_cast<std::size_t>(code)] += -e.Amount;
    out.total += e.Amount;
  }
  // One line per sales code met, in table order, then in account order; equal keys keep their order.
  for (std::size_t code = 1; code < codeSums.size(); ++code) {
    if (!codeAccountFound[code]) continue;
    const ReceivablesDesRec& des = codes[static_cast<std::int32_t>(code)];
    LedgerTrnRec line;
    line.Description = des.Description.substr(0, std::min<std::size_t>(21, des.Description.size()));
    line.TrnDate = postingDate;
    line.Account = des.LedgerAccount;
    line.Amount = codeSums[code];
    out.lines.push_back(line);
  }
  if (out.lines.empty()) return out;
  out.group = static_cast<std::int16_t>(highest + 1);
  std::stable_sort(out.lines.begin(), out.lines.end(), [](const LedgerTrnRec& a, const LedgerTrnRec& b) {
    return upperText(fixedText(a.Account, 4)) < upperText(fixedText(b.Account, 4));
  });
  if (out.total != Currency()) {
    LedgerTrnRec change = LedgerTrnRec{};
    change.Description = "Change in A/R Balance";
    change.TrnDate = postingDate;
    change.Account = receivablesAccount;
    change.Amount = out.total;
    out.lines.push_back(change);
  }
  const std::string reference = ("AR " + std::to_string(out.group)).substr(0, 5);
  for (LedgerTrnRec& l : out.lines) l.Reference = reference;
  return out;
}

}  // namespace

PostingLines collectPostingLines(const std::vector<ReceivablesInvRec>& entries, const SalesCodes& codes,
                                 const std::vector<std::string>& entryAccounts, const std::string& receivablesAccount,
                                 DayNumber postingDate, const std::function<void(int)>& progress) {
  return collectLines(
      entries.size(), [&entries](std::size_t i) { return &entries[i]; }, codes, entryAccounts, receivablesAccount,
      postingDate, progress);
}

PostingLines collectPostingLines(ConstBytes periodBytes, const RecordIndex& index, const SalesCodes& codes,
                                 const std::vector<std::string>& entryAccounts, const std::string& receivablesAccount,
                                 DayNumber postingDate, const std::function<void(int)>& progress) {
  // One record decoded at a time: a list of the whole period cost more than all the rest.
  ReceivablesInvRec current;
  const auto entryAt = [&](std::size_t i) -> const ReceivablesInvRec* {
    const ConstBytes rec = periodRecordAt(periodBytes, index[static_cast<std::int32_t>(i) + 1]);
    if (rec.empty()) return nullptr;
    current = ReceivablesInvRec::decode(rec);
    return &current;
  };
  return collectLines(static_cast<std::size_t>(index.count()), entryAt, codes, entryAccounts, receivablesAccount,
                      postingDate, progress);
}

LedgerPostingTarget LedgerPostingTarget::open(const std::string& dataPath, const std::string& receivablesAccount) {
  LedgerPostingTarget t;
  t.dataPath_ = dataPath;
  // The ledger keeps KVGL.TRN open while it runs: holding it keeps the ledger out until the
  // lines are written. A folder whose ledger has no entries yet gets the file once all is checked.
  FileError err;
  const std::string trnPath = findDataFile(dataPath, "KVGL.TRN");
  t.trn_ = RecordFile::open(trnPath, LedgerTrnRec::kLength, RecordFile::Mode::ReadWriteExisting, &err);
  if (!t.trn_.isOpen() && err.code != FileErrc::FileNotFound) {
    t.ledgerOpen_ = err.code == FileErrc::InUse;
    if (!t.ledgerOpen_) t.error_ = "Error " + std::to_string(err.number()) + " opening KVGL.TRN";
    return t;
  }
  t.accounts_.clear();
  for (const std::string& choice : ledgerAccountChoices(dataPath)) t.accounts_.push_back(choice.substr(0, 4));
  if (!hasAccount(t.accounts_, receivablesAccount)) {
    t.error_ = "Invalid KVGL A/R account. Enter a valid account on the Configure screen";
    return t;
  }
  t.cfg_ = RecordFile::open(findDataFile(dataPath, "KVGL.CFG"), LedgerCfgRec::kLength,
                            RecordFile::Mode::ReadWriteExisting, &err);
  if (!t.cfg_.isOpen() && err.code == FileErrc::InUse) {
    t.ledgerOpen_ = true;
    return t;
  }
  const std::uint64_t length = t.cfg_.isOpen() ? t.cfg_.sizeBytes() : 0;
  if (length < LedgerCfgRec::kLength) {
    t.error_ = "Must use the current version of KVGL (" + std::to_string(length) + ")";
    return t;
  }
  t.cfgRaw_.assign(LedgerCfgRec::kLength, 0);
  if (!t.cfg_.read(1, Bytes(t.cfgRaw_))) {
    t.error_ = "Must use the current version of KVGL (" + std::to_string(length) + ")";
    return t;
  }
  const LedgerCfgRec cfg = LedgerCfgRec::fromBytes(ConstBytes(t.cfgRaw_));
  const PeriodBreaks& b = cfg.PeriodBreaks;
  // The lines go after the last break at or after the ledger's current period. A current
  // period outside the table, a break below an earlier one or past the end of KVGL.TRN would
  // write over the ledger's own records or leave a gap.
  const int p0 = cfg.CurrentPeriod;
  if (p0 < 1 || p0 > kLedgerMaxPeriods) {
    t.error_ = "Invalid KVGL.CFG";
    return t;
  }
  int p = p0;
  std::int32_t last = b[p0];
  for (int f = p0 + 1; f <= kLedgerMaxPeriods; ++f) {
    if (b[f] > 0) {
      last = b[f];
      ++p;
    }
  }
  // The ledger's own rules for its table: a damaged one is the ledger's to repair first.
  const std::int64_t records = t.trn_.isOpen() ? t.trn_.count() : 0;
  if (p > kLedgerMaxPeriods || validatePeriodTable(b, p0, records) != PeriodTableFault::None) {
    t.error_ = "Invalid KVGL.CFG";
    return t;
  }
  if (!t.trn_.isOpen()) {
    t.trn_ = RecordFile::open(dataPath + "KVGL.TRN", LedgerTrnRec::kLength, RecordFile::Mode::ReadWrite, &err);
    if (!t.trn_.isOpen()) {
      t.ledgerOpen_ = err.code == FileErrc::InUse;
      if (!t.ledgerOpen_) t.error_ = "Error " + std::to_string(err.number()) + " opening KVGL.TRN";
      return t;
    }
  }
  t.period_ = p;
  t.lastBreak_ = last;
  return t;
}

LedgerPostingTarget::WriteResult LedgerPostingTarget::write(const PostingLines& lines, RecordFile& periodFile,
                                                            const RecordIndex& index) {
  std::vector<std::uint8_t> bytes;
  if (!periodFile.readAll(bytes)) {
    WriteResult result;
    result.error = fileErrorFromErrno(errno ? errno : EIO);
    return result;
  }
  return write(lines, periodFile, index, bytes);
}

LedgerPostingTarget::WriteResult LedgerPostingTarget::write(const PostingLines& lines, RecordFile& periodFile,
                                                            const RecordIndex& index,
                                                            std::vector<std::uint8_t>& bytes) {
  WriteResult result;
  const auto k = static_cast<std::int32_t>(lines.lines.size());
  if (lastBreak_ + k > kLedgerMaxTransactions) {
    result.full = true;
    return result;
  }
  for (std::int32_t i = 0; i < k; ++i) {
    if (!trn_.write(lastBreak_ + i + 1, ConstBytes(lines.lines[static_cast<std::size_t>(i)].encode()),
                    &result.error)) {
      return result;
    }
  }
  if (!trn_.flush()) {
    result.error = fileErrorFromErrno(errno);
    return result;
  }
  // Only the period's break changes; every other byte of the ledger's settings stays.
  const std::size_t slot = LedgerCfgRec::kPeriodBreaksOffset + 2 * static_cast<std::size_t>(period_);
  const auto raised = static_cast<std::uint16_t>(lastBreak_ + k);
  cfgRaw_[slot] = static_cast<std::uint8_t>(raised & 0xFF);
  cfgRaw_[slot + 1] = static_cast<std::uint8_t>(raised >> 8);
  if (!cfg_.write(1, ConstBytes(cfgRaw_), &result.error)) return result;
  if (!cfg_.flush()) {
    result.error = fileErrorFromErrno(errno);
    return result;
  }
  lastBreak_ += k;
  result.ledgerWritten = true;
  // The entries take the group in memory and the changed run of records is written back in
  // one go: a record at a time, a full period took thousands of calls.
  constexpr std::size_t kLength = ReceivablesInvRec::kLength;
  std::int32_t firstChanged = 0;
  std::int32_t lastChanged = 0;
  for (std::int32_t position = 1; position <= index.count(); ++position) {
    const std::int32_t record = index[position];
    if (record < 1 || static_cast<std::size_t>(record) * kLength > bytes.size()) {
      result.error = fileErrorFromErrno(EIO);
      return result;
    }
    // Only the group's two bytes are read and changed: decoding each whole record cost more
    // than the rest of the marking.
    const Bytes slot = Bytes(bytes).subspan(static_cast<std::size_t>(record - 1) * kLength, kLength);
    if (getI16(ConstBytes(slot), ReceivablesInvRec::kPostingGroupOffset) >= 1) continue;
    putI16(slot, ReceivablesInvRec::kPostingGroupOffset, lines.group);
    firstChanged = firstChanged == 0 ? record : std::min(firstChanged, record);
    lastChanged = std::max(lastChanged, record);
  }
  if (firstChanged > 0) {
    const ConstBytes run = ConstBytes(bytes).subspan(static_cast<std::size_t>(firstChanged - 1) * kLength,
                                                     static_cast<std::size_t>(lastChanged - firstChanged + 1) * kLength);
    if (!periodFile.writeRecords(firstChanged, run, &result.error)) return result;
  }
  if (!periodFile.flush()) result.error = fileErrorFromErrno(errno);
  return result;
}

std::string postingCompletedText(Currency total) {
  return "Posting to KVGL completed.\n" + formatNumber(total, "0.00") + " change in A/R Balance.";
}

}  // namespace brisko::receivables
