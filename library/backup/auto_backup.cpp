/*
 * Keeps copies of a program's files inside its own data folder, as numbered automatic sets and as
 * one plain folder per closed year. The automatic side leaves the set files to writeBackupSet and
 * restoreBackupSet and handles checks, questions and numbering; backupYear copies file by file. No
 * state is held between calls: the generations exist just as file names, so the order of the
 * renames matters.
 */
#include "library/backup/auto_backup.h"

#include <filesystem>
#include <vector>

#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/backup/set_restore.h"
#include "library/backup/set_writer.h"
#include "library/backup/text_util.h"
#include "library/frame/program_prefix.h"
#include "library/paths/path_text.h"

namespace brisko::backup {

namespace {

// Data folders on the old diskette drives are refused; no Linux path looks like one.
bool onDisketteDrive(const std::string& folder) {
  return folder.size() >= 2 && folder[1] == ':' &&
         (folder[0] == 'A' || folder[0] == 'a' || folder[0] == 'B' || folder[0] == 'b');
}

bool isProgram(int programId) { return programId >= 0 && programId < kProgramCount; }

// Only `text` is turned to upper case, so the needle must already be upper case to match.
bool contains(const std::string& text, const std::string& upperNeedle) {
  return upperCase(text).find(upperNeedle) != std::string::npos;
}

// The ledger and payables write into each other's files: wait for the other to close.
bool partnerIsOpen(int programId, const std::string& dataFolder, BackupPrompts& prompts) {
  // By the time -1 comes back the user has been told, so callers leave without a notice of their
  // own.
  if (programId == 1) return prompts.programIsOpen(dataFolder, 2) == -1;
  if (programId == 2) return prompts.programIsOpen(dataFolder, 1) == -1;
  return false;
}

std::string autoSetName(const std::string& prefix, int n) {
  std::string digits = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
  return prefix + digits + ".sav";
}

// Copies one file whole, under a temporary name first.
bool copyWhole(const std::string& from, const std::string& to, FileError* err) {
  std::vector<std::uint8_t> bytes;
  std::string temp = to + "~";
  // The bytes go to the temporary name and the rename puts them in place, so a copy that breaks
  // off leaves no partial file under the real name.
  if (!readWholeFile(from, bytes, err) || !writeNewFile(temp, bytes, err)) return false;
  if (renameFile(temp, to, err)) return true;
  removeFile(temp);
  return false;
}

}  // namespace

void autoBackup(int programId, std::string& dataFolder, BackupPrompts& prompts) {
  dataFolder = ADDBACKSLASH(dataFolder);
  if (!isProgram(programId)) return;
  if (onDisketteDrive(dataFolder)) {
    prompts.notice("Cannot auto backup to A: or B:");
    return;
  }
  if (contains(dataFolder, "BRISKO_AUTO_BACKUP/")) return;
  if (partnerIsOpen(programId, dataFolder, prompts)) return;
  if (contains(dataFolder, "OLDDATA")) return;

  std::string folder = dataFolder + kAutoFolder;
  std::error_code ec;
  std::filesystem::create_directory(folder, ec);
  std::string prefix = PROGPREFIX(programId);
  // Any result but 1 leaves before the renames, so a failed write does not cost an older set.
  if (writeBackupSet(dataFolder, folder, programId, prompts) != 1) return;

  // Runs from the oldest down so that a number is vacated before the next set moves into it: with
  // 00, 01 and 02 on disk, 02 becomes 03, 01 becomes 02, 00 becomes 01, and the fresh set takes
  // 00. Set 10 is removed only when a 09 is there to replace it.
  for (int n = kAutoGenerations; n >= 1; --n) {
    auto older = findFile(folder, autoSetName(prefix, n - 1));
    if (!older) continue;
    if (auto current = findFile(folder, autoSetName(prefix, n))) removeFile(*current);
    renameFile(*older, folder + autoSetName(prefix, n));
  }
  if (auto fresh = findFile(folder, generationName(prefix, 0)))
    renameFile(*fresh, folder + autoSetName(prefix, 0));
}

void autoRestore(int programId, const std::string& dataFolder, BackupPrompts& prompts) {
  std::string data = ADDBACKSLASH(dataFolder);
  if (!isProgram(programId) || partnerIsOpen(programId, data, prompts)) return;
  if (onDisketteDrive(data)) {
    prompts.notice("Cannot auto restore to A: or B:");
    return;
  }
  std::string folder = data + kAutoFolder;
  std::error_code ec;
  // is_empty returns false when it fails, so ec is tested too; a missing folder gets the same
  // notice as an empty one.
  if (std::filesystem::is_empty(folder, ec) || ec) {
    prompts.notice("Files not available");
    return;
  }
  std::string prefix = PROGPREFIX(programId);
  if (!prompts.confirm("Are you sure you want to replace the " + prefix + " files?")) return;
  prompts.pause();
  if (!prompts.confirm("Are you REALLY sure you want to replace the " + prefix + " files?"))
    return;
  // The prompt names the oldest set that can exist; the old text said 20 although only ten
  // automatic sets are ever kept.
  std::string answer = prompts.askText(
      "Choose a backup set:\r\r0 is the most recent backup, " + std::to_string(kAutoGenerations) +
          " is the oldest backup.\r\rTry 0 first.  If that data is not correct, try 1, then 2, "
          "then 3, and so on.",
      "0", 0);
  auto n = parseWholeNumber(answer);
  if (!n || *n < 0 || *n > 20) return;
  std::string name = autoSetName(prefix, *n);
  restoreBackupSet(data, folder, {programId}, name, prompts);
}

int backupYear(std::string& dataFolder, int programId, std::string& year,
               const std::string& programFolder, BackupPrompts& prompts) {
  dataFolder = ADDBACKSLASH(dataFolder);
  if (contains(dataFolder, "OLDDATA")) return 1;
  if (!isProgram(programId)) return 0;
  std::string prefix = PROGPREFIX(programId);
  bool given = !trimBlanks(year).empty();
  bool ask = !given;
  std::string yearFolder;
  bool replacing = false;
  for (;;) {
    if (ask) {
      // Line breaks of a carriage return and a line feed: at 81 characters the input box puts
      // no carriage return of its own in front of the question.
      std::string answer = prompts.askText(
          "SAVING DATA:\r\n\r\nEnter a 4 digit number representing the year you are closing out.",
          year, 4);
      auto n = parseWholeNumber(answer);
      if (!n || *n <= 0) return 0;
      // The caller gets the typed year back through `year`, and it is the default answer if the
      // question is repeated.
      year = std::to_string(*n);
    }
    std::error_code ec;
    std::filesystem::create_directory(dataFolder + "OLDDATA", ec);
    yearFolder = dataFolder + "OLDDATA/" + prefix + trimBlanks(year) + "/";
    // create_directory returns true just for a folder it made; false without an error means the
    // year's folder already exists. This call sets ec afresh, so the result for OLDDATA above does
    // not count.
    if (std::filesystem::create_directory(yearFolder, ec)) break;
    if (ec) {
      prompts.notice(ec.message());
      return 0;
    }
    // A year passed in by the caller may replace its earlier copy, except for program 2; a typed
    // year needs an unused folder.
    if (given && programId != 2) {
      replacing = true;
      break;
    }
    prompts.notice("Backup path already used: " + prefix + trimBlanks(year));
    ask = true;
  }

  FileError err;
  for (const std::string& name : dataFileListIn(programId, dataFolder)) {
    if (replacing)
      if (auto old = findFile(yearFolder, name)) removeFile(*old);
    auto source = findFile(dataFolder, name);
    if (!source) continue;
    if (!copyWhole(*source, yearFolder + name, &err)) {
      prompts.notice("Error " + std::to_string(err.number()) + " - Backup not completed");
      return 0;
    }
  }
  if (programId == 0 || programId == 2) {
    // The year's own program beside its data, so that year can still be opened later.
    namespace fs = std::filesystem;
    // Copy errors are dropped here: the data is already in place, so a program file that cannot be
    // copied still gives 1.
    for (const std::string& file : {prefix, std::string("libBRISKO74.so")}) {
      std::error_code ignored;
      if (!programFolder.empty())
        fs::copy_file(ADDBACKSLASH(programFolder) + file, yearFolder + file,
                      fs::copy_options::overwrite_existing, ignored);
    }
  }
  return 1;
}

}  // namespace brisko::backup
