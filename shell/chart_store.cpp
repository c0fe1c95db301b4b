/*
 * Loads the chart from KVGL.COA, puts changed or new accounts in their place and writes the result
 * back. readChartFile fills a Chart; callers then set AccountBuffer and call StoreAccount, which
 * overwrites one record in place or, for an insert, shifts the entries and has SaveAccountFile
 * rewrite the file. In memory entry 0 is a blank filler, so chart position 1 is the first record
 * of the file.
 */
#include "shell/chart_store.h"

#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "formats/ledger/ledger_files.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::shell {

namespace {

// Sort key of an account: its first four characters, upper-cased, so "12a" and "12A" count as
// equal. The cast to unsigned char matters because toupper is undefined for negative char values.
std::string upperAccount(const std::string& account) {
  std::string s = account.substr(0, 4);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string chartPath(const std::string& dataPath) { return findDataFile(dataPath, "KVGL.COA"); }

void growWhenFull(Chart& chart) {
  if (chart.ChartCount < chart.ChartCapacity) return;
  chart.ChartCapacity = static_cast<std::int16_t>(chart.ChartCount + 50);
}

}  // namespace

StoreResult StoreAccount(Chart& chart, const std::string& dataPath, int position, int mode,
                         bool insert) {
  growWhenFull(chart);
  auto& accounts = chart.ChartAccounts;
  // Drops the spare blank entries readChartFile leaves past ChartCount, so an insert at the end
  // lands directly after the last account.
  accounts.resize(static_cast<std::size_t>(chart.ChartCount) + 1);
  int p = position;
  if (insert) {
    // The old entry must go before the search: otherwise the renumbered account would stand twice,
    // and hi would count an entry that is gone.
    if (mode == 2 && p >= 1 && p <= chart.ChartCount) {
      accounts.erase(accounts.begin() + p);
      --chart.ChartCount;
    }
    // Binary search for the place after every entry with an equal number.
    const std::string key = upperAccount(chart.AccountBuffer.Account);
    // With 100, 200, 200, 300 and key 200: mid 2 and 3 move lo to 3 and 4, mid 4 moves hi to 3,
    // and the loop ends with lo = 4. The account goes in there and 300 moves to 5. An empty chart
    // gives lo = 1.
    int lo = 1, hi = chart.ChartCount;
    while (hi >= lo) {
      const int mid = (lo + hi) / 2;
      if (key < upperAccount(accounts[mid].Account))
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    accounts.insert(accounts.begin() + lo, chart.AccountBuffer);
    ++chart.ChartCount;
    p = lo;
    return {p, SaveAccountFile(chart, dataPath)};
  }

  accounts[p] = chart.AccountBuffer;
  FileError err;
  auto file = RecordFile::open(chartPath(dataPath), LedgerCoaRec::kLength, RecordFile::Mode::ReadWrite, &err);
  if (file.isOpen()) file.write(p, chart.AccountBuffer.encode(), &err);
  return {p, err};
}

FileError SaveAccountFile(const Chart& chart, const std::string& dataPath) {
  std::vector<std::uint8_t> content(static_cast<std::size_t>(chart.ChartCount) * LedgerCoaRec::kLength);
  for (int i = 1; i <= chart.ChartCount; ++i)
    chart.ChartAccounts[i].encode(Bytes(content).subspan((i - 1) * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
  return atomicRewrite(chartPath(dataPath), content);
}

// Overwrites AccountBuffer. Position and mode are 0 because a plain insert uses neither; "!" sorts
// before the digits, so "000!" lands ahead of "0001".
StoreResult addPlaceholderAccount(Chart& chart, const std::string& dataPath) {
  LedgerCoaRec placeholder;
  placeholder.Account = kPlaceholderAccount;
  placeholder.Description = fixedText("unidentified account", 27);
  placeholder.AccountType = 1;
  placeholder.TotalLevel = 1;
  placeholder.TitleType = 0;
  chart.AccountBuffer = placeholder;
  return StoreAccount(chart, dataPath, 0, 0, true);
}

FileError readChartFile(const std::string& dataPath, Chart& chart, bool& damaged) {
  namespace fs = std::filesystem;
  damaged = false;
  const std::string path = chartPath(dataPath);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    const std::string old = findDataFile(dataPath, kOldChartFileName);
    if (fs::exists(old, ec)) {
      fs::rename(old, path, ec);
      if (ec) return fileErrorFromErrno(ec.value());
    }
  }
  FileError err;
  RecordFile file = RecordFile::open(path, LedgerCoaRec::kLength, RecordFile::Mode::ReadWrite, &err);
  if (!file.isOpen()) return err;
  std::vector<std::uint8_t> all;
  if (!file.readAll(all)) return fileErrorFromErrno(errno);
  // The counts are Integers, with room for 50 more accounts.
  if (all.size() % LedgerCoaRec::kLength != 0 || all.size() / LedgerCoaRec::kLength > kChartMaxAccounts) {
    // Damage is reported through the flag alone with an empty error, so callers must test both.
    damaged = true;
    return {};
  }
  const auto count = static_cast<int>(all.size() / LedgerCoaRec::kLength);
  // Filler entry 0, the accounts and 50 spares: 120 accounts give 171 elements and a capacity of
  // 170.
  std::vector<LedgerCoaRec> accounts(static_cast<std::size_t>(count) + 51);
  for (int i = 0; i < count; ++i) {
    LedgerCoaRec& a = accounts[static_cast<std::size_t>(i) + 1];
    a = LedgerCoaRec::fromBytes(
        ConstBytes(all).subspan(static_cast<std::size_t>(i) * LedgerCoaRec::kLength, LedgerCoaRec::kLength));
    // The statements keep one running total per level.
    if (a.TotalLevel < 0 || a.TotalLevel > kChartMaxTotalLevel) {
      damaged = true;
      return {};
    }
  }
  // Reached only after each record has passed the level check, so a bad file leaves the caller's
  // chart as it was.
  chart.ChartAccounts = std::move(accounts);
  chart.ChartCount = static_cast<std::int16_t>(count);
  chart.ChartCapacity = static_cast<std::int16_t>(count + 50);
  return {};
}

std::string chartSaveErrorText(const FileError& error) {
  return "Error saving COA file, restoring previous COA and exiting.\n" + std::to_string(error.number()) +
         " - " + error.text;
}

}  // namespace brisko::shell
