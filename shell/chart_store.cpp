#include "shell/chart_store.h"

#include <cctype>
#include <vector>

#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::shell {

namespace {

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
  accounts.resize(static_cast<std::size_t>(chart.ChartCount) + 1);
  int p = position;
  if (insert) {
    if (mode == 2 && p >= 1 && p <= chart.ChartCount) {
      accounts.erase(accounts.begin() + p);
      --chart.ChartCount;
    }
    // Binary search for the place after every entry with an equal number.
    const std::string key = upperAccount(chart.AccountBuffer.Account);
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

std::string chartSaveErrorText(const FileError& error) {
  return "Error saving COA file, restoring previous COA and exiting.\n" + std::to_string(error.number()) +
         " - " + error.text;
}

}  // namespace brisko::shell
