/*
 * Checks that a path is a plain file, opens it and gathers its first bytes by positioned reads
 * until the count, the end of the file or an error is reached.
 */
#include "utilities/menu/file_head.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/regular_file.h"

namespace brisko::menu {

std::optional<std::string> readFileHead(const std::string& path, std::size_t count) {
  // Looked at before opening too: opening some devices already does something.
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int fd = openRegularFile(path, O_RDONLY, 0, nullptr);
  if (fd < 0) return std::nullopt;
  std::string bytes(count, '\0');
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(done));
    // An interrupted read is repeated; another error ends the loop like the end of the file, and
    // the bytes gathered so far are returned.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

}  // namespace brisko::menu
