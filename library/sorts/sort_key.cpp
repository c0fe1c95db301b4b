/*
 * Compares keys part by part, going on to the next part only on a tie, so the parts a key leaves
 * at their defaults decide nothing between keys of the same kind.
 */
#include "library/sorts/sort_key.h"

#include "runtime/bytes.h"

namespace brisko {
namespace {

unsigned char foldByte(char c) {
  // Plain char may be signed; without the cast, bytes from 80 hex up would then compare below the
  // ASCII letters.
  auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}

}  // namespace

int compareFolded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = foldByte(a[i]);
    unsigned char y = foldByte(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool operator<(const SortKey& a, const SortKey& b) {
  if (a.group != b.group) return a.group < b.group;
  int c = compareFolded(a.text, b.text);
  if (c != 0) return c < 0;
  return a.number < b.number;
}

SortKey textSortKey(const std::string& field, std::size_t width) {
  return SortKey{0, fixedText(field, width), 0};
}

SortKey numberSortKey(std::int64_t value) { return SortKey{0, {}, value}; }

}  // namespace brisko
