/*
 * Translates plain strings into the options of the platform's file chooser and its answer back
 * into a string, where an empty result means nothing was chosen.
 */
#include "library/dialogs/open_file_dialog.h"

#include "platform/dialogs/open_file_dialog.h"
#include "platform/forms/qt_text.h"

std::string OPENFILEDIALOG(QWidget* owner, const std::string& title, const std::string& fileName,
                           const std::string& initialFolder, const std::string& filter,
                           const std::string& defaultExt, std::int32_t flags) {
  (void)flags;
  brisko::dialogs::OpenFileOptions options;
  options.owner = owner;
  options.title = brisko::forms::toQt(title);
  options.fileName = brisko::forms::toQt(fileName);
  options.folder = brisko::forms::toQt(initialFolder);
  // The filter is converted to Qt text first, then split into the name filters the chooser
  // expects.
  options.nameFilters = brisko::dialogs::nameFiltersFromPairs(brisko::forms::toQt(filter));
  options.defaultSuffix = brisko::forms::toQt(defaultExt);
  const std::optional<QString> chosen = brisko::dialogs::openFileDialog(options);
  return chosen ? brisko::forms::fromQt(*chosen) : std::string();
}
