/*
 * Builds the type-ahead prefix from single keys and finds the first item that begins with it; the
 * caller reports a taken key with accepted(), which starts the time limit anew.
 */
#include "labels/type_ahead.h"

#include "runtime/text.h"

namespace brisko {

SelectionTypeAhead::SelectionTypeAhead(Clock clock) : clock_(std::move(clock)) {}

const std::string& SelectionTypeAhead::type(char c) {
  // A gap of exactly 3 seconds keeps the prefix. Until a key has been accepted there is no time to
  // compare with, so nothing is cleared.
  if (anyKey_ && clock_() - last_ > 3) text_.clear();
  text_ += c;
  return text_;
}

void SelectionTypeAhead::accepted() {
  last_ = clock_();
  anyKey_ = true;
}

char typeAheadChar(int key) {
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  if (key >= 'A' && key <= 'Z') return static_cast<char>(key);
  if (key >= 'a' && key <= 'z') return static_cast<char>(key - 'a' + 'A');
  return 0;
}

int firstItemBeginningWith(const std::vector<std::string>& items, const std::string& prefix) {
  const std::string p = upperText(prefix);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // An item shorter than the prefix compares unequal, and an empty prefix matches the first
    // item.
    if (upperText(items[i]).compare(0, p.size(), p) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace brisko
