/*
 * Cleans a full name and cuts it at its blanks. The cleaning comes first because the split relies
 * on single blanks between words and none at the ends.
 */
#include "library/entry/person_name.h"

#include <string_view>

namespace {

std::string cleaned(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == ',' || c == '.') continue;
    // Removing a comma can leave two blanks ("Smith , John"): keep one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

void PARSENAME(std::string& full, std::string& first, std::string& middle, std::string& last) {
  full = cleaned(full);
  // Cleared first, since the short forms return early and leave some parts unset.
  first.clear();
  middle.clear();
  last.clear();
  const auto blank1 = full.find(' ');
  if (blank1 == std::string::npos) {
    last = full;
    return;
  }
  first = full.substr(0, blank1);
  const auto blank2 = full.find(' ', blank1 + 1);
  if (blank2 == std::string::npos) {
    last = full.substr(blank1 + 1);
    return;
  }
  auto middleStart = blank1 + 1;
  auto middleEnd = blank2;
  const auto blank3 = full.find(' ', blank2 + 1);
  // The second word must have two letters: John Q Van Dyke keeps John as the first name, Q as the
  // initial and Van Dyke as the last name.
  if (blank2 - blank1 - 1 >= 2 && blank3 != std::string::npos) {
    // A two-word first name: "Mary Ann L Smith".
    first = full.substr(0, blank2);
    middleStart = blank2 + 1;
    middleEnd = blank3;
  }
  middle = full.substr(middleStart, 1);
  last = full.substr(middleEnd + 1);
}
