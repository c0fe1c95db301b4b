/*
 * Checks how a message is cut into lines and body text, and how names are written to the export
 * file. The message tests work on strings alone, while the export test writes a file into a
 * temporary folder and compares its bytes. Widths matter throughout, so expected values are given
 * as sizes or as padded text.
 */
#include <gtest/gtest.h>

#include "labels/message_text.h"
#include "labels/names_export.h"
#include "labels/name_sources.h"
#include "labels/tests/label_fixtures.h"

namespace brisko {
namespace {

TEST(MessageText, LinesSplitAtTheLastBlank) {
  const std::string eighty = std::string(74, 'a') + " " + std::string(5, 'b');
  struct Case {
    std::string line;
    std::vector<std::size_t> sizes;
  };
  // A blank wins over the width of 70: the 80-character line breaks at its blank after 74
  // characters, and the blank itself is dropped, leaving 74 and 5. Without a blank the cut falls
  // at 70, so 150 gives 70, 70 and 10.
  const Case cases[] = {
      {eighty, {74, 5}},
      {std::string(100, 'x'), {70, 30}},
      {std::string(70, 'x'), {70}},
      {"", {0}},
      {std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(30, 'c'), {61, 30}},
      {std::string(150, 'x'), {70, 70, 10}},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> sizes;
    for (const std::string& part : splitMessageLine(c.line)) sizes.push_back(part.size());
    EXPECT_EQ(sizes, c.sizes) << c.line;
  }
  EXPECT_EQ(messageFileText("Hello\r\n" + eighty), "Hello\r\n" + std::string(74, 'a') + "\r\nbbbbb\r\n");
}

TEST(MessageText, BodyDropsTrailingBlankLinesButOne) {
  struct Case {
    const char* file;
    std::vector<std::string> body;
  };
  // Blank lines are dropped at the end only; the leading one in the fourth case stays. A body
  // without a blank line at its end gets one.
  const Case cases[] = {
      {"Hello\r\n\r\n\r\n", {"Hello", ""}},
      {"Hello\r\nWorld\r\n", {"Hello", "World", ""}},
      {"Hello\r\nWorld", {"Hello", "World", ""}},
      {"\r\nHello\r\n", {"", "Hello", ""}},
      {"", {""}},  // a missing or empty message: one empty line
      {"\r\n\r\n", {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(messageBodyLines(c.file), c.body) << c.file;
  }
}

TEST(NamesExport, NineQuotedFieldsAtFullWidthForIncludedNames) {
  std::vector<LabelNameRec> names;
  LabelNameRec added = testing::enteredName("Ann \"Red\" Lee", "", "", "", "A");  // memo, address never set
  fillEnteredPlaceholders(added);
  LabelNameRec left = testing::enteredName("Bob", "Ukiah", "CA", "95482", "B");
  left.Excluded = LabelNameRec::kExcluded;
  names = {added, left};
  EXPECT_EQ(exportFileName("User Entered Names"), "KVLBL");
  EXPECT_EQ(exportFileName("KVAR - Customers"), "KVAR");
  testing::TempFolder dir;
  ASSERT_FALSE(WriteExportFile(dir.file("KVLBL.PRN"), names));
  const std::string text = dir.read("KVLBL.PRN");
  // Memo and address were never set in the added record, so they are exported as 32 zero bytes,
  // not as blanks.
  const std::string zeros(32, '\0');
  // The name is padded to 32 before its quotes are doubled: two extra quotes make 34. Bob is
  // excluded, so one record is the whole file.
  const std::string expected = "\"" + fixedText("Ann \"\"Red\"\" Lee", 34) + "\",\"" + std::string(32, ' ') + "\",\"" +
                               fixedText("9 Elm Rd", 32) + "\",\"" + fixedText("?", 16) + "\",\"" + fixedText("?", 16) +
                               "\",\"" + fixedText("00000", 10) + "\",\"" + zeros + "\",\"" + zeros + "\",\"" +
                               fixedText("A", 10) + "\"\r\n";
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace brisko
