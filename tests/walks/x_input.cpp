/*
 * Turns key names, characters and clicks into fake events through the XTest extension, and looks
 * up windows over the same connection. All of it shares `display_`, which stays null when the
 * display cannot be opened or lacks XTest, so connected() must hold before any other call. A
 * character becomes a key name, a key becomes presses with its modifiers held around them, and
 * input that is sent ends with a sync.
 */
#include "tests/walks/x_input.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>

namespace brisko::walks {
namespace {

// A window that is gone between the look and the use is no failure of the walk's: it asks again.
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }

Window asWindow(std::uint32_t w) { return static_cast<Window>(w); }

}  // namespace

XInput::XInput(const std::string& display) {
  // The handler holds for the whole process. Xlib's own would end the program on the first error,
  // such as a window closed in the middle of a look.
  XSetErrorHandler(ignoreXErrors);
  display_ = XOpenDisplay(display.c_str());
  int event = 0, error = 0, major = 0, minor = 0;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XInput::~XInput() {
  if (display_) XCloseDisplay(display_);
}

void XInput::sync() { XSync(display_, False); }

void XInput::press(unsigned keycode, bool down) { XTestFakeKeyEvent(display_, keycode, down ? True : False, 0); }

// Each bit moves one left-hand key: kShift | kCtrl (3) moves Control_L, then Shift_L. What goes
// down here must come up by a second call with the same bits, or later input arrives modified.
void XInput::modifiers(unsigned held, bool down) {
  const std::pair<unsigned, const char*> keys[] = {{kCtrl, "Control_L"}, {kAlt, "Alt_L"}, {kShift, "Shift_L"}};
  for (const auto& [bit, name] : keys) {
    if (held & bit) press(XKeysymToKeycode(display_, XStringToKeysym(name)), down);
  }
}

void XInput::key(const std::string& name, unsigned held) {
  const KeySym sym = XStringToKeysym(name.c_str());
  const KeyCode code = XKeysymToKeycode(display_, sym);
  // An unknown name, or a symbol that no key of the layout carries, sends nothing and the caller
  // is not told.
  if (sym == NoSymbol || code == 0) return;
  // A key whose symbol sits on the shifted level needs Shift as a person's finger would.
  if (XkbKeycodeToKeysym(display_, code, 0, 0) != sym && XkbKeycodeToKeysym(display_, code, 0, 1) == sym) {
    held |= kShift;
  }
  modifiers(held, true);
  press(code, true);
  press(code, false);
  modifiers(held, false);
  sync();
}

void XInput::character(char c) {
  switch (c) {
    case ' ': return key("space");
    case '\r':
    case '\n': return key("Return");
    case '\t': return key("Tab");
    case '\x1b': return key("Escape");
    default: break;
  }
  const char name[2] = {c, 0};
  // Printable ASCII has keysyms equal to its codes; XStringToKeysym knows them by name only.
  const KeySym sym = static_cast<unsigned char>(c);
  // For '*' the code 0x2a is also the keysym, whose name "asterisk" is what key() can look up; "*"
  // itself is no keysym name.
  const char* symName = XKeysymToString(sym);
  key(symName ? symName : name);
}

void XInput::click(int x, int y, int button, unsigned held) {
  XTestFakeMotionEvent(display_, -1, x, y, 0);
  modifiers(held, true);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, 0);
  XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, 0);
  modifiers(held, false);
  sync();
}

std::vector<std::uint32_t> XInput::windowsOf(long pid) {
  std::vector<std::uint32_t> found;
  const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
  std::function<void(Window)> walk = [&](Window w) {
    XWindowAttributes a;
    // A window that is gone or not viewable ends this branch, since nothing below an unviewable
    // window can be seen either.
    if (!XGetWindowAttributes(display_, w, &a) || a.map_state != IsViewable) return;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
      // Xlib hands over 32-bit property items as C longs, 8 bytes each on 64-bit Linux, so the
      // value must be read through a long.
      const long owner = count == 1 ? static_cast<long>(*reinterpret_cast<unsigned long*>(data)) : 0;
      XFree(data);
      if (owner == pid) {
        found.push_back(static_cast<std::uint32_t>(w));
        // The search stops at the first match on a branch, so windows nested in a found one are
        // not listed. Going down the tree is needed because window managers put program windows
        // inside frames.
        return;
      }
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &n)) return;
    for (unsigned i = 0; i < n; ++i) walk(children[i]);
    if (children) XFree(children);
  };
  walk(DefaultRootWindow(display_));
  return found;
}

std::string XInput::title(std::uint32_t window) {
  XTextProperty text;
  if (!XGetWMName(display_, asWindow(window), &text) || !text.value) return {};
  std::string out(reinterpret_cast<char*>(text.value), text.nitems);
  XFree(text.value);
  return out;
}

std::uint32_t XInput::focus() {
  Window w = 0;
  int revert = 0;
  // With no window focused the server gives None (0) or PointerRoot (1), not a real window.
  XGetInputFocus(display_, &w, &revert);
  return static_cast<std::uint32_t>(w);
}

std::uint32_t XInput::atom(const std::string& name) {
  return static_cast<std::uint32_t>(XInternAtom(display_, name.c_str(), False));
}

bool XInput::setProperty(std::uint32_t window, std::uint32_t atom, long value) {
  XChangeProperty(display_, asWindow(window), static_cast<Atom>(atom), XA_INTEGER, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
  sync();
  XWindowAttributes a;
  // A failed property change is reported only through the error handler, which drops it, so asking
  // for the attributes is what shows whether the window still exists.
  return XGetWindowAttributes(display_, asWindow(window), &a) != 0;
}

}  // namespace brisko::walks
