/*
 * Resolves a file name against a folder regardless of ASCII letter case, and separately tests
 * whether a name stays within its folder. The lookup does not call that test.
 */
#include "runtime/data_file_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

namespace brisko {

namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

}  // namespace

std::string findDataFile(const std::string& folder, std::string_view name) {
  std::string exact = folder + std::string(name);
  struct stat st {};
  // lstat does not follow links, so a link whose target is gone still counts as an exact match.
  if (name.empty() || ::lstat(exact.c_str(), &st) == 0) return exact;

  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return exact;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view entryName(entry->d_name);
    // readdir gives no fixed order; keeping the smallest name makes the choice repeatable, with
    // "DATA.DAT" before "Data.dat".
    if (equalsIgnoringCase(entryName, name) && (!best || entryName < *best))
      best = std::string(entryName);
  }
  ::closedir(dir);
  return best ? folder + *best : exact;
}

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Unsigned, so that bytes from 0x80 up are not taken for negative values below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

}  // namespace brisko
