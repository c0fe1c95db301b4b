#include "payroll/screens/screen_common.h"

#include <QtWidgets/QApplication>

#include "platform/forms/form.h"
#include "platform/forms/menu_item.h"
#include "shell/entry_helpers.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

void NavigateOnPlusOrEsc(int& keyAscii) {
  if (keyAscii == '+') {
    keyAscii = 0;
    shell::SendNavKey("TAB");
  } else if (keyAscii == 27) {
    keyAscii = 0;
    shell::SendNavKey("SHIFTTAB");
  }
}

void CloseToBackground(int& cancel, int unloadMode) {
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

void BeepWhileBusyElse(const std::function<void()>& command) {
  if (shell::shellGlobals().IsBusy) {
    QApplication::beep();
  } else if (command) {
    command();
  }
}

void EnableMenuItem(const std::string& name, bool enabled) {
  if (!shell::mainWindowExists()) return;
  if (forms::MenuItem* item = shell::mainWindow().FindMenu(name)) item->SetEnabled(enabled);
}

}  // namespace brisko::payroll
