// The drive search: the file systems of real devices the "&Options" menu offers, and the walk
// of one of them for the folders that hold a configuration file of the suite.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisko::menu {

// The mount points of /proc/self/mounts (as `mountsText` holds it) whose source is a block
// device, in mount order, each once; a mount point's escapes ("\040" for a blank) undone.
std::vector<std::string> realDeviceMounts(std::string_view mountsText);

// The same for this process's mounts.
std::vector<std::string> realDeviceMounts();

// FindDataOnDrive's walk: `root` (ending in "/") and the folders below it, breadth first and
// within root's file system, that hold a plain file matching KV*.CFG in any letter case; each
// ending in "/", in ascending text order. No symbolic link is followed, a folder reached twice
// (by a bind mount) is walked once, and folders that cannot be read add nothing, so the walk
// always ends. Names beginning with "." are passed over.
std::vector<std::string> findDataFolders(const std::string& root);

}  // namespace brisko::menu
