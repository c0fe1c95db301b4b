// The suite's message box: a modal dialog with a numbered set of captioned buttons.
// Button 1 of a set returns 1, button 2 returns 0, button 3 returns 2.
#pragma once

#include <string>

class QWidget;

// Shows `text` with button set `set`; `size` picks the box height, `focusButton` the default
// button (0 = button 2). An empty title is written back as "Brisko Accounting".
// Set 4 is modeless: it returns 0 at once and stays up until MBCLOSEMSGBOX.
int MBSHOWMSGBOX(std::string& text, int set, int size, int focusButton, int beep, int unused,
                 QWidget* owner, std::string& title);
void MBCLOSEMSGBOX();

// The library's own notices: button set 3 ("&Continue"), title "Brisko Accounting".
void MBPLAINMSG(const std::string& text);
