// What the printer setup dialog offers, apart from the screen: group titles by program type,
// sizes, paper sources, styles and the choice of a font among a printer's faces.
#pragma once

#include <string>
#include <vector>

namespace brisko::setup {

// The forms group's title, "" when the type has no forms group (ledger, budgeting, labels).
std::string formsGroupTitle(int type);
// "Labels" for the label program, else "Reports".
std::string reportsGroupTitle(int type);
bool showsTopMargin(int type);
// "8" to "10" for payroll, "8" to "12" for the others.
std::vector<std::string> fontSizes(int type);

struct PaperSource {
  const char* name;
  int bin;
};
// In the order shown; the first is the fallback for an unknown bin.
const std::vector<PaperSource>& paperSources();

// "Regular", "Italic", "Bold", "Bold Italic": index 2 x bold + italic.
const std::vector<std::string>& fontStyles();

// Faces as listed: a fixed-pitch face stands in square brackets.
std::string listedFontItem(const std::string& face, bool fixedPitch);
std::string withoutBrackets(const std::string& item);
// The item to select for `wanted`: the same text, else "[wanted]", else "Arial", else the
// first; -1 for an empty list.
int fontItemFor(const std::vector<std::string>& items, const std::string& wanted);

}  // namespace brisko::setup
