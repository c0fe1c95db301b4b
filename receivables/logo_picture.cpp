/*
 * Reads a logo picture through Qt and works out its printed size in twips; configuredLogo goes on
 * to loadLogo only when a file is named and the layout prints a logo.
 */
#include "receivables/logo_picture.h"

#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <cmath>

#include "library/paths/path_text.h"
#include "platform/print/picture_image.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::receivables {

namespace {

// Pixels as twips at `dotsPerMeter`, 96 per inch when the file gives none.
std::int32_t twips(int pixels, int dotsPerMeter) {
  const double perInch = dotsPerMeter > 0 ? dotsPerMeter * 0.0254 : 96.0;
  // 192 pixels at 3780 dots per metre (96.012 per inch) come to 2879.64, rounded to 2880 twips or
  // 2 inches.
  return static_cast<std::int32_t>(std::lround(pixels * 1440.0 / perInch));
}

}  // namespace

std::optional<LogoPicture> loadLogo(const std::string& path) {
  QImageReader reader(QString::fromStdString(path));
  // The bytes decide the format, so the extension need not be one Qt knows, such as .RLE.
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  LogoPicture logo;
  logo.picture = print::pictureFromImage(image);
  logo.widthTwips = twips(image.width(), image.dotsPerMeterX());
  logo.heightTwips = twips(image.height(), image.dotsPerMeterY());
  return logo;
}

std::optional<LogoPicture> configuredLogo(const std::string& layoutFile, const std::string& folder,
                                          const std::string& file) {
  // PLAIN counts anywhere in the layout's name, in either letter case.
  if (trimText(file).empty() || upperText(layoutFile).find("PLAIN") == std::string::npos) return std::nullopt;
  return loadLogo(VALIDPATH(rtrimText(folder)) + rtrimText(file));
}

}  // namespace brisko::receivables
