// A receivables data folder written in a test: configuration, sales codes, customers and
// charges through their codecs.
#pragma once

#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_des_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "library/customers/customer_rec.h"
#include "platform/testing/temp_folder.h"

namespace brisko::receivables::fixture {

// Builds the data files that the receivables tests read, so a test states its records as values
// and gets real files on disk. Small makers such as salesCode, customer and charge fill in a few
// fields of a record, fileOf encodes a list of them into one block of fixed-length slots, and the
// write functions put that block under its file name. writeLedger and writeBooks combine these
// steps into a whole ledger and a whole set of books. A folder is passed as a path that already
// ends in its separator, because file names are simply appended to it. Writing a file again
// replaces its whole list of records.
template <typename Rec>
std::string fileOf(const std::vector<Rec>& records, std::size_t length) {
  // The buffer gets its full size before encoding, since the records write into it in place. An
  // empty list gives an empty string and so an empty file.
  std::string bytes(records.size() * length, '\0');
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Record i fills the bytes from i * length on: with 63-byte charges the third one takes bytes
    // 126 to 188. The length must be the record type's own encoded length, or the slots would not
    // line up.
    records[i].encode(Bytes(reinterpret_cast<std::uint8_t*>(bytes.data()) + i * length, length));
  }
  return bytes;
}

inline void writeCfg(const std::string& dataPath, const ReceivablesCfgRec& cfg) {
  const std::vector<std::uint8_t> raw = cfg.encode();
  brisko::testing::writeFile(dataPath + "KVAR.CFG", std::string(raw.begin(), raw.end()));
}

inline ReceivablesCfgRec readCfg(const std::string& dataPath) {
  const std::string raw = brisko::testing::readFile(dataPath + "KVAR.CFG");
  return ReceivablesCfgRec::fromBytes(ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()));
}

// Prices are given in cents, so 7500 is 75.00. A taxable code is passed as -1, as writeBooks does
// for PRT.
inline ReceivablesDesRec salesCode(const std::string& code, const std::string& description, std::int64_t cents = 0,
                                   std::int16_t taxable = 0) {
  ReceivablesDesRec r;
  r.Code = code;
  r.Description = description;
  r.DefaultPrice = Currency::fromCents(cents);
  r.Taxable = taxable;
  return r;
}

inline void writeSalesCodes(const std::string& dataPath, const std::vector<ReceivablesDesRec>& codes) {
  brisko::testing::writeFile(dataPath + "KVAR.DES", fileOf(codes, ReceivablesDesRec::kLength));
}

// The name is derived from the code, so "ADAMS" becomes "ADAMS Company". The balance is in cents.
inline CustomerRec customer(const std::string& code, std::int64_t balanceCents = 0, std::int16_t taxType = 0) {
  CustomerRec c;
  c.NameLine1 = code + " Company";
  c.Code = code;
  c.BalanceForward = Currency::fromCents(balanceCents);
  c.TaxType = taxType;
  return c;
}

inline void writeCustomers(const std::string& dataPath, const std::vector<CustomerRec>& customers) {
  brisko::testing::writeFile(dataPath + "KVAR.CUS", fileOf(customers, CustomerRec::kFileLength));
}

// The amount is in cents and negative for a credit or payment. Fields not set here, such as the
// date and posting group, stay as the record's constructor leaves them.
inline ReceivablesInvRec charge(const std::string& customer, std::int64_t cents, const std::string& code = "SVC") {
  ReceivablesInvRec r;
  r.CustomerCode = customer;
  r.SalesCode = code;
  r.Amount = Currency::fromCents(cents);
  return r;
}

// Takes the full path of the file and not the folder, because charges also go into the files of
// earlier periods, such as KVAR01.INV.
inline void writeCharges(const std::string& path, const std::vector<ReceivablesInvRec>& charges) {
  brisko::testing::writeFile(path, fileOf(charges, ReceivablesInvRec::kLength));
}

// Ledger accounts are compared at four characters, so pass them padded, as in "400 ". An empty
// account makes a code that cannot be posted.
inline ReceivablesDesRec postedCode(const std::string& code, const std::string& description,
                                    const std::string& account) {
  ReceivablesDesRec r = salesCode(code, description);
  r.LedgerAccount = account;
  return r;
}

// A ledger beside the books: the chart's entry accounts (title type 0), the configuration with
// its current period and breaks, and `records` transactions of its own.
inline void writeLedger(const std::string& dataPath, const std::vector<std::string>& accounts, std::int16_t period,
                        const std::vector<std::int16_t>& breaks, std::int32_t records) {
  std::vector<LedgerCoaRec> chart;
  for (const std::string& a : accounts) {
    LedgerCoaRec r;
    r.Account = a;
    r.Description = "Account " + a;
    r.TotalLevel = 1;
    chart.push_back(r);
  }
  brisko::testing::writeFile(dataPath + "KVGL.COA", fileOf(chart, LedgerCoaRec::kLength));
  LedgerCfgRec cfg = LedgerCfgRec::defaults();
  cfg.CurrentPeriod = period;
  // Clears the breaks that came with the defaults, so the periods not listed in `breaks` have
  // none.
  cfg.PeriodBreaks = {};
  // The vector counts from 0 and the periods from 1: breaks {40, 75} become the break of period 1
  // at 40 and of period 2 at 75.
  for (std::size_t p = 0; p < breaks.size(); ++p) cfg.PeriodBreaks[static_cast<int>(p) + 1] = breaks[p];
  const std::vector<std::uint8_t> raw = cfg.encode();
  brisko::testing::writeFile(dataPath + "KVGL.CFG", std::string(raw.begin(), raw.end()));
  LedgerTrnRec own;
  own.Description = "Ledger's own";
  own.Reference = "GJ";
  // With an empty chart the ledger's own transactions still need an account, so a fixed one is
  // used.
  own.Account = accounts.empty() ? "100 " : accounts.front();
  own.Amount = Currency::fromUnits(1);
  // Writes the same transaction `records` times. The count must not be negative, because it
  // becomes an unsigned size. For a ledger that passes the posting checks, no break may lie above
  // it.
  brisko::testing::writeFile(dataPath + "KVGL.TRN",
                             fileOf(std::vector<LedgerTrnRec>(static_cast<std::size_t>(records), own),
                                    LedgerTrnRec::kLength));
}

// A small firm's books: a tax type, four sales codes, two customers (SMITH with a balance
// forward, tax type 1 and a monthly bill) and two entries of the open period. The
// configuration names the layouts of `layoutFolder`.
inline void writeBooks(const std::string& dataPath, const std::string& layoutFolder) {
  ReceivablesCfgRec c = ReceivablesCfgRec::defaults(layoutFolder);
  c.TaxDesc[0] = "State";
  c.TaxRate[0] = Currency::fromDouble(7.25);
  writeCfg(dataPath, c);
  // The codes are listed in ascending order, with "000!" ahead of the letters. PRT is the one
  // taxable code.
  writeSalesCodes(dataPath, {salesCode("000!", "unidentified"), salesCode("PRT", "Parts", 0, -1),
                             salesCode("SVC", "Service call", 7500), salesCode("TAX", "Sales tax")});
  CustomerRec smith = customer("SMITH", 25000, 1);
  smith.AutoSalesCode1 = "SVC";
  // Units are whole amounts and not cents, so this is 25.00, while the 25000 passed to customer()
  // above is 250.00.
  smith.AutoAmount1 = Currency::fromUnits(25);
  smith.AutoDay1 = 15;
  writeCustomers(dataPath, {customer("ADAMS"), smith});
  // SMITH is charged 75.00 and ADAMS credited 20.00, so the open period comes to 55.00 net.
  writeCharges(dataPath + "KVAR.INV", {charge("SMITH", 7500), charge("ADAMS", -2000, "PRT")});
}

}  // namespace brisko::receivables::fixture
