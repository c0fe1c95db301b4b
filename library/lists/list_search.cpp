/*
 * Searches list items by their text and works out where a navigation key moves, on plain values
 * with no control involved. Both finders scan from the front through equalsNoCase or
 * beginsWithNoCase, which compare bytes after folded has raised them to capitals, so the lowest
 * matching index wins. dirKeyIndex and itemHead stand apart from the search, and nothing here
 * keeps state.
 */
#include "library/lists/list_search.h"

#include <algorithm>

namespace brisko::lists {
namespace {

constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kPageRows = 6;

// Works on single Windows-1252 bytes: é (0xE9) less 32 gives É (0xC9). 0xF7 is the division sign,
// not a letter, and the pairs in the switch do not lie 32 apart, so they are listed.
unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return u - 32;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 32;  // à..þ
  switch (u) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return u;
  }
}

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && beginsWithNoCase(a, b);
}

bool beginsWithNoCase(std::string_view item, std::string_view prefix) {
  if (prefix.size() > item.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (folded(item[i]) != folded(prefix[i])) return false;
  }
  return true;
}

int findExact(const std::vector<std::string>& items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (equalsNoCase(items[i], text)) return static_cast<int>(i);
  }
  return -1;
}

int findFirst(const std::vector<std::string>& items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (beginsWithNoCase(items[i], text)) return static_cast<int>(i);
  }
  return -1;
}

std::optional<int> dirKeyIndex(int keyCode, int selected, int count) {
  std::optional<int> next;
  switch (keyCode) {
    case kPageUp: next = std::max(selected - kPageRows, 0); break;
    // From row 1 of 4, 1 + 6 is cut to row 3.
    case kPageDown: next = std::min(selected + kPageRows, count - 1); break;
    case kEnd: next = count - 1; break;
    case kHome: next = 0; break;
    case kUp:
      if (selected > 0) next = selected - 1;
      break;
    case kDown:
      if (selected < count - 1) next = selected + 1;
      break;
    default: break;
  }
  // An empty list has nowhere to go.
  if (next && (*next < 0 || *next >= count)) next.reset();
  return next;
}

std::string itemHead(std::string_view item, int width) {
  // A negative width would turn into a huge count, so it becomes 0.
  std::string head(item.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return head;
}

}  // namespace brisko::lists
