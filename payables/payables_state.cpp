/*
 * Keeps the invoice file and the two in-memory record lists, with their counts, totals and period
 * break, in agreement through every kind of change. buildIndexes fills the lists from the file,
 * and the other methods rely on the counts and capacities it leaves. Changes that shift records or
 * touch several of them load the file with readLive, edit the bytes and hand them to
 * replaceContent; changes to one record in place go through writeRecord. In both cases lists and
 * totals are adjusted only after the file has accepted the change, so an error return leaves them
 * matching the old content.
 */
#include "payables/payables_state.h"

#include <algorithm>
#include <cerrno>

#include "formats/payables/deleted_code.h"
#include "runtime/text.h"

namespace brisko::payables {

namespace {

// Entries 1..count of a 1-based list.
auto entries(std::vector<std::int32_t>& list, std::int32_t count) {
  // The list must hold at least count + 1 entries. The iterators do not survive a resize, so take
  // them after any growth.
  return std::pair{list.begin() + 1, list.begin() + 1 + count};
}

}  // namespace

// One entry stays in each vector because entry 0 is unused; entries() with a count of 0 then gives
// a valid empty range. LiveRecordCount is left alone.
void PayablesState::clearIndexes() {
  ChecksIndex.assign(1, 0);
  UnpaidIndex.assign(1, 0);
  ChecksCount = UnpaidCount = 0;
  ChecksCapacity = UnpaidCapacity = 0;
  ChecksTotal = MarkedTotal = Currency();
}

PayablesState::IndexBuild PayablesState::buildIndexes(const PayablesPostingCfg& cfg) {
  clearIndexes();
  // The break of the previous period is its last record. With a break of 120 there and 150 live
  // records, the current period is records 121 to 150.
  const std::int32_t first = cfg.PeriodBreaks[cfg.CurrentPeriod - 1] + 1;
  ChecksIndex.assign(static_cast<std::size_t>(LiveRecordCount) + 1, 0);
  UnpaidIndex.assign(static_cast<std::size_t>(LiveRecordCount) + 1, 0);
  ChecksCapacity = UnpaidCapacity = LiveRecordCount;
  std::vector<std::uint8_t> bytes;
  // A period without records needs no file access; the loop below then does not run either.
  if (LiveRecordCount >= first) {
    if (!InvoiceFile.readAll(bytes) || bytes.size() < invOffset(LiveRecordCount + 1)) return IndexBuild::ReadFailed;
  }
  for (std::int32_t r = first; r <= LiveRecordCount; ++r) {
    const PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(bytes).subspan(invOffset(r), kInvRec));
    if (rec.Amount > kMaxRecordAmount || rec.Amount < -kMaxRecordAmount) {
      // Entries and sums gathered so far are dropped, so a caller never sees half-built lists.
      clearIndexes();
      return IndexBuild::AmountOutOfRange;
    }
    if (rec.isPaid()) {
      ChecksIndex[static_cast<std::size_t>(++ChecksCount)] = r;
      ChecksTotal += rec.Amount;
    } else {
      UnpaidIndex[static_cast<std::size_t>(++UnpaidCount)] = r;
      if (rec.Marked != 0) MarkedTotal += rec.Amount;
    }
  }
  // Until here each list has room for LiveRecordCount entries, enough whatever the split. Both are
  // now resized to fit their own count plus growth.
  GrowRecordIndex("C");
  GrowRecordIndex("I");
  return IndexBuild::Built;
}

// Capacity is worked out from the count, not from the old capacity, so the vector may also shrink:
// a count of 1200 gives a capacity of 1700 and 1701 entries. The entries in use are kept, since
// the capacity exceeds the count.
void PayablesState::GrowRecordIndex(std::string_view which) {
  const bool checks = !which.empty() && (which.front() == 'C' || which.front() == 'c');
  std::vector<std::int32_t>& list = checks ? ChecksIndex : UnpaidIndex;
  const std::int32_t count = checks ? ChecksCount : UnpaidCount;
  // Near the year's limit the list takes every record there can be.
  const std::int32_t capacity = count > 31999 ? kMaxPayablesRecords + 1 : count + 500;
  list.resize(static_cast<std::size_t>(capacity) + 1, 0);
  (checks ? ChecksCapacity : UnpaidCapacity) = capacity;
}

bool PayablesState::read(std::int32_t r, PayablesInvRec& rec) const {
  std::uint8_t bytes[kInvRec];
  if (!InvoiceFile.read(r, Bytes(bytes))) return false;
  rec = PayablesInvRec::decode(ConstBytes(bytes));
  return true;
}

// A file longer than the live records is accepted, because free slots may follow them. A shorter
// one is refused, which lets callers take the slot of any live record without checking again.
FileError PayablesState::readLive(std::vector<std::uint8_t>& bytes) const {
  if (!InvoiceFile.readAll(bytes)) return fileErrorFromErrno(errno);
  if (bytes.size() < invOffset(LiveRecordCount + 1)) return {FileErrc::BadRecordNumber, "Bad record number"};
  return {};
}

void PayablesState::addToList(std::int32_t r, const PayablesInvRec& rec, std::int32_t position) {
  const bool paid = rec.isPaid();
  std::vector<std::int32_t>& list = paid ? ChecksIndex : UnpaidIndex;
  std::int32_t& count = paid ? ChecksCount : UnpaidCount;
  // Growth has to come before the iterators are taken, since the resize may move the list's
  // storage.
  if (count >= (paid ? ChecksCapacity : UnpaidCapacity)) GrowRecordIndex(paid ? "C" : "I");
  auto [begin, end] = entries(list, count);
  // Position count + 1 appends. Position 0, or one out of range, falls back to a binary search by
  // record number: with 4, 7, 9 in the list, record 8 goes in before 9.
  const auto place = position >= 1 && position <= count + 1 ? begin + (position - 1) : std::lower_bound(begin, end, r);
  std::move_backward(place, end, end + 1);
  *place = r;
  ++count;
  if (paid) {
    ChecksTotal += rec.Amount;
  } else if (rec.Marked != 0) {
    MarkedTotal += rec.Amount;
  }
}

// `rec` must be the record as it was before the change, because its amount and mark are what the
// totals still contain. The list that holds `r` decides which total is reduced, not the state of
// `rec`; a record in neither list changes nothing.
void PayablesState::removeFromList(std::int32_t r, const PayablesInvRec& rec) {
  for (bool paid : {true, false}) {
    std::vector<std::int32_t>& list = paid ? ChecksIndex : UnpaidIndex;
    std::int32_t& count = paid ? ChecksCount : UnpaidCount;
    auto [begin, end] = entries(list, count);
    // A sorted register's list is in an order of its own.
    const auto found = std::find(begin, end, r);
    if (found == end) continue;
    std::move(found + 1, end, found);
    *(end - 1) = 0;
    --count;
    if (paid) {
      ChecksTotal -= rec.Amount;
    } else if (rec.Marked != 0) {
      MarkedTotal -= rec.Amount;
    }
    return;
  }
}

FileError PayablesState::insertRecord(PayablesPostingCfg& cfg, std::int32_t at, const PayablesInvRec& rec,
                                      std::int32_t listPosition) {
  const std::int32_t first = cfg.PeriodBreaks[cfg.CurrentPeriod - 1] + 1;
  // `at` may be one past the last live record, which appends. Earlier periods are closed to
  // insertion, as shifting their records would put their breaks out of step.
  if (at < first || at > LiveRecordCount + 1 || !hasRoomForRecord()) {
    return {FileErrc::BadRecordNumber, "Bad record number"};
  }
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  std::uint8_t encoded[kInvRec];
  rec.encode(Bytes(encoded));
  // The first free slot behind the live records is used up by the move.
  if (bytes.size() > invOffset(LiveRecordCount + 1)) {
    const auto slot = bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(LiveRecordCount + 1));
    // Erasing first does not disturb the offset of `at`, which lies at or before this slot. With
    // 10 live records in 12 slots and an insert at 5, slot 11 goes, old records 5 to 10 become 6
    // to 11, and the file still has 12 slots.
    bytes.erase(slot, slot + kInvRec);
  }
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(at)), encoded, encoded + kInvRec);
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return err;

  // Renumbering comes before the new record joins, or its own number would be raised too. For `at`
  // 5, entries 3, 5, 8 become 3, 6, 9, and 5 then fits between 3 and 6.
  for (std::vector<std::int32_t>* list : {&ChecksIndex, &UnpaidIndex}) {
    const std::int32_t count = list == &ChecksIndex ? ChecksCount : UnpaidCount;
    auto [begin, end] = entries(*list, count);
    for (auto it = begin; it != end; ++it) {
      if (*it >= at) ++*it;
    }
  }
  addToList(at, rec, listPosition);
  ++LiveRecordCount;
  ++cfg.PeriodBreaks[cfg.CurrentPeriod];
  return {};
}

FileError PayablesState::appendRecords(PayablesPostingCfg& cfg, const std::vector<PayablesInvRec>& records) {
  if (records.empty()) return {};
  // The whole batch is refused when it does not fit; no part of it is added.
  if (LiveRecordCount + static_cast<std::int32_t>(records.size()) > kMaxPayablesRecords) {
    return {FileErrc::BadRecordNumber, "Bad record number"};
  }
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  // Free slots are overwritten before the file grows: with 10 live records in 12 slots, three new
  // ones take slots 11 to 13 and only one slot is added. The maximum keeps any free slots beyond
  // the batch.
  bytes.resize(std::max(bytes.size(), invOffset(LiveRecordCount + 1 + static_cast<std::int32_t>(records.size()))));
  for (std::size_t k = 0; k < records.size(); ++k) {
    records[k].encode(Bytes(bytes).subspan(invOffset(LiveRecordCount + 1 + static_cast<std::int32_t>(k)), kInvRec));
  }
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return err;
  for (const PayablesInvRec& rec : records) {
    ++LiveRecordCount;
    // LiveRecordCount is raised first so that it is the new record's number. Passing count + 1
    // puts the record at the end even if the list has been sorted otherwise.
    addToList(LiveRecordCount, rec, (rec.isPaid() ? ChecksCount : UnpaidCount) + 1);
  }
  cfg.PeriodBreaks[cfg.CurrentPeriod] = static_cast<std::int16_t>(LiveRecordCount);
  return {};
}

FileError PayablesState::deleteRecord(PayablesPostingCfg& cfg, std::int32_t r) {
  const std::int32_t first = cfg.PeriodBreaks[cfg.CurrentPeriod - 1] + 1;
  if (r < first || r > LiveRecordCount) return {FileErrc::BadRecordNumber, "Bad record number"};
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  // Decoded before the bytes move, since removeFromList needs the amount and mark later.
  const PayablesInvRec deleted = PayablesInvRec::decode(ConstBytes(bytes).subspan(invOffset(r), kInvRec));
  // The slot the last record leaves keeps a copy of it, marked free.
  std::vector<std::uint8_t> freed(bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(LiveRecordCount)),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(LiveRecordCount + 1)));
  putText(Bytes(freed), 0, 10, kDeletedCode);
  const auto gone = bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(r));
  bytes.erase(gone, gone + kInvRec);
  // The erase and this insert cancel out in length. Deleting 4 of 10 live records moves 5 to 10
  // down to 4 to 9, and slot 10 receives the marked copy. When the last record is deleted, the
  // copy is of that record itself.
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(LiveRecordCount)), freed.begin(), freed.end());
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return err;

  // The entry must go before the renumbering, which turns r + 1 into r; afterwards the search
  // could hit the wrong record.
  removeFromList(r, deleted);
  for (std::vector<std::int32_t>* list : {&ChecksIndex, &UnpaidIndex}) {
    const std::int32_t count = list == &ChecksIndex ? ChecksCount : UnpaidCount;
    auto [begin, end] = entries(*list, count);
    for (auto it = begin; it != end; ++it) {
      if (*it > r) --*it;
    }
  }
  --LiveRecordCount;
  --cfg.PeriodBreaks[cfg.CurrentPeriod];
  return {};
}

// Works on the raw code field of each record, so the other bytes stay exactly as stored. Lists and
// totals need no update, because record numbers, amounts and marks do not change.
FileError PayablesState::renameVendor(const std::string& oldCode, const std::string& newCode,
                                      const std::function<void(int)>& progress) {
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  const std::string from = fixedText(oldCode, 10);
  bool changed = false;
  for (std::int32_t r = 1; r <= LiveRecordCount; ++r) {
    const Bytes rec = Bytes(bytes).subspan(invOffset(r), kInvRec);
    if (getText(rec, 0, 10) == from) {
      putText(rec, 0, 10, newCode);
      changed = true;
    }
    // The division drops the fraction: with 250 records the calls report 40 and 80. Below 100
    // records there is no call, and the file is replaced only after the last one.
    if (progress && r % 100 == 0) progress(static_cast<int>(100LL * r / LiveRecordCount));
  }
  if (!changed) return {};
  return InvoiceFile.replaceContent(ConstBytes(bytes));
}

FileError PayablesState::writeRecord(std::int32_t r, const PayablesInvRec& rec) {
  std::uint8_t bytes[kInvRec];
  rec.encode(Bytes(bytes));
  FileError err;
  if (!InvoiceFile.write(r, ConstBytes(bytes), &err)) return err;
  return {};
}

FileError PayablesState::rewriteUnpaid(std::int32_t r, const PayablesInvRec& rec) {
  PayablesInvRec old;
  // A switch between paid and unpaid is refused because this method does not move the record
  // between the lists.
  if (!read(r, old) || old.isPaid() || rec.isPaid()) return {FileErrc::BadRecordNumber, "Bad record number"};
  if (FileError err = writeRecord(r, rec)) return err;
  // The old share goes out and the new one in, each only if marked. A marked 100.00 rewritten as a
  // marked 80.00 lowers the total by 20.00; marking it in the same rewrite adds the full new
  // amount.
  if (old.Marked != 0) MarkedTotal -= old.Amount;
  if (rec.Marked != 0) MarkedTotal += rec.Amount;
  return {};
}

FileError PayablesState::rewriteCheck(std::int32_t r, const PayablesInvRec& rec) {
  PayablesInvRec old;
  if (!read(r, old) || !old.isPaid() || !rec.isPaid()) return {FileErrc::BadRecordNumber, "Bad record number"};
  if (FileError err = writeRecord(r, rec)) return err;
  ChecksTotal += rec.Amount - old.Amount;
  return {};
}

FileError PayablesState::setMarked(std::int32_t r, bool marked) {
  PayablesInvRec rec;
  if (!read(r, rec)) return {FileErrc::BadRecordNumber, "Bad record number"};
  // Stops a repeated request from counting the amount twice. Any nonzero value counts as marked,
  // though -1 is what gets written.
  if ((rec.Marked != 0) == marked) return {};
  rec.Marked = marked ? -1 : 0;
  if (FileError err = writeRecord(r, rec)) return err;
  MarkedTotal += marked ? rec.Amount : -rec.Amount;
  return {};
}

FileError PayablesState::markInvoices(bool marked, const std::optional<std::string>& vendorCode) {
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  // The sum is built in a copy, so a failed replacement leaves MarkedTotal matching the unchanged
  // file.
  Currency total = MarkedTotal;
  bool changed = false;
  for (std::int32_t i = 1; i <= UnpaidCount; ++i) {
    const std::int32_t r = UnpaidIndex[static_cast<std::size_t>(i)];
    const Bytes slot = Bytes(bytes).subspan(invOffset(r), kInvRec);
    PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(slot));
    if ((rec.Marked != 0) == marked) continue;
    if (vendorCode && rec.VendorCode != fixedText(*vendorCode, 10)) continue;
    rec.Marked = marked ? -1 : 0;
    rec.encode(slot);
    total += marked ? rec.Amount : -rec.Amount;
    changed = true;
  }
  if (!changed) return {};
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return err;
  MarkedTotal = total;
  return {};
}

// Validation and editing share one loop, but only the memory buffer is touched there, so a bad
// payment halfway through cancels the whole batch.
FileError PayablesState::payInvoices(const std::vector<Payment>& payments, DayNumber checkDate) {
  if (payments.empty()) return {};
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return err;
  std::vector<PayablesInvRec> paid;
  for (const Payment& p : payments) {
    if (p.record < 1 || p.record > LiveRecordCount) return {FileErrc::BadRecordNumber, "Bad record number"};
    const Bytes slot = Bytes(bytes).subspan(invOffset(p.record), kInvRec);
    PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(slot));
    if (rec.isPaid()) return {FileErrc::BadRecordNumber, "Bad record number"};
    // The copy is taken before the edits: the old mark tells removeFromList whether MarkedTotal
    // includes the amount.
    paid.push_back(rec);
    rec.CheckDate = checkDate;
    rec.Marked = 0;
    rec.CheckNumber = fixedText(p.checkNumber, 5);
    rec.encode(slot);
  }
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return err;
  for (std::size_t k = 0; k < payments.size(); ++k) {
    const std::int32_t r = payments[k].record;
    removeFromList(r, paid[k]);
    if (ChecksCount >= ChecksCapacity) GrowRecordIndex("C");
    // Appended in the order of `payments`, which need not be file order.
    ChecksIndex[static_cast<std::size_t>(++ChecksCount)] = r;
    ChecksTotal += paid[k].Amount;
  }
  return {};
}

PayablesState::VoidOutcome PayablesState::voidCheck(PayablesPostingCfg& cfg, std::int32_t r,
                                                   const std::string& cashAccount, FileError* error) {
  const auto failed = [&](FileError err) {
    if (error) *error = std::move(err);
    return VoidOutcome::Failed;
  };
  PayablesInvRec line;
  if (!read(r, line) || !line.isPaid()) return failed({FileErrc::BadRecordNumber, "Bad record number"});
  if (line.InvoiceNumber == fixedText(std::string(kVoidedCheckText), 14)) return VoidOutcome::AlreadyVoided;
  // The void line needs a record of its own.
  if (!hasRoomForRecord()) return VoidOutcome::Full;
  std::vector<std::uint8_t> bytes;
  if (FileError err = readLive(bytes)) return failed(std::move(err));
  // Lines without a number cannot be grouped by it, as unrelated checks would match each other;
  // then only record `r` itself is voided.
  const bool numbered = !trimText(line.CheckNumber).empty();
  std::vector<std::int32_t> voided;
  std::vector<PayablesInvRec> before;
  PayablesInvRec templ = line;
  for (std::int32_t i = 1; i <= ChecksCount; ++i) {
    const std::int32_t c = ChecksIndex[static_cast<std::size_t>(i)];
    const Bytes slot = Bytes(bytes).subspan(invOffset(c), kInvRec);
    PayablesInvRec rec = PayablesInvRec::decode(ConstBytes(slot));
    if (numbered ? rec.CheckNumber != line.CheckNumber : c != r) continue;
    // After the loop this holds the last matching line as it was before editing, with the number
    // and dates the void line takes over.
    templ = rec;
    before.push_back(rec);
    voided.push_back(c);
    rec.Marked = -1;
    rec.CheckNumber = "";
    rec.CheckDate = 0;
    rec.encode(slot);
  }
  PayablesInvRec voidLine = templ;
  voidLine.InvoiceNumber = std::string(kVoidedCheckText);
  voidLine.Amount = Currency();
  voidLine.Marked = 0;
  if (!trimText(cashAccount).empty()) voidLine.Account = cashAccount;
  std::uint8_t encoded[kInvRec];
  voidLine.encode(Bytes(encoded));
  const std::int32_t at = LiveRecordCount + 1;
  // The first free slot behind the live records takes the void line.
  if (bytes.size() > invOffset(at)) {
    const auto slot = bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(at));
    bytes.erase(slot, slot + kInvRec);
  }
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(invOffset(at)), encoded, encoded + kInvRec);
  if (FileError err = InvoiceFile.replaceContent(ConstBytes(bytes))) return failed(std::move(err));

  // The collected numbers are used because removeFromList changes ChecksIndex, which the search
  // above was walking.
  for (std::size_t k = 0; k < voided.size(); ++k) {
    removeFromList(voided[k], before[k]);
    if (UnpaidCount >= UnpaidCapacity) GrowRecordIndex("I");
    UnpaidIndex[static_cast<std::size_t>(++UnpaidCount)] = voided[k];
    // Added whatever the old mark was, since each of these records has just been written as
    // marked.
    MarkedTotal += before[k].Amount;
  }
  if (ChecksCount >= ChecksCapacity) GrowRecordIndex("C");
  // The void line's amount is zero, so ChecksTotal needs no change.
  ChecksIndex[static_cast<std::size_t>(++ChecksCount)] = at;
  ++LiveRecordCount;
  ++cfg.PeriodBreaks[cfg.CurrentPeriod];
  return VoidOutcome::Voided;
}

FileError PayablesState::payByHand(std::int32_t r, const std::string& checkNumber, DayNumber checkDate) {
  PayablesInvRec rec;
  if (!read(r, rec) || rec.isPaid()) return {FileErrc::BadRecordNumber, "Bad record number"};
  // Both versions are needed: the old one takes the amount out of MarkedTotal if it was marked,
  // the new one makes addToList choose the checks list. No position is passed, so the line is
  // placed by record number, unlike in payInvoices.
  const PayablesInvRec unpaid = rec;
  rec.Marked = 0;
  rec.CheckNumber = fixedText(checkNumber, 5);
  rec.CheckDate = checkDate;
  if (FileError err = writeRecord(r, rec)) return err;
  removeFromList(r, unpaid);
  addToList(r, rec);
  return {};
}

}  // namespace brisko::payables
