// For tests of printing to PDF: the paper a PDF file's first page was printed on.
#pragma once

#include <string>

namespace brisko::print::testing {

struct MediaBox {
  double width = 0;  // points, 72 an inch
  double height = 0;
};

// The first page's MediaBox; zero width and height when the file has none or cannot be read.
MediaBox pdfMediaBox(const std::string& path);

}  // namespace brisko::print::testing
