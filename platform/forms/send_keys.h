// Keys the program types itself, as if from the keyboard, into the window that
// has the focus: Enter walking to the next box is a Tab sent this way.
#pragma once

namespace brisko::forms {

// Presses and releases the virtual key with the shift mask held (1 Shift,
// 2 Ctrl, 4 Alt). Nothing happens when no window of the program has the focus.
void sendKey(int virtualKey, int shift = 0);

}  // namespace brisko::forms
