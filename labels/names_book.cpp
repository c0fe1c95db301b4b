/*
 * Changes, searches and writes out the array of entered names for the editor. saveNameRecord makes
 * its checks before it touches the array and sorts last, so a saved record can move and positions
 * noted earlier may then point to other names.
 */
#include "labels/names_book.h"

#include <algorithm>

#include "labels/name_order.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"

namespace brisko {

CodeCheck saveNameRecord(std::vector<LabelNameRec>& names, std::size_t p, const NameBoxes& boxes) {
  const std::string code = rtrimText(upperText(boxes.sortingCode));
  const bool existing = p >= 1 && p <= names.size();
  // The typed code is upper-cased and trimmed first, so "ab1" typed in record AB1 counts as
  // unchanged and skips the checks.
  if (!(existing && code == rtrimText(names[p - 1].SortingCode))) {
    if (code.empty()) return CodeCheck::Blank;
    for (const LabelNameRec& r : names) {
      if (rtrimText(r.SortingCode) == code) return CodeCheck::Used;
    }
  }
  if (!existing) {
    names.emplace_back();
    p = names.size();
  }
  // Fields without a box, such as Memo, keep their value.
  LabelNameRec& r = names[p - 1];
  r.Name1 = fixedText(boxes.name1, 32);
  r.Name2 = fixedText(boxes.name2, 32);
  r.Street = fixedText(boxes.street, 32);
  r.City = fixedText(boxes.city, 16);
  r.State = fixedText(boxes.state, 16);
  r.Zip = fixedText(boxes.zip, 10);
  r.Email = fixedText(boxes.email, 40);
  r.SortingCode = fixedText(code, 10);
  sortNamesByCode(names);
  return CodeCheck::Ok;
}

std::vector<std::size_t> findNames(const std::vector<LabelNameRec>& names, const std::string& text) {
  std::vector<std::size_t> found;
  const std::string wanted = upperText(text);
  if (wanted.empty()) return found;
  std::vector<std::uint8_t> bytes(LabelNameRec::kLength);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The match runs over the encoded bytes, so it is not tied to one field.
    names[i].encode(bytes);
    if (upperText(std::string(bytes.begin(), bytes.end())).find(wanted) != std::string::npos) found.push_back(i);
  }
  return found;
}

FileError SaveNamesFile(const std::string& dataPath, const std::vector<LabelNameRec>& names) {
  return atomicRewrite(findDataFile(dataPath, "KVLBL.DAT"), encodeNames(names));
}

}  // namespace brisko
