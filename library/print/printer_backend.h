// The system's printers as the engine sees them. With BRISKO_PRINT_RECORD=<file> in the
// environment every job goes to a recording surface that appends its lines to that file.
// With no printer installed each job goes to a PDF file of its own in the data folder
// (PrintState::pdfFolder), on the locale's paper; the file is shown in the desktop's viewer
// when the job ends, and where there is none a message says where the file is.
#pragma once

#include "library/print/print_state.h"

namespace brisko::prn {

PrinterBackend systemBackend();

// Surfaces that record into `sink` (for tests and BRISKO_PRINT_RECORD).
PrinterBackend recordingBackend(std::function<void(const std::string&)> sink);

}  // namespace brisko::prn
