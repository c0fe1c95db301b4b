/*
 * Places an empty 600 by 450 form at left -700, clear of the work area, and shares one instance
 * through the shell globals.
 */
#include "shell/blank_frm.h"

#include "shell/open_frm.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

BlankFrm::BlankFrm(QWidget* workArea) : forms::Form("BlankFrm", workArea) {
  Move(-(600 + 100), 0, 600, 450);
}

void BlankFrm::Form_Load() { SetupChildForm(*this); }

BlankFrm& blankScreen() {
  ShellGlobals& g = shellGlobals();
  if (!g.Blank) g.Blank = new BlankFrm(mainWindow().WorkArea());
  return *g.Blank;
}

}  // namespace brisko::shell
