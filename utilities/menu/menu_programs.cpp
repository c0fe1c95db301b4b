/*
 * Looks up the menu's programs by row number and derives from a program's code its file name, its
 * path on disk and its title text.
 */
#include "utilities/menu/menu_programs.h"

#include <sys/stat.h>

#include "runtime/data_file_name.h"

namespace brisko::menu {

// The pointer leads into the constant table, so it stays valid for the whole run.
const MenuProgram* menuProgram(int n) {
  for (const MenuProgram& p : kMenuPrograms) {
    if (p.n == n) return &p;
  }
  return nullptr;
}

std::string programStem(const MenuProgram& program) { return std::string("KV") + program.code; }

std::optional<std::string> ProgramFileExists(const std::string& programFolder, const MenuProgram& program) {
  const std::string path = findDataFile(programFolder, programStem(program));
  struct stat st{};
  // Links are followed, so a link to a plain file counts as the program.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return path;
}

std::string titleWithVersion(const std::string& title, const std::optional<system::ProgramVersionNumbers>& version) {
  // The minor number is not padded: 7 and 4 give "7.4", 7 and 10 give "7.10".
  if (!version) return title;
  // The major number is written as a signed number is: a blank before it unless negative.
  return title + "\nVersion " + std::to_string(version->major) + "." + std::to_string(version->minor);
}

}  // namespace brisko::menu
