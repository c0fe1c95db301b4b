// A program's own protection of its files: the automatic sets kept in the data folder's
// Brisko_Auto_Backup folder (<prefix>00.sav newest to <prefix>10.sav oldest), their
// restore, and the plain copy of a closed year under OLDDATA/<prefix><year>/.
#pragma once

#include <string>

#include "library/backup/backup_prompts.h"

namespace brisko::backup {

inline constexpr const char* kAutoFolder = "Brisko_Auto_Backup/";
inline constexpr int kAutoGenerations = 10;  // 00 .. 10

// Writes a new <prefix>00.sav of the program's files; only once it is written do the
// older sets move up a number (the old 10 is dropped). `dataFolder` gains its "/".
void autoBackup(int programId, std::string& dataFolder, BackupPrompts& prompts);

// Restores the program's files from an automatic set the user picks, after two
// confirmations.
void autoRestore(int programId, const std::string& dataFolder, BackupPrompts& prompts);

// Copies the program's data files into OLDDATA/<prefix><year>/ of the data folder; for
// payroll and payables also the program and the library from `programFolder`. An empty
// `year` is asked for. Returns 1 when done (or nothing to do), 0 when failed or cancelled.
int backupYear(std::string& dataFolder, int programId, std::string& year,
               const std::string& programFolder, BackupPrompts& prompts);

}  // namespace brisko::backup
