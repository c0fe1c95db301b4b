// The print engine's per-process state: one job at a time, on the caller's thread.
// Positions are kept in the device units of the chosen printer; the PRN routines take and
// give twips (1440 an inch).
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/print/print_surface.h"

class QWidget;

namespace brisko::prn {

// Where surfaces come from. The system's printers by default; tests put in their own.
struct PrinterBackend {
  // The system's default printer; null when it cannot be opened.
  std::function<std::unique_ptr<print::PrintSurface>(const print::PageSetup&)> openDefault;
  // A printer to show preselected in the print dialog; null when none can be had.
  std::function<std::unique_ptr<print::PrintSurface>(const std::string& name,
                                                     const print::PageSetup&)>
      openNamed;
  // The real print dialog over a surface of openNamed: the copies chosen, 0 when cancelled.
  std::function<int(print::PrintSurface&, QWidget* owner, const QString& title, int copies)>
      runDialog;
};

struct PrintState {
  std::unique_ptr<print::PrintSurface> device;  // the chosen printer; null when idle
  print::PageSetup settings;                     // as applied by PRNSELECT
  std::string deviceName;
  std::int32_t y = 0;  // top of the current line, from the top of the printable area
  std::int32_t lineHeight = 0;
  std::int32_t charWidth = 0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  double tpx = 0;  // twips per device unit across and down, to one decimal
  double tpy = 0;
  bool fontSelected = false;
  print::FontSpec font;
  bool paperLengthAnswered = false;
  PrinterBackend backend;
  // Where a job goes as a PDF when no printer is installed: the program's data folder, which
  // the program sets; empty means the current folder.
  std::string pdfFolder;
};

// The process's one print state; its backend starts as the system's (systemBackend()).
PrintState& printState();

// 1440 / units per inch, rounded to one decimal.
double twipsPerUnit(int unitsPerInch);

// Conversions over the state's scale (0 before PRNPREPARE).
std::int32_t unitsAcross(double twips);                 // ROUND(twips / tpx)
std::int32_t unitsDown(double twips);                   // ROUND(twips / tpy)
std::int32_t yFromPageTop(double twips);                // ROUND(twips / tpy - offY)
std::int32_t twipsAcross(double units);                 // ROUND(units x tpx)
std::int32_t twipsDown(double units);                   // ROUND(units x tpy)

// Drops the printer: settings zeroed, no font selected.
void releaseDevice();

}  // namespace brisko::prn
