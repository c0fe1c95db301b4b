/*
 * Builds the text of freedesktop launcher and menu files and writes them below the user's data and
 * configuration folders. Values are escaped first, and an empty string stands for refusal all the
 * way up: a value that cannot be written makes the entry text empty, and then no file is touched.
 * Files go through one helper that replaces the content atomically and then sets the mode.
 */
#include "platform/system/desktop_launcher.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/system/special_folders.h"
#include "runtime/atomic_write.h"

namespace brisko::system {

namespace {

bool isControl(char c) {
  // Where char is signed, the bytes of a UTF-8 character are negative and would count as below
  // 0x20 without this cast.
  const auto code = static_cast<unsigned char>(c);
  return code < 0x20 || code == 0x7f;
}

bool writeText(const std::string& path, const std::string& text, mode_t mode) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  // atomicRewrite gives a true value on failure. The mode is set after the content, so a false
  // result from chmod leaves the new text in place.
  if (atomicRewrite(path, ConstBytes(bytes, text.size()))) return false;
  return ::chmod(path.c_str(), mode) == 0;
}

// Covers text between tags only; quotes stay as they are, so the result does not suit an attribute
// value.
std::string xmlText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string desktopStringValue(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      // Blanks after the equals sign are ignored by readers of the format, so a leading one
      // survives only as \s.
      case ' ': out += i == 0 ? "\\s" : " "; break;
      default:
        // One such character drops the whole value, so callers see the same empty result as for an
        // empty text.
        if (isControl(c)) return {};
        out += c;
    }
  }
  return out;
}

// Escapes in two layers: first the quoting of the Exec key, then the rules for any string value. A
// dollar sign gets one backslash from the first and the second doubles it, so a$b ends as "a\\$b".
// A percent sign is doubled because a single one starts a field code. A tab or line break is
// refused here, though a plain string value could carry it.
std::string desktopExecValue(std::string_view program) {
  std::string quoted = "\"";
  for (const char c : program) {
    if (isControl(c)) return {};
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
    if (c == '%') quoted += '%';
  }
  quoted += '"';
  return desktopStringValue(quoted);
}

std::string desktopEntryText(const DesktopLauncher& launcher) {
  const std::string name = desktopStringValue(launcher.name);
  const std::string exec = desktopExecValue(launcher.program);
  const std::string path = desktopStringValue(launcher.workFolder);
  const std::string category = desktopStringValue(launcher.category);
  // A semicolon separates entries in the category list, so one inside the name would split it. An
  // empty category is allowed and just leaves its line out.
  if (name.empty() || exec.empty() || path.empty() || category.find(';') != std::string::npos) return {};
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Version=1.0\n"
      "Name=" + name + "\n"
      "Exec=" + exec + "\n"
      "Path=" + path + "\n"
      "Terminal=false\n";
  if (!category.empty()) text += "Categories=" + category + ";\n";
  return text;
}

bool writeDesktopLauncher(const std::string& path, const DesktopLauncher& launcher, mode_t mode) {
  const std::string text = desktopEntryText(launcher);
  return !text.empty() && writeText(path, text, mode);
}

std::string applicationsFolder() { return dataHomeFolder() + "/applications"; }

std::string desktopDirectoriesFolder() { return dataHomeFolder() + "/desktop-directories"; }

std::string mergedMenusFolder() { return configHomeFolder() + "/menus/applications-merged"; }

// Returns the folder for the launchers, or an empty string on failure; files written before the
// failure stay. The menu collects entries by category, so a launcher shows up in it when its
// category is X- followed by the id.
std::string ensureMenuFolder(const std::string& id, const std::string& title) {
  const std::string titleValue = desktopStringValue(title);
  if (titleValue.empty()) return {};
  std::error_code ec;
  const std::string launchers = applicationsFolder() + "/" + id;
  // Errors of these three calls are not looked at here: a missing folder makes the writes below
  // fail, and the launcher folder, into which nothing is written, is tested by itself at the end.
  std::filesystem::create_directories(launchers, ec);
  std::filesystem::create_directories(desktopDirectoriesFolder(), ec);
  std::filesystem::create_directories(mergedMenusFolder(), ec);
  const std::string directory =
      "[Desktop Entry]\n"
      "Type=Directory\n"
      "Version=1.0\n"
      "Name=" + titleValue + "\n";
  const std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" + xmlText(title) + "</Name>\n"
      "    <Directory>" + xmlText(id) + ".directory</Directory>\n"
      "    <Include>\n"
      "      <Category>X-" + xmlText(id) + "</Category>\n"
      "    </Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  if (!writeText(desktopDirectoriesFolder() + "/" + id + ".directory", directory, 0644) ||
      !writeText(mergedMenusFolder() + "/" + id + ".menu", menu, 0644) ||
      !std::filesystem::is_directory(launchers, ec)) {
    return {};
  }
  return launchers;
}

}  // namespace brisko::system
