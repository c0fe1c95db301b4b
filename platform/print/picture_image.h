// Pictures from image files, for logos.
#pragma once

#include <string>

#include "platform/print/picture.h"

class QImage;

namespace brisko::print {

// An empty picture when the file cannot be read as an image.
Picture loadPicture(const std::string& path);
// The pixels of an image already loaded (a screen's picture); empty for a null image.
Picture pictureFromImage(const QImage& image);

}  // namespace brisko::print
