/*
 * Works on the period files and the customer file as arrays of fixed-length records: a file is
 * read whole, and a changed record is written back to its own place. Period files are found by
 * number, 0 first, and codes are brought to ten characters before they are compared. The first
 * file error ends the work and is handed back, so what was written before it stays written.
 */
#include "receivables/customer_changes.h"

#include <cerrno>
#include <filesystem>

#include "formats/receivables/period_files.h"
#include "library/customers/customer_rec.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

FileError renameCustomerInPeriods(const std::string& dataPath, int periodsToKeep, const std::string& oldCode,
                                  const std::string& newCode,
                                  const std::function<void(int period, int percent)>& progress) {
  const std::string from = fixedText(oldCode, 10);
  const std::string to = fixedText(newCode, 10);
  std::error_code ec;
  // The lower of the two limits ends the loop, so a periodsToKeep below 0 touches no file and
  // reports success.
  for (int n = 0; n <= std::min(periodsToKeep, kMaxPeriodBack); ++n) {
    const std::string path = findDataFile(dataPath, TransFileName(n));
    if (!fs::exists(path, ec)) break;
    if (progress) progress(n, -1);
    FileError err;
    RecordFile file = RecordFile::open(path, ReceivablesInvRec::kLength, RecordFile::Mode::ReadWriteExisting, &err);
    std::vector<std::uint8_t> bytes;
    if (!file.isOpen()) return err;
    if (!file.readAll(bytes)) return fileErrorFromErrno(errno);
    // The division drops an incomplete record at the end of the file.
    const std::size_t records = bytes.size() / ReceivablesInvRec::kLength;
    for (std::size_t r = 0; r < records; ++r) {
      const Bytes rec = Bytes(bytes).subspan(r * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength);
      ReceivablesInvRec charge = ReceivablesInvRec::decode(rec);
      if (charge.CustomerCode == from) {
        charge.CustomerCode = to;
        charge.encode(rec);
        // Record numbers on disk start at 1, so index 0 is written as record 1.
        if (!file.write(static_cast<std::int64_t>(r) + 1, rec, &err)) return err;
      }
      // With 200 records, the first report comes at r = 49 and gives 50 * 100 / 200 = 25 percent.
      if (progress && (r + 1) % 50 == 0) progress(n, static_cast<int>((r + 1) * 100 / records));
    }
    if (!file.flush()) return fileErrorFromErrno(errno);
  }
  return {};
}

bool customerHasActivity(const std::string& dataPath, int periodBack, const std::string& code) {
  const std::string wanted = fixedText(code, 10);
  std::error_code ec;
  // Goes from the edited period towards the open one: periodBack 2 looks at 2, 1 and 0. A missing
  // file is passed over here, while renaming stops at it.
  for (int n = periodBack; n >= 0; --n) {
    const std::string path = findDataFile(dataPath, TransFileName(n));
    if (!fs::exists(path, ec)) continue;
    // Read without the exclusive open: the program holds the edited period's file itself.
    std::vector<std::uint8_t> bytes;
    if (!readPeriodFile(path, bytes)) return true;  // unreadable: refuse rather than orphan what it may hold
    for (const ReceivablesInvRec& rec : liveCharges(ConstBytes(bytes))) {
      if (rec.CustomerCode == wanted) return true;
    }
  }
  return false;
}

ClearAllResult clearAllBalances(const std::string& dataPath) {
  ClearAllResult out;
  std::error_code ec;
  for (int n = 0; n <= kMaxPeriodBack; ++n) {
    for (const std::string& name : {LineFileName(n), TransFileName(n)}) {
      const std::string path = findDataFile(dataPath, name);
      // A file that does not exist counts as cleared; just one that exists and resists removal is
      // listed.
      if (fs::exists(path, ec) && !fs::remove(path, ec)) out.undeleted.push_back(fs::path(path).filename().string());
    }
  }
  // The error is still empty on this path, so a caller has to look at undeleted as well.
  if (!out.undeleted.empty()) return out;
  RecordFile cus = RecordFile::open(findDataFile(dataPath, "KVAR.CUS"), CustomerRec::kFileLength,
                                    RecordFile::Mode::ReadWrite, &out.error);
  if (!cus.isOpen()) return out;
  std::vector<std::uint8_t> bytes;
  if (!cus.readAll(bytes)) {
    out.error = fileErrorFromErrno(errno);
    return out;
  }
  for (std::size_t r = 0; r < bytes.size() / CustomerRec::kFileLength; ++r) {
    const Bytes rec = Bytes(bytes).subspan(r * CustomerRec::kFileLength, CustomerRec::kFileLength);
    CustomerRec c = CustomerRec::fromBytes(rec);
    c.BalanceForward = Currency();
    // rec is a view into bytes, so this changes the copy in memory and the write below puts it on
    // disk.
    c.encode(rec);
    if (!cus.write(static_cast<std::int64_t>(r) + 1, rec, &out.error)) return out;
  }
  if (!cus.flush()) out.error = fileErrorFromErrno(errno);
  return out;
}

std::string undeletedFilesMessage(const std::vector<std::string>& undeleted) {
  std::string text = "These files could not be deleted:\n";
  for (const std::string& name : undeleted) text += "\n" + name;
  return text + "\n\nNo balance was cleared. Close any program using them and try again.";
}

}  // namespace brisko::receivables
