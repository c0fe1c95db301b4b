// Writing the open period's entries: live records fill records 1..count of the file and the
// index gives their display order. Inserting and deleting move the later records by one
// atomic rewrite of the file (it stays held throughout), so a failure leaves file and index
// as they were; an entry added after the last one is a single record write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/receivables/period_files.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

// Puts `rec` in before the entry at display position `position`, taking that entry's record
// number (the later records move one up), or after the last entry when position is
// count + 1. The totals take the amount.
FileError insertEntry(RecordFile& file, PeriodTotals& period, std::int32_t position, const ReceivablesInvRec& rec);

// Takes the entry at display position `position` out: the later records move one down and
// the record after them, now a copy of the last, is marked free. The totals lose the amount.
FileError deleteEntry(RecordFile& file, PeriodTotals& period, std::int32_t position);

// Rewrites the entry at display position `position` in place. The totals move from the
// stored amount to the new one.
FileError rewriteEntry(RecordFile& file, PeriodTotals& period, std::int32_t position, const ReceivablesInvRec& rec);

// The entry at display position `position` as the file holds it.
bool readEntry(const RecordFile& file, const PeriodTotals& period, std::int32_t position, ReceivablesInvRec& rec);

// Every live entry's date passed through the century window (two-digit years up to 1979
// meant 2000 to 2079), written back in place.
FileError normalizeEntryDates(RecordFile& file, const PeriodTotals& period);

// Digits with at most one decimal point and a leading sign, as a number typed alone.
bool isNumberText(const std::string& text);

// The next invoice number the invoice screen offers once an entry with `reference` is
// stored: the number after it when it is numeric and not below `nextNumber`'s value (its
// leading zeros kept); nullopt leaves the next number as it is.
std::optional<std::string> nextInvoiceNumberAfter(const std::string& reference, const std::string& nextNumber);

}  // namespace brisko::receivables
