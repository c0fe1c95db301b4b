/*
 * Turns a choice of period items into a range of ledger record numbers, then sums the records from
 * 1 to the end of that range into figures per chart account. Records before the range go to the
 * opening balances, those inside it mostly to current activity, and pending payables postings are
 * added last.
 */
#include "ledger/reports/report_balances.h"

#include "runtime/bytes.h"

namespace brisko::ledger {

// Item i stands for period i + 1, whose last record is breaks[i + 1]. With breaks 0, 40, 90 the
// items 0..1 give records 1..90, and item 1 alone gives 41..90.
ReportRange reportRange(const PeriodBreaks& breaks, int first, int last, int periodItems,
                        std::int32_t previewCount, std::int32_t trnCount) {
  ReportRange r;
  if (previewCount <= 0) {
    r.FirstEntry = breaks[first] + 1;
    r.LastEntry = breaks[last + 1];
    return r;
  }
  if (first == periodItems) {  // the "KVAP" item alone
    r.FirstEntry = 1;
    r.LastEntry = trnCount;
    r.Mode = PreviewMode::PreviewOnly;
    return r;
  }
  r.FirstEntry = breaks[first] + 1;
  if (last == periodItems) {
    r.Mode = PreviewMode::WithPeriods;
    // Here `last` is the item after the final period, so breaks[last] is already the end of that
    // period.
    r.LastEntry = breaks[last];
  } else {
    r.LastEntry = breaks[last + 1];
  }
  return r;
}

namespace {

void noteUnknown(std::string& unknown, const std::string& account) {
  // The list begins with a blank and each item ends with one, so the search matches whole
  // accounts: "12" is not found inside " 112 ". A blank account leaves size 1 and is skipped.
  const std::string item = rtrimText(account) + " ";
  if (item.size() == 1) return;
  if (unknown.find(" " + item) == std::string::npos) unknown += item;
}

}  // namespace

BalanceReadResult readBalances(const ReportRange& range, std::span<const LedgerCoaRec> chart,
                               const AccountIndexText& index, const EntryReader& read,
                               std::span<const LedgerTrnRec> preview, const ReadProgress& progress,
                               ReportData& out) {
  BalanceReadResult result;
  const std::size_t count = chart.size();
  out = ReportData{};
  out.OpeningBalance.assign(count + 1, Currency{});
  out.CurrentActivity.assign(count + 1, Currency{});
  out.YtdInRange.assign(count + 1, Currency{});
  for (std::size_t a = 1; a <= count; ++a) out.OpeningBalance[a] = chart[a - 1].BalanceForward;

  const std::int32_t last = range.LastEntry;
  std::int32_t first = range.FirstEntry;
  // An empty range just past the ledger sends every record to the opening balances.
  if (range.Mode == PreviewMode::PreviewOnly) first = last + 1;
  out.FirstEntry = first;
  if (last >= first) out.WorkEntries.reserve(static_cast<std::size_t>(last - first + 1) + preview.size() + 1);

  LedgerTrnRec e;
  // Reading starts at record 1, not at `first`, because the earlier records make up the opening
  // balances.
  for (std::int32_t r = 1; r <= last; ++r) {
    if (!read(r, e)) {
      result.readError = true;
      // The blank still takes its place in WorkEntries, which entry(r) finds by record number.
      e = LedgerTrnRec{};
    }
    if (r >= first) out.WorkEntries.push_back(e);
    const int a = index.indexOf(e.Account);
    if (a > 0) {
      const auto i = static_cast<std::size_t>(a);
      const bool inRange = r >= first;
      if (!inRange || e.YtdFlag != 0) {
        out.OpeningBalance[i] += e.Amount;
        if (inRange) out.YtdInRange[i] += e.Amount;
      } else {
        out.CurrentActivity[i] += e.Amount;
      }
    } else {
      noteUnknown(out.UnknownAccounts, e.Account);
    }
    if (r % 100 == 0 && progress && !progress(static_cast<double>(r) / last)) {
      result.aborted = true;
      return result;
    }
  }
  out.LastEntry = last;
  if (range.Mode != PreviewMode::None) {
    for (const LedgerTrnRec& p : preview) {
      out.WorkEntries.push_back(p);
      const int a = index.indexOf(p.Account);
      if (a > 0) {
        out.CurrentActivity[static_cast<std::size_t>(a)] += p.Amount;
      } else {
        noteUnknown(out.UnknownAccounts, p.Account);
      }
    }
    out.LastEntry += static_cast<std::int32_t>(preview.size());
  }
  out.WorkEntries.emplace_back();
  if (progress) progress(1);
  return result;
}

}  // namespace brisko::ledger
