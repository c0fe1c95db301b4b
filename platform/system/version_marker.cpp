#include "platform/system/version_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace brisko::system {

namespace {

// Digits at `at`, at most nine; advances `at`. nullopt when there are none.
std::optional<int> numberAt(std::string_view text, std::size_t& at) {
  int value = 0;
  std::size_t digits = 0;
  while (at < text.size() && digits < 9 && text[at] >= '0' && text[at] <= '9') {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// The longest marker text the parser looks at past the prefix.
constexpr std::size_t kMarkerTail = 40;

}  // namespace

std::optional<ProgramVersionNumbers> parseVersionMarker(std::string_view text) {
  if (!text.starts_with(kVersionMarkerPrefix)) return std::nullopt;
  std::size_t at = kVersionMarkerPrefix.size();
  ProgramVersionNumbers v;
  const std::optional<int> major = numberAt(text, at);
  if (!major || at >= text.size() || text[at] != '.') return std::nullopt;
  ++at;
  const std::optional<int> minor = numberAt(text, at);
  if (!minor) return std::nullopt;
  v.major = *major;
  v.minor = *minor;
  constexpr std::string_view kRevision = " revision ";
  if (text.substr(at).starts_with(kRevision)) {
    at += kRevision.size();
    v.revision = numberAt(text, at).value_or(0);
  }
  return v;
}

std::optional<ProgramVersionNumbers> versionInProgramFile(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  // Read in blocks; the end of each block is kept so that a marker across two blocks is found.
  constexpr std::size_t kBlock = 1 << 20;
  const std::size_t keep = kVersionMarkerPrefix.size() + kMarkerTail;
  std::vector<char> buffer;
  std::optional<ProgramVersionNumbers> found;
  for (;;) {
    const std::size_t had = buffer.size();
    buffer.resize(had + kBlock);
    ssize_t n = 0;
    do {
      n = ::read(fd, buffer.data() + had, kBlock);
    } while (n < 0 && errno == EINTR);
    buffer.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
    const bool atEnd = n <= 0;
    const std::string_view all(buffer.data(), buffer.size());
    // Hits too near the end of a block wait for the next one, unless the file ends here.
    const std::size_t searchable = atEnd ? all.size() : all.size() - std::min(all.size(), keep);
    for (std::size_t at = all.find(kVersionMarkerPrefix); at != std::string_view::npos && at < searchable;
         at = all.find(kVersionMarkerPrefix, at + 1)) {
      found = parseVersionMarker(all.substr(at, keep));
      if (found) break;
    }
    if (found || atEnd) break;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(searchable));
  }
  ::close(fd);
  return found;
}

}  // namespace brisko::system
