/*
 * Works in three stages that share nothing but their arguments: checkPurgeFolder accepts or
 * refuses the folder, planPurge reads it and lists names relative to it, and runPurge deletes by
 * that list. The same plan, passed through filesOf, feeds the second question, so runPurge tries
 * exactly the entries that were counted there. The folder may change between listing and deleting,
 * so each file is tested again just before it goes, and an entry already gone is no failure.
 */
#include "utilities/purge/purge_plan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include "runtime/file_pattern.h"

namespace brisko::purge {

namespace {

constexpr const char* kBackupFolder = "Brisko_Auto_Backup";
constexpr std::size_t kNamesShown = 20;

// Gives an empty string when the path can't be resolved, so a caller must rule that out before
// comparing two results.
std::string resolved(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

struct Entry {
  std::string name;
  bool isFolder = false;
  bool isLink = false;
};

// The folder's entries in name order.
std::vector<Entry> entriesOf(const std::string& folder) {
  std::vector<Entry> entries;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return entries;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    // Looks at the entry itself, so a link to a folder has isLink set and isFolder clear, and
    // take() may list it like a file.
    if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.push_back({name, S_ISDIR(st.st_mode), S_ISLNK(st.st_mode)});
  }
  ::closedir(dir);
  // readdir promises no order. This one goes by bytes, capitals first: KVGL.CFG comes before
  // kvgl.trn.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  return entries;
}

// Adds the files of `folder` matching `pattern` that no earlier pattern took.
void take(const std::vector<Entry>& entries, const std::string& pattern, const std::string& prefix,
          std::set<std::string>& taken, std::vector<PurgeStep>& plan) {
  for (const Entry& e : entries) {
    if (e.isFolder || !matchesFilePattern(pattern, e.name)) continue;
    if (taken.insert(prefix + e.name).second) plan.push_back({prefix + e.name, false});
  }
}

// Whether a file must stay: marked read-only (nobody may write to it), or locked by a program
// of the suite that has it open.
bool heldOrReadOnly(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Must be asked here, because unlink goes by the folder's permissions and would remove a
  // read-only file.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. Only that failure counts
  // as held; a lock gained here ends with the close.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::string nameList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) text += names[i] + "\n";
  if (names.size() > kNamesShown) text += "... and " + std::to_string(names.size() - kNamesShown) + " more\n";
  return text;
}

std::string fileCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

}  // namespace

FolderCheck checkPurgeFolder(const std::string& folder, const std::string& programFolder,
                             const std::string& homeFolder) {
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return FolderCheck::NotAFolder;
  const std::string real = resolved(folder);
  // Also keeps an unresolvable home or program folder, which is empty too, from matching below.
  if (real.empty()) return FolderCheck::NotAFolder;
  if (real == "/") return FolderCheck::RootFolder;
  // These refusals come before the search for a configuration file, since a home folder holding
  // one must still be refused.
  if (real == resolved(homeFolder)) return FolderCheck::HomeFolder;
  if (real == resolved(programFolder)) return FolderCheck::ProgramFolder;
  if (!folderHoldsFileMatching(withSlash(folder), "KV*.CFG")) return FolderCheck::NoConfiguration;
  return FolderCheck::Ready;
}

std::vector<PurgeStep> planPurge(const std::string& folder) {
  const std::string top = withSlash(folder);
  const std::vector<Entry> entries = entriesOf(top);
  std::set<std::string> taken;
  std::vector<PurgeStep> plan;
  for (const char* p : {"BRISKO.URL", "TESTRT.EXE", "KV?????.DAT"}) take(entries, p, "", taken, plan);
  for (const Entry& e : entries) {
    // Only the real folder of that name: a link to a folder elsewhere is left alone.
    if (!e.isFolder || e.isLink || !matchesFilePattern(kBackupFolder, e.name)) continue;
    take(entriesOf(top + e.name + "/"), "*.*", e.name + "/", taken, plan);
    // Has to follow its files, as rmdir removes only an empty folder. A subfolder inside is never
    // taken, so it makes this step fail and be reported.
    plan.push_back({e.name + "/", true});
    break;
  }
  for (const char* p : {"TEMP.TXT", "SENT.TXT"}) take(entries, p, "", taken, plan);
  for (const std::string stem : {"KVPR", "KVGL", "KVAP", "KVAR", "KVBUDGET", "KVLBL"}) {
    // KVGL gives KVGL.*, PRKVGL.*, PKVGL.* and NKVGL.*, all before the next stem starts.
    for (const std::string prefix : {"", "PR", "P", "N"}) take(entries, prefix + stem + ".*", "", taken, plan);
  }
  for (const char* p : {"*.REC", "*.DAT"}) take(entries, p, "", taken, plan);
  return plan;
}

std::vector<std::string> filesOf(const std::vector<PurgeStep>& plan) {
  std::vector<std::string> files;
  for (const PurgeStep& s : plan) {
    if (!s.isFolder) files.push_back(s.name);
  }
  return files;
}

PurgeResult runPurge(const std::string& folder, const std::vector<PurgeStep>& plan) {
  const std::string top = withSlash(folder);
  PurgeResult result;
  for (const PurgeStep& step : plan) {
    const std::string path = top + step.name;
    if (step.isFolder) {
      // A removed folder isn't added to the count, which speaks of files only.
      if (::rmdir(path.c_str()) != 0 && errno != ENOENT) result.notDeleted.push_back(step.name);
      continue;
    }
    // unlink removes a link itself, never what it points to.
    if (heldOrReadOnly(path) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
      result.notDeleted.push_back(step.name);
    } else {
      ++result.deleted;
    }
  }
  return result;
}

std::string refusalText(FolderCheck check, const std::string& folder) {
  const char* why = "";
  switch (check) {
    case FolderCheck::Ready: return "";
    case FolderCheck::NotAFolder: why = "is not a folder that can be read."; break;
    case FolderCheck::RootFolder: why = "is the root folder."; break;
    case FolderCheck::HomeFolder: why = "is your home folder."; break;
    case FolderCheck::ProgramFolder: why = "is the folder of the Brisko programs."; break;
    case FolderCheck::NoConfiguration: why = "holds no Brisko data (no KV*.CFG file)."; break;
  }
  return folder + "\n" + why + "\n\nNothing was deleted.";
}

std::string firstQuestion(const std::string& folder) { return "Delete ALL Brisko data files?\n\n" + folder; }

std::string secondQuestion(const std::vector<std::string>& files) {
  return "THIS CANNOT BE UNDONE!\n\n" + fileCount(files.size()) + " will be deleted:\n" + nameList(files) +
         "\nREALLY delete ALL Brisko data files?";
}

std::string closingText(const PurgeResult& result) {
  std::string text = fileCount(static_cast<std::size_t>(result.deleted)) + " deleted.";
  if (!result.notDeleted.empty()) {
    text += "\n\nThese could not be deleted:\n" + nameList(result.notDeleted);
    // Drops the line break that nameList puts after its last line; the list isn't empty here, so
    // there is one.
    text.pop_back();
  }
  return text;
}

}  // namespace brisko::purge
