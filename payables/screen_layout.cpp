/*
 * Places controls on the payables screens and turns a user's close into a change of screen. Where
 * a frame is given, the control goes into it before it is moved, so its position counts from the
 * frame's corner.
 */
#include "payables/screen_layout.h"

#include "shell/open_screen.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::payables {

void putInto(forms::Control& control, forms::Frame& frame) {
  control.hWnd()->setParent(frame.hWnd());
  // Qt hides a widget when its parent changes, so this has to follow setParent.
  control.SetVisible(true);
}

forms::Label& addLabel(forms::ControlArray<forms::Label>& labels, forms::Frame* frame, const std::string& caption,
                       int left, int top, int width) {
  forms::Label& label = labels.Load(labels.Count());
  if (frame) putInto(label, *frame);
  // Keeps an ampersand in the caption as a plain character.
  label.SetUseMnemonic(false);
  label.SetCaption(caption);
  label.Move(left, top, width, 255);
  return label;
}

void placeBox(forms::TextBox& box, forms::Frame* frame, int left, int top, int width, int maxLength) {
  if (frame) putInto(box, *frame);
  box.Move(left, top, width, 300);
  box.SetMaxLength(maxLength);
}

void designSize(forms::Form& form, int width) {
  form.Move(form.Left(), form.Top(), width, shell::shellGlobals().DesignScaleHeight);
}

void closeToBackground(int& cancel, int unloadMode) {
  // Other unload modes are left uncancelled.
  if (unloadMode != forms::Form::vbFormControlMenu) return;
  cancel = 1;
  shell::ShowScreen(shell::backgroundScreen());
}

}  // namespace brisko::payables
