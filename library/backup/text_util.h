// Small text helpers shared by backup and restore.
#pragma once

#include <optional>
#include <string>

namespace brisko::backup {

// ASCII letters upper-cased; other bytes (Windows-1252) kept.
std::string upperCase(std::string text);
// Blanks removed from both ends.
std::string trimBlanks(const std::string& text);
// A whole number typed by the user (blanks around it allowed); nullopt for anything else.
std::optional<int> parseWholeNumber(const std::string& text);

}  // namespace brisko::backup
