#pragma once
// An X server of the test's own, for end-to-end runs that need a real display.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtGui/QImage>
#include <filesystem>
#include <set>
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

  // The whole screen as a picture in `png` (ImageMagick's import); a null image when it cannot
  // be taken. With BRISKO_E2E_KEEP=<folder> a copy goes there, for a person to look at.
  QImage screenshot(const std::string& png) const {
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (import.isEmpty() || display().empty()) return {};
    QProcess shot;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(display()));
    shot.setProcessEnvironment(env);
    shot.start(import, {"-window", "root", QString::fromStdString(png)});
    if (!shot.waitForFinished(60000)) return {};
    if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
      std::filesystem::create_directories(keep.toStdString());
      std::filesystem::copy_file(png, std::filesystem::path(keep.toStdString()) / std::filesystem::path(png).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    return QImage(QString::fromStdString(png));
  }
  // Whether a screenshot shows a window with text rather than a bare screen: more than eight
  // colours on a coarse grid.
  static bool showsText(const QImage& shot) {
    std::set<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7) {
      for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
    }
    return colours.size() > 8;
  }

 private:
  QProcess server_;
  QByteArray number_;
};

}  // namespace brisko::testing
