/*
 * Records a folder tree as a map from relative path to entry, then compares two such maps into a
 * list of change texts. The walk adds sub-folders to the same map and takes a link by its target
 * text, without following it. Times are not recorded, so a file rewritten with the same bytes
 * counts as unchanged.
 */
#include "tests/robustness/folder_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace brisko::robustness {

namespace fs = std::filesystem;

namespace {

// FNV-1a: enough to tell changed bytes apart.
std::uint64_t digestOf(const char* data, std::size_t n, std::uint64_t h = 1469598103934665603ULL) {
  for (std::size_t i = 0; i < n; ++i) {
    // Without the cast, a byte such as 0xFF could sign-extend where char is signed and flip the
    // upper bits of h too.
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ULL;
  }
  return h;
}

std::uint64_t fileDigest(const std::string& path) {
  // O_NONBLOCK: the entry may have turned into a FIFO since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
  // A file that cannot be opened gets digest 0, so two such snapshots of it differ only by length.
  if (fd < 0) return 0;
  std::uint64_t h = 1469598103934665603ULL;
  char buf[65536];
  // Each chunk carries on from the last h, so the digest does not depend on how read splits the
  // file.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) h = digestOf(buf, static_cast<std::size_t>(n), h);
  ::close(fd);
  return h;
}

void walk(const fs::path& folder, const std::string& prefix, FolderSnapshot& out) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = prefix + entry.path().filename().string();
    struct stat st {};
    if (::lstat(entry.path().c_str(), &st) != 0) continue;
    FolderEntry e;
    if (S_ISREG(st.st_mode)) {
      e = {'f', static_cast<std::uint64_t>(st.st_size), fileDigest(entry.path().string())};
    } else if (S_ISDIR(st.st_mode)) {
      e.kind = 'd';
      // The prefix keeps paths relative to the top: X in folder sub becomes sub/X.
      walk(entry.path(), name + "/", out);
    } else if (S_ISLNK(st.st_mode)) {
      const std::string target = fs::read_symlink(entry.path(), ec).string();
      e = {'l', target.size(), digestOf(target.data(), target.size())};
    } else if (S_ISFIFO(st.st_mode)) {
      e.kind = 'p';
    }
    out[name] = e;
  }
}

}  // namespace

FolderSnapshot snapshotFolder(const std::string& folder) {
  FolderSnapshot out;
  walk(folder, "", out);
  return out;
}

std::vector<std::string> folderChanges(const FolderSnapshot& before, const FolderSnapshot& after,
                                       const std::vector<std::string>& ignored) {
  auto isIgnored = [&ignored](const std::string& name) {
    // Whole paths are compared, so ignoring a folder does not ignore what is in it.
    return std::find(ignored.begin(), ignored.end(), name) != ignored.end();
  };
  std::vector<std::string> changes;
  for (const auto& [name, entry] : before) {
    if (isIgnored(name)) continue;
    const auto now = after.find(name);
    if (now == after.end()) {
      changes.push_back(name + " gone");
    } else if (!(now->second == entry)) {
      // A file cut from 5 bytes to 3 is "changed"; one turned into a folder, f to d, is
      // "replaced".
      changes.push_back(name + (now->second.kind == entry.kind ? " changed" : " replaced"));
    }
  }
  for (const auto& [name, entry] : after) {
    if (!isIgnored(name) && !before.count(name)) changes.push_back(name + " new");
  }
  return changes;
}

}  // namespace brisko::robustness
