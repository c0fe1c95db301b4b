/*
 * Builds the whole export in memory from the included names, then hands it to one atomic rewrite
 * of the target file.
 */
#include "labels/names_export.h"

#include "runtime/atomic_write.h"

namespace brisko {

namespace {

// A field holding 5" PIPE comes out as "5"" PIPE".
std::string quoted(const std::string& field) {
  std::string out = "\"";
  for (char c : field) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace

std::string exportFileName(const std::string& sourceEntry) {
  const std::string prefix = sourceEntry.substr(0, 4);
  return prefix == "User" ? "KVLBL" : prefix;
}

std::string exportText(const std::vector<LabelNameRec>& names) {
  std::string out;
  for (const LabelNameRec& r : names) {
    if (!r.included()) continue;
    const std::string* fields[] = {&r.Name1, &r.Name2, &r.Street, &r.City, &r.State,
                                   &r.Zip, &r.AddressLine, &r.Memo, &r.SortingCode};
    std::string line;
    for (const std::string* f : fields) {
      // The line is empty only before the first field, since even an empty field adds its two
      // quotes; commas therefore stand between fields and never in front.
      if (!line.empty()) line += ',';
      line += quoted(*f);
    }
    out += line + "\r\n";
  }
  return out;
}

FileError WriteExportFile(const std::string& path, const std::vector<LabelNameRec>& names) {
  const std::string text = exportText(names);
  return atomicRewrite(path, ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace brisko
