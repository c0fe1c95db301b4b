// The export of the included names to <source>.PRN: nine double-quoted fields a line, each at
// its full width, for other programs to read.
#pragma once

#include <string>
#include <vector>

#include "labels/label_name_rec.h"
#include "runtime/file_error.h"

namespace brisko {

// KVAR, KVPR or KVAP from the source entry; KVLBL for the entered names.
std::string exportFileName(const std::string& sourceEntry);

// The file's text: one CR LF-ended line per included name. A double quote inside a field is
// written twice, so every line keeps its nine fields.
std::string exportText(const std::vector<LabelNameRec>& names);

// Replaces `path` with the export (atomically).
FileError WriteExportFile(const std::string& path, const std::vector<LabelNameRec>& names);

}  // namespace brisko
