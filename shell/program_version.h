// The version information built into each program: its description, and the version and
// revision of the program file's version marker, as the About box, the update check and the
// splash screen show them.
#pragma once

#include <string>

namespace brisko::shell {

struct ProgramVersion {
  std::string description;  // "Brisko General Ledger"
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// This program's; the shell's parameters must be set.
ProgramVersion programVersion();

// "7.4".
std::string versionText(const ProgramVersion& version);

}  // namespace brisko::shell
