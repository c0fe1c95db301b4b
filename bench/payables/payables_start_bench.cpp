// Starts KVAP (beside this program) headless on a full-size folder, 32,760 records of
// KVAP.INV in twelve periods, 4,600 vendors with their memos and a ledger of 2,000 accounts
// and a full year, and reports the time from the start of the process until its main window
// answers a menu command, with the process's peak resident memory.
// Run: bench_payables_start [runs]
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ledger_folder_generator.h"
#include "bench/program_start_run.h"
#include "bench/record_writer.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"

namespace {

using namespace brisko;

constexpr int kVendors = 4600;
constexpr int kPeriods = 12;

std::string vendorCode(int i) {
  char code[16];
  std::snprintf(code, sizeof code, "V%05d", i);
  return code;
}

// The year's records: every closed period paid; the current period a third unpaid invoices.
void writePayablesFolder(const std::string& folder) {
  std::vector<VendorRec> vendors(kVendors);
  std::vector<VendorMemoRec> memos;
  for (int i = 0; i < kVendors; ++i) {
    VendorRec& v = vendors[static_cast<std::size_t>(i)];
    v.Code = vendorCode(i);
    v.NameLine1 = "Vendor number " + std::to_string(i);
    v.Street = std::to_string(100 + i) + " Main Street";
    v.DefaultAccount = std::to_string(1001 + i % 1900);
    v.MemoRecord = static_cast<std::int16_t>(i + 1);
    memos.push_back(VendorMemoRec::defaults(v.Code));
  }
  bench::writeRecordFile(folder + "KVAP.VND", vendors);
  bench::writeRecordFile(folder + "KVAP.MEM", memos);

  PayablesCfgRec cfg = PayablesCfgRec::newFile();
  cfg.CashAccount = "1001";
  cfg.CurrentPeriod = kPeriods;
  cfg.AutoBackup = 0;
  std::vector<PayablesInvRec> records(kMaxPayablesRecords);
  for (int p = 1; p <= kPeriods; ++p) {
    cfg.PeriodBreaks[p] = static_cast<std::int16_t>(kMaxPayablesRecords * p / kPeriods);
  }
  for (std::int32_t r = 1; r <= kMaxPayablesRecords; ++r) {
    PayablesInvRec& rec = records[static_cast<std::size_t>(r - 1)];
    rec.VendorCode = vendorCode(r % kVendors);
    rec.InvoiceDate = 38718 + r / 100;
    rec.DueDate = rec.InvoiceDate + 30;
    const bool unpaid = r > cfg.PeriodBreaks[kPeriods - 1] && r % 3 == 0;
    rec.CheckDate = unpaid ? 0 : rec.DueDate;
    rec.InvoiceNumber = "INV" + std::to_string(r);
    rec.Account = std::to_string(1001 + r % 1900);
    rec.Amount = Currency::fromCents(1000 + r % 90000);
    rec.CheckNumber = unpaid ? "" : std::to_string(1000 + r / 3);
    rec.Marked = unpaid && r % 2 == 0 ? -1 : 0;
  }
  bench::writeRecordFile(folder + "KVAP.INV", records);
  const std::vector<std::uint8_t> raw = cfg.encode();
  std::ofstream(folder + "KVAP.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const auto write = [](const std::string& data) {
    const bench::LedgerFolder ledger = bench::writeLedgerFolder(data);
    writePayablesFolder(data);
    return std::to_string(kMaxPayablesRecords) + " KVAP.INV records, " + std::to_string(kVendors) + " vendors, " +
           std::to_string(ledger.accounts) + " accounts, " + std::to_string(ledger.transactions) +
           " ledger transactions";
  };
  // The "Where am I?" message is the first thing the program can show once it is ready.
  return bench::startBenchmark(argc, argv, "KVAP", write,
                               {.menuPath = "File/Where am I?", .readyText = "Accounting Period Number"});
}
