// The plain-paper layout files KVAR ships, as the build writes them.
#include "receivables/plain_layouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/testing/temp_folder.h"
#include "receivables/layout_files.h"
#include "runtime/bytes.h"

namespace brisko::receivables {
namespace {

int firstOfKinds(const std::vector<LayoutRec>& items, int low, int high) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Kind >= low && items[i].Kind <= high) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool hasText(const std::vector<LayoutRec>& items, const std::string& text) {
  return std::any_of(items.begin(), items.end(), [&](const LayoutRec& r) { return rtrimText(r.ItemText) == text; });
}

TEST(PlainLayouts, EveryFileIsAPlainPaperLayoutOfWholeRecords) {
  const std::vector<PlainLayout> layouts = plainLayouts();
  ASSERT_EQ(layouts.size(), 5u);
  for (const PlainLayout& layout : layouts) {
    SCOPED_TRACE(layout.fileName);
    const bool invoice = layout.fileName.ends_with(".KVI");
    const LayoutRec& page = layout.records.back();
    EXPECT_NE(page.PosY, 0);                                    // plain paper
    EXPECT_EQ(std::lround(page.FontSize / 254 * 240), 15840);  // a full letter page
    const std::vector<LayoutRec> items(layout.records.begin(), layout.records.end() - 1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(items[static_cast<std::size_t>(n - 1)].Kind, 1) << n;  // headings
    EXPECT_EQ(items[15].Kind, 1);                                                     // the footer
    if (invoice) {
      EXPECT_EQ(items[22].Kind, 7);  // the memo
    }
    // The detail run: its first detail item, then the item that ends it.
    const int first = firstOfKinds(items, invoice ? 12 : 10, invoice ? 16 : 15);
    ASSERT_GT(first, 23);
    const int end = firstOfKinds(std::vector<LayoutRec>(items.begin() + first, items.end()), invoice ? 17 : 16, 999);
    EXPECT_GT(end, 1) << "a detail run of at least one item";
    EXPECT_TRUE(hasText(items, "__"));
    EXPECT_TRUE(hasText(items, "@@"));
    EXPECT_TRUE(hasText(items, invoice ? "Total" : "Statement Total"));
    // Amount kinds carry the amount flag, and only they do.
    const int firstAmount = invoice ? 15 : 14;
    const int lastAmount = invoice ? 19 : 21;
    for (const LayoutRec& r : items) {
      EXPECT_EQ(r.AmountFlag != 0, r.Kind >= firstAmount && r.Kind <= lastAmount) << r.Kind;
      EXPECT_LE(r.PosX, 11000);
    }
  }
  const auto quantity = std::find_if(layouts.begin(), layouts.end(),
                                     [](const PlainLayout& l) { return l.fileName == "PLAININQ.KVI"; });
  ASSERT_NE(quantity, layouts.end());
  EXPECT_GT(firstOfKinds(quantity->records, 98, 98), 0);
  EXPECT_GT(firstOfKinds(quantity->records, 99, 99), 0);
}

// The build puts the files beside the programs, byte for byte as the tables make them, and
// the configuration screen reads them as plain-paper layouts.
TEST(PlainLayouts, TheBuiltFilesMatchTheTables) {
  const char* bin = std::getenv("BRISKO_TEST_BIN_DIR");
  if (!bin) GTEST_SKIP() << "BRISKO_TEST_BIN_DIR names the build's programs";
  for (const PlainLayout& layout : plainLayouts()) {
    const std::string path = std::string(bin) + "/" + layout.fileName;
    const std::vector<std::uint8_t> bytes = layoutFileBytes(layout.records);
    EXPECT_EQ(brisko::testing::readFile(path), std::string(bytes.begin(), bytes.end())) << path;
    std::int16_t heading = 7;
    EXPECT_EQ(ReadLayoutSettings(heading, path), -1);
    EXPECT_EQ(heading, 0);
  }
}

}  // namespace
}  // namespace brisko::receivables
