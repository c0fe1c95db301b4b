/*
 * Lists the system's printers and font families, converting Qt's Unicode names to Windows-1252.
 */
#include "platform/print/printer_catalog.h"

#include <QtGui/QFontDatabase>
#include <QtPrintSupport/QPrinterInfo>
#include <algorithm>

#include "platform/print/font_faces.h"
#include "runtime/cp1252.h"

namespace brisko::print {

std::vector<std::string> installedPrinters() {
  std::vector<std::string> names;
  for (const QString& n : QPrinterInfo::availablePrinterNames()) {
    names.push_back(utf8ToCp1252(n.toStdString()));
  }
  return names;
}

std::string defaultPrinterName() {
  return utf8ToCp1252(QPrinterInfo::defaultPrinterName().toStdString());
}

std::vector<FontFamily> fontFamilies() {
  std::vector<FontFamily> out;
  for (const QString& family : QFontDatabase::families()) {
    // Private families are the system's own and not meant to be offered to users.
    if (QFontDatabase::isPrivateFamily(family)) continue;
    FontFamily f{listedFace(utf8ToCp1252(family.toStdString())),
                 QFontDatabase::isFixedPitch(family)};
    // Two families can end up with one name: Arial and Liberation Sans are both listed as "Arial".
    // The first one met stays, with its pitch.
    const bool seen = std::any_of(out.begin(), out.end(),
                                  [&](const FontFamily& o) { return o.name == f.name; });
    if (!seen) out.push_back(f);
  }
  // Names compare byte by byte, so capitals sort before small letters.
  std::sort(out.begin(), out.end(),
            [](const FontFamily& a, const FontFamily& b) { return a.name < b.name; });
  return out;
}

}  // namespace brisko::print
