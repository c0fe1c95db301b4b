#include <gtest/gtest.h>

#include "platform/print/font_faces.h"

namespace brisko::print {
namespace {

TEST(FontFaces, StandInsKeepTheirNamesBothWays) {
  struct Case {
    const char* listed;
    const char* drawn;
  };
  const Case cases[] = {{"Arial", "Liberation Sans"},
                        {"Courier New", "Liberation Mono"},
                        {"Times New Roman", "Liberation Serif"},
                        {"DejaVu Sans", "DejaVu Sans"}};
  for (const Case& c : cases) {
    EXPECT_EQ(drawingFace(c.listed), c.drawn);
    EXPECT_EQ(listedFace(c.drawn), c.listed);
  }
  EXPECT_EQ(drawingFace("courier new"), "Liberation Mono");
}

TEST(FontFaces, SymbolCodesDrawTheCharactersTheyMean) {
  struct Case {
    const char* symbol;
    const char* utf8;
  };
  const Case cases[] = {{"\xAF", "\u2193"}, {"\xAC", "\u2190"}, {"\xAB\xAD\xAE", "\u2194\u2191\u2192"},
                        {"\xDB\xDF", "\u21D4\u21D3"}, {"A1 \xBD", "A1 \u00BD"}};
  for (const Case& c : cases) EXPECT_EQ(symbolToUtf8(c.symbol), c.utf8) << c.symbol;
  EXPECT_TRUE(isSymbolFace("SYMBOL"));
  EXPECT_FALSE(isSymbolFace("Symbola"));
}

}  // namespace
}  // namespace brisko::print
