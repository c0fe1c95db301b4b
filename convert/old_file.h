// Reading the older DOS books' files, which come from outside and are trusted in nothing: a
// file is read whole once and handed out as fixed-length records whose fields are read with
// every offset checked. Damage throws OldFileDamage naming the file and the byte where it was
// found; the source folder is only ever read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::convert {

class OldFileDamage : public std::runtime_error {
 public:
  // "RU-ZE.EMP is damaged at byte 351: its last record is cut short."
  OldFileDamage(const std::string& file, std::uint64_t position, const std::string& what);
  // A whole-file problem: "RA-ZO.TRN cannot be read: Permission denied."
  OldFileDamage(const std::string& file, const std::string& sentence);

  const std::string& file() const { return file_; }
  const std::optional<std::uint64_t>& position() const { return position_; }

 private:
  std::string file_;
  std::optional<std::uint64_t> position_;
};

class OldRecord;

class OldFile {
 public:
  // Larger files are no older data file: refused rather than read into memory.
  static constexpr std::uint64_t kMaxBytes = 16u << 20;

  // The file `name` of `folder` (ending in "/"), found in any letter case; nullopt when there
  // is none. A file that is no plain file, cannot be read or is too large throws.
  static std::optional<OldFile> read(const std::string& folder, const std::string& name);
  // As read(), but a missing file throws too.
  static OldFile require(const std::string& folder, const std::string& name);

  const std::string& name() const { return data_->name; }
  std::size_t size() const { return data_->bytes.size(); }
  bool empty() const { return data_->bytes.empty(); }
  std::uint8_t byte(std::size_t offset) const;

  // Records of `length` bytes in the file; throws when the last one is cut short.
  std::size_t recordCount(std::size_t length) const;
  // Record n (from 1) of `length` bytes; throws when the file does not hold it whole.
  OldRecord record(std::size_t n, std::size_t length) const;
  // The whole file as one record, for files that are read whole.
  OldRecord whole() const;
  // The `length` bytes from offset `start` as one record, for records of varying length;
  // throws when the file ends before them.
  OldRecord at(std::size_t start, std::size_t length) const;

  [[noreturn]] void damaged(std::uint64_t position, const std::string& what) const;

 private:
  struct Data {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  explicit OldFile(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  friend class OldRecord;

  std::shared_ptr<const Data> data_;
};

// A record's fields by their 0-based offsets. A field that runs past the record throws.
class OldRecord {
 public:
  std::size_t size() const { return length_; }
  const std::string& fileName() const { return data_->name; }
  // Where an offset of this record lies in its file.
  std::uint64_t position(std::size_t offset) const { return start_ + offset; }

  std::uint8_t byte(std::size_t offset) const;
  // A 32-bit integer, least significant byte first.
  std::int32_t int32(std::size_t offset) const;
  // `width` characters as stored (a text field's characters follow its length byte).
  std::string text(std::size_t offset, std::size_t width) const;
  // The 6-byte real at `offset`.
  double real(std::size_t offset) const;
  // The real as currency (four decimals, halves to even), then rounded to cents; a value
  // beyond the currency's range throws.
  Currency amount(std::size_t offset) const;
  Currency roundedAmount(std::size_t offset) const;
  float single(std::size_t offset) const;
  // The month, day and year bytes at the offsets given as a date; no date throws.
  DayNumber date(std::size_t monthAt, std::size_t dayAt, std::size_t yearAt) const;

  [[noreturn]] void damaged(std::size_t offset, const std::string& what) const;

 private:
  friend class OldFile;
  OldRecord(std::shared_ptr<const OldFile::Data> data, std::size_t start, std::size_t length)
      : data_(std::move(data)), start_(start), length_(length) {}
  void need(std::size_t offset, std::size_t width) const;

  std::shared_ptr<const OldFile::Data> data_;
  std::size_t start_;
  std::size_t length_;
};

// Whether the folder holds a plain file of that name in any letter case.
bool hasOldFile(const std::string& folder, const std::string& name);

}  // namespace brisko::convert
