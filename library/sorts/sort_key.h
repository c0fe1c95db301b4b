// The key the library's sorts order elements by, and the stable reordering they share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisko {

// Compares Windows-1252 bytes with only the letters a to z taken as A to Z, so that
// accented letters keep their code page order. Negative, zero or positive.
int compareFolded(std::string_view a, std::string_view b);

// A group, then a text part compared as compareFolded, then a number part. Text keys leave
// the number 0, date and amount keys leave the text empty: dates and amounts compare as exact
// numbers. A later group sorts after every key of an earlier one.
struct SortKey {
  int group = 0;
  std::string text;
  std::int64_t number = 0;
};

bool operator<(const SortKey& a, const SortKey& b);

// Fixed-length fields compare at their full width, trailing blanks included.
SortKey textSortKey(const std::string& field, std::size_t width);
SortKey numberSortKey(std::int64_t value);

// Puts `items` in the order of `keys` (one per item). Equal keys keep their previous order.
template <typename T>
void reorderByKeys(std::span<T> items, const std::vector<SortKey>& keys) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (std::size_t i : order) sorted.push_back(std::move(items[i]));
  std::move(sorted.begin(), sorted.end(), items.begin());
}

}  // namespace brisko
