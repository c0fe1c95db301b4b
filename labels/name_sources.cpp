/*
 * Turns the four data files into arrays of LabelNameRec: each reader walks the bytes in
 * fixed-length records, decodes them, and fits the fields to the label record's widths.
 * ReadNamesSource picks the reader by kind and clears the names when the file could not be read.
 * Customers and vendors come back in Sorting Code order, while employees and entered names keep
 * the order of their file. ConvertOldNamesFile has to run before LoadNamesFile, which decodes at
 * the current record length only.
 */
#include "labels/name_sources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "formats/payables/deleted_code.h"
#include "formats/payables/vendor_memo_rec.h"
#include "formats/payables/vendor_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/receivables/old_customer_rec.h"
#include "labels/address_parse.h"
#include "labels/name_order.h"
#include "labels/source_files.h"
#include "library/customers/customer_rec.h"
#include "library/entry/zip_code.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"

namespace brisko {

namespace {

// A path that stat cannot reach, for whatever reason, counts as missing.
bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// Text that trims to nothing counts as blank, so a field padded to its full width is treated like
// an empty one.
bool isBlank(const std::string& text) { return rtrimText(text).empty(); }

// The rule customers and vendors share: the second name line moves up under a blank first.
LabelNameRec fromAddressRecord(const std::string& name1, const std::string& name2,
                               const std::string& street, const std::string& line,
                               const std::string& code) {
  LabelNameRec r;
  if (isBlank(name1)) {
    r.Name1 = fixedText(name2, 32);
    r.Name2 = std::string(32, ' ');
  } else {
    r.Name1 = fixedText(name1, 32);
    r.Name2 = fixedText(name2, 32);
  }
  r.Street = fixedText(street, 32);
  r.City = fixedText(ParseCity(line), 16);
  r.State = fixedText(ParseState(line), 16);
  // PARSEZIP works on a copy, so AddressLine below still gets the line as it was decoded.
  std::string copy = line;
  r.Zip = fixedText(upperText(PARSEZIP(copy)), 10);
  r.AddressLine = fixedText(line, 32);
  r.SortingCode = fixedText(code, 10);
  // Memo and Email start as blanks at full width; readCustomers overwrites both afterwards, and
  // LoadVendorMemos can fill a vendor's memo.
  r.Memo = std::string(32, ' ');
  r.Email = std::string(40, ' ');
  return r;
}

// The file's size alone decides between the two customer layouts. Both go through add, which looks
// up the balance status with the Sorting Code already padded to ten characters. Records of the old
// layout pass an empty e-mail address.
std::vector<LabelNameRec> readCustomers(ConstBytes cus, const CustBalanceTable& balances) {
  std::vector<LabelNameRec> names;
  auto add = [&](const std::string& n1, const std::string& n2, const std::string& street,
                 const std::string& line, const std::string& code, const std::string& memo,
                 const std::string& email) {
    LabelNameRec r = fromAddressRecord(n1, n2, street, line, code);
    r.Memo = fixedText(memo, 32);
    r.Status = static_cast<std::int16_t>(GetBalanceStatus(balances, r.SortingCode));
    r.Email = fixedText(email, 40);
    names.push_back(std::move(r));
  };
  if (isCurrentCustomerFile(cus.size())) {
    std::vector<CustomerRec> recs;
    // Integer division leaves out a trailing piece shorter than one record, so subspan never
    // reaches past the end.
    for (std::size_t i = 0; i < cus.size() / CustomerRec::kFileLength; ++i) {
      recs.push_back(CustomerRec::fromBytes(cus.subspan(i * CustomerRec::kFileLength, CustomerRec::kFileLength)));
    }
    // The sort has to come before the loop below, which stops at the first kDeletedCode: codes
    // that sort before it are kept, and the deleted ones drop out together.
    std::stable_sort(recs.begin(), recs.end(),
                     [](const CustomerRec& a, const CustomerRec& b) { return a.Code < b.Code; });
    for (const CustomerRec& c : recs) {
      if (c.Code == kDeletedCode) break;
      add(c.NameLine1, c.NameLine2, c.Street, c.CityStateZip, c.Code, c.CustomerMemo, c.EmailAddress);
    }
  } else {
    for (std::size_t i = 0; i < cus.size() / OldCustomerRec::kLength; ++i) {
      const OldCustomerRec c = OldCustomerRec::decode(cus.subspan(i * OldCustomerRec::kLength, OldCustomerRec::kLength));
      // The old layout is read in file order, and the first deleted code ends the list.
      if (c.CustomerCode == kDeletedCode) break;
      add(c.Name1, c.Name2, c.Street, c.CityStZip, c.CustomerCode, c.CustomerMemo, "");
    }
  }
  sortNamesByCode(names);
  return names;
}

// Runs of five, four, three and two blanks each become one blank, in that order.
std::string squeezeBlanks(std::string text) {
  // Each pass replaces runs from the left and does not look again at its own output. Seven blanks:
  // the pass of five leaves 1 + 2 = 3, the pass of four finds nothing, and the pass of three
  // leaves 1.
  for (std::size_t run = 5; run >= 2; --run) {
    const std::string blanks(run, ' ');
    std::string out;
    std::size_t at = 0;
    for (std::size_t k; (k = text.find(blanks, at)) != std::string::npos; at = k + run) {
      out += text.substr(at, k - at);
      out += ' ';
    }
    out += text.substr(at);
    text = std::move(out);
  }
  return text;
}

std::vector<LabelNameRec> readEmployees(ConstBytes emp) {
  std::vector<LabelNameRec> names;
  for (std::size_t i = 0; i < emp.size() / PayrollEmpRec::kLength; ++i) {
    const PayrollEmpRec e = PayrollEmpRec::decode(emp.subspan(i * PayrollEmpRec::kLength, PayrollEmpRec::kLength));
    LabelNameRec r;
    r.Name1 = fixedText(squeezeBlanks(rtrimText(e.EmpName)), 32);
    r.Name2 = std::string(32, ' ');
    r.Street = fixedText(e.EmpAddress, 32);
    r.City = fixedText(ParseCity(e.EmpCityStateZip), 16);
    // The state comes from its own field and not from the address line; a blank one becomes "?".
    r.State = fixedText(isBlank(e.StateTable) ? std::string("?") : e.StateTable, 16);
    std::string line = e.EmpCityStateZip;
    r.Zip = fixedText(upperText(PARSEZIP(line)), 10);
    r.Memo = fixedText(e.EmpMemo, 32);
    r.SortingCode = fixedText(e.EmpSortCode, 10);
    r.AddressLine = fixedText(e.EmpCityStateZip, 32);
    r.Email = std::string(40, ' ');
    // For employees Status is a flag, 0 for former and 1 for current; FilterFormerEmployees
    // excludes by the 0.
    r.Status = e.flag(kFormerEmployee) ? 0 : 1;
    names.push_back(std::move(r));
  }
  return names;
}

// The vendor code left out of the labels. It has ten characters, the full width of a Sorting Code,
// so it needs no padding to compare equal.
constexpr std::string_view kPaycheckVendor = "NETPAYROLL";

std::vector<LabelNameRec> readVendors(ConstBytes vnd) {
  std::vector<LabelNameRec> names;
  for (std::size_t i = 0; i < vnd.size() / VendorRec::kLength; ++i) {
    const VendorRec v = VendorRec::decode(vnd.subspan(i * VendorRec::kLength, VendorRec::kLength));
    // A deleted vendor is passed over and reading goes on, where the customer loops stop at the
    // first one.
    if (v.Code == kDeletedCode || v.Code == kPaycheckVendor) continue;
    names.push_back(fromAddressRecord(v.NameLine1, v.NameLine2, v.Street, v.CityStateZip, v.Code));
  }
  sortNamesByCode(names);
  return names;
}

}  // namespace

std::vector<std::string> ListDataSources(const std::string& dataPath) {
  // KVLBL.DAT has to stay last, because chosenSourceIndex looks for the entered names in the last
  // entry only. The entry texts matter too: sourceKindOf searches them for its letters, and
  // exportFileName, selectionCaption and ApplySelection use their first four characters.
  static const std::pair<const char*, const char*> kSources[] = {
      {"KVAR.CUS", "KVAR - Customers"},
      {"KVPR.EMP", "KVPR - Employees"},
      {"KVAP.VND", "KVAP - Vendors"},
      {"KVLBL.DAT", "User Entered Names"},
  };
  std::vector<std::string> entries;
  for (const auto& [file, entry] : kSources) {
    if (fileExists(findDataFile(dataPath, file))) entries.emplace_back(entry);
  }
  return entries;
}

int chosenSourceIndex(const std::vector<std::string>& entries) {
  if (entries.empty()) return -1;
  // Three entries ending in "User Entered Names" give index 2; without that entry the first, index
  // 0, is chosen.
  return sourceKindOf(entries.back()) == SourceKind::EnteredNames ? static_cast<int>(entries.size()) - 1 : 0;
}

// The search is case-sensitive and covers the whole text. "User Entered Names" holds none of the
// capital pairs, so it falls through to the last test.
SourceKind sourceKindOf(const std::string& entry) {
  if (entry.find("AP") != std::string::npos) return SourceKind::Vendors;
  if (entry.find("AR") != std::string::npos) return SourceKind::Customers;
  if (entry.find("PR") != std::string::npos) return SourceKind::Employees;
  if (entry.find("User") != std::string::npos) return SourceKind::EnteredNames;
  return SourceKind::None;
}

void fillEnteredPlaceholders(LabelNameRec& r) {
  if (isBlank(r.City)) r.City = fixedText("?", 16);
  if (isBlank(r.State)) r.State = fixedText("?", 16);
  if (isBlank(r.Zip)) r.Zip = fixedText("00000", 10);
}

NamesRead LoadNamesFile(const std::string& dataPath) {
  const std::string path = findDataFile(dataPath, "KVLBL.DAT");
  NamesRead out;
  if (!fileExists(path)) {
    // Once created, the empty file also makes the entered names appear in ListDataSources, which
    // lists the files that exist.
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT, 0644, &out.error);
    if (fd >= 0) ::close(fd);
    return out;
  }
  std::vector<std::uint8_t> bytes;
  out.error = readRegularFile(path, bytes);
  // Decoding runs whether or not the read worked; ReadNamesSource and ShowNamesEditor both check
  // the error before they use the names.
  out.names = decodeNames(bytes, LabelNameRec::kLength);
  return out;
}

NamesRead ReadNamesSource(const std::string& dataPath, SourceKind kind,
                          const CustBalanceTable& balances) {
  NamesRead out;
  std::vector<std::uint8_t> bytes;
  switch (kind) {
    case SourceKind::Customers:
      out.error = readSourceFile(dataPath, "KVAR.CUS", bytes);
      out.names = readCustomers(bytes, balances);
      break;
    case SourceKind::Employees:
      out.error = readSourceFile(dataPath, "KVPR.EMP", bytes);
      out.names = readEmployees(bytes);
      break;
    case SourceKind::Vendors:
      out.error = readSourceFile(dataPath, "KVAP.VND", bytes);
      out.names = readVendors(bytes);
      break;
    case SourceKind::EnteredNames:
      out = LoadNamesFile(dataPath);
      // The names editor calls LoadNamesFile directly, so it edits and saves the stored blanks and
      // not these placeholders.
      for (LabelNameRec& r : out.names) fillEnteredPlaceholders(r);
      break;
    case SourceKind::None:
      break;
  }
  // The readers ran on whatever bytes arrived, so after a failed read the names are dropped here
  // and no partial list gets out.
  if (out.error) out.names.clear();
  return out;
}

FileError ConvertOldNamesFile(const std::string& dataPath) {
  const std::string path = findDataFile(dataPath, "KVLBL.DAT");
  if (!fileExists(path)) return {};
  std::vector<std::uint8_t> old;
  if (FileError e = readRegularFile(path, old)) return e;
  if (old.empty() || old.size() % LabelNameRec::kOldLength != 0) return {};
  if (FileError e = atomicRewrite(findDataFile(dataPath, "KVLBL.OLD"), old)) return e;
  return atomicRewrite(path, encodeNames(decodeNames(old, LabelNameRec::kOldLength)));
}

FileError LoadVendorMemos(const std::string& dataPath, VendorMemoMode mode,
                          std::vector<LabelNameRec>& names) {
  std::vector<std::uint8_t> bytes;
  // On a read error the names keep the memos they had.
  if (FileError e = readSourceFile(dataPath, "KVAP.MEM", bytes)) return e;
  for (std::size_t i = 0; i < bytes.size() / VendorMemoRec::kLength; ++i) {
    const VendorMemoRec m = VendorMemoRec::decode(ConstBytes(bytes).subspan(i * VendorMemoRec::kLength, VendorMemoRec::kLength));
    if (m.Code == kDeletedCode) continue;
    // The codes are compared untrimmed, so m.Code has to be padded to ten characters like
    // SortingCode. A memo record whose vendor is not in the array, such as one for NETPAYROLL, is
    // ignored.
    auto it = std::find_if(names.begin(), names.end(),
                           [&](const LabelNameRec& r) { return r.SortingCode == m.Code; });
    // A later record for the same vendor replaces the memo set by an earlier one.
    if (it != names.end()) it->Memo = fixedText(mode == VendorMemoMode::Phone ? m.Phone : m.AcctMemo, 32);
  }
  return {};
}

}  // namespace brisko
