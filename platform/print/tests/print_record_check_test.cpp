/*
 * Feeds the check small hand-written records and one from a real recording surface, and counts the
 * faults it reports. The helper page() wraps text lines in the printer, document, page and font
 * lines a record holds, so each case states just its texts. With its font a text's width is 60
 * times its characters, which makes every expected count easy to work out by hand.
 */
#include "platform/print/testing/print_record_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/print/recording_surface.h"

namespace brisko::print::testing {
namespace {

// A page of the recording surface (letter, 4900 x 6400 printable) in a font 100 units high:
// characters 60 wide, texts 120 high.
std::vector<std::string> page(std::vector<std::string> body, bool landscape = false) {
  std::vector<std::string> lines = {
      "printer \"P\" dpi 600 600 offset 100 100 printable 4900 6400 paper 5100 6600",
      "doc \"Report\" copies 1"};
  // Stands before the page line, so the page that follows is already turned.
  if (landscape) lines.push_back("orientation landscape");
  lines.push_back("page 1");
  lines.push_back("font \"Courier New\" 100 weight 400 italic 0 underline 0 strike 0 color 000000");
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back("endpage");
  lines.push_back("enddoc");
  return lines;
}

TEST(PrintRecordCheck, FindsTextsThatMeetOrLeaveThePrintableArea) {
  struct Case {
    const char* what;
    std::vector<std::string> body;
    bool landscape;
    std::size_t faults;
  };
  // "Acct." covers 0..300, so a text at 310 leaves 10 units, less than the quarter character of
  // 15, and one at 315 just clears it. "Net  " has ink to 180 and the amount after five blanks
  // starts at 300. "Balance" at 4500 ends at 4920, past 4900 upright but within 6400 when turned.
  // The last case counts pairs: three texts that all overlap give three faults.
  const Case cases[] = {
      {"apart on one line", {"text 0 0 left \"Acct.\"", "text 400 0 left \"Name\""}, false, 0},
      {"run into each other", {"text 0 0 left \"Acct.\"", "text 300 0 left \"Name\""}, false, 1},
      {"closer than a quarter character", {"text 0 0 left \"Acct.\"", "text 310 0 left \"Name\""}, false, 1},
      {"a quarter character apart", {"text 0 0 left \"Acct.\"", "text 315 0 left \"Name\""}, false, 0},
      {"printed over", {"text 1000 0 decimal \"13,006.24\"", "text 1200 0 left \"*\""}, false, 1},
      {"consecutive lines", {"text 0 0 left \"Total\"", "text 0 120 left \"Total\""}, false, 0},
      {"half a line apart", {"text 0 0 left \"Total\"", "text 0 60 left \"Total\""}, false, 1},
      {"blanks are no ink", {"text 0 0 left \"Net  \"", "text 0 0 left \"     (86.25)\""}, false, 0},
      {"past the right edge", {"text 4500 0 left \"Balance\""}, false, 1},
      {"fits when turned", {"text 4500 0 left \"Balance\""}, true, 0},
      {"below the bottom", {"text 0 6300 left \"Footer\""}, false, 1},
      {"three texts on a spot", {"text 0 0 left \"AAA\"", "text 60 0 left \"BBB\"", "text 120 0 left \"CCC\""},
       false, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printRecordFaults(page(c.body, c.landscape)).size(), c.faults) << c.what;
  }
}

// Both halves say "page 1", since the helper writes that number each time. The equal texts at the
// same spot must still not meet, so a new page line has to separate them even when its number
// repeats.
TEST(PrintRecordCheck, PagesAreCheckedApartAndFaultsNameThePage) {
  std::vector<std::string> lines = page({"text 0 0 left \"Same spot\""});
  const std::vector<std::string> second = page({"text 0 0 left \"Same spot\"", "text 0 0 left \"again\""});
  lines.insert(lines.end(), second.begin(), second.end());
  const std::vector<std::string> faults = printRecordFaults(lines);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "page 1: \"Same spot\" (0..540 across, 0..120 down) meets \"again\" (0..300 across, 0..120 down)");
  EXPECT_FALSE(PrintedTextsFit(lines));
}

// At height 83 a character is 50 wide, so "Bar" starts at 300, exactly where the four characters
// before it end. A gap of 0 is too close and gives the one fault. A record that cannot be read
// must fail the check, not pass as one without faults.
TEST(PrintRecordCheck, ReadsWhatTheRecordingSurfaceWrites) {
  std::vector<std::string> sunk;
  RecordingSurface s("Office \"Laser\"", RecordingGeometry{}, [&](const std::string& l) { sunk.push_back(l); });
  s.beginDocument("Report");
  s.beginPage();
  s.setFont(FontSpec{"Arial", 83});
  s.drawText(100, 100, "Caf\xe9", TextAlign::Left);
  s.drawText(100 + s.textWidth("Caf\xe9"), 100, "Bar", TextAlign::Left);
  s.endPage();
  s.endDocument();
  EXPECT_EQ(printRecordFaults(sunk).size(), 1u);
  EXPECT_FALSE(PrintedTextsFitInFile("/nonexistent/record.txt"));
}

}  // namespace
}  // namespace brisko::print::testing
