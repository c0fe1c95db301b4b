/*
 * Moves a transaction's date to its month's last day, then formats it to a fixed width.
 */
#include "ledger/month_end.h"

#include "runtime/date_format.h"
#include "runtime/day_date.h"

namespace brisko::ledger {

std::string MonthEndDate(const LedgerTrnRec& rec, const std::string& longDateFmt) {
  std::string text = formatDate(monthEnd(rec.TrnDate), longDateFmt);
  text.resize(13, ' ');
  return text;
}

}  // namespace brisko::ledger
