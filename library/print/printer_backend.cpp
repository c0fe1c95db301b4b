#include "library/print/printer_backend.h"

#include <QtCore/QDir>
#include <cstdlib>

#include "platform/print/print_dialog.h"
#include "platform/print/printer_catalog.h"
#include "platform/print/qt_surface.h"
#include "platform/print/recording_surface.h"

namespace brisko::prn {

using print::PageSetup;
using print::PrintSurface;

PrinterBackend recordingBackend(std::function<void(const std::string&)> sink) {
  PrinterBackend b;
  b.openDefault = [sink](const PageSetup& setup) -> std::unique_ptr<PrintSurface> {
    return std::make_unique<print::RecordingSurface>("DEFAULT PRINTER",
                                                     print::recordingGeometryFor(setup), sink);
  };
  b.openNamed = [sink](const std::string& name,
                       const PageSetup& setup) -> std::unique_ptr<PrintSurface> {
    return std::make_unique<print::RecordingSurface>(name, print::recordingGeometryFor(setup),
                                                     sink);
  };
  b.runDialog = [](PrintSurface&, QWidget*, const QString&, int copies) { return copies; };
  return b;
}

namespace {

std::unique_ptr<PrintSurface> pdfInDataFolder(const PageSetup& setup) {
  const std::string& folder = printState().pdfFolder;
  const QDir dir = folder.empty() ? QDir::current() : QDir(QString::fromStdString(folder));
  const QString path = dir.filePath(QStringLiteral("Brisko Printout.pdf"));
  return print::QtSurface::forPdf(path.toStdString(), setup, true);
}

}  // namespace

PrinterBackend systemBackend() {
  if (const char* record = std::getenv("BRISKO_PRINT_RECORD"); record && *record) {
    return recordingBackend(print::RecordingSurface::appendToFile(record));
  }
  PrinterBackend b;
  b.openDefault = [](const PageSetup& setup) -> std::unique_ptr<PrintSurface> {
    if (print::installedPrinters().empty()) return pdfInDataFolder(setup);
    return print::QtSurface::forPrinter("", setup);
  };
  b.openNamed = [](const std::string& name,
                   const PageSetup& setup) -> std::unique_ptr<PrintSurface> {
    const std::vector<std::string> printers = print::installedPrinters();
    if (printers.empty()) return pdfInDataFolder(setup);
    // An unknown name still shows the dialog, on the default or the first printer.
    if (auto s = print::QtSurface::forPrinter(name, setup)) return s;
    if (auto s = print::QtSurface::forPrinter("", setup)) return s;
    return print::QtSurface::forPrinter(printers.front(), setup);
  };
  b.runDialog = [](PrintSurface& surface, QWidget* owner, const QString& title, int copies) {
    auto* qt = dynamic_cast<print::QtSurface*>(&surface);
    if (!qt) return copies;
    qt->printer().setCopyCount(copies);
    return print::runPrintDialog(*qt, owner, title) ? qt->printer().copyCount() : 0;
  };
  return b;
}

}  // namespace brisko::prn
