// How the list controls search and how the lookup text boxes walk a list: the
// pure part of the list routines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brisko::lists {

// Case-insensitive over Windows-1252, accented letters included.
bool equalsNoCase(std::string_view a, std::string_view b);
bool beginsWithNoCase(std::string_view item, std::string_view prefix);

// The first item equal to / beginning with the text, -1 when none. Every item
// begins with the empty text.
int findExact(const std::vector<std::string>& items, std::string_view text);
int findFirst(const std::vector<std::string>& items, std::string_view text);

// The item a navigation key moves to from the selected item (-1 none) of a list
// of `count`: Page Up/Down six items, End, Home, Up and Down one. nullopt when the
// key moves nowhere.
std::optional<int> dirKeyIndex(int keyCode, int selected, int count);

// The first `width` characters of an item without trailing blanks: the code part
// of "1030 Cash".
std::string itemHead(std::string_view item, int width);

}  // namespace brisko::lists
