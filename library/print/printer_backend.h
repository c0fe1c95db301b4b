// The system's printers as the engine sees them. With BRISKO_PRINT_RECORD=<file> in the
// environment every job goes to a recording surface that appends its lines to that file.
// With no printer installed a job goes to "Brisko Printout.pdf" in the data folder (PrintState::pdfFolder),
// which is opened when the job ends.
#pragma once

#include "library/print/print_state.h"

namespace brisko::prn {

PrinterBackend systemBackend();

// Surfaces that record into `sink` (for tests and BRISKO_PRINT_RECORD).
PrinterBackend recordingBackend(std::function<void(const std::string&)> sink);

}  // namespace brisko::prn
