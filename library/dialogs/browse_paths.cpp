/*
 * Runs the folder picker for a mode string. The mode is first split into a caption and a status
 * mode; the picker then calls back for placement and for the status text of a folder, which
 * depends on finding the program's .CFG file there. Text crosses to and from Qt at the edges.
 */
#include "library/dialogs/browse_paths.h"

#include "library/frame/window_utils.h"
#include "library/paths/file_tests.h"
#include "platform/dialogs/folder_browser.h"
#include "platform/forms/qt_text.h"
#include "runtime/data_file_name.h"

using brisko::forms::toQt;

BrowseMode browseMode(const std::string& mode) {
  if (mode == "B") return {"Backup Data Files To:", ""};
  if (mode == "R") return {"Restore Files From:", ""};
  // "CONV" also ends up here and gets this caption; its status is suppressed later, in
  // browseStatus.
  return {"Change Data Path", mode};
}

std::string browseStatus(const std::string& statusMode, const std::string& folder) {
  // The empty status mode of backup and restore is caught by the length test.
  if (statusMode == "CONV" || statusMode.size() < 2 || folder.empty()) return {};
  std::string withSlash = folder;
  // Keeps the root "/" from becoming "//".
  if (withSlash.back() != '/') withSlash += '/';
  if (FILEEXISTS(brisko::findDataFile(withSlash, statusMode + ".CFG")) != 0) {
    return "Existing " + statusMode + " files found";
  }
  return "No existing " + statusMode + " files";
}

std::string BROWSEPATHS(QWidget* owner, const std::string& startFolder, std::string& mode) {
  const BrowseMode how = browseMode(mode);
  brisko::dialogs::FolderBrowserOptions options;
  options.owner = owner;
  options.caption = brisko::forms::toQt(how.caption);
  options.startFolder = brisko::forms::toQt(startFolder);
  // The picker is centred over its owner, not raised like the message boxes.
  options.place = [owner](QWidget* dialog) { BKSCENTERWINDOW(dialog, owner); };
  options.status = [statusMode = how.statusMode](const QString& folder) {
    return brisko::forms::toQt(browseStatus(statusMode, brisko::forms::fromQt(folder)));
  };
  const std::optional<QString> chosen = brisko::dialogs::browseFolder(options);
  return chosen ? brisko::forms::fromQt(*chosen) : std::string();
}
