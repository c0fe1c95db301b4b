/*
 * Turns a payee's name into a sort code and a filled-in check into an invoice record, which then
 * goes in right behind the current period's last record. Nothing here touches the screen, so the
 * dialog supplies finished values.
 */
#include "payables/quick_check.h"

#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::payables {

namespace {

constexpr std::size_t kCodeLength = 10;

}  // namespace

std::string DeriveVendorCode(std::string_view nameLine1, std::string_view nameLine2) {
  const std::string source = rtrimText(trimText(nameLine1).empty() ? nameLine2 : nameLine1);
  if (trimText(source).empty()) return {};
  // A blank in first place starts no word.
  const std::size_t blank = source.find_last_of(' ');
  std::string code = source;
  if (blank != std::string::npos && blank > 0) {
    const std::string lastWord = source.substr(blank + 1);
    // "Mary Ann Lee" gives "LeeMary Ann", then cut and capitalised to "LEEMARY AN". A single word
    // is used as it is.
    code = lastWord.size() < kCodeLength ? lastWord + source.substr(0, blank) : lastWord;
  }
  return upperText(code.substr(0, kCodeLength));
}

std::string temporaryVendorCode(std::string_view code) { return ("~" + std::string(code)).substr(0, kCodeLength); }

PayablesInvRec quickCheckRecord(const QuickCheck& check) {
  PayablesInvRec rec;
  rec.VendorCode = fixedText(check.vendorCode, kCodeLength);
  rec.CheckNumber = fixedText(check.checkNumber, 5);
  rec.CheckDate = check.checkDate;
  // Invoice and due date take the check's date, as no invoice preceded it.
  rec.InvoiceDate = check.checkDate;
  rec.DueDate = check.checkDate;
  rec.Amount = check.amount;
  rec.InvoiceNumber = fixedText(check.invoiceNumber, 14);
  rec.Account = fixedText(check.account, 4);
  rec.Reserved2 = fixedText("", 4);
  return rec;
}

FileError writeQuickCheckRecord(PayablesState& state, PayablesCfgRec& cfg, const PayablesInvRec& rec) {
  // Records count from 1: with a break of 14 the check becomes record 15.
  return state.insertRecord(cfg, cfg.PeriodBreaks[cfg.CurrentPeriod] + 1, rec);
}

}  // namespace brisko::payables
