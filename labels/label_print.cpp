/*
 * Prints the included names as labels, on sheets of rows and columns or on continuous
 * single-column stock. A run opens the document and the first page, prepares the measures, then
 * prints the names once per copy, ending the page after each copy and the document at the end.
 * LabelRun carries the sheet position from one name to the next, and a page that fails to end or
 * start stops the whole run.
 */
#include "labels/label_print.h"

#include <cmath>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "runtime/bytes.h"

namespace brisko {

namespace {

// A print run's moving parts: where the next label goes and whether the run must stop.
class LabelRun {
 public:
  // The job is held by reference and must outlive the run. For a single column the positions serve
  // only the width limit, as printSingleColumn takes its x from the margin.
  LabelRun(const LabelPrintJob& job)
      : job_(job),
        positions_(job.type == LabelType::SingleColumn
                       ? singleColumnPositions()
                       : CalcLabelPositions(job.leftMargin, job.topMargin, job.type)),
        pos_(job.start) {}

  bool startPage() {
    std::string face = job_.font.face;
    return PRNSTARTPAGE(face, job_.font.size, 0, job_.font.bold ? 1 : 0, job_.font.italic ? 1 : 0, 0, 0, 0) != 0;
  }
  // If ending the page fails, no new page is started.
  bool newPage() { return PRNENDPAGE() != 0 && startPage(); }

  void prepare() {
    PRNPREPARE();
    // Kept for printSingleColumn, which adds it when it turns a position it has read into one it
    // sets.
    topOffset_ = PRNGETTWPYOFFSET();
  }
  const LabelPositions& positions() const { return positions_; }

  // One name: its labels on the sheet from the current position on. False on an abort.
  bool printSheet(const LabelLines& lines, const std::string& memo) {
    const int count = labelsPerName(job_.perNameChecked, job_.perNamePosition, job_.type);
    for (int i = 0; i < count; ++i) {
      // After the last label the row is 11, one past the end of rowY, so the index is tested
      // first.
      if (pos_.row <= 10) PRNSETYPOS(positions_.rowY[pos_.row]);
      // The page is changed only when another label is due, so a sheet filled exactly brings no
      // blank one after it. Six is the most lines a label can have: the memo and five text lines.
      if (PRNLINESLEFT() < 6 || pos_.row > 10) {
        if (!newPage()) return false;
        pos_.row = 1;
        PRNSETYPOS(positions_.rowY[1]);
      }
      printLines(positions_.columnX[pos_.column], 1, lines, memo);
      advanceSheetPosition(pos_, job_.type);
    }
    return true;
  }

  // One name on continuous labels, each an inch below the last.
  bool printSingleColumn(const LabelLines& lines, const std::string& memo) {
    const int x = static_cast<int>(std::nearbyint(job_.leftMargin * 1440));
    const int count = job_.perNameChecked ? job_.perNamePosition : 1;
    for (int i = 0; i < count; ++i) {
      // Tested before each label, so one may still begin at 15000 twips, about 10.4 inches down.
      if (PRNCURRENTTWPYPOS() > 15000 && !newPage()) return false;
      const int y0 = PRNCURRENTTWPYPOS();
      // The common memo stands at the left margin like the label's other lines.
      printLines(x, 0, lines, memo);
      // Measured from the label's top, not from where its text ended, so labels with fewer lines
      // still take a full inch.
      PRNSETYPOS(y0 + topOffset_ + 1440);
    }
    return true;
  }

 private:
  static void printLine(int x, int offset, const std::string& text, bool advance) {
    std::string t = text;
    PRNPRINTTEXT(x, 0, t, 0, 0, offset);
    if (advance) PRNINCRLINES(1);
  }

  static void printLines(int x, int offset, const LabelLines& lines, const std::string& memo) {
    // Empty lines among these four are skipped and the rest move up. Street and city line are
    // printed even when empty, and the last does not advance.
    for (const std::string* t : {&memo, &lines[0], &lines[1], &lines[2]}) {
      if (!t->empty()) printLine(x, offset, *t, true);
    }
    printLine(x, offset, lines[3], true);
    printLine(x, offset, lines[4], false);
  }

  const LabelPrintJob& job_;
  LabelPositions positions_;
  SheetPosition pos_;
  int topOffset_ = 0;
};

// For use once the document is open: closes the page first, then the document.
void abortRun() {
  PRNENDPAGE();
  PRNENDDOC();
}

}  // namespace

std::string FitLabelWidth(const std::string& text, const LabelPositions& positions, bool& trimmed) {
  std::string t = rtrimText(text);
  // Cuts one character at a time from the end until the text fits. The flag is only ever set here,
  // so a caller can pass the same one through several calls.
  while (!t.empty() && PRNTWPTEXTWIDTH(t) > labelTextWidth(positions)) {
    t.pop_back();
    trimmed = true;
  }
  return t;
}

LabelPrintResult printLabelRun(const std::vector<LabelNameRec>& names, const LabelPrintJob& job,
                               const std::function<void(const std::string&)>& progress) {
  LabelPrintResult result;
  LabelRun run(job);
  std::string doc = "KVLBL Labels";
  // Nothing has been opened at this point, so the failure returns without abortRun.
  if (PRNSTARTDOC(doc) == 0) {
    result.aborted = true;
    return result;
  }
  if (!run.startPage()) {
    abortRun();
    result.aborted = true;
    return result;
  }
  run.prepare();
  for (int copy = 1; copy <= job.copies; ++copy) {
    // The first copy uses the page opened above, before prepare; later copies need their own
    // because the page is ended after each copy.
    if (copy > 1 && !run.startPage()) {
      abortRun();
      result.aborted = true;
      return result;
    }
    const std::string memo = FitLabelWidth(job.commonMemo, run.positions(), result.textTrimmed);
    // Starts again with each copy, so the result holds the last copy's count: 30 names in 2 copies
    // report 30, not 60.
    result.namesPrinted = 0;
    for (const LabelNameRec& name : names) {
      // An excluded name uses up no label position and is not counted.
      if (!name.included()) continue;
      const LabelLines lines = BuildLabelLines(name, job.source, job.lines);
      const bool ok = job.type == LabelType::SingleColumn ? run.printSingleColumn(lines, memo)
                                                          : run.printSheet(lines, memo);
      // A name whose labels were cut short by the abort is not in the count.
      if (!ok) {
        abortRun();
        result.aborted = true;
        return result;
      }
      ++result.namesPrinted;
      if (progress) {
        progress(copy == 1 ? "Printing name " + std::to_string(result.namesPrinted)
                           : "Copy " + std::to_string(copy) + " name " + std::to_string(result.namesPrinted));
      }
    }
    PRNENDPAGE();
  }
  PRNENDDOC();
  return result;
}

}  // namespace brisko
