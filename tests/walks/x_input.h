// Input as a person gives it, through the X server's test extension: keys, text and mouse
// buttons on one display, and the windows found there. Every call returns once the server has
// taken the input; whether the program has handled it is the walk's to wait for (see walk.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brisko::walks {

// Held while a key or button is pressed.
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

class XInput {
 public:
  explicit XInput(const std::string& display);
  ~XInput();
  XInput(const XInput&) = delete;
  XInput& operator=(const XInput&) = delete;

  bool connected() const { return display_ != nullptr; }

  // A key by its X name ("Return", "Tab", "Escape", "Down", "F10", "a", "asterisk").
  void key(const std::string& name, unsigned modifiers = kNoModifier);
  // One printable ASCII character, with Shift where the keyboard needs it.
  void character(char c);
  // The pointer to (x, y) on the screen, then a click of button 1 (left), 2 (middle) or 3 (right).
  void click(int x, int y, int button = 1, unsigned modifiers = kNoModifier);

  // The mapped top-level windows that the process `pid` has made.
  std::vector<std::uint32_t> windowsOf(long pid);
  // The title of a window ("" when it has none or is gone).
  std::string title(std::uint32_t window);
  // The window that has the keyboard focus (a program's own window, not the manager's frame).
  std::uint32_t focus();

  // An atom by name, made when missing.
  std::uint32_t atom(const std::string& name);
  // Writes `value` into the property `atom` of `window`; false when the window is gone.
  bool setProperty(std::uint32_t window, std::uint32_t atom, long value);

 private:
  void press(unsigned keycode, bool down);
  void modifiers(unsigned held, bool down);
  void sync();

  struct _XDisplay* display_ = nullptr;
};

}  // namespace brisko::walks
