// Opening a data file only when it is a plain file. A folder, FIFO or device (or a link to
// one) in a data file's place is damage: opening it must neither block nor read for ever.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/file_error.h"

namespace brisko {

// Opens `path` with open(2)'s `flags` (O_CLOEXEC added) and `mode` for a created file.
// O_NONBLOCK is held during the open and cleared once fstat has shown a regular file.
// Returns the descriptor, or -1 with *err set; anything but a regular file is closed again
// and is PathAccess "Not a plain file" (see isNotPlainFile).
int openRegularFile(const std::string& path, int flags, mode_t mode, FileError* err);

// Whether an error says something other than a plain file stands in the file's place.
bool isNotPlainFile(const FileError& err);

// The whole of `path` read without taking its lock; on failure `out` is empty.
FileError readRegularFile(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace brisko
