// What the files of a folder look like, to tell whether a restore changed anything.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace brisko::shell {

struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;  // a file renamed over another is a new file
  bool operator==(const FileStamp&) const = default;
};

// The regular files directly in `folder`, by name; empty when it cannot be listed.
using FolderState = std::map<std::string, FileStamp>;
FolderState folderState(const std::string& folder);

}  // namespace brisko::shell
