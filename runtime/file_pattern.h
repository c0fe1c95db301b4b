// File-name patterns with "*" and "?" as the suite's Windows programs matched them when they
// searched a folder: in any letter case, "*.*" taking every name (with or without a dot),
// "NAME.*" taking NAME itself, and a "?" just before the dot or at the end also matching
// nothing, so that "KV?????.DAT" takes KVMENU.DAT and KVGL.DAT.
#pragma once

#include <string>
#include <string_view>

namespace brisko {

// Whether `name` (one file name, no folder) matches `pattern`. Letter case counts for ASCII
// letters only; names are file-system bytes.
bool matchesFilePattern(std::string_view pattern, std::string_view name);

// Whether the folder (ending in "/") holds a plain file, not a link, whose name matches.
bool folderHoldsFileMatching(const std::string& folder, std::string_view pattern);

}  // namespace brisko
