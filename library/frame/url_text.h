// Text made safe to hand over as one URL.
#pragma once

#include <string>

// Percent-encodes every byte except ASCII letters, digits and the characters in `keep`.
std::string percentEncode(const std::string& bytes, const std::string& keep);

// Windows-1252 text as UTF-8, the encoding URLs carry.
std::string utf8FromWindows1252(const std::string& text);
