// Writes the label program's own names file for benchmarks: KVLBL.DAT with the entered names
// of the benchmarks' client (5,000 by default), each with its address, sort code and e-mail.
#pragma once

#include <string>

namespace brisko::bench {

// `folder` must exist and end with "/".
void writeLabelsFile(const std::string& folder, int names = 5000);

}  // namespace brisko::bench
