// Date fields as three parts (day, month, year in the pattern's order, joined by
// the separator) that the arrow keys select and step.
#pragma once

#include <string>
#include <string_view>

namespace brisko::entry {

// A key-press character for a date field: control keys, digits and the separator
// pass; a blank and letters are swallowed (keyAscii 0, result 1); any other
// character becomes the separator. Result 0 unless swallowed.
int badDateChar(int& keyAscii, char separator);

struct DateSelection {
  bool acted = false;  // false: the text is no date of three parts; change nothing
  int part = 0;        // 1..3
  std::string text;
  int selStart = 0;
  int selLength = 0;
};

// Left (37) selects the part before `part`, any other key the one after it.
DateSelection chgDate(int keyCode, std::string_view text, int part, char separator);

// End, Home, Up (38, one less) and Down (40, one more) on the selected part:
// days within the month of the text, months 1..12, two-digit years 00..99, each
// wrapping round. `pattern` gives the order of the parts ("MM/DD/YY": month,
// day, year). Acts only with one or two characters selected.
DateSelection scrollDate(int keyCode, std::string_view text, int selStart, int selLength, int part,
                         std::string_view pattern, char separator);

}  // namespace brisko::entry
