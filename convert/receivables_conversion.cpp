#include "convert/receivables_conversion.h"

#include <algorithm>
#include <array>

#include "convert/old_file.h"
#include "convert/old_numbers.h"
#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/period_files.h"
#include "formats/receivables/receivables_cfg_rec.h"
#include "formats/receivables/receivables_des_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::convert {

namespace {

constexpr const char* kReceivablesTitle = "Accounts Receivable";
constexpr std::size_t kOldDesLength = 40;
constexpr std::size_t kOldInvLength = 46;
constexpr std::size_t kReceivablesCfgLength = 2350;  // the early configuration
constexpr int kReceivablesTaxSlots = 5;
constexpr std::uint8_t kTextDated = 4;  // a transaction kind dated by month and day texts
// Periods kept: the older count, at least 6 as the older program had, and at most what the
// two-digit file names hold.
constexpr int kFewestPeriods = 6;
constexpr int kDefaultPeriods = 30;

std::string oldInvoiceFileName(int f) { return f == 0 ? "VO-DO.INV" : "AR" + std::to_string(f) + ".INV"; }

// A heading of the older settings that holds nothing: empty, or beginning below the blank.
bool holdsNothing(const std::string& text) {
  return rtrimText(text).empty() || static_cast<unsigned char>(text.front()) < ' ';
}

// Statement or invoice texts 1..7 (100 characters each) at `offset` of the configuration.
void putTexts(std::vector<std::uint8_t>& c, std::size_t offset, const std::array<std::string, 7>& texts) {
  for (std::size_t t = 0; t < texts.size(); ++t) putText(c, offset + 100 * t, 100, texts[t]);
}

// Texts 2..6 of 31 characters at 42 x k - `shift`, text 7 of `lastWidth` at `lastAt`; a text
// 2..6 holding nothing is "Your Company Name" for text 2 and blank otherwise.
std::array<std::string, 7> headingTexts(const OldRecord& old, std::string first, std::size_t shift, std::size_t lastAt,
                                        std::size_t lastWidth) {
  std::array<std::string, 7> texts;
  texts[0] = std::move(first);
  for (std::size_t k = 2; k <= 6; ++k) {
    const std::string text = old.text(42 * k - shift, 31);
    texts[k - 1] = !holdsNothing(text) ? text : k == 2 ? "Your Company Name" : "";
  }
  texts[6] = old.text(lastAt, lastWidth);
  return texts;
}

class ReceivablesRun {
 public:
  ReceivablesRun(const ConversionFolders& folders, ConversionUi& ui, DayNumber today)
      : folders_(folders), ui_(ui), today_(civilDateOf(today)) {}

  bool run() {
    readSalesCodes();
    askAutoBillCode();
    const OldFile customers = OldFile::require(folders_.source, "VO-DO.CUS");
    if (hasOldestLayout(customers)) {
      ui_.tellError("VO-DO data too old. Contact Brisko for help.");
      return false;
    }
    readCustomers(customers);
    readTransactions();
    write();
    ui_.showStatus("");
    return true;
  }

 private:
  void readSalesCodes() {
    const std::optional<OldFile> file = OldFile::read(folders_.source, "VO-DO.DES");
    if (!file) return;
    const std::size_t count = file->recordCount(kOldDesLength);
    for (std::size_t i = 2; i <= count; ++i) {
      const OldRecord rec = file->record(i, kOldDesLength);
      ReceivablesDesRec des;
      des.Code = fixedText(rec.text(1, 3), 4);
      des.Description = rec.text(5, 28);
      des.DefaultPrice = rec.amount(33);
      const std::uint8_t taxCode = rec.byte(39);
      des.Taxable = taxCode >= 1 ? -1 : 0;
      if (taxCode >= 1) takeTaxRate(taxCode);
      codes_.push_back(des.Code);
      std::vector<std::uint8_t> r(ReceivablesDesRec::kLength, 0);
      des.encode(r);
      salesCodes_.insert(salesCodes_.end(), r.begin(), r.end());
    }
  }

  // A tax code t is a rate of t x 0.05 percent. A rate other than the current slot's steps to
  // the next slot, and an empty slot takes the rate; from the fifth slot on nothing changes.
  void takeTaxRate(std::uint8_t taxCode) {
    if (slot_ >= kReceivablesTaxSlots) return;
    const Currency rate = Currency::fromRaw(500 * static_cast<std::int64_t>(taxCode));
    auto& current = taxRates_[static_cast<std::size_t>(slot_)];
    if (current > Currency() && current != rate) ++slot_;
    Currency& taken = taxRates_[static_cast<std::size_t>(slot_)];
    if (taken.isZero()) {
      taken = rate;
      taxNames_[static_cast<std::size_t>(slot_)] = "Tax " + std::to_string(slot_);
      taxPresent_ = 1;
    }
  }

  // Asked until the answer is blank or a sales code of the converted ones.
  void askAutoBillCode() {
    for (;;) {
      const std::optional<std::string> answer =
          ui_.askText(kAppTitle, "Enter the Auto Bill sales code.\n\nLeaving this blank will clear all Auto Billing.", "");
      const std::string code = answer ? ltrimText(*answer).substr(0, 4) : std::string();
      if (rtrimText(code).empty()) return;
      const std::string padded = fixedText(code, 4);
      if (std::find(codes_.begin(), codes_.end(), padded) != codes_.end()) {
        autoCode_ = padded;
        return;
      }
      ui_.beep();
      ui_.tell("Not a valid sales code.");
    }
  }

  // The oldest layout held customers in fixed places, which this conversion does not read.
  static bool hasOldestLayout(const OldFile& file) {
    return file.size() > 64 && file.byte(0) == 31 && file.byte(32) == 31 && file.byte(64) == 10;
  }

  // A chain of records, each after its length byte; inside one, fields each after theirs.
  void readCustomers(const OldFile& file) {
    std::size_t number = 0;
    for (std::size_t pos = 0; pos < file.size();) {
      const std::size_t length = file.byte(pos);
      if (length == 0) file.damaged(pos, "a customer record has the length 0");
      const OldRecord rec = file.at(pos + 1, length);
      ++number;
      ui_.showStatus("Converting Customers ... " + std::to_string(number));
      readCustomer(rec);
      pos += 1 + length;
    }
  }

  void readCustomer(const OldRecord& rec) {
    std::size_t at = 0;
    auto field = [&] {
      const std::size_t n = rec.byte(at);
      const std::size_t start = at + 1;
      at = start + n;
      return std::pair{start, n};
    };
    auto text = [&] {
      const auto [start, n] = field();
      return rec.text(start, n);
    };
    OldCustomerRec c;
    c.CustomerCode = upperText(text());
    c.Name1 = text();
    c.Name2 = text();
    c.Street = text();
    c.CityStZip = text();
    c.CustomerMemo = text();
    c.Dropped228 = std::string(4, '\0');  // the older conversion left them zero
    c.CustomerTaxType = taxPresent_;
    const auto [block, n] = field();
    rec.text(block, n);  // the whole block lies in the record
    const std::size_t values = std::min<std::size_t>(6, n / 6);
    for (std::size_t k = 0; k < values; ++k) {
      const std::size_t offset = block + 6 * k;
      const Currency value = rec.roundedAmount(offset);
      if (k == 0) {
        c.LatePercent = static_cast<float>(value.toDouble());
      } else if (k == 1) {
        c.AutoBillAmount1 = value;
        if (!value.isZero()) {
          c.AutoBillCode1 = autoCode_;
          c.AutoBillDay1 = 1;
        }
      } else {
        const std::optional<Currency> sum = checkedSum(c.BalanceForward, value);
        if (!sum) rec.damaged(offset, "the balance runs beyond the currency range");
        c.BalanceForward = *sum;
      }
    }
    std::vector<std::uint8_t> r(OldCustomerRec::kLength, 0);
    c.encode(r);
    customers_.insert(customers_.end(), r.begin(), r.end());
  }

  // The open period's file into KVAR.INV, then each earlier file holding entries into the
  // next of KVAR01.INV, KVAR02.INV, ...
  void readTransactions() {
    settings_ = OldFile::read(folders_.source, "VO-DO.CFG");
    int periods = kDefaultPeriods;
    if (settings_) {
      const OldRecord old = settings_->whole();
      const auto stored = static_cast<std::int16_t>(old.byte(12) | (old.byte(13) << 8));
      periods = std::clamp<int>(stored, kFewestPeriods, kMaxPeriodBack);
    }
    periods_ = periods;
    for (int f = 0; f <= periods; ++f) {
      std::vector<std::uint8_t> converted;
      if (const std::optional<OldFile> file = OldFile::read(folders_.source, oldInvoiceFileName(f))) {
        converted = readTransactionFile(*file);
      }
      // KVAR.INV stands for the open period, empty or not; an earlier file without entries
      // takes no place.
      if (f == 0 || !converted.empty()) {
        periodFiles_.emplace_back(TransFileName(static_cast<int>(periodFiles_.size())), std::move(converted));
      }
    }
  }

  std::vector<std::uint8_t> readTransactionFile(const OldFile& file) {
    std::vector<std::uint8_t> out;
    const std::size_t count = file.recordCount(kOldInvLength);
    out.reserve(std::min(count, static_cast<std::size_t>(kMaxPeriodRecords)) * ReceivablesInvRec::kLength);
    for (std::size_t i = 2; i <= count; ++i) {
      const OldRecord rec = file.record(i, kOldInvLength);
      ReceivablesInvRec t;
      t.CustomerCode = rec.text(1, 10);
      t.TransDate = rec.byte(11) == kTextDated ? textDate(rec) : rec.date(13, 14, 15);
      t.Reference = rec.text(17, 12);
      t.SalesCode = rec.text(30, 3);
      t.Amount = rec.roundedAmount(33);
      t.Reserved1 = std::string(5, '\0');  // stays zero, as the older conversion left it
      if (const std::optional<std::int64_t> number = numericValue(t.Reference); number && *number > maxInvoice_) {
        maxInvoice_ = *number;
      }
      if (out.size() / ReceivablesInvRec::kLength >= static_cast<std::size_t>(kMaxPeriodRecords)) {
        throw ConversionStopped(file.name() + " holds more entries than a period of receivables keeps (" +
                                std::to_string(kMaxPeriodRecords) + ").");
      }
      std::vector<std::uint8_t> r(ReceivablesInvRec::kLength, 0);
      t.encode(r);
      out.insert(out.end(), r.begin(), r.end());
      ++records_;
      ui_.showStatus("Converting Transaction ... " + std::to_string(records_), progressDue(i - 1, count - 1));
    }
    return out;
  }

  // Month and day as two-digit texts, in this year, or last year for a month still to come.
  DayNumber textDate(const OldRecord& rec) const {
    const int month = static_cast<int>(val(rec.text(12, 2)));
    const int day = static_cast<int>(val(rec.text(14, 2)));
    const int year = month > today_.month ? today_.year - 1 : today_.year;
    if (!isValidDate(year, month, day)) {
      rec.damaged(12, "month \"" + rec.text(12, 2) + "\", day \"" + rec.text(14, 2) + "\" is no date");
    }
    return dayNumberOf(year, month, day);
  }

  std::vector<std::uint8_t> configRecord() const {
    std::vector<std::uint8_t> c(kReceivablesCfgLength, 0);
    std::string statementLayout = "PlainStx.KVS";
    if (settings_) {
      const OldRecord old = settings_->whole();
      std::array<std::string, 7> texts = headingTexts(old, old.byte(11) == 1 ? "STATEMENT" : "", 27, 267, 40);
      putTexts(c, 880, texts);
      putText(c, 0, 40, texts[1]);
      if (old.size() >= 315) {
        putI16(c, 40, static_cast<std::int16_t>(2 * old.byte(314)));
        putI16(c, 782, old.byte(312));
        putI16(c, 784, old.byte(313));
      }
      putI16(c, 780, old.byte(307));
      putI16(c, 2284, old.byte(308));
      if (old.byte(11) != 1) statementLayout = old.byte(10) == 1 ? "9311.KVS" : "9060.KVS";
    }
    putI16(c, 42, static_cast<std::int16_t>(periods_));
    putText(c, 46, 14, std::to_string(maxInvoice_ + 1));
    for (std::size_t k = 0; k < kReceivablesTaxSlots; ++k) {
      putText(c, 60 + 12 * k, 12, taxNames_[k + 1]);
      putI64(c, 120 + 8 * k, taxRates_[k + 1].raw());
    }

    std::string invoiceLayout = "PlainInx.KVI";
    putI16(c, 862, 30);
    if (const std::optional<OldFile> file = OldFile::read(folders_.source, "QDINV.CFG")) {
      const OldRecord old = file->whole();
      const bool plain = old.byte(10) == 1 || old.byte(11) == 1;
      putText(c, 160, 4, old.text(21, 3));
      putTexts(c, 1580, headingTexts(old, plain ? "INVOICE" : "", 17, 299, 42));
      if (!plain) invoiceLayout = old.byte(12) == 1 ? "9292.KVI" : "9296.KVI";
      putI16(c, 862, 0);
      if (old.size() > 346) {
        putI16(c, 862, old.byte(342));
        // The due-date text may be cut short by the file's end.
        putText(c, 864, 14, old.text(345, std::min<std::size_t>(14, old.size() - 345)));
        putI16(c, 2282, old.byte(341));
      }
    } else {
      putText(c, 160, 4, "");
      putText(c, 864, 14, "");
    }
    putText(c, 166, 20, "Arial");
    putI16(c, 186, 10);
    putI16(c, 196, 1);
    putI16(c, 198, 1);
    putText(c, 200, 255, "");
    putText(c, 455, 255, "");
    putText(c, 710, 70, layoutFileField(folders_.program, statementLayout));
    putI16(c, 790, 1);
    putText(c, 792, 70, layoutFileField(folders_.program, invoiceLayout));
    putI16(c, 878, 1);
    putText(c, 2292, 14, "Monthly 1");
    putText(c, 2306, 14, "Monthly 2");
    putText(c, 2320, 20, "Arial");
    putI16(c, 2340, 10);
    putI16(c, 2346, 1);
    putI16(c, 2348, kEarlyDataVersion);
    return c;
  }

  void write() {
    // Built before anything is staged: reading the settings may still find damage.
    const std::vector<std::uint8_t> cfg = configRecord();
    ProductFiles files = {{"KVAR.DES", salesCodes_}, {"KVAR.CUS", customers_}, {"KVAR.CFG", cfg}};
    std::vector<std::string> withdrawn;
    for (int p = 1; p <= kMaxPeriodBack; ++p) {
      if (static_cast<std::size_t>(p) >= periodFiles_.size()) withdrawn.push_back(TransFileName(p));
    }
    for (const auto& [name, content] : periodFiles_) files.emplace_back(name, content);
    putInPlace(folders_.target, files, withdrawn);
  }

  const ConversionFolders& folders_;
  ConversionUi& ui_;
  CivilDate today_;
  std::vector<std::uint8_t> salesCodes_;
  std::vector<std::string> codes_;
  std::array<Currency, kReceivablesTaxSlots + 1> taxRates_{};  // slots 1..5
  std::array<std::string, kReceivablesTaxSlots + 1> taxNames_;
  int slot_ = 1;
  std::int16_t taxPresent_ = 0;
  std::string autoCode_ = "    ";
  std::vector<std::uint8_t> customers_;
  std::optional<OldFile> settings_;
  int periods_ = kDefaultPeriods;
  // KVAR.INV, then KVAR01.INV, ... as they hold entries.
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> periodFiles_;
  std::int64_t maxInvoice_ = 0;
  std::size_t records_ = 0;
};

}  // namespace

bool ReceivablesConversion::convert(const ConversionFolders& folders, ConversionUi& ui) {
  if (hasTargetFile(folders.target, "KVAR.DES") && !ui.confirmReplace(kReceivablesTitle)) return false;
  return runStoppable(ui, kReceivablesTitle, [&] { return ReceivablesRun(folders, ui, day_.value_or(today())).run(); });
}

}  // namespace brisko::convert
