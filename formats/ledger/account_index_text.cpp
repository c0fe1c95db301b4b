/*
 * Joins the chart's accounts into one string of fixed five-byte entries and finds an account by
 * substring search. Because the entries are equally wide, the place of a match gives the chart
 * index without a separate table.
 */
#include "formats/ledger/account_index_text.h"

#include "formats/ledger/ledger_account.h"

namespace brisko {

namespace {

constexpr char kEntryEnd = '\xBB';  // "»" in Windows-1252
constexpr std::size_t kEntryWidth = kLedgerAccountWidth + 1;

}  // namespace

AccountIndexText AccountIndexText::build(std::span<const LedgerCoaRec> chart) {
  AccountIndexText index;
  index.text_.reserve(chart.size() * kEntryWidth);
  for (const LedgerCoaRec& rec : chart) {
    index.text_ += ledgerAccount(rec.Account);
    index.text_ += kEntryEnd;
  }
  return index;
}

int AccountIndexText::indexOf(std::string_view account) const {
  if (account.size() != kLedgerAccountWidth) return 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text_.find(account, from);
    if (at == std::string::npos) return 0;
    const std::size_t position = at + 1;
    // A match at offset 5 has position 6, and (6 + 4) / 5 gives index 2.
    if ((position + 4) % kEntryWidth == 0) return static_cast<int>((position + 4) / kEntryWidth);
    from = at + 1;
  }
}

}  // namespace brisko
