#include "library/dialogs/open_file_dialog.h"

#include "platform/dialogs/open_file_dialog.h"
#include "runtime/cp1252.h"

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(brisko::cp1252ToUtf8(text)); }

}  // namespace

std::string OPENFILEDIALOG(QWidget* owner, const std::string& title, const std::string& fileName,
                           const std::string& initialFolder, const std::string& filter,
                           const std::string& defaultExt, std::int32_t flags) {
  (void)flags;
  brisko::dialogs::OpenFileOptions options;
  options.owner = owner;
  options.title = toQt(title);
  options.fileName = toQt(fileName);
  options.folder = toQt(initialFolder);
  options.nameFilters = brisko::dialogs::nameFiltersFromPairs(toQt(filter));
  options.defaultSuffix = toQt(defaultExt);
  const std::optional<QString> chosen = brisko::dialogs::openFileDialog(options);
  return chosen ? brisko::utf8ToCp1252(chosen->toStdString()) : std::string();
}
