/*
 * Keeps the vendor file and the memo file together with an index in memory for each, sorted by
 * code. Callers mostly name a record by its position in an index, and the entry there gives the
 * 1-based record number for the file. The vendor index has to be built before the memo index,
 * which takes its codes from it. A change to the vendor index also invalidates vendorLookup_, or
 * lookups would return old positions. Deleting overwrites the code and keeps the record's place,
 * so the numbers of other records hold.
 */
#include "library/vendors/vendor_files.h"

#include <algorithm>
#include <unordered_map>

#include "formats/payables/deleted_code.h"
#include "library/paths/path_text.h"
#include "runtime/data_file_name.h"

namespace brisko {
namespace {

constexpr std::size_t kCodeWidth = kKeyCodeWidth;
// Where the code starts inside an encoded record. liveKeyEntries reads it from the raw bytes, so
// both offsets must agree with the record layouts.
constexpr std::size_t kVendorCodeOffset = 128;
constexpr std::size_t kMemoCodeOffset = 0;

bool isDeleted(const std::string& code) { return isDeletedKey(code); }

void sortByCode(std::vector<KeyIndexEntry>::iterator first,
                std::vector<KeyIndexEntry>::iterator last) {
  // The qualified name reaches the template instead of this function, and the entry type is
  // spelled out because it cannot be deduced from an iterator.
  brisko::sortByCode<KeyIndexEntry>(first, last);
}

}  // namespace

bool VendorFiles::openVendorFile(const std::string& folder) {
  vnd_.open(findDataFile(ADDBACKSLASH(folder), "KVAP.VND"), VendorRec::kLength,
            RecordFile::Mode::ReadWrite);
  // The length is checked once the file is open, so false can mean a failed open or a size that is
  // not a whole number of records.
  return vnd_.isOpen() && vnd_->sizeBytes() % VendorRec::kLength == 0;
}

bool VendorFiles::openMemoFile(const std::string& folder) {
  mem_.open(findDataFile(ADDBACKSLASH(folder), "KVAP.MEM"), VendorMemoRec::kLength,
            RecordFile::Mode::ReadWrite);
  return mem_.isOpen();
}

// Both indexes stay in memory, so positions can still be looked up after closing.
void VendorFiles::closeFiles() {
  vnd_.close();
  mem_.close();
}

// Sorts code and name as one unit, so that listing i describes the vendor at index position i.
std::vector<VendorListing> VendorFiles::buildVendorIndex() {
  struct Live {
    KeyIndexEntry entry;
    std::string name;
  };
  std::vector<Live> live;
  const std::vector<NumberedVendor> vendors = liveVendors();
  live.reserve(vendors.size());
  for (const NumberedVendor& v : vendors) {
    live.push_back({{v.record, v.vendor.Code}, v.vendor.displayName()});
  }
  // Stable, so of two equal codes the earlier record comes first and is the one a lookup finds.
  std::stable_sort(live.begin(), live.end(), [](const Live& a, const Live& b) {
    return keyCodeBefore(a.entry.code, b.entry.code);
  });

  vendorLookup_.invalidate();
  vendorIndex_.clear();
  vendorIndex_.reserve(live.size());
  std::vector<VendorListing> listings;
  listings.reserve(live.size());
  for (Live& v : live) {
    // The code is copied here before the next line moves the entry away; the other way round the
    // listing would lose it.
    listings.push_back({v.entry.code, std::move(v.name)});
    vendorIndex_.push_back(std::move(v.entry));
  }
  return listings;
}

std::int32_t VendorFiles::vendorPosition(const std::string& code) const {
  return vendorLookup_.find(vendorIndex_, code);
}

std::vector<NumberedVendor> VendorFiles::liveVendors() const {
  std::vector<NumberedVendor> vendors;
  std::vector<std::uint8_t> bytes;
  if (!vnd_.isOpen() || !vnd_->readAll(bytes)) return vendors;
  const std::size_t records = bytes.size() / VendorRec::kLength;
  vendors.reserve(records);
  for (std::size_t r = 0; r < records; ++r) {
    VendorRec v =
        VendorRec::decode(ConstBytes(bytes).subspan(r * VendorRec::kLength, VendorRec::kLength));
    // Deleted records are skipped but still counted, so r + 1 is the true record number.
    if (!isDeleted(v.Code)) vendors.push_back({static_cast<std::int32_t>(r + 1), std::move(v)});
  }
  return vendors;
}

bool VendorFiles::validPosition(const std::vector<KeyIndexEntry>& index,
                                std::int32_t position) const {
  // The sign is tested before the cast, which would turn -1 into a huge number.
  return position >= 0 && static_cast<std::size_t>(position) < index.size();
}

bool VendorFiles::readVendorRecord(std::int32_t record, VendorRec& rec) const {
  std::uint8_t bytes[VendorRec::kLength];
  bool ok = vnd_->read(record, Bytes(bytes));
  // On a failed read rec keeps what the caller had in it.
  if (ok) rec = VendorRec::decode(ConstBytes(bytes));
  return ok;
}

bool VendorFiles::getVendor(std::int32_t position, VendorRec& rec) const {
  if (!validPosition(vendorIndex_, position)) return false;
  return readVendorRecord(vendorIndex_[position].record, rec);
}

void VendorFiles::putNewVendor(const VendorRec& rec) {
  std::uint8_t bytes[VendorRec::kLength];
  rec.encode(Bytes(bytes));
  if (vnd_->write(vnd_->count() + 1, ConstBytes(bytes))) vnd_->flush();
  vendorLookup_.invalidate();
  // The index is read again from the file rather than extended, so it also picks up codes that
  // putOldVendor wrote with n = 0.
  vendorIndex_ = liveKeyEntries(*vnd_, kVendorCodeOffset);
  sortByCode(vendorIndex_.begin(), vendorIndex_.end());
}

// Writes the record at `position`. With n = 0 the index is left alone, even if the code changed;
// with n > 0 the entry takes the new code and the first n entries are sorted again. Positions
// found earlier may then point to other vendors. A failed write leaves the index as it was.
void VendorFiles::putOldVendor(std::int32_t position, const VendorRec& rec, std::int32_t n,
                               bool flush) {
  if (!validPosition(vendorIndex_, position)) return;
  std::uint8_t bytes[VendorRec::kLength];
  rec.encode(Bytes(bytes));
  if (!vnd_->write(vendorIndex_[position].record, ConstBytes(bytes))) return;
  if (flush) vnd_->flush();
  if (n > 0) {
    vendorLookup_.invalidate();
    vendorIndex_[position].code = fixedText(rec.Code, kCodeWidth);
    // Keeps the end of the sorted range inside the index when n is larger than it.
    const std::size_t sorted = std::min<std::size_t>(n, vendorIndex_.size());
    sortByCode(vendorIndex_.begin(), vendorIndex_.begin() + sorted);
  }
}

void VendorFiles::deleteVendor(std::int32_t position) {
  if (!validPosition(vendorIndex_, position)) return;
  VendorRec v;
  const std::int32_t record = vendorIndex_[position].record;
  // The whole record is read first so that only its code changes on disk.
  if (!readVendorRecord(record, v)) return;
  v.Code = std::string(kDeletedCode);
  std::uint8_t bytes[VendorRec::kLength];
  v.encode(Bytes(bytes));
  if (!vnd_->write(record, ConstBytes(bytes))) return;
  vnd_->flush();
  vendorLookup_.invalidate();
  // Entries behind this one move up by one position. The memo index is not touched.
  vendorIndex_.erase(vendorIndex_.begin() + position);
}

bool VendorFiles::readMemoRecord(std::int32_t record, VendorMemoRec& rec) const {
  std::uint8_t bytes[VendorMemoRec::kLength];
  bool ok = mem_->read(record, Bytes(bytes));
  if (ok) rec = VendorMemoRec::decode(ConstBytes(bytes));
  return ok;
}

bool VendorFiles::writeMemoRecord(std::int32_t record, const VendorMemoRec& rec) {
  std::uint8_t bytes[VendorMemoRec::kLength];
  rec.encode(Bytes(bytes));
  return mem_->write(record, ConstBytes(bytes));
}

// Gives each of the first vendorCount vendors an entry at the same position in the memo index,
// links it to a memo already in the file, and appends a default memo where there is none.
void VendorFiles::buildMemoIndex(std::int32_t vendorCount) {
  const std::size_t count =
      std::min<std::size_t>(std::max<std::int32_t>(vendorCount, 0), vendorIndex_.size());
  // Entries start with record -1, which marks the vendors still without a memo.
  memoIndex_.assign(count, KeyIndexEntry{});
  for (std::size_t i = 0; i < count; ++i) memoIndex_[i].code = vendorIndex_[i].code;
  if (!mem_.isOpen()) return;

  // Each memo finds its vendor by code, through a table of the vendors' codes: looking every
  // one up in the index would take as long as the vendors squared.
  std::unordered_map<std::string, std::size_t> positions;
  for (std::size_t i = count; i-- > 0;) positions[foldedKeyCode(vendorIndex_[i].code)] = i;  // the first wins
  for (const KeyIndexEntry& memo : liveKeyEntries(*mem_, kMemoCodeOffset)) {
    // A memo without a code belongs to no vendor.
    if (memo.code.find_first_not_of(' ') == std::string::npos) continue;
    // A later record of the same code wins; memos of unknown codes are left alone.
    const auto found = positions.find(foldedKeyCode(memo.code));
    if (found != positions.end()) memoIndex_[found->second].record = memo.record;
  }

  bool appended = false;
  for (KeyIndexEntry& entry : memoIndex_) {
    if (entry.record != -1) continue;
    // count() grows with each append, so each new memo gets the next number: after records 1 and 2
    // the first one is 3.
    const std::int32_t record = static_cast<std::int32_t>(mem_->count() + 1);
    // After a failed write the remaining entries keep -1, and their lookups report no record.
    if (!writeMemoRecord(record, VendorMemoRec::defaults(entry.code))) break;
    entry.record = record;
    appended = true;
  }
  if (appended) mem_->flush();
}

std::int32_t VendorFiles::memoRecordOf(const std::string& code) const {
  std::int32_t position = findCode(memoIndex_, code);
  if (position < 0) return 0;
  const std::int32_t record = memoIndex_[position].record;
  // The file may have become shorter since the index was built, so the number is checked against
  // its present count.
  if (record < 1 || record > mem_->count()) return 0;
  return record;
}

VendorMemoRec VendorFiles::getMemo(const std::string& code) const {
  // These defaults are what the caller gets when there is no memo or its read fails.
  VendorMemoRec rec = VendorMemoRec::defaults("");
  const std::int32_t record = memoRecordOf(code);
  if (record > 0) readMemoRecord(record, rec);
  return rec;
}

void VendorFiles::putNewMemo(const VendorMemoRec& rec) {
  if (writeMemoRecord(static_cast<std::int32_t>(mem_->count() + 1), rec)) mem_->flush();
  // From here on the index covers all live memos in the file, including those without a vendor, so
  // its positions need not match the vendor index.
  memoIndex_ = liveKeyEntries(*mem_, kMemoCodeOffset);
  sortByCode(memoIndex_.begin(), memoIndex_.end());
}

void VendorFiles::putOldMemo(std::int32_t position, std::int32_t n, const VendorMemoRec& rec) {
  // A position outside the index, or an entry without a record, has nothing to overwrite, so the
  // memo is appended instead.
  if (!validPosition(memoIndex_, position) || memoIndex_[position].record <= 0) {
    putNewMemo(rec);
    return;
  }
  if (!writeMemoRecord(memoIndex_[position].record, rec)) return;
  mem_->flush();
  // Unlike putOldVendor, the entry takes the new code even when n is 0; n only limits the sorting.
  memoIndex_[position].code = fixedText(rec.Code, kCodeWidth);
  const std::size_t sorted = std::min<std::size_t>(std::max<std::int32_t>(n, 0), memoIndex_.size());
  sortByCode(memoIndex_.begin(), memoIndex_.begin() + sorted);
}

void VendorFiles::deleteMemo(std::int32_t position) {
  if (!validPosition(memoIndex_, position)) return;
  // Taken out before the erase, which drops the entry holding it.
  const std::int32_t record = memoIndex_[position].record;
  if (record <= 0) return;
  memoIndex_.erase(memoIndex_.begin() + position);
  VendorMemoRec memo;
  if (!readMemoRecord(record, memo)) return;
  memo.Code = std::string(kDeletedCode);
  if (writeMemoRecord(record, memo)) mem_->flush();
}

// Gives the vendor at index position i the memo record i + 1 and stores that number in the vendor.
// Of an old memo only AcctMemo survives; the other fields get defaults.
void VendorFiles::convertOldMemos(std::int32_t vendorCount) {
  const std::size_t count =
      std::min<std::size_t>(std::max<std::int32_t>(vendorCount, 0), vendorIndex_.size());
  // All old memos are read before the first new one overwrites the file's front.
  std::vector<VendorRec> vendors(count);
  std::vector<VendorMemoRec> memos;
  memos.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Nothing has been written yet, so a vendor that cannot be read ends the conversion with both
    // files unchanged.
    if (!getVendor(static_cast<std::int32_t>(i), vendors[i])) return;
    VendorMemoRec memo = VendorMemoRec::defaults(vendors[i].Code);
    VendorMemoRec old;
    if (vendors[i].MemoRecord > 0 && readMemoRecord(vendors[i].MemoRecord, old)) {
      memo.AcctMemo = old.AcctMemo;
    }
    memos.push_back(std::move(memo));
  }
  for (std::size_t i = 0; i < count; ++i) {
    vendors[i].MemoRecord = static_cast<std::int16_t>(i + 1);
    // n = 0 because the codes stay the same, and only the last write flushes, once for all
    // vendors.
    putOldVendor(static_cast<std::int32_t>(i), vendors[i], 0, i + 1 == count);
  }
  for (std::size_t i = 0; i < count; ++i) {
    writeMemoRecord(static_cast<std::int32_t>(i + 1), memos[i]);
  }
  mem_->flush();
}

// Exchanges AcctMemo and Phone in each record that can be read, deleted ones included. The fields
// are 32 and 18 characters wide, so a memo text longer than 18 is cut when it moves into Phone.
void VendorFiles::swapMemoFields() {
  const std::int64_t records = mem_->count();
  for (std::int64_t r = 1; r <= records; ++r) {
    VendorMemoRec memo;
    if (!readMemoRecord(static_cast<std::int32_t>(r), memo)) continue;
    std::string oldAcctMemo = memo.AcctMemo;
    memo.AcctMemo = fixedText(memo.Phone, 32);
    memo.Phone = fixedText(oldAcctMemo, 18);
    writeMemoRecord(static_cast<std::int32_t>(r), memo);
  }
  mem_->flush();
}

VendorFiles& vendorFiles() {
  // Created at the first call and shared by all callers, so they work on the same open files and
  // indexes.
  static VendorFiles files;
  return files;
}

}  // namespace brisko
