// Printing the included names on label stock through the library's print engine, once the
// printer is chosen (PRNSELECT): sheets of two or three across and ten rows, or one column of
// continuous labels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "labels/label_layout.h"

namespace brisko {

struct LabelFont {
  std::string face = "Arial";
  int size = 10;
  bool bold = false;
  bool italic = false;
};

struct LabelPrintJob {
  SourceKind source = SourceKind::EnteredNames;
  LabelLineOptions lines;
  LabelType type = LabelType::ThreeAcross;
  double leftMargin = 0;  // inches
  double topMargin = 0;   // inches, sheets only
  LabelFont font;
  bool perNameChecked = false;
  int perNamePosition = 1;
  std::string commonMemo;  // printed on every label of a payroll run, as typed
  int copies = 1;
  SheetPosition start;  // sheets: where the first label goes
};

struct LabelPrintResult {
  int namesPrinted = 0;      // of the last copy
  bool textTrimmed = false;  // the common memo was shortened to the label width
  bool aborted = false;      // a page or the document could not be started or ended
};

// Prints every included name of `names` in order, `copies` times, from PRNSTARTDOC to
// PRNENDDOC. `progress` gets the count box text after each name. On an abort the page and
// document are ended and nothing more is printed.
LabelPrintResult printLabelRun(const std::vector<LabelNameRec>& names, const LabelPrintJob& job,
                               const std::function<void(const std::string&)>& progress = {});

// The text cut from its end until it fits the label width in the current font.
std::string FitLabelWidth(const std::string& text, const LabelPositions& positions, bool& trimmed);

}  // namespace brisko
