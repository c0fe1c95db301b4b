// What the register screens of payables and receivables share around the
// shell's EntryGrid: their rows of cells with the edit boxes and the cursor frame, the
// scroll bar set without its handler acting, a box placed over its cell, and the keys of
// the edit boxes and of the browse state.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/scroll_bar.h"
#include "platform/forms/text_box.h"

namespace brisko::shell {

// Columns 1..n of a grid: left and width of each (index 0 unused), the top of row 0, the
// row height, and the column whose cells are right-aligned (an amount).
struct RegisterColumns {
  std::span<const int> left;
  std::span<const int> width;
  int gridTop = 0;
  int rowHeight = 0;
  int rightAligned = 0;
};

// Loads the cells Row(r * 10 + k), the edit boxes Text(0..n + 1) with their lengths (boxes 0
// and n + 1 are the hidden focus catchers that end an edit backwards and forwards, the others
// hidden until used) and the cursor frame over row 9 from `frameLeft`, `frameWidth` wide.
void buildRegisterRows(const RegisterColumns& columns, forms::ControlArray<forms::Label>& rows,
                       forms::ControlArray<forms::TextBox>& boxes, std::span<const int> maxLength,
                       forms::Label& cursorFrame, int frameLeft, int frameWidth);

// Sets the scroll bar's value (when it changes and is above 0) or its range 1..max while
// `suppress` keeps the screen's Change handler from acting.
void setScrollQuietly(forms::VScrollBar& bar, bool& suppress, std::int32_t value);
void setScrollMaxQuietly(forms::VScrollBar& bar, bool& suppress, std::int32_t max);

// Shows `box` over `cell` at the cell's font size and the screen's scale: `margin` twips wider
// on each side and `rise` twips above the cell's top (the ledger's boxes sit flush, higher).
void placeBoxOverCell(forms::Form& form, forms::TextBox& box, const forms::Label& cell, int margin = 40,
                      int rise = 30);

// A date box taking the focus: its day part selected, the shared date-part number set to
// that part (1, 2 or 3).
void selectDayPart(forms::TextBox& box);
// End, Home, Up and Down scroll the date box's selected part, Left and Right select the part
// before or after it.
void dateBoxKeyDown(forms::TextBox& box, int& keyCode);
// PgUp, PgDn, End, Home, Up and Down: the keys a look-up box hands to its pick list.
bool isListKey(int keyCode);

// In an edit box Enter moves to the next box and Esc to the one before; "+" too moves on
// unless `plusMovesOn` is false (the screen handles it itself).
void registerBoxKeyPress(forms::Form& form, int& keyAscii, bool plusMovesOn = true);

// The scroll bar's keys while browsing: Esc shows the background screen, the others run the
// screen's commands. False for any other key, which a screen with keys of its own then takes.
struct RegisterCommands {
  std::function<void()> insert;
  std::function<void()> remove;
  std::function<void()> add;
};
bool registerBrowseKeyDown(int& keyCode, const RegisterCommands& commands);

}  // namespace brisko::shell
