// Receivables' configuration, record 1 of KVAR.CFG (3361 bytes): company, tax types, printers,
// layouts and headings, aging, logos, posting, mail settings and heading colours. Texts hold
// their stored bytes at full width; the reserved integers round-trip untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/currency.h"

namespace brisko {

inline constexpr std::int16_t kReceivablesDataVersion = 2006;

struct ReceivablesCfgRec {
  static constexpr std::size_t kLength = 3361;
  static constexpr int kTaxTypes = 5;
  static constexpr int kHeadings = 7;  // lines 1-6 and the footer
  static constexpr int kColorSlots = 31;

  std::string CompanyName;  // 40
  std::int16_t TopMarginHalfLines = 0;
  std::int16_t PeriodsToKeep = 0;  // 6-99 earlier periods kept
  std::int16_t PeriodBack = 0;     // 0 the open period, n = n periods back
  std::string NextInvoiceNumber;   // 14
  std::array<std::string, kTaxTypes> TaxDesc;  // 12 each; blank = type not defined
  std::array<Currency, kTaxTypes> TaxRate;     // percent
  std::string SalesTaxCode;                    // 4
  std::int16_t AutoBackup = 0;
  std::string ReportFontName;  // 20
  std::int16_t ReportFontSize = 0;
  std::int16_t ReportBold = 0;
  std::int16_t ReportItalic = 0;
  std::int16_t PrintCustomerAddresses = 0;
  std::int16_t PrintZeroBalanceCustomers = 0;
  std::int16_t PrintAllSalesDetail = 0;
  std::int16_t PrintSalesSubtotals = 0;
  std::string FormsPrinter;         // 255
  std::string ReportPrinter;        // 255
  std::string StatementLayoutFile;  // 70, full path
  std::int16_t StmInvoiceTotalsOnly = 0;
  std::int16_t StmZeroBalance = 0;
  std::int16_t StmCreditBalance = 0;
  std::int16_t CustomerListByZip = 0;
  std::int16_t AgingDays = 0;  // 0 = age by period
  std::int16_t StatementCopies = 0;
  std::string InvoiceLayoutFile;  // 70, full path
  std::int16_t DaysUntilDue = 0;
  std::string DueDateText;  // 14
  std::int16_t InvoiceCopies = 0;
  std::array<std::string, kHeadings> StatementHeadings;  // 100 each
  std::array<std::string, kHeadings> InvoiceHeadings;    // 100 each
  std::int16_t StmPrintMemo = 0;
  std::int16_t InvPrintMemo = 0;
  std::int16_t StmAgingDetail = 0;
  std::int16_t Reserved2286 = 0;
  std::int16_t WindowLeft = 0;
  std::int16_t WindowTop = 0;  // -1 = maximized
  std::array<std::string, 2> AutoBillNames;  // 14 each
  std::string FormsFontName;                 // 20
  std::int16_t FormsFontSize = 0;
  std::int16_t FormsBold = 0;
  std::int16_t FormsItalic = 0;
  std::int16_t Reserved2346 = 0;
  std::int16_t DataVersion = 0;
  std::string StatementLogoPath;  // 70
  std::string StatementLogoFile;  // 20
  std::string InvoiceLogoPath;    // 70
  std::string InvoiceLogoFile;    // 20
  std::int16_t DelinquentBucket = 0;  // 0, 30, 60 or 90
  std::string DelinquentFooter;       // 100
  std::int16_t PostingEnabled = 0;    // 1 = post to the ledger
  std::string ReceivablesAccount;     // 4
  std::int16_t FormsBin = 0;
  std::int16_t ReportBin = 0;
  std::int16_t CustomerFileCurrent = 0;  // -1 once KVAR.CUS holds 330-byte records
  // The mail settings run from SmtpServer to Pop3Password, FixedDecimal among them.
  std::string SmtpServer;    // 60
  std::string ReplyAddress;  // 40
  std::int16_t CopyToReply = 0;
  std::array<std::string, 5> RecentTo;  // 40 each
  std::int16_t ConnectionIndex = 0;
  std::int16_t FixedDecimal = 0;
  std::string Pop3Server;     // 60
  std::string Pop3Login;      // 40
  std::string SenderAddress;  // 40
  std::string Pop3Password;   // 21, as the library's mail settings return it
  std::int16_t ReportDateChoice = 0;
  std::array<std::int32_t, kColorSlots> StatementColors{};  // RGB; slots 1-7 used
  std::array<std::int32_t, kColorSlots> InvoiceColors{};    // RGB; slots 1-7 used

  // The record a missing or empty KVAR.CFG gets; the layout files lie in `layoutFolder`
  // (ending in "/").
  static ReceivablesCfgRec defaults(const std::string& layoutFolder);

  // `rec` holds at least kLength bytes.
  static ReceivablesCfgRec fromBytes(ConstBytes rec);
  void encode(Bytes rec) const;
  std::vector<std::uint8_t> encode() const;
};

// What StatementLayoutFile and InvoiceLayoutFile hold for the layout file `name` of `layoutFolder`
// (ending in "/"): the full path, or the name alone when the path does not fit their 70
// characters (a program folder deep in the file system).
std::string layoutFileField(const std::string& layoutFolder, const std::string& name);

// Record 1 of KVAR.CFG as read from a file of raw.size() bytes, brought to the current layout.
struct ReceivablesCfgUpgrade {
  std::vector<std::uint8_t> raw;  // kLength bytes
  bool rewrite = false;           // created or upgraded: to be written back
  // A file of at most 2637 bytes: the sales codes' ledger accounts and the open period's
  // posting groups are to be cleared once the data are loaded.
  bool clearPostingData = false;
  // A file of at most 2789 bytes: KVAR.CUS still holds 236-byte customers.
  bool convertCustomers = false;
};
ReceivablesCfgUpgrade upgradeReceivablesCfg(std::vector<std::uint8_t> raw, const std::string& layoutFolder);

// "Using <version> data with the 2006 program may cause data loss." and the question, for a
// file of a later data year; "" when the version is not above 2006.
std::string laterDataVersionQuestion(std::int16_t dataVersion);

}  // namespace brisko
