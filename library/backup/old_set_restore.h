// Restoring the older product's diskette sets: plain copies of the data files listed in
// the set's BRISKO.PTH, spread over numbered diskettes. Files are copied under temporary
// names and put in place only when every one has arrived, so an abandoned restore
// leaves the data folder as it was.
#pragma once

#include <string>

#include "library/backup/backup_prompts.h"

namespace brisko::backup {

// The text shown when a copy fails to read or write.
std::string fileErrorHelpText();

// Restores the programs ticked in `programMask` (bit n for program n) from the set in
// `setFolder` into `dataFolder`, telling the user the outcome.
void restoreOldSet(const std::string& dataFolder, const std::string& setFolder, int programMask,
                   BackupPrompts& prompts);

}  // namespace brisko::backup
