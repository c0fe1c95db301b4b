/*
 * Works out what a label says and where it stands, without printing anything. Text lines come from
 * a name record and the chosen options; positions are in twips, 1440 to the inch, in arrays whose
 * index 0 is unused. The remaining functions turn a user's answer or scroll step into a sheet
 * position or a label count, and move that position on label by label.
 */
#include "labels/label_layout.h"

#include <cmath>

#include "runtime/text.h"

namespace brisko {

namespace {

// Rounds to the nearest twip where a plain cast would cut: 0.29 inch is 417.6 and gives 418.
int twips(double inches) { return static_cast<int>(std::nearbyint(inches * 1440)); }

// The city line's next word, one blank after what stands before it.
void appendWord(std::string& line, const std::string& word) {
  line = rtrimText(line);
  line += line.empty() ? word : " " + word;
}

std::string enteredCityLine(const LabelNameRec& r, bool commaAfterCity) {
  const std::string city = rtrimText(r.City);
  const std::string state = rtrimText(r.State);
  const std::string zip = rtrimText(r.Zip);
  std::string line;
  // "?" for city or state and "00000" for the ZIP stand for missing parts and are left out. With
  // the comma option, Springfield, IL and 62704 give "Springfield, IL 62704".
  if (city != "?") line = trimText(city);
  if (commaAfterCity && city != "?" && (city.empty() || city.back() != ',')) line = rtrimText(line) + ",";
  if (state != "?") appendWord(line, trimText(state));
  if (zip != "00000") appendWord(line, trimText(zip));
  return line;
}

}  // namespace

LabelLines BuildLabelLines(const LabelNameRec& r, SourceKind source, const LabelLineOptions& opt) {
  LabelLines lines;
  switch (source) {
    case SourceKind::Customers:
      // With both options on, the later assignment wins: the code for customers, but the memo for
      // vendors below.
      if (opt.customerMemo) lines[0] = r.Memo;
      if (opt.customerCode) lines[0] = r.SortingCode;
      break;
    case SourceKind::Vendors:
      if (opt.vendorCode) lines[0] = r.SortingCode;
      if (opt.vendorAcctMemo) lines[0] = r.Memo;
      break;
    case SourceKind::Employees:
      if (opt.employeeMemo) lines[0] = r.Memo;
      break;
    default:
      break;
  }
  lines[1] = r.Name1;
  lines[2] = r.Name2;
  lines[3] = r.Street;
  lines[4] = source == SourceKind::EnteredNames ? enteredCityLine(r, opt.commaAfterCity) : r.AddressLine;
  for (std::string& line : lines) {
    if (opt.upperCase) line = upperText(line);
    // Record texts are padded to full width; trimming turns a blank line into an empty one, which
    // the print code tests for to skip it.
    line = rtrimText(line);
  }
  return lines;
}

int labelColumns(LabelType type) {
  switch (type) {
    case LabelType::ThreeAcross: return 3;
    case LabelType::TwoAcross: return 2;
    case LabelType::SingleColumn: return 1;
  }
  return 1;
}

LabelPositions CalcLabelPositions(double leftMarginInches, double topMarginInches, LabelType type) {
  LabelPositions p;
  const int base = twips(leftMarginInches);
  if (type == LabelType::TwoAcross) {
    // The distance between columns 1 and 2 also sets the text width: 6120 - 482 = 5638 twips here,
    // 4032 - 482 = 3550 for the other layout.
    p.columnX = {0, base + 432, base + 6552, 0};
  } else {
    p.columnX = {0, base + 432, base + 4464, base + 8496};
  }
  // Rows are one inch apart: a half-inch margin puts row 1 at 720 + 870 = 1590 and row 10 at
  // 14550.
  p.rowY[1] = twips(topMarginInches) + 870;
  for (int k = 2; k <= 10; ++k) p.rowY[k] = p.rowY[k - 1] + 1440;
  return p;
}

LabelPositions singleColumnPositions() {
  LabelPositions p;
  p.columnX = {0, 0, 5040, 0};
  return p;
}

int labelTextWidth(const LabelPositions& p) { return p.columnX[2] - p.columnX[1] - 482; }

std::optional<SheetPosition> startPosition(int answer, LabelType type) {
  const int columns = labelColumns(type);
  if (answer < 1) return std::nullopt;
  if (answer > columns * 10) return SheetPosition{1, 1};
  const int column = answer % columns;
  // Labels count across, then down, and the row is rounded up. With three columns, answer 6 has
  // remainder 0 and means row 2, column 3; answer 7 means row 3, column 1.
  return SheetPosition{(answer + columns - 1) / columns, column == 0 ? columns : column};
}

std::optional<SheetPosition> startRow(int answer) {
  if (answer < 1) return std::nullopt;
  return SheetPosition{answer > 10 ? 1 : answer, 1};
}

int perNameStep(int position, bool up, LabelType type) {
  if (type == LabelType::SingleColumn) return up ? std::min(position + 1, 11) : std::max(position - 1, 1);
  if (up) {
    // A position between the stops moves to the nearest stop in the chosen direction: 3 goes up to
    // 5 or down to 2.
    if (position < 2) return 2;
    if (position < 5) return 5;
    return 10;
  }
  if (position > 5) return 5;
  if (position > 2) return 2;
  return 1;
}

int labelsPerName(bool perNameChecked, int position, LabelType type) {
  if (!perNameChecked) return 1;
  // On sheets the position counts full rows, so 5 with three columns gives 15 labels.
  return position * labelColumns(type);
}

void advanceSheetPosition(SheetPosition& pos, LabelType type) {
  // The row may reach 11 here; the caller has to start a new page before using it.
  if (++pos.column > labelColumns(type)) {
    pos.column = 1;
    ++pos.row;
  }
}

}  // namespace brisko
