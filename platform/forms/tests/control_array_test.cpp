/*
 * Checks arrays of controls on a form: naming and lookup by index, one handler serving every
 * element, and loading and unloading while the program runs. An array is either filled from a
 * range of indexes at construction or starts empty and grows through Load.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/text_box.h"

namespace brisko::forms {
namespace {

class ControlArrays : public ::testing::Test {
 protected:
  // Outlives the arrays, which are locals of the test bodies and so are destroyed before it.
  Form frm{"TrnFrm"};
};

TEST_F(ControlArrays, ElementsAreNamedByIndexAndFoundOnTheForm) {
  ControlArray<TextBox> Text(&frm, "Text", 0, 7);
  EXPECT_EQ(Text.Count(), 8);
  EXPECT_EQ(Text.LBound(), 0);
  EXPECT_EQ(Text.UBound(), 7);
  EXPECT_EQ(Text(3).hWnd()->objectName(), "Text(3)");
  EXPECT_EQ(Text(3).Name(), "Text");
  EXPECT_EQ(Text(3).Index(), 3);
  EXPECT_EQ(frm.FindControl("Text", 3), &Text(3));
  // The bare name finds nothing; an element is found only together with its index.
  EXPECT_EQ(frm.FindControl("Text"), nullptr);
}

TEST_F(ControlArrays, EventsCarryTheElementsIndex) {
  ControlArray<TextBox> AmountTxt(&frm, "AmountTxt", 1, 3);
  std::vector<int> changed;
  std::vector<std::pair<int, int>> pressed;
  AmountTxt.Change = [&](int index) { changed.push_back(index); };
  AmountTxt.KeyPress = [&](int index, int& keyAscii) {
    pressed.emplace_back(index, keyAscii);
    // The code comes by reference, and zero cancels the key, so element 3 stays empty and raises
    // no Change.
    keyAscii = 0;
  };
  AmountTxt(2).SetText("5");
  QTest::keyClick(AmountTxt(3).hWnd(), Qt::Key_7);
  EXPECT_EQ(changed, std::vector<int>{2});
  EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{3, '7'}}));
  EXPECT_EQ(AmountTxt(3).Text(), "") << "the array's handler swallowed the key";
}

TEST_F(ControlArrays, LoadAndUnloadAtRunTime) {
  ControlArray<Label> Row(&frm, "Row");
  std::vector<int> clicked;
  Row.Click = [&](int index) { clicked.push_back(index); };
  Row.Load(91).SetCaption("Rent");
  Row.Load(95);
  // Index 91 is taken, so the second Load throws; the caption check at the end shows the first
  // element still in place.
  EXPECT_THROW(Row.Load(91), std::invalid_argument);
  QTest::mouseClick(Row(95).hWnd(), Qt::LeftButton);
  EXPECT_EQ(clicked, std::vector<int>{95});

  Row.Unload(95);
  EXPECT_FALSE(Row.Exists(95));
  EXPECT_THROW(Row(95), std::out_of_range);
  EXPECT_EQ(frm.FindControl("Row", 95), nullptr);
  EXPECT_EQ(Row(91).Caption(), "Rent");
}

}  // namespace
}  // namespace brisko::forms
