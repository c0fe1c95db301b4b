// The printers and font families the system offers (CUPS and fontconfig through Qt).
// Names are Windows-1252 text, as the rest of the suite holds them.
#pragma once

#include <string>
#include <vector>

namespace brisko::print {

std::vector<std::string> installedPrinters();
// "" when no printer is installed or none is the default.
std::string defaultPrinterName();

struct FontFamily {
  std::string name;  // as users see it: the stand-ins keep their familiar names
  bool fixedPitch = false;
};
// Every family once, sorted by name.
std::vector<FontFamily> fontFamilies();

}  // namespace brisko::print
