// The library's one-line input box.
#pragma once

#include <cstdint>
#include <string>

class QWidget;

// Asks for a line of at most maxLen characters (0 or above 80 becomes 80, written back); a
// prompt shorter than 80 characters gets a carriage return in front (written back). Returns
// the text on "OK", "" on "Cancel" or close.
std::string BKSINPUTBOX(QWidget* owner, std::string& prompt, std::string& defaultText,
                        std::int32_t& maxLen);
