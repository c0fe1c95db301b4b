// The texts a recording surface wrote, read back from its lines with the page and the font each
// stands in, for tests that check where a form or a check puts its fields.
//
//   for (const RecordedText& t : recordedTexts(lines, "$175.00")) EXPECT_EQ(t.right(), 11036);
#pragma once

#include <string>
#include <vector>

namespace brisko::print::testing {

struct RecordedText {
  int page = 0;  // 0 before the first page line
  int x = 0, y = 0;
  std::string align, text, face;  // the text unescaped
  int height = 0, weight = 0;
  // Where the text ends across, by the recording surface's metrics for its font.
  int right() const;
};

// Every text of the lines, in the order written.
std::vector<RecordedText> recordedTexts(const std::vector<std::string>& lines);
// The texts that read `wanted` exactly.
std::vector<RecordedText> recordedTexts(const std::vector<std::string>& lines, const std::string& wanted);

}  // namespace brisko::print::testing
