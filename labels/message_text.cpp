#include "labels/message_text.h"

namespace brisko {

namespace {

constexpr std::size_t kLineWidth = 70;

// The text's lines at CR LF (a lone LF ends a line as well); CR and LF themselves dropped.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (text[i] != '\r') {
      line += text[i];
    }
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> splitMessageLine(std::string_view line) {
  std::vector<std::string> parts;
  std::string rest(line);
  while (rest.size() > kLineWidth) {
    const std::size_t blank = rest.rfind(' ');
    if (blank == std::string::npos) {
      parts.push_back(rest.substr(0, kLineWidth));
      rest.erase(0, kLineWidth);
    } else {
      parts.push_back(rest.substr(0, blank));
      rest.erase(0, blank + 1);
    }
  }
  parts.push_back(rest);
  return parts;
}

std::string messageFileText(std::string_view editorText) {
  std::string out;
  for (const std::string& line : linesOf(editorText)) {
    for (const std::string& part : splitMessageLine(line)) out += part + "\r\n";
  }
  return out;
}

std::vector<std::string> messageBodyLines(std::string_view fileText) {
  std::vector<std::string> lines = linesOf(fileText);
  // The field after the file's last CR LF is no line of the file.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::vector<std::string> cache;
  std::size_t trailingBlanks = 0;
  for (const std::string& line : lines) {
    for (const std::string& part : splitMessageLine(line)) cache.push_back(part);
    trailingBlanks = cache.back().empty() ? trailingBlanks + 1 : 0;
  }
  // The cache's fields count the empty one after its last CR LF: one empty line follows the
  // text's last line that holds anything.
  cache.emplace_back();
  std::size_t n = cache.size() > trailingBlanks ? cache.size() - trailingBlanks : cache.size();
  cache.resize(n);
  return cache;
}

}  // namespace brisko
