// The printed reconciliation: the figures at 6720, the adjustments at 5280 and the outstanding
// items in two columns per page (reference, date and amount at x, x + 1440, x + 4300).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "runtime/currency.h"

class QWidget;

namespace brisko::ledger {

struct RecPrint {
  std::string company;
  std::string periodEnding;  // MonthEndDate of the period's last record
  Currency statement;
  std::array<std::string, 5> descriptions;
  std::array<Currency, 5> adjustments{};
  Currency outstandingTotal;
  Currency reconciled;
  std::string account;
  Currency ledger;
  std::string balanceCaption;  // "Account is balanced." or "Out of balance by:"
  Currency difference;
  std::vector<std::string> outstanding;  // item texts
};

// Chooses the report printer (the print dialog's copies) and prints one page set per copy.
void printReconciliation(QWidget* owner, const RecPrint& rec);

}  // namespace brisko::ledger
