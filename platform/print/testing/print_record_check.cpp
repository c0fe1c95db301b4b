/*
 * Replays a print record to find texts that leave the printable area or come too close to another
 * text on their page. RecordReader takes the lines in order and carries the paper, offsets and
 * font forward, so the printer and font lines must precede the texts they apply to. Texts gather
 * until their page ends, and checkPage then compares them all. The assertion functions wrap the
 * resulting fault list for GoogleTest, and lines of other kinds are passed over.
 */
#include "platform/print/testing/print_record_check.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/print/recording_surface.h"
#include "runtime/cp1252.h"
#include "runtime/text.h"

namespace brisko::print::testing {

namespace {

// A text as it lies on its page, in device units.
struct PlacedText {
  std::string text;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int charWidth = 0;
};

struct PageArea {
  int paperWidth = 0;
  int paperHeight = 0;
  int offsetX = 0;
  int offsetY = 0;
  int width() const { return paperWidth - 2 * offsetX; }
  int height() const { return paperHeight - 2 * offsetY; }
};

// The quoted text starting at `at` (the opening quote), unescaped; `at` moves past it.
std::string quotedAt(const std::string& line, std::size_t& at) {
  std::string out;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    // Stepping over the backslash keeps an escaped quote from ending the text.
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    out += line[at];
  }
  ++at;
  return out;
}

std::string describe(const PlacedText& t) {
  return "\"" + t.text + "\" (" + std::to_string(t.left) + ".." + std::to_string(t.right) + " across, " +
         std::to_string(t.top) + ".." + std::to_string(t.bottom) + " down)";
}

// Feed it the lines of one record in order, then call finish() once, since that moves the faults
// out.
class RecordReader {
 public:
  void read(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "printer") {
      std::size_t at = line.find('"');
      if (at == std::string::npos) return;
      quotedAt(line, at);
      std::istringstream rest(line.substr(at));
      std::string key;
      int a = 0, b = 0;
      // After the name, each key has two numbers. The printable size is not taken from here but
      // worked out from paper and offsets, because a later orientation line can change it.
      while (rest >> key >> a >> b) {
        if (key == "offset") {
          area_.offsetX = a;
          area_.offsetY = b;
        } else if (key == "paper") {
          area_.paperWidth = a;
          area_.paperHeight = b;
        }
      }
    } else if (word == "orientation") {
      std::string how;
      in >> how;
      const bool tall = area_.paperHeight >= area_.paperWidth;
      // The same rule as RecordingSurface::setLandscape, so both sides agree on the paper after
      // any run of orientation lines.
      if ((how == "landscape") == tall) std::swap(area_.paperWidth, area_.paperHeight);
    } else if (word == "page") {
      // Checks the previous page before its number is replaced, in case it had no endpage line.
      checkPage();
      in >> page_;
      onPage_ = true;
    } else if (word == "endpage" || word == "enddoc") {
      checkPage();
    } else if (word == "font") {
      std::size_t at = line.find('"');
      if (at == std::string::npos) return;
      fontFace_ = utf8ToCp1252(quotedAt(line, at));
      std::istringstream(line.substr(at)) >> fontHeight_;
    } else if (word == "text" && onPage_) {
      int x = 0, y = 0;
      std::string align;
      in >> x >> y >> align;
      std::size_t at = line.find('"');
      if (at == std::string::npos) return;
      const std::string utf8 = quotedAt(line, at);
      // The metrics count bytes as characters, so an accented letter must be one byte again, not
      // two as in UTF-8.
      const std::string text = utf8ToCp1252(utf8);
      const std::size_t first = text.find_first_not_of(' ');
      if (first == std::string::npos) return;
      const std::size_t last = text.find_last_not_of(' ');
      auto width = [&](std::string_view part) { return RecordingSurface::textWidthFor(fontFace_, fontHeight_, part); };
      PlacedText t;
      t.text = trimText(utf8);
      // Outer spaces print nothing and are left out of the extent: with characters 6 wide, "  ab "
      // at x 100 spans 112 to 124.
      t.left = x + width(std::string_view(text).substr(0, first));
      t.right = x + width(std::string_view(text).substr(0, last + 1));
      t.top = y;
      t.bottom = y + RecordingSurface::textHeightFor(fontFace_, fontHeight_);
      t.charWidth = width("0");
      texts_.push_back(std::move(t));
    }
  }

  std::vector<std::string> finish() {
    // Covers a last page that the record never closed.
    checkPage();
    return std::move(faults_);
  }

 private:
  void checkPage() {
    const std::string where = "page " + std::to_string(page_) + ": ";
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      const PlacedText& a = texts_[i];
      if (a.left < 0 || a.top < 0 || a.right > area_.width() || a.bottom > area_.height()) {
        faults_.push_back(where + describe(a) + " runs past the printable area (" +
                          std::to_string(area_.width()) + " x " + std::to_string(area_.height()) + ")");
      }
      for (std::size_t j = i + 1; j < texts_.size(); ++j) {
        const PlacedText& b = texts_[j];
        // Texts that only touch vertically, one's bottom at 120 and the other's top at 120, do not
        // meet.
        if (a.top >= b.bottom || b.top >= a.bottom) continue;
        // Side by side, texts need a gap of a quarter of the narrower character. With widths 60
        // and 36 that is 9 units: after a text ending at 500, one starting at 508 is a fault and
        // one at 509 is not.
        const int clearance = std::min(a.charWidth, b.charWidth) / 4;
        if (a.left < b.right + clearance && b.left < a.right + clearance) {
          faults_.push_back(where + describe(a) + " meets " + describe(b));
        }
      }
    }
    // Emptying the list keeps an enddoc after an endpage from reporting the same faults twice.
    texts_.clear();
    onPage_ = false;
  }

  PageArea area_;
  std::string fontFace_;
  int fontHeight_ = 0;
  int page_ = 0;
  bool onPage_ = false;
  std::vector<PlacedText> texts_;
  std::vector<std::string> faults_;
};

::testing::AssertionResult verdict(const std::vector<std::string>& faults) {
  if (faults.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << faults.size() << " printed text(s) do not fit:";
  for (const std::string& f : faults) failure << "\n  " << f;
  return failure;
}

}  // namespace

std::vector<std::string> printRecordFaults(const std::vector<std::string>& recordLines) {
  RecordReader reader;
  for (const std::string& line : recordLines) reader.read(line);
  return reader.finish();
}

::testing::AssertionResult PrintedTextsFit(const std::vector<std::string>& recordLines) {
  return verdict(printRecordFaults(recordLines));
}

::testing::AssertionResult PrintedTextsFitInFile(const std::string& recordPath) {
  std::ifstream in(recordPath, std::ios::binary);
  // Without this a missing file would read as an empty record, which has no faults and would pass.
  if (!in) return ::testing::AssertionFailure() << "no print record at " << recordPath;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return PrintedTextsFit(lines);
}

}  // namespace brisko::print::testing
