/*
 * Reads and writes one program's password slot in the password file. Both calls look up the slot's
 * offset and load the whole file through readWhole; reading then copies out up to twenty bytes,
 * while writing patches twenty bytes of the image and replaces the file with it. A FileError that
 * tests true means failure, and only the read shows a message for it.
 */
#include "library/password/password_file.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "library/paths/file_tests.h"
#include "platform/system/sleep.h"
#include "runtime/atomic_write.h"
#include "runtime/record_file.h"

namespace {

using brisko::FileErrc;
using brisko::FileError;
using brisko::RecordFile;

// The whole file, read under its exclusive lock; the lock is dropped again before returning.
// Retries while another program holds it.
FileError readWhole(const std::string& path, std::vector<std::uint8_t>& out, const PasswordFileWait& wait) {
  for (int waited = 0;; waited += wait.stepMs) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    FileError err;
    // An existing file needs no more than read access; a missing one is opened ReadWrite so that
    // it is created.
    RecordFile file = RecordFile::open(path, 1, exists ? RecordFile::Mode::ReadOnly : RecordFile::Mode::ReadWrite,
                                       &err);
    if (file.isOpen()) {
      if (!file.readAll(out)) return brisko::fileErrorFromErrno(errno);
      return {};
    }
    // Only a file in use is retried. With steps of 50 ms and a limit of 2000 ms that is 40 pauses
    // and 41 opens before the error is returned.
    if (err.code != FileErrc::InUse || waited >= wait.totalMs) return err;
    wait.pause(wait.stepMs);
  }
}

}  // namespace

PasswordFileWait systemPasswordFileWait() {
  PasswordFileWait wait;
  wait.pause = [](int ms) { brisko::system::sleepMilliseconds(ms); };
  return wait;
}

std::optional<PasswordSlot> readPasswordSlot(const std::string& path, int programId,
                                             const PasswordFileWait& wait) {
  const std::optional<std::size_t> offset = passwordSlotOffset(programId);
  std::vector<std::uint8_t> raw;
  if (readWhole(path, raw, wait)) {
    FILELOCKERROR(path);
    return std::nullopt;
  }
  PasswordSlot slot;
  // The test against the offset keeps the subtraction below from wrapping. A file of 330 bytes
  // gives the slot at 320 ten bytes, and the rest stay zero.
  if (offset && raw.size() > kPasswordUnusedLength && raw.size() >= *offset) {
    const std::size_t n = std::min(PasswordSlot::kLength, raw.size() - *offset);
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(*offset), n, slot.bytes.begin());
  }
  return slot;
}

brisko::FileError PWDWRITECODES(const std::string& path, int programId, const PasswordSlot& slot,
                        const PasswordFileWait& wait) {
  const std::optional<std::size_t> offset = passwordSlotOffset(programId);
  if (!offset) return {FileErrc::BadRecordNumber, "no password slot for this program"};
  std::vector<std::uint8_t> raw;
  if (FileError err = readWhole(path, raw, wait)) return err;
  if (raw.size() < kPasswordFileLength) {
    // Cuts or grows to exactly 260 first, so slot bytes that a short file did hold become zeros
    // too.
    raw.resize(kPasswordUnusedLength, 0);
    raw.resize(kPasswordFileLength, 0);
  }
  std::copy(slot.bytes.begin(), slot.bytes.end(), raw.begin() + static_cast<std::ptrdiff_t>(*offset));
  return brisko::atomicRewrite(path, raw);
}
