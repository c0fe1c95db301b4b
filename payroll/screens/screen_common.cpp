/*
 * Small helpers that a screen's event handlers hand over to, giving their results back through the
 * integer references they receive. The two date box functions work as a pair over the shell's
 * DatePart: gaining the focus sets it, and a key press passes it to the library's date routines
 * and writes the result back.
 */
#include "payroll/screens/screen_common.h"

#include <QtWidgets/QApplication>

#include "library/entry/entry_keys.h"
#include "platform/forms/form.h"
#include "platform/forms/key_codes.h"
#include "platform/forms/text_box.h"
#include "platform/forms/menu_item.h"
#include "shell/entry_helpers.h"
#include "shell/open_frm.h"
#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {

void NavigateOnPlusOrEsc(int& keyAscii) {
  // Zeroing the key swallows it, so the "+" moves on without being typed into the field.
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

void DateBoxGotFocus(forms::TextBox& box) {
  shell::ShellGlobals& g = shell::shellGlobals();
  if (g.DatePart != 0 && box.SelLength() > 0) return;
  // With DD/MM/YYYY the D is at 0 and part 1 is selected from 0; with MM/DD/YYYY it is at 3, so
  // part 2 from 3; with YY/MM/DD it is at 6, so part 3 from 6.
  const std::size_t d = g.DateFmt.find('D');
  if (d == 0) {
    box.SetSelStart(0);
    g.DatePart = 1;
  } else if (d == 4 || d == 6) {
    box.SetSelStart(6);
    g.DatePart = 3;
  } else {
    box.SetSelStart(3);
    g.DatePart = 2;
  }
  box.SetSelLength(2);
}

void DateBoxKeyDown(forms::TextBox& box, int& keyCode) {
  shell::ShellGlobals& g = shell::shellGlobals();
  std::string text = box.Text();
  int part = g.DatePart;
  if (keyCode == forms::VK_END || keyCode == forms::VK_HOME || keyCode == forms::VK_UP || keyCode == forms::VK_DOWN) {
    SCROLLDATE(keyCode, box.hWnd(), text, part);
  } else if (keyCode == forms::VK_LEFT || keyCode == forms::VK_RIGHT) {
    CHGDATE(keyCode, box.hWnd(), text, part);
  }
  g.DatePart = static_cast<std::int16_t>(part);
}

}  // namespace brisko::payroll
