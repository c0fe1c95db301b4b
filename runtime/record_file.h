// Random-access file of fixed-length records numbered from 1, opened exclusively.
// The exclusive lock belongs to the open file description, so two opens of one file
// conflict even inside one process, as the suite's share-none opens always did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko {

class RecordFile {
 public:
  enum class Mode {
    ReadWrite,          // created empty when missing
    ReadWriteExisting,  // a missing file is FileNotFound
    ReadOnly,           // still exclusive: nobody writes while we read
  };

  RecordFile() = default;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // Opens `path` for records of `recordLength` bytes; on failure returns a closed file and sets *err.
  // A lock held by any other open is InUse; so is a file nobody may write to (the read-only
  // mark) when opened for writing, even for a privileged user.
  static RecordFile open(const std::string& path, std::size_t recordLength, Mode mode,
                         FileError* err = nullptr);

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  std::size_t recordLength() const { return recordLength_; }
  std::uint64_t sizeBytes() const;
  // Whole records in the file: length / record length.
  std::int64_t count() const;

  // Reads record n (from 1). A record past the end, or its missing tail, reads as zeros
  // and the call returns false.
  bool read(std::int64_t n, Bytes out) const;
  // Writes record n (from 1); writing past the end extends the file. A shorter `rec` is
  // padded with zeros to the record length; a longer one is BadRecordLength.
  bool write(std::int64_t n, ConstBytes rec, FileError* err = nullptr);
  // Writes whole records from record n on in one go (a run rewritten together); `records` not
  // a whole number of records is BadRecordLength.
  bool writeRecords(std::int64_t n, ConstBytes records, FileError* err = nullptr);
  // Reads the whole file in one go (for loaders that decode every record).
  bool readAll(std::vector<std::uint8_t>& out) const;
  // Truncates or extends the file to exactly `count` records.
  bool resize(std::int64_t count, FileError* err = nullptr);
  // Pushes written records to the disk (fsync).
  bool flush();
  // Replaces the whole file by `content` and keeps holding it: the content is written to a
  // new file beside it, which is locked and synced before it is renamed over the old one, so
  // the lock never lapses. On failure the old file stays as it was, and still held.
  FileError replaceContent(ConstBytes content);
  void close();
  int fd() const { return fd_; }

 private:
  // An open file and a record number from 1; else the error is set.
  bool canWriteAt(std::int64_t n, FileError* err) const;

  int fd_ = -1;
  std::size_t recordLength_ = 1;
  std::string path_;
};

// Tries an exclusive open of `path` the way a program would before working on it.
// A missing file is created for the test and removed again, so it leaves nothing behind;
// an existing file is never removed, even when empty.
FileError testExclusiveOpen(const std::string& path);

// Whether `path` carries the read-only mark: nobody may write to it.
bool isMarkedReadOnly(const std::string& path);
// Removes the read-only mark by giving the owner write permission; false when that fails.
bool clearReadOnlyMark(const std::string& path);

}  // namespace brisko
