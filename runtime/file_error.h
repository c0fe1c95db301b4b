// A failed file operation, numbered as the programs report it to the user ("Error: 70").
#pragma once

#include <string>

namespace brisko {

enum class FileErrc : int {
  None = 0,
  BadRecordLength = 59,
  FileNotFound = 53,
  DeviceIo = 57,
  DiskFull = 61,
  InUse = 70,          // held by another open (the exclusive lock) or refused by permissions
  PathAccess = 75,     // path or file access error (a folder, a read-only file)
  PathNotFound = 76,
  BadRecordNumber = 63,  // record numbers start at 1
};

struct FileError {
  FileErrc code = FileErrc::None;
  std::string text;  // the system's words, for messages that show them
  explicit operator bool() const { return code != FileErrc::None; }
  int number() const { return static_cast<int>(code); }
};

// Maps an errno value to the error the programs report.
FileError fileErrorFromErrno(int err);

}  // namespace brisko
