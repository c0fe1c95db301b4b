/*
 * Decides which marked invoices go on which check, then hands the result over for recording.
 * Planning works on a copy of the unpaid list and changes no stored data, so a plan can be printed
 * before anything is recorded. The plan refers to invoices by their place in the list, so that
 * list must stay unchanged until recordCheckRun has turned the places into record numbers.
 */
#include "payables/check_run.h"

#include "payables/check_numbers.h"
#include "runtime/text.h"

namespace brisko::payables {

namespace {

constexpr std::int16_t kInGroup = 10;  // in memory only: taken by the check being made

}  // namespace

CheckRunPlan planCheckRun(const std::vector<PayablesInvRec>& unpaid, int stubCapacity, const std::string& firstNumber) {
  std::vector<PayablesInvRec> copy = unpaid;
  CheckRunPlan plan;
  std::string number = fixedText(rtrimText(firstNumber), 5);
  const std::size_t n = copy.size();
  for (std::size_t j = 0; j < n; ++j) {
    if (copy[j].Marked != -1) continue;
    Currency total;
    int lineCount = 1;
    std::string line = copy[j].InvoiceNumber;
    std::vector<std::size_t> group;
    for (std::size_t i = j; i < n; ++i) {
      // The group closes once its last stub line is begun. With capacity 3 and numbers A, A, B, C,
      // C, the first C makes the count 3 and the second C waits for the next check. A capacity
      // below 2 takes no invoice at all.
      if (copy[i].VendorCode != copy[j].VendorCode || copy[i].Marked != -1 || lineCount >= stubCapacity) continue;
      copy[i].Marked = kInGroup;
      total += copy[i].Amount;
      group.push_back(i);
      if (copy[i].InvoiceNumber != line) {
        ++lineCount;
        line = copy[i].InvoiceNumber;
      }
    }
    // A group stopped here uses up no check number. Only its first invoice is passed over for
    // good, as j moves on.
    if (total <= Currency()) {
      // No check; the group's invoices stay marked for a later, smaller group.
      for (std::size_t i : group) copy[i].Marked = -1;
      continue;
    }
    PlannedCheck check;
    check.vendorCode = copy[j].VendorCode;
    check.number = number;
    check.total = total;
    for (std::size_t i : group) {
      check.positions.push_back(static_cast<std::int32_t>(i + 1));
      copy[i].Marked = 0;
      copy[i].CheckDate = 1;  // paid: no later group takes it
      // Only neighbours in the group share a stub line: numbers A, B, A make three lines.
      if (!check.lines.empty() && check.lines.back().invoiceNumber == copy[i].InvoiceNumber) {
        check.lines.back().amount += copy[i].Amount;
      } else {
        check.lines.push_back({copy[i].InvoiceDate, copy[i].InvoiceNumber, copy[i].Amount});
      }
    }
    plan.checks.push_back(std::move(check));
    if (isCheckNumber(number)) {
      bool wrapped = false;
      number = fixedText(checkNumberAfter(number, wrapped), 5);
      plan.wrapped = plan.wrapped || wrapped;
    }
  }
  plan.nextNumber = isCheckNumber(number) ? number : "";
  return plan;
}

FileError recordCheckRun(PayablesState& state, const CheckRunPlan& plan, DayNumber checkDate) {
  std::vector<PayablesState::Payment> payments;
  for (const PlannedCheck& check : plan.checks) {
    for (std::int32_t p : check.positions) {
      // UnpaidIndex counts from 1 like the positions, so no shift is needed.
      payments.push_back({state.UnpaidIndex[static_cast<std::size_t>(p)], check.number});
    }
  }
  return state.payInvoices(payments, checkDate);
}

}  // namespace brisko::payables
