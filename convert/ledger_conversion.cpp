/*
 * Converts a whole ledger in memory and writes it only at the end. LedgerConversion::convert asks
 * its questions first; then LedgerRun reads the chart, reads the period files backwards until the
 * income balances are used up, and converts those files in forward order. readChart must come
 * first: it sets the account width v_, on which the record offsets depend, and the income total
 * that findYearStart runs down. convertTransaction subtracts each kept entry from its account's
 * balance, so what remains in balances_ is the balance forward. Damage or too many transactions
 * throws before putInPlace is called.
 */
#include "convert/ledger_conversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "convert/old_file.h"
#include "convert/old_numbers.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/ledger/period_breaks.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::convert {

namespace {

constexpr const char* kLedgerTitle = "General Ledger";
constexpr int kPeriodFiles = 15;             // RA-ZO.TRN, then GL1.TRN to GL14.TRN
constexpr std::size_t kLedgerCfgLength = 777;
constexpr std::uint8_t kUndated = 32;  // a blank in the year byte

std::string trnFileName(int k) { return k == 0 ? "RA-ZO.TRN" : "GL" + std::to_string(k) + ".TRN"; }

int digitValue(std::uint8_t c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// An older title line is an account whose balance is a marker below a cent; its level
// character then says what kind of line it is.
struct TitleCode {
  std::int16_t titleType;
  std::int16_t level;
};
// Type 0 means the code alone does not settle the matter, and readChart goes on to judge the line.
// For example, '3' gives type 1 at level 3, '5' gives type 5 only for account type 2 and otherwise
// type 1, and '7' falls to the default with its digit as the level.
TitleCode titleCode(char code, int accountType, int digitLevel) {
  switch (code) {
    case '-': return {2, 1};
    case '=': return {3, 1};
    case '3': return {1, 3};
    case '4': return {3, 4};
    case '5': return {static_cast<std::int16_t>(accountType == 2 ? 5 : 1), 5};
    case '6': return {1, 6};
    case '9': return {4, 1};
    default: return {0, static_cast<std::int16_t>(digitLevel)};
  }
}

class LedgerRun {
 public:
  LedgerRun(const ConversionFolders& folders, ConversionUi& ui) : folders_(folders), ui_(ui) {}

  bool run() {
    const std::optional<OldFile> coa = OldFile::read(folders_.source, "RA-ZO.COA");
    if (!coa || coa->empty()) {
      ui_.tell("Chart of Accounts file is empty. Cannot convert GL data.");
      return false;
    }
    readChart(*coa);
    const std::optional<int> start = findYearStart();
    if (start) {
      convertTransactions(*start);
    } else {
      ui_.tell("Cannot find beginning of year. Converting COA only.");
      periods_ = 1;
    }
    ui_.showStatus("Saving KVGL Data");
    // Only now are the balances final, since convertTransactions has taken the year's entries out
    // of them. When no start of the year was found, they are still the balances read from the
    // chart.
    for (std::size_t k = 0; k < accounts_.size(); ++k) accounts_[k].BalanceForward = balances_[k];
    write();
    if (const std::string m = dropped_.message({"transaction", "transactions"},
                                               "for accounts missing from the chart of accounts");
        !m.empty()) {
      ui_.tell(m);
    }
    return true;
  }

 private:
  void readChart(const OldFile& coa) {
    // The file's first byte decides how wide account numbers are, and the record length follows:
    // width 4 gives 54 bytes, with the six-byte balance at offset 48 ending the record.
    v_ = static_cast<std::size_t>(accountWidth(coa.byte(0)));
    const std::size_t length = 50 + v_;
    const std::size_t records = coa.recordCount(length);
    const OldRecord header = coa.record(1, length);
    company_ = header.text(v_ + 11, 27);
    // Record 1 is the header. The file is not empty and recordCount accepts only whole records, so
    // there is at least one and this cannot wrap below zero.
    const std::size_t count = records - 1;
    int previousLevel = 0;
    for (std::size_t i = 1; i <= count; ++i) {
      ui_.showStatus("Converting COA " + std::to_string(i) + " of " + std::to_string(count), progressDue(i, count));
      const OldRecord rec = coa.record(i + 1, length);
      LedgerCoaRec a;
      a.Account = rec.text(1, v_);
      a.AccountType = static_cast<std::int16_t>(digitValue(rec.byte(v_ + 2)));
      const std::uint8_t levelCode = rec.byte(v_ + 3);
      a.TotalLevel = static_cast<std::int16_t>(digitValue(levelCode));
      a.Description = rec.text(v_ + 11, 27);
      // The end of the chart; nothing of it or after it is read.
      if (a.Description.starts_with("NO GL PRINTED")) break;
      a.PriorYearPct = rec.amount(v_ + 4);

      const double balance = rec.real(v_ + 44);
      // A balance above zero but under a cent, such as 0.005, marks a possible title; an exact
      // zero does not. The level character is tried first, then a description that starts with a
      // blank, and the user is asked only if the level is neither 0 nor that of the line before. A
      // line left at type 0 goes on as an ordinary account.
      if (balance > 0 && balance < 0.01) {
        const TitleCode t = titleCode(static_cast<char>(levelCode), a.AccountType, a.TotalLevel);
        a.TitleType = t.titleType;
        a.TotalLevel = t.level;
        if (a.TitleType == 0 && a.Description.starts_with(' ')) a.TitleType = 1;
        if (a.TitleType == 0 && a.TotalLevel != 0 && a.TotalLevel != previousLevel &&
            ui_.askYesNo("Converting COA", trimText(a.Account) + " - " + trimText(a.Description) +
                                               " has a zero balance. Convert as a title account?")) {
          a.TitleType = 1;
        }
      }
      Currency forward;
      if (a.TitleType == 0) {
        forward = rec.amount(v_ + 44);
        // The boundary moves on with each type 3 account while the running total is exactly zero,
        // so leading accounts without a balance are passed over: with 4000 at 0.00 and 4010 at
        // 500.00 it ends at 4010. The test must come before the balance is added.
        if (incomeRunning_ == 0 && a.AccountType == 3) incomeBoundary_ = a.Account;
        if (a.AccountType > 2) incomeRunning_ += balance;
      }
      previousLevel = a.TotalLevel;
      // A repeated account number keeps its own chart line, but transactions go to the first one.
      // The index stored here counts for accounts_ and balances_ alike, so both must grow
      // together.
      index_.try_emplace(a.Account, accounts_.size());
      accounts_.push_back(a);
      balances_.push_back(forward);
    }
  }

  // The number of the file in which the year began: the income balances less the income
  // entries of the files read so far come to nothing.
  std::optional<int> findYearStart() {
    // With income balances of 300.00, income entries of 100.00 in RA-ZO.TRN and 200.00 in GL1.TRN,
    // the total runs 300, 200, 0 and file 1 is the start. A missing file takes nothing off, but
    // the test is still made. The files stay in files_, so convertTransactions need not read them
    // again.
    const std::string boundary = incomeBoundary_.substr(0, v_);
    for (int k = 0; k < kPeriodFiles; ++k) {
      files_[static_cast<std::size_t>(k)] = OldFile::read(folders_.source, trnFileName(k));
      if (const std::optional<OldFile>& file = files_[static_cast<std::size_t>(k)]) {
        const std::size_t count = file->recordCount(40 + v_);
        for (std::size_t i = 1; i <= count; ++i) {
          const OldRecord rec = file->record(i, 40 + v_);
          ++readCount_;
          ui_.showStatus("Reading Transaction ... " + std::to_string(readCount_), progressDue(i, count));
          rec.amount(34 + v_);  // damage shows here, before it can hide the year's start
          if (rec.text(34, v_) >= boundary) incomeRunning_ -= rec.real(34 + v_);
        }
      }
      // Sums of doubles need not land on zero exactly, so less than half a cent counts as nothing.
      if (std::fabs(incomeRunning_) < 0.005) return k;
    }
    return std::nullopt;
  }

  // Files from the year's first down to the current one, one period each; a file that is
  // missing makes no period.
  void convertTransactions(int first) {
    transactions_.reserve(std::min(readCount_, static_cast<std::size_t>(kLedgerMaxTransactions)));
    for (int k = first; k >= 0; --k) {
      const std::optional<OldFile>& file = files_[static_cast<std::size_t>(k)];
      if (!file) continue;
      const std::size_t count = file->recordCount(40 + v_);
      for (std::size_t i = 1; i <= count; ++i) {
        convertTransaction(file->record(i, 40 + v_));
        ui_.showStatus("Converting TRN " + std::to_string(transactions_.size()) + " of " + std::to_string(readCount_),
                       progressDue(i, count));
      }
      if (periods_ < kLedgerMaxPeriods) {
        // Each break is the number of transactions kept up to the end of that period: 40 from
        // GL1.TRN and 25 from RA-ZO.TRN give breaks_[1] = 40 and breaks_[2] = 65, while breaks_[0]
        // stays 0. A file without a kept entry still makes a period.
        breaks_[periods_ + 1] = static_cast<std::int16_t>(transactions_.size());
        ++periods_;
      }
    }
    if (periods_ == 0) periods_ = 1;
  }

  void convertTransaction(const OldRecord& rec) {
    LedgerTrnRec t;
    t.Description = rec.text(1, 21);
    t.Reference = rec.text(23, 5);
    t.Reserved26[0] = rec.byte(28);
    t.Account = rec.text(34, v_);
    t.Amount = rec.roundedAmount(34 + v_);
    const std::uint8_t yearByte = rec.byte(32);
    if (yearByte != kUndated) {
      t.YtdFlag = rec.byte(29) == 1 ? -1 : 0;
      t.TrnDate = rec.date(30, 31, 32);
    } else {
      // An undated entry: 2000, its month when it has one, and a blank day makes it a
      // year-to-date entry of the 1st.
      const std::uint8_t month = rec.byte(30);
      const std::uint8_t day = rec.byte(31);
      // A blank month, 32, becomes January, and a day from 32 up becomes the 1st. Month 4 with day
      // 12 gives 12 April 2000, while month 4 with day 31 is reported as damage.
      const int m = month >= 1 && month <= 12 ? month : 1;
      const int d = day >= kUndated ? 1 : day;
      t.YtdFlag = day >= kUndated ? -1 : 0;
      if (!isValidDate(2000, m, d)) rec.damaged(30, "an undated entry has day " + std::to_string(day));
      t.TrnDate = dayNumberOf(2000, m, d);
    }

    // The lookup comes after the fields are read, so damage in an entry for an unknown account
    // still stops the run. Such an entry is noted and changes neither a balance nor the count held
    // against the limit.
    const auto found = index_.find(t.Account);
    if (found == index_.end()) {
      dropped_.note(trimText(t.Account));
      return;
    }
    // KVGL.TRN and its period table hold no more.
    if (transactions_.size() >= static_cast<std::size_t>(kLedgerMaxTransactions)) {
      throw ConversionStopped("The year holds more transactions than the ledger keeps (" +
                              std::to_string(kLedgerMaxTransactions) + ").");
    }
    Currency& balance = balances_[found->second];
    // This works back from the end of the year to its start: 500.00 with entries of 200.00 and
    // 50.00 leaves 250.00 as the balance forward.
    const std::optional<Currency> less = checkedDifference(balance, t.Amount);
    if (!less) rec.damaged(34 + v_, "the balance of account " + trimText(t.Account) + " runs beyond the currency range");
    balance = *less;
    transactions_.push_back(t);
  }

  std::vector<std::uint8_t> configRecord() const {
    std::vector<std::uint8_t> r(kLedgerCfgLength, 0);
    putText(r, 0, 32, company_);
    putI16(r, 32, 1);
    putI16(r, 34, static_cast<std::int16_t>(periods_));
    putI16(r, 36, 12);
    std::array<std::string, 6> headings = {"Statment of Income and Expense", "For Period Ending", "",
                                           "Balance Sheet", "As of", ""};
    std::string bank = "103 ";
    if (const std::optional<OldFile> cfg = OldFile::read(folders_.source, "RA-ZO.CFG")) {
      const OldRecord old = cfg->whole();
      const std::array<std::pair<std::size_t, std::size_t>, 6> at = {
          {{97, 60}, {183, 60}, {261, 80}, {343, 60}, {425, 60}, {507, 80}}};
      for (std::size_t h = 0; h < headings.size(); ++h) headings[h] = ltrimText(old.text(at[h].first, at[h].second));
      putI16(r, 42, old.byte(587));
      bank = ltrimText(old.text(591, v_));
      // The two flags are read only from a longer settings file and are turned round: an older 1
      // becomes 0, anything else 1. Without them both fields keep the 0 the record was filled
      // with.
      if (old.size() > 596) {
        putI16(r, 40, old.byte(592 + v_) == 1 ? 0 : 1);
        putI16(r, 38, old.byte(593 + v_) == 1 ? 0 : 1);
      }
    }
    const std::array<std::pair<std::size_t, std::size_t>, 6> to = {
        {{44, 60}, {104, 60}, {164, 80}, {244, 60}, {304, 60}, {364, 80}}};
    for (std::size_t h = 0; h < headings.size(); ++h) putText(r, to[h].first, to[h].second, headings[h]);
    putText(r, 444, 4, bank);
    for (int p = 0; p <= kLedgerMaxPeriods + 1; ++p) {
      putI16(r, 450 + 2 * static_cast<std::size_t>(p), breaks_[p]);
    }
    putText(r, 484, 20, "Arial");
    putText(r, 520, 255, "");
    putI16(r, 775, kEarlyDataVersion);
    return r;
  }

  void write() {
    // Built before anything is staged: reading RA-ZO.CFG may still find damage.
    const std::vector<std::uint8_t> cfg = configRecord();
    std::vector<std::uint8_t> coa(accounts_.size() * LedgerCoaRec::kLength);
    for (std::size_t k = 0; k < accounts_.size(); ++k) {
      accounts_[k].encode(Bytes(coa.data() + k * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
    }
    std::vector<std::uint8_t> trn(transactions_.size() * LedgerTrnRec::kLength);
    for (std::size_t j = 0; j < transactions_.size(); ++j) {
      transactions_[j].encode(Bytes(trn.data() + j * LedgerTrnRec::kLength, LedgerTrnRec::kLength));
    }
    // The three files go over in one call because they belong together: the period table in
    // KVGL.CFG counts the records of KVGL.TRN.
    putInPlace(folders_.target, {{"KVGL.COA", coa}, {"KVGL.TRN", trn}, {"KVGL.CFG", cfg}});
  }

  const ConversionFolders& folders_;
  ConversionUi& ui_;
  std::size_t v_ = 4;
  std::string company_;
  std::vector<LedgerCoaRec> accounts_;
  std::vector<Currency> balances_;               // B[k], the balance forward being worked out
  std::unordered_map<std::string, std::size_t> index_;  // account -> its first chart entry
  std::string incomeBoundary_;                   // A: the first income account
  double incomeRunning_ = 0;                     // T
  std::array<std::optional<OldFile>, kPeriodFiles> files_;
  std::size_t readCount_ = 0;
  std::vector<LedgerTrnRec> transactions_;
  PeriodBreaks breaks_{};
  int periods_ = 0;
  LeftOut dropped_;  // entries of accounts the chart lacks
};

}  // namespace

bool LedgerConversion::convert(const ConversionFolders& folders, ConversionUi& ui) {
  // KVGL.COA alone is the sign of an existing ledger. Refusing either question returns false
  // before LedgerRun starts.
  if (hasTargetFile(folders.target, "KVGL.COA") && !ui.confirmReplace(kLedgerTitle)) return false;
  if (hasOldFile(folders.source, "AP_TO_GL.TRN") &&
      !ui.askOkCancel("Not all RA-ZI data has been read into RA-ZO. Continue conversion?")) {
    return false;
  }
  return runStoppable(ui, kLedgerTitle, [&] { return LedgerRun(folders, ui).run(); });
}

}  // namespace brisko::convert
