// The code that marks a deleted vendor, memo, invoice or charge record. Record files never
// shrink: a deleted record keeps its place and every reader skips it by this code.
#pragma once

#include <string_view>

namespace brisko {

inline constexpr std::string_view kDeletedCode = "zzzzzzzzzz";

}  // namespace brisko
