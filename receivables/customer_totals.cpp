/*
 * Interprets the answer to the totals prompt, adds up the matching records and lays out the
 * result.
 */
#include "receivables/customer_totals.h"

#include "library/checks/amount_words.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::receivables {

bool meansAllCustomers(const std::string& answer) {
  // Padding lets a short answer be compared: "All" is held as "ALL  " and matches, while "Allen"
  // does not.
  const std::string held = fixedText(answer, 13);
  return upperText(held.substr(0, 5)) == "ALL  " || upperText(held.substr(0, 3)) == "\"AL";
}

CustomerActivity sumCustomerActivity(const std::vector<ReceivablesInvRec>& records, const std::string& code) {
  CustomerActivity a;
  const bool all = upperText(trimText(code)) == "ALL";
  const std::string wanted = fixedText(code, 10);
  for (const ReceivablesInvRec& rec : records) {
    if (!all && fixedText(rec.CustomerCode, 10) != wanted) continue;
    if (rec.Amount > Currency()) {
      a.charges += rec.Amount;
    } else {
      // Credits keep their sign, so the balance in the message is a plain sum: 100.00 forward,
      // 50.00 charges and -30.00 credits give 120.00.
      a.credits += rec.Amount;
    }
  }
  return a;
}

std::string customerTotalsText(const std::string& heading, const CustomerActivity& a) {
  return heading + "\n\n" + PUSING(a.balanceForward) + " Balance Forward\n" + PUSING(a.charges) +
         " Current Charges\n" + PUSING(a.credits) + " Current Credits\n" + std::string(12, '_') + "\n" +
         PUSING(a.balanceForward + a.charges + a.credits) + " Balance";
}

}  // namespace brisko::receivables
