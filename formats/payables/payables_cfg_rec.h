// Payables' configuration, record 1 of KVAP.CFG (and of the prior year's PKVAP.CFG): 1364
// bytes. Its first 891 bytes are the posting head the library reads (PayablesPostingCfg);
// the payroll program reads NextCheckNumber. Texts hold their stored bytes at full width.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_posting_cfg.h"
#include "runtime/bytes.h"

namespace brisko {

inline constexpr std::int16_t kPayablesDataVersion = 2006;

struct PayablesCfgRec : PayablesPostingCfg {
  static constexpr std::size_t kLength = 1364;

  std::string CompanyName1;      // 32, the company name the menu and caption show
  std::string CompanyName2;      // 32
  std::string CompanyAddress;    // 32
  std::string CompanyCityStZip;  // 32
  std::string FederalIdNumber;   // 12
  // PayablesAccount, CashAccount: the head
  std::int16_t FormsItalic = 0;
  std::int16_t FormsFontSize = 0;
  std::int16_t PrintVendorAddresses = 0;
  std::int16_t PrintCheckListAccounts = 0;
  // AccrualPosting, CurrentPeriod, PeriodBreaks: the head
  std::int16_t NoPaycheckImport = 0;
  std::int16_t TopMarginHalfLines = 0;
  std::string PayrollAccount;  // 4; blank switches the paycheck import off
  std::int16_t CheckType = 0;  // check form 0..15; 13..15 MICR on blank stock
  std::string NextCheckNumber;       // 5
  std::string LastPaycheckFileDate;  // 20
  std::string FormsFontName;         // 20
  std::int16_t FormsBold = 0;
  std::int16_t WindowLeft = 0;
  std::int16_t WindowTop = 0;  // -1 = maximized
  std::string FormsPrinter;    // 255
  std::string ReportPrinter;   // 255
  std::string ReportFontName;  // 20
  std::int16_t ReportBold = 0;
  std::int16_t ReportItalic = 0;
  std::int16_t ReportFontSize = 0;
  std::int16_t ReservedFlag = 0;  // at 879: written and upgraded, never read
  std::int16_t DaysUntilDue = 0;
  std::int16_t SelectListDates = 0;
  std::int16_t DataVersion = 0;
  std::int16_t PrintMemoOnChecks = 0;
  std::int16_t FormsBin = 0;
  std::int16_t ReportBin = 0;
  std::int16_t AutoBackup = 0;
  // The e-mail settings (MailSettings), FixedDecimal lying among them.
  std::string SmtpServer;    // 60
  std::string ReplyAddress;  // 40
  std::int16_t CopyToReply = 0;
  std::array<std::string, 5> RecentTo;  // 40 each
  std::int16_t ConnectionIndex = 0;
  std::int16_t FixedDecimal = 0;
  std::string Pop3Server;     // 60
  std::string Pop3Login;      // 40
  std::string SenderAddress;  // 40
  std::string Pop3Password;   // 21, as the library's e-mail dialog returns it
  std::int16_t ReportDateChoice = 0;

  // The record an empty KVAP.CFG is given.
  static PayablesCfgRec newFile();

  // `rec` holds at least kLength bytes.
  void decode(ConstBytes rec);
  static PayablesCfgRec fromBytes(ConstBytes rec);
  void encode(Bytes rec) const;
  std::vector<std::uint8_t> encode() const;
};

// Record 1 of KVAP.CFG as read from a file of raw.size() bytes, brought to the current layout.
struct PayablesCfgUpgrade {
  std::vector<std::uint8_t> raw;  // kLength bytes
  bool rewrite = false;           // new or upgraded: to be written back
  bool clearVendorMemoNumbers = false;  // older than 889 bytes
  bool convertMemos = false;            // older than 895 bytes
};
// An empty file gives the new-file record; a shorter one keeps what it holds, gets the fields
// it lacks and is stamped with kPayablesDataVersion; a file of 1364 bytes or more gives its
// first 1364 bytes unchanged.
PayablesCfgUpgrade upgradePayablesCfg(std::vector<std::uint8_t> raw);

}  // namespace brisko
