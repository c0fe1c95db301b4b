/*
 * Converts the 3361-byte configuration record between bytes and struct, fills in a new one and
 * brings shorter files up to the current layout. One field walk serves both directions: a reader
 * or a writer is passed through it, so offsets and widths stand in one place. The upgrade pads the
 * bytes, decodes them, resets field groups according to the length the file had, and encodes the
 * result; the caller gets the new bytes and flags for work left to it. Assigned texts gain their
 * blank padding when they are encoded.
 */
#include "formats/receivables/receivables_cfg_rec.h"

namespace brisko {

namespace {

// The record's layout, told once: decoding and encoding both walk it.
template <typename Rec, typename Io>
void walkFields(Rec& r, Io& io) {
  // Each field starts where the one before it ends, so a changed width would shift the later
  // offsets and misread files already written.
  io.text(r.CompanyName, 0, 40);
  io.i16(r.TopMarginHalfLines, 40);
  io.i16(r.PeriodsToKeep, 42);
  io.i16(r.PeriodBack, 44);
  io.text(r.NextInvoiceNumber, 46, 14);
  for (std::size_t k = 0; k < 5; ++k) io.text(r.TaxDesc[k], 60 + 12 * k, 12);
  for (std::size_t k = 0; k < 5; ++k) io.money(r.TaxRate[k], 120 + 8 * k);
  io.text(r.SalesTaxCode, 160, 4);
  io.i16(r.AutoBackup, 164);
  io.text(r.ReportFontName, 166, 20);
  io.i16(r.ReportFontSize, 186);
  io.i16(r.ReportBold, 188);
  io.i16(r.ReportItalic, 190);
  io.i16(r.PrintCustomerAddresses, 192);
  io.i16(r.PrintZeroBalanceCustomers, 194);
  io.i16(r.PrintAllSalesDetail, 196);
  io.i16(r.PrintSalesSubtotals, 198);
  io.text(r.FormsPrinter, 200, 255);
  io.text(r.ReportPrinter, 455, 255);
  io.text(r.StatementLayoutFile, 710, 70);
  io.i16(r.StmInvoiceTotalsOnly, 780);
  io.i16(r.StmZeroBalance, 782);
  io.i16(r.StmCreditBalance, 784);
  io.i16(r.CustomerListByZip, 786);
  io.i16(r.AgingDays, 788);
  io.i16(r.StatementCopies, 790);
  io.text(r.InvoiceLayoutFile, 792, 70);
  io.i16(r.DaysUntilDue, 862);
  io.text(r.DueDateText, 864, 14);
  io.i16(r.InvoiceCopies, 878);
  for (std::size_t k = 0; k < 7; ++k) io.text(r.StatementHeadings[k], 880 + 100 * k, 100);
  for (std::size_t k = 0; k < 7; ++k) io.text(r.InvoiceHeadings[k], 1580 + 100 * k, 100);
  io.i16(r.StmPrintMemo, 2280);
  io.i16(r.InvPrintMemo, 2282);
  io.i16(r.StmAgingDetail, 2284);
  io.i16(r.Reserved2286, 2286);
  io.i16(r.WindowLeft, 2288);
  io.i16(r.WindowTop, 2290);
  io.text(r.AutoBillNames[0], 2292, 14);
  io.text(r.AutoBillNames[1], 2306, 14);
  io.text(r.FormsFontName, 2320, 20);
  io.i16(r.FormsFontSize, 2340);
  io.i16(r.FormsBold, 2342);
  io.i16(r.FormsItalic, 2344);
  io.i16(r.Reserved2346, 2346);
  io.i16(r.DataVersion, 2348);
  io.text(r.StatementLogoPath, 2350, 70);
  io.text(r.StatementLogoFile, 2420, 20);
  io.text(r.InvoiceLogoPath, 2440, 70);
  io.text(r.InvoiceLogoFile, 2510, 20);
  io.i16(r.DelinquentBucket, 2530);
  io.text(r.DelinquentFooter, 2532, 100);
  io.i16(r.PostingEnabled, 2632);
  io.text(r.ReceivablesAccount, 2634, 4);
  io.i16(r.FormsBin, 2638);
  io.i16(r.ReportBin, 2640);
  io.i16(r.CustomerFileCurrent, 2642);
  io.text(r.SmtpServer, 2644, 60);
  io.text(r.ReplyAddress, 2704, 40);
  io.i16(r.CopyToReply, 2744);
  for (std::size_t k = 0; k < 5; ++k) io.text(r.RecentTo[k], 2746 + 40 * k, 40);
  io.i16(r.ConnectionIndex, 2946);
  io.i16(r.FixedDecimal, 2948);
  io.text(r.Pop3Server, 2950, 60);
  io.text(r.Pop3Login, 3010, 40);
  io.text(r.SenderAddress, 3050, 40);
  io.text(r.Pop3Password, 3090, 21);
  io.i16(r.ReportDateChoice, 3111);
  // Two runs of 31 four-byte colours close the record: 3113 + 124 = 3237, and 3237 + 124 = 3361,
  // which is kLength.
  for (std::size_t k = 0; k < 31; ++k) io.i32(r.StatementColors[k], 3113 + 4 * k);
  for (std::size_t k = 0; k < 31; ++k) io.i32(r.InvoiceColors[k], 3237 + 4 * k);
}

// Fills the fields by reference. Its method names and parameter order must match Writer's, since
// walkFields calls either one.
struct Reader {
  ConstBytes b;
  void text(std::string& f, std::size_t o, std::size_t w) { f = getText(b, o, w); }
  void i16(std::int16_t& f, std::size_t o) { f = getI16(b, o); }
  void i32(std::int32_t& f, std::size_t o) { f = getI32(b, o); }
  void money(Currency& f, std::size_t o) { f = Currency::fromRaw(getI64(b, o)); }
};

// Takes fields by value or const reference, so the walk also compiles over the const record that
// encode passes.
struct Writer {
  Bytes b;
  void text(const std::string& f, std::size_t o, std::size_t w) { putText(b, o, w, f); }
  void i16(std::int16_t f, std::size_t o) { putI16(b, o, f); }
  void i32(std::int32_t f, std::size_t o) { putI32(b, o, f); }
  void money(const Currency& f, std::size_t o) { putI64(b, o, f.raw()); }
};

// Must equal the width walkFields gives StatementLayoutFile and InvoiceLayoutFile.
constexpr std::size_t kLayoutFieldWidth = 70;

// The file lengths at which the upgrade steps stop applying: the length a file had before
// the fields from that offset on were added.
constexpr std::size_t kBeforeFormsFont = 2346;
// The end of DataVersion, 2348 + 2. The limits tested with "less than" are such end offsets, so a
// file that reaches one holds that group whole.
constexpr std::size_t kBeforeReserved = 2350;
constexpr std::size_t kBeforeLogos = 2632;
constexpr std::size_t kBeforeBins = 2642;
constexpr std::size_t kBeforeMail = 3111;
constexpr std::size_t kBeforeDateChoice = 3113;
// Files up to these lengths (inclusive) still need the posting data cleared and the
// customer file converted.
constexpr std::size_t kLastWithoutPosting = 2637;
// Lies beyond CustomerFileCurrent at 2642, so a file can hold that flag and still count as having
// old customers.
constexpr std::size_t kLastWithOldCustomers = 2789;

}  // namespace

ReceivablesCfgRec ReceivablesCfgRec::fromBytes(ConstBytes rec) {
  ReceivablesCfgRec r;
  Reader io{rec};
  walkFields(r, io);
  return r;
}

void ReceivablesCfgRec::encode(Bytes rec) const {
  Writer io{rec};
  walkFields(*this, io);
}

std::vector<std::uint8_t> ReceivablesCfgRec::encode() const {
  std::vector<std::uint8_t> raw(kLength, 0);
  encode(Bytes(raw));
  return raw;
}

std::string layoutFileField(const std::string& layoutFolder, const std::string& name) {
  const std::string path = layoutFolder + name;
  // A path of exactly 70 characters still fits; with a 12-character name the folder may take 58. A
  // longer path is replaced by the name rather than cut short.
  return path.size() <= kLayoutFieldWidth ? path : name;
}

ReceivablesCfgRec ReceivablesCfgRec::defaults(const std::string& layoutFolder) {
  // From a zeroed record, so that every text holds its full width in blanks.
  ReceivablesCfgRec r = fromBytes(ReceivablesCfgRec().encode());
  r.CompanyName = "Your Company Name";
  r.PeriodsToKeep = 30;
  r.NextInvoiceNumber = "1";
  r.AutoBackup = 1;
  r.ReportFontName = "Arial";
  r.ReportFontSize = 12;
  r.PrintAllSalesDetail = 1;
  r.PrintSalesSubtotals = 1;
  r.FormsPrinter = "DEFAULT PRINTER";
  r.ReportPrinter = "DEFAULT PRINTER";
  r.StatementLayoutFile = layoutFileField(layoutFolder, "PLAINSTX.KVS");
  r.StatementCopies = 1;
  r.InvoiceLayoutFile = layoutFileField(layoutFolder, "PLAININX.KVI");
  r.DaysUntilDue = 30;
  r.InvoiceCopies = 1;
  r.AutoBillNames = {"Monthly 1", "Monthly 2"};
  r.FormsFontName = r.ReportFontName;
  r.FormsFontSize = 12;
  r.DataVersion = kReceivablesDataVersion;
  r.ReceivablesAccount = "120";
  r.CustomerFileCurrent = -1;
  r.CopyToReply = 1;
  r.ConnectionIndex = -1;
  // The second pass through bytes pads the short texts assigned above, so "1" becomes 14
  // characters, just as a record read from a file holds it.
  return fromBytes(r.encode());
}

ReceivablesCfgUpgrade upgradeReceivablesCfg(std::vector<std::uint8_t> raw, const std::string& layoutFolder) {
  ReceivablesCfgUpgrade out;
  // Taken before the resize, because the later steps depend on the length the file really had.
  const std::size_t length = raw.size();
  if (length == 0) {
    out.raw = ReceivablesCfgRec::defaults(layoutFolder).encode();
    out.rewrite = true;
    return out;
  }
  // Pads a short file with zeros and cuts a longer one to its first record.
  raw.resize(ReceivablesCfgRec::kLength, 0);
  // A whole record goes back byte for byte with rewrite left false, so a later DataVersion
  // survives for laterDataVersionQuestion.
  if (length >= ReceivablesCfgRec::kLength) {
    out.raw = std::move(raw);
    return out;
  }
  // Fields the file did not reach read as zeros; each step tests the length it had.
  ReceivablesCfgRec r = ReceivablesCfgRec::fromBytes(ConstBytes(raw));
  // Applies just to a file that ends where the names begin; at other lengths the names stay as
  // read, zero fill included.
  if (length == 2292) r.AutoBillNames = {"Monthly 1", "Monthly 2"};
  // The group is replaced as a whole: a file of 2330 bytes holds half of FormsFontName, and the
  // report font takes its place.
  if (length < kBeforeFormsFont) {
    r.FormsFontName = r.ReportFontName;
    r.FormsFontSize = r.ReportFontSize;
    r.FormsBold = r.ReportBold;
    r.FormsItalic = r.ReportItalic;
  }
  if (length < kBeforeReserved) r.Reserved2346 = 0;
  if (length < kBeforeLogos) {
    r.StatementLogoPath = r.StatementLogoFile = r.InvoiceLogoPath = r.InvoiceLogoFile = "";
    r.DelinquentBucket = 0;
    r.DelinquentFooter = "";
  }
  // At 2637 bytes the account, stored at 2634 to 2637, still lacks its last byte; at 2638 it is
  // complete and both stored values are kept.
  if (length <= kLastWithoutPosting) {
    r.PostingEnabled = 0;
    r.ReceivablesAccount = "120";
    out.clearPostingData = true;
  }
  if (length < kBeforeBins) r.FormsBin = r.ReportBin = 7;
  // Overwrites the flag even when the file reached it, so that it agrees with the conversion asked
  // of the caller.
  if (length <= kLastWithOldCustomers) {
    r.AutoBackup = 1;
    r.CustomerFileCurrent = 0;
    out.convertCustomers = true;
  }
  // Mail settings are reset together, so a file of 2790 bytes loses the server and reply address
  // it held.
  if (length < kBeforeMail) {
    r.SmtpServer = r.ReplyAddress = r.Pop3Server = r.Pop3Login = r.SenderAddress = r.Pop3Password = "";
    for (std::string& to : r.RecentTo) to = "";
    r.CopyToReply = 1;
    r.ConnectionIndex = -1;
    r.FixedDecimal = 0;
  }
  if (length < kBeforeDateChoice) r.ReportDateChoice = 0;
  // Colours the file held in part are dropped too; the first slot becomes 1 here, while a new
  // file's stays 0.
  if (length < ReceivablesCfgRec::kLength) {
    r.StatementColors.fill(0);
    r.InvoiceColors.fill(0);
    r.StatementColors[0] = r.InvoiceColors[0] = 1;
  }
  // Set after the steps, so the rewritten file carries the current version whatever it held.
  r.DataVersion = kReceivablesDataVersion;
  out.raw = r.encode();
  out.rewrite = true;
  return out;
}

std::string laterDataVersionQuestion(std::int16_t dataVersion) {
  // An empty answer means there is nothing to ask: 2006 gives "", 2007 gives the question.
  if (dataVersion <= kReceivablesDataVersion) return "";
  return "Using " + std::to_string(dataVersion) + " data with the " + std::to_string(kReceivablesDataVersion) +
         " program may cause data loss.\n\nContinue anyway?";
}

}  // namespace brisko
