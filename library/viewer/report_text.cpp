/*
 * Reads a report file into lines without their endings and joins such lines again for the
 * clipboard, keeping Windows-1252 bytes until that last step.
 */
#include "library/viewer/report_text.h"

#include <fstream>

#include "runtime/cp1252.h"

namespace brisko::viewer {

std::vector<std::string> readReportLines(const std::string& path, std::size_t limit) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // The limit is tested first, so no line is read only to be dropped.
  while (lines.size() < limit && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

QString clipboardText(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& l : lines) joined += l + "\r\n";
  return QString::fromStdString(cp1252ToUtf8(joined));
}

}  // namespace brisko::viewer
