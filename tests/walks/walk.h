// A walk: one built program of the suite on an X server and a window manager of its own (so
// that walks run side by side), on the xcb platform with its own home, program and data folders,
// driven only by X input as a person drives it. It never waits a fixed time: after every key
// and click it pings the program (a property change on its window, see
// platform/dialogs/walk_probe.h) and waits for the answer, which comes once the program has
// handled everything before it; the answer also tells where the controls are, what has the
// focus and what the boxes and lists show. What the program stored is read from its files.
#pragma once

#include <QtCore/QProcess>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/program_run.h"
#include "platform/testing/window_manager.h"
#include "platform/testing/xvfb_display.h"
#include "tests/walks/x_input.h"

namespace brisko::walks {

// A control as the program last showed it.
struct Shown {
  std::string path;  // "OpenFrm/VndFrm/DefAcctTxt"
  int x = 0, y = 0, width = 0, height = 0;
  bool enabled = false;
  std::string text;
  int selStart = 0, selLength = 0;  // of a text box; the caret when nothing is selected
  int index = -1;                    // of a list item
  bool selected = false;             // of a list item
};

class Walk {
 public:
  // `program` is the executable's name, e.g. "KVAP".
  explicit Walk(const std::string& program);
  ~Walk();
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  // Why the walk cannot run here (no Xvfb, window manager or XTest); empty when it can.
  const std::string& unavailable() const { return unavailable_; }
  testing::ProgramRun& files() { return run_; }
  const std::string& data() const { return run_.data(); }

  // Starts the program on the data folder and waits until its first window is up and idle.
  bool start();
  // Waits for the program's end (after the walk has chosen to end it); its exit code, -1 when
  // it does not end.
  int waitForExit();
  bool running() const { return program_.state() == QProcess::Running; }

  // Pings the program and waits for its answer: false when it is gone or hung.
  bool sync();
  // Syncs until `ready` holds for what the program shows; false when it never does.
  bool waitUntil(const std::function<bool()>& ready, int ms = 60000);

  // What the program shows: the control `control` on the screen `screen` (a window or a
  // screen inside one, by object name), the items of a list, the focus.
  std::optional<Shown> control(const std::string& screen, const std::string& control) const;
  std::vector<Shown> items(const std::string& screen, const std::string& list) const;
  std::optional<Shown> item(const std::string& screen, const std::string& list, const std::string& text) const;
  // The path of the widget with the focus.
  std::string focus() const;
  bool focusOn(const std::string& screen, const std::string& control) const;
  // A menu bar entry or an open menu's entry by its caption ("&File" or "File").
  std::optional<Shown> action(const std::string& caption) const;
  // The controls of `screen` a click cannot reach: another widget, not inside the control, lies
  // over its middle (a frame loaded after the list it frames, say). Each as "control under other".
  std::vector<std::string> covered(const std::string& screen) const;
  // Whether a window or screen of that name is on view.
  bool showing(const std::string& screen) const;

  // Input, each followed by a sync.
  bool key(const std::string& name, unsigned modifiers = kNoModifier);
  // Key by key, with a sync after each, as a person types.
  bool type(const std::string& text);
  // A click at the middle of a control, or at `dx`, `dy` pixels from its top left corner.
  bool click(const std::string& screen, const std::string& control, int button = 1,
             unsigned modifiers = kNoModifier);
  bool clickAt(const std::string& screen, const std::string& control, int dx, int dy, int button = 1);
  bool clickItem(const std::string& screen, const std::string& list, const std::string& text,
                 unsigned modifiers = kNoModifier);
  // Opens the menus along "File/Save and Exit" with the mouse and picks the last.
  bool menu(const std::string& path);

  // Presses the button of that caption ("Continue" or "&Continue") on the message box on view,
  // once one shows.
  bool answer(const std::string& caption);
  // Presses Enter on every message box that shows until the program stands idle without one:
  // for the notes a program may give at its start. What they said is in the dialog log.
  bool answerAll();

  // The dialog log so far.
  std::string dialogLog() const { return run_.logText("walk"); }
  // The whole screen as a PNG in the walk's folder (kept in BRISKO_E2E_KEEP when set).
  bool screenshot(const std::string& name);
  // What the program showed at the last sync, as the probe wrote it: for a failure message.
  std::string shownText() const { return testing::readFile(probeFile_); }
  // What went wrong last, for a test's failure message.
  std::string lastProblem() const { return problem_; }

 private:
  bool clickPoint(int x, int y, int button, unsigned modifiers);
  void readProbe();

  std::unique_ptr<testing::XvfbDisplay> x_;
  std::unique_ptr<testing::WindowManager> manager_;
  std::unique_ptr<XInput> input_;
  testing::ProgramRun run_;
  QProcess program_;
  std::string unavailable_;
  std::string probeFile_;
  std::uint32_t pingAtom_ = 0;
  long pings_ = 0;
  std::vector<std::vector<std::string>> probe_;  // the last answer's lines, split at tabs
  std::string problem_;
};

}  // namespace brisko::walks
