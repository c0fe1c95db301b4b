// The code rule of the library's record files with a key (vendors, vendor memos, customers):
// index entries sorted by their 10-character code, compared byte by byte with the letters a
// to z taken as A to Z; a lookup finds the first equal entry. Deleted records keep their
// place with the deleted code and are left out of every index.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/record_file.h"

namespace brisko {

inline constexpr std::size_t kKeyCodeWidth = 10;

struct KeyIndexEntry {
  std::int32_t record = -1;  // -1: no record yet
  std::string code;          // 10 characters
};

bool isDeletedKey(const std::string& code);
// Equal under the code rule, both taken at 10 characters.
bool sameKeyCode(const std::string& a, const std::string& b);
bool keyCodeBefore(const std::string& a, const std::string& b);
// The code as the rule compares it: 10 characters, a to z as A to Z. Equal codes give equal
// texts, so it can key a table.
std::string foldedKeyCode(const std::string& code);

// Sorts entries (KeyIndexEntry or a type derived from it) by code; codes are unique in
// practice, and the stable sort keeps file order should two collide.
template <typename Entry>
void sortByCode(typename std::vector<Entry>::iterator first,
                typename std::vector<Entry>::iterator last) {
  std::stable_sort(first, last,
                   [](const Entry& a, const Entry& b) { return keyCodeBefore(a.code, b.code); });
}

// Position of the first entry with `code`; -1 when absent or when `code` is blank.
template <typename Entry>
std::int32_t findCode(const std::vector<Entry>& index, const std::string& code) {
  if (code.find_first_not_of(' ') == std::string::npos) return -1;
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (sameKeyCode(index[i].code, code)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// Finds codes in an index without walking it: a table of each code's first position, made at
// the first lookup after the index changed. Reports and postings look up a code for every
// record they read, which a walk of thousands of entries made slow. The index's owner calls
// invalidate() whenever it changes the index.
class KeyCodeLookup {
 public:
  // Position of the first entry with `code`, as findCode gives it.
  template <typename Entry>
  std::int32_t find(const std::vector<Entry>& index, const std::string& code) const {
    if (code.find_first_not_of(' ') == std::string::npos) return -1;
    if (!built_) {
      positions_.clear();
      positions_.reserve(index.size());
      for (std::size_t i = index.size(); i-- > 0;) {
        positions_[foldedKeyCode(index[i].code)] = static_cast<std::int32_t>(i);  // the first wins
      }
      built_ = true;
    }
    const auto found = positions_.find(foldedKeyCode(code));
    return found == positions_.end() ? -1 : found->second;
  }
  void invalidate() { built_ = false; }

 private:
  mutable std::unordered_map<std::string, std::int32_t> positions_;
  mutable bool built_ = false;
};

// The live records of `file` in file order, with the code found at `codeOffset`.
std::vector<KeyIndexEntry> liveKeyEntries(const RecordFile& file, std::size_t codeOffset);

}  // namespace brisko
