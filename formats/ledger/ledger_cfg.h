// The ledger's configuration, record 1 of KVGL.CFG (and PRKVGL.CFG, NKVGL.CFG): settings,
// the period table and the current period. Texts hold their stored bytes at full width;
// reserved bytes round-trip untouched.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ledger/period_breaks.h"
#include "runtime/bytes.h"

namespace brisko {

inline constexpr std::int16_t kLedgerDataVersion = 2006;

struct LedgerCfgRec {
  static constexpr std::size_t kLength = 1262;
  static constexpr std::size_t kPeriodBreaksOffset = 450;

  std::string CompanyNameHead;    // 32, read by the menu and budgeting
  std::int16_t ReservedFlag = 0;  // written and upgraded, never read
  std::int16_t CurrentPeriod = 0;
  std::int16_t ReportFontSize = 0;
  std::int16_t OmitTrnDescriptions = 0;  // -1 = listing without descriptions
  std::int16_t OmitChartBalances = 0;    // -1 = chart without balances
  std::int16_t PrintZeroBalances = 0;    // 1 = print zero-balance accounts
  std::string IncomeHeading1;            // 60
  std::string IncomeHeading2;            // 60
  std::string IncomeFooter;              // 80
  std::string BalanceHeading1;           // 60
  std::string BalanceHeading2;           // 60
  std::string BalanceFooter;             // 80
  std::string BankAccount;               // 4
  std::int16_t TopMarginHalfLines = 0;
  brisko::PeriodBreaks PeriodBreaks;
  std::string ReportFontName;  // 20
  std::int16_t ReportBold = 0;
  std::int16_t ReportItalic = 0;
  std::int16_t WindowLeft = 0;
  std::int16_t WindowTop = 0;  // -1 = maximized
  std::array<std::uint8_t, 4> Reserved512{};
  std::array<std::uint8_t, 4> Reserved516{};
  std::string ReportPrinter;  // 255
  std::int16_t DataVersion = 0;
  std::int16_t OmitPercentages = 0;  // 1 = no percentages on the income statement
  std::string FormsPrinter;          // 1, placeholder
  std::string FormsFontName;         // 1, placeholder
  std::int16_t FormsBold = 0;
  std::int16_t FormsItalic = 0;
  std::int16_t FormsFontSize = 0;
  std::int16_t FormsBin = 0;
  std::int16_t ReportBin = 0;
  std::int16_t AutoBackup = 0;  // 1 = on
  // The e-mail settings (MailSettings) run from SmtpServer to Pop3Password, FixedDecimal aside.
  std::string SmtpServer;    // 60
  std::string ReplyAddress;  // 40
  std::int16_t CopyToReply = 0;
  std::array<std::string, 5> RecentTo;  // 40 each
  std::int16_t ConnectionIndex = 0;
  std::int16_t FixedDecimal = 0;  // 1 = "Use Fixed Decimal Position"
  std::string Pop3Server;         // 60
  std::string Pop3Login;          // 40
  std::string SenderAddress;      // 40
  std::string Pop3Password;       // 21, as the library returns it
  std::int16_t ReportDateChoice = 0;

  // The record a missing or empty KVGL.CFG is created with.
  static LedgerCfgRec defaults();

  // `rec` holds at least kLength bytes.
  void decode(ConstBytes rec);
  static LedgerCfgRec fromBytes(ConstBytes rec);
  void encode(Bytes rec) const;
  std::vector<std::uint8_t> encode() const;
};

// Record 1 of KVGL.CFG as read from a file of raw.size() bytes, brought to the current
// layout: an empty file gives the defaults; a shorter one keeps what it holds, gets the
// fields it lacks and is stamped with kLedgerDataVersion, to be written back; a file of
// 1262 bytes or more gives its first 1262 bytes unchanged.
std::vector<std::uint8_t> upgradeLedgerCfg(std::vector<std::uint8_t> raw);

}  // namespace brisko
