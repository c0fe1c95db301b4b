/*
 * Derives vendor, memo and invoice records from their index alone, with no random draws, so the
 * same shape repeats exactly. Vendors and memos are built in step and written first. The period
 * breaks are worked out before the invoices, because the last closed break decides which records
 * may be unpaid.
 */
#include "bench/payables/payables_folder_generator.h"

#include <cstdio>
#include <vector>

#include "bench/bench_client.h"
#include "bench/record_writer.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "runtime/day_date.h"

namespace brisko::bench {

namespace {

std::string vendorCode(int i) {
  char code[16];
  // Zero padding keeps text order equal to number order up to 99999, so the vendor file comes out
  // sorted by code.
  std::snprintf(code, sizeof code, "V%05d", i);
  return code;
}

}  // namespace

// The year's records, spread over 2006: every closed period paid; the current period a third
// unpaid invoices.
void writePayablesFolder(const std::string& folder, const PayablesFolderShape& shape) {
  std::vector<VendorRec> vendors(static_cast<std::size_t>(shape.vendors));
  std::vector<VendorMemoRec> memos;
  for (int i = 0; i < shape.vendors; ++i) {
    VendorRec& v = vendors[static_cast<std::size_t>(i)];
    v.Code = vendorCode(i);
    v.NameLine1 = "Vendor number " + std::to_string(i);
    v.Street = std::to_string(100 + i) + " Main Street";
    v.DefaultAccount = std::to_string(1001 + i % 1900);
    // Counted from 1: vendor i owns the memo appended at index i.
    v.MemoRecord = static_cast<std::int16_t>(i + 1);
    memos.push_back(VendorMemoRec::defaults(v.Code));
  }
  writeRecordFile(folder + "KVAP.VND", vendors);
  writeRecordFile(folder + "KVAP.MEM", memos);

  PayablesCfgRec cfg = PayablesCfgRec::newFile();
  cfg.CompanyName1 = kClientName;
  cfg.CashAccount = "1001";
  cfg.PayablesAccount = "2001";
  cfg.CurrentPeriod = kPayablesPeriods;
  cfg.AutoBackup = 0;
  std::vector<PayablesInvRec> records(static_cast<std::size_t>(shape.records));
  for (int p = 1; p <= kPayablesPeriods; ++p) {
    // Multiplying before dividing makes the last break exactly shape.records; 9,999 records give
    // 833 for period 1 and 9,165 for period 11.
    cfg.PeriodBreaks[p] = static_cast<std::int16_t>(shape.records * p / kPayablesPeriods);
  }
  for (std::int32_t r = 1; r <= shape.records; ++r) {
    PayablesInvRec& rec = records[static_cast<std::size_t>(r - 1)];
    rec.VendorCode = vendorCode(r % shape.vendors);
    // Dates never go backwards as r rises; the last record falls 360 days after January 1, on
    // December 27.
    rec.InvoiceDate = dayNumberOf(2006, 1, 1) + r * 360 / shape.records;
    rec.DueDate = rec.InvoiceDate + 30;
    // By default this looks at records 30,031 to 32,760 and leaves 910 of those 2,730 unpaid.
    const bool unpaid = r > cfg.PeriodBreaks[kPayablesPeriods - 1] && r % 3 == 0;
    rec.CheckDate = unpaid ? 0 : rec.DueDate;
    rec.InvoiceNumber = "INV" + std::to_string(r);
    rec.Account = std::to_string(1001 + r % 1900);
    rec.Amount = Currency::fromCents(1000 + r % 90000);
    // Paid neighbours share a check number in threes: r = 3, 4 and 5 give 1001.
    rec.CheckNumber = unpaid ? "" : std::to_string(1000 + r / 3);
    // Unpaid records with an even r are marked, so every sixth record of the current period: 455
    // by default.
    rec.Marked = unpaid && r % 2 == 0 ? -1 : 0;
  }
  writeRecordFile(folder + "KVAP.INV", records);
  writeBytesFile(folder + "KVAP.CFG", cfg.encode());
}

}  // namespace brisko::bench
