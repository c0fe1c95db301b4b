// What the payables screens share in laying themselves out and in leaving: controls put into
// their frames, the scaling when the main window is maximised, and the close command that
// shows the background screen instead.
#pragma once

#include <string>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/text_box.h"

namespace brisko::payables {

// Moves a control (made on the screen, so that its array keeps its one name) into a frame.
void putInto(forms::Control& control, forms::Frame& frame);

// The next element of `labels` at the given place, in `frame` when one is given.
forms::Label& addLabel(forms::ControlArray<forms::Label>& labels, forms::Frame* frame, const std::string& caption,
                       int left, int top, int width);
// A one-line box of `maxLength` characters at the given place, in `frame` when one is given.
void placeBox(forms::TextBox& box, forms::Frame* frame, int left, int top, int width, int maxLength);

// A screen of `width` twips at the top of the main window's work area, centred; maximised, it
// is scaled by its resize handler, else it takes the design height.
void placeScreen(forms::Form& form, int width);
// The resize handler's work once placeScreen has set the width to 0: the controls scaled, the
// screen placed at the scaled size and its pick list `listHeight` high at that scale.
void rescaleScreen(forms::Form& form, forms::ListBox& pickList, int listHeight);
// Closed by the user, a screen gives way to the background screen, which leaves it.
void closeToBackground(int& cancel, int unloadMode);

// A pick-list entry's account: its first four characters.
inline std::string accountOfEntry(const std::string& entry) { return entry.substr(0, 4); }

}  // namespace brisko::payables
