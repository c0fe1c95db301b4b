/*
 * Turns a help file name and command into something the desktop can open. helpPage finds the
 * page's path, helpTarget adds the anchor or cancels the opening, and SHOWHELP checks that the
 * page exists before it starts a program.
 */
#include "library/frame/help.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "library/dialogs/message_box.h"

#include "library/frame/url_text.h"
#include "platform/system/process.h"
#include "platform/system/special_folders.h"

namespace {

constexpr std::int32_t kContext = 1;
constexpr std::int32_t kQuit = 2;
constexpr std::int32_t kContextPopup = 8;

bool endsWithHlp(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".hlp";
}

}  // namespace

std::string helpPage(const std::string& helpFile, const std::string& programFolder) {
  if (helpFile.empty()) return {};
  std::string path = helpFile[0] == '/' ? helpFile : programFolder + "/" + helpFile;
  // The ending matches in either case, so "PAYROLL.HLP" becomes "PAYROLL.html".
  if (endsWithHlp(path)) path.replace(path.size() - 4, 4, ".html");
  return path;
}

std::string helpTarget(const std::string& helpFile, std::int32_t command, std::int32_t data,
                       const std::string& programFolder) {
  if (command == kQuit) return {};
  const std::string path = helpPage(helpFile, programFolder);
  if (path.empty() || (command != kContext && command != kContextPopup)) return path;
  return "file://" + percentEncode(path, "/-._~") + "#" + std::to_string(data);
}

bool helpPageInstalled(const std::string& helpFile) {
  std::error_code ec;
  // With the error code a path that can't be examined gives false instead of an exception.
  return std::filesystem::is_regular_file(helpPage(helpFile, brisko::system::programFolder()), ec);
}

void SHOWHELP(QWidget*, std::string& helpFile, std::int32_t command, std::int32_t data) {
  const std::string programFolder = brisko::system::programFolder();
  const std::string target = helpTarget(helpFile, command, data, programFolder);
  // The quit command and an empty name end here without a message.
  if (target.empty()) return;
  // Messages name the plain path, since the target may carry a scheme and an anchor.
  const std::string page = helpPage(helpFile, programFolder);
  if (!helpPageInstalled(helpFile)) {
    MBPLAINMSG("No help is installed for this program.\n\nThe help page " + page + " was not found.");
  } else if (!brisko::system::openWithDesktop(target)) {
    MBPLAINMSG("The help page " + page + " could not be opened: no program to show it was found.");
  }
}
