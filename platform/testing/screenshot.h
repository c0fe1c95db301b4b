#pragma once
// The whole X display as a picture, for a person to look at (BRISKO_E2E_KEEP=<folder> keeps a
// copy). Needs ImageMagick's `import`; without it nothing is taken.

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtGui/QImage>
#include <filesystem>
#include <set>
#include <string>

namespace brisko::testing {

// The screen of `display` saved as the PNG `png`; a null image when it cannot be taken.
inline QImage grabDisplay(const std::string& display, const std::string& png) {
  const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
  if (import.isEmpty() || display.empty()) return {};
  QProcess shot;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display));
  shot.setProcessEnvironment(env);
  shot.start(import, {"-window", "root", QString::fromStdString(png)});
  if (!shot.waitForFinished(60000)) return {};
  if (const QByteArray keep = qgetenv("BRISKO_E2E_KEEP"); !keep.isEmpty()) {
    namespace fs = std::filesystem;
    fs::create_directories(keep.toStdString());
    fs::copy_file(png, fs::path(keep.toStdString()) / fs::path(png).filename(),
                  fs::copy_options::overwrite_existing);
  }
  return QImage(QString::fromStdString(png));
}

// Whether a screenshot shows a window with text rather than a bare screen: more than eight
// colours on a coarse grid.
inline bool showsText(const QImage& shot) {
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 7) {
    for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
  }
  return colours.size() > 8;
}

// As grabDisplay, expecting a window with text on it rather than an empty screen; false when
// no picture could be taken.
inline bool takeScreenshot(const std::string& display, const std::string& png) {
  const QImage image = grabDisplay(display, png);
  if (image.isNull()) return false;
  EXPECT_TRUE(showsText(image)) << png;
  return true;
}

}  // namespace brisko::testing
