/*
 * Fills a folder with receivables data whose entries follow from their index and a seed rather
 * than a random source, so repeated runs work on the same entries. Records are built in memory and
 * written out whole through their codecs. Customers and entries both get their codes from
 * customerCode, so the entries refer to customers that exist.
 */
#include "bench/receivables/receivables_folder_generator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/bench_client.h"
#include "bench/record_writer.h"
#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_des_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "library/customers/customer_rec.h"
#include "receivables/plain_layouts.h"
#include "runtime/day_date.h"

namespace brisko::bench {

namespace {

using namespace brisko::receivables;

// The order matters twice: writeReceivablesFolder pairs these with its accounts by index, and
// periodEntries treats index 1 as the payment code.
const char* const kCodes[] = {"LAB", "PMT", "SVC", "PRT"};

std::string customerCode(int i) {
  char code[16];
  // Zero padding makes text order equal number order: 7 becomes C00007.
  std::snprintf(code, sizeof code, "C%05d", i);
  return code;
}

// A month of entries dated in the month `monthsBack` before the open one: three charges to a
// payment, spread over the customers.
std::vector<ReceivablesInvRec> periodEntries(int count, int monthsBack, std::uint32_t seed) {
  std::vector<ReceivablesInvRec> out(static_cast<std::size_t>(count));
  // A month counts as 30 days here, so one month back starts on 1 November and two on 2 October.
  const DayNumber monthStart = dayNumberOf(2006, 12, 1) - 30 * monthsBack;
  for (int i = 0; i < count; ++i) {
    ReceivablesInvRec& r = out[static_cast<std::size_t>(i)];
    // The unsigned product wraps, which scatters neighbouring entries. With i = 0 and seed 7, k is
    // 1401181143 and the customer C01143.
    const std::uint32_t k = (static_cast<std::uint32_t>(i) + seed) * 2654435761u;
    r.CustomerCode = customerCode(static_cast<int>(k % kCustomers));
    r.TransDate = monthStart + static_cast<DayNumber>(i % 28);
    const bool payment = i % 4 == 3;
    // A charge that draws index 1 would be a payment code, so it takes LAB instead.
    r.SalesCode = payment ? "PMT" : kCodes[(k >> 8) % 4 == 1 ? 0 : (k >> 8) % 4];
    // Charges run from 5.00 to 404.99, payments from 0 down to -599.99. The cast precedes the
    // minus because negating an unsigned value would wrap.
    r.Amount = Currency::fromCents(payment ? -static_cast<std::int64_t>(k % 60000) : 500 + k % 40000);
    r.Reference = "INV" + std::to_string(100000 + i);
  }
  return out;
}

}  // namespace

void writeReceivablesFolder(const std::string& data, const std::string& programs) {
  ReceivablesCfgRec cfg = ReceivablesCfgRec::defaults(programs);
  cfg.CompanyName = kClientName;
  cfg.PeriodsToKeep = kOldPeriods;
  cfg.AgingDays = 30;
  cfg.ReceivablesAccount = kReceivablesAccount;
  cfg.StmAgingDetail = 1;
  // Every customer gets a statement, a zero or credit balance too.
  cfg.StmZeroBalance = 1;
  cfg.StmCreditBalance = 1;
  writeBytesFile(data + "KVAR.CFG", cfg.encode());

  std::vector<ReceivablesDesRec> codes;
  const char* const accounts[] = {"1101", "1003", "1102", "1103"};
  for (int i = 0; i < 4; ++i) {
    ReceivablesDesRec d;
    d.Code = kCodes[i];
    d.Description = std::string("Code ") + kCodes[i];
    d.LedgerAccount = accounts[i];
    codes.push_back(d);
  }
  // Each record already holds its account, so sorting cannot break the pairing.
  std::sort(codes.begin(), codes.end(), [](const auto& a, const auto& b) { return a.Code < b.Code; });
  writeRecordFile(data + "KVAR.DES", codes, ReceivablesDesRec::kLength);

  std::vector<CustomerRec> customers(kCustomers);
  for (int i = 0; i < kCustomers; ++i) {
    CustomerRec& c = customers[static_cast<std::size_t>(i)];
    c.Code = customerCode(i);
    c.NameLine1 = "Customer number " + std::to_string(i);
    c.Street = std::to_string(100 + i) + " Main Street";
    c.CityStateZip = "Springfield, IL " + std::to_string(62700 + i % 90);
    // Balances cycle from 0.00 to 490.00, so every fiftieth customer starts at zero.
    c.BalanceForward = Currency::fromCents(1000 * (i % 50));
  }
  writeRecordFile(data + "KVAR.CUS", customers, CustomerRec::kFileLength);

  writeRecordFile(data + TransFileName(0), periodEntries(kOpenEntries, 0, 7), ReceivablesInvRec::kLength);
  // The unnamed stream creates an empty file, or empties an existing one, and closes it at once.
  std::ofstream(data + LineFileName(0), std::ios::binary);
  for (int p = 1; p <= kOldPeriods; ++p) {
    writeRecordFile(data + TransFileName(p), periodEntries(kOldEntries, p, static_cast<std::uint32_t>(p)),
                    ReceivablesInvRec::kLength);
    std::ofstream(data + LineFileName(p), std::ios::binary);
  }
  for (const PlainLayout& layout : plainLayouts()) {
    writeBytesFile(programs + layout.fileName, layoutFileBytes(layout.records));
  }
}

}  // namespace brisko::bench
