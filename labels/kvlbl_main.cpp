// KVLBL, labels and e-mail to names: the data folder is its one argument, else the current
// folder.
#include <QApplication>
#include <filesystem>
#include <string>

#include "labels/lbl_main_window.h"
#include "labels/lbl_widgets.h"
#include "library/frame/startup_calls.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/system/special_folders.h"
#include "shell/program_start.h"

namespace {

// The library test; the detail of a failure, or "" when the library serves this program.
std::string libraryProblem() { return TESTDLL(74) == 0 ? "Wrong version of BRISKO'S DLL" : ""; }

// Marks the program as running; a second copy is not refused.
void StartupChecks() {
  std::string name = "KVLBL";
  SETMUTEX(name);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  brisko::dialogs::startUiScriptFromEnvironment();
  if (const std::string detail = libraryProblem(); !detail.empty()) {
    brisko::labels::lblMessage(nullptr, "Error:" + detail + "\n\nTo correct this error, reinstall Brisko",
                               brisko::dialogs::SystemIcon::Error);
    return 1;
  }
  StartupChecks();
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);
  while (!commandLine.empty() && commandLine.back() == ' ') commandLine.pop_back();
  std::error_code ec;
  const std::string data =
      brisko::shell::dataFolderFromCommandLine(commandLine, std::filesystem::current_path(ec).string());

  brisko::labels::LabelWindow window({data, brisko::system::programFolder()});
  window.onEnd = [&app] { app.quit(); };
  window.show();
  return app.exec();
}
