/*
 * Keeps the open customer file and a list of its live records, sorted by code, in step. Callers
 * work with positions in that list, which are turned into record numbers counted from 1 for
 * reading and writing. A change to the list drops the cached lookup, and adding, deleting or
 * sorting can move customers, so a position is good only until the next such change. Compacting
 * builds a second file and swaps it in before the list is rebuilt.
 */
#include "library/customers/customer_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "formats/payables/deleted_code.h"
#include "library/entry/zip_code.h"
#include "library/paths/path_text.h"
#include "runtime/data_file_name.h"

namespace brisko {

namespace {

constexpr std::size_t kLength = CustomerRec::kFileLength;
constexpr std::size_t kCodeOffset = 128;

// Pushes a rename to the disk; some file systems cannot sync a folder.
FileError syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The rename has already taken effect by now, so a folder that cannot be opened for syncing does
  // not count as a failure.
  if (fd < 0) return {};
  const int rc = ::fsync(fd);
  // Saved before the close, which may overwrite it.
  const int err = errno;
  ::close(fd);
  return rc != 0 && err != EINVAL ? fileErrorFromErrno(err) : FileError{};
}

}  // namespace

bool CustomerFiles::openCustomerFile(const std::string& folder) {
  path_ = findDataFile(ADDBACKSLASH(folder), "KVAR.CUS");
  cus_.open(path_, kLength, RecordFile::Mode::ReadWrite);
  // A file of uneven length stays open although the answer is false. compact goes by isOpen alone
  // and reports the bad length itself.
  return cus_.isOpen() && cus_->sizeBytes() % kLength == 0;
}

void CustomerFiles::rebuildIndex() {
  lookup_.invalidate();
  index_.clear();
  for (KeyIndexEntry& e : liveKeyEntries(*cus_, kCodeOffset)) {
    index_.push_back({std::move(e), {}});
  }
  sortByCode<CustomerIndexEntry>(index_.begin(), index_.end());
}

std::vector<CustomerListing> CustomerFiles::buildCustomerIndex() {
  struct Live {
    CustomerIndexEntry entry;
    std::string name;
  };
  std::vector<Live> live;
  std::vector<std::uint8_t> bytes;
  if (cus_.isOpen() && cus_->readAll(bytes)) {
    // Whole records only: bytes left over at the end are passed over.
    const std::size_t records = bytes.size() / kLength;
    live.reserve(records);
    for (std::size_t r = 0; r < records; ++r) {
      const CustomerRec c = CustomerRec::fromBytes(ConstBytes(bytes).subspan(r * kLength, kLength));
      if (isDeletedKey(c.Code)) continue;
      std::string line = c.CityStateZip;
      // Record numbers start at 1, so the block at offset 0 is record 1.
      live.push_back({{{static_cast<std::int32_t>(r + 1), c.Code}, fixedText(PARSEZIP(line), 7)},
                      c.displayName()});
    }
  }
  // Customers with equal codes stay in file order. The name travels with its entry, so listing i
  // and index position i are the same customer.
  std::stable_sort(live.begin(), live.end(), [](const Live& a, const Live& b) {
    return keyCodeBefore(a.entry.code, b.entry.code);
  });
  lookup_.invalidate();
  index_.clear();
  index_.reserve(live.size());
  std::vector<CustomerListing> listings;
  listings.reserve(live.size());
  for (Live& c : live) {
    // The code and ZIP have to be copied here, before the next line moves the entry away.
    listings.push_back({c.entry.code, std::move(c.name), c.entry.zip});
    index_.push_back(std::move(c.entry));
  }
  return listings;
}

std::int32_t CustomerFiles::customerPosition(const std::string& code) const {
  return lookup_.find(index_, code);
}

bool CustomerFiles::validPosition(std::int32_t position) const {
  // Turns down the -1 that customerPosition gives for an unknown code, and any position in an
  // empty index.
  return position >= 0 && static_cast<std::size_t>(position) < index_.size();
}

bool CustomerFiles::readRecord(std::int32_t record, CustomerRec& rec) const {
  std::uint8_t bytes[kLength];
  // The record is decoded only after a successful read, so a failed one leaves the caller's rec as
  // it was.
  if (!cus_.isOpen() || !cus_->read(record, Bytes(bytes))) return false;
  rec.decode(ConstBytes(bytes));
  return true;
}

bool CustomerFiles::writeRecord(std::int32_t record, const CustomerRec& rec) {
  std::uint8_t bytes[kLength];
  rec.encode(Bytes(bytes));
  return cus_.isOpen() && cus_->write(record, ConstBytes(bytes));
}

bool CustomerFiles::getCustomer(std::int32_t position, CustomerRec& rec) const {
  return validPosition(position) && readRecord(index_[position].record, rec);
}

void CustomerFiles::putNewCustomer(const CustomerRec& rec) {
  if (!cus_.isOpen()) return;
  // The new record goes right after the last one; slots of deleted customers are not used again.
  if (writeRecord(static_cast<std::int32_t>(cus_->count() + 1), rec)) cus_->flush();
  rebuildIndex();
}

bool CustomerFiles::putOldCustomer(std::int32_t position, const CustomerRec& rec, std::int32_t n,
                                   bool flush) {
  if (!validPosition(position) || !writeRecord(index_[position].record, rec)) return false;
  const bool flushed = !flush || cus_->flush();
  // With n = 3 only positions 0 to 2 are sorted, so the changed entry has to lie among them to
  // find its place. The entry keeps its old ZIP.
  if (n > 0) {
    lookup_.invalidate();
    index_[position].code = fixedText(rec.Code, kKeyCodeWidth);
    const std::size_t sorted = std::min<std::size_t>(n, index_.size());
    sortByCode<CustomerIndexEntry>(index_.begin(), index_.begin() + sorted);
  }
  return flushed;
}

void CustomerFiles::deleteCustomer(std::int32_t position) {
  CustomerRec c;
  if (!getCustomer(position, c)) return;
  c.Code = std::string(kDeletedCode);
  // If the mark cannot be written the entry stays in the index, which goes on matching the file.
  if (!writeRecord(index_[position].record, c)) return;
  cus_->flush();
  lookup_.invalidate();
  index_.erase(index_.begin() + position);
}

FileError CustomerFiles::compact(const std::string& folder) {
  const std::string dir = ADDBACKSLASH(folder);
  if (!cus_.isOpen()) openCustomerFile(dir);
  if (!cus_.isOpen()) return fileErrorFromErrno(EBADF);
  std::vector<std::uint8_t> bytes;
  if (!cus_->readAll(bytes)) return fileErrorFromErrno(EIO);
  // A damaged file is not cut down to whole records.
  if (bytes.size() % kLength != 0) return {FileErrc::BadRecordLength, "Bad record length"};
  // The file's own live records, whatever the index holds: a stale index must not lose any.
  std::vector<KeyIndexEntry> live = liveKeyEntries(*cus_, kCodeOffset);
  sortByCode<KeyIndexEntry>(live.begin(), live.end());

  // Not CUS.TMP: one left behind by an older compaction may hold the only copy of the file.
  const std::string temp = dir + ".KVAR.CUS.compact.tmp";
  FileError err;
  RecordFile out = RecordFile::open(temp, kLength, RecordFile::Mode::ReadWrite, &err);
  if (!out.isOpen()) return err;
  auto fail = [&](FileError e) {
    out.close();
    std::remove(temp.c_str());
    return e;
  };
  struct stat st {};
  // The new file takes over the permissions of the old one before it takes its name.
  if (::fstat(cus_->fd(), &st) == 0) ::fchmod(out.fd(), st.st_mode & 07777);
  if (!out.resize(0, &err)) return fail(err);  // what an earlier run may have left
  std::int64_t next = 1;
  for (const KeyIndexEntry& e : live) {
    // Record 3 starts two record lengths into the bytes read, while the copies are numbered from 1
    // without gaps.
    const std::size_t offset = static_cast<std::size_t>(e.record - 1) * kLength;
    if (!out.write(next++, ConstBytes(bytes).subspan(offset, kLength), &err)) return fail(err);
  }
  // The data has to reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  if (!out.flush()) return fail(fileErrorFromErrno(errno));
  out.close();
  if (std::rename(temp.c_str(), path_.c_str()) != 0) return fail(fileErrorFromErrno(errno));
  if (const FileError synced = syncFolder(dir)) return synced;
  // The open handle still refers to the replaced file, so the new one has to be opened before the
  // index is read from it.
  if (!cus_.open(path_, kLength, RecordFile::Mode::ReadWrite, &err)) return err;
  rebuildIndex();
  return {};
}

CustomerFiles& customerFiles() {
  static CustomerFiles files;
  return files;
}

}  // namespace brisko
