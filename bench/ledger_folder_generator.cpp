/*
 * Builds a synthetic ledger in memory and then writes it out as three files. The chart comes first
 * because it yields the entry accounts that the transactions draw from; the transactions in turn
 * fill the period breaks that go into the configuration. One random generator, seeded from the
 * shape, serves both chart and transactions, so adding, dropping or reordering a draw changes the
 * bytes that follow.
 */
#include "bench/ledger_folder_generator.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "bench/bench_client.h"
#include "bench/deterministic_random.h"
#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_files.h"
#include "formats/ledger/ledger_trn.h"
#include "runtime/day_date.h"

namespace brisko::bench {

namespace {

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot create " + path);
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closes before looking at ok, so the handle is released after a short write too. A failed close
  // counts as well, because buffered bytes may reach the file only then.
  if (std::fclose(f) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

std::string accountNumber(int i) { return std::to_string(1000 + i); }

}  // namespace

LedgerFolder writeLedgerFolder(const std::string& folder, const LedgerFolderShape& shape) {
  // At least two accounts are needed: account 0 is a title account, and the entries need another
  // one to post to.
  if (shape.periods < 1 || shape.periods > kLedgerMaxPeriods || shape.accounts < 2 ||
      shape.accounts > 8999 || shape.transactions < 0 ||
      shape.transactions > kLedgerMaxTransactions) {
    throw std::invalid_argument("ledger folder shape out of range");
  }
  Lcg rng(shape.seed);
  LedgerFolder out;
  out.path = folder;
  out.accounts = shape.accounts;
  out.transactions = shape.transactions;

  std::vector<std::uint8_t> coa(LedgerCoaRec::kLength * static_cast<std::size_t>(shape.accounts));
  std::vector<std::string> entryAccounts;
  for (int i = 0; i < shape.accounts; ++i) {
    LedgerCoaRec a;
    a.Account = accountNumber(i);
    a.Description = "Account " + a.Account;
    // Splits the chart into nine rising bands, types 1 to 9: with 2,000 accounts, i = 222 gives 1
    // and i = 223 gives 2.
    a.AccountType = static_cast<std::int16_t>(1 + i * 9 / shape.accounts);
    a.TotalLevel = 1;
    a.TitleType = i % 50 == 0 ? 1 : 0;
    if (a.isEntryAccount()) {
      a.BalanceForward = Currency::fromCents(a.AccountType <= 2 ? rng.next(1000000) : 0);
      entryAccounts.push_back(a.Account);
    }
    a.encode(Bytes(coa).subspan(LedgerCoaRec::kLength * static_cast<std::size_t>(i)));
  }

  std::vector<std::uint8_t> trn(LedgerTrnRec::kLength *
                                static_cast<std::size_t>(shape.transactions));
  std::int32_t written = 0;
  for (int p = 1; p <= shape.periods; ++p) {
    // The first periods take the remainder, one entry each, so 10 entries in 3 periods fall as 4,
    // 3, 3.
    const std::int32_t inPeriod =
        shape.transactions / shape.periods + (p <= shape.transactions % shape.periods ? 1 : 0);
    const int month = 1 + (p - 1) % 12;
    Currency debit;
    for (std::int32_t j = 0; j < inPeriod; ++j) {
      LedgerTrnRec t;
      t.Description = "Invoice " + std::to_string(10000 + written);
      t.Reference = j % 40 == 0 ? ">" : std::to_string(1000 + rng.next(9000));
      // Days stay within 1 to 28, which exist in every month.
      t.TrnDate = dayNumberOf(shape.year, month, 1 + static_cast<int>(j % 28));
      t.Account = entryAccounts[rng.next(static_cast<std::uint32_t>(entryAccounts.size()))];
      // Pairs of debit and credit keep the period balanced; an odd last entry is 0.
      if (j % 2 == 0) {
        // debit outlives the iteration so that the next entry can negate it; three entries run
        // debit, credit, 0.
        debit = j + 1 < inPeriod ? Currency::fromCents(1 + rng.next(500000)) : Currency();
        t.Amount = debit;
      } else {
        t.Amount = -debit;
      }
      t.encode(Bytes(trn).subspan(LedgerTrnRec::kLength * static_cast<std::size_t>(written)));
      ++written;
    }
    // Breaks are running totals: by default 2,730 after period 1 and 32,760 after period 12.
    out.breaks[p] = static_cast<std::int16_t>(written);
  }

  LedgerCfgRec cfg = LedgerCfgRec::defaults();
  cfg.CompanyNameHead = kClientName;
  cfg.CurrentPeriod = static_cast<std::int16_t>(shape.periods);
  cfg.PeriodBreaks = out.breaks;
  const std::vector<std::uint8_t> cfgBytes = cfg.encode();

  writeFile(folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Coa), coa);
  writeFile(folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Trn), trn);
  writeFile(folder + ledgerFileName(LedgerYearSet::Current, LedgerFile::Cfg), cfgBytes);
  out.bytes = coa.size() + trn.size() + cfgBytes.size();
  return out;
}

std::string makeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return pattern + "/";
}

}  // namespace brisko::bench
