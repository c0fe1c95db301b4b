// The e-mail message text of EMAIL.TXT: lines kept to 70 characters, split at the last blank,
// and the body a mail run sends from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brisko {

// One line as Save writes it: while longer than 70 characters, the text before its last blank
// (the first 70 characters when it has none) becomes a line and the rest goes on.
std::vector<std::string> splitMessageLine(std::string_view line);

// EMAIL.TXT as Save writes the editor's text (lines split at CR LF): every line split, each
// part ended by CR LF.
std::string messageFileText(std::string_view editorText);

// The lines a mail run sends from EMAIL.TXT's content: split as Save does, trailing blank
// lines dropped but for one empty line after the last that holds text.
std::vector<std::string> messageBodyLines(std::string_view fileText);

}  // namespace brisko
