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

}  // namespace
}  // namespace brisko::print
