// Reading the first bytes of a file the menu only looks at: without a lock (the program that
// owns it may be running) and never from anything but a plain file, so that a folder, a FIFO
// or a device in a file's place can neither block nor feed the menu endlessly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace brisko::menu {

// Up to `count` bytes from the start; fewer when the file is shorter. nullopt when the path is
// not a plain file (links are followed) or cannot be opened.
std::optional<std::string> readFileHead(const std::string& path, std::size_t count);

}  // namespace brisko::menu
