// Invoice (*.KVI) and statement (*.KVS) layout files as the configuration screen tests them.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::receivables {

// -1 for a plain-paper layout (its page record's PosX goes into headingValue) or a file with
// no record to read (a blank path, a missing file, an empty one, which is removed); 0 for a
// pre-printed form's layout. The file's length is not checked here.
std::int16_t ReadLayoutSettings(std::int16_t& headingValue, const std::string& path);

// The layout file a configured name or path stands for: the path itself when it names a
// file, else the file of that name in `layoutFolder`; the trimmed text as it is when neither
// exists (a missing file).
std::string layoutFilePath(const std::string& configured, const std::string& layoutFolder);

// "Invalid or missing statement layout file. ..." (statement) or the invoice's.
std::string layoutFileErrorText(bool statement);

}  // namespace brisko::receivables
