// Items of a list window: a QListWidget or a QComboBox. Each item carries a 32-bit
// ItemData. The ListBox and ComboBox controls and the library's list routines
// share these so that both see the same items.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace brisko::forms {

bool isListWindow(const QWidget* window);
bool isComboWindow(const QWidget* window);

int listCount(const QWidget* window);
// "" outside 0..count-1.
std::string listItem(const QWidget* window, int index);
// At `index`, or (index -1) at the end or, in a sorted list, in its place
// (case-insensitive). Returns the new item's index.
int addListItem(QWidget* window, std::string_view text, int index = -1);
// std::out_of_range outside 0..count-1.
void removeListItem(QWidget* window, int index);
void clearList(QWidget* window);
void setSortedList(QWidget* window, bool sorted);
bool isSortedList(const QWidget* window);

// std::out_of_range outside 0..count-1.
std::int32_t itemData(const QWidget* window, int index);
void setItemData(QWidget* window, int index, std::int32_t value);

// The current item, -1 when none. Setting it selects that item (in a multiple
// selection list it moves the focus item and selects it too).
int listIndex(const QWidget* window);
void setListIndex(QWidget* window, int index);

// Selection of a multiple-selection list; a single-selection list answers for its
// current item. std::out_of_range outside 0..count-1.
bool isItemSelected(const QWidget* window, int index);
void setItemSelected(QWidget* window, int index, bool selected);

// The first item in view; setting it scrolls that item to the top.
int topIndex(const QWidget* window);
void setTopIndex(QWidget* window, int index);

// Height of an item in pixels.
int listItemHeight(const QWidget* window, int index);
// Tab stops of a list box in dialog units (a quarter of the font's average
// character width): one value repeats, two are the two stops.
void setListTabStops(QWidget* window, int first, int second);
// The width in pixels over which a list box scrolls sideways.
void setListHorizontalExtent(QWidget* window, int pixels);

}  // namespace brisko::forms
