// Closing a payables period into the ledger over a real data folder: the lines and tables as
// the files hold them, the refusals that change nothing, recurring copies, accounts the chart
// lacks, accruals, and a close killed after each of its writes.
#include "payables/ledger_posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "payables/tests/payables_test_files.h"
#include "runtime/day_date.h"

namespace brisko::payables {
namespace {

using test::account;

// An empty check number with date 0 leaves the invoice open. The invoice number is built from the
// amount, so 20000 cents gives "I20000" and differing amounts keep invoices distinguishable.
PayablesInvRec inv(const std::string& code, const std::string& acct, std::int64_t cents, const std::string& check = "",
                   DayNumber checkDate = 0) {
  PayablesInvRec r;
  r.VendorCode = code;
  r.InvoiceDate = r.DueDate = 38790;
  r.InvoiceNumber = "I" + std::to_string(cents);
  r.Account = acct;
  r.Amount = Currency::fromCents(cents);
  r.CheckNumber = check;
  r.CheckDate = checkDate;
  return r;
}

// The reference is padded to its five-byte field, as it is stored in the record. The default date
// 38718 is 01/01/06, ahead of the check dates used below.
LedgerTrnRec trn(const std::string& acct, std::int64_t cents, const std::string& ref = "REF",
                 DayNumber date = 38718) {
  LedgerTrnRec e = test::entry(acct, cents);
  e.Reference = fixedText(ref, 5);
  e.TrnDate = date;
  return e;
}

std::string bytesText(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

class LedgerPostingTest : public ::testing::Test {
 public:
  // The payables side holds one open invoice of 200.00 and two checks: 01041 pays two invoices of
  // the same vendor and account, 01042 pays one. The refusal test calls this again by hand to
  // reset the folder, so it has to rewrite each file that a case changes.
  void SetUp() override {
    // 03/20/06 and 03/22/06
    writeInv({inv("ACME", "520", 20000), inv("ACME", "520", 12000, "01041", 38796),
              inv("ACME", "520", 4550, "01041", 38796), inv("BOLT", "530", 7525, "01042", 38798)});
    // The configuration stays in memory and reaches the close as bytes. KVAP.CFG is therefore
    // absent from the folder until a close writes it.
    cfg_ = test::cfgWith(1, {4});
    std::vector<LedgerTrnRec> ledger;
    for (int i = 0; i < 10; ++i) ledger.push_back(trn("103", 100 * (i + 1)));
    // Two deleted records follow the ten live ones, beyond the ledger's last break. The close has
    // to reuse these slots: its three lines land on records 11 to 13, and the file grows from 12
    // records to 13, not to 15.
    LedgerTrnRec free = trn("103", 0);
    free.Account = "dEL ";
    ledger.push_back(free);
    ledger.push_back(free);
    writeTrn(ledger);
    // The break has to match the ten live records; with 9 in its place the tenth entry lies
    // outside every period and the close is refused.
    writeFirstPeriodEndingAt(10);
    dir_.write("KVGL.COA", test::bytesOf(std::vector{account("103", "Cash"), account("310", "Payables"),
                                                      account("520", "Rent"), account("530", "Hardware")}));
  }
  void writeInv(const std::vector<PayablesInvRec>& records) { dir_.write("KVAP.INV", test::bytesOf(records)); }
  void writeTrn(const std::vector<LedgerTrnRec>& records) { dir_.write("KVGL.TRN", test::bytesOf(records)); }
  void writeLedgerCfg(const LedgerCfgRec& l) { dir_.write("KVGL.CFG", bytesText(l.encode())); }
  // A ledger in period 1 whose records end at `last`.
  void writeFirstPeriodEndingAt(std::int16_t last) {
    LedgerCfgRec l = LedgerCfgRec::defaults();
    l.CurrentPeriod = 1;
    l.PeriodBreaks[1] = last;
    writeLedgerCfg(l);
  }

  // Runs a close with scripted answers, collecting questions and messages in said_ in the order
  // they come. The date is fixed at 38800, so repeated runs over the same folder can be compared
  // byte for byte. A stopAfter of 1 or more breaks the close off after that many renames; the
  // default lets it finish.
  PostingOutcome close(LedgerPeriodChoice choice, int stopAfter = -1) {
    PostingDialog d;
    d.postToPriorYear = [this](const std::string& q) {
      said_.push_back(q);
      return priorYes_;
    };
    d.choosePeriod = [this, choice](const std::string& q) {
      said_.push_back(q);
      return choice;
    };
    d.tell = [this](const std::string& text, bool) { said_.push_back(text); };
    d.recurringCapped = [this] { said_.push_back("capped"); };
    const std::vector<std::uint8_t> raw = cfg_.encode();
    const std::map<std::string, std::string> names = {{"ACME      ", "Acme Supply"}, {"BOLT      ", "Bolt Hardware"}};
    return closePeriod(
        dir_.path(), raw, 38800,
        [&names](const std::string& code) {
          // The map is keyed by codes padded to ten characters, so the code is padded before the
          // lookup. A vendor that is not found is shown by its code.
          const auto it = names.find(fixedText(code, 10));
          return it == names.end() ? code : it->second;
        },
        d, stopAfter);
  }
  // Records are numbered from 1, as the period breaks count them, so record 11 starts at byte 520.
  std::string trnRecord(int r) const { return dir_.read("KVGL.TRN").substr(static_cast<std::size_t>(r - 1) * 52, 52); }
  // Every file of the folder by name.
  std::map<std::string, std::string> snapshot() const {
    // Holds contents as well as names, so comparing two snapshots also catches a leftover work
    // file or a missing one.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      out[e.path().filename().string()] = dir_.read(e.path().filename().string());
    }
    return out;
  }

  testing::TempFolder dir_;
  PayablesCfgRec cfg_;
  // The prior-year question is answered no unless a test changes this.
  bool priorYes_ = false;
  std::vector<std::string> said_;
};

TEST_F(LedgerPostingTest, ANewLedgerPeriodTakesTheChecksAndTheBankLine) {
  const PostingOutcome out = close(LedgerPeriodChoice::New);
  ASSERT_EQ(out.result, PostingResult::Posted) << out.error.text;
  EXPECT_EQ(said_, (std::vector<std::string>{kLedgerPeriodQuestion}));
  // 13 records of 52 bytes.
  EXPECT_EQ(dir_.read("KVGL.TRN").size(), 676u);
  // The first 46 bytes of a record: description 21, reference 5, four zero bytes, date 4, account
  // 4, amount 8. Amounts are little-endian in ten-thousandths: check 01041 adds 120.00 and 45.50
  // to 165.50, stored as 1655000 or 0x1940D8. The bank line is the negated sum of both checks,
  // -240.75, dated 38798 like the later one. The explicit length keeps the embedded zeros, and the
  // split literals stop \0 from absorbing the account's digits as an octal escape.
  const std::string lines[] = {
      std::string("Acme Supply          01041\0\0\0\0\x8c\x97\0\0" "520 \xd8\x40\x19\0\0\0\0\0", 46),
      std::string("Bolt Hardware        01042\0\0\0\0\x8e\x97\0\0" "530 \x74\x7b\x0b\0\0\0\0\0", 46),
      std::string("Bank Balance Change  BalCh\0\0\0\0\x8e\x97\0\0" "103 \xb4\x43\xdb\xff\xff\xff\xff\xff", 46)};
  for (int j = 0; j < 3; ++j) EXPECT_EQ(trnRecord(11 + j).substr(0, 46), lines[j]) << 11 + j;
  const std::string cfg = dir_.read("KVGL.CFG");
  // The current period is at offset 34 and the break of period 2 at 454, two bytes each: period 2
  // now ends at record 13.
  EXPECT_EQ(cfg.substr(34, 2), std::string("\x02\0", 2));
  EXPECT_EQ(cfg.substr(454, 2), std::string("\x0d\0", 2));
  const std::vector<PayablesInvRec> after = test::readInv(dir_.file("KVAP.INV"));
  ASSERT_EQ(after.size(), 4u);
  // The open invoice was first in the file; the close moves it behind the three paid ones, so that
  // the old period is one unbroken run of records.
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(after[static_cast<std::size_t>(r)].isPaid()) << r;
  EXPECT_EQ(after[3].Amount, Currency::fromCents(20000));
  EXPECT_EQ(dir_.read("KVAP.INV").substr(3 * 65 + 55, 2), "\xff\xff");
  const std::string kvap = dir_.read("KVAP.CFG");
  // The current period is now 2, and the breaks are 3 and 4: period 1 keeps the three paid
  // invoices, and the open one is period 2's single record.
  EXPECT_EQ(kvap.substr(158, 2), std::string("\x02\0", 2));
  EXPECT_EQ(kvap.substr(162, 2), std::string("\x03\0", 2));
  EXPECT_EQ(kvap.substr(164, 2), std::string("\x04\0", 2));
  EXPECT_EQ(out.cfg.CurrentPeriod, 2);
  // The work files and the journal have to be gone after a finished close.
  for (const char* gone : {"KVAPTOGL.TRN", "KVAP.ACx", "KVAPPOST.JNL"}) EXPECT_FALSE(dir_.exists(gone)) << gone;
}

TEST_F(LedgerPostingTest, TheCurrentLedgerPeriodGrowsInstead) {
  ASSERT_EQ(close(LedgerPeriodChoice::Current).result, PostingResult::Posted);
  const std::string cfg = dir_.read("KVGL.CFG");
  EXPECT_EQ(cfg.substr(34, 2), std::string("\x01\0", 2));
  // The four bytes cover the breaks of periods 1 and 2. Period 1 grows from 10 to 13, and period 2
  // stays at zero because it was not started.
  EXPECT_EQ(cfg.substr(452, 4), std::string("\x0d\0\0\0", 4));
}

// Each refusal says why and leaves every file as it was.
TEST_F(LedgerPostingTest, RefusalsLeaveEveryFileAsItWas) {
  struct Case {
    const char* name;
    // Takes the fixture as a parameter, which needs the fixture's members to be public: a test
    // class may not reach protected members through a reference to its base.
    std::function<void(LedgerPostingTest&)> setUp;
    LedgerPeriodChoice choice;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {"fifteen periods",
       [](LedgerPostingTest& t) {
         LedgerCfgRec l = LedgerCfgRec::defaults();
         l.CurrentPeriod = 15;
         // The breaks rise to 9 and then stay at 10, so the table still agrees with the ten live
         // records and the period count is what causes the refusal.
         for (int p = 1; p <= 15; ++p) l.PeriodBreaks[p] = static_cast<std::int16_t>(p < 10 ? p : 10);
         t.writeLedgerCfg(l);
       },
       LedgerPeriodChoice::New,
       {kLedgerPeriodQuestion, kNewLedgerYearFirst, kPeriodNotStarted}},
      {"entries beyond the last break", [](LedgerPostingTest& t) { t.writeFirstPeriodEndingAt(9); },
       LedgerPeriodChoice::New,
       {kLedgerDataInvalid}},
      {"a short KVGL.CFG", [](LedgerPostingTest& t) { t.dir_.write("KVGL.CFG", std::string(100, '\0')); },
       LedgerPeriodChoice::New, {kLedgerDataInvalid}},
      {"capacity", [](LedgerPostingTest& t) { t.writeFirstPeriodEndingAt(32759); },
       LedgerPeriodChoice::New,
       {kLedgerFull}},
      {"prior year data", [](LedgerPostingTest& t) { t.dir_.write("NKVGL.TRN", std::string(52, 'x')); },
       LedgerPeriodChoice::New, {kPriorYearQuestion}},
      {"abort", [](LedgerPostingTest&) {}, LedgerPeriodChoice::Abort, {kLedgerPeriodQuestion, kPeriodNotStarted}},
  };
  for (const Case& c : cases) {
    // The folder outlives each round, so the files are rewritten before the case applies its own
    // change. The snapshot is taken after that change and just before the close.
    SetUp();
    c.setUp(*this);
    said_.clear();
    const auto before = snapshot();
    EXPECT_EQ(close(c.choice).result, PostingResult::Refused) << c.name;
    EXPECT_EQ(said_, c.said) << c.name;
    EXPECT_EQ(snapshot(), before) << c.name;
    // SetUp does not write this file, so it would survive into the next case and raise the
    // prior-year question there. Removing a file that does not exist is no error.
    std::filesystem::remove(dir_.file("NKVGL.TRN"));
  }
}

// An empty ledger takes the lines as its period 1 with the cash account as its bank.
TEST_F(LedgerPostingTest, AnEmptyLedgerStartsWithPeriodOne) {
  std::filesystem::remove(dir_.file("KVGL.TRN"));
  std::filesystem::remove(dir_.file("KVGL.CFG"));
  ASSERT_EQ(close(LedgerPeriodChoice::New).result, PostingResult::Posted);
  // The string returned by read lives until the end of this statement, so the record has to be
  // decoded within it.
  const LedgerCfgRec l = LedgerCfgRec::fromBytes(ConstBytes(
      reinterpret_cast<const std::uint8_t*>(dir_.read("KVGL.CFG").data()), LedgerCfgRec::kLength));
  EXPECT_EQ(l.CurrentPeriod, 1);
  // Two check lines and the bank line, with nothing before them.
  EXPECT_EQ(l.PeriodBreaks[1], 3);
  EXPECT_EQ(l.BankAccount, "103 ");
  EXPECT_EQ(dir_.read("KVGL.TRN").size(), 3u * 52);
}

// A new ledger period gets the last one's recurring entries after the lines; two lines on an
// account the chart lacks add it once.
TEST_F(LedgerPostingTest, RecurringCopiesAndUnknownAccounts) {
  const DayNumber jan31 = dayNumberOf(2005, 1, 31);
  // Records 2 to 4 carry the recurring marks in their references; record 1 has none and is not
  // copied.
  std::vector<LedgerTrnRec> ledger = {trn("103", 100), trn("520", 35000, "@>", jan31), trn("520", 777, "><", jan31),
                                      trn("520", 500, ">", dayNumberOf(2004, 1, 31))};
  writeTrn(ledger);
  writeFirstPeriodEndingAt(4);
  writeInv({inv("ACME", "999", 1000, "00007", 38796), inv("BOLT", "999", 2000, "00008", 38796)});
  cfg_ = test::cfgWith(1, {2});
  ASSERT_EQ(close(LedgerPeriodChoice::New).result, PostingResult::Posted);
  // 5, 6 the checks on 999, 7 the bank line, 8-10 the copies.
  const auto rec = [this](int r) {
    // The named string keeps the bytes alive while the record is decoded from them.
    const std::string s = trnRecord(r);
    return LedgerTrnRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(s.data()), 52));
  };
  EXPECT_EQ(rec(5).Account, "999 ");
  EXPECT_EQ(rec(7).Reference, "BalCh");
  // The "@>" entry is copied with its sign reversed, 350.00 to -350.00, and loses its ">".
  EXPECT_EQ(rec(8).Amount, Currency::fromCents(-35000));
  EXPECT_EQ(rec(8).Reference, "@    ");
  // The copy moves one month on from the entry's own date, held to the last day of the shorter
  // month: January 31 gives February 28 in 2005 and February 29 in the leap year 2004.
  EXPECT_EQ(rec(8).TrnDate, dayNumberOf(2005, 2, 28));
  // The "><" entry keeps its reference, but its 7.77 is copied as zero.
  EXPECT_EQ(rec(9).Amount, Currency());
  EXPECT_EQ(rec(9).Reference, "><   ");
  EXPECT_EQ(rec(10).TrnDate, dayNumberOf(2004, 2, 29));
  EXPECT_EQ(dir_.read("KVGL.CFG").substr(454, 2), std::string("\x0a\0", 2));
  const std::string coa = dir_.read("KVGL.COA");
  // Four accounts from the setup and one added, 67 bytes each, although two lines use 999.
  ASSERT_EQ(coa.size(), 5u * 67);
  const std::string added = coa.substr(4 * 67, 67);
  EXPECT_EQ(added.substr(0, 4), "999 ");
  EXPECT_EQ(added.substr(12, 27), fixedText("unidentified account", 27));
}

// With accruals: the open invoice booked against the payables account, KVAP.ACR holding the
// reversals; an abort keeps the accrual file as it was.
TEST_F(LedgerPostingTest, AccrualsAreBookedAndKeptForTheirReversal) {
  cfg_.AccrualPosting = 1;
  // Stands for what an earlier close left behind: a reversal of 50.00 that the next close has to
  // book.
  dir_.write("KVAP.ACR", test::bytesOf(std::vector{trn("520", -5000, "Accru")}));
  const std::string acr = dir_.read("KVAP.ACR");
  ASSERT_EQ(close(LedgerPeriodChoice::Abort).result, PostingResult::Refused);
  EXPECT_EQ(dir_.read("KVAP.ACR"), acr);
  ASSERT_EQ(close(LedgerPeriodChoice::New).result, PostingResult::Posted);
  const std::string all = dir_.read("KVGL.TRN");
  // The new accrual pair is located from the end of the file, so the test does not depend on how
  // many lines come before it.
  const std::size_t lines = all.size() / 52;
  const auto rec = [&all](std::size_t r) {
    return LedgerTrnRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(all.data()) + (r - 1) * 52, 52));
  };
  EXPECT_EQ(rec(11).Amount, Currency::fromCents(-5000));  // the earlier accrual first
  EXPECT_EQ(rec(lines - 1).Description, fixedText("Accounts Payable", 21));
  EXPECT_EQ(rec(lines - 1).Reference, "Accru");
  EXPECT_EQ(rec(lines - 1).Account, "520 ");
  EXPECT_EQ(rec(lines - 1).Amount, Currency::fromCents(20000));
  EXPECT_EQ(rec(lines).Account, "310 ");
  EXPECT_EQ(rec(lines).Amount, Currency::fromCents(-20000));
  const std::string next = dir_.read("KVAP.ACR");
  // The earlier reversal has been booked and is gone; the file now holds the opposites of the two
  // new accrual lines, ready for the next close. The amount is -2000000 ten-thousandths.
  ASSERT_EQ(next.size(), 2u * 52);
  EXPECT_EQ(next.substr(34, 4), "520 ");
  EXPECT_EQ(next.substr(38, 8), std::string("\x80\x7b\xe1\xff\xff\xff\xff\xff", 8));  // -200.00
}

// Killed after each rename of the switch, the folder is found, once recovered, as it was
// before the close or as it is after it.
TEST_F(LedgerPostingTest, AKilledCloseIsFoundBeforeOrAfter) {
  const auto before = snapshot();
  // One uninterrupted close provides the second permitted state for the comparison.
  ASSERT_EQ(close(LedgerPeriodChoice::New).result, PostingResult::Posted);
  const auto after = snapshot();
  for (int stop = 1; stop <= 4; ++stop) {
    for (const auto& [name, content] : before) dir_.write(name, content);
    // Writing the old contents back does not remove files the close created, such as KVAP.CFG, so
    // those are deleted separately.
    for (const auto& [name, content] : after) {
      if (!before.contains(name)) std::filesystem::remove(dir_.file(name));
    }
    said_.clear();
    close(LedgerPeriodChoice::New, stop);
    // A false result means that recovery reported no error. It has to run before the snapshot,
    // since the broken-off switch may have left the folder half changed.
    ASSERT_FALSE(recoverPosting(dir_.path()));
    const auto found = snapshot();
    EXPECT_TRUE(found == before || found == after) << "stopped after " << stop;
  }
}

}  // namespace
}  // namespace brisko::payables
