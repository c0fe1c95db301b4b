// The vendor and vendor-memo files that the library holds open for payables, with their
// in-memory code indexes. Payables names a vendor by its position in code order; memo index
// entry i belongs to vendor index entry i. Records are never removed: a deleted vendor or
// memo keeps its place with the deleted code. One object per process (vendorFiles()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "library/frame/open_files.h"
#include "library/vendors/key_index.h"
#include "runtime/record_file.h"

namespace brisko {

// A live vendor and its record number.
struct NumberedVendor {
  std::int32_t record;
  VendorRec vendor;
};

// A live vendor as the lists show it, in code order.
struct VendorListing {
  std::string code;  // 10
  std::string name;  // 32: NameLine1, or NameLine2 when the first is blank
};

class VendorFiles {
 public:
  // Opens KVAP.VND of `folder` (created when missing), closing an earlier handle first.
  // False when the file cannot be opened or its length is not a whole number of records.
  bool openVendorFile(const std::string& folder);
  // Opens KVAP.MEM of `folder` (created when missing), closing an earlier handle first.
  bool openMemoFile(const std::string& folder);
  // Closes both files; the indexes stay until they are built again.
  void closeFiles();
  bool vendorFileOpen() const { return vnd_.isOpen(); }
  bool memoFileOpen() const { return mem_.isOpen(); }

  // Builds the vendor index from the live records and returns them in code order.
  std::vector<VendorListing> buildVendorIndex();
  std::int32_t vendorCount() const { return static_cast<std::int32_t>(vendorIndex_.size()); }
  // Position of the vendor with `code` (a to z taken as A to Z); -1 when absent or blank.
  std::int32_t vendorPosition(const std::string& code) const;
  // Every live vendor of the open file, in file order.
  std::vector<NumberedVendor> liveVendors() const;
  // False when the position is outside the index or the record cannot be read.
  bool getVendor(std::int32_t position, VendorRec& rec) const;
  // Appends the vendor and rebuilds the index from the file.
  void putNewVendor(const VendorRec& rec);
  // Rewrites the vendor of `position`. n > 0: the entry takes the record's code and the
  // first n entries are sorted again; n = 0 keeps the old code (only other fields changed).
  void putOldVendor(std::int32_t position, const VendorRec& rec, std::int32_t n, bool flush);
  // Marks the vendor deleted in the file and drops its index entry.
  void deleteVendor(std::int32_t position);

  // Builds the memo index for the first `vendorCount` vendors and appends a default memo
  // for every vendor that has none; existing memo records are never overwritten.
  void buildMemoIndex(std::int32_t vendorCount);
  // Record number of the vendor's memo; 0 when it has none or the record lies beyond the file.
  std::int32_t memoRecordOf(const std::string& code) const;
  // The vendor's memo, or the default memo when it has none.
  VendorMemoRec getMemo(const std::string& code) const;
  // Appends the memo and rebuilds the memo index from the file.
  void putNewMemo(const VendorMemoRec& rec);
  // Rewrites the memo of `position` (appends it when the vendor has none); re-sorts n entries.
  void putOldMemo(std::int32_t position, std::int32_t n, const VendorMemoRec& rec);
  void deleteMemo(std::int32_t position);
  // One-time upgrade of older data, whose vendors' MemoRecord pointed into an older memo
  // file: memo i + 1 becomes vendor i's, keeping the old account memo text.
  void convertOldMemos(std::int32_t vendorCount);
  // Repairs data whose account memo and phone fields were stored the other way round.
  void swapMemoFields();

  const std::vector<KeyIndexEntry>& vendorIndex() const { return vendorIndex_; }
  const std::vector<KeyIndexEntry>& memoIndex() const { return memoIndex_; }

 private:
  bool readVendorRecord(std::int32_t record, VendorRec& rec) const;
  bool readMemoRecord(std::int32_t record, VendorMemoRec& rec) const;
  bool writeMemoRecord(std::int32_t record, const VendorMemoRec& rec);
  bool validPosition(const std::vector<KeyIndexEntry>& index, std::int32_t position) const;

  // In the library's table of open files, so that its unload closes them.
  LibraryFile vnd_;
  LibraryFile mem_;
  std::vector<KeyIndexEntry> vendorIndex_;
  KeyCodeLookup vendorLookup_;  // invalidated by every change of vendorIndex_
  std::vector<KeyIndexEntry> memoIndex_;
};

// The process's vendor and memo files.
VendorFiles& vendorFiles();

}  // namespace brisko
