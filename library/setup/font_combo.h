// Printer lists and font lists of the library's printer dialogs.
#pragma once

#include <string>
#include <vector>

class QComboBox;

namespace brisko::setup {

// "DEFAULT PRINTER" and the installed printers, sorted.
std::vector<std::string> printerChoices();

// Fills `combo` with the font families `printer` can print (fixed-pitch ones in square
// brackets) and selects `wanted` as fontItemFor does.
void FILLFONTCOMBO(QComboBox* combo, const std::string& printer, const std::string& wanted);

}  // namespace brisko::setup
