/*
 * Lists the mounted file systems that sit on block devices and walks one of them for folders with
 * configuration files. The mounts text is split into fields, unescaped and filtered by source. The
 * walk keeps one growing list as its queue and a set of folders already met; entries are sorted
 * out by their directory type first and by their status second.
 */
#include "utilities/menu/drive_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "runtime/file_pattern.h"

namespace brisko::menu {

namespace {

// A field of a mounts line: blanks, tabs, line feeds and backslashes come as octal escapes.
std::string unescapeMountField(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    // "\040" becomes 0 * 64 + 4 * 8 + 0 = 32, a blank. A backslash without three octal digits
    // after it is kept as it stands.
    if (field[i] == '\\' && i + 3 < field.size() &&
        field.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool isBlockDevice(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISBLK(st.st_mode);
}

std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

}  // namespace

std::vector<std::string> realDeviceMounts(std::string_view mountsText) {
  std::vector<std::string> mounts;
  std::istringstream in{std::string(mountsText)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string source, target;
    if (!(fields >> source >> target)) continue;
    // Undone only after the split, or a blank in a mount point would cut it in two.
    source = unescapeMountField(source);
    target = unescapeMountField(target);
    // Sources such as "proc" or "tmpfs" have no leading slash and are dropped without a status
    // call.
    if (source.empty() || source[0] != '/' || !isBlockDevice(source)) continue;
    if (std::find(mounts.begin(), mounts.end(), target) == mounts.end()) mounts.push_back(target);
  }
  return mounts;
}

std::vector<std::string> realDeviceMounts() {
  std::ifstream in("/proc/self/mounts");
  return realDeviceMounts(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::vector<std::string> findDataFolders(const std::string& root) {
  const std::string top = withSlash(root);
  struct stat rootStat{};
  if (::lstat(top.c_str(), &rootStat) != 0 || !S_ISDIR(rootStat.st_mode)) return {};
  // Device and inode together identify a folder whatever path leads to it, so the root itself is
  // entered at once.
  std::set<std::pair<dev_t, ino_t>> seen{{rootStat.st_dev, rootStat.st_ino}};
  std::vector<std::string> walk{top};  // breadth first: each level follows the one before
  std::vector<std::string> found;
  // An index is used because push_back in the loop may move the vector's storage.
  for (std::size_t next = 0; next < walk.size(); ++next) {
    DIR* dir = ::opendir(walk[next].c_str());
    if (dir == nullptr) continue;
    bool holdsConfig = false;
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      // Some file systems report no entry type; such entries stay candidates for both kinds until
      // their status is read.
      const bool maybeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
      const bool maybeConfig = !holdsConfig && (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) &&
                               matchesFilePattern("KV*.CFG", entry->d_name);
      // Leaving here spares a status call for ordinary files, and for further configuration files
      // once one has been found.
      if (!maybeFolder && !maybeConfig) continue;
      struct stat st{};
      // Links are not followed, so a link's status is neither a plain file nor a folder and both
      // tests below fail.
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (maybeConfig && S_ISREG(st.st_mode)) holdsConfig = true;
      // A file system mounted below the root shows another device number and is not entered.
      if (!S_ISDIR(st.st_mode) || st.st_dev != rootStat.st_dev) continue;
      if (!seen.insert({st.st_dev, st.st_ino}).second) continue;
      walk.push_back(walk[next] + entry->d_name + "/");
    }
    ::closedir(dir);
    if (holdsConfig) found.push_back(walk[next]);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace brisko::menu
