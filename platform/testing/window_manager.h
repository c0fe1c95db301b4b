#pragma once
// A light window manager (openbox) on a test's own X server, so that windows are framed, placed,
// focused and maximised as on a desktop. Stopped with the test. It binds no key and no click
// inside a window: input meant for a program goes straight to it, in the order it was given,
// rather than through the manager's grab and replay.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <string>

#include "platform/testing/program_run.h"
#include "platform/testing/temp_folder.h"

namespace brisko::testing {

class WindowManager {
 public:
  // Starts the manager on `display` (":N") and waits until it manages the screen; running()
  // tells whether it does.
  explicit WindowManager(const std::string& display) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (display.empty() || openbox.isEmpty() || xprop.isEmpty()) return;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display));
    manager_.setProcessEnvironment(env);
    manager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    config_.write("rc.xml", kConfig);
    manager_.start(openbox, {"--sm-disable", "--config-file", QString::fromStdString(config_.file("rc.xml"))});
    if (!manager_.waitForStarted(30000)) return;
    // A manager that has taken the screen names its check window on the root window.
    running_ = waitFor([&] {
      if (manager_.state() != QProcess::Running) return true;
      QProcess probe;
      probe.setProcessEnvironment(env);
      probe.start(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"});
      probe.waitForFinished(30000);
      return probe.readAllStandardOutput().contains("window id");
    }) && manager_.state() == QProcess::Running;
  }
  ~WindowManager() {
    manager_.terminate();
    if (!manager_.waitForFinished(10000)) manager_.kill();
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool running() const { return running_; }

 private:
  // New windows take the focus; the frame's title bar and buttons work as on a desktop.
  static constexpr const char* kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <keyboard></keyboard>
  <mouse>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Maximize">
      <mousebind button="Left" action="Click"><action name="ToggleMaximize"/></mousebind>
    </context>
    <context name="Iconify">
      <mousebind button="Left" action="Click"><action name="Iconify"/></mousebind>
    </context>
    <context name="Close">
      <mousebind button="Left" action="Click"><action name="Close"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

  TempFolder config_;
  QProcess manager_;
  bool running_ = false;
};

}  // namespace brisko::testing
