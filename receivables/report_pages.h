// What every receivables report shares: its page start and page number, the date range asked
// once per run, the customer's name and balance, and a sales code's description.
#pragma once

#include <cstdint>
#include <string>

#include "receivables/report_input.h"

namespace brisko::receivables {

// "Page " and n, right at the right edge on the current line.
void PrintPageNo(const ReceivablesReportInput& in, int n);
// The page start of a report, which sets pageNo to 0 before its first page: pageNo counts up;
// on the printer a page after the first is a new page, and every page begins at the top line
// and, from page 2 on (`everyPage`: on every page), carries its number on the line of the
// first title.
void StartReportPage(ReceivablesReportInput& in, bool everyPage = false);
// Asks the starting and ending dates, titled `title`, unless this run has them already. An
// answer that is not a date sets AbortPrint.
void AskDateRange(ReceivablesReportInput& in, const std::string& title);
// "For " and the date when the range is one day, else the two dates joined by " to ".
std::string rangeLine(const ReceivablesReportInput& in);
// The aging of the report date, built when it is not (progress "Calculating aging"); false
// when the user aborted. An unreadable period file is shown and the aging stays unbuilt. `caption` goes back on the progress bar after it.
bool EnsureAging(ReceivablesReportInput& in, const std::string& caption);
// The aging in use: the screen's, or the input's own.
AgingBuckets& agingOf(ReceivablesReportInput& in);

// Name line 1, or line 2 when line 1 is blank.
std::string customerName(const CustomerRec& customer);
// The customer's balance at the end of the newest selected period.
Currency customerBalance(const ReceivablesReportInput& in, std::int32_t position);
// The code's 32-character description, "Unidentifed Account" when the code is not in the table.
std::string salesCodeDescription(const ReceivablesReportInput& in, const std::string& code);
// A date in DateFmt.
std::string reportDateText(DayNumber day);

}  // namespace brisko::receivables
