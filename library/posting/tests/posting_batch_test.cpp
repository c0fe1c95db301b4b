/*
 * Checks how payables records become ledger lines by comparing whole batches, in order, with
 * expected lists. The helpers make paid and unpaid records, build puts them into a PostingInput
 * with fixed accounts and date and calls buildPostingBatch, and linesOf reduces the result to
 * values that can be compared and printed. The tests cover paid lines with their balancing bank
 * line, accruals with the reversals kept for the next run, and an amount under a cent. Amounts are
 * compared raw, at 100 units to the cent.
 */
#include "library/posting/posting_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisko {
namespace {

PayablesInvRec paid(std::string vendor, std::string check, DayNumber date, std::string account,
                    std::int64_t cents, std::string invoice = "INV") {
  PayablesInvRec r;
  r.VendorCode = std::move(vendor);
  r.CheckNumber = std::move(check);
  r.CheckDate = date;
  r.Account = std::move(account);
  r.Amount = Currency::fromCents(cents);
  r.InvoiceNumber = std::move(invoice);
  return r;
}

// A record with no check number and no check date stands for an unpaid invoice. The vendor can be
// fixed because the expected accrual lines show no vendor name.
PayablesInvRec unpaid(std::string account, std::int64_t cents) {
  return paid("ACME", "", 0, std::move(account), cents);
}

// Trims before comparing, so a padded code still finds its name; any other code is handed back as
// its own name, which the NOBODY case relies on.
std::string nameOf(const std::string& code) {
  return rtrimText(code) == "ACME" ? "Acme Supply Company of the West" : code;
}

struct Line {
  std::string description, reference, account;
  DayNumber date;
  std::int64_t raw;
  // Compares all five members, so a batch differing in a single field fails; operator<< below lets
  // the failure message show the lines readably.
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.description << "|" << l.reference << "|" << l.date << "|" << l.account
            << "|" << l.raw << ")";
}

std::vector<Line> linesOf(const std::vector<LedgerTrnRec>& recs) {
  std::vector<Line> out;
  for (const auto& r : recs) {
    // Padding of description and reference is trimmed away and so not checked, but the account
    // stays as stored: expected accounts are four characters, such as "520 ".
    out.push_back(
        {rtrimText(r.Description), rtrimText(r.Reference), r.Account, r.TrnDate, r.Amount.raw()});
  }
  return out;
}

PostingBatch build(std::vector<PayablesInvRec> records, bool accrual = false,
                   std::vector<LedgerTrnRec> reversals = {}) {
  PostingInput in;
  in.PayablesAccount = "200";
  in.CashAccount = "103";
  in.accrualPosting = accrual;
  // Accrual lines are expected on this date, while paid lines keep their earlier check dates.
  in.postingDate = 39000;
  in.periodRecords = std::move(records);
  in.reversals = std::move(reversals);
  return buildPostingBatch(in, nameOf);
}

TEST(PostingBatch, PaidLines) {
  const std::string acme = "Acme Supply Company o";  // the name cut to 21 characters
  struct Case {
    std::string what;
    std::vector<PayablesInvRec> records;
    std::vector<Line> expected;
  } cases[] = {
      {"one check paying two invoices to one account",
       {paid("ACME", "1001", 38500, "520", 10000), paid("ACME", "1001", 38500, "520", 5000)},
       {{acme, "1001", "520 ", 38500, 1500000},
        {"Bank Balance Change", "BalCh", "103 ", 38500, -1500000}}},
      {"to two accounts",
       {paid("ACME", "1001", 38500, "520", 10000), paid("ACME", "1001", 38500, "530", 5000)},
       {{acme, "1001", "520 ", 38500, 1000000},
        {acme, "1001", "530 ", 38500, 500000},
        {"Bank Balance Change", "BalCh", "103 ", 38500, -1500000}}},
      {"sorted by check number without regard to case, merged only when equal to the byte",
       {paid("ACME", "a1", 38500, "520", 100), paid("ACME", "B2", 38400, "520", 100),
        paid("ACME", "A1", 38500, "520", 100)},
       {{acme, "a1", "520 ", 38500, 10000},
        {acme, "A1", "520 ", 38500, 10000},
        {acme, "B2", "520 ", 38400, 10000},
        {"Bank Balance Change", "BalCh", "103 ", 38500, -30000}}},
      {"unknown vendors go by their code; void lines of 0 say so",
       {paid("NOBODY", "1002", 38500, "520", 2500),
        paid("ACME", "1003", 38501, "520", 0, "*VOIDED CHECK*"),
        paid("ACME", "1004", 38502, "520", 700, "*VOIDED CHECK*")},
       {{"NOBODY", "1002", "520 ", 38500, 250000},
        {"*VOIDED CHECK*", "1003", "520 ", 38501, 0},
        {acme, "1004", "520 ", 38502, 70000},
        {"Bank Balance Change", "BalCh", "103 ", 38502, -320000}}},
      {"payments that sum to 0 need no bank line",
       {paid("ACME", "1", 38500, "520", 5000), paid("ACME", "2", 38500, "520", -5000)},
       {{acme, "1", "520 ", 38500, 500000}, {acme, "2", "520 ", 38500, -500000}}},
      {"one cent does",
       {paid("ACME", "1", 38500, "520", 1)},
       {{acme, "1", "520 ", 38500, 100}, {"Bank Balance Change", "BalCh", "103 ", 38500, -100}}},
      {"unpaid records are not posted without accrual", {unpaid("520", 100)}, {}},
  };
  // The expected bank line carries the negated sum and the latest check date: 2500 + 0 + 700 cents
  // give -320000 on 38502. In the B2 case the last line is dated 38400, yet the bank line has
  // 38500.
  for (auto& c : cases) {
    PostingBatch batch = build(c.records);
    EXPECT_EQ(linesOf(batch.lines), c.expected) << c.what;
    EXPECT_TRUE(batch.nextReversals.empty()) << c.what;
  }
}

TEST(PostingBatch, AccrualsFollowPaidLinesAndReverseNextTime) {
  LedgerTrnRec previous;
  previous.Description = "Accounts Payable";
  previous.Reference = "Accru";
  previous.Account = "999 ";
  previous.Amount = Currency::fromCents(-4200);
  previous.Reserved48 = {1, 2, 3, 4};  // whatever the file held is carried

  PostingBatch batch = build({unpaid("530", 2500), paid("ACME", "7", 38500, "520", 1000),
                              unpaid("520", 10000), unpaid("520", 5000)},
                             true, {previous});
  const std::string acme = "Acme Supply Company o";
  // Order matters: carried reversals, paid lines, bank line, accruals by account, payables. The
  // unpaid 10000 and 5000 cents for 520 merge into 1500000, and the payables line balances only
  // the new accruals, 1500000 + 250000, leaving out the carried -420000.
  EXPECT_EQ(linesOf(batch.lines),
            (std::vector<Line>{{"Accounts Payable", "Accru", "999 ", 0, -420000},
                               {acme, "7", "520 ", 38500, 100000},
                               {"Bank Balance Change", "BalCh", "103 ", 38500, -100000},
                               {"Accounts Payable", "Accru", "520 ", 39000, 1500000},
                               {"Accounts Payable", "Accru", "530 ", 39000, 250000},
                               {"Accounts Payable", "Accru", "200 ", 39000, -1750000}}));
  EXPECT_EQ(batch.lines[0].Reserved48, previous.Reserved48);
  // Only the new accrual lines come back with their signs turned, under the same date; the carried
  // reversal is not reversed again.
  EXPECT_EQ(linesOf(batch.nextReversals),
            (std::vector<Line>{{"Accounts Payable", "Accru", "520 ", 39000, -1500000},
                               {"Accounts Payable", "Accru", "530 ", 39000, -250000},
                               {"Accounts Payable", "Accru", "200 ", 39000, 1750000}}));
}

// Less than a cent is no bank line; it stays in the balance, so the payables line takes it
// and the batch still adds up to 0.
TEST(PostingBatch, ResidueUnderACentGoesToThePayablesLine) {
  PayablesInvRec tiny = paid("ACME", "7", 38500, "520", 0);
  // The helper takes whole cents, so half a cent has to be set raw afterwards.
  tiny.Amount = Currency::fromRaw(50);
  PostingBatch batch = build({tiny, unpaid("530", 10000)}, true);
  // Stops the test before the indexing below could run past the end. The lines are 50 paid,
  // 1000000 accrued and -1000050 payables.
  ASSERT_EQ(batch.lines.size(), 3u);
  EXPECT_EQ(batch.lines[1].Account, "530 ");
  EXPECT_EQ(batch.lines[2].Account, "200 ");
  EXPECT_EQ(batch.lines[2].Amount.raw(), -1000050);
}

TEST(PostingBatch, AccrualWithoutUnpaidRecordsAddsNoAccrualLines) {
  PostingBatch batch = build({paid("ACME", "7", 38500, "520", 1000)}, true);
  // These are the paid line and its bank line; the accrual flag alone must not produce a payables
  // line of 0.
  EXPECT_EQ(batch.lines.size(), 2u);
  EXPECT_TRUE(batch.nextReversals.empty());
}

}  // namespace
}  // namespace brisko
