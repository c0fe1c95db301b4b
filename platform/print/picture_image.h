// Pictures from image files, for logos.
#pragma once

#include <string>

#include "platform/print/picture.h"

namespace brisko::print {

// An empty picture when the file cannot be read as an image.
Picture loadPicture(const std::string& path);

}  // namespace brisko::print
