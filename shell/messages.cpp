/*
 * Passes the programs' messages to the library's message box in the form it takes; ShowFileError
 * words a file error and goes through ShowMsg.
 */
#include "shell/messages.h"

#include "library/dialogs/message_box.h"
#include "shell/open_frm.h"
#include "shell/screens.h"

namespace brisko::shell {

int ShowMsg(const std::string& text, int buttonSet, int size, int focusButton, bool beep,
            const std::string& title) {
  std::string t = text;
  std::string caption = title;
  // Without a main window the box has no owner.
  QWidget* owner = mainWindowExists() ? &mainWindow() : nullptr;
  return MBSHOWMSGBOX(t, buttonSet, size, focusButton, beep ? -1 : 0, 0, owner, caption);
}

void ShowFileError(const FileError& err) {
  ShowMsg("Error " + std::to_string(err.number()) + "\n" + err.text, 3);
}

}  // namespace brisko::shell
