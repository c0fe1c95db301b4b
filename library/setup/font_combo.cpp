/*
 * Builds the printer list and fills a font combo box, leaving the choice of the selected font to
 * fontItemFor.
 */
#include "library/setup/font_combo.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <algorithm>

#include "library/setup/printer_setup_choices.h"
#include "platform/print/printer_catalog.h"
#include "runtime/cp1252.h"

namespace brisko::setup {

std::vector<std::string> printerChoices() {
  std::vector<std::string> names = print::installedPrinters();
  names.push_back("DEFAULT PRINTER");
  // Sorted by byte value, so "DEFAULT PRINTER" takes its place among the names and need not come
  // first.
  std::sort(names.begin(), names.end());
  return names;
}

void FILLFONTCOMBO(QComboBox* combo, const std::string&, const std::string& wanted) {
  // Every printer here prints every installed family: Qt renders the text itself.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  combo->clear();
  std::vector<std::string> items;
  for (const print::FontFamily& f : print::fontFamilies()) {
    items.push_back(listedFontItem(f.name, f.fixedPitch));
  }
  // Items are added in list order, so an index into `items` also fits the combo. Matching uses the
  // unconverted names; only the display is UTF-8. Without fonts the index is -1, which selects
  // nothing.
  for (const std::string& item : items) combo->addItem(QString::fromStdString(cp1252ToUtf8(item)));
  combo->setCurrentIndex(fontItemFor(items, wanted));
  QGuiApplication::restoreOverrideCursor();
}

}  // namespace brisko::setup
