#include "runtime/file_pattern.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisko {

namespace {

char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "?" that only "?"s separate from a dot or the end: it may match nothing.
bool mayMatchNothing(std::string_view pattern, std::size_t at) {
  while (at < pattern.size() && pattern[at] == '?') ++at;
  return at == pattern.size() || pattern[at] == '.';
}

// A dot that only "*" and "?" follow: it also matches the end of a name without one.
bool isOptionalDot(std::string_view pattern, std::size_t at) {
  return pattern.substr(at + 1).find_first_not_of("*?") == std::string_view::npos;
}

bool matchFrom(std::string_view p, std::size_t pi, std::string_view n, std::size_t ni) {
  while (pi < p.size()) {
    const char c = p[pi];
    if (c == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      for (std::size_t k = ni; k <= n.size(); ++k) {
        if (matchFrom(p, pi, n, k)) return true;
      }
      return false;
    }
    if (c == '?') {
      if (mayMatchNothing(p, pi)) {
        // The run of "?" takes up to its length of characters other than a dot.
        std::size_t run = pi;
        while (run < p.size() && p[run] == '?') ++run;
        for (std::size_t k = ni; k <= n.size() && k - ni <= run - pi; ++k) {
          if (k > ni && n[k - 1] == '.') break;
          if (matchFrom(p, run, n, k)) return true;
        }
        return false;
      }
      if (ni == n.size()) return false;
      ++pi;
      ++ni;
      continue;
    }
    if (c == '.' && ni == n.size() && isOptionalDot(p, pi)) {
      ++pi;
      continue;
    }
    if (ni == n.size() || asciiUpper(c) != asciiUpper(n[ni])) return false;
    ++pi;
    ++ni;
  }
  return ni == n.size();
}

}  // namespace

bool matchesFilePattern(std::string_view pattern, std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return matchFrom(pattern, 0, name, 0);
}

bool folderHoldsFileMatching(const std::string& folder, std::string_view pattern) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* entry = ::readdir(dir)) {
    if (!matchesFilePattern(pattern, entry->d_name)) continue;
    struct stat st{};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace brisko
