/*
 * Decides where the per-machine files live and fills that folder when it is not the program
 * folder. machineFolder gathers the system's paths and the write permission; chooseMachineFolder
 * decides and copies, asking shipsBesidePrograms about each entry.
 */
#include "shell/machine_folder.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "library/paths/path_text.h"
#include "platform/system/special_folders.h"

namespace brisko::shell {

namespace fs = std::filesystem;

namespace {

bool shipsBesidePrograms(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return false;
  const fs::perms p = entry.status(ec).permissions();
  if ((p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none)
    return false;  // the programs themselves
  // "libx.so" is caught by its extension; "libx.so.1" has the extension ".1" and is caught by the
  // ".so." in its name.
  return entry.path().extension() != ".so" && entry.path().filename().string().find(".so.") == std::string::npos;
}

}  // namespace

std::string chooseMachineFolder(const std::string& programFolder, const std::string& userFolder,
                                bool programFolderWritable) {
  if (programFolderWritable) return programFolder;
  std::error_code ec;
  fs::create_directories(userFolder, ec);
  for (const auto& entry : fs::directory_iterator(programFolder, ec)) {
    if (!shipsBesidePrograms(entry)) continue;
    const fs::path target = fs::path(userFolder) / entry.path().filename();
    // A copy that fails only sets ec, and the loop goes on to the next file.
    if (!fs::exists(target, ec)) fs::copy_file(entry.path(), target, ec);
  }
  return userFolder;
}

std::string machineFolder() {
  const std::string program = system::programFolder();
  return VALIDPATH(chooseMachineFolder(program, system::userDataFolder(),
                                       ::access(program.c_str(), W_OK) == 0));
}

}  // namespace brisko::shell
