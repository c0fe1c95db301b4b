// The numbered button sets of the suite's message box and where their buttons stand, in dialog
// units. Button 1 of a set gives 1, button 2 gives 0, button 3 gives 2, wherever they stand.
#pragma once

#include <QString>
#include <vector>

namespace brisko::dialogs {

inline constexpr int kBoxWidth = 220;
inline constexpr int kButtonHeight = 16;
inline constexpr int kNoticeSet = 4;  // the modeless box

struct PlacedButton {
  int number = 1;        // 1 to 3
  QString caption;
  int left = 0;          // dialog units from the box's left
  int fromBottom = 26;   // the top is h - fromBottom
  int width = 60;
};

struct ButtonSet {
  std::vector<PlacedButton> buttons;  // in their order of number
  bool modeless = false;
  int closeResult = 0;  // what closing the box with its close command gives
};

// The set's buttons; a number outside the table gives a box without buttons, ended by closing.
// `orderHost` ends the caption of set 18's order button ("&Order Now from " + host).
ButtonSet buttonSet(int set, const QString& orderHost = QString());

// The result a button number gives: 1 -> 1, 2 -> 0, 3 -> 2.
int buttonResult(int number);

// Box height in dialog units by the size argument: 1 -> 177, 2 -> 75, 3 -> 100, else 65.
int boxHeight(int size);

// The default button: focusButton, 2 when it is 0; one-button sets always use their button.
int defaultButtonNumber(const ButtonSet& buttons, int focusButton);

}  // namespace brisko::dialogs
