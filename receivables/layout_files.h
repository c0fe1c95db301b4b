// Invoice (*.KVI) and statement (*.KVS) layout files as the configuration screen tests them.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::receivables {

// -1 for a plain-paper layout (its page record's PosX goes into headingValue) or a file with
// no record to read (a blank path, a missing file, an empty one, which is removed); 0 for a
// pre-printed form's layout. The file's length is not checked here.
std::int16_t ReadLayoutSettings(std::int16_t& headingValue, const std::string& path);

// "Invalid or missing statement layout file. ..." (statement) or the invoice's.
std::string layoutFileErrorText(bool statement);

}  // namespace brisko::receivables
