/*
 * Carries out the commands behind the shared menu items, taking the data folder, program id and
 * formats from the shell globals and reaching the program's own data through its hooks. Commands
 * that hand the data folder to a library routine or to another program ask the hooks to save
 * first, so the files on disk are current. Afterwards they either end the process, because a
 * spawned program takes over, or open or load the data again. Params and Hooks must be set before
 * such a command runs. The text builders take plain values and need no globals.
 */
#include "shell/shared_commands.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>

#include "library/backup/backup_note.h"
#include "library/backup/backup_routines.h"
#include "library/frame/help.h"
#include "library/frame/net_send.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "platform/system/process.h"
#include "platform/system/special_folders.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"
#include "shell/config_screen.h"
#include "shell/entry_helpers.h"
#include "shell/messages.h"
#include "shell/open_frm.h"
#include "shell/program_start.h"
#include "shell/program_version.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

namespace {

std::string programFile() { return VALIDPATH(system::programFolder()) + params().prefix; }

// The date and time of a file as a day number with its fraction; nullopt when it cannot be read.
std::optional<double> fileDate(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm local{};
  const std::time_t t = st.st_mtime;
  if (!::localtime_r(&t, &local)) return std::nullopt;
  // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two corrections.
  const DayNumber day = dayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  // The seconds since local midnight become the fraction: 18:00 is 64800 / 86400 = 0.75.
  return day + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace

// An index outside 0 to 5 gives an empty string instead of reading past the table.
const char* runItemPrefix(int index) {
  static const char* const kPrefixes[] = {"KVAP", "KVAR", "KVBUDGET", "KVGL", "KVLBL", "KVPR"};
  return index >= 0 && index < 6 ? kPrefixes[index] : "";
}

void StartProg(int index) {
  ShellGlobals& g = shellGlobals();
  // The program ends in any case; a save that failed is said first.
  g.Hooks->BeforeStartingAnotherProgram();
  if (const FileError err = g.Hooks->SaveAllData(false)) {
    ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text + "\n\nThe data could not be saved.", 9);
  }
  // Started only after the save, because the new program is pointed at the same data folder.
  system::spawnDetached(VALIDPATH(system::programFolder()) + runItemPrefix(index), {g.DataPath});
  EndProgramAtOnce();
}

// Prefix "KVGL", version "7.2", client "Acme  " and day 9000 give "KVGL,7.2,Acme,9000".
std::string updateCheckArgument(const std::string& prefix, const std::string& version,
                                const std::string& clientName, std::int32_t fileDay) {
  return prefix + "," + version + "," + rtrimText(clientName) + "," + std::to_string(fileDay);
}

std::int32_t fileDayNumber(const std::string& path) {
  const std::optional<double> date = fileDate(path);
  // Rounds to the nearest day, so a file written at 18:00 on day 9000 (9000.75) counts as 9001,
  // one written at 06:00 (9000.25) as 9000.
  return date ? static_cast<std::int32_t>(std::floor(*date + 0.5)) : 0;
}

void AutoDL() {
  ShellGlobals& g = shellGlobals();
  g.Hooks->SaveAllData(false);
  const std::string argument = updateCheckArgument(params().prefix, versionText(programVersion()),
                                                   g.ClientName, fileDayNumber(programFile()));
  // Only a successful start ends the program. Otherwise control falls through to the message and a
  // full load, and the user carries on here.
  if (system::spawnDetached(VALIDPATH(system::programFolder()) + "kvautodl", {argument})) {
    EndProgramAtOnce();  // the update checker starts us again
  }
  ShowMsg("Cound not open program", 3);
  g.Hooks->LoadAllData(true);
}

// Trailing blanks go first, since they would hide the slashes: "/backup/  " becomes "/backup". A
// lone "/" is kept, because without it the root folder would turn into "no folder"; an empty text
// stays empty.
std::string backupStartFolder(const std::string& lastBackupFolder) {
  std::string folder = rtrimText(lastBackupFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void PrepareBackupRoot() {
  // The library gets a copy, so nothing it does to its argument can reach DataPath.
  std::string data = shellGlobals().DataPath;
  PASSBRPIDL(backupStartFolder(FCGETBPATH(data)));
}

void BackupData() {
  ShellGlobals& g = shellGlobals();
  g.Hooks->SaveAllData(false);
  PrepareBackupRoot();
  std::string today = formatDate(brisko::today(), g.DateFmt);
  // The third argument picks the direction: 1 here copies out, 0 in RestoreData copies back.
  BKSFILECOPY(&mainWindow(), g.DataPath, 1, today, g.ProgramId);
  // A backup leaves the data in memory valid, so the files are only opened again; RestoreData has
  // to load everything, as its files may have been replaced.
  g.Hooks->OpenDataFiles();
  FocusActiveScreen();
}

void RestoreData(bool fullReload) {
  ShellGlobals& g = shellGlobals();
  g.Hooks->SaveAllData(false);
  PrepareBackupRoot();
  std::string none;
  BKSFILECOPY(&mainWindow(), g.DataPath, 0, none, g.ProgramId);
  g.Hooks->LoadAllData(fullReload);
}

void AutoRestoreData() {
  ShellGlobals& g = shellGlobals();
  g.Hooks->SaveAllData(false);
  FCAUTORESTORE(g.ProgramId, g.DataPath, &mainWindow());
  // Unlike RestoreData, this goes back through InitProgram instead of calling the LoadAllData hook
  // itself.
  InitProgram(false);
}

std::string LastBackupDate() {
  ShellGlobals& g = shellGlobals();
  std::string data = g.DataPath;
  return backup::shownBackupDate(FCGETDATE(data), g.DateFmt);
}

void ShowHelpItem(const std::string& item) {
  struct HelpItem {
    const char* name;
    std::int32_t command, data;
  };
  static const HelpItem kItems[] = {
      {"Contents", 3, 1008}, {"HIndex", 1, 1016}, {"Search", 261, 0}, {"Description", 1, 1026}, {"Started", 3, 1014},
  };
  // Names are compared exactly, case included; a name that is not in the table opens nothing.
  for (const HelpItem& h : kItems) {
    if (item != h.name) continue;
    std::string file = shellGlobals().HelpFile;
    SHOWHELP(&mainWindow(), file, h.command, h.data);
  }
}

void PrinterSetup_Click() {
  if (FileError err = PrinterSetup()) ShowFileError(err);
}

void ShowManual() { SHOWFILE(system::programFolder(), "BRISKO.pdf"); }

void Web(int index) {
  std::string none;
  NETSEND(index, none);
}

// An empty `lastBackup` reads "Unknown", while an empty `fileDate` leaves its label with nothing
// after it.
std::string aboutText(const std::string& description, const std::string& version, int revision,
                      const std::string& programFolder, const std::string& fileDate,
                      const std::string& lastBackup) {
  return description + ":  Version " + version + ",  Revision " + std::to_string(revision) +
         "\n\nInstallation Path:\n" + ShortenPath(programFolder, 25) + "\n\nEXE File Date:  " + fileDate +
         "\n\nLast Backup:  " + (lastBackup.empty() ? "Unknown" : lastBackup);
}

void ShowAbout() {
  const ShellGlobals& g = shellGlobals();
  const ProgramVersion version = programVersion();
  const std::optional<double> date = fileDate(programFile());
  // The cast drops the time of day, so 9000.75 shows as day 9000, the day the file was really
  // written; fileDayNumber would round it up to 9001.
  const std::string dateText = date ? formatDate(static_cast<DayNumber>(*date), g.LongDateFmt) : "";
  ShowMsg(aboutText(version.description, versionText(version), version.revision,
                    VALIDPATH(system::programFolder()), dateText, LastBackupDate()),
          3, 1);
}

}  // namespace brisko::shell
