// KVAR on a full-size folder: 2,000 customers, an open period of 30,000 charges and payments,
// 99 earlier periods kept and a ledger with room for the posting. Prints, each beside a floor
// measured in the same run on the same bytes:
// - posting the open period into the ledger (floor: reading the period file and writing it back
//   with KVGL.TRN and KVGL.CFG);
// - aging every customer by 30-day intervals back through the kept periods (floor: reading
//   the files the run reads: it stops where the periods hold nothing young enough);
// - KVAR's start until its main window answers a menu command, with the peak memory.
// Run: bench_receivables [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_steps.h"
#include "bench/ledger_folder_generator.h"
#include "bench/program_start_run.h"
#include "bench/record_writer.h"
#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_des_rec.h"
#include "library/customers/customer_files.h"
#include "library/customers/customer_rec.h"
#include "receivables/aging.h"
#include "receivables/ledger_posting.h"
#include "receivables/plain_layouts.h"
#include "receivables/sales_codes.h"
#include "runtime/day_date.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::receivables;
using bench::bestOf;
using bench::copyFolder;
using bench::msSince;
using bench::readAll;
using bench::writeSynced;
using bench::Clock;

constexpr int kCustomers = 2000;
constexpr int kOpenEntries = 30000;
constexpr int kOldPeriods = 99;
constexpr int kOldEntries = 2500;  // a month of an earlier period
constexpr const char* kReceivablesAccount = "1002";
const char* const kCodes[] = {"LAB", "PMT", "SVC", "PRT"};

std::string customerCode(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "C%05d", i);
  return code;
}

// A month of entries dated in the month `monthsBack` before the open one: three charges to a
// payment, spread over the customers.
std::vector<ReceivablesInvRec> periodEntries(int count, int monthsBack, std::uint32_t seed) {
  std::vector<ReceivablesInvRec> out(static_cast<std::size_t>(count));
  const DayNumber monthStart = dayNumberOf(2006, 12, 1) - 30 * monthsBack;
  for (int i = 0; i < count; ++i) {
    ReceivablesInvRec& r = out[static_cast<std::size_t>(i)];
    const std::uint32_t k = (static_cast<std::uint32_t>(i) + seed) * 2654435761u;
    r.CustomerCode = customerCode(static_cast<int>(k % kCustomers));
    r.TransDate = monthStart + static_cast<DayNumber>(i % 28);
    const bool payment = i % 4 == 3;
    r.SalesCode = payment ? "PMT" : kCodes[(k >> 8) % 4 == 1 ? 0 : (k >> 8) % 4];
    r.Amount = Currency::fromCents(payment ? -static_cast<std::int64_t>(k % 60000) : 500 + k % 40000);
    r.Reference = "INV" + std::to_string(100000 + i);
  }
  return out;
}

void writeReceivablesFolder(const std::string& data, const std::string& programs) {
  ReceivablesCfgRec cfg = ReceivablesCfgRec::defaults(programs);
  cfg.PeriodsToKeep = kOldPeriods;
  cfg.AgingDays = 30;
  cfg.ReceivablesAccount = kReceivablesAccount;
  const std::vector<std::uint8_t> raw = cfg.encode();
  std::ofstream(data + "KVAR.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));

  std::vector<ReceivablesDesRec> codes;
  const char* const accounts[] = {"1101", "1003", "1102", "1103"};
  for (int i = 0; i < 4; ++i) {
    ReceivablesDesRec d;
    d.Code = kCodes[i];
    d.Description = std::string("Code ") + kCodes[i];
    d.LedgerAccount = accounts[i];
    codes.push_back(d);
  }
  std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
  bench::writeRecordFile(data + "KVAR.DES", codes, ReceivablesDesRec::kLength);

  std::vector<CustomerRec> customers(kCustomers);
  for (int i = 0; i < kCustomers; ++i) {
    CustomerRec& c = customers[static_cast<std::size_t>(i)];
    c.Code = customerCode(i);
    c.NameLine1 = "Customer number " + std::to_string(i);
    c.Street = std::to_string(100 + i) + " Main Street";
    c.CityStateZip = "Springfield, IL " + std::to_string(62700 + i % 90);
    c.BalanceForward = Currency::fromCents(1000 * (i % 50));
  }
  bench::writeRecordFile(data + "KVAR.CUS", customers, CustomerRec::kFileLength);

  bench::writeRecordFile(data + TransFileName(0), periodEntries(kOpenEntries, 0, 7), ReceivablesInvRec::kLength);
  std::ofstream(data + LineFileName(0), std::ios::binary);
  for (int p = 1; p <= kOldPeriods; ++p) {
    bench::writeRecordFile(data + TransFileName(p), periodEntries(kOldEntries, p, static_cast<std::uint32_t>(p)),
                 ReceivablesInvRec::kLength);
    std::ofstream(data + LineFileName(p), std::ios::binary);
  }
  for (const PlainLayout& layout : plainLayouts()) {
    const std::vector<std::uint8_t> bytes = layoutFileBytes(layout.records);
    std::ofstream(programs + layout.fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}


// Posting as the month-end command makes it: the entries read, the lines collected, written
// after the ledger's break, and every entry given the posting group.
double timePosting(const std::string& source, const std::string& scratch, std::size_t* lineCount) {
  copyFolder(source, scratch);
  const Clock::time_point start = Clock::now();
  SalesCodes codes;
  codes.load(scratch);
  LedgerPostingTarget target = LedgerPostingTarget::open(scratch, kReceivablesAccount);
  if (!target.error().empty() || target.ledgerOpen()) {
    std::fprintf(stderr, "posting refused: %s\n", target.error().c_str());
    std::exit(1);
  }
  RecordFile inv = RecordFile::open(scratch + TransFileName(0), ReceivablesInvRec::kLength, RecordFile::Mode::ReadWrite);
  std::vector<ReceivablesInvRec> live;
  readLiveCharges(inv, live);
  const PostingLines lines = collectPostingLines(live, codes, target.entryAccounts(), std::string(kReceivablesAccount),
                                                 dayNumberOf(2006, 12, 31));
  if (!lines.error.empty()) {
    std::fprintf(stderr, "posting refused: %s\n", lines.error.c_str());
    std::exit(1);
  }
  const LedgerPostingTarget::WriteResult written = target.write(lines, inv, scanPeriod(live).index);
  const double ms = msSince(start);
  if (written.full || !written.ledgerWritten) {
    std::fprintf(stderr, "posting was not written\n");
    std::exit(1);
  }
  *lineCount = lines.lines.size();
  return ms;
}

double timePostingFloor(const std::string& source, const std::string& scratch) {
  copyFolder(source, scratch);
  const Clock::time_point start = Clock::now();
  for (const char* name : {"KVAR.INV", "KVGL.TRN", "KVGL.CFG"}) {
    const std::vector<std::uint8_t> bytes = readAll(scratch + name);
    writeSynced(scratch + name + std::string(".new"), bytes);
  }
  return msSince(start);
}

double timeAging(const std::string& data, std::int64_t* recordsRead) {
  CustomerFiles customers;
  customers.openCustomerFile(data);
  customers.buildCustomerIndex();
  const Clock::time_point start = Clock::now();
  AgingBuckets buckets(static_cast<std::int32_t>(customers.index().size()));
  AgingRequest request;
  request.dataPath = data;
  request.reportDate = dayNumberOf(2006, 12, 31);
  request.agingDays = 30;
  request.periodsToKeep = kOldPeriods;
  request.customerPosition = [&](const std::string& code) { return customers.customerPosition(code); };
  request.progress = [&](std::int64_t read, std::int64_t) {
    *recordsRead = read;
    return true;
  };
  const FileError error = BuildAging(buckets, request);
  const double ms = msSince(start);
  if (error || !buckets.built()) {
    std::fprintf(stderr, "aging failed\n");
    std::exit(1);
  }
  return ms;
}

// Reading the period files, youngest first, until as many records as the aging run read.
double timeAgingFloor(const std::string& data, std::int64_t records, int* files) {
  const Clock::time_point start = Clock::now();
  std::int64_t read = 0;
  *files = 0;
  for (int p = 0; p <= kOldPeriods && read < records; ++p, ++*files) {
    read += static_cast<std::int64_t>(readAll(data + TransFileName(p)).size() / ReceivablesInvRec::kLength);
  }
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string kvar = bench::programBeside("KVAR");
  if (kvar.empty()) return 1;
  const std::string work = bench::makeStartWorkFolder("receivables");
  fs::create_directories(fs::path(work) / "scratch");
  const std::string data = work + "data/";
  const std::string scratch = work + "scratch/";
  // Eleven months of the ledger's year, so the open month has room for the posting.
  bench::LedgerFolderShape shape;
  shape.transactions = 30030;
  shape.periods = 12;
  const bench::LedgerFolder ledger = bench::writeLedgerFolder(data, shape);
  writeReceivablesFolder(data, work + "programs/");
  std::printf("folder: %d customers, %d entries open, %d earlier periods of %d, %d ledger transactions\n",
              kCustomers, kOpenEntries, kOldPeriods, kOldEntries, ledger.transactions);

  std::size_t lines = 0;
  const double posting = bestOf(runs, [&] { return timePosting(data, scratch, &lines); });
  const double postingFloor = bestOf(runs, [&] { return timePostingFloor(data, scratch); });
  std::printf("posting %d entries into %zu ledger lines: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n",
              kOpenEntries, lines, posting, postingFloor, posting / postingFloor);

  std::int64_t agedRecords = 0;
  int agedFiles = 0;
  const double aging = bestOf(runs, [&] { return timeAging(data, &agedRecords); });
  const double agingFloor = bestOf(runs, [&] { return timeAgingFloor(data, agedRecords, &agedFiles); });
  std::printf("aging %d customers by 30 days, %d periods kept: %.1f ms over %lld records of %d files (floor "
              "reading them %.1f ms, %.1fx; aim under 1 s)\n",
              kCustomers, kOldPeriods, aging, static_cast<long long>(agedRecords), agedFiles, agingFloor,
              aging / agingFloor);

  const bool ran = bench::printStartRuns(kvar, data, work, runs,
                                 {.menuPath = "File/Where am I?", .readyText = "transactions"});
  fs::remove_all(work);
  return ran ? 0 : 1;
}
