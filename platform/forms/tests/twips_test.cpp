/*
 * Checks the conversion between twips, 1440 to the inch, and pixels at a given dpi, and then that
 * a box and a form placed in twips report sizes that agree to the pixel.
 */
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/forms/twips.h"

namespace brisko::forms {
namespace {

TEST(Twips, ConvertAtTheScreensDpi) {
  struct Case {
    int twips;
    double dpi;
    int pixels;
  };
  // Results go to the nearest pixel. At 96 dpi a pixel is 15 twips, so 7 twips (0.47) give 0 and 8
  // (0.53) give 1.
  const Case cases[] = {
      {1440, 96, 96}, {15, 96, 1},   {7, 96, 0},      {8, 96, 1},
      {1440, 120, 120}, {9600, 96, 640}, {9600, 144, 960}, {-150, 96, -10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  }
  EXPECT_EQ(pixelsToTwips(640, 96), 9600);
  EXPECT_EQ(pixelsToTwips(120, 120), 1440);
}

TEST(Twips, ControlsAreplacedInTwips) {
  Form form("TrnFrm");
  TextBox box(&form, "DateTxt");
  box.Move(120, 2040, 2655, 360);
  const double dpi = dpiX(box.hWnd());
  EXPECT_EQ(box.hWnd()->x(), twipsToPixels(120, dpi));
  EXPECT_EQ(box.hWnd()->width(), twipsToPixels(2655, dpi));
  // Read back in whole pixels, as the form run time did.
  EXPECT_EQ(box.Left(), pixelsToTwips(twipsToPixels(120, dpi), dpi));
  EXPECT_EQ(box.Height(), pixelsToTwips(twipsToPixels(360, dpi), dpi));
  // 1440 / dpi is one pixel in twips, the most that rounding to whole pixels may cost here.
  EXPECT_NEAR(box.Width(), 2655, 1440 / dpi);

  form.Move(0, 0, 3960, 2700);
  EXPECT_NEAR(form.ScaleWidth(), 3960, 1440 / dpi);
}

}  // namespace
}  // namespace brisko::forms
