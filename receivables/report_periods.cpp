/*
 * Works out how many records of a period file count, how the period is labelled, and which rows
 * stay selected as one block. The functions keep no state and depend only on their arguments.
 */
#include "receivables/report_periods.h"

#include <algorithm>

#include "formats/payables/deleted_code.h"
#include "runtime/date_format.h"

namespace brisko::receivables {

// Division drops an incomplete record at the end, then deleted records are stepped over from the
// back. Deleted ones further in still count: of 5 records with 2, 4 and 5 deleted, the result is
// 3.
std::int32_t listedRecordCount(ConstBytes fileBytes) {
  constexpr std::size_t kLength = ReceivablesInvRec::kLength;
  std::int32_t count = static_cast<std::int32_t>(fileBytes.size() / kLength);
  while (count > 0 && getText(fileBytes.subspan(static_cast<std::size_t>(count - 1) * kLength, kLength), 0, 10) ==
                          kDeletedCode) {
    --count;
  }
  return count;
}

std::string MonthEndDate(const ReceivablesInvRec& record, const std::string& longDateFmt) {
  return formatDate(monthEnd(record.TransDate), longDateFmt);
}

std::string periodLabel(const ReceivablesInvRec& last, std::int16_t agingDays, const std::string& longDateFmt) {
  if (agingDays == 0) return MonthEndDate(last, longDateFmt);
  const std::string longDate = formatDate(last.TransDate, "dddd, mmmm d, yyyy");
  // Cutting after the first comma and space drops the weekday: "Tuesday, March 5, 2024" becomes
  // "March 5, 2024". This branch uses its own date format and ignores longDateFmt.
  const std::size_t comma = longDate.find(", ");
  return comma == std::string::npos ? longDate : longDate.substr(comma + 2);
}

// Finds an anchor row, widens it both ways over selected neighbours and clears the rest. With rows
// 1, 2 and 4 selected, a click on 4 keeps only 4, while a click that deselected row 3 falls back
// to row 1 and keeps 1 and 2. With nothing selected the list comes back unchanged.
std::vector<bool> keepSelectedBlock(std::vector<bool> selected, int clickedRow) {
  const int n = static_cast<int>(selected.size());
  int anchor = clickedRow >= 0 && clickedRow < n && selected[static_cast<std::size_t>(clickedRow)] ? clickedRow : -1;
  for (int r = 0; r < n && anchor < 0; ++r) {
    if (selected[static_cast<std::size_t>(r)]) anchor = r;
  }
  if (anchor < 0) return selected;
  int first = anchor;
  while (first > 0 && selected[static_cast<std::size_t>(first - 1)]) --first;
  int last = anchor;
  while (last + 1 < n && selected[static_cast<std::size_t>(last + 1)]) ++last;
  for (int r = 0; r < n; ++r) selected[static_cast<std::size_t>(r)] = r >= first && r <= last;
  return selected;
}

}  // namespace brisko::receivables
