// The main window's shared procedures: the busy state, one work screen at a time, the
// caption, the reading label, the status bar and the scaling of screens when the main
// window is maximised.
#pragma once

#include <string>

#include "shell/screen_scale.h"

namespace brisko::forms {
class Form;
}

namespace brisko::shell {

class OpenFrm;

// The main window, created (and placed) on first use.
OpenFrm& mainWindow();
bool mainWindowExists();

// Hourglass; File and Help menus, "Check for Update" and the status bar disabled.
void BusyOn();
// Lets pending window messages run, then undoes BusyOn.
void BusyOff();
// Hides the screen on view, reopens the data files and shows `form`, scaled to the window
// (screen_scale.h) unless it is the background or the blank screen.
void ShowScreen(forms::Form& form);
void ShowBlankScreen();
void FocusActiveScreen();
// Every program screen calls it when it loads.
void SetupChildForm(forms::Form& form);
// The title, and " [name]" when the name has non-blank characters.
std::string mainCaptionFor(const std::string& title, const std::string& name);
void SetMainCaption(const std::string& name);
void ShowReadingLabel(bool visible);
void LayoutStatusBar();
// The status text at the left of the status bar.
void SetStatusText(const std::string& text);


// The program's items that start another program: shown for installed programs other
// than this one, with the separator SB3 when any is shown.
void LayoutStartProgItems(const std::string& programFolder);

}  // namespace brisko::shell
