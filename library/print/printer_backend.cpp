#include "library/print/printer_backend.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <cstdlib>

#include "library/dialogs/message_box.h"

#include "platform/print/print_dialog.h"
#include "platform/print/printer_catalog.h"
#include "platform/print/qt_surface.h"
#include "platform/print/recording_surface.h"
#include "platform/system/process.h"
#include "runtime/cp1252.h"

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

// Nobody sees an offscreen session: no viewer can show it a file.
bool canShowFiles() {
  const QString platform = QGuiApplication::platformName();
  return !platform.isEmpty() && platform != QStringLiteral("offscreen") &&
         platform != QStringLiteral("minimal");
}

// Hands a PDF to the desktop's viewer; false when there is none to take it.
bool openInViewer(const std::string& path) {
  if (!canShowFiles()) return false;
  // Without a program of its own for PDFs the desktop's opener starts nothing and says so only
  // after the fact; ask the desktop first.
  if (!std::getenv("BRISKO_OPEN_COMMAND")) {
    std::string viewer;
    if (system::runAndRead("xdg-mime", {"query", "default", "application/pdf"}, viewer) != 0 ||
        viewer.find_first_not_of(" \r\n") == std::string::npos) {
      return false;
    }
  }
  return system::openWithDesktop(path);
}

void showPrintout(const std::string& path) {
  if (openInViewer(path)) return;
  MBPLAINMSG("The printout was saved as a PDF file, but no program could show it. You will find it at:\n\n" +
             utf8ToCp1252(path));
}

// No printer installed: each job becomes a PDF of its own in the data folder.
std::unique_ptr<PrintSurface> pdfInDataFolder(const PageSetup& setup) {
  const std::string& folder = printState().pdfFolder;
  auto s = print::QtSurface::forPdfFolder(folder.empty() ? QDir::currentPath().toStdString() : folder, setup);
  s->setDocumentDone(showPrintout);
  return s;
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
