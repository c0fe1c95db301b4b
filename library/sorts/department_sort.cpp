/*
 * Sorts department codes and moves a parallel position array along with them, by sorting an index
 * list instead of the codes themselves. That one list is applied to the codes and, when the
 * position array is long enough, to the positions too.
 */
#include "library/sorts/department_sort.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "runtime/bytes.h"

void PRSORTDEPT(std::span<std::string> departments, std::span<std::int32_t> positions) {
  const std::size_t n = departments.size();
  std::vector<std::string> keys;
  keys.reserve(n);
  for (const std::string& d : departments) keys.push_back(brisko::fixedText(d, 6));

  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // std::string compares its chars as unsigned bytes: the exact code page order.
    return keys[a] < keys[b];
  });

  std::vector<std::string> sortedDepartments;
  sortedDepartments.reserve(n);
  for (std::size_t i : order) sortedDepartments.push_back(std::move(departments[i]));
  std::move(sortedDepartments.begin(), sortedDepartments.end(), departments.begin());

  if (positions.size() < n) return;
  std::vector<std::int32_t> sortedPositions;
  sortedPositions.reserve(n);
  // Codes BB, AA with positions 1, 2 end as AA, BB with positions 2, 1.
  for (std::size_t i : order) sortedPositions.push_back(positions[i]);
  std::copy(sortedPositions.begin(), sortedPositions.end(), positions.begin());
}
