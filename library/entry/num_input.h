// What a key does to an amount field: digits, sign and decimal point are entered
// by the library, other keys are left to the text box. In calc mode digits shift
// in from the right with two implied decimals, as on an adding machine.
#pragma once

#include <string>
#include <string_view>

namespace brisko::entry {

struct NumKeyResult {
  bool taken = false;       // the key code becomes 0
  bool beep = false;
  bool numLockOff = false;  // the clear key: tell the user Num Lock is off
  bool write = false;       // text and caret below go into the field
  std::string text;
  int caret = 0;
  bool focusNext = false;   // a minus ended the entry: focus the next control, no caret
};

// `decimals` 999 is time entry (":" allowed, two places). `state` is the
// adding-machine state kept between keys: 0 shifting in, 1 a point just typed,
// 2 ordinary entry after the point. The field's selection runs from selStart
// for selLength characters.
NumKeyResult numInputKey(std::string_view text, int selStart, int selLength, int keyCode,
                         int decimals, float maxValue, int calcMode, int& state);

}  // namespace brisko::entry
