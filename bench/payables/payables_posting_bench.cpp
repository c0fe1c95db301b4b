// KVAP on a full-size folder: 2,000 vendors, a year of 9,999 invoices and checks in twelve
// periods, and a ledger with room for the posting. Prints, each beside a floor measured in the
// same run on the same bytes:
// - closing the current period into the ledger, a new ledger period (floor: reading the files
//   the close replaces and writing them back, synced);
// - the new year after that close, the old year kept as the prior-year set (floor: reading
//   KVAP.INV and KVAP.CFG and writing them twice, synced).
// Run: bench_payables_posting [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "bench/bench_steps.h"
#include "bench/ledger_folder_generator.h"
#include "bench/payables/payables_folder_generator.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_rec.h"
#include "payables/ledger_posting.h"
#include "payables/new_year.h"
#include "runtime/day_date.h"

namespace {

namespace fs = std::filesystem;
using namespace brisko;
using namespace brisko::payables;
using namespace brisko::bench;

constexpr int kVendors = 2000;
constexpr std::int32_t kRecords = 9999;
constexpr int kPeriods = kPayablesPeriods;

PostingDialog newLedgerPeriod() {
  PostingDialog dialog;
  dialog.postToPriorYear = [](const std::string&) { return false; };
  dialog.choosePeriod = [](const std::string&) { return LedgerPeriodChoice::New; };
  dialog.tell = [](const std::string& text, bool) { std::fprintf(stderr, "%s\n", text.c_str()); };
  dialog.recurringCapped = [] {};
  return dialog;
}

// The close as the New Period command makes it, the vendor names read from KVAP.VND.
PostingOutcome close(const std::string& folder) {
  const std::vector<std::uint8_t> cfgRaw = readAll(folder + "KVAP.CFG");
  const std::vector<std::uint8_t> vnd = readAll(folder + "KVAP.VND");
  std::vector<std::pair<std::string, std::string>> names;
  for (std::size_t at = 0; at + VendorRec::kLength <= vnd.size(); at += VendorRec::kLength) {
    const VendorRec v = VendorRec::decode(ConstBytes(vnd).subspan(at, VendorRec::kLength));
    names.emplace_back(v.Code, v.NameLine1);
  }
  const auto vendorName = [&names](const std::string& code) {
    const auto it = std::lower_bound(names.begin(), names.end(), code,
                                     [](const auto& n, const std::string& c) { return n.first < c; });
    return it != names.end() && it->first == code ? it->second : std::string();
  };
  const PostingOutcome outcome =
      closePeriod(folder, cfgRaw, dayNumberOf(2006, 12, 31), vendorName, newLedgerPeriod());
  if (outcome.result != PostingResult::Posted) fail("the close was not posted");
  return outcome;
}

double timeClose(const std::string& source, const std::string& scratch, std::size_t* ledgerLines) {
  copyFolder(source, scratch);
  const std::size_t before = fs::file_size(scratch + "KVGL.TRN");
  const Clock::time_point start = Clock::now();
  close(scratch);
  const double ms = msSince(start);
  *ledgerLines = (fs::file_size(scratch + "KVGL.TRN") - before) / LedgerTrnRec::kLength;
  return ms;
}

double timeCloseFloor(const std::string& source, const std::string& scratch) {
  copyFolder(source, scratch);
  const Clock::time_point start = Clock::now();
  for (const char* name : {"KVAP.INV", "KVAP.CFG", "KVAP.VND", "KVGL.TRN", "KVGL.CFG", "KVGL.COA"}) {
    writeSynced(scratch + name + std::string(".new"), readAll(scratch + name));
  }
  return msSince(start);
}

// The year change after the year's last period closed with its checks in the old year.
double timeNewYear(const std::string& source, const std::string& scratch, std::size_t* carriedCount) {
  copyFolder(source, scratch);
  const std::int32_t live = PayablesCfgRec::fromBytes(ConstBytes(readAll(scratch + "KVAP.CFG"))).PeriodBreaks[kPeriods];
  const PostingOutcome closed = close(scratch);
  const Clock::time_point start = Clock::now();
  std::vector<std::uint8_t> oldRaw = readAll(scratch + "KVAP.CFG");
  std::vector<std::uint8_t> inv = readAll(scratch + "KVAP.INV");
  PayablesCfgRec old = closed.cfg;
  old.PeriodBreaks[kPeriods + 1] = 0;
  old.CurrentPeriod = kPeriods;
  const std::vector<PayablesInvRec> carried = recordsBehindBreak(inv, old, live);
  if (offeredYear(inv, old, dayNumberOf(2007, 1, 2)) != 2006) fail("the year offered is not 2006");
  old.encode(Bytes(oldRaw));
  std::vector<std::uint8_t> newRaw;
  if (startNewYear(scratch, oldRaw, inv, carried, newRaw)) fail("the new year did not start");
  const double ms = msSince(start);
  *carriedCount = carried.size();
  return ms;
}

double timeNewYearFloor(const std::string& source, const std::string& scratch) {
  copyFolder(source, scratch);
  close(scratch);
  const Clock::time_point start = Clock::now();
  const std::vector<std::uint8_t> cfg = readAll(scratch + "KVAP.CFG");
  const std::vector<std::uint8_t> inv = readAll(scratch + "KVAP.INV");
  for (const char* prefix : {"P", "N"}) {
    writeSynced(scratch + prefix + "KVAP.CFG", cfg);
    writeSynced(scratch + prefix + "KVAP.INV", inv);
  }
  return msSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string work = makeTempFolder("payables_posting");
  const std::string data = work + "data/";
  const std::string scratch = work + "scratch/";
  fs::create_directories(data);
  // Eleven months of the ledger's year, so the twelfth has room for the posting.
  LedgerFolderShape shape;
  shape.transactions = 30030;
  shape.periods = 11;
  const LedgerFolder ledger = writeLedgerFolder(data, shape);
  writePayablesFolder(data, {kVendors, kRecords});
  std::printf("folder: %d vendors, %d KVAP.INV records in %d periods (%d in the current), %d ledger transactions "
              "of %d accounts\n",
              kVendors, kRecords, kPeriods, kRecords - kRecords * (kPeriods - 1) / kPeriods, ledger.transactions,
              ledger.accounts);

  std::size_t lines = 0;
  const double posting = bestOf(runs, [&] { return timeClose(data, scratch, &lines); });
  const double postingFloor = bestOf(runs, [&] { return timeCloseFloor(data, scratch); });
  std::printf("closing the period into %zu ledger lines: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n", lines,
              posting, postingFloor, posting / postingFloor);

  std::size_t carried = 0;
  const double year = bestOf(runs, [&] { return timeNewYear(data, scratch, &carried); });
  const double yearFloor = bestOf(runs, [&] { return timeNewYearFloor(data, scratch); });
  std::printf("new year carrying %zu records: %.1f ms (floor %.1f ms, %.1fx; aim at most 5x)\n", carried, year,
              yearFloor, year / yearFloor);
  fs::remove_all(work);
  return 0;
}
