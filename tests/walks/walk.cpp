/*
 * Runs a program on an X display of its own, sends it keys and clicks through the X test
 * extension, and reads what it shows from a probe file. The queries look only at probe_, the
 * parsed copy of that file, which is replaced by a successful sync(). Each input method sends its
 * event and then syncs, so a query made afterwards sees the state the event led to. The
 * constructor may stop early and set unavailable_, which has to be checked before start(), and
 * start() comes before any input. Failing steps return false, mostly with the reason in problem_.
 */
#include "tests/walks/walk.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "platform/testing/screenshot.h"

namespace brisko::walks {
namespace {

namespace fs = std::filesystem;

// Only stops a hung run: a program pinned to a busy core may take many seconds over a step.
constexpr int kAnswerMs = 60000;

// Splits on real tabs and undoes the backslash escapes, so a tab or line break inside a text does
// not end its field. Empty fields are kept, since callers find values by position: "a", two tabs
// and "b" give three fields. A backslash at the very end of the line stands for itself.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\t') {
      out.push_back(field);
      field.clear();
    } else if (line[i] == '\\' && i + 1 < line.size()) {
      const char c = line[++i];
      field += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      field += line[i];
    }
  }
  out.push_back(field);
  return out;
}

// "&File" and "File" are one caption.
std::string plain(const std::string& caption) {
  std::string out;
  for (char c : caption) {
    if (c != '&') out += c;
  }
  // A menu text can carry its shortcut after a tab; "&Save", a tab and "Ctrl+S" come out as
  // "Save".
  const std::size_t tab = out.find('\t');
  return tab == std::string::npos ? out : out.substr(0, tab);
}

// Matches whole segments only: "VndFrm/CmdSave" ends with "CmdSave", while "VndFrm/OldCmdSave"
// does not.
bool endsWithSegment(const std::string& path, const std::string& name) {
  return path == name || (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                          path[path.size() - name.size() - 1] == '/');
}

// The slashes added at both ends let the first and last segments match in the same way as those in
// the middle.
bool hasSegment(const std::string& path, const std::string& name) {
  return ("/" + path + "/").find("/" + name + "/") != std::string::npos;
}

// An empty field counts as 0; text that does not start with a number makes std::stoi throw.
int toInt(const std::string& s) { return s.empty() ? 0 : std::stoi(s); }

// A control of `screen` named `control`: the path ends with the control, the screen above it.
bool names(const std::string& path, const std::string& screen, const std::string& control) {
  if (!endsWithSegment(path, control)) return false;
  // The control's own segment is cut off first, so a path "PRC" is not taken for a control "PRC"
  // on a screen "PRC".
  const std::string above = path.substr(0, path.size() - control.size());
  return hasSegment(above, screen);
}

// A widget's or menu entry's line: path, place, enabled and text.
Shown placed(const std::vector<std::string>& f) {
  // Reads up to f[7], so callers must have checked for at least eight fields.
  Shown s;
  s.path = f[1];
  s.x = toInt(f[2]);
  s.y = toInt(f[3]);
  s.width = toInt(f[4]);
  s.height = toInt(f[5]);
  s.enabled = f[6] == "1";
  s.text = f[7];
  return s;
}

}  // namespace

Walk::Walk(const std::string& program) : run_(program) {
  // The window manager and the input connection both need the display, hence this order. An early
  // return leaves the later pointers null, so nothing but unavailable() should be relied on then.
  x_ = std::make_unique<testing::XvfbDisplay>();
  if (x_->display().empty()) {
    unavailable_ = "no Xvfb to run on";
    return;
  }
  manager_ = std::make_unique<testing::WindowManager>(x_->display());
  if (!manager_->running()) {
    unavailable_ = "no window manager (openbox) to run under";
    return;
  }
  input_ = std::make_unique<XInput>(x_->display());
  if (!input_->connected()) {
    unavailable_ = "no X test extension to type with";
    return;
  }
  // The atom's number is handed to the program below, so that both sides mean the same window
  // property.
  pingAtom_ = input_->atom("_BRISKO_WALK_PING");
  probeFile_ = (run_.root() / "probe.txt").string();
  // A home inside the run's folder keeps the user's own settings out of the walk.
  const fs::path home = run_.root() / "home";
  fs::create_directories(home);
  run_.setEnv("QT_QPA_PLATFORM", "xcb");
  run_.setEnv("DISPLAY", x_->display());
  run_.setEnv("HOME", home.string());
  run_.setEnv("XDG_DATA_HOME", (home / ".local" / "share").string());
  run_.setEnv("XDG_CONFIG_HOME", (home / ".config").string());
  run_.setEnv("XDG_CACHE_HOME", (home / ".cache").string());
  run_.setEnv("BRISKO_WALK_PROBE", probeFile_);
  run_.setEnv("BRISKO_WALK_PING_ATOM", std::to_string(pingAtom_));
}

Walk::~Walk() {
  // The members, the display among them, are destroyed after this body, so the program is stopped
  // while its display still exists.
  if (program_.state() != QProcess::NotRunning) {
    program_.kill();
    program_.waitForFinished(10000);
  }
}

bool Walk::start() {
  if (!run_.start(program_, "", "walk")) {
    problem_ = "the program did not start";
    return false;
  }
  const long pid = static_cast<long>(program_.processId());
  // The wait also ends when the program dies, so a crash at startup does not cost the whole
  // minute; the second running() tells that case from a window coming up.
  if (!testing::waitFor([&] { return !running() || !input_->windowsOf(pid).empty(); }, kAnswerMs) || !running()) {
    problem_ = "no window came up";
    return false;
  }
  // Keys go to the window the manager has given the keyboard to.
  return waitUntil([&] {
    for (const auto& f : probe_) {
      if (f.size() >= 2 && f[0] == "active" && !f[1].empty()) return true;
    }
    return false;
  });
}

int Walk::waitForExit() {
  // -1 stands for both a program still running after the wait and one that crashed.
  if (!program_.waitForFinished(kAnswerMs)) return -1;
  return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

bool Walk::sync() {
  const long pid = static_cast<long>(program_.processId());
  // The numbers only rise, so an answer to an earlier ping cannot pass for this one. One window is
  // enough to carry the ping; the loop goes on to the next if setting the property fails.
  const long ping = ++pings_;
  bool sent = false;
  for (std::uint32_t w : input_->windowsOf(pid)) {
    if (input_->setProperty(w, pingAtom_, ping)) {
      sent = true;
      break;
    }
  }
  if (!sent) {
    problem_ = running() ? "the program shows no window to ping" : "the program has ended";
    return false;
  }
  const bool answered = testing::waitFor(
      [&] {
        // A program that has ended or closed its windows will not answer, so the wait stops here
        // and the check after it sorts out which it was.
        if (!running() || input_->windowsOf(pid).empty()) return true;
        std::string text = testing::readFile(probeFile_);
        const std::size_t end = text.find('\n');
        // Until the first line is complete and is a ping line, keep waiting. From "ping", a tab
        // and "12", the newline is at 7 and the two characters from 5 give 12.
        if (end == std::string::npos || text.compare(0, 5, "ping\t") != 0) return false;
        return std::stol(text.substr(5, end - 5)) >= ping;
      },
      kAnswerMs);
  // On failure probe_ keeps the state of the last good sync. menu() counts on false here to notice
  // a pick that closed the program.
  if (!answered || !running() || input_->windowsOf(pid).empty()) {
    problem_ = !running() ? "the program has ended"
               : answered ? "the program has closed its windows"
                          : "the program did not answer in time";
    return false;
  }
  readProbe();
  return true;
}

void Walk::readProbe() {
  probe_.clear();
  std::istringstream in(testing::readFile(probeFile_));
  for (std::string line; std::getline(in, line);) probe_.push_back(splitTabs(line));
}

bool Walk::waitUntil(const std::function<bool()>& ready, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (true) {
    // Syncing before ready() means the condition is judged on fresh data, and at least once even
    // if ms is 0. The limit is looked at only between rounds, so one slow sync can run past it.
    if (!sync()) return false;
    if (ready()) return true;
    if (std::chrono::steady_clock::now() > end) {
      problem_ = "the awaited state never came";
      return false;
    }
    // The program is idle and not there yet: what it waits for (a timer, a file) comes later.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::optional<Shown> Walk::control(const std::string& screen, const std::string& name) const {
  for (const auto& f : probe_) {
    // The first match in the probe's order wins. Ten fields are needed because the selection
    // follows the eight that placed() reads.
    if (f.size() < 10 || f[0] != "widget" || !names(f[1], screen, name)) continue;
    Shown s = placed(f);
    s.selStart = toInt(f[8]);
    s.selLength = toInt(f[9]);
    return s;
  }
  return std::nullopt;
}

std::vector<Shown> Walk::items(const std::string& screen, const std::string& list) const {
  std::vector<Shown> out;
  for (const auto& f : probe_) {
    if (f.size() < 9 || f[0] != "item" || !names(f[1], screen, list)) continue;
    // An item's line has its index at f[2], which moves the place one field on from a widget's, so
    // placed() does not fit. It has no enabled field either.
    Shown s;
    s.path = f[1];
    s.index = toInt(f[2]);
    s.x = toInt(f[3]);
    s.y = toInt(f[4]);
    s.width = toInt(f[5]);
    s.height = toInt(f[6]);
    s.selected = f[7] == "1";
    s.text = f[8];
    s.enabled = true;
    out.push_back(s);
  }
  return out;
}

std::optional<Shown> Walk::item(const std::string& screen, const std::string& list, const std::string& text) const {
  for (const Shown& s : items(screen, list)) {
    if (s.text == text) return s;
  }
  return std::nullopt;
}

std::string Walk::focus() const {
  for (const auto& f : probe_) {
    if (f.size() >= 2 && f[0] == "focus") return f[1];
  }
  return {};
}

bool Walk::focusOn(const std::string& screen, const std::string& name) const { return names(focus(), screen, name); }

std::optional<Shown> Walk::action(const std::string& caption) const {
  // An open menu's entries come after the menu bar's: the last match is the one in front.
  std::optional<Shown> found;
  for (const auto& f : probe_) {
    if (f.size() >= 8 && f[0] == "action" && plain(f[7]) == plain(caption)) found = placed(f);
  }
  return found;
}

std::vector<std::string> Walk::covered(const std::string& screen) const {
  static const std::set<std::string> kClickable = {"QPushButton", "QListWidget", "QLineEdit", "QCheckBox",
                                                   "QRadioButton", "QComboBox", "QScrollBar", "QPlainTextEdit"};
  const auto inside = [](const std::string& path, const std::string& outer) {
    // The slash after the prefix is required, so "Frm/Txt2" is not inside "Frm/Txt".
    return path.size() > outer.size() && path.compare(0, outer.size(), outer) == 0 && path[outer.size()] == '/';
  };
  std::vector<std::string> out;
  for (std::size_t i = 0; i < probe_.size(); ++i) {
    const auto& f = probe_[i];
    if (f.size() < 11 || f[0] != "widget" || !hasSegment(f[1], screen) || !kClickable.count(f[10])) continue;
    // Only the middle is tested, as that is where click() lands: a button at x 10 and 20 wide is
    // tested at x 20.
    const int x = toInt(f[2]) + toInt(f[4]) / 2;
    const int y = toInt(f[3]) + toInt(f[5]) / 2;
    // The last widget over the middle, in stacking order, is the one a click reaches.
    for (std::size_t j = probe_.size(); j-- > i + 1;) {
      // The button's own children are passed over, as they are part of it. The right and lower
      // edges are exclusive: a widget at 15 and 10 wide covers 15 to 24. One cover is reported for
      // each widget.
      const auto& g = probe_[j];
      if (g.size() < 11 || g[0] != "widget" || inside(g[1], f[1])) continue;
      if (x >= toInt(g[2]) && x < toInt(g[2]) + toInt(g[4]) && y >= toInt(g[3]) && y < toInt(g[3]) + toInt(g[5])) {
        out.push_back(f[1] + " under " + g[1]);
        break;
      }
    }
  }
  return out;
}

bool Walk::showing(const std::string& screen) const {
  for (const auto& f : probe_) {
    if (f.size() >= 2 && f[0] == "widget" && hasSegment(f[1], screen)) return true;
  }
  return false;
}

bool Walk::key(const std::string& name, unsigned modifiers) {
  input_->key(name, modifiers);
  return sync();
}

bool Walk::type(const std::string& text) {
  for (char c : text) {
    input_->character(c);
    // Each character is answered before the next is sent, so a focus change it causes has been
    // handled first. On failure the rest of the text is not typed.
    if (!sync()) return false;
  }
  return true;
}

bool Walk::clickPoint(int x, int y, int button, unsigned modifiers) {
  input_->click(x, y, button, modifiers);
  return sync();
}

bool Walk::click(const std::string& screen, const std::string& name, int button, unsigned modifiers) {
  // The place comes from the last sync, not from a new look at the screen.
  const std::optional<Shown> c = control(screen, name);
  if (!c) {
    problem_ = "no " + name + " on " + screen + " to click";
    return false;
  }
  return clickPoint(c->x + c->width / 2, c->y + c->height / 2, button, modifiers);
}

bool Walk::clickAt(const std::string& screen, const std::string& name, int dx, int dy, int button) {
  const std::optional<Shown> c = control(screen, name);
  if (!c) {
    problem_ = "no " + name + " on " + screen + " to click";
    return false;
  }
  // The offset counts from the control's top left corner.
  return clickPoint(c->x + dx, c->y + dy, button, kNoModifier);
}

bool Walk::clickItem(const std::string& screen, const std::string& list, const std::string& text, unsigned modifiers) {
  const std::optional<Shown> i = item(screen, list, text);
  if (!i) {
    problem_ = "no item \"" + text + "\" of " + list + " on view";
    return false;
  }
  return clickPoint(i->x + i->width / 2, i->y + i->height / 2, 1, modifiers);
}

bool Walk::menu(const std::string& path) {
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string caption = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    std::optional<Shown> a;
    // An entry may appear only once the pick before it has opened its menu, so each caption is
    // waited for. "File/Save and Exit" waits for "File", clicks it, then does the same for "Save
    // and Exit".
    if (!waitUntil([&] { return (a = action(caption)) && a->enabled; })) {
      problem_ = "no menu entry \"" + caption + "\"";
      return false;
    }
    // The last pick may end the program ("Save and Exit").
    if (!clickPoint(a->x + a->width / 2, a->y + a->height / 2, 1, kNoModifier)) {
      // A failed sync is a success only after the last caption, and only if the program has ended
      // or has no windows left.
      return slash == std::string::npos &&
             (!running() || input_->windowsOf(static_cast<long>(program_.processId())).empty());
    }
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return true;
}

bool Walk::answer(const std::string& caption) {
  std::optional<Shown> button;
  const bool shown = waitUntil([&] {
    for (const auto& f : probe_) {
      if (f.size() >= 10 && f[0] == "widget" && hasSegment(f[1], "MessageBox") && plain(f[7]) == plain(caption)) {
        // The button is found by its caption, then looked up again by the last segment of its path
        // to get its place.
        button = control("MessageBox", f[1].substr(f[1].rfind('/') + 1));
        return button.has_value();
      }
    }
    return false;
  });
  if (!shown) {
    problem_ = "no message box with \"" + caption + "\"";
    return false;
  }
  return clickPoint(button->x + button->width / 2, button->y + button->height / 2, 1, kNoModifier);
}

bool Walk::answerAll() {
  // Return is pressed again for as long as a box shows, since closing one may bring up another.
  // The first look uses the last sync's state, so a box that appears later is not waited for.
  while (showing("MessageBox")) {
    if (!key("Return")) return false;
  }
  return true;
}

bool Walk::screenshot(const std::string& name) {
  return testing::takeScreenshot(x_->display(), (run_.root() / (name + ".png")).string());
}

}  // namespace brisko::walks
