/*
 * Decides whether a client's name can become a folder, and makes that folder. checkClientFolder
 * tests the name, then looks for the program's configuration file, and only then creates the
 * folder, so a refused name or a used folder leaves the disk unchanged. NEWCLIENTFOLDER turns its
 * outcome into a message or true.
 */
#include "library/shortcuts/client_folder.h"

#include <filesystem>

#include "library/dialogs/message_box.h"
#include "library/paths/path_text.h"
#include "runtime/cp1252.h"
#include "runtime/data_file_name.h"

namespace {

// The parameter is unsigned because plain char may be signed: 0xE9 would then be negative and be
// refused as below 0x20.
bool refused(unsigned char c) {
  static const std::string kRefused = "\\/:*?<>|";
  // The five bytes Windows-1252 leaves undefined read as control characters too.
  return c < 0x20 || c == 0x7f || c == 0x81 || c == 0x8d || c == 0x8f || c == 0x90 || c == 0x9d ||
         kRefused.find(static_cast<char>(c)) != std::string::npos;
}

}  // namespace

bool isUsableClientName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    if (refused(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string clientFolderPath(const std::string& baseFolder, const std::string& name) {
  return VALIDPATH(VALIDPATH(baseFolder) + brisko::cp1252ToUtf8(name));
}

ClientFolderCheck checkClientFolder(const std::string& baseFolder, const std::string& name,
                                    const std::string& exeStem) {
  if (!isUsableClientName(name)) return ClientFolderCheck::InvalidName;
  const std::string folder = clientFolderPath(baseFolder, name);
  std::error_code ec;
  // With the error code given, a folder that does not exist yet yields false instead of an
  // exception.
  if (std::filesystem::is_regular_file(brisko::findDataFile(folder, exeStem + ".CFG"), ec)) {
    return ClientFolderCheck::AlreadyUsed;
  }
  // The return value is not used, since it is false for an existing folder too; the is_directory
  // test decides. Only one level is made, so a missing base folder ends in CannotCreate.
  std::filesystem::create_directory(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) return ClientFolderCheck::CannotCreate;
  return ClientFolderCheck::Ready;
}

bool NEWCLIENTFOLDER(const std::string& baseFolder, const std::string& name, const std::string& exeStem) {
  switch (checkClientFolder(baseFolder, name, exeStem)) {
    case ClientFolderCheck::Ready: return true;
    case ClientFolderCheck::InvalidName: MBPLAINMSG("Invalid Path"); break;
    case ClientFolderCheck::AlreadyUsed: MBPLAINMSG("Path has already been used for " + exeStem); break;
    case ClientFolderCheck::CannotCreate: MBPLAINMSG("Error creating the new path"); break;
  }
  return false;
}
