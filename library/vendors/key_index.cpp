/*
 * Implements the code comparison shared by the record files with a key, and reads the codes of a
 * whole file into index entries. The entries come back in file order, so callers that need them by
 * code sort them afterwards.
 */
#include "library/vendors/key_index.h"

#include "formats/payables/deleted_code.h"
#include "library/sorts/sort_key.h"

namespace brisko {

bool isDeletedKey(const std::string& code) { return code == kDeletedCode; }

bool sameKeyCode(const std::string& a, const std::string& b) {
  return compareFolded(fixedText(a, kKeyCodeWidth), fixedText(b, kKeyCodeWidth)) == 0;
}

std::string foldedKeyCode(const std::string& code) {
  std::string folded = fixedText(code, kKeyCodeWidth);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

bool keyCodeBefore(const std::string& a, const std::string& b) { return compareFolded(a, b) < 0; }

std::vector<KeyIndexEntry> liveKeyEntries(const RecordFile& file, std::size_t codeOffset) {
  std::vector<KeyIndexEntry> entries;
  std::vector<std::uint8_t> bytes;
  // A closed file or a failed read gives an empty index, not an error.
  if (!file.isOpen() || !file.readAll(bytes)) return entries;
  const std::size_t length = file.recordLength();
  const std::size_t records = bytes.size() / length;
  entries.reserve(records);
  for (std::size_t r = 0; r < records; ++r) {
    std::string code = getText(ConstBytes(bytes), r * length + codeOffset, kKeyCodeWidth);
    if (isDeletedKey(code)) continue;
    // Record numbers start at 1 and count deleted records too, so they stay valid for reads and
    // writes.
    entries.push_back({static_cast<std::int32_t>(r + 1), std::move(code)});
  }
  return entries;
}

}  // namespace brisko
