#include "library/frame/help.h"

#include <algorithm>
#include <cctype>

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

std::string helpTarget(const std::string& helpFile, std::int32_t command, std::int32_t data,
                       const std::string& programFolder) {
  if (helpFile.empty() || command == kQuit) return {};
  std::string path = helpFile[0] == '/' ? helpFile : programFolder + "/" + helpFile;
  if (endsWithHlp(path)) path.replace(path.size() - 4, 4, ".html");
  if (command != kContext && command != kContextPopup) return path;
  return "file://" + percentEncode(path, "/-._~") + "#" + std::to_string(data);
}

void SHOWHELP(QWidget*, std::string& helpFile, std::int32_t command, std::int32_t data) {
  const std::string target = helpTarget(helpFile, command, data, brisko::system::programFolder());
  if (!target.empty()) brisko::system::openWithDesktop(target);
}
