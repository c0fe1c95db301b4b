/*
 * Finds layout files and tells plain-paper layouts from those for pre-printed forms. The file
 * tests use error codes, so a path that cannot be examined counts as missing instead of throwing.
 */
#include "receivables/layout_files.h"

#include <filesystem>

#include "formats/receivables/layout_rec.h"
#include "runtime/bytes.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

// The last record describes the page: a PosY of 0 marks a pre-printed form and leaves headingValue
// untouched.
std::int16_t ReadLayoutSettings(std::int16_t& headingValue, const std::string& path) {
  const std::string name = rtrimText(path);
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return -1;
  bool empty = false;
  {
    const RecordFile file = RecordFile::open(name, LayoutRec::kLength, RecordFile::Mode::ReadOnly);
    if (!file.isOpen()) return -1;
    empty = file.sizeBytes() == 0;
    if (file.count() >= 1) {
      std::uint8_t bytes[LayoutRec::kLength];
      if (file.read(file.count(), Bytes(bytes))) {
        const LayoutRec page = LayoutRec::decode(ConstBytes(bytes));
        if (page.PosY == 0) return 0;
        headingValue = page.PosX;
        return -1;
      }
    }
  }
  // Done after the inner block has closed the file, as an open file may refuse removal. Only a
  // file of zero bytes is deleted.
  if (empty) std::filesystem::remove(name, ec);
  return -1;
}

std::string layoutFilePath(const std::string& configured, const std::string& layoutFolder) {
  const std::string path = rtrimText(configured);
  std::error_code ec;
  if (path.empty() || std::filesystem::is_regular_file(path, ec)) return path;
  // The folder is joined as plain text, so it must end with a separator: "old/a.kvi" with
  // "layouts/" gives "layouts/a.kvi".
  const std::string inFolder = layoutFolder + std::filesystem::path(path).filename().string();
  return std::filesystem::is_regular_file(inFolder, ec) ? inFolder : path;
}

std::string layoutFileErrorText(bool statement) {
  const std::string k = statement ? "statement" : "invoice";
  return "Invalid or missing " + k + " layout file. Select another file on the " + k +
         " configuration screen or reinstall KVAR.";
}

}  // namespace brisko::receivables
