// Replacing a whole file so that readers see either the old or the new content, never a mix.
#pragma once

#include <string>

#include <sys/types.h>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko {

// Writes `content` to a new file beside `path`, syncs it, renames it over `path` and syncs
// the folder. The new file keeps the old one's permissions. On any failure the temporary
// file is removed and the old file stays as it was. Fails with InUse while another open
// holds the file's exclusive lock (the caller closes its own opens first), and when the
// file is marked read-only (no write permission for anyone).
FileError atomicRewrite(const std::string& path, ConstBytes content);
// The same for a file only its owner may read (SSNs, account numbers): the new file has
// mode 0600 whatever the old one had.
FileError atomicRewritePrivate(const std::string& path, ConstBytes content);

// Writes `content` as a new file at `path`, a name of the caller's own beside the files it
// stands for (whatever lay there first removed, so no FIFO or link can take the write), and
// syncs it; the caller renames it into place and syncs the folder. On failure nothing is left.
FileError writeNewFileSynced(const std::string& path, ConstBytes content, mode_t mode = 0666);

}  // namespace brisko
