/*
 * Converts the payables configuration between its file record and named fields, supplies the
 * values of a new file and brings shorter, older files up to the present length. Decode and encode
 * both run through one list of offsets, so the two directions can't drift apart. The upgrade lays
 * the old bytes over a blank record, decodes it, corrects fields according to the old length and
 * encodes the result. It also tells the caller whether to rewrite the file and which other
 * conversions the old length calls for.
 */
#include "formats/payables/payables_cfg_rec.h"

#include <algorithm>

#include "runtime/text.h"

namespace brisko {

namespace {

// One place for every offset, read and written alike.
template <typename Rec, typename Text, typename Int>
void fields(Rec& r, Text text, Int integer) {
  // The callbacks decide the direction: decode passes ones that fill the field, encode ones that
  // write it. Bytes 140 to 147 and 156 to 281 aren't touched here.
  text(0, 32, r.CompanyName1);
  text(32, 32, r.CompanyName2);
  text(64, 32, r.CompanyAddress);
  text(96, 32, r.CompanyCityStZip);
  text(128, 12, r.FederalIdNumber);
  integer(148, r.FormsItalic);
  integer(150, r.FormsFontSize);
  integer(152, r.PrintVendorAddresses);
  integer(154, r.PrintCheckListAccounts);
  integer(282, r.NoPaycheckImport);
  integer(284, r.TopMarginHalfLines);
  text(286, 4, r.PayrollAccount);
  integer(290, r.CheckType);
  text(292, 5, r.NextCheckNumber);
  text(297, 20, r.LastPaycheckFileDate);
  text(317, 20, r.FormsFontName);
  integer(337, r.FormsBold);
  integer(339, r.WindowLeft);
  integer(341, r.WindowTop);
  text(343, 255, r.FormsPrinter);
  text(598, 255, r.ReportPrinter);
  text(853, 20, r.ReportFontName);
  integer(873, r.ReportBold);
  integer(875, r.ReportItalic);
  integer(877, r.ReportFontSize);
  integer(879, r.ReservedFlag);
  integer(881, r.DaysUntilDue);
  integer(883, r.SelectListDates);
  integer(885, r.DataVersion);
  integer(887, r.PrintMemoOnChecks);
  integer(889, r.FormsBin);
  integer(891, r.ReportBin);
  integer(893, r.AutoBackup);
  text(895, 60, r.SmtpServer);
  text(955, 40, r.ReplyAddress);
  integer(995, r.CopyToReply);
  // Entries of 40 bytes from 997 on; five of them end exactly at 1197, where the next field
  // starts. A longer array would run over it.
  for (std::size_t i = 0; i < r.RecentTo.size(); ++i) text(997 + 40 * i, 40, r.RecentTo[i]);
  integer(1197, r.ConnectionIndex);
  integer(1199, r.FixedDecimal);
  text(1201, 60, r.Pop3Server);
  text(1261, 40, r.Pop3Login);
  text(1301, 40, r.SenderAddress);
  text(1341, 21, r.Pop3Password);
  integer(1362, r.ReportDateChoice);
}

// Used for new files and for files that end before byte 1362, so both start with the same mail
// settings.
void mailDefaults(PayablesCfgRec& r) {
  r.AutoBackup = 1;
  r.SmtpServer = blanks(60);
  r.ReplyAddress = blanks(40);
  for (std::string& to : r.RecentTo) to = blanks(40);
  r.Pop3Server = blanks(60);
  r.Pop3Login = blanks(40);
  r.SenderAddress = blanks(40);
  r.Pop3Password = blanks(21);
  r.ConnectionIndex = -1;
  r.FixedDecimal = 0;
}

}  // namespace

PayablesCfgRec PayablesCfgRec::newFile() {
  // Encoding an empty record and decoding it again gives the text fields their full width in
  // blanks.
  PayablesCfgRec r = fromBytes(PayablesCfgRec{}.encode());
  r.CompanyName1 = "Your Company Name";
  r.PayablesAccount = "310 ";
  r.CashAccount = "103 ";
  r.PayrollAccount = "708 ";
  r.FormsFontName = "Arial";
  r.ReportFontName = "Arial";
  r.FormsFontSize = 12;
  r.ReportFontSize = 12;
  r.CurrentPeriod = 1;
  r.CheckType = 4;
  r.ReservedFlag = 1;
  r.DataVersion = kPayablesDataVersion;
  mailDefaults(r);
  return r;
}

void PayablesCfgRec::decode(ConstBytes rec) {
  // `rec` must hold a full record, since the list below reads up to byte 1363 without a check of
  // its own.
  decodeHead(rec);
  fields(
      *this, [rec](std::size_t o, std::size_t w, std::string& s) { s = getText(rec, o, w); },
      [rec](std::size_t o, std::int16_t& v) { v = getI16(rec, o); });
}

PayablesCfgRec PayablesCfgRec::fromBytes(ConstBytes rec) {
  PayablesCfgRec r;
  r.decode(rec);
  return r;
}

void PayablesCfgRec::encode(Bytes rec) const {
  encodeHead(rec);
  fields(
      *this, [rec](std::size_t o, std::size_t w, const std::string& s) { putText(rec, o, w, s); },
      [rec](std::size_t o, std::int16_t v) { putI16(rec, o, v); });
}

std::vector<std::uint8_t> PayablesCfgRec::encode() const {
  // Bytes that no field writes stay 0.
  std::vector<std::uint8_t> raw(kLength, 0);
  encode(Bytes(raw));
  return raw;
}

PayablesCfgUpgrade upgradePayablesCfg(std::vector<std::uint8_t> raw) {
  PayablesCfgUpgrade out;
  const std::size_t n = raw.size();
  if (n == 0) {
    out.raw = PayablesCfgRec::newFile().encode();
    out.rewrite = true;
    return out;
  }
  // A complete record is taken as it is, with its stored data version. Anything after it is cut
  // off and no rewrite is asked for.
  if (n >= PayablesCfgRec::kLength) {
    raw.resize(PayablesCfgRec::kLength);
    out.raw = std::move(raw);
    return out;
  }

  // Bytes the file lacks start as blank texts and zero numbers; the steps below then give
  // the fields that came later their values.
  std::vector<std::uint8_t> image = PayablesCfgRec{}.encode();
  std::copy(raw.begin(), raw.end(), image.begin());
  PayablesCfgRec r = PayablesCfgRec::fromBytes(image);
  // The limits below are ends of fields, here the report printer at 598 + 255 = 853. The steps add
  // up: a file of 700 bytes goes through all of them, one of 890 skips the first three.
  if (n < 853) {
    r.CheckType = static_cast<std::int16_t>(r.CheckType + 5);  // older files numbered the forms 5 lower
    r.TopMarginHalfLines = 0;
    r.FormsBold = 0;
    r.FormsItalic = 0;
    r.FormsPrinter = blanks(255);
    r.ReportPrinter = blanks(255);
    r.ReservedFlag = 1;
  }
  // Runs after the step above, so the 1 set there for the shortest files survives. For lengths 853
  // to 886 a value other than 1 becomes 0.
  if (n < 887) {
    if (r.ReservedFlag != 1) r.ReservedFlag = 0;
    r.DaysUntilDue = 0;
  }
  if (n < 889) {
    r.PrintMemoOnChecks = 0;
    // Only a request: the vendor records are not at hand here, so the caller has to act on it, as
    // on convertMemos below.
    out.clearVendorMemoNumbers = true;
  }
  if (n < 895) {
    r.FormsBin = 7;
    r.ReportBin = 7;
    out.convertMemos = true;
  }
  // The last mail field, the 21-byte text at 1341, ends at 1362. A file that stops earlier gets
  // the whole group anew, even if part of it was stored.
  if (n < 1362) mailDefaults(r);
  r.DataVersion = kPayablesDataVersion;
  r.ReportDateChoice = 0;  // n < 1364 here
  out.raw = r.encode();
  out.rewrite = true;
  return out;
}

}  // namespace brisko
