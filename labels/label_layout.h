// Where labels go: the five lines of a name, the label columns and rows in twips, the start
// position on a partly used sheet and the several-labels-per-name steps.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "labels/label_name_rec.h"
#include "labels/name_sources.h"
#include "labels/selection.h"

namespace brisko {

// The options of the main window that shape the lines.
struct LabelLineOptions {
  bool employeeMemo = false;     // "Memo Line"
  bool customerCode = false;     // "Customer Code"
  bool customerMemo = false;     // "Phone/Memo"
  bool vendorCode = false;       // "Vendor Code"
  bool vendorAcctMemo = false;   // "Vendor Acct Num/Memo"
  bool commaAfterCity = false;   // "Add Comma After City Name"
  bool upperCase = false;        // "PRINT IN UPPERCASE"
};

// 0 memo or code line, 1 Name 1, 2 Name 2, 3 street, 4 city-state-ZIP line; right-trimmed.
using LabelLines = std::array<std::string, 5>;
LabelLines BuildLabelLines(const LabelNameRec& name, SourceKind source, const LabelLineOptions& opt);

int labelColumns(LabelType type);  // 3, 1 or 2

// Text x of each column and top y of each row, 1-based, in twips.
struct LabelPositions {
  std::array<int, 4> columnX{};
  std::array<int, 11> rowY{};
};
// From the margin boxes in inches (sheets).
LabelPositions CalcLabelPositions(double leftMarginInches, double topMarginInches, LabelType type);
// Single-column runs: only the width reference of FitLabelWidth, column 1 at 0 and 2 at 5040.
LabelPositions singleColumnPositions();
// The widest text in twips a label takes: ColumnX(2) - ColumnX(1) - 482.
int labelTextWidth(const LabelPositions& p);

struct SheetPosition {
  int row = 1;
  int column = 1;
};
// The position asked for as "1 is the upper left": none (no printing) below 1; row 1
// column 1 past the sheet's last label.
std::optional<SheetPosition> startPosition(int answer, LabelType type);
// The starting row asked for with several labels per name: none below 1, row 1 above 10.
std::optional<SheetPosition> startRow(int answer);

// The per-name scroll bar's arrow steps: 1 to 11 one at a time for single columns, 1, 2, 5,
// 10 for sheets.
int perNameStep(int position, bool up, LabelType type);
// Labels each name takes: the position (single column) or the position's rows (sheets).
int labelsPerName(bool perNameChecked, int position, LabelType type);

// Moves the sheet position on by one label: the next column, or the next row's first.
void advanceSheetPosition(SheetPosition& pos, LabelType type);

}  // namespace brisko
