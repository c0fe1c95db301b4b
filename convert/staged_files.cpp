#include "convert/staged_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "convert/owned_fd.h"
#include "runtime/atomic_write.h"

namespace brisko::convert {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Every entry of the folder named `name` in any letter case.
std::vector<std::string> entriesNamed(const std::string& folder, const std::string& name) {
  std::vector<std::string> out;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return out;
  while (const dirent* entry = ::readdir(dir)) {
    if (sameIgnoringCase(entry->d_name, name)) out.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return out;
}

}  // namespace

StagedFiles::~StagedFiles() {
  for (const Staged& s : staged_) ::unlink(s.stagedPath.c_str());
}

TargetWriteError StagedFiles::stage(const std::string& name, ConstBytes content) {
  // Written whole and synced under a name of its own; commit() renames and syncs the folder.
  const std::string stagedPath = folder_ + "." + name + ".conv";
  staged_.push_back({name, stagedPath});
  if (FileError e = writeNewFileSynced(stagedPath, content)) return {name, e};
  return {};
}

TargetWriteError StagedFiles::commit() {
  // First hold every file to be replaced or removed, so that none goes while one is in use.
  std::vector<std::string> names = withdrawn_;
  for (const Staged& s : staged_) names.push_back(s.name);
  std::vector<OwnedFd> held;
  for (const std::string& name : names) {
    for (const std::string& existing : entriesNamed(folder_, name)) {
      OwnedFd old(::open((folder_ + existing).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      if (old.fd < 0) return {name, fileErrorFromErrno(errno)};
      struct stat st {};
      if (::fstat(old.fd, &st) != 0) return {name, fileErrorFromErrno(errno)};
      if (S_ISDIR(st.st_mode)) return {name, fileErrorFromErrno(EISDIR)};
      // A file nobody may write to is marked read-only: replacing it would defeat the mark.
      if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) return {name, fileErrorFromErrno(EACCES)};
      if (::flock(old.fd, LOCK_EX | LOCK_NB) != 0) return {name, fileErrorFromErrno(errno)};
      held.push_back(std::move(old));
    }
  }
  for (const Staged& s : staged_) {
    // The new file takes the permissions of the one it replaces.
    for (const std::string& existing : entriesNamed(folder_, s.name)) {
      struct stat st {};
      if (::stat((folder_ + existing).c_str(), &st) == 0 && ::chmod(s.stagedPath.c_str(), st.st_mode & 07777) != 0) {
        return {s.name, fileErrorFromErrno(errno)};
      }
    }
  }
  for (const Staged& s : staged_) {
    const std::string target = folder_ + s.name;
    if (::rename(s.stagedPath.c_str(), target.c_str()) != 0) return {s.name, fileErrorFromErrno(errno)};
  }
  std::vector<Staged> done;
  done.swap(staged_);
  for (const Staged& s : done) {
    for (const std::string& existing : entriesNamed(folder_, s.name)) {
      if (existing != s.name) ::unlink((folder_ + existing).c_str());
    }
  }
  for (const std::string& name : withdrawn_) {
    for (const std::string& existing : entriesNamed(folder_, name)) ::unlink((folder_ + existing).c_str());
  }
  const bool removed = !withdrawn_.empty();
  withdrawn_.clear();
  OwnedFd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Some file systems cannot sync a folder; the renames have happened.
  if (dir.fd >= 0 && ::fsync(dir.fd) != 0 && errno != EINVAL && (!done.empty() || removed)) {
    return {done.empty() ? names.front() : done.front().name, fileErrorFromErrno(errno)};
  }
  return {};
}

bool hasTargetFile(const std::string& folder, const std::string& name) {
  return !entriesNamed(folder, name).empty();
}

}  // namespace brisko::convert
