/*
 * Turns a set number into message box buttons with their places. buttonSet finds the set's row in
 * kSets, gets the coordinates of the row's layout from spots, and joins caption and spot by
 * position, so the index within the row plus one is the button number. buttonResult maps such a
 * number to a result, and closeResultOf answers in the same results, so the two must be changed
 * together. The table is constant and no state is kept between calls.
 */
#include "platform/dialogs/button_sets.h"

#include <array>

namespace brisko::dialogs {

namespace {

enum class Layout { None, One, RowOfTwo, RowOfThree, Set15, Set17, Set18 };

struct SetRow {
  Layout layout;
  std::array<const char*, 3> captions;
  bool modeless = false;
};

// Indexed by set number.
const std::array<SetRow, 19> kSets = {{
    {Layout::RowOfTwo, {"&Yes", "&No", nullptr}},
    {Layout::RowOfTwo, {"&Continue", "&Abort", nullptr}},
    {Layout::RowOfTwo, {"&Ignore", "&Abort", nullptr}},
    {Layout::One, {"&Continue", nullptr, nullptr}},
    {Layout::None, {nullptr, nullptr, nullptr}, true},
    {Layout::RowOfTwo, {"&OK", "&Skip", nullptr}},
    {Layout::RowOfThree, {"&Yes", "&No", "&Abort"}},
    {Layout::RowOfThree, {"&New", "&Current", "&Abort"}},
    {Layout::RowOfTwo, {"&OK", "&Help", nullptr}},
    {Layout::One, {"&Exit", nullptr, nullptr}},
    {Layout::RowOfTwo, {"&Edit", "&Duplicate", nullptr}},
    {Layout::RowOfThree, {"&All", "&Current", "&Delinquent"}},
    {Layout::RowOfTwo, {"&Prior", "&Current", nullptr}},
    {Layout::RowOfTwo, {"&All", "&One", nullptr}},
    {Layout::RowOfThree, {"&Old", "&New", "&Abort"}},
    {Layout::Set15,
     {"&Non-Delinquent Customers (Current)", "&Both Current && Delinquent Customers (ALL)",
      "&Delinquent Customers"}},
    {Layout::One, {"&Try Again", nullptr, nullptr}},
    {Layout::Set17, {"&Continue", "Run GL Program", nullptr}},
    {Layout::Set18, {"&Hide this message", "&Order Now from ", "&Print Order Form"}},
}};

// Where each numbered button stands: {left, fromBottom, width} for buttons 1, 2, 3.
struct Spot {
  int left, fromBottom, width;
};

// Rows are centred in the 220-unit box: three buttons of 60 start at 20, 80 and 140 and end at
// 200, leaving 20 on either side. In the stacked layouts the offsets 26, 42 and 58 differ by 16,
// the button height, so the buttons touch without overlapping.
std::array<Spot, 3> spots(Layout layout) {
  switch (layout) {
    case Layout::One: return {{{80, 26, 60}, {}, {}}};
    case Layout::RowOfTwo: return {{{49, 26, 60}, {111, 26, 60}, {}}};
    case Layout::RowOfThree: return {{{20, 26, 60}, {80, 26, 60}, {140, 26, 60}}};
    // Columns: set 15 stacks 2, 1, 3 from the top; set 18 stacks 2, 3, 1.
    case Layout::Set15: return {{{10, 42, 200}, {10, 58, 200}, {10, 26, 200}}};
    case Layout::Set17: return {{{10, 26, 100}, {110, 26, 100}, {}}};
    case Layout::Set18: return {{{40, 26, 140}, {40, 58, 140}, {40, 42, 140}}};
    case Layout::None: break;
  }
  return {};
}

// Closing must never pick an action: the sets whose third button aborts give the abort, set 17
// gives "&Continue" rather than running the ledger program.
int closeResultOf(int set) {
  switch (set) {
    case 6:
    case 7:
    case 14: return 2;
    case 17: return 1;
    // 0 is also button 2's result, so closing set 0 counts as "&No". In a one-button set it
    // differs from the button's own result of 1.
    default: return 0;
  }
}

}  // namespace

int buttonResult(int number) {
  switch (number) {
    case 1: return 1;
    case 3: return 2;
    default: return 0;
  }
}

ButtonSet buttonSet(int set, const QString& orderHost) {
  ButtonSet out;
  out.closeResult = closeResultOf(set);
  // The close result is filled in before this test, so a number outside the table still returns
  // one. The test must precede the indexing, which does no bounds check.
  if (set < 0 || set >= static_cast<int>(kSets.size())) return out;
  const SetRow& row = kSets[static_cast<std::size_t>(set)];
  out.modeless = row.modeless;
  const std::array<Spot, 3> at = spots(row.layout);
  for (int i = 0; i < 3; ++i) {
    const char* caption = row.captions[static_cast<std::size_t>(i)];
    if (!caption) continue;
    const Spot& s = at[static_cast<std::size_t>(i)];
    PlacedButton b;
    b.number = i + 1;
    b.caption = QString::fromLatin1(caption);
    if (set == 18 && b.number == 2) b.caption += orderHost;
    b.left = s.left;
    b.fromBottom = s.fromBottom;
    b.width = s.width;
    out.buttons.push_back(b);
  }
  return out;
}

int boxHeight(int size) {
  switch (size) {
    case 1: return 177;
    case 2: return 75;
    case 3: return 100;
    default: return 65;
  }
}

int defaultButtonNumber(const ButtonSet& buttons, int focusButton) {
  // A lone button is number 1, so the focus argument is ignored here.
  if (buttons.buttons.size() == 1) return 1;
  return focusButton == 0 ? 2 : focusButton;
}

}  // namespace brisko::dialogs
