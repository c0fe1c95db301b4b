// The payroll configuration, the one 1608-byte record of KVPR.CFG. Shorter files from
// older versions decode with the missing tail read as zeros; the loader upgrades them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct PayrollCfgRec {
  static constexpr std::size_t kLength = 1608;
  static constexpr float kNoLimit = 1e30f;      // an employer tax or slot limit of "None"
  static constexpr float kHoursLimit = -1e30f;  // an employer tax limit of "Hours"

  std::string EmployerName;          // 32
  std::string TradeName;             // 32
  std::string EmployerAddress;       // 32
  std::string EmployerCityStateZip;  // 32
  std::string FederalId;             // 15
  std::string StateId;               // 15
  std::int16_t DefaultPayPeriods = 0;  // 0 reads as 26
  std::array<std::int16_t, 4> OtherIncomeType{};  // index into the income type names; [3] unused
  std::array<std::int16_t, 4> OldDedType{};       // pre-1073-byte deduction table
  std::array<float, 4> OldDedLimit{};
  std::array<float, 4> OldDedRate{};
  std::array<std::string, 4> EmployerTaxName;  // 7 each
  std::array<float, 4> EmployerTaxLimit{};
  std::array<float, 4> EmployerTaxRate{};
  std::int16_t TopMarginHalfLines = 0;
  std::string QifCategory;  // 15
  std::int16_t CheckType = 0;
  std::int16_t OvertimeAsExcess = 0;
  std::int16_t FormsBold = 0;
  std::int16_t FormsBin = 0;
  std::int16_t ReportBin = 0;
  std::int16_t Reserved295 = 0;
  std::int16_t WindowLeft = 0;
  std::int16_t WindowTop = 0;
  std::int16_t FormsItalic = 0;
  std::string FormsFontName;  // 20
  std::string FormsPrinter;   // 255
  std::string ReportPrinter;  // 255
  std::array<std::string, 4> OldDedHeading;  // 10 each
  std::int16_t FormsFontSize = 0;
  std::string ReportFontName;  // 20
  std::int16_t ReportFontSize = 0;
  std::int16_t ReportBold = 0;
  std::int16_t ReportItalic = 0;
  std::array<std::uint8_t, 2> Reserved901{};
  std::int32_t EmployerRouting = 0;
  std::array<std::uint8_t, 2> Reserved907{};
  std::int16_t ResetPrinters = 0;
  std::int16_t DataVersion = 0;  // data year
  std::array<std::int16_t, 8> DedSlotType{};  // index into the deduction type names; 0 unused
  std::array<float, 8> DedSlotLimit{};        // yearly limit; kNoLimit; negative = per allowance
  std::array<float, 8> DedSlotRate{};         // percent of gross
  std::array<std::string, 8> DedSlotHeading;  // 10 each
  std::int16_t AfterTheFactMode = 0;          // 0 or -1
  std::int16_t NoMemoLine = 0;
  std::array<std::uint8_t, 2> Reserved1077{};
  std::int16_t ReminderHidden = 0;
  std::int16_t AutoBackup = 0;
  std::int16_t FixedDecimal = 0;
  std::string SmtpServer;    // 60
  std::string ReplyAddress;  // 40
  std::int16_t Reserved1185 = 0;
  std::int16_t CopyToReply = 0;
  std::array<std::string, 5> RecentTo;  // 40 each
  std::int16_t ConnectionIndex = 0;
  std::string AchMailTo;      // 40
  std::string Pop3Server;     // 60
  std::string Pop3Login;      // 40
  std::string SenderAddress;  // 40
  std::string Pop3Password;   // 21, as the library encoded it
  std::int32_t PeriodEndingOffset = 0;  // 400 = no period-ending date
  float W2LeftAdjust = 0;
  float W2TopAdjust = 0;
  std::int16_t W2PlainPaper = 0;
  std::int16_t EmployeeSortCode = 0;

  // Texts keep their bytes as stored, padding included, so a record round-trips unchanged.
  static PayrollCfgRec decode(ConstBytes rec);
  // Texts are cut or blank-padded to their widths.
  void encode(Bytes rec) const;

  // Names are shown last name first for the sort codes up to 7.
  bool lastNameFirst() const { return EmployeeSortCode <= 7; }
};

}  // namespace brisko
