/*
 * Works out folders from the environment first, then from a system source or a fixed default.
 * absoluteEnv decides whether a variable counts and trims its trailing slashes, so callers can
 * append "/name" directly. Nothing is cached: a call reads the environment again, and
 * desktopFolder also runs a program and waits for it. Only runtimeFolder creates a folder.
 */
#include "platform/system/special_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/system/process.h"

namespace brisko::system {

namespace {

// XDG variables count only when they hold an absolute path.
std::string absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // An unset, empty or relative value gives ""; "/srv/data/" becomes "/srv/data", while "/" itself
  // is kept.
  if (value == nullptr || value[0] != '/') return {};
  std::string path = value;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string homeFolder() {
  std::string home = absoluteEnv("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr) {
    // pw_dir points into buffer, so it has to be copied into the returned string before buffer
    // goes.
    return found->pw_dir;
  }
  return "/";
}

std::string dataHomeFolder() {
  const std::string dataHome = absoluteEnv("XDG_DATA_HOME");
  return dataHome.empty() ? homeFolder() + "/.local/share" : dataHome;
}

std::string configHomeFolder() {
  const std::string configHome = absoluteEnv("XDG_CONFIG_HOME");
  return configHome.empty() ? homeFolder() + "/.config" : configHome;
}

std::string userDataFolder() { return dataHomeFolder() + "/brisko"; }

std::string userConfigFolder() { return configHomeFolder() + "/brisko"; }

std::string runtimeFolder() {
  std::string folder = absoluteEnv("XDG_RUNTIME_DIR");
  if (!folder.empty()) return folder;
  const uid_t uid = ::getuid();
  folder = "/tmp/brisko-" + std::to_string(uid);
  ::mkdir(folder.c_str(), 0700);
  // /tmp is shared: a folder planted there by another user must not hold our locks.
  struct stat st{};
  // The mkdir result is not looked at, since the folder may be there already; this check decides.
  // lstat does not follow links, so a symbolic link at that name is refused as no directory.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
  return folder;
}

std::string desktopFolder() {
  std::string out;
  if (runAndRead("xdg-user-dir", {"DESKTOP"}, out) == 0) {
    while (!out.empty() && (out.back() == '\n' || out.back() == '/')) out.pop_back();
    if (!out.empty() && out[0] == '/') return out;
  }
  return homeFolder() + "/Desktop";
}

std::string programFolder() {
  std::string folder = absoluteEnv("BRISKO_PROGRAM_DIR");
  if (!folder.empty()) return folder;
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return ".";
  // readlink adds no terminating null, so the length must come from n.
  folder.assign(buffer.data(), static_cast<std::size_t>(n));
  const std::size_t slash = folder.rfind('/');
  // "/opt/brisko/KVGL" gives "/opt/brisko"; a program directly under the root gives "/" instead of
  // an empty text.
  return slash == 0 ? "/" : folder.substr(0, slash);
}

}  // namespace brisko::system
