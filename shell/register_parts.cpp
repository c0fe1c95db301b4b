/*
 * Supplies the pieces register screens share: building the grid of labels and its entry boxes,
 * moving the scroll bar without setting off its handler, and handling keys. While browsing, keys
 * go through registerBrowseKeyDown to the screen's own commands; while editing,
 * registerBoxKeyPress moves between boxes and the date routines work on one part of a date,
 * remembered in the shared DatePart.
 */
#include "shell/register_parts.h"

#include <cctype>

#include "library/entry/entry_keys.h"
#include "platform/forms/key_codes.h"
#include "shell/entry_grid.h"
#include "shell/entry_helpers.h"
#include "shell/open_screen.h"
#include "shell/register_keys.h"
#include "shell/screen_scale.h"
#include "shell/screens.h"
#include "shell/shell_globals.h"

namespace brisko::shell {

// Columns count from 1, so entry 0 of the column arrays is not used here. A cell's number is row *
// 10 + column: row 2, column 3 is 23. Beyond ten columns the numbers would collide, as row 0's
// column 11 and row 1's column 1 are both 11. maxLength needs count + 2 entries, one for each box.
void buildRegisterRows(const RegisterColumns& columns, forms::ControlArray<forms::Label>& rows,
                       forms::ControlArray<forms::TextBox>& boxes, std::span<const int> maxLength,
                       forms::Label& cursorFrame, int frameLeft, int frameWidth) {
  const int count = static_cast<int>(columns.left.size()) - 1;
  for (int r = 0; r < kGridRows; ++r) {
    for (int k = 1; k <= count; ++k) {
      forms::Label& cell = rows.Load(r * 10 + k);
      cell.SetUseMnemonic(false);
      cell.Move(columns.left[k], columns.gridTop + r * columns.rowHeight, columns.width[k], columns.rowHeight - 30);
      if (k == columns.rightAligned) cell.SetAlignment(forms::Label::vbRightJustify);
    }
  }
  cursorFrame.SetBorderStyle(1);
  cursorFrame.SetBackStyle(0);
  cursorFrame.Move(frameLeft, columns.gridTop + kCursorRow * columns.rowHeight - 30, frameWidth,
                   columns.rowHeight + 10);
  // Boxes 0 and count + 1 are parked off the left edge yet stay visible, because a hidden box
  // cannot take the focus. They stand before and after the column boxes in the tab order; with
  // five columns they are 0 and 6.
  for (int i = 0; i <= count + 1; ++i) {
    forms::TextBox& box = boxes.Load(i);
    box.SetTabIndex(i);
    box.SetMaxLength(maxLength[static_cast<std::size_t>(i)]);
    box.SetVisible(i == 0 || i == count + 1);
  }
  boxes(0).Move(-2000, 0, 300, 285);
  boxes(count + 1).Move(-2000, 300, 300, 285);
  if (columns.rightAligned > 0) boxes(columns.rightAligned).SetAlignment(forms::TextBox::vbRightJustify);
}

// The flag is up only while the value changes, for the bar's change handler to test. It ends false
// whatever it was before, so a caller cannot hold it raised across this call.
void setScrollQuietly(forms::VScrollBar& bar, bool& suppress, std::int32_t value) {
  if (bar.Value() == value || value <= 0) return;
  suppress = true;
  bar.SetValue(value);
  suppress = false;
}

void setScrollMaxQuietly(forms::VScrollBar& bar, bool& suppress, std::int32_t max) {
  suppress = true;
  bar.SetMin(1);
  bar.SetMax(max);
  suppress = false;
}

// The margin is added on both sides, keeping the box centred on its cell: with a scaled margin of
// 30, a cell at 1000 of width 900 gets a box at 970 of width 960.
void placeBoxOverCell(forms::Form& form, forms::TextBox& box, const forms::Label& cell, int margin, int rise) {
  box.SetFontSize(cell.FontSize());
  const int side = ScaledTwips(form, margin);
  box.Move(cell.Left() - side, cell.Top() - ScaledTwips(form, rise), cell.Width() + 2 * side,
           ScaledTwips(form, 285));
  box.SetVisible(true);
}

// Finds the day by its place in DateFmt. With "mm/dd/yyyy" and "03/15/2005", p is 3, the digit
// after it makes the selection "15", and DatePart becomes 2, the middle part.
void selectDayPart(forms::TextBox& box) {
  ShellGlobals& g = shellGlobals();
  std::size_t p = g.DateFmt.find_first_of("Dd");
  if (p == std::string::npos) p = 0;
  const std::string text = box.Text();
  const bool two = p + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[p + 1]));
  box.SetSelStart(static_cast<int>(p));
  box.SetSelLength(two ? 2 : 1);
  g.DatePart = static_cast<std::int16_t>(p < 3 ? 1 : p < 6 ? 2 : 3);
}

void dateBoxKeyDown(forms::TextBox& box, int& keyCode) {
  using namespace forms;
  ShellGlobals& g = shellGlobals();
  std::string text = box.Text();
  int part = g.DatePart;
  if (keyCode == VK_END || keyCode == VK_HOME || keyCode == VK_UP || keyCode == VK_DOWN) {
    SCROLLDATE(keyCode, box.hWnd(), text, part);
  } else if (keyCode == VK_LEFT || keyCode == VK_RIGHT) {
    CHGDATE(keyCode, box.hWnd(), text, part);
  }
  g.DatePart = static_cast<std::int16_t>(part);
}

bool isListKey(int keyCode) {
  using namespace forms;
  return keyCode == VK_PRIOR || keyCode == VK_NEXT || keyCode == VK_END || keyCode == VK_HOME || keyCode == VK_UP ||
         keyCode == VK_DOWN;
}

// Acts only when the active control is named "Text". The key is cleared before the move so that it
// is not also typed into a box; without plusMovesOn a "+" stays an ordinary character.
void registerBoxKeyPress(forms::Form& form, int& keyAscii, bool plusMovesOn) {
  forms::Control* active = form.ActiveControl();
  if (!active || active->Name() != "Text") return;
  if (keyAscii == 13 || (keyAscii == '+' && plusMovesOn)) {
    keyAscii = 0;
    SendNavKey("TAB");
  } else if (keyAscii == 27) {
    keyAscii = 0;
    SendNavKey("SHIFTTAB");
  }
}

// True means the key was used and keyCode is already 0; on false, keyCode is unchanged and the
// caller may go on with it.
bool registerBrowseKeyDown(int& keyCode, const RegisterCommands& commands) {
  switch (registerBrowseKey(keyCode)) {
    case RegisterKey::Leave:
      ShowScreen(backgroundScreen());
      return true;
    case RegisterKey::Insert:
      commands.insert();
      return true;
    case RegisterKey::Delete:
      commands.remove();
      return true;
    case RegisterKey::Add:
      commands.add();
      return true;
    case RegisterKey::None:
      break;
  }
  return false;
}

}  // namespace brisko::shell
