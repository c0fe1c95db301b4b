// The report text file as the viewer reads it, and the text it copies.
#pragma once

#include <QtCore/QString>

#include <cstddef>
#include <string>
#include <vector>

namespace brisko::viewer {

// The most lines the viewer shows.
constexpr std::size_t kViewerLineLimit = 32700;

// The lines of a report file (Windows-1252, CR LF or LF endings), at most `limit` of them.
// Empty when the file cannot be read.
std::vector<std::string> readReportLines(const std::string& path, std::size_t limit);

// Lines joined for the clipboard, each followed by CR LF, decoded from Windows-1252 so that
// accented letters paste as themselves.
QString clipboardText(const std::vector<std::string>& lines);

}  // namespace brisko::viewer
