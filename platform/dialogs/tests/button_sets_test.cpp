/*
 * Pins down the button set tables that the message box is built from: what closing returns, which
 * button is the default, how buttons are stacked and how tall a box is. It works on the plain data
 * from buttonSet, defaultButtonNumber and boxHeight, so no window is opened.
 */
#include "platform/dialogs/button_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brisko::dialogs {
namespace {

// Closing a box must never choose an action that posts, starts a year or runs a program.
TEST(ButtonSets, CloseResultNeverPicksAnAction) {
  struct Case {
    int set;
    int closeResult;
  };
  // The -1 row covers a number that names no set: closing it must give 0.
  const Case cases[] = {{0, 0},  {1, 0},  {2, 0},  {3, 0},  {5, 0},  {6, 2},  {7, 2},
                        {8, 0},  {9, 0},  {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 2},
                        {15, 0}, {16, 0}, {17, 1}, {18, 0}, {20, 0}, {-1, 0}};
  for (const Case& c : cases) {
    const ButtonSet set = buttonSet(c.set);
    EXPECT_EQ(set.closeResult, c.closeResult) << "set " << c.set;
    // Result 2 goes with an Abort button in third place. at() throws if the set is shorter, which
    // fails the test instead of reading past the end.
    if (c.closeResult == 2) {
      EXPECT_EQ(set.buttons.at(2).caption, "&Abort") << "set " << c.set;
    }
    if (c.set == 17) {
      EXPECT_EQ(set.buttons.at(0).caption, "&Continue");
    }
  }
}

TEST(ButtonSets, DefaultButtonFollowsFocusButOneButtonSetsIgnoreIt) {
  // Focus 0 does not mean the first button: on set 0 it selects button 2, and focus 1 selects
  // button 1.
  EXPECT_EQ(defaultButtonNumber(buttonSet(0), 0), 2);
  EXPECT_EQ(defaultButtonNumber(buttonSet(0), 1), 1);
  EXPECT_EQ(defaultButtonNumber(buttonSet(6), 3), 3);
  for (int set : {3, 9, 16}) {
    EXPECT_EQ(defaultButtonNumber(buttonSet(set), 0), 1) << set;
    EXPECT_EQ(defaultButtonNumber(buttonSet(set), 2), 1) << set;
  }
}

// The column sets stand their buttons in an order other than their numbers.
TEST(ButtonSets, ColumnSetsStackOutOfNumberOrder) {
  // Lists button numbers from the top of the box down. Sorting through reverse iterators puts the
  // largest fromBottom, the highest button, first.
  auto topDown = [](int setNumber) {
    std::vector<std::pair<int, int>> byTop;  // (fromBottom, number)
    for (const PlacedButton& b : buttonSet(setNumber).buttons) byTop.push_back({b.fromBottom, b.number});
    std::sort(byTop.rbegin(), byTop.rend());
    std::vector<int> order;
    for (auto& [from, number] : byTop) order.push_back(number);
    return order;
  };
  EXPECT_EQ(topDown(15), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(topDown(18), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(buttonSet(18, "www.example.com").buttons.at(1).caption, "&Order Now from www.example.com");
}

TEST(ButtonSets, ModelessAndButtonlessSets) {
  EXPECT_TRUE(buttonSet(4).modeless);
  EXPECT_TRUE(buttonSet(4).buttons.empty());
  // Sets 4 and 20 both lack buttons but only 4 is modeless, so an empty button list must not be
  // taken as the sign of a modeless box.
  EXPECT_FALSE(buttonSet(20).modeless);
  EXPECT_TRUE(buttonSet(20).buttons.empty());
  EXPECT_EQ(buttonSet(7).buttons.size(), 3u);
}

TEST(ButtonSets, HeightBySize) {
  EXPECT_EQ(boxHeight(0), 65);
  EXPECT_EQ(boxHeight(1), 177);
  EXPECT_EQ(boxHeight(2), 75);
  EXPECT_EQ(boxHeight(3), 100);
  // A size outside the table gets the same height as size 0.
  EXPECT_EQ(boxHeight(9), 65);
}

}  // namespace
}  // namespace brisko::dialogs
