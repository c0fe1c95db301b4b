#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QRawFont>

#include "platform/print/font_faces.h"
#include "platform/testing/temp_folder.h"
#include "runtime/cp1252.h"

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

// Each face the suite draws with comes out in the family named for it, from a package the
// suite installs, and that family holds every character drawn in the face, the Symbol arrows
// too: no other font of the machine stands in, for the face or for a character it lacks.
TEST(FontFaces, EachFaceIsDrawnWithItsNamedFamilyWhichHoldsEveryCharacter) {
  struct Case {
    const char* face;
    const char* family;
    const char* package;
  };
  const Case cases[] = {{"Arial", "Liberation Sans", "fonts-liberation"},
                        {"Courier New", "Liberation Mono", "fonts-liberation"},
                        {"Times New Roman", "Liberation Serif", "fonts-liberation"},
                        {"Symbol", "DejaVu Sans", "fonts-dejavu-core"}};
  std::string codes;  // every printable Windows-1252 code
  for (int code = 32; code <= 255; ++code) {
    if (code != 127 && code != 129 && code != 141 && code != 143 && code != 144 && code != 157) {
      codes += static_cast<char>(code);
    }
  }
  const std::string packages = testing::readFile(BRISKO_PACKAGE_LIST);
  for (const Case& c : cases) {
    EXPECT_NE(packages.find(std::string("\n") + c.package + "\n"), std::string::npos) << c.package;
    const std::string drawn = isSymbolFace(c.face) ? symbolToUtf8(codes) : cp1252ToUtf8(codes);
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(c.face) + (bold ? " bold" : ""));
      QFont font(QString::fromStdString(drawingFace(c.face)));
      font.setBold(bold);
      EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family);
      const QRawFont raw = QRawFont::fromFont(font);
      ASSERT_TRUE(raw.isValid());
      for (const QChar ch : QString::fromStdString(drawn)) {
        EXPECT_TRUE(raw.supportsCharacter(ch)) << "U+" << std::hex << static_cast<int>(ch.unicode());
      }
    }
  }
}

}  // namespace
}  // namespace brisko::print
