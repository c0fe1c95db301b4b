// The few file operations backup and restore need, with errors numbered as the programs
// report them. Data files are read under the suite's exclusive lock, so a file another
// program holds open is refused rather than copied half-written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko::backup {

// Path of the regular file in `folder` whose name equals `name` without regard to case
// (an exact match wins); nullopt when there is none.
std::optional<std::string> findFile(const std::string& folder, const std::string& name);

// Reads the whole file under an exclusive lock.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                   FileError* err = nullptr);

// A new file written front to back and made durable before it is given its final name.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // an unfinished file is removed

  // Creates (or truncates) `path`.
  bool create(const std::string& path, FileError* err);
  bool append(ConstBytes bytes, FileError* err);
  // Flushes to disk and closes; the file stays.
  bool finish(FileError* err);
  // Closes and removes the file.
  void discard();

 private:
  int fd_ = -1;
  std::string path_;
};

// Writes `bytes` as a new file at `path` (durable, not yet renamed anywhere).
bool writeNewFile(const std::string& path, ConstBytes bytes, FileError* err);

// rename(2) with the error numbered; replaces an existing `to`.
bool renameFile(const std::string& from, const std::string& to, FileError* err = nullptr);

// Removes a file; a missing one is no error.
bool removeFile(const std::string& path, FileError* err = nullptr);

}  // namespace brisko::backup
