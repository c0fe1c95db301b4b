// Finding a data file whose name may differ in letter case, as in a folder copied from Windows.
#pragma once

#include <string>
#include <string_view>

namespace brisko {

// `folder` ends with "/". Returns folder + name when that entry exists, else folder + the
// first entry (in byte order) equal to `name` ignoring ASCII case, else folder + name as
// given, which is the name a new file gets.
std::string findDataFile(const std::string& folder, std::string_view name);

// Whether a name taken from data (a backup set's entry, a file named by an account) names a
// file of the folder itself: not empty, and no "/", "\\", ".." or control character.
bool isPlainFileName(std::string_view name);

}  // namespace brisko
