// The programs' help: each help file is an HTML page beside the programs, opened with the
// desktop's browser; help context numbers are anchors in that page.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// The page a help file names: in `programFolder` unless the name is an absolute path, with
// its ".hlp" ending as ".html"; "" for an empty name.
std::string helpPage(const std::string& helpFile, const std::string& programFolder);

// What SHOWHELP opens for a help file and help command, or "" for nothing. The context
// commands (1, 8) open "file://<page>#<data>"; the quit command (2) opens nothing; any other
// command opens the page itself.
std::string helpTarget(const std::string& helpFile, std::int32_t command, std::int32_t data,
                       const std::string& programFolder);

// Whether the page of a help file is installed beside the programs; help that opens on its
// own, unasked, is skipped when it is not.
bool helpPageInstalled(const std::string& helpFile);

// Opens the help page. A page that is not installed, or that no program could be started
// for, is reported in the library's message box. `window` is not needed for this.
void SHOWHELP(QWidget* window, std::string& helpFile, std::int32_t command, std::int32_t data);
