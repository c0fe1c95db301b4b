// The commands every accounting program's main window shares: start another program, check
// for an update, back up and restore the data folder, the help items, the manual, the maker's
// web pages and the About box.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::shell {

// Prefixes of the Run items by index: KVAP, KVAR, KVBUDGET, KVGL, KVLBL, KVPR.
const char* runItemPrefix(int index);

// Lets the program write or close what it must, saves (without the automatic backup; a
// failure is said), starts the program of Run item `index` on the data folder and ends,
// whether it started or not.
[[noreturn]] void StartProg(int index);

// "Check for Update": saves, starts kvautodl with its one argument and ends; when it cannot
// be started, says so and reloads the data.
void AutoDL();

// kvautodl's argument: "<prefix>,<major>.<minor>,<client name without trailing blanks>,<day>".
std::string updateCheckArgument(const std::string& prefix, const std::string& version,
                                const std::string& clientName, std::int32_t fileDay);

// The date and time of a file as a day number (local time), rounded to a whole day; 0 when
// the file cannot be looked at.
std::int32_t fileDayNumber(const std::string& path);

// The data folder's backup, restore and restore from the automatic sets. `fullReload`: the
// restore reloads as at start-up (the ledger), else as after a screen change.
void BackupData();
void RestoreData(bool fullReload = false);
void AutoRestoreData();

// Where the backup and restore folder browser starts: the folder of the last backup, none
// when there was none.
void PrepareBackupRoot();
// The browser's start for a last-backup folder: the folder itself, without its "/".
std::string backupStartFolder(const std::string& lastBackupFolder);

// The date of the last backup of the data folder as the user reads it; "" when never.
std::string LastBackupDate();

// The Help menu's help items by name: "Contents", "HIndex", "Search", "Description", "Started".
void ShowHelpItem(const std::string& item);
// "View / Print Manual".
void ShowManual();
// The web items: 0 e-mail to the maker, 2 news, 3 home page, 4 questions.
void Web(int index);

// "Printer Setup" of the File menu and of the Configure screen; a failed save is said.
void PrinterSetup_Click();

// "About (Version Info)".
void ShowAbout();
std::string aboutText(const std::string& description, const std::string& version, int revision,
                      const std::string& programFolder, const std::string& fileDate,
                      const std::string& lastBackup);

}  // namespace brisko::shell
