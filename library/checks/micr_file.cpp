/*
 * Finds, reads and rewrites the settings record, returning failures as a FileError that callers
 * pass to showMicrFileError. The path is worked out afresh from the data folder on each call, so
 * reading and writing look the file up the same way. A write loads the old content, overlays the
 * record on its start and replaces the file as a whole.
 */
#include "library/checks/micr_file.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "library/dialogs/message_box.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::micr {

std::string micrFilePath(const std::string& dataFolder) {
  return findDataFile(ADDBACKSLASH(dataFolder), "KVMICR.DAT");
}

bool micrFileExists(const std::string& dataFolder) {
  return FILEEXISTS(micrFilePath(dataFolder)) != 0;
}

FileError readMicrRecord(const std::string& dataFolder, bool create, MicrSetupRec& rec,
                         std::uint64_t* length) {
  FileError err;
  RecordFile file = RecordFile::open(
      micrFilePath(dataFolder), MicrSetupRec::kLength,
      create ? RecordFile::Mode::ReadWrite : RecordFile::Mode::ReadOnly, &err);
  if (!file.isOpen()) {
    // Callers test only the returned error, so a failed open that left `err` unset gets a code
    // here; otherwise they would go on with an unfilled record.
    if (!err) err.code = FileErrc::FileNotFound;
    return err;
  }
  std::uint8_t bytes[MicrSetupRec::kLength];
  file.read(1, Bytes(bytes));  // what the file lacks reads as zeros
  rec = MicrSetupRec::decode(ConstBytes(bytes));
  if (length) *length = file.sizeBytes();
  return {};
}

FileError writeMicrRecord(const std::string& dataFolder, const MicrSetupRec& rec) {
  const std::string path = micrFilePath(dataFolder);
  std::vector<std::uint8_t> content;
  if (micrFileExists(dataFolder)) {
    FileError err;
    RecordFile old = RecordFile::open(path, MicrSetupRec::kLength, RecordFile::Mode::ReadOnly, &err);
    if (!old.isOpen()) return err;
    if (!old.readAll(content)) return fileErrorFromErrno(EIO);
  }
  // Grows a new or short file to one record and leaves a longer one alone: 600 old bytes stay 600,
  // and only the first 566 are overwritten.
  content.resize(std::max(content.size(), MicrSetupRec::kLength), 0);
  rec.encode(Bytes(content.data(), MicrSetupRec::kLength));
  return atomicRewrite(path, ConstBytes(content));
}

void showMicrFileError(const char* action, const std::string& dataFolder, const FileError& err) {
  MBPLAINMSG("Error " + std::to_string(err.number()) + " " + action + ":\n" +
             micrFilePath(dataFolder));
}

}  // namespace brisko::micr
