// kvautodl: started by an accounting program's "Check for &Update" or the menu's button with
// one argument "<code>,<version>,<client>,<build day>".
#include <QApplication>
#include <QTimer>

#include "library/frame/maker_settings.h"
#include "platform/system/special_folders.h"
#include "utilities/autodl/auto_updater.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The progress window closes midway; the run goes on without it.
  app.setQuitOnLastWindowClosed(false);
  using namespace brisko::autodl;
  AutoUpdater updater(parseUpdaterCommandLine(joinArguments(argc, argv)),
                      updateSettingsFrom(makerSettings()), brisko::system::programFolder());
  int exitCode = 0;
  // From the event loop, so that a UI script is under way before the first message.
  QTimer::singleShot(0, &app, [&] {
    exitCode = updater.WinMain();
    app.quit();
  });
  app.exec();
  return exitCode;
}
