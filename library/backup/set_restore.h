// Restoring program files from a backup set. The whole set is checked before any data
// file is touched: every entry must lie within the file and every file to restore must
// expand to exactly its stored length. The files are then written under temporary names
// and renamed into place, so a damaged or foreign set changes nothing.
#pragma once

#include <string>
#include <vector>

#include "library/backup/backup_prompts.h"

namespace brisko::backup {

struct RestoreOutcome {
  enum class Status {
    Restored,      // at least one file written
    NothingFound,  // the set holds none of the programs' files
    Refused,       // damaged set, file in use or write failure; nothing changed
  };
  Status status = Status::NothingFound;
  std::vector<std::string> written;        // names of the files replaced or created
  std::vector<int> programsWithoutData;    // asked-for programs the set holds nothing of
  std::string reason;                      // for Refused: what to tell the user
};

// Restores the data files of `programIds` from the set file `setPath` into `dataFolder`
// (ending in "/"). Names in the set match the programs' lists without regard to case; an
// existing data file keeps the letter case of its name.
RestoreOutcome restoreFromSet(const std::string& dataFolder, const std::string& setPath,
                              const std::vector<int>& programIds);

// The restore command over a folder of sets: `setName` "" means brisko.sav, "0" means
// ask which generation (the chosen name is written back; "" when the user cancelled).
// Tells the user the outcome ("Data Restored", "No backed up data found for: KVAP",
// "Data not available", or why the set was refused).
void restoreBackupSet(const std::string& dataFolder, const std::string& setFolder,
                      const std::vector<int>& programIds, std::string& setName,
                      BackupPrompts& prompts);

}  // namespace brisko::backup
