// The programs' help: each help file is an HTML page beside the programs, opened with the
// desktop's browser; help context numbers are anchors in that page.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// What SHOWHELP opens for a help file and help command, or "" for nothing. A help file
// named without an absolute path lies in `programFolder`; its ".hlp" ending becomes ".html".
// The context commands (1, 8) open "file://...#<data>"; the quit command (2) opens nothing;
// any other command opens the page itself.
std::string helpTarget(const std::string& helpFile, std::int32_t command, std::int32_t data,
                       const std::string& programFolder);

// Opens the help page; failures are not reported. `window` is not needed for this.
void SHOWHELP(QWidget* window, std::string& helpFile, std::int32_t command, std::int32_t data);
