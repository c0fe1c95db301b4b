// A change of several ledger files that lands whole or not at all, for the year commands: the
// new files are written and synced under temporary names, a journal naming them is written,
// and only then are they renamed into place. A failure puts back what was renamed; a program
// killed at any point finds the old files or the new ones at its next start, never a mix.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/file_error.h"

namespace brisko::ledger {

struct FileChange {
  std::string name;                                  // a file of the data folder, e.g. "PRKVGL.TRN"
  std::optional<std::vector<std::uint8_t>> content;  // nullopt: the file goes
};

// Applies every change, or none of them. `stopAfter` (tests only) ends the work as a killed
// program would, after that many renames, leaving everything as it lies.
FileError switchFiles(const std::string& dataPath, const std::vector<FileChange>& changes, int stopAfter = -1);

// Before the ledger loads its files: a switch whose journal was written is finished, one that
// never reached it (or was being put back) is undone. Nothing to do is no error.
FileError recoverFileSwitch(const std::string& dataPath);

// The journal's name in the data folder.
inline constexpr const char* kSwitchJournal = "KVGLYEAR.JNL";

}  // namespace brisko::ledger
