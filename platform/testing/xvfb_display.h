#pragma once
// An X server of the test's own, for end-to-end runs that need a real display.

#include "platform/testing/screenshot.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <string>

namespace brisko::testing {

// An X server on a display it picks itself; stopped with the test.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    server_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(10000)) return;
    // The server writes its display number once it takes connections.
    while (!number_.contains('\n') && server_.waitForReadyRead(30000)) number_ += server_.readAllStandardOutput();
    number_ = number_.trimmed();
  }
  ~XvfbDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(10000)) server_.kill();
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;
  // ":N", or "" when no server runs.
  std::string display() const { return number_.isEmpty() ? std::string() : ":" + number_.toStdString(); }

  // The whole screen as a PNG at `png`; a null image when it cannot be taken.
  QImage screenshot(const std::string& png) const { return grabDisplay(display(), png); }

 private:
  QProcess server_;
  QByteArray number_;
};

}  // namespace brisko::testing
