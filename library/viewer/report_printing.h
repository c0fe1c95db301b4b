// Printing the viewer's lines through the print engine: Courier New, one line per print line
// from two lines below the top, a new page with " PAGE n" at its head when fewer than five
// lines are left. Each copy is a job of its own, so the device prints one of each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace brisko::viewer {

// Payroll (programId 0) prints landscape in 8 points, the others in 10 points with the
// printer's own orientation. Prints nothing when the printer choice is cancelled or fails.
void printReportLines(const std::vector<std::string>& lines, QWidget* owner,
                      const std::string& printerName, std::int32_t programId);

}  // namespace brisko::viewer
