/*
 * Computes what the transaction screen shows and turns its boxes back into records. The totals
 * walk a period through its record source, while account balances read the year from record 1
 * through TrnPeriod. Text and account fields are blank-padded to fixed widths before they are
 * stored or used as keys, and trimmed on the right for display. Row and box texts are indexed from
 * 1, and finding searches the same texts that the boxes show.
 */
#include "ledger/trn_entry.h"

#include <algorithm>
#include <vector>

#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "shell/entry_helpers.h"

namespace brisko::ledger {

namespace {

// Text of blanks alone gives an empty string; leading blanks are kept.
std::string rightTrimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string fixedWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(width, text.size())));
  out.resize(width, ' ');
  return out;
}

}  // namespace

PeriodSums sumPeriod(const RecordSource<LedgerTrnRec>& period) {
  PeriodSums sums;
  LedgerTrnRec rec;
  for (std::int32_t n = period.first(); n <= period.last(); ++n) {
    if (!period.read(n, rec)) continue;  // an unreadable record adds nothing
    sums.total += rec.Amount;
    if (rec.YtdFlag != 0) sums.anyYtd = true;
  }
  return sums;
}

CheckTotal checkTotal(const RecordSource<LedgerTrnRec>& period, std::int32_t cursor, std::int32_t trnCount) {
  CheckTotal out;
  const std::int32_t first = period.first();
  const std::int32_t last = period.last();
  // With fewer than two transactions, or none as far as this period, the result stays ungrouped.
  if (trnCount < first || trnCount < 2) return out;
  // The empty row lies one past the last record and is treated as that record.
  cursor = std::min(cursor, last);
  LedgerTrnRec rec;
  if (!period.read(cursor, rec)) return out;
  out.grouped = true;
  out.key = fixedWidth(rec.Reference, 5);
  out.total = rec.Amount;
  // Goes outward from the cursor, first back and then forward, stopping at the first other
  // reference, so equal references further away are not added.
  for (std::int32_t n = cursor - 1; n >= first && period.read(n, rec) && fixedWidth(rec.Reference, 5) == out.key; --n) {
    out.total += rec.Amount;
  }
  for (std::int32_t n = cursor + 1; n <= last && period.read(n, rec) && fixedWidth(rec.Reference, 5) == out.key; ++n) {
    out.total += rec.Amount;
  }
  return out;
}

std::string padAccount(std::string_view typed) { return fixedWidth(typed, 4); }

// Returns the position from 1, the first one if an account occurs twice, or 0 if it is absent.
int findChartAccount(const shell::Chart& chart, const std::string& account) {
  const std::string key = padAccount(account);
  for (int i = 1; i <= chart.ChartCount; ++i) {
    if (padAccount(chart.ChartAccounts[static_cast<std::size_t>(i)].Account) == key) return i;
  }
  return 0;
}

bool chartHasEntryAccount(const shell::Chart& chart) {
  for (int i = 1; i <= chart.ChartCount; ++i) {
    if (chart.ChartAccounts[static_cast<std::size_t>(i)].isEntryAccount()) return true;
  }
  return false;
}

AccountBalances accountBalances(const TrnPeriod& trn, const PeriodBreaks& breaks, int currentPeriod,
                                const LedgerCoaRec& account) {
  AccountBalances out;
  out.ytd = account.BalanceForward;
  if (currentPeriod < 1 || currentPeriod > kLedgerMaxPeriods) return out;
  const std::string key = padAccount(account.Account);
  // With breaks 2 and 5, period 2 starts at 3; period 1 relies on slot 0 being the break before
  // it.
  const std::int32_t periodFirst = breaks[currentPeriod - 1] + 1;
  LedgerTrnRec rec;
  for (std::int32_t n = 1; n <= breaks[currentPeriod]; ++n) {
    if (!trn.readAny(n, rec) || padAccount(rec.Account) != key) continue;
    out.ytd += rec.Amount;
    // Entries flagged -1 count towards the year only.
    if (n >= periodFirst && rec.YtdFlag != -1) out.current += rec.Amount;
  }
  return out;
}

RowTexts rowTexts(const LedgerTrnRec& rec, const std::string& dateFmt) {
  RowTexts t;
  t[1] = rightTrimmed(rec.Description);
  t[2] = rightTrimmed(rec.Reference);
  t[3] = formatDate(rec.TrnDate, dateFmt);
  t[4] = rightTrimmed(rec.Account);
  t[5] = formatNumber(rec.Amount, "0.00");
  t[6] = rec.YtdFlag != 0 ? "*" : "";
  return t;
}

BoxTexts boxTexts(const LedgerTrnRec& rec, const std::string& dateFmt) {
  const RowTexts row = rowTexts(rec, dateFmt);
  BoxTexts b;
  b[1] = row[1];
  b[2] = row[2];
  b[3] = row[3];
  b[4] = row[4];
  // Column 5 is the amount but its box is number 6; box 5 stays empty, and the marker in column 6
  // has no box.
  b[6] = row[5];
  return b;
}

bool entryContains(const LedgerTrnRec& rec, std::string_view text, const std::string& dateFmt) {
  const std::string wanted = upper(text);
  const BoxTexts boxes = boxTexts(rec, dateFmt);
  // Slot 0 is not a box and is skipped. An empty search text matches every record.
  return std::any_of(boxes.begin() + 1, boxes.end(),
                     [&](const std::string& box) { return upper(box).find(wanted) != std::string::npos; });
}

// Works on a copy of `base`, so fields without a box, such as YtdFlag, carry over. Box 3 is not
// read: the caller passes the date already converted.
LedgerTrnRec entryFromBoxes(const BoxTexts& boxes, LedgerTrnRec base, DayNumber date) {
  base.Description = fixedWidth(boxes[1], 21);
  base.Reference = fixedWidth(boxes[2], 5);
  base.TrnDate = date;
  base.Account = padAccount(boxes[4]);
  // An empty amount box stores 0.00; keeping the buffer's amount would post the previous
  // entry's figure again without the user seeing it.
  base.Amount = Currency::parse(boxes[6]).value_or(Currency()).roundedToCents();
  return base;
}

}  // namespace brisko::ledger
