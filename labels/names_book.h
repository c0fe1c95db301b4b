// The entered names as the names editor keeps them: records of KVLBL.DAT in order of their
// Sorting Code, each code used once.
#pragma once

#include <string>
#include <vector>

#include "labels/label_name_rec.h"
#include "runtime/file_error.h"

namespace brisko {

// The editor's eight boxes.
struct NameBoxes {
  std::string name1, name2, street, city, state, zip, email, sortingCode;
};

enum class CodeCheck { Ok, Blank, Used };

inline const char* codeCheckMessage(CodeCheck c) {
  return c == CodeCheck::Blank ? "Sorting Code cannot be blank" : "This Sorting Code has already been used";
}

// Stores the boxes in record `p` (1-based; past the last adds a record) and sorts the names
// by code. A blank code, or one another record holds, is refused and nothing is stored; a
// record keeping its own code is not checked.
CodeCheck saveNameRecord(std::vector<LabelNameRec>& names, std::size_t p, const NameBoxes& boxes);

// Records (0-based) whose whole record, upper-cased, contains `text` upper-cased.
std::vector<std::size_t> findNames(const std::vector<LabelNameRec>& names, const std::string& text);

// Writes every record to KVLBL.DAT, replacing the file atomically.
FileError SaveNamesFile(const std::string& dataPath, const std::vector<LabelNameRec>& names);

}  // namespace brisko
