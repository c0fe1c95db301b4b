// The order of the names array: a run with "Sort By ZIP Code" prints in ZIP order, and the
// array goes back to Sorting Code order when the run ends.
#pragma once

#include <vector>

#include "labels/label_name_rec.h"

namespace brisko {

void sortNamesByZip(std::vector<LabelNameRec>& names);
void sortNamesByCode(std::vector<LabelNameRec>& names);

}  // namespace brisko
