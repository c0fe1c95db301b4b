// The tables count rows and periods in int, as the screens do; their vectors take std::size_t.
#pragma once

#include <cstddef>

namespace brisko::budget {

inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace brisko::budget
