/*
 * Takes a snapshot of a folder's regular files, giving for each name the size, the modification
 * time in nanoseconds and the inode number.
 */
#include "shell/folder_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace brisko::shell {

FolderState folderState(const std::string& folder) {
  FolderState state;
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened gives an empty state, just as one without regular files does.
  if (!dir) return state;
  while (const dirent* entry = ::readdir(dir)) {
    struct stat st {};
    // Not followed: a link in a file's place is not the file.
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    state[entry->d_name] = {static_cast<std::uint64_t>(st.st_size),
                            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                            static_cast<std::uint64_t>(st.st_ino)};
  }
  ::closedir(dir);
  return state;
}

}  // namespace brisko::shell
