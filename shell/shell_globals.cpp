#include "shell/shell_globals.h"

namespace brisko::shell {

ShellGlobals& shellGlobals() {
  // Never destroyed: screens and hooks may still reach it while the process ends.
  static ShellGlobals* globals = new ShellGlobals;
  return *globals;
}

const ProgramParams& params() { return *shellGlobals().Params; }

}  // namespace brisko::shell
