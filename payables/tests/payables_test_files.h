// Payables data folders for the tests: records of KVAP.INV, KVAP.CFG, the ledger's chart and
// files written as the programs keep them, and read back.
#pragma once

#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/ledger_trn.h"
#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"

namespace brisko::payables::test {

// A record of `code` for `cents`; paid (a check date) or unpaid, marked or not.
inline PayablesInvRec record(const std::string& code, std::int64_t cents, bool paid, bool marked = false) {
  // The text fields are left unpadded here, unlike those of account() and entry().
  PayablesInvRec r;
  r.VendorCode = code;
  r.InvoiceDate = 38718;
  r.DueDate = 38748;
  r.CheckDate = paid ? 38720 : 0;
  // The number comes from the amount, so 12500 cents gives "INV-12500"; two records of equal
  // amount share it.
  r.InvoiceNumber = "INV-" + std::to_string(cents);
  r.Account = "520";
  r.Amount = Currency::fromCents(cents);
  r.CheckNumber = paid ? "1001" : "";
  r.Marked = marked ? -1 : 0;
  return r;
}

// Joins the encoded records back to back with no header or separator, which is the layout
// readInv() steps through. An empty vector gives an empty string.
template <typename Rec>
std::string bytesOf(const std::vector<Rec>& records) {
  std::string out;
  for (const Rec& r : records) {
    // A new zeroed buffer for each record, so bytes that encode() leaves alone are 0 and nothing
    // carries over from the record before.
    std::vector<std::uint8_t> b(Rec::kLength);
    r.encode(Bytes(b));
    out.append(b.begin(), b.end());
  }
  return out;
}

inline LedgerCoaRec account(const std::string& number, const std::string& description, std::int64_t forwardCents = 0,
                            std::int16_t titleType = 0) {
  LedgerCoaRec a;
  a.Account = fixedText(number, 4);
  a.Description = fixedText(description, 27);
  a.AccountType = 1;
  a.TotalLevel = 1;
  a.TitleType = titleType;
  a.BalanceForward = Currency::fromCents(forwardCents);
  return a;
}

inline LedgerTrnRec entry(const std::string& accountNumber, std::int64_t cents) {
  LedgerTrnRec e;
  e.Description = fixedText("Entry", 21);
  e.Reference = fixedText("", 5);
  e.TrnDate = 38718;
  e.Account = fixedText(accountNumber, 4);
  e.Amount = Currency::fromCents(cents);
  return e;
}

// The file name is appended directly, so `folder` has to end in a separator; the same holds for
// readCfg().
inline void writeCfg(const std::string& folder, const PayablesCfgRec& cfg) {
  const std::vector<std::uint8_t> b = cfg.encode();
  testing::writeFile(folder + "KVAP.CFG", std::string(b.begin(), b.end()));
}

inline PayablesCfgRec readCfg(const std::string& folder) {
  const std::string raw = testing::readFile(folder + "KVAP.CFG");
  std::vector<std::uint8_t> b(raw.begin(), raw.end());
  // Brings what was read to exactly one record length: a shorter file is filled up with zeros, a
  // longer one cut.
  b.resize(PayablesCfgRec::kLength, 0);
  return PayablesCfgRec::fromBytes(ConstBytes(b));
}

// A configuration of period `current` with the breaks of slots 1.. as given.
inline PayablesCfgRec cfgWith(int current, const std::vector<int>& breaks) {
  PayablesCfgRec c = PayablesCfgRec::newFile();
  c.CurrentPeriod = static_cast<std::int16_t>(current);
  // breaks[0] goes to slot 1, so {5, 9} fills slots 1 and 2, and slot 0 keeps its value from
  // newFile(). There must be a slot for each break, as the loop does not check.
  for (std::size_t i = 0; i < breaks.size(); ++i) c.PeriodBreaks[i + 1] = static_cast<std::int16_t>(breaks[i]);
  c.AutoBackup = 0;
  return c;
}

inline std::vector<PayablesInvRec> readInv(const std::string& path) {
  const std::string raw = testing::readFile(path);
  std::vector<PayablesInvRec> out;
  // Stops when less than a whole record is left, so a partial record at the end is dropped.
  for (std::size_t off = 0; off + PayablesInvRec::kLength <= raw.size(); off += PayablesInvRec::kLength) {
    out.push_back(PayablesInvRec::decode(
        ConstBytes(reinterpret_cast<const std::uint8_t*>(raw.data()) + off, PayablesInvRec::kLength)));
  }
  return out;
}

inline VendorRec vendor(const std::string& code, const std::string& name1, const std::string& name2 = "") {
  VendorRec v;
  v.Code = code;
  v.NameLine1 = name1;
  v.NameLine2 = name2;
  v.DefaultAccount = "520";
  return v;
}

}  // namespace brisko::payables::test
