/*
 * Gathers data files into one set file and files it under a numbered generation name. A single
 * FileError travels through creating, packing, finishing and promoting: the first step to fail
 * fills it and stops the chain, and its code then picks the text shown to the user. Until
 * promotion the set exists just under its temporary name, so the numbered sets are touched last.
 */
#include "library/backup/set_writer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "library/backup/backup_set.h"
#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/backup/text_util.h"
#include "library/frame/program_prefix.h"
#include "library/paths/path_text.h"

namespace brisko::backup {

namespace {

// Packs every listed file of the programs that exists in `source` into the open set.
bool writeEntries(const std::string& source, int programId, OutputFile& out, FileError* err) {
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> entry;
  for (int id = 0; id < kProgramCount; ++id) {
    if (programId >= 0 && id != programId) continue;
    for (const std::string& name : dataFileListIn(id, source)) {
      auto path = findFile(source, name);
      // A listed file the folder doesn't have is skipped without an error, so a set may hold fewer
      // files than the list names.
      if (!path) continue;
      if (!readWholeFile(*path, image, err)) return false;
      // appendEntry adds to what the vector already holds; without this the previous file would go
      // into the set again.
      entry.clear();
      if (!appendEntry(entry, name, image)) {
        *err = FileError{FileErrc::DeviceIo, "compression failed"};
        return false;
      }
      if (!out.append(entry, err)) return false;
    }
  }
  return true;
}

// Moves the generations up by one and gives the new set the newest name.
bool promoteNewSet(const std::string& folder, const std::string& prefix,
                   const std::string& fresh, bool rotate, FileError* err) {
  std::string newest = folder + generationName(prefix, 0);
  if (rotate) {
    if (auto oldest = findFile(folder, generationName(prefix, kOldestGeneration)))
      if (!removeFile(*oldest, err)) return false;
    // Runs from the highest number down, so each set moves to a name just vacated: 19 to 20 first,
    // the unnumbered set to 01 last. A missing generation is passed over.
    for (int g = kOldestGeneration - 1; g >= 0; --g) {
      if (auto older = findFile(folder, generationName(prefix, g)))
        if (!renameFile(*older, folder + generationName(prefix, g + 1), err)) return false;
    }
  } else if (auto existing = findFile(folder, generationName(prefix, 0))) {
    newest = *existing;  // keep the name's letter case as the folder has it
  }
  return renameFile(fresh, newest, err);
}

std::string failureText(const FileError& err, const std::string& destination) {
  std::string n = std::to_string(err.number());
  switch (err.code) {
    case FileErrc::DiskFull: return "Not enough space on disk - Error " + n;
    case FileErrc::PathNotFound:
      return "Not a valid path to backup to (" + destination + ") - Error " + n;
    default: return "Error " + n + " - Backup not completed";
  }
}

}  // namespace

std::string setPrefix(int programId) { return programId < 0 ? "brisko" : PROGPREFIX(programId); }

// Generation 0 carries no digits; the others have at least two, so 7 with "brisko" gives
// "brisko07.sav".
std::string generationName(const std::string& prefix, int generation) {
  if (generation == 0) return prefix + ".sav";
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", generation);
  return prefix + digits + ".sav";
}

int writeBackupSet(const std::string& source, const std::string& destination, int programId,
                   BackupPrompts& prompts) {
  std::string from = ADDBACKSLASH(source);
  std::string to = destination.empty() ? from : ADDBACKSLASH(destination);
  std::string prefix = setPrefix(programId);
  // The whole path is searched in capitals, so "data/Brisko_Auto_Backup/" counts as automatic.
  bool rotate = upperCase(to).find("_AUTO_") == std::string::npos;
  std::string fresh = to + prefix + ".sav~";

  FileError err;
  OutputFile out;
  bool ok = out.create(fresh, &err) && writeEntries(from, programId, out, &err) &&
            out.finish(&err) && promoteNewSet(to, prefix, fresh, rotate, &err);
  if (!ok) {
    // Called without err, which must keep the first failure for the message below.
    removeFile(fresh);
    std::error_code ec;
    // A missing target folder can show up as a missing file; recoding it gives the user the
    // message that names the path.
    if (err.code == FileErrc::FileNotFound && !std::filesystem::is_directory(to, ec))
      err.code = FileErrc::PathNotFound;
    prompts.notice(failureText(err, to));
    return 0;
  }
  return 1;
}

}  // namespace brisko::backup
