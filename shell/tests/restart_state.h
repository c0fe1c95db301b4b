// Tests that restart the program in-process (a change of folder, a restore) leave the
// process as the next test expects it: no background screen loaded, print jobs without a
// printer back in the current folder, the default long date.
#pragma once

#include "library/print/print_state.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell::fixture {

inline void forgetRestart() {
  ShellGlobals& g = shellGlobals();
  if (g.Background) backgroundScreen().Unload();
  if (mainWindowExists()) mainWindow().SetActiveChild(nullptr);
  prn::printState().pdfFolder.clear();
  g.LongDateFmt = ShellGlobals{}.LongDateFmt;
}

}  // namespace brisko::shell::fixture
