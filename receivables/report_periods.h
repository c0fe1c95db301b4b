// The report screen's periods, below the screen: which period files are listed and with what
// label, the selection kept one unbroken block, and the month's end a period stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/bytes.h"
#include "runtime/day_date.h"

namespace brisko::receivables {

// The live records of a period file's bytes: its whole records less the trailing deleted ones.
std::int32_t listedRecordCount(ConstBytes fileBytes);

// The last day of the record's month (Gregorian leap years) in `longDateFmt`.
std::string MonthEndDate(const ReceivablesInvRec& record, const std::string& longDateFmt);

// A listed period's label from its last live record: with aging by days the record's long date
// without its weekday, else the month's end.
std::string periodLabel(const ReceivablesInvRec& last, std::int16_t agingDays, const std::string& longDateFmt);

// The selection kept one unbroken block of rows: the block holding `anchor` (the clicked row
// when it is selected, else the first selected one) stays, every other row is deselected.
std::vector<bool> keepSelectedBlock(std::vector<bool> selected, int clickedRow);

}  // namespace brisko::receivables
