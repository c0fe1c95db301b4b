// AccountIndexText: every chart account (4 characters) followed by "»", in chart order,
// through which several ledger operations find an account's place in the chart.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "formats/ledger/ledger_coa.h"

namespace brisko {

class AccountIndexText {
 public:
  AccountIndexText() = default;
  // `chart` is the chart in file order: chart[0] is chart index 1.
  static AccountIndexText build(std::span<const LedgerCoaRec> chart);

  // The chart index (from 1) of the account whose 4 characters equal `account`, or 0.
  // A match is an account only where (position + 4) divides by 5, position counted
  // from 1; a match that straddles two entries is skipped, not taken for a miss.
  int indexOf(std::string_view account) const;

  // The text itself, Windows-1252 ("»" is byte 0xBB).
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace brisko
