/*
 * Joins the key rules to the text boxes: text and selection go to the rule, and its result comes
 * back as new text, selection and key code. The key code becomes 0 when the rule dealt with the
 * key and is otherwise left for the box. A null edit makes these calls do nothing, apart from
 * CHGDATE, which still moves the part, and BADDATECHAR, which has no edit.
 */
#include "library/entry/entry_keys.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "library/dialogs/message_box.h"
#include "library/entry/date_keys.h"
#include "library/entry/num_input.h"
#include "library/frame/date_settings.h"
#include "platform/forms/edit_access.h"

namespace {

// The programs' separator is one character; "/" until SETDATEFMT has run.
char dateSeparator() {
  const std::string& separator = libraryDateSeparator();
  return separator.empty() ? '/' : separator[0];
}

// Part of the library's per-process state: NUMINPUT's adding-machine state.
int& calcState() {
  // One state is shared by the amount fields of the process. In calc mode numInputKey sets it back
  // to 0 when a character other than a point goes into an empty or wholly selected field.
  static int state = 0;
  return state;
}

}  // namespace

void BKSHIGHLIGHT(QWidget* edit) {
  if (!edit) return;
  brisko::forms::setEditSelection(edit, 0, static_cast<int>(brisko::forms::editText(edit).size()));
}

void NUMINPUT(QWidget* edit, int decimals, float maxValue, int calcMode, int& keyCode,
              QWidget* next) {
  if (!edit) return;
  const auto selection = brisko::forms::editSelection(edit);
  const auto result = brisko::entry::numInputKey(brisko::forms::editText(edit), selection.start,
                                                 selection.length, keyCode, decimals, maxValue,
                                                 calcMode, calcState());
  // A refused digit is taken too: it beeps and writes nothing, and the box must not enter it
  // itself.
  if (result.taken) keyCode = 0;
  if (result.numLockOff) MBPLAINMSG("NumLock key is OFF");
  if (result.beep) QApplication::beep();
  if (!result.write) return;
  brisko::forms::setEditText(edit, result.text);
  if (result.focusNext) {
    if (next) next->setFocus(Qt::OtherFocusReason);
  } else {
    brisko::forms::setEditSelection(edit, result.caret, 0);
  }
}

int BADDATECHAR(int& keyAscii) { return brisko::entry::badDateChar(keyAscii, dateSeparator()); }

void CHGDATE(int& keyCode, QWidget* edit, std::string& text, int& part) {
  const auto result = brisko::entry::chgDate(keyCode, text, part, dateSeparator());
  if (!result.acted) return;
  part = result.part;
  if (edit) brisko::forms::setEditSelection(edit, result.selStart, result.selLength);
  keyCode = 0;
}

void SCROLLDATE(int& keyCode, QWidget* edit, std::string& text, int part) {
  if (!edit) return;
  // The selection comes from the edit but the date from text, so the two must hold the same
  // string.
  const auto selection = brisko::forms::editSelection(edit);
  const auto result = brisko::entry::scrollDate(keyCode, text, selection.start, selection.length,
                                                part, libraryDatePattern(), dateSeparator());
  if (!result.acted) return;
  text = result.text;
  brisko::forms::setEditText(edit, text);
  brisko::forms::setEditSelection(edit, result.selStart, result.selLength);
  keyCode = 0;
}
