/*
 * Reads and edits the remembered folders through numbered history slots, and works out which
 * search results are new. Building and removing both pass an entry through VALIDPATH before
 * comparing it, so folders handed in must already have that form to match.
 */
#include "utilities/menu/data_path_list.h"

#include <sys/stat.h>

#include <algorithm>

#include "library/paths/data_path_history.h"
#include "library/paths/path_text.h"
#include "runtime/text.h"

namespace brisko::menu {

namespace {

constexpr int kHistoryEntries = 26;

// Readers stop at an entry that sorts below "!": empty, blank or zero bytes.
bool endsTheList(const std::string& entry) { return entry <= "!"; }

bool isFolder(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

std::vector<std::string> BuildDataPathList(const std::string& machineFolder, const std::string& startFolder,
                                           const std::string& fallback) {
  UPDATEPATHS(machineFolder);
  std::vector<std::string> paths;
  // Placed first without a check that it exists; the same folder met later in the history is then
  // dropped as a duplicate.
  if (!startFolder.empty()) paths.push_back(startFolder);
  for (int i = 0; i < kHistoryEntries; ++i) {
    const std::string entry = trimText(GETDPATH(machineFolder, i));
    if (endsTheList(entry)) break;
    const std::string folder = VALIDPATH(entry);
    if (isFolder(folder) && !contains(paths, folder)) paths.push_back(folder);
  }
  // The fallback is not tested either, so the result has at least one entry and the menu can
  // select its first row.
  if (paths.empty()) paths.push_back(VALIDPATH(fallback));
  return paths;
}

bool removeFolderFromHistory(const std::string& machineFolder, const std::string& folder) {
  bool removed = false;
  // From the end, so that removing an entry moves none that is still to be looked at.
  for (int i = kHistoryEntries - 1; i >= 0; --i) {
    const std::string entry = trimText(GETDPATH(machineFolder, i));
    // A blank slot is passed over here and does not end the loop, so entries on either side of a
    // gap are both reached.
    if (endsTheList(entry) || VALIDPATH(entry) != folder) continue;
    REMOVEDPATH(machineFolder, i);
    removed = true;
  }
  return removed;
}

std::vector<std::string> foldersToAdd(const std::vector<std::string>& paths, const std::vector<std::string>& found) {
  std::vector<std::string> added;
  for (const std::string& f : found) {
    // Only `paths` is checked, so `found` must itself be free of duplicates.
    if (!contains(paths, f)) added.push_back(f);
  }
  return added;
}

}  // namespace brisko::menu
