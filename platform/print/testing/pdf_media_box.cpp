/*
 * Reads the paper size by searching the file's raw bytes for the first /MediaBox array, without
 * following the PDF's structure.
 */
#include "platform/print/testing/pdf_media_box.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace brisko::print::testing {

MediaBox pdfMediaBox(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = bytes.find("/MediaBox");
  if (at == std::string::npos) return {};
  const std::size_t open = bytes.find('[', at);
  const std::size_t close = bytes.find(']', open);
  if (open == std::string::npos || close == std::string::npos) return {};
  std::istringstream box(bytes.substr(open + 1, close - open - 1));
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!(box >> left >> bottom >> right >> top)) return {};
  // The array holds two opposite corners, so the size is their difference: [10 10 622 802] gives
  // 612 x 792.
  return {right - left, top - bottom};
}

}  // namespace brisko::print::testing
