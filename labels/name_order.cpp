/*
 * Both sorts are stable and compare a single field as a string, so names with equal keys keep the
 * order they already had.
 */
#include "labels/name_order.h"

#include <algorithm>

namespace brisko {

void sortNamesByZip(std::vector<LabelNameRec>& names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const LabelNameRec& a, const LabelNameRec& b) { return a.Zip < b.Zip; });
}

void sortNamesByCode(std::vector<LabelNameRec>& names) {
  std::stable_sort(names.begin(), names.end(), [](const LabelNameRec& a, const LabelNameRec& b) {
    return a.SortingCode < b.SortingCode;
  });
}

}  // namespace brisko
