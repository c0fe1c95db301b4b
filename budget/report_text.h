// The budget reports' output layer on its text target: Temp.Txt, for statements shown on
// screen and for every report sent by e-mail. Positions in twips become character columns
// (130 twips each from x = 720); lines are gathered with the byte position each starts at,
// which the viewer seeks its pages by. BudgetOutput hands it the calls meant for this target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/currency.h"
#include "runtime/day_date.h"

namespace brisko::budget {

inline constexpr int kReportTwipsPerCol = 130;
// The reports' left margin, in twips.
inline constexpr int kReportLeft = 720;
// The text for an amount or percentage too large for its column.
inline constexpr const char* kTooLarge = "     >>>>";

class ReportText {
 public:
  ReportText();

  std::string ReportLine;
  int ReportLineCount = 0;
  // The 1-based byte position in the file of each line written, from line 0.
  std::vector<std::int32_t> LineOffsets;

  // Pads a ReportLine of at most col characters to col, else cuts it to col and adds a blank;
  // then appends the text.
  void PrintTextAt(int x, const std::string& text);
  // The text ends at column (x - 720) div 130 + 3.
  void PrintRightAt(int x, const std::string& text);
  // Trimmed and centred in 96 columns (from column 0 when longer), then the line ends.
  void PrintCentred(const std::string& text);
  void EndReportLine();
  // A whole amount "#,##0;(#,##0)" or a ratio as "0%;(0%)" ending at column (x - 720) div 130
  // + 3, a negative one's parenthesis one column further; too large: kTooLarge.
  void PrintAmountAt(int x, Currency value, bool isPercent);
  // A new run's file: no lines.
  void clear();

  // What Temp.Txt holds: every line written, each ended by CR LF.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// a / b to four decimals; 0 when either is 0.
Currency RatioOf(Currency a, Currency b);

// The footer as printed: its first "@Date" (any case) replaced by the date; "" for a blank one.
std::string footerText(const std::string& footer, DayNumber date, const std::string& dateFmt);

// An amount as PrintAmountAt writes it: a whole amount "#,##0;(#,##0)" or a ratio "0%;(0%)";
// kTooLarge past 99,999,999.99 (for a ratio: 0 or beyond 1000 %). `negative` tells whether
// a closing parenthesis follows.
std::string amountText(Currency value, bool isPercent, bool& negative);

}  // namespace brisko::budget
