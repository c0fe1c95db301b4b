#include "library/paths/path_text.h"

#include <algorithm>

std::string ADDBACKSLASH(const std::string& path) {
  std::string p = path;
  while (!p.empty() && p.back() == ' ') p.pop_back();
  // Users coming from Windows type backslashes; on this system they separate folders too.
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || p.back() != '/') p += '/';
  return p;
}

std::string VALIDPATH(const std::string& path) { return ADDBACKSLASH(path); }

std::string TRIMPATH(const std::string& path, std::int16_t maxLen) {
  const std::size_t limit = maxLen < 0 ? 0 : static_cast<std::size_t>(maxLen);
  std::string p = path;
  std::size_t start = 0;
  for (int pass = 0; pass < 5 && p.size() > limit; ++pass) {
    std::size_t first = p.find('/', start);
    if (first == std::string::npos) break;
    std::size_t second = p.find('/', first + 1);
    if (second == std::string::npos) break;
    p.replace(first + 1, second - first - 1, "...");
    start = first + 1;
  }
  if (p.size() <= limit) return p;

  // Still too long: the first three characters, "....", and the last folder name.
  if (path.size() < 2) return path;
  std::size_t lastSep = path.rfind('/', path.size() - 2);
  if (lastSep == std::string::npos) return path;
  std::string lastName = path.substr(lastSep + 1, path.size() - 1 - (lastSep + 1));
  return path.substr(0, 3) + "..../" + lastName + "/";
}
