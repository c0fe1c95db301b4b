// A logo picture read from its file (BMP, RLE, JPEG or GIF, any letter case) with the size it
// prints at: its pixels at the resolution the file gives, 96 per inch when it gives none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/print/picture.h"

namespace brisko::receivables {

struct LogoPicture {
  print::Picture picture;
  std::int32_t widthTwips = 0;
  std::int32_t heightTwips = 0;
};

// Nothing when the file cannot be read as a picture.
std::optional<LogoPicture> loadLogo(const std::string& path);

// The configured logo of a layout: only plain-paper layouts print one.
std::optional<LogoPicture> configuredLogo(const std::string& layoutFile, const std::string& folder,
                                          const std::string& file);

}  // namespace brisko::receivables
