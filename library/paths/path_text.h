// Folder and path texts as the programs build and show them.
#pragma once

#include <cstdint>
#include <string>

// The path without trailing blanks and with a trailing "/" (a "\" typed by a user counts as one).
std::string VALIDPATH(const std::string& path);
// Same as VALIDPATH; the library uses it wherever it builds a file name from a folder.
std::string ADDBACKSLASH(const std::string& path);
// The path shortened for display to at most about maxLen characters ("/home/.../books/").
std::string TRIMPATH(const std::string& path, std::int16_t maxLen);
