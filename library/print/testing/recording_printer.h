// A test's printer: while it lives the print engine's default printer is a recording surface
// whose lines collect in `lines`; at its end the device is let go and the system's printers come
// back. The page is read when a job opens, so a test may change it between jobs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/print/print_state.h"
#include "library/print/printer_backend.h"
#include "platform/print/recording_surface.h"

namespace brisko::prn::testing {

// 1440 device units an inch and no unprintable margins: device units are twips from the edge
// of a letter page.
inline constexpr print::RecordingGeometry kTwipPage{1440, 1440, 0, 0, 12240, 15840, true, false};

class RecordingPrinter {
 public:
  explicit RecordingPrinter(print::RecordingGeometry pageGeometry = kTwipPage) : page(pageGeometry) {
    releaseDevice();
    PrinterBackend b = recordingBackend({});
    b.openDefault = [this](const print::PageSetup&) -> std::unique_ptr<print::PrintSurface> {
      return std::make_unique<print::RecordingSurface>("DEFAULT PRINTER", page,
                                                       [this](const std::string& l) { lines.push_back(l); });
    };
    printState().backend = b;
  }
  ~RecordingPrinter() {
    releaseDevice();
    printState().backend = systemBackend();
  }
  RecordingPrinter(const RecordingPrinter&) = delete;
  RecordingPrinter& operator=(const RecordingPrinter&) = delete;

  print::RecordingGeometry page;
  std::vector<std::string> lines;
};

}  // namespace brisko::prn::testing
