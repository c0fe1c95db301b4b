// kvpurge: deletes the suite's data files from the folder named as its argument (else the
// current folder) after two questions, and says what it deleted.
#include <QApplication>
#include <QFile>
#include <QTimer>

#include <filesystem>
#include <system_error>

#include "platform/dialogs/system_message_box.h"
#include "platform/system/special_folders.h"
#include "utilities/purge/purge_plan.h"

namespace {

using namespace brisko::dialogs;
using namespace brisko::purge;

QString shown(const std::string& text) { return QFile::decodeName(QByteArray::fromStdString(text)); }

int ask(const std::string& text, SystemButtons buttons, SystemIcon icon, int defaultButton = 1) {
  return showSystemMessageBox(
      {.title = QStringLiteral("Brisko"), .text = shown(text), .buttons = buttons, .icon = icon,
       .defaultButton = defaultButton});
}

int purge(const std::string& folder) {
  const FolderCheck check = checkPurgeFolder(folder, brisko::system::programFolder(), brisko::system::homeFolder());
  if (check != FolderCheck::Ready) {
    ask(refusalText(check, folder), SystemButtons::Ok, SystemIcon::Exclamation);
    return 1;
  }
  if (ask(firstQuestion(folder), SystemButtons::YesNo, SystemIcon::Question, 2) != kSystemYes) return 0;
  const std::vector<PurgeStep> plan = planPurge(folder);
  if (ask(secondQuestion(filesOf(plan)), SystemButtons::YesNo, SystemIcon::Exclamation, 2) != kSystemYes) return 0;
  const PurgeResult result = runPurge(folder, plan);
  ask(closingText(result), SystemButtons::Ok,
      result.notDeleted.empty() ? SystemIcon::Information : SystemIcon::Exclamation);
  return result.notDeleted.empty() ? 0 : 1;
}

std::string folderFrom(int argc, char** argv) {
  std::error_code ec;
  std::filesystem::path folder = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::current_path(ec);
  folder = std::filesystem::absolute(folder, ec).lexically_normal();
  std::string text = folder.string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::string folder = folderFrom(argc, argv);
  int exitCode = 0;
  // From the event loop, so that a UI script is under way before the first question.
  QTimer::singleShot(0, &app, [&] {
    exitCode = purge(folder);
    app.quit();
  });
  app.exec();
  return exitCode;
}
