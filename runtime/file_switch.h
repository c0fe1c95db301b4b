// A change of several files of a data folder that lands whole or not at all: the new files
// are written and synced under temporary names, a journal naming them is written, and only
// then are they renamed into place. A failure puts back what was renamed; a program killed
// at any point finds the old files or the new ones at its next start, never a mix.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/file_error.h"

namespace brisko {

struct FileChange {
  std::string name;                                  // a file of the data folder, e.g. "PRKVGL.TRN"
  std::optional<std::vector<std::uint8_t>> content;  // nullopt: the file goes
};

// The files a command's switches may change (upper case) and the journal's name in the data
// folder: each command keeps its own, so that one's recovery never touches another's files.
struct FileSwitchSet {
  std::string journal;
  std::vector<std::string> files;
};

// Applies every change, or none of them. `stopAfter` (tests only) ends the work as a killed
// program would, after that many renames, leaving everything as it lies.
FileError switchFiles(const std::string& dataPath, const FileSwitchSet& set, const std::vector<FileChange>& changes,
                      int stopAfter = -1);

// Before the files are loaded: a switch whose journal was written is finished, one that never
// reached it (or was being put back) is undone. Nothing to do is no error.
FileError recoverFileSwitch(const std::string& dataPath, const FileSwitchSet& set);

}  // namespace brisko
