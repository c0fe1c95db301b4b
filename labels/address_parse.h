// City and state out of a one-line "city, state ZIP" address, upper case, "?" when none.
#pragma once

#include <string>
#include <string_view>

namespace brisko {

// "SPRINGFIELD" from "Springfield, IL 62704", "ST PAUL" from "St. Paul MN 55101": the text
// before the first comma, or before the blank ahead of the state when there is no comma.
std::string ParseCity(std::string_view line);
// "IL", "MN" from the same lines: the state stands between the city and the first digit.
std::string ParseState(std::string_view line);

}  // namespace brisko
