/*
 * Restores chosen programs from a single-file backup set. restoreBackupSet settles which
 * generation to use and tells the user the outcome, while restoreFromSet does the work and reports
 * through a RestoreOutcome. The work runs in stages: read and index the set, unpack the wanted
 * entries into memory, check that no target is in use, write temporary files, then rename them. A
 * refusal before the renames leaves the existing data files unchanged.
 */
#include "library/backup/set_restore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>

#include "library/backup/backup_set.h"
#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/backup/set_writer.h"
#include "library/backup/text_util.h"
#include "library/frame/program_prefix.h"
#include "library/paths/path_text.h"
#include "runtime/regular_file.h"

namespace brisko::backup {

namespace {

struct PendingFile {
  std::string name;    // the list's name, used when the folder has no such file yet
  std::vector<std::uint8_t> image;
  std::string target;  // full path written in the end
  std::string temp;
};

// The ledger's list names reconciliation files by the chart's asset accounts: take the
// chart the set carries, so a restore into an emptied folder brings them back too.
std::vector<std::string> listForRestore(int programId, const std::string& dataFolder,
                                        const std::vector<SetEntry>& entries) {
  // Here a file exists if the set holds it, whatever the folder contains. Names are compared in
  // upper case.
  std::set<std::string> inSet;
  for (const SetEntry& e : entries) inSet.insert(upperCase(e.name));
  std::vector<std::uint8_t> chart;
  if (programId == 1) {
    for (const SetEntry& e : entries)
      if (upperCase(e.name) == "KVGL.COA")
        if (auto image = unpackImage(e.packed, e.length)) chart = std::move(*image);
    // The folder's chart serves only when the set has none, or none that unpacks to any bytes.
    if (chart.empty())
      if (auto path = findFile(dataFolder, "KVGL.COA")) readWholeFile(*path, chart);
  }
  return dataFileList(programId, chart, [&](const std::string& name) {
    return inSet.count(upperCase(name)) > 0;
  });
}

// True when no other program holds the file open under the suite's lock.
bool isFree(const std::string& path) {
  int fd = openRegularFile(path, O_RDONLY, 0, nullptr);
  if (fd < 0) return true;  // missing, unreadable or no plain file: the rename will say so
  // The lock is a probe and goes with the close below, so the answer holds for this moment only.
  bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// Builds a refused outcome with empty lists, so programs noted as lacking data before the refusal
// are not reported.
RestoreOutcome refuse(std::string reason) {
  RestoreOutcome out;
  out.status = RestoreOutcome::Status::Refused;
  out.reason = std::move(reason);
  return out;
}

std::string damagedText(const std::string& setPath) {
  return "The backup set " + setPath + " is damaged or is not a Brisko backup set." +
         "\rNo data was restored.";
}

}  // namespace

// dataFolder must end with a separator, because file names are joined to it directly;
// restoreBackupSet sees to that.
RestoreOutcome restoreFromSet(const std::string& dataFolder, const std::string& setPath,
                              const std::vector<int>& programIds) {
  std::vector<std::uint8_t> set;
  FileError err;
  if (!readWholeFile(setPath, set, &err))
    return refuse("Error " + std::to_string(err.number()) + " reading " + setPath +
                  "\rNo data was restored.");
  // The entries point into set, which therefore has to stay alive and unchanged until the last one
  // is unpacked.
  auto entries = indexBackupSet(set);
  if (!entries) return refuse(damagedText(setPath));

  // Which entries go where; a later entry of the same name wins, as it always has.
  std::map<std::string, PendingFile> pending;  // by upper-cased name
  RestoreOutcome outcome;
  std::uint64_t total = 0;
  for (int id : programIds) {
    std::map<std::string, std::string> wanted;  // upper-cased -> list name
    for (const std::string& name : listForRestore(id, dataFolder, *entries))
      wanted.emplace(upperCase(name), name);
    bool any = false;
    for (const SetEntry& e : *entries) {
      auto hit = wanted.find(upperCase(e.name));
      if (hit == wanted.end()) continue;
      // The stated length is added before unpacking, so an oversized set is turned down before the
      // memory is taken. Four files of 256 MiB reach the limit of 1 GiB exactly and pass; one more
      // byte is refused. Repeated entries count each time.
      total += e.length;
      if (total > kMaxRestoreLength) return refuse(damagedText(setPath));
      auto image = unpackImage(e.packed, e.length);
      if (!image) return refuse(damagedText(setPath));
      // One slot per name means a later duplicate overwrites the image, and KVMICR.DAT, listed for
      // both program 0 and program 2, is written once.
      PendingFile& p = pending[hit->first];
      p.name = hit->second;
      p.image = std::move(*image);
      any = true;
    }
    if (!any) outcome.programsWithoutData.push_back(id);
  }
  // Nothing matched, so no file is touched; the caller still learns which programs had no data.
  if (pending.empty()) return outcome;

  for (auto& [key, p] : pending) {
    p.target = findFile(dataFolder, p.name).value_or(dataFolder + p.name);
    // The targets are tested before the first temporary file is written, so this refusal has
    // nothing to tidy up.
    if (!isFree(p.target))
      return refuse("Cannot perform this operation while " + p.name + " is open.");
    // The temporary file sits beside its target because rename cannot cross file systems.
    p.temp = dataFolder + "." + p.name + ".restore~";
  }
  // Usable at any stage, since removeFile accepts files not yet written or already renamed.
  auto dropTemps = [&] {
    for (auto& [key, p] : pending) removeFile(p.temp);
  };
  for (auto& [key, p] : pending) {
    if (!writeNewFile(p.temp, p.image, &err)) {
      dropTemps();
      return refuse("Error " + std::to_string(err.number()) + " writing " + p.name +
                    "\rNo data was restored.");
    }
  }
  // Replacing begins once all images are on disk, so a full disk shows up in the loop above while
  // the old files are still in place.
  for (auto& [key, p] : pending) {
    if (!renameFile(p.temp, p.target, &err)) {
      dropTemps();
      return refuse("Error " + std::to_string(err.number()) + " replacing " + p.name +
                    " - Restore not completed");
    }
    outcome.written.push_back(p.name);
  }
  outcome.status = RestoreOutcome::Status::Restored;
  return outcome;
}

namespace {

// Asks which generation to restore; "" when the user gives up.
std::string chooseGeneration(const std::string& setFolder, BackupPrompts& prompts) {
  std::set<int> existing;
  for (int g = 1; g <= kOldestGeneration; ++g)
    if (findFile(setFolder, generationName("brisko", g))) existing.insert(g);
  // Without older generations there is nothing to choose, so the newest is taken with no question.
  if (existing.empty()) return generationName("brisko", 0);
  std::string prompt = "Choose a backup set:\r\r0 is the most recent backup.\r" +
                       std::to_string(*existing.rbegin()) +
                       " is the oldest backup.\r\rTry 0 first.  If that data is not correct, "
                       "try the next highest number.";
  for (;;) {
    std::string answer = prompts.askText(prompt, "0", 0);
    if (trimBlanks(answer).empty()) return "";
    auto n = parseWholeNumber(answer);
    // Generation 0 is accepted without having been looked for; the caller reports it if it is
    // missing. With 1 and 3 present, 3 is named as the oldest and an answer of 2 is turned down.
    if (n && (*n == 0 || existing.count(*n))) return generationName("brisko", *n);
    prompts.notice("Not a valid backup set");
  }
}

}  // namespace

// setName is also a result: an empty name becomes the newest set's, and "0" is replaced by the
// name the user picks, or by an empty string when the user gives up.
void restoreBackupSet(const std::string& dataFolder, const std::string& setFolder,
                      const std::vector<int>& programIds, std::string& setName,
                      BackupPrompts& prompts) {
  std::string data = ADDBACKSLASH(dataFolder);
  std::string folder = ADDBACKSLASH(setFolder);
  if (setName.empty()) setName = generationName("brisko", 0);
  if (setName == "0") {
    setName = chooseGeneration(folder, prompts);
    if (setName.empty()) return;
  }
  auto path = findFile(folder, setName);
  if (!path) {
    prompts.notice("Data not available");
    return;
  }
  RestoreOutcome outcome = restoreFromSet(data, *path, programIds);
  switch (outcome.status) {
    case RestoreOutcome::Status::Refused:
      prompts.notice(outcome.reason);
      return;
    case RestoreOutcome::Status::Restored:
      prompts.notice("Data Restored");
      break;
    case RestoreOutcome::Status::NothingFound:
      break;
  }
  // Reached after a restore and also when nothing was found, but not after a refusal, which has
  // already returned.
  for (int id : outcome.programsWithoutData)
    prompts.notice("No backed up data found for: " + PROGPREFIX(id));
}

}  // namespace brisko::backup
