// The payroll custom report's definition, the one 1024-byte record of Custom.rpt: a title,
// ten heading slots of employer data and fifteen columns of employee fields and amounts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct CustomReportRec {
  static constexpr std::size_t kLength = 1024;
  static constexpr int kTitleWidth = 60;
  static constexpr int kColumnTitleWidth = 20;
  static constexpr int kHeadingSlots = 11;  // slots 0..9 are used; slot 10 is written as -1
  static constexpr int kColumns = 21;       // columns 1..15 are used; 16..21 are written as -1
  static constexpr int kUsedHeadings = 10;
  static constexpr int kUsedColumns = 15;
  static constexpr int kHeadingChoices = 7;  // 0 = nothing, 1..6 employer data
  static constexpr int kFieldCount = 56;     // 0 = empty column

  std::string ReportTitle;
  std::array<std::int32_t, kHeadingSlots> HeadingChoice{};
  std::array<std::int32_t, kColumns> ColumnField{};
  std::array<std::string, kColumns> ColumnTitle;
  std::array<std::int32_t, kColumns> ColumnSpare{};
  std::string SpareText;   // 60
  std::string SpareBlock;  // 272

  static CustomReportRec decode(ConstBytes rec);
  void encode(Bytes rec) const;

  // Custom.rpt's contents as the designer and the report use them: a shorter file's missing
  // part reads as zeros and blanks, and a heading choice or column field out of range reads
  // as 0 (nothing shown, nothing printed).
  static CustomReportRec fromFile(ConstBytes bytes);
  // The record as the designer saves it: unused slots and columns marked, spares cleared.
  void markUnused();
};

}  // namespace brisko
