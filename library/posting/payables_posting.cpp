#include "library/posting/payables_posting.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/payables_posting_cfg.h"
#include "library/paths/path_text.h"
#include "library/posting/posting_batch.h"
#include "library/vendors/vendor_files.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCfgBytesRead = 891;

std::optional<PayablesPostingCfg> readPostingCfg(const std::string& path) {
  RecordFile file = RecordFile::open(path, kCfgBytesRead, RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  if (!file.isOpen() || !file.readAll(bytes)) return std::nullopt;
  if (bytes.size() > kCfgBytesRead) bytes.resize(kCfgBytesRead);
  return PayablesPostingCfg::decode(ConstBytes(bytes));
}

// Records first to last of KVAP.INV; nullopt when any of them is missing or unreadable.
std::optional<std::vector<PayablesInvRec>> readPeriod(const std::string& path,
                                                      PayablesPostingCfg::RecordRange range) {
  std::vector<PayablesInvRec> records;
  if (range.first > range.last) return records;
  RecordFile file = RecordFile::open(path, PayablesInvRec::kLength, RecordFile::Mode::ReadOnly);
  if (!file.isOpen() || range.last > file.count()) return std::nullopt;
  records.reserve(static_cast<std::size_t>(range.last - range.first + 1));
  std::uint8_t bytes[PayablesInvRec::kLength];
  for (std::int32_t r = range.first; r <= range.last; ++r) {
    if (!file.read(r, Bytes(bytes))) return std::nullopt;
    records.push_back(PayablesInvRec::decode(ConstBytes(bytes)));
  }
  return records;
}

// The lines of an accrual file; an absent file holds none. A length that is not a whole
// number of lines is a damaged file: nullopt, like a file that cannot be opened.
std::optional<std::vector<LedgerTrnRec>> readLines(const std::string& path) {
  std::vector<LedgerTrnRec> lines;
  std::error_code ec;
  if (!fs::exists(path, ec)) return lines;
  RecordFile file = RecordFile::open(path, LedgerTrnRec::kLength, RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  if (!file.isOpen() || !file.readAll(bytes)) return std::nullopt;
  if (bytes.size() % LedgerTrnRec::kLength != 0) return std::nullopt;
  for (std::size_t off = 0; off < bytes.size(); off += LedgerTrnRec::kLength) {
    lines.push_back(LedgerTrnRec::fromBytes(ConstBytes(bytes).subspan(off, LedgerTrnRec::kLength)));
  }
  return lines;
}

// Replaces the file with exactly these lines, or leaves it as it was.
bool writeLines(const std::string& path, const std::vector<LedgerTrnRec>& lines) {
  std::vector<std::uint8_t> bytes(lines.size() * LedgerTrnRec::kLength);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].encode(Bytes(bytes).subspan(i * LedgerTrnRec::kLength, LedgerTrnRec::kLength));
  }
  return !atomicRewrite(path, ConstBytes(bytes));
}

// KVAP.ACR takes this posting's reversals; the previous ones, if any, move to KVAP.ACx.
// On failure KVAP.ACR holds what it held before.
bool replaceAccruals(const std::string& acrPath, const std::string& acxPath, bool hadLines,
                     const std::vector<LedgerTrnRec>& next) {
  std::error_code ec;
  if (hadLines) {
    fs::rename(acrPath, acxPath, ec);
    if (ec) return false;
  }
  if (writeLines(acrPath, next)) return true;
  if (hadLines) fs::rename(acxPath, acrPath, ec);
  return false;
}

std::string postedVendorName(const std::string& code) {
  const VendorFiles& vendors = vendorFiles();
  const std::int32_t position = vendors.vendorPosition(code);
  VendorRec vendor;
  if (position >= 0 && vendors.getVendor(position, vendor)) return vendor.displayName();
  return code;
}

}  // namespace
}  // namespace brisko

void APPOSTTOFILE(const std::string& dataFolder, brisko::DayNumber postingDate, std::int32_t mode) {
  using namespace brisko;
  const std::string folder = ADDBACKSLASH(dataFolder);
  const std::string trnPath = findDataFile(folder, "KVAPTOGL.TRN");
  const std::string acrPath = findDataFile(folder, "KVAP.ACR");
  // Nothing built from data that could not be read may reach the ledger.
  auto postNothing = [&] { writeLines(trnPath, {}); };

  std::optional<PayablesPostingCfg> cfg = readPostingCfg(findDataFile(folder, "KVAP.CFG"));
  if (!cfg) return postNothing();
  std::optional<PayablesPostingCfg::RecordRange> range = cfg->currentPeriodRecords();
  if (!range) return postNothing();
  std::optional<std::vector<PayablesInvRec>> records =
      readPeriod(findDataFile(folder, "KVAP.INV"), *range);
  if (!records) return postNothing();

  PostingInput input;
  input.PayablesAccount = cfg->PayablesAccount;
  input.CashAccount = cfg->CashAccount;
  input.accrualPosting = cfg->AccrualPosting != 0;
  input.postingDate = postingDate;
  input.periodRecords = std::move(*records);
  if (input.accrualPosting) {
    std::optional<std::vector<LedgerTrnRec>> reversals = readLines(acrPath);
    if (!reversals) return postNothing();
    input.reversals = std::move(*reversals);
  }

  PostingBatch batch = buildPostingBatch(input, postedVendorName);
  if (!writeLines(trnPath, batch.lines)) return postNothing();
  if (!input.accrualPosting) return;
  if (mode == 0) {
    // With accrual posting on there is always an accrual file, if only an empty one.
    std::error_code ec;
    if (!fs::exists(acrPath, ec) && !ec) writeLines(acrPath, {});
    return;
  }
  if (!replaceAccruals(acrPath, findDataFile(folder, "KVAP.ACx"), !input.reversals.empty(),
                       batch.nextReversals)) {
    postNothing();
  }
}
