// The ledger year commands' switch of several ledger files (runtime/file_switch.h) over the
// three year sets, with their own journal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/file_error.h"
#include "runtime/file_switch.h"

namespace brisko::ledger {

using brisko::FileChange;

// Applies every change, or none of them. `stopAfter` (tests only) ends the work as a killed
// program would, after that many renames, leaving everything as it lies.
FileError switchFiles(const std::string& dataPath, const std::vector<FileChange>& changes, int stopAfter = -1);

// Before the ledger loads its files: a switch whose journal was written is finished, one that
// never reached it (or was being put back) is undone. Nothing to do is no error.
FileError recoverFileSwitch(const std::string& dataPath);

// The journal's name in the data folder.
inline constexpr const char* kSwitchJournal = "KVGLYEAR.JNL";

}  // namespace brisko::ledger
