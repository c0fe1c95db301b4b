/*
 * Picks the customers of a statement run and works out their balances, then groups the run's
 * records by customer. Each selected row passes the balance, e-mail and delinquency tests in turn,
 * and the first one failed drops it. Aging is split only for rows that got past the first two.
 */
#include "receivables/statement_choice.h"

#include "runtime/text.h"

namespace brisko::receivables {

Delinquency delinquencyChoice(std::int16_t delinquentBucket, std::int32_t selectedCount,
                              const std::function<Delinquency()>& ask) {
  if (delinquentBucket < 1) return Delinquency::None;
  if (selectedCount == 1) return Delinquency::All;
  return ask ? ask() : Delinquency::All;
}

std::vector<ChosenStatement> chooseStatements(const ReportRunState& s, const StatementChoice& choice,
                                              const ReceivablesCfgRec& cfg,
                                              const std::function<CustomerRec(std::int32_t position)>& customerAt) {
  std::vector<ChosenStatement> out;
  const auto at = [](const std::vector<Currency>& v, std::int32_t p) {
    return static_cast<std::size_t>(p) < v.size() ? v[static_cast<std::size_t>(p)] : Currency();
  };
  for (std::size_t row = 0; row < s.CustomerSelection.size(); ++row) {
    const std::int32_t entry = s.CustomerSelection[row];
    // Entries hold the customer position plus one, so 5 means position 4, and 0 or less marks a
    // row that is not selected.
    if (entry <= 0) continue;
    ChosenStatement c;
    c.row = static_cast<std::int32_t>(row);
    c.position = entry - 1;
    c.customer = customerAt(c.position);
    c.balance = s.balanceOf(c.position, c.customer.BalanceForward);
    if (!statementWanted(c.balance, choice.selectedCount, cfg.StmZeroBalance != 0, cfg.StmCreditBalance != 0)) {
      continue;
    }
    if (choice.emailOnly && c.customer.EmailStatements != 1) continue;
    const Currency activity = at(s.SelectedActivity, c.position);
    // The delinquency test needs the aged parts too, even when the statement itself will not show
    // them.
    const bool split = choice.agingWanted || choice.delinquency != Delinquency::None;
    const AgedBalance aged = split ? SplitAging(s.Buckets, c.position, cfg.AgingDays, activity, c.balance,
                                                at(s.NewestCharges, c.position), false)
                                   : AgedBalance{};
    if (choice.delinquency != Delinquency::None) {
      const std::size_t p = static_cast<std::size_t>(c.position);
      const Currency credits = p < s.PeriodSums.sums.size() ? s.PeriodSums.sums[p].credits : Currency();
      const Currency w = delinquentAmount(cfg.DelinquentBucket, aged.age30, aged.age60, aged.age90, credits);
      if (!takenBy(choice.delinquency, w)) continue;
      // Under All, a customer with W of 40.00 is kept and gets the footer, while one with W of 0
      // is kept without it.
      c.delinquentFooter = w > Currency() && choice.delinquency != Delinquency::NonDelinquent;
    }
    if (choice.agingWanted) {
      c.aged = aged;
    } else {
      // Without aging only the opening balance is filled in: a balance of 500.00 after activity of
      // 120.00 opened at 380.00.
      c.aged.openingBalance = c.balance - activity;
    }
    out.push_back(std::move(c));
  }
  return out;
}

// Reads RecordTotal records, so the vector must hold at least that many. Look up with a code
// trimmed of trailing blanks, as the keys are.
RecordsByCustomer recordsByCustomer(const ReportRunState& s) {
  RecordsByCustomer out;
  for (std::int32_t i = 0; i < s.RecordTotal; ++i) {
    const ReceivablesInvRec& r = s.ReportRecords[static_cast<std::size_t>(i)];
    out[rtrimText(r.CustomerCode)].push_back(r);
  }
  return out;
}

}  // namespace brisko::receivables
