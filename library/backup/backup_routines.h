// The library's exported backup and restore routines. Programs save and close their data
// files before calling them and open them again afterwards. Folders are path texts; a
// data folder ends with "/".
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Backs up (mode 1) or restores (mode 0) the data folder through a folder the user
// browses to. A backup stores dateText's first 20 characters in KVDATE.DAT.
void BKSFILECOPY(QWidget* owner, std::string& dataFolder, std::int16_t mode,
                 std::string& dateText, std::int16_t programId);
// Date of the last backup ("" when none; "»" and a day number for an older note).
std::string FCGETDATE(std::string& dataFolder);
// Folder of the last backup, "" when none.
std::string FCGETBPATH(std::string& dataFolder);
// The folder the next folder browser of BKSFILECOPY starts at ("" for none).
void PASSBRPIDL(const std::string& folder);

// The program's automatic set in <dataFolder>Brisko_Auto_Backup/; the folder gains its "/".
void FCAUTOBACKUP(std::int16_t programId, std::string& dataFolder, QWidget* owner);
// Restores the program's files from an automatic set after two confirmations.
void FCAUTORESTORE(std::int16_t programId, std::string& dataFolder, QWidget* owner);
// Copies the program's files into OLDDATA/<prefix><year>/; 1 done, 0 failed or cancelled.
std::int32_t BACKUPYEAR(QWidget* owner, std::string& dataFolder, std::int16_t programId,
                        std::string& year);
