// The suite's message box: a modal dialog with a numbered set of captioned buttons.
// Button 1 of a set returns 1, button 2 returns 0, button 3 returns 2.
#pragma once

#include <string>

class QWidget;

// Shows `text` with button set `set`; `size` picks the box height, `focusButton` the default
// button (0 = button 2). An empty title is written back as "Brisko Accounting".
// Set 4 is modeless: it returns 0 at once and stays up until MBCLOSEMSGBOX.
// Closing a box with its close command gives 2 for sets 6, 7 and 14 (their "&Abort"), 1 for
// set 17 ("&Continue") and 0 for the others, so a closed box never posts or runs anything.
int MBSHOWMSGBOX(std::string& text, int set, int size, int focusButton, int beep, int unused,
                 QWidget* owner, std::string& title);
// Puts a new text into the modeless box that is up (its progress), without showing it anew.
void MBSETMSGTEXT(const std::string& text);
// Closes the modeless box after a short pause, so it is seen; does nothing when none is up.
void MBCLOSEMSGBOX();

// The library's own notices: button set 3 ("&Continue"), title "Brisko Accounting".
void MBPLAINMSG(const std::string& text);
