// What the cross-program flows read back from a report file or a dialog log: its lines, and
// how many of them match a pattern.
#pragma once

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace brisko::e2e {

inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

inline int count(const std::vector<std::string>& text, const std::string& pattern) {
  const std::regex re(pattern);
  int n = 0;
  for (const std::string& l : text) n += std::regex_search(l, re) ? 1 : 0;
  return n;
}

}  // namespace brisko::e2e
