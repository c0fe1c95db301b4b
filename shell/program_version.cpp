#include "shell/program_version.h"

#include "shell/shell_globals.h"

namespace brisko::shell {

ProgramVersion programVersion() {
  return {params().title, BRISKO_VERSION_MAJOR, BRISKO_VERSION_MINOR, BRISKO_REVISION};
}

std::string versionText(const ProgramVersion& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor);
}

}  // namespace brisko::shell
