// Which customers of a statement run get a statement, with their figures: the rows of the shown
// customer list that are selected, whose balance calls for one (or the only one selected), who
// take them by e-mail when mailing, and who fit the run's delinquency choice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "library/customers/customer_rec.h"
#include "receivables/aging.h"
#include "receivables/report_data.h"
#include "receivables/statement_figures.h"

namespace brisko::receivables {

struct StatementChoice {
  Delinquency delinquency = Delinquency::None;
  bool agingWanted = false;
  bool emailOnly = false;           // the customers who take statements by e-mail
  std::int32_t selectedCount = 0;   // K: the selected rows of the shown list
};

struct ChosenStatement {
  std::int32_t row = 0;       // in the shown list
  std::int32_t position = 0;  // in the customer index
  CustomerRec customer;
  Currency balance;  // B, at the end of the newest chosen period
  // The opening balance and, with aging wanted, the aged parts (else 0).
  AgedBalance aged;
  bool delinquentFooter = false;  // delinquent (W above 0) in a run that is not the current one
};

// The choice's delinquency question: none without a delinquent bucket, every customer when only
// one is selected, else the user's answer (asked through `ask`).
Delinquency delinquencyChoice(std::int16_t delinquentBucket, std::int32_t selectedCount,
                              const std::function<Delinquency()>& ask);

// The statements of a run in the shown list's order; the aging buckets must be built when
// aging is wanted or a delinquency choice was made.
std::vector<ChosenStatement> chooseStatements(const ReportRunState& state, const StatementChoice& choice,
                                              const ReceivablesCfgRec& cfg,
                                              const std::function<CustomerRec(std::int32_t position)>& customerAt);

// The run's records grouped by customer code (without trailing blanks), each in the run's order.
using RecordsByCustomer = std::unordered_map<std::string, std::vector<ReceivablesInvRec>>;
RecordsByCustomer recordsByCustomer(const ReportRunState& state);

}  // namespace brisko::receivables
