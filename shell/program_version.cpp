/*
 * Joins the running program's title to its built-in version numbers; the text form leaves out the
 * revision, so 7.4 revision 12 reads "7.4".
 */
#include "shell/program_version.h"

#include "platform/system/version_marker.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

ProgramVersion programVersion() {
  const system::ProgramVersionNumbers built = system::builtVersion();
  return {params().title, built.major, built.minor, built.revision};
}

std::string versionText(const ProgramVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor);
}

}  // namespace brisko::shell
