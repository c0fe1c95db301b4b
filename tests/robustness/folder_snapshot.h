// What a data folder holds, taken before and after a run to see what the program changed:
// every entry's kind, and for files their length and a digest of their bytes. Nothing is
// opened but regular files, so a FIFO or a device in the folder is safe to look at.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brisko::robustness {

struct FolderEntry {
  char kind = '?';  // f file, d folder, l link, p FIFO, ? other
  std::uint64_t size = 0;
  std::uint64_t digest = 0;  // of the bytes of a file, of the target of a link
  bool operator==(const FolderEntry&) const = default;
};

// Entries by their path relative to the folder, sub-folders included.
using FolderSnapshot = std::map<std::string, FolderEntry>;

FolderSnapshot snapshotFolder(const std::string& folder);

// The entries that differ ("KVGL.CFG changed", "KVGL.TMP new", "KVGL.COA gone"), leaving out
// the names in `ignored` (outputs the user asked for, such as a report file).
std::vector<std::string> folderChanges(const FolderSnapshot& before, const FolderSnapshot& after,
                                       const std::vector<std::string>& ignored);

}  // namespace brisko::robustness
