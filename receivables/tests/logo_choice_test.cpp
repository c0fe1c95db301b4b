// What the logo screen lists, says and keeps, and a logo's printed size.
#include "receivables/logo_choice.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>

#include "platform/testing/temp_folder.h"
#include "receivables/logo_picture.h"

namespace brisko::receivables {
namespace {

// Checks the logo choice from three sides: the size text with its limit, the folder and file that
// are stored, and the picture files found and measured in a temporary folder. Sizes are in twips,
// 1440 to the inch. The picture test writes real images at known resolutions, so the printed size
// can be worked out by hand.
TEST(LogoChoice, SizesInInchesAndTheLargestPrintable) {
  const struct {
    std::int32_t w, h;
    const char* text;
    bool tooLarge;
  } cases[] = {
      {7200, 2160, "5.0 inches wide X 1.5 inches high", true},
      {2160, 1080, "1.5 inches wide X 0.75 inches high", false},
      {5760, 1800, "4.0 inches wide X 1.25 inches high", false},
      {5761, 100, "4.0 inches wide X 0.07 inches high", true},
      {1440, 1801, "1.0 inches wide X 1.25 inches high", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(logoSizeText(c.w, c.h), c.text);
    EXPECT_EQ(logoTooLarge(c.w, c.h), c.tooLarge);
  }
}

TEST(LogoChoice, FoldersOfSeventyCharactersAtMost) {
  // The slash and 69 letters make exactly 70 characters. A closing slash is dropped before the
  // length is judged, so 71 characters with it still pass.
  const std::string seventy = "/" + std::string(69, 'a');
  EXPECT_EQ(storedLogoChoice(seventy + "/", "LOGO.BMP")->folder, seventy);
  EXPECT_EQ(storedLogoChoice(seventy, "LOGO.BMP")->file, "LOGO.BMP");
  EXPECT_FALSE(storedLogoChoice(seventy + "b", "LOGO.BMP"));
  // A folder that is too long is refused even when no file is chosen.
  EXPECT_FALSE(storedLogoChoice(seventy + "b", ""));
  // No file: no logo, and no folder either.
  EXPECT_EQ(storedLogoChoice("/pictures", "")->folder, "");
}

TEST(LogoChoice, PictureFilesInAnyLetterCaseAndTheirPrintedSize) {
  brisko::testing::TempFolder dir;
  QImage image(192, 48, QImage::Format_RGB32);
  image.fill(Qt::blue);
  image.setDotsPerMeterX(3780);  // 96 per inch
  image.setDotsPerMeterY(3780);
  ASSERT_TRUE(image.save(QString::fromStdString(dir.file("Logo.Bmp")), "BMP"));
  image.setDotsPerMeterX(7559);  // 192 per inch
  image.setDotsPerMeterY(7559);
  ASSERT_TRUE(image.save(QString::fromStdString(dir.file("fine.jpg")), "JPG"));
  // Empty files are enough here, because the listing goes by the ending of the name and not by the
  // content.
  for (const char* other : {"x.RLE", "y.GIF", "notes.txt", "pic.png"}) dir.write(other, "");
  EXPECT_EQ(logoFiles(dir.path()), (std::vector<std::string>{"Logo.Bmp", "fine.jpg", "x.RLE", "y.GIF"}));
  const std::optional<LogoPicture> logo = loadLogo(dir.file("Logo.Bmp"));
  ASSERT_TRUE(logo);
  // 192 pixels at 96 per inch are 2 inches, or 2880 twips; 48 pixels are half an inch, or 720.
  EXPECT_EQ(logo->widthTwips, 2880);
  EXPECT_EQ(logo->heightTwips, 720);
  // The same 192 pixels at 192 per inch print half as wide, at 1440 twips.
  EXPECT_EQ(loadLogo(dir.file("fine.jpg"))->widthTwips, 1440);
  // The empty file was listed above by its ending, but it holds no picture to load.
  EXPECT_FALSE(loadLogo(dir.file("x.RLE")));
  // Only a plain-paper layout prints one.
  EXPECT_TRUE(configuredLogo("/opt/PLAININV.KVI", dir.path(), "Logo.Bmp"));
  EXPECT_FALSE(configuredLogo("/opt/9060.KVI", dir.path(), "Logo.Bmp"));
  // A file name of blanks counts as no logo.
  EXPECT_FALSE(configuredLogo("/opt/plaininv.kvi", dir.path(), " "));
}

}  // namespace
}  // namespace brisko::receivables
