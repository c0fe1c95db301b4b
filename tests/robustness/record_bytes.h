// A data file's bytes from its records, for the programs' valid folders.
#pragma once

#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace brisko::robustness {

template <typename Rec>
std::string recordBytes(const std::vector<Rec>& recs) {
  std::string out;
  for (const Rec& r : recs) {
    std::vector<std::uint8_t> b(Rec::kLength);
    r.encode(Bytes(b));
    out.append(b.begin(), b.end());
  }
  return out;
}

}  // namespace brisko::robustness
