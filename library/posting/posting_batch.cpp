#include "library/posting/posting_batch.h"

#include <algorithm>

#include "library/sorts/sort_key.h"
#include "runtime/bytes.h"

namespace brisko {
namespace {

// A balance smaller than a cent is rounding residue, not a change worth a line.
bool atLeastOneCent(Currency amount) { return amount.raw() >= 100 || amount.raw() <= -100; }

LedgerTrnRec makeLine(std::string_view description, std::string_view reference, DayNumber date,
                      std::string_view account, Currency amount) {
  LedgerTrnRec line;
  line.Description = fixedText(description, 21);
  line.Reference = fixedText(reference, 5);
  line.TrnDate = date;
  line.Account = fixedText(account, 4);
  line.Amount = amount;
  return line;
}

// Adds each line's amount into the line before it when `same` holds for the two, so that a
// run of equal neighbours ends as its first line carrying the run's total.
template <typename Same>
void mergeNeighbours(std::vector<LedgerTrnRec>& lines, Same same) {
  std::vector<LedgerTrnRec> merged;
  merged.reserve(lines.size());
  for (LedgerTrnRec& line : lines) {
    if (!merged.empty() && same(merged.back(), line)) {
      merged.back().Amount += line.Amount;
    } else {
      merged.push_back(std::move(line));
    }
  }
  lines = std::move(merged);
}

template <typename FieldOf>
void sortFolded(std::vector<LedgerTrnRec>& lines, FieldOf fieldOf) {
  std::stable_sort(lines.begin(), lines.end(), [&](const LedgerTrnRec& a, const LedgerTrnRec& b) {
    return compareFolded(fieldOf(a), fieldOf(b)) < 0;
  });
}

}  // namespace

PostingBatch buildPostingBatch(const PostingInput& input,
                               const std::function<std::string(const std::string&)>& vendorName) {
  PostingBatch batch;
  Currency balance;  // what the posted lines leave for the bank or payables line
  DayNumber latestCheck = 0;

  std::vector<LedgerTrnRec> paid;
  for (const PayablesInvRec& r : input.periodRecords) {
    if (!r.isPaid()) continue;
    const bool voidLine = r.InvoiceNumber == kVoidedCheckText && r.Amount.isZero();
    const std::string description =
        voidLine ? std::string(kVoidedCheckText) : vendorName(r.VendorCode);
    paid.push_back(makeLine(description, r.CheckNumber, r.CheckDate, r.Account, r.Amount));
    latestCheck = std::max(latestCheck, r.CheckDate);
    balance -= r.Amount;
  }
  // Check numbers a1 and A1 sort together, but only lines equal to the byte are merged.
  sortFolded(paid, [](const LedgerTrnRec& l) -> const std::string& { return l.Reference; });
  mergeNeighbours(paid, [](const LedgerTrnRec& a, const LedgerTrnRec& b) {
    return a.TrnDate == b.TrnDate && a.Account == b.Account && a.Description == b.Description &&
           a.Reference == b.Reference;
  });
  if (atLeastOneCent(balance)) {
    paid.push_back(
        makeLine("Bank Balance Change", "BalCh", latestCheck, input.CashAccount, balance));
    balance = Currency();
  }

  if (input.accrualPosting) {
    batch.lines = input.reversals;
  }
  batch.lines.insert(batch.lines.end(), paid.begin(), paid.end());
  if (!input.accrualPosting) return batch;

  std::vector<LedgerTrnRec> accruals;
  for (const PayablesInvRec& r : input.periodRecords) {
    if (r.isPaid()) continue;
    accruals.push_back(
        makeLine("Accounts Payable", "Accru", input.postingDate, r.Account, r.Amount));
    balance -= r.Amount;
  }
  if (accruals.empty()) return batch;

  sortFolded(accruals, [](const LedgerTrnRec& l) -> const std::string& { return l.Account; });
  mergeNeighbours(accruals, [](const LedgerTrnRec& a, const LedgerTrnRec& b) {
    return a.Account == b.Account;
  });
  if (atLeastOneCent(balance)) {
    accruals.push_back(
        makeLine("Accounts Payable", "Accru", input.postingDate, input.PayablesAccount, balance));
  }
  batch.lines.insert(batch.lines.end(), accruals.begin(), accruals.end());
  for (LedgerTrnRec& line : accruals) {
    line.Amount = -line.Amount;
    batch.nextReversals.push_back(std::move(line));
  }
  return batch;
}

}  // namespace brisko
