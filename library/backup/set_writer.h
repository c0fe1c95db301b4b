// Writing a backup set. The new set is written whole under a temporary name first; only
// when it is safely on disk do the older generations move up a number, so a failed
// backup leaves every earlier set where it was.
#pragma once

#include <string>

#include "library/backup/backup_prompts.h"

namespace brisko::backup {

// "brisko" for all programs (programId < 0), else the program's prefix.
std::string setPrefix(int programId);
// The set name for a generation: 0 is the newest ("brisko.sav"), then "brisko01.sav"...
std::string generationName(const std::string& prefix, int generation);
// The highest generation kept; a set moved past it is dropped.
inline constexpr int kOldestGeneration = 20;

// Backs up the data files of one program (or of all, programId < 0) from `source` into
// `destination` (empty = source) as <prefix>.sav. Unless the destination is an automatic
// folder (its name holds "_AUTO_"), the older sets move up: <prefix>.sav becomes 01,
// 01 becomes 02 ... 19 becomes 20, and the old 20 is dropped. Returns 1 when done,
// 0 after telling the user why not.
int writeBackupSet(const std::string& source, const std::string& destination, int programId,
                   BackupPrompts& prompts);

}  // namespace brisko::backup
