/*
 * Converts the older vendor, invoice and settings files through one PayablesRun and hands the
 * three results over together at the end. Vendors must be read first: their file fixes the account
 * width v_, by which later invoice and settings offsets shift, and may supply the company and
 * payroll account data. The invoice files then add to one record buffer, the period boundaries and
 * the highest check number, which configRecord() turns into settings. Damage or too many records
 * throws before write() reaches the target folder.
 */
#include "convert/payables_conversion.h"

#include <array>
#include <cstdlib>

#include "convert/old_file.h"
#include "convert/old_numbers.h"
#include "formats/payables/payables_inv_rec.h"
#include "formats/payables/payables_posting_cfg.h"
#include "formats/payables/vendor_rec.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::convert {

namespace {

constexpr const char* kPayablesTitle = "Accounts Payable";
constexpr int kEarlierFiles = 14;        // AP1.INV to AP14.INV
constexpr std::size_t kPayablesCfgLength = 887;  // the early configuration
constexpr std::size_t kVersionAt = 157;  // in the first vendor record
const Currency kCent = Currency::fromCents(1);
// Compared with the untrimmed 5-character check number field, so both blanks and the lower case
// count.
constexpr std::string_view kMarkedForPayment = " pay ";

std::string invoiceFileName(int n) { return n == 0 ? "RA-ZI.INV" : "AP" + std::to_string(n) + ".INV"; }

// A date of three bytes, or none when all three are 0 (an unfilled date of the older program).
DayNumber dateOrNone(const OldRecord& rec, std::size_t monthAt, std::size_t dayAt, std::size_t yearAt) {
  // Bytes that are only partly zero still go to date(), which throws when they form no date.
  if (rec.byte(monthAt) == 0 && rec.byte(dayAt) == 0 && rec.byte(yearAt) == 0) return 0;
  return rec.date(monthAt, dayAt, yearAt);
}

class PayablesRun {
 public:
  PayablesRun(const ConversionFolders& folders, ConversionUi& ui, int yy) : folders_(folders), ui_(ui), yy_(yy) {}

  bool run() {
    readVendors(OldFile::require(folders_.source, "RA-ZI.VND"));
    // The current file, n = 0, comes last. Each file that yields records closes one period in
    // breaks_, so another order would misnumber the periods; a missing file is skipped.
    for (int n = kEarlierFiles; n >= 0; --n) {
      if (const std::optional<OldFile> file = OldFile::read(folders_.source, invoiceFileName(n))) {
        readInvoices(*file, n);
      }
    }
    write();
    return true;
  }

 private:
  void readVendors(const OldFile& file) {
    // The version byte of the first record gives the record length and the account width.
    const std::uint8_t version = file.empty() ? 4 : file.byte(kVersionAt);
    v_ = static_cast<std::size_t>(accountWidth(version));
    // The record is one byte shorter when the account is 3 wide, and what follows the account
    // moves with v_.
    const std::size_t length = v_ == 3 ? 164 : 165;
    const std::size_t count = file.recordCount(length);
    for (std::size_t i = 1; i <= count; ++i) {
      ui_.showStatus("Converting Vendor " + std::to_string(i) + " of " + std::to_string(count), progressDue(i, count));
      readVendor(file.record(i, length));
    }
  }

  void readVendor(const OldRecord& rec) {
    VendorRec vendor;
    vendor.NameLine1 = rec.text(1, 31);
    vendor.NameLine2 = rec.text(33, 31);
    vendor.Code = upperText(rec.text(65, 10));
    vendor.Street = rec.text(76, 31);
    vendor.CityStateZip = rec.text(108, 31);
    vendor.TaxId = federalIdText(rec.int32(139), rec.byte(143) != 0);
    const std::uint8_t kind = rec.byte(144);
    vendor.Form1099Type = kind == 'R' ? 1 : kind == 'N' ? 2 : 0;
    vendor.DefaultAccount = rec.text(158, v_);
    const Currency amount = rec.amount(151);
    // The older program kept a monthly charge only above a cent; the second group is new.
    if (amount > kCent || amount < -kCent) {
      vendor.AutoAmount1 = amount;
      vendor.AutoAccount1 = vendor.DefaultAccount;
      // The day byte comes right after the account: offset 161 at width 3, 162 at width 4.
      vendor.AutoDay1 = rec.byte(158 + v_);
    }

    // This entry only carries company data, so it returns before the encoding below and is not
    // written as a vendor. NETPAYROLL gives its account and stays a vendor too.
    if (vendor.Code == "1099NAME  ") {
      company_ = {vendor.NameLine1, vendor.NameLine2, vendor.Street, vendor.CityStateZip, vendor.TaxId};
      return;
    }
    if (vendor.Code == "NETPAYROLL") payrollAccount_ = vendor.DefaultAccount;
    std::vector<std::uint8_t> r(VendorRec::kLength, 0);
    vendor.encode(r);
    vendors_.insert(vendors_.end(), r.begin(), r.end());
  }

  void readInvoices(const OldFile& file, int n) {
    // The account starts at 37 and pushes the later fields along: at width 4 the record is 59
    // bytes, with the amount at 41 and the check number at 48.
    const std::size_t length = 55 + v_;
    const std::size_t count = file.recordCount(length);
    std::size_t written = 0;
    for (std::size_t i = 1; i <= count; ++i) {
      const OldRecord rec = file.record(i, length);
      const std::string checkNumber = rec.text(44 + v_, 5);
      const bool marked = checkNumber == kMarkedForPayment;
      const bool paid = !marked && !trimText(checkNumber).empty();
      // Earlier years' checks follow; an invoice marked for payment is unpaid, whatever its
      // check-date bytes hold.
      if (paid) {
        const std::optional<int> year = yearOf(rec.byte(20));
        if (!year) rec.damaged(20, "year " + std::to_string(rec.byte(20)) + " is no year");
        // A paid invoice outside the chosen year ends the whole file, so this relies on the order
        // of its records; unpaid ones before it are kept whatever their dates. With yy_ 0, year
        // byte 100 gives 2000 and matches.
        if (*year % 100 != yy_) break;
      }
      PayablesInvRec inv;
      inv.VendorCode = rec.text(1, 10);
      inv.InvoiceDate = dateOrNone(rec, 12, 13, 14);
      inv.DueDate = dateOrNone(rec, 15, 16, 17);
      // The check date is decoded for paid invoices alone, because date() throws on bytes that
      // form no date.
      inv.CheckDate = paid ? rec.date(18, 19, 20) : 0;
      inv.InvoiceNumber = rec.text(22, 14);
      inv.Account = rec.text(37, v_);
      inv.Amount = rec.roundedAmount(37 + v_);
      inv.CheckNumber = marked ? std::string() : checkNumber;
      inv.Marked = marked ? -1 : 0;
      inv.Reserved1 = n > 0 ? -1 : 0;  // from an earlier period's file
      // Blank and " pay " fields have no numeric value and leave the maximum as it is.
      if (const std::optional<std::int64_t> number = numericValue(checkNumber); number && *number > maxCheck_) {
        maxCheck_ = *number;
      }
      // Tested before the append, so exactly the maximum is still accepted and the next record
      // stops the run.
      if (records_ >= static_cast<std::size_t>(kMaxPayablesRecords)) {
        throw ConversionStopped("The year holds more invoices and checks than payables keeps (" +
                                std::to_string(kMaxPayablesRecords) + ").");
      }
      std::vector<std::uint8_t> r(PayablesInvRec::kLength, 0);
      inv.encode(r);
      invoices_.insert(invoices_.end(), r.begin(), r.end());
      ++records_;
      ++written;
      ui_.showStatus(" Converting Transaction ... " + std::to_string(records_), progressDue(i, count));
    }
    if (written > 0) {
      // breaks_[0] stays 0 and each later entry is the running record count at the end of a
      // period. Files yielding 40, 0 and 25 records give 0, 40, 65 and two periods: the file
      // without records takes none.
      breaks_[static_cast<std::size_t>(periods_) + 1] = static_cast<std::int16_t>(records_);
      ++periods_;
    }
  }

  std::vector<std::uint8_t> configRecord() const {
    // Zero filled, so the fields that are set only from RA-ZI.CFG read as 0 when that file is
    // missing.
    std::vector<std::uint8_t> c(kPayablesCfgLength, 0);
    const std::size_t widths[] = {32, 32, 32, 32, 12};
    for (std::size_t f = 0; f < company_.size(); ++f) putText(c, 32 * f, widths[f], company_[f]);
    const bool narrow = v_ == 3;
    std::string payables = narrow ? "310 " : "3100";
    std::string cash = narrow ? "103 " : "1030";
    std::int16_t checkType = 0;
    if (const std::optional<OldFile> file = OldFile::read(folders_.source, "RA-ZI.CFG")) {
      const OldRecord old = file->whole();
      payables = old.size() >= 68 ? old.text(69, v_) : "310";
      cash = old.text(61, v_);
      if (old.size() > 75) {
        putI16(c, 152, old.byte(v_ + 72));
        putI16(c, 154, old.byte(v_ + 73));
        // Doubled and capped at 9: 3 becomes 6, 5 becomes 9.
        putI16(c, 284, static_cast<std::int16_t>(std::min(2 * old.byte(73), 9)));
      }
      // Stored the other way round: an old byte of 0 becomes 1, anything else 0.
      putI16(c, 156, old.byte(52) == 0 ? 1 : 0);
      checkType = checkTypeOf(old);
    }
    putText(c, 140, 4, payables);
    putText(c, 144, 4, cash);
    putI16(c, 150, 12);
    // One period is recorded even when no invoice was converted.
    putI16(c, 158, static_cast<std::int16_t>(std::max(periods_, 1)));
    for (std::size_t p = 0; p < breaks_.size(); ++p) putI16(c, 160 + 2 * p, breaks_[p]);
    putText(c, 286, 4, payrollAccount_);
    putI16(c, 290, checkType);
    // One above the highest all-digit check number met, so 1 when there was none.
    putText(c, 292, 5, std::to_string(maxCheck_ + 1));
    putText(c, 317, 20, "Arial");
    putText(c, 343, 255, "");
    putText(c, 598, 255, "");
    putText(c, 853, 20, "Arial");
    putI16(c, 877, 12);
    putI16(c, 879, 1);
    putI16(c, 885, kEarlyDataVersion);
    return c;
  }

  // The check form the older settings describe: laser or continuous, voucher or not.
  static std::int16_t checkTypeOf(const OldRecord& old) {
    // Byte 10 equal to 1 gives 8, or 9 when byte 58 is 1. Otherwise byte 57 picks the pair, 10 and
    // 5 when it is 1, else 7 and 6, and byte 56 equal to 1 takes the second of the pair.
    std::int16_t plain = 8, other = 9;
    std::size_t choice = 58;
    if (old.byte(10) != 1) {
      const bool d = old.byte(57) == 1;
      plain = d ? 10 : 7;
      other = d ? 5 : 6;
      choice = 56;
    }
    return old.byte(choice) == 1 ? other : plain;
  }

  void write() {
    // Built before anything is staged: reading RA-ZI.CFG may still find damage.
    const std::vector<std::uint8_t> cfg = configRecord();
    putInPlace(folders_.target, {{"KVAP.VND", vendors_}, {"KVAP.INV", invoices_}, {"KVAP.CFG", cfg}});
  }

  const ConversionFolders& folders_;
  ConversionUi& ui_;
  int yy_;
  std::size_t v_ = 4;
  // Name lines, address, city line and federal ID of the configuration.
  std::array<std::string, 5> company_ = {"Your Company Name", "", "", "", ""};
  std::string payrollAccount_;
  std::vector<std::uint8_t> vendors_;
  std::vector<std::uint8_t> invoices_;
  std::size_t records_ = 0;
  std::int64_t maxCheck_ = 0;
  std::array<std::int16_t, kMaxPayablesPeriods + 2> breaks_{};
  int periods_ = 0;
};

}  // namespace

std::string federalIdText(std::int32_t id, bool ssn) {
  // Widened before the absolute value is taken, because the lowest 32-bit integer has no positive
  // counterpart of its own size.
  const long long value = std::llabs(static_cast<long long>(id));
  if (value == 0) return {};
  std::string digits = std::to_string(value);
  // Puts back leading zeros the integer could not hold: 12345678 becomes 012345678, shown as
  // 012-34-5678 or 01-2345678.
  if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
  if (ssn) return digits.substr(0, 3) + "-" + digits.substr(3, 2) + "-" + digits.substr(5, 4);
  return digits.substr(0, 2) + "-" + digits.substr(digits.size() - 7);
}

bool PayablesConversion::convert(const ConversionFolders& folders, ConversionUi& ui) {
  const std::optional<int> yy = askConversionYear(ui, "RA-ZI");
  if (!yy) return false;
  // Turning down either question returns before PayablesRun reads or writes anything.
  if (hasTargetFile(folders.target, "KVAP.VND") && !ui.confirmReplace(kPayablesTitle)) return false;
  return runStoppable(ui, kPayablesTitle, [&] { return PayablesRun(folders, ui, *yy).run(); });
}

}  // namespace brisko::convert
