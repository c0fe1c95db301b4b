// A product's new files in the target folder, put in place together only once the whole
// product is converted. Each is written and synced under a staging name beside the targets
// (".KVGL.COA.conv"); commit() then renames them over the existing files and removes those
// withdrawn. Until then the folder holds what it
// held, and files staged but never committed are removed, so a product that stops, or is
// refused, leaves the target folder as it was.
#pragma once

#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko::convert {

struct TargetWriteError {
  std::string file;  // the suite's name of the file that failed
  FileError error;
  explicit operator bool() const { return static_cast<bool>(error); }
};

class StagedFiles {
 public:
  // `folder` ends in "/".
  explicit StagedFiles(std::string folder) : folder_(std::move(folder)) {}
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();

  // Writes `content` as the new file `name` (the suite's name, e.g. "KVGL.COA") under its
  // staging name and syncs it.
  TargetWriteError stage(const std::string& name, ConstBytes content);

  // Marks the file `name` (in any letter case) to be removed from the folder at commit: an
  // earlier file the new ones leave no place for.
  void withdraw(const std::string& name) { withdrawn_.push_back(name); }

  // Puts every staged file in place under its name, an existing file of that name in any
  // other letter case going, and removes the withdrawn files. Refuses, changing nothing, while
  // another program holds one of the files (InUse) or one is marked read-only.
  TargetWriteError commit();

 private:
  struct Staged {
    std::string name;
    std::string stagedPath;
  };
  std::string folder_;
  std::vector<Staged> staged_;
  std::vector<std::string> withdrawn_;
};

// Whether the folder holds `name` in any letter case.
bool hasTargetFile(const std::string& folder, const std::string& name);

}  // namespace brisko::convert
