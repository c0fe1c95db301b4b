// The program's date pattern, separator and icon, which it hands the library once at start.
#pragma once

#include <string>

class QIcon;

// Keeps copies of the three values, replacing any earlier ones.
void SETDATEFMT(std::string& pattern, std::string& separator, const QIcon& icon);

// What the last SETDATEFMT kept ("" and a null icon before the first call).
const std::string& libraryDatePattern();
const std::string& libraryDateSeparator();
const QIcon& libraryIcon();
