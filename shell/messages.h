// Every message of the accounting programs goes through ShowMsg: the library's message
// box over the main window.
#pragma once

#include <string>

#include "runtime/file_error.h"

namespace brisko::shell {

// Button 1 gives 1, button 2 gives 0, button 3 gives 2. An empty title lets the library
// use its own.
int ShowMsg(const std::string& text, int buttonSet, int size = 0, int focusButton = 1, bool beep = false,
            const std::string& title = "");

// "Error " and the number, the system's words on the next line; button set 3.
void ShowFileError(const FileError& err);

}  // namespace brisko::shell
