/*
 * Reads an older data file whole into memory and hands out bounds-checked records of it.
 * OldFile::read fills one Data block, and the records cut from it by record, whole or at point
 * into that block by a start and a length. OldRecord's accessors take offsets from the record's
 * start and have need check them before a byte is touched. What does not fit is thrown as
 * OldFileDamage, which names the file and, for bad contents, the place in it.
 */
#include "convert/old_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "convert/old_numbers.h"
#include "convert/owned_fd.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"

namespace brisko::convert {

OldFileDamage::OldFileDamage(const std::string& file, std::uint64_t position, const std::string& what)
    : std::runtime_error(file + " is damaged at byte " + std::to_string(position) + ": " + what + "."),
      file_(file),
      position_(position) {}

// The sentence follows the file name and brings its own full stop, unlike the text given with a
// position: "RA-ZO.COA is missing."
OldFileDamage::OldFileDamage(const std::string& file, const std::string& sentence)
    : std::runtime_error(file + " " + sentence), file_(file) {}

namespace {

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

// Gives nothing only when the file is not there. One that exists but cannot be opened, is no plain
// file or is over kMaxBytes throws, so a caller does not take it for missing.
std::optional<OldFile> OldFile::read(const std::string& folder, const std::string& name) {
  const std::string path = findDataFile(folder, name);
  const std::string shown = baseName(path);
  // Non-blocking, so that a FIFO in a file's place cannot hold the open.
  OwnedFd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw OldFileDamage(shown, std::string("cannot be read: ") + std::strerror(errno) + ".");
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) throw OldFileDamage(shown, std::string("cannot be read: ") + std::strerror(errno) + ".");
  if (!S_ISREG(st.st_mode)) throw OldFileDamage(shown, "is not a data file.");
  if (static_cast<std::uint64_t>(st.st_size) > kMaxBytes) throw OldFileDamage(shown, "is too large for an older data file.");

  auto data = std::make_shared<Data>();
  data->name = shown;
  std::vector<std::uint8_t>& bytes = data->bytes;
  bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  for (;;) {
    // This test comes before the read so that the buffer has room: a read of zero bytes would
    // return 0 and look like the end of the file. The buffer grows to one byte past the limit at
    // most, and that byte is what shows a file as too large.
    if (done == bytes.size()) {
      // The file may have grown since it was measured; read on, within the limit.
      if (bytes.size() >= kMaxBytes) break;
      bytes.resize(std::min<std::size_t>(bytes.size() + 65536, kMaxBytes + 1));
    }
    ssize_t n = ::read(in.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw OldFileDamage(shown, std::string("cannot be read: ") + std::strerror(errno) + ".");
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done > kMaxBytes) throw OldFileDamage(shown, "is too large for an older data file.");
  // Cuts off the unused room, also when the file turned out shorter than measured.
  bytes.resize(done);
  return OldFile(std::move(data));
}

OldFile OldFile::require(const std::string& folder, const std::string& name) {
  std::optional<OldFile> file = read(folder, name);
  if (!file) throw OldFileDamage(name, "is missing.");
  return std::move(*file);
}

std::uint8_t OldFile::byte(std::size_t offset) const {
  if (offset >= size()) damaged(size(), "the file ends before byte " + std::to_string(offset));
  return data_->bytes[offset];
}

std::size_t OldFile::recordCount(std::size_t length) const {
  const std::size_t whole = size() / length;
  // With records of 54 bytes, a file of 120 holds 2 whole ones and is reported at byte 108. The
  // length must not be 0.
  if (size() % length != 0) damaged(whole * length, "its last record is cut short");
  return whole;
}

OldRecord OldFile::record(std::size_t n, std::size_t length) const {
  const std::size_t start = (n - 1) * length;
  // Records count from 1. For 0 the start wraps round, but the test of n catches it and the
  // reported position is held to the file's size.
  if (n < 1 || start + length > size()) damaged(std::min(start, size()), "record " + std::to_string(n) + " is cut short");
  return OldRecord(data_, start, length);
}

OldRecord OldFile::whole() const { return OldRecord(data_, 0, size()); }

OldRecord OldFile::at(std::size_t start, std::size_t length) const {
  // The second test subtracts, which the first has made possible, so a huge length cannot overflow
  // a sum and pass.
  if (start > size() || length > size() - start) damaged(std::min(start, size()), "a record runs past the end of the file");
  return OldRecord(data_, start, length);
}

void OldFile::damaged(std::uint64_t position, const std::string& what) const {
  throw OldFileDamage(name(), position, what);
}

void OldRecord::need(std::size_t offset, std::size_t width) const {
  if (offset + width > length_) {
    damaged(std::min(offset, length_), "a field runs past its end");
  }
}

std::uint8_t OldRecord::byte(std::size_t offset) const {
  need(offset, 1);
  return data_->bytes[start_ + offset];
}

std::int32_t OldRecord::int32(std::size_t offset) const {
  need(offset, 4);
  return getI32(ConstBytes(data_->bytes.data() + start_, length_), offset);
}

std::string OldRecord::text(std::size_t offset, std::size_t width) const {
  need(offset, width);
  // The bytes come as they are, with any padding blanks; trimming is left to the caller.
  return std::string(reinterpret_cast<const char*>(data_->bytes.data() + start_ + offset), width);
}

double OldRecord::real(std::size_t offset) const {
  need(offset, 6);
  return CVDTPR(std::span<const std::uint8_t, 6>(data_->bytes.data() + start_ + offset, 6));
}

Currency OldRecord::amount(std::size_t offset) const {
  const std::optional<Currency> value = currencyOf(real(offset));
  if (!value) damaged(offset, "an amount lies beyond the currency range");
  return *value;
}

Currency OldRecord::roundedAmount(std::size_t offset) const { return Round(amount(offset)); }

float OldRecord::single(std::size_t offset) const { return static_cast<float>(real(offset)); }

DayNumber OldRecord::date(std::size_t monthAt, std::size_t dayAt, std::size_t yearAt) const {
  const std::uint8_t month = byte(monthAt);
  const std::uint8_t day = byte(dayAt);
  const std::uint8_t year = byte(yearAt);
  const std::optional<DayNumber> date = dateOf(month, day, year);
  if (!date) {
    // The three bytes may stand in any order, so the lowest offset is reported.
    damaged(std::min({monthAt, dayAt, yearAt}), "month " + std::to_string(month) + ", day " + std::to_string(day) +
                                                   ", year " + std::to_string(year) + " is no date");
  }
  return *date;
}

void OldRecord::damaged(std::size_t offset, const std::string& what) const {
  throw OldFileDamage(data_->name, position(offset), what);
}

bool hasOldFile(const std::string& folder, const std::string& name) {
  struct stat st {};
  // Looks without opening the file. Anything but a plain file counts as absent here, where
  // OldFile::read would throw for it.
  return ::stat(findDataFile(folder, name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace brisko::convert
