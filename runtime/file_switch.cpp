#include "runtime/file_switch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"

namespace brisko {

namespace {

namespace fs = std::filesystem;

// Beside each target: NAME.NEW the new content, NAME.OLD the old file while the switch runs,
// NAME.ABS a mark that the target did not exist before.
std::string target(const std::string& dataPath, const std::string& name) { return findDataFile(dataPath, name); }

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

FileError renamed(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return fileErrorFromErrno(errno);
  return {};
}

void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

FileError syncFolder(const std::string& dataPath) {
  const int fd = ::open(dataPath.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return fileErrorFromErrno(errno);
  const int rc = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL) return fileErrorFromErrno(err);
  return {};
}

FileError writeSynced(const std::string& path, ConstBytes content) { return writeNewFileSynced(path, content, 0644); }

std::vector<std::string> journalNames(const std::string& dataPath, const FileSwitchSet& set) {
  std::vector<std::string> names;
  std::ifstream in(dataPath + set.journal);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

// Every leftover of a switch that is not to be finished: old files back, new ones gone. Only
// the set's own files' leftovers are touched, whatever the case of their names.
void undoLeftovers(const std::string& dataPath, const FileSwitchSet& set) {
  const std::vector<std::string>& names = set.files;
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dataPath, ec)) found.push_back(e.path());
  for (const fs::path& path : found) {
    const std::string ext = path.extension().string();
    if (ext != ".OLD" && ext != ".ABS" && ext != ".NEW") continue;
    const std::string base = path.stem().string();
    if (std::find(names.begin(), names.end(), upperText(base)) == names.end()) continue;
    const std::string t = (path.parent_path() / base).string();
    if (ext == ".OLD") {
      renamed(path.string(), t);
    } else if (ext == ".ABS") {
      if (!exists(t + ".OLD")) removeFile(t);
      removeFile(path.string());
    } else {
      removeFile(path.string());
    }
  }
}

// Old files and marks of a finished switch.
void dropOldFiles(const std::string& dataPath, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string t = dataPath + name;
    removeFile(t + ".OLD");
    removeFile(t + ".ABS");
  }
}

}  // namespace

FileError switchFiles(const std::string& dataPath, const FileSwitchSet& set, const std::vector<FileChange>& changes,
                      int stopAfter) {
  std::vector<std::string> targets;
  for (const FileChange& c : changes) targets.push_back(target(dataPath, c.name));
  // 1. The new contents beside the old files, each synced.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (!changes[i].content) continue;
    if (FileError e = writeSynced(targets[i] + ".NEW", *changes[i].content)) {
      for (const std::string& t : targets) removeFile(t + ".NEW");
      return e;
    }
  }
  // 2. The journal: from here on the switch is finished even after a kill.
  std::string journal;
  for (const std::string& t : targets) journal += fs::path(t).filename().string() + "\n";
  if (FileError e = syncFolder(dataPath)) return e;
  if (FileError e = atomicRewrite(dataPath + set.journal,
                                  ConstBytes(reinterpret_cast<const std::uint8_t*>(journal.data()), journal.size()))) {
    for (const std::string& t : targets) removeFile(t + ".NEW");
    return e;
  }
  // 3. Each old file aside, each new one into its place.
  int renames = 0;
  FileError failure;
  for (std::size_t i = 0; i < changes.size() && !failure; ++i) {
    const std::string& t = targets[i];
    if (exists(t)) {
      failure = renamed(t, t + ".OLD");
    } else if (changes[i].content) {
      failure = writeSynced(t + ".ABS", {});
    }
    if (!failure && changes[i].content) failure = renamed(t + ".NEW", t);
    if (!failure && ++renames == stopAfter) return {};
  }
  if (failure) {
    // Put back: without the journal the leftovers say what to undo, here or at the next start.
    removeFile(dataPath + set.journal);
    syncFolder(dataPath);
    undoLeftovers(dataPath, set);
    syncFolder(dataPath);
    return failure;
  }
  syncFolder(dataPath);
  std::vector<std::string> names;
  for (const std::string& t : targets) names.push_back(fs::path(t).filename().string());
  dropOldFiles(dataPath, names);
  syncFolder(dataPath);
  removeFile(dataPath + set.journal);
  return syncFolder(dataPath);
}

FileError recoverFileSwitch(const std::string& dataPath, const FileSwitchSet& set) {
  if (!exists(dataPath + set.journal)) {
    undoLeftovers(dataPath, set);
    return {};
  }
  // Finish it: every new file whose rename had not run yet, every file that was to go.
  const std::vector<std::string> names = journalNames(dataPath, set);
  for (const std::string& name : names) {
    const std::string t = dataPath + name;
    const bool hasNew = exists(t + ".NEW");
    const bool moved = exists(t + ".OLD") || exists(t + ".ABS");
    if (!moved && exists(t)) {
      if (FileError e = renamed(t, t + ".OLD")) return e;
    }
    if (hasNew) {
      if (FileError e = renamed(t + ".NEW", t)) return e;
    }
  }
  syncFolder(dataPath);
  dropOldFiles(dataPath, names);
  syncFolder(dataPath);
  removeFile(dataPath + set.journal);
  return syncFolder(dataPath);
}

}  // namespace brisko
