/*
 * Loads and rewrites the settings, converts old customer records to the present layout, and does
 * upkeep on transaction and line files. The repairs of the settings change a decoded record in
 * memory and return whether anything changed; writing it is left to the caller. Customer
 * conversion and line file replacement first rename the file at hand, so its data stays on disk
 * while the new file is made.
 */
#include "receivables/receivables_files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/period_files.h"
#include "library/customers/customer_rec.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

ConfigLoad loadReceivablesConfig(const std::string& dataPath, const std::string& layoutFolder) {
  ConfigLoad out;
  const std::string path = findDataFile(dataPath, "KVAR.CFG");
  std::vector<std::uint8_t> raw;
  {
    RecordFile file = RecordFile::open(path, ReceivablesCfgRec::kLength, RecordFile::Mode::ReadWrite, &out.error);
    if (!file.isOpen()) return out;
    if (!file.readAll(raw)) {
      out.error = fileErrorFromErrno(errno);
      return out;
    }
  }
  out.upgrade = upgradeReceivablesCfg(std::move(raw), layoutFolder);
  return out;
}

FileError writeReceivablesConfig(const std::string& dataPath, const std::vector<std::uint8_t>& raw) {
  return atomicRewrite(findDataFile(dataPath, "KVAR.CFG"), raw);
}

bool repairPeriodBack(ReceivablesCfgRec& cfg) {
  if (cfg.PeriodBack >= 0 && cfg.PeriodBack <= kMaxPeriodBack) return false;
  cfg.PeriodBack = 0;
  return true;
}

std::string periodStatusText(int periodBack) {
  if (periodBack == 0) return "Editing Current Period Data";
  return "Editing Data From " + std::to_string(periodBack) + " Period" + (periodBack >= 2 ? "s" : "") + " Ago";
}

bool clearIconLogos(ReceivablesCfgRec& cfg) {
  const auto clear = [](std::string& file, std::string& folder) {
    // The fields have a fixed width, so trailing blanks are trimmed before the last four
    // characters are compared: "logo.ico" followed by blanks still matches.
    const std::string name = upperText(rtrimText(file));
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ICO") != 0) return false;
    file = fixedText("", file.size());
    folder = fixedText("", folder.size());
    return true;
  };
  // Both calls run before the results are joined; inside the || a cleared invoice logo would leave
  // the statement logo unchecked.
  const bool invoice = clear(cfg.InvoiceLogoFile, cfg.InvoiceLogoPath);
  const bool statement = clear(cfg.StatementLogoFile, cfg.StatementLogoPath);
  return invoice || statement;
}

std::vector<std::uint8_t> convertedCustomers(ConstBytes oldFile) {
  // The division drops a trailing partial record; convertCustomerFile turns such a length away
  // beforehand.
  const std::size_t count = oldFile.size() / OldCustomerRec::kLength;
  std::vector<std::uint8_t> out(count * CustomerRec::kFileLength);
  for (std::size_t i = 0; i < count; ++i) {
    const OldCustomerRec o =
        OldCustomerRec::decode(oldFile.subspan(i * OldCustomerRec::kLength, OldCustomerRec::kLength));
    CustomerRec c;
    c.NameLine1 = o.Name1;
    c.NameLine2 = o.Name2;
    c.Street = o.Street;
    c.CityStateZip = o.CityStZip;
    c.Code = o.CustomerCode;
    c.CustomerMemo = o.CustomerMemo;
    c.LateChargeRate = o.LatePercent;
    c.AutoAmount1 = o.AutoBillAmount1;
    c.AutoAmount2 = o.AutoBillAmount2;
    c.AutoSalesCode1 = o.AutoBillCode1;
    c.AutoSalesCode2 = o.AutoBillCode2;
    c.AutoDay1 = o.AutoBillDay1;
    c.AutoDay2 = o.AutoBillDay2;
    c.BalanceForward = o.BalanceForward;
    c.TaxType = o.CustomerTaxType;
    c.encode(Bytes(out).subspan(i * CustomerRec::kFileLength, CustomerRec::kFileLength));
  }
  return out;
}

CustomerConversion convertCustomerFile(const std::string& dataPath) {
  CustomerConversion out;
  const std::string cus = findDataFile(dataPath, "KVAR.CUS");
  const std::string old = findDataFile(dataPath, "KVARCUS.OLD");
  std::error_code ec;
  // A KVARCUS.OLD already there is the only whole copy of an earlier, interrupted run.
  const bool retry = fs::exists(old, ec);
  const std::string source = retry ? old : cus;
  std::vector<std::uint8_t> bytes;
  if (fs::exists(source, ec)) {
    const RecordFile file = RecordFile::open(source, OldCustomerRec::kLength, RecordFile::Mode::ReadOnly, &out.error);
    if (!file.isOpen()) return out;
    if (!file.readAll(bytes)) {
      out.error = fileErrorFromErrno(errno);
      return out;
    }
  }
  // Damage is found before anything is renamed: the folder stays as it was.
  if (bytes.size() % OldCustomerRec::kLength != 0) {
    // A length that fits whole new records but not old ones is taken as already converted and
    // returned with no error and no customers counted. This does not apply to KVARCUS.OLD, which
    // has to hold old records.
    if (retry || bytes.size() % CustomerRec::kFileLength != 0) out.damaged = true;
    return out;
  }
  // The original stands whole under the spare name before the new file is written, so an
  // interrupted run can start again from it.
  if (!retry && fs::exists(cus, ec)) {
    fs::rename(cus, old, ec);
    if (ec) {
      out.error = fileErrorFromErrno(ec.value());
      return out;
    }
  }
  // With neither file present this is 0 and KVAR.CUS is written empty.
  out.customers = static_cast<std::int32_t>(bytes.size() / OldCustomerRec::kLength);
  out.error = atomicRewrite(cus, convertedCustomers(ConstBytes(bytes)));
  // Removed only after a successful write, because while it exists the next run converts from it
  // again.
  if (!out.error) fs::remove(old, ec);
  return out;
}

FileError clearPostingGroups(RecordFile& trans, bool allRecords) {
  std::vector<std::uint8_t> bytes;
  if (!trans.readAll(bytes)) return fileErrorFromErrno(errno);
  const std::size_t records = bytes.size() / ReceivablesInvRec::kLength;
  FileError err;
  for (std::size_t r = 0; r < records; ++r) {
    const Bytes rec = Bytes(bytes).subspan(r * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength);
    ReceivablesInvRec charge = ReceivablesInvRec::decode(rec);
    // Live records come first, so the first deleted one ends them; allRecords goes on through the
    // whole file.
    if (!allRecords && isDeletedCharge(charge)) break;
    if (charge.PostingGroup == 0) continue;
    charge.PostingGroup = 0;
    charge.encode(rec);
    // Record numbers start at 1. A failure leaves the earlier records cleared, and a repeat skips
    // them as already 0.
    if (!trans.write(static_cast<std::int64_t>(r) + 1, rec, &err)) return err;
  }
  return {};
}

FileError replaceDamagedLineFile(RecordFile& file) {
  // Path and length are taken before closing, as the reopening below needs them. When the rename
  // fails, the caller's file is left closed.
  const std::string path = file.path();
  const std::size_t length = file.recordLength();
  file.close();
  if (std::rename(path.c_str(), (path + ".BAD").c_str()) != 0) return fileErrorFromErrno(errno);
  FileError err;
  file = RecordFile::open(path, length, RecordFile::Mode::ReadWrite, &err);
  return err;
}

}  // namespace brisko::receivables
