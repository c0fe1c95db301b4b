/*
 * Builds the texts shown for a selected folder: company names cut from fixed positions at the
 * heads of the configuration files, and the label of the last backup. A missing or short file
 * leads to empty text, not to an error.
 */
#include "utilities/menu/company_panel.h"

#include "library/backup/backup_note.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"
#include "runtime/val.h"
#include "utilities/menu/file_head.h"

namespace brisko::menu {

namespace {

// A damaged head may hold control characters; they are shown as blanks.
std::string nameText(std::string_view bytes) {
  std::string text(bytes);
  for (char& c : text) {
    // Without the cast, where char is signed, an accented letter such as 0xE9 would be negative
    // and turn into a blank.
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return trimText(text);
}

struct Head {
  bool present = false;
  std::string bytes;
};

Head configHead(const std::string& folder, const char* name, std::size_t count) {
  const std::optional<std::string> bytes = readFileHead(findDataFile(folder, name), count);
  return bytes ? Head{true, *bytes} : Head{};
}

std::string part(const std::string& bytes, std::size_t from, std::size_t count) {
  // The test keeps substr from throwing on a short head: 40 bytes of KVAP.CFG give a full first
  // line and 8 characters of the second.
  return from < bytes.size() ? nameText(std::string_view(bytes).substr(from, count)) : std::string();
}

// The outer trim removes the joining blank when either part is empty.
std::string joined(const std::string& a, const std::string& b) { return trimText(a + " " + b); }

}  // namespace

CompanyNames readCompanyNames(const std::string& folder) {
  CompanyNames names;
  names[0] = part(configHead(folder, "KVGL.CFG", 32).bytes, 0, 32);
  // No bytes are needed, only the fact that the file opens, so an empty KVBUDGET.CFG counts as
  // present.
  if (configHead(folder, "KVBUDGET.CFG", 0).present) names[1] = names[0];
  const Head payables = configHead(folder, "KVAP.CFG", 64);
  names[2] = joined(part(payables.bytes, 0, 32), part(payables.bytes, 32, 32));
  const Head payroll = configHead(folder, "KVPR.CFG", 64);
  const std::string line1 = part(payroll.bytes, 0, 32);
  names[3] = line1.empty() ? part(payroll.bytes, 32, 32) : line1;
  names[4] = part(configHead(folder, "KVAR.CFG", 40).bytes, 0, 40);
  return names;
}

std::string backupDateLabel(const std::string& answer, const std::string& dateFmt) {
  const std::string shown = backup::shownBackupDate(answer, dateFmt);
  const bool isDate = shown > "!" && val(shown) > 0;
  return "Last Backup Date: " + (isDate ? shown : std::string("UNKNOWN"));
}

}  // namespace brisko::menu
