/*
 * Turns image files and loaded images into plain pixel arrays; a file that fails to load gives a
 * null image and so an empty picture.
 */
#include "platform/print/picture_image.h"

#include <QtGui/QImage>

#include "runtime/cp1252.h"

namespace brisko::print {

Picture loadPicture(const std::string& path) {
  return pictureFromImage(QImage(QString::fromStdString(cp1252ToUtf8(path))));
}

Picture pictureFromImage(const QImage& source) {
  if (source.isNull()) return {};
  // This format stores each pixel as 0xAARRGGBB, the layout Picture holds.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  Picture p;
  p.width = image.width();
  p.height = image.height();
  p.pixels.reserve(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    // Copied row by row, since a QImage's rows may be padded.
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    p.pixels.insert(p.pixels.end(), row, row + p.width);
  }
  return p;
}

}  // namespace brisko::print
