// Backs up a full-size data folder (a year of ledger data and a payables invoice file)
// and compares the time with zlib's compress of the same files' bytes held in memory,
// which is the floor for any writer of this set format. Prints the best of several runs.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/ledger_folder_generator.h"
#include "library/backup/backup_prompts.h"
#include "library/backup/set_writer.h"

namespace brisko::bench {
namespace {

constexpr int kRuns = 10;
constexpr int kInvoices = 12000;
// The fields written below end within the first 54 bytes; the rest of each record keeps the blanks
// the buffer was filled with.
constexpr std::size_t kInvoiceRecord = 65;

using Clock = std::chrono::steady_clock;

// Answers like a user who declines: each question gets an empty, zero or false reply at once, so
// no run waits for input. One object serves all the backup runs, and its notices add up across
// them.
class SilentPrompts : public backup::BackupPrompts {
 public:
  std::vector<std::string> notices;
  void notice(const std::string& text) override { notices.push_back(text); }
  std::string askText(const std::string&, const std::string&, int) override { return ""; }
  bool confirm(const std::string&) override { return false; }
  bool okCancel(const std::string&, const std::string&) override { return false; }
  std::string browseFolder(const std::string&) override { return ""; }
  int choosePrograms() override { return 0; }
  int programIsOpen(const std::string&, int) override { return 0; }
};

// Payables invoices shaped like the real records: vendor codes, day numbers, text, money.
void writeInvoices(const std::string& path) {
  std::vector<std::uint8_t> file(kInvoices * kInvoiceRecord, ' ');
  std::uint32_t seed = 7;
  // Unsigned arithmetic wraps at 2^32 by definition, and the fixed seed makes each start of the
  // benchmark write the same invoices. The order of the calls below therefore decides the bytes.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int i = 0; i < kInvoices; ++i) {
    std::uint8_t* r = file.data() + i * kInvoiceRecord;
    // Ten characters and a terminator that lands on byte 10, where the day number copied next
    // overwrites it; swapping the two steps would damage the day.
    std::snprintf(reinterpret_cast<char*>(r), 11, "VEND%06u", next() % 400);
    std::int32_t day = 38718 + static_cast<std::int32_t>(next() % 365);
    std::memcpy(r + 10, &day, 4);
    std::memcpy(r + 14, &day, 4);
    // Two remainders out of three give a payment 30 days on, so day 38718 is paid on 38748; the
    // third leaves zero.
    std::int32_t paid = (next() % 3) ? day + 30 : 0;
    std::memcpy(r + 18, &paid, 4);
    std::snprintf(reinterpret_cast<char*>(r + 22), 15, "INV-%08u", next() % 100000000);
    std::memcpy(r + 36, "610 ", 4);
    std::int64_t amount = static_cast<std::int64_t>(next() % 5000000) * 100;
    std::memcpy(r + 40, &amount, 8);
    std::snprintf(reinterpret_cast<char*>(r + 48), 6, "%05u", next() % 100000);
  }
  // The temporary stream closes at the end of this statement, so the file is complete before
  // readAllFiles opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

double bestSeconds(const std::function<void()>& run) {
  double best = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    auto start = Clock::now();
    run();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Takes the folder's own regular files without descending into subfolders. Directory order is
// unspecified, which does not matter to a caller that adds up sizes.
std::vector<std::vector<std::uint8_t>> readAllFiles(const std::string& folder) {
  std::vector<std::vector<std::uint8_t>> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

int run() {
  std::string data = makeTempFolder("bench-backup-data");
  std::string target = makeTempFolder("bench-backup-sets");
  writeLedgerFolder(data);
  writeInvoices(data + "KVAP.INV");
  auto files = readAllFiles(data);
  std::uint64_t bytes = 0;
  for (const auto& f : files) bytes += f.size();

  SilentPrompts prompts;
  double backupTime = bestSeconds([&] {
    // Anything but 1 stops the benchmark, so that a backup that gave up early can't count as the
    // fastest run.
    if (backup::writeBackupSet(data, target, -1, prompts) != 1) std::abort();
  });
  std::uint64_t packed = 0;
  double zlibTime = bestSeconds([&] {
    // Cleared per run, or the printed size would be the sum of ten runs.
    packed = 0;
    for (const auto& f : files) {
      // The variable goes in as the worst-case capacity and comes back from compress as the length
      // used, which is what packed adds up.
      uLongf room = compressBound(f.size());
      std::vector<std::uint8_t> out(room);
      if (compress(out.data(), &room, f.data(), f.size()) != Z_OK) std::abort();
      packed += room;
    }
  });

  double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
  std::printf("data folder: %zu files, %.2f MB (packed %.2f MB)\n", files.size(), mb,
              static_cast<double>(packed) / (1024.0 * 1024.0));
  std::printf("backup set (read, pack, write, rotate): %8.2f ms  %7.1f MB/s\n", backupTime * 1e3,
              mb / backupTime);
  std::printf("zlib compress of the same bytes:        %8.2f ms  %7.1f MB/s\n", zlibTime * 1e3,
              mb / zlibTime);
  std::printf("ratio backup / compress: %.2fx (aim: at most 1.2x)\n", backupTime / zlibTime);

  // The error_code forms keep a failed cleanup from throwing once the results are printed.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  std::filesystem::remove_all(target, ec);
  return 0;
}

}  // namespace
}  // namespace brisko::bench

int main() { return brisko::bench::run(); }
