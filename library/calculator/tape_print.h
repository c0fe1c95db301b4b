// The calculator's "P&rint": the tape in columns as wide as 25 "8" across the page, a column
// running down to 5 lines from the page's end, a new page when the columns are used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace brisko::calc {

// Chooses `printer` (copies asked as the print dialog has them) and prints the tape once per
// copy in `font` at 10 points; a tape that does not end with a total gets the rule and
// `balance`. A printer that fails stops the print; the printer is released either way.
void printTape(QWidget* owner, const std::vector<std::string>& tape, std::int64_t balance,
               const std::string& printer, const std::string& font);

}  // namespace brisko::calc
