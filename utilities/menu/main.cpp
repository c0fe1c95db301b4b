// Brisko32, the suite's menu. Started without arguments it lists the remembered data folders;
// a folder named as its one argument heads the list and is selected.
#include <QApplication>

#include <filesystem>
#include <system_error>

#include "library/frame/startup_calls.h"
#include "library/paths/path_text.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/system/special_folders.h"
#include "shell/machine_folder.h"
#include "utilities/menu/menu_window.h"

namespace {

std::string startFolder(int argc, char** argv) {
  if (argc < 2) return {};
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(argv[1], ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) return {};
  return VALIDPATH(folder.lexically_normal().string());
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Message boxes come and go while the window is hidden; only the menu's end ends the program.
  app.setQuitOnLastWindowClosed(false);
  brisko::dialogs::startUiScriptFromEnvironment();
  // Marks the menu as running for the programs; a second menu may still start.
  std::string name = "KVMENU";
  SETMUTEX(name);

  using brisko::menu::MenuWindow;
  MenuWindow window(MenuWindow::Folders{VALIDPATH(brisko::system::programFolder()), brisko::shell::machineFolder(),
                                        startFolder(argc, argv)});
  window.onEnd = [&app] { app.quit(); };
  window.show();
  return app.exec();
}
