// The "Total" command of the customer and charges screens: which customers an answer names,
// the sums of the open period, and the message that shows them.
#pragma once

#include <string>
#include <vector>

#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/currency.h"

namespace brisko::receivables {

// ALL alone in any letter case, or "AL... typed in quotes as the prompt shows it.
bool meansAllCustomers(const std::string& answer);

struct CustomerActivity {
  Currency charges;  // amounts above 0
  Currency credits;  // amounts of 0 or below
  Currency balanceForward;
};
// The charges and credits of the records that carry `code` (all ten characters), or of every
// record when `code` upper-cased is "ALL"; the balance forward is the caller's.
CustomerActivity sumCustomerActivity(const std::vector<ReceivablesInvRec>& records, const std::string& code);

// The heading, then the balance forward, charges, credits, a rule and the balance, the
// amounts right-aligned so that they line up.
std::string customerTotalsText(const std::string& heading, const CustomerActivity& activity);

inline constexpr const char* kTotalsPrompt =
    "Enter a customer code or type \"All\" to total all customers.";

}  // namespace brisko::receivables
