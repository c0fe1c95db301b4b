// What the payables screens share in laying themselves out and in leaving: controls put into
// their frames, their design size, and the close command that shows the background screen
// instead. The shell places and scales them in the main window.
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

// A work screen's design size: `width` twips and the work area's design height.
void designSize(forms::Form& form, int width);
// Closed by the user, a screen gives way to the background screen, which leaves it.
void closeToBackground(int& cancel, int unloadMode);

// PageUp, PageDown, End, Home, Up and Down: the keys an account box hands to its pick list.
inline bool movesPickList(int keyCode) {
  return (keyCode >= 33 && keyCode <= 36) || keyCode == 38 || keyCode == 40;
}

// A pick-list entry's account: its first four characters.
inline std::string accountOfEntry(const std::string& entry) { return entry.substr(0, 4); }

}  // namespace brisko::payables
