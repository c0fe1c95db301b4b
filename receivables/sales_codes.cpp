/*
 * Keeps the sales codes in a sorted vector and in KVAR.DES, a file of fixed-length records.
 * store(), remove() and clearLedgerAccounts() change the vector first, write the file and then go
 * through load(), which decodes the records again and rebuilds the lookup text and the capacity.
 * Positions count from 1 and may shift with a sorted store or a removal, so one kept from before
 * such a call can name another entry. The free functions check a typed code, build choice lists
 * and carry a renamed code into transaction files and customers' automatic bills.
 */
#include "receivables/sales_codes.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/ledger/ledger_coa.h"
#include "formats/receivables/period_files.h"
#include "library/customers/customer_files.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCodeWidth = 4;
constexpr char kLookupMark = '\xBB';  // "»"

// Padding and upper-casing make "ab" and "AB  " the same key; insertionPoint() relies on the table
// being in this order.
std::string sortKey(const std::string& code) { return upperText(fixedText(code, kCodeWidth)); }

std::string desPath(const std::string& dataPath) { return findDataFile(dataPath, "KVAR.DES"); }

}  // namespace

ReceivablesDesRec unidentifiedSalesCode() {
  ReceivablesDesRec r;
  r.Code = "000!";
  r.Description = "unidentified";
  return r;
}

std::int32_t SalesCodes::find(const std::string& code, bool ignoreCase) const {
  const std::string wanted = ignoreCase ? sortKey(code) : fixedText(code, kCodeWidth);
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    const std::string& have = codes_[i].Code;
    if ((ignoreCase ? sortKey(have) : fixedText(have, kCodeWidth)) == wanted) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

// Binary search for the first entry with a greater key. With A, C, E and a new C, middle 2 is not
// greater, so low becomes 3; middle 3 (E) is greater, so high becomes 2 and 3 is returned, the
// place after the old C. An empty table gives 1.
std::int32_t SalesCodes::insertionPoint(const std::string& code) const {
  const std::string key = sortKey(code);
  std::int32_t low = 1;
  std::int32_t high = count();
  while (high >= low) {
    const std::int32_t middle = (low + high) / 2;
    if (key < sortKey((*this)[middle].Code)) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// With 4949 codes the result is 4999; from 4950 on it is 5000.
void SalesCodes::grow() { capacity_ = count() > kMostSalesCodes - 51 ? kMostSalesCodes : count() + 50; }

void SalesCodes::rebuildLookup() {
  lookup_.clear();
  // Each entry takes five characters, so the one at position p starts at offset (p - 1) * 5.
  for (const ReceivablesDesRec& r : codes_) lookup_ += fixedText(r.Code, kCodeWidth) + kLookupMark;
}

bool SalesCodes::fail(FileError err) {
  error_ = std::move(err);
  return false;
}

SalesCodes::Load SalesCodes::load(const std::string& dataPath) {
  error_ = {};
  std::string path = desPath(dataPath);
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A rewrite cut short by the old program left the only copy as KVARDES.TMP.
    for (const char* earlier : {"KVARDES.TMP", "KVARDES.DAT"}) {
      const std::string other = findDataFile(dataPath, earlier);
      if (fs::exists(other, ec)) {
        fs::rename(other, path, ec);
        break;
      }
    }
  }
  std::vector<std::uint8_t> bytes;
  {
    // The file object ends with this block, before store() puts a new file in the place of this
    // one.
    RecordFile file = RecordFile::open(path, ReceivablesDesRec::kLength, RecordFile::Mode::ReadWrite, &error_);
    if (!file.isOpen()) return Load::Failed;
    if (!file.readAll(bytes)) {
      fail(fileErrorFromErrno(errno));
      return Load::Failed;
    }
  }
  if (bytes.size() % ReceivablesDesRec::kLength != 0) return Load::Damaged;
  if (bytes.empty()) {
    codes_.clear();
    rebuildLookup();
    grow();
    // store() runs saveFile(), which calls load() again; the file then holds one record, so that
    // call takes the path below and the recursion ends. Position 1 plays no part, since an insert
    // with resort looks up its own place.
    return store(dataPath, 1, Mode::Insert, true, unidentifiedSalesCode()) == 0 ? Load::Failed : Load::Loaded;
  }
  codes_.clear();
  // Records keep their file order and are not sorted here. Position p is record p of the file,
  // which the single-record write in store() depends on.
  for (std::size_t off = 0; off < bytes.size(); off += ReceivablesDesRec::kLength) {
    codes_.push_back(ReceivablesDesRec::decode(ConstBytes(bytes).subspan(off, ReceivablesDesRec::kLength)));
  }
  rebuildLookup();
  grow();
  return Load::Loaded;
}

std::int32_t SalesCodes::store(const std::string& dataPath, std::int32_t position, Mode mode, bool resort,
                               const ReceivablesDesRec& work) {
  if (count() == capacity_) grow();
  if (!resort) {
    codes_[static_cast<std::size_t>(position - 1)] = work;
    FileError err;
    RecordFile file =
        RecordFile::open(desPath(dataPath), ReceivablesDesRec::kLength, RecordFile::Mode::ReadWriteExisting, &err);
    std::uint8_t rec[ReceivablesDesRec::kLength];
    work.encode(Bytes(rec));
    if (!file.isOpen() || !file.write(position, ConstBytes(rec), &err) || !file.flush()) {
      // flush() is given no FileError to fill, so errno is the source when err is still empty.
      if (!err) err = fileErrorFromErrno(errno);
      fail(err);
      return 0;
    }
    file.close();
    return load(dataPath) == Load::Loaded ? position : 0;
  }
  // The old entry leaves before the search, so low counts without it: changing A to D in A, B, C
  // leaves B, C and gives position 3.
  if (mode == Mode::Change) codes_.erase(codes_.begin() + (position - 1));
  const std::int32_t low = insertionPoint(work.Code);
  codes_.insert(codes_.begin() + (low - 1), work);
  return saveFile(dataPath) ? low : 0;
}

bool SalesCodes::remove(const std::string& dataPath, std::int32_t position) {
  // position must lie in 1 to count(); erase() does not check it.
  codes_.erase(codes_.begin() + (position - 1));
  return saveFile(dataPath);
}

bool SalesCodes::saveFile(const std::string& dataPath) {
  error_ = {};
  const std::string path = desPath(dataPath);
  std::error_code ec;
  // A KVARDES.TMP beside a whole KVAR.DES is a stale copy; without KVAR.DES load() puts it back.
  const std::string stale = findDataFile(dataPath, "KVARDES.TMP");
  if (fs::exists(path, ec) && fs::exists(stale, ec)) fs::remove(stale, ec);
  std::vector<std::uint8_t> bytes(codes_.size() * ReceivablesDesRec::kLength);
  for (std::size_t i = 0; i < codes_.size(); ++i) {
    codes_[i].encode(Bytes(bytes).subspan(i * ReceivablesDesRec::kLength, ReceivablesDesRec::kLength));
  }
  if (FileError err = atomicRewrite(path, ConstBytes(bytes))) return fail(err);
  return load(dataPath) == Load::Loaded;
}

bool SalesCodes::clearLedgerAccounts(const std::string& dataPath) {
  for (ReceivablesDesRec& r : codes_) r.LedgerAccount = fixedText("", kCodeWidth);
  return saveFile(dataPath);
}

std::optional<std::string> salesCodeRefusal(const SalesCodes& codes, const std::string& code,
                                            std::int32_t editing) {
  if (rtrimText(code).empty()) return "Sales Code cannot be blank";
  // Letter case is ignored, so "ab" is refused while another entry is "AB".
  const std::int32_t found = codes.find(code, true);
  if (found == 0 || (editing > 0 && found == editing)) return std::nullopt;
  return "Sales Code already exists";
}

std::string salesCodeItem(const ReceivablesDesRec& rec, const std::string& separator) {
  return fixedText(rec.Code, kCodeWidth) + separator + fixedText(rec.Description, 32);
}

std::vector<std::int32_t> salesTaxCodeChoices(const SalesCodes& codes) {
  std::vector<std::int32_t> out;
  for (std::int32_t p = 1; p <= codes.count(); ++p) {
    // Taxable holds -1 for yes; other values count as not taxable.
    if (codes[p].DefaultPrice == Currency() && codes[p].Taxable != -1) out.push_back(p);
  }
  return out;
}

std::vector<std::string> ledgerAccountChoices(const std::string& dataPath) {
  std::vector<std::string> out;
  std::ifstream in(findDataFile(dataPath, "KVGL.COA"), std::ios::binary);
  std::uint8_t bytes[LedgerCoaRec::kLength];
  // A missing file fails the first read and gives an empty list; a short last record ends the loop
  // too.
  while (in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) {
    const LedgerCoaRec a = LedgerCoaRec::fromBytes(ConstBytes(bytes));
    if (a.Account == "dEL " || !a.isEntryAccount()) continue;
    out.push_back(fixedText(a.Account, 4) + " " + fixedText(a.Description, 27));
  }
  return out;
}

bool salesCodeInUse(const std::vector<ReceivablesInvRec>& records, const std::string& code) {
  const std::string wanted = fixedText(code, kCodeWidth);
  for (const ReceivablesInvRec& r : records) {
    if (r.SalesCode == wanted) return true;
  }
  return false;
}

FileError renameSalesCodeInPeriods(const std::string& dataPath, int periodsToKeep, const std::string& newCode,
                                   const std::string& oldCode) {
  const std::string from = fixedText(oldCode, kCodeWidth);
  const std::string to = fixedText(newCode, kCodeWidth);
  if (from == to) return {};
  std::error_code ec;
  // An error ends the run at that file, and what was written before it stays renamed. Calling
  // again with the same codes goes on from there, because a record must still hold the old code to
  // match.
  for (int n = 0; n <= std::min(periodsToKeep, kMaxPeriodBack); ++n) {
    const std::string path = findDataFile(dataPath, TransFileName(n));
    if (!fs::exists(path, ec)) continue;
    FileError err;
    RecordFile file = RecordFile::open(path, ReceivablesInvRec::kLength, RecordFile::Mode::ReadWriteExisting, &err);
    std::vector<std::uint8_t> bytes;
    if (!file.isOpen()) return err;
    if (!file.readAll(bytes)) return fileErrorFromErrno(errno);
    for (std::size_t r = 0; r < bytes.size() / ReceivablesInvRec::kLength; ++r) {
      // rec is a view into bytes, so encode() changes the buffer in place and the write sends just
      // this record. Record numbers in the file count from 1.
      const Bytes rec = Bytes(bytes).subspan(r * ReceivablesInvRec::kLength, ReceivablesInvRec::kLength);
      ReceivablesInvRec charge = ReceivablesInvRec::decode(rec);
      if (charge.SalesCode != from) continue;
      charge.SalesCode = to;
      charge.encode(rec);
      if (!file.write(static_cast<std::int64_t>(r) + 1, rec, &err)) return err;
    }
    if (!file.flush()) return fileErrorFromErrno(errno);
  }
  return {};
}

void renameAutoBillCode(CustomerFiles& customers, bool replace, const std::string& code,
                        const std::string& newCode) {
  const std::string named = fixedText(code, kCodeWidth);
  const auto count = static_cast<std::int32_t>(customers.index().size());
  for (std::int32_t p = 0; p < count; ++p) {
    CustomerRec c;
    if (!customers.getCustomer(p, c)) continue;
    const auto update = [&](std::string& salesCode, Currency& amount, std::int16_t& day) {
      // The two slots are tested separately; a slot naming another code keeps its amount and day.
      if (fixedText(salesCode, kCodeWidth) != named) return;
      if (replace) {
        salesCode = newCode;
      } else {
        salesCode.clear();
        amount = Currency();
        day = 0;
      }
    };
    update(c.AutoSalesCode1, c.AutoAmount1, c.AutoDay1);
    update(c.AutoSalesCode2, c.AutoAmount2, c.AutoDay2);
    customers.putOldCustomer(p, c, 0, p == count - 1);
  }
}

}  // namespace brisko::receivables
