/*
 * Works out what a key does to a date held as text, without touching a window. badDateChar filters
 * typed characters, chgDate moves the selection to a neighbouring part and scrollDate changes the
 * number in the selected part. The last two need exactly two separators; otherwise they return a
 * default DateSelection with acted false, and the caller is to change nothing. No state is kept
 * between calls, so the caller passes the current part in.
 */
#include "library/entry/date_keys.h"

#include <algorithm>

#include "runtime/val.h"

namespace brisko::entry {
namespace {

constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kDown = 40;

enum class Kind { Day, Month, Year };

bool hasThreeParts(std::string_view text, char separator) {
  return std::count(text.begin(), text.end(), separator) == 2;
}

// Leap years go by four alone, so year 00 has 29 days in February. A month outside 1 to 12 gets
// 31.
int daysIn(int month, int year) {
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  if (month == 2) return year % 4 == 0 ? 29 : 28;
  return 31;
}

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

int badDateChar(int& keyAscii, char separator) {
  const int key = keyAscii;
  const bool passes = key == 0 || key == 8 || key == 9 || key == 13 || key == 27 ||
                      key == static_cast<unsigned char>(separator) || (key >= '0' && key <= '9');
  if (passes) return 0;
  if (key == ' ' || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z')) {
    keyAscii = 0;
    return 1;
  }
  keyAscii = static_cast<unsigned char>(separator);
  return 0;
}

DateSelection chgDate(int keyCode, std::string_view text, int part, char separator) {
  DateSelection result;
  if (!hasThreeParts(text, separator)) return result;
  if (keyCode == kLeft) {
    if (part > 1) --part;
  } else if (part < 3) {
    ++part;
  }
  result.acted = true;
  result.part = std::clamp(part, 1, 3);
  result.text = std::string(text);
  // For 02/28/05 the separators are at 2 and 5, so part 2 starts at 3 and is 5 - 2 - 1 = 2 long.
  const auto p1 = text.find(separator);
  const auto p2 = text.find(separator, p1 + 1);
  const int size = static_cast<int>(text.size());
  switch (result.part) {
    case 1:
      result.selStart = 0;
      result.selLength = static_cast<int>(p1);
      break;
    case 2:
      result.selStart = static_cast<int>(p1) + 1;
      result.selLength = static_cast<int>(p2 - p1) - 1;
      break;
    default:
      result.selStart = static_cast<int>(p2) + 1;
      result.selLength = std::min(2, size - result.selStart);
      break;
  }
  return result;
}

DateSelection scrollDate(int keyCode, std::string_view text, int selStart, int selLength, int part,
                         std::string_view pattern, char separator) {
  DateSelection result;
  if (keyCode != kEnd && keyCode != kHome && keyCode != kUp && keyCode != kDown) return result;
  if (!hasThreeParts(text, separator) || selLength < 1 || selLength > 2) return result;
  const int size = static_cast<int>(text.size());
  // substr throws when its start lies past the end, so a selection outside the text is turned away
  // here.
  if (selStart < 0 || selStart + selLength > size) return result;

  // The place of the D settles the order: 3 in MM/DD/YY means month first, 6 in YY/MM/DD year
  // first, and any other place, or no D, day first.
  const auto d = pattern.find_first_of("Dd");
  const bool monthFirst = d == 3;
  const bool yearFirst = d == 6;
  Kind kinds[3] = {Kind::Day, Kind::Month, Kind::Year};
  if (monthFirst) {
    kinds[0] = Kind::Month;
    kinds[1] = Kind::Day;
  } else if (yearFirst) {
    kinds[0] = Kind::Year;
    kinds[2] = Kind::Day;
  }
  part = std::clamp(part, 1, 3);
  const Kind kind = kinds[part - 1];

  const auto p1 = text.find(separator);
  const auto p2 = text.find(separator, p1 + 1);
  const std::string_view first = text.substr(0, p1);
  const std::string_view second = text.substr(p1 + 1, p2 - p1 - 1);
  const std::string_view last = text.substr(p2 + 1, 2);
  const int month = static_cast<int>(val(monthFirst ? first : second));
  const int year = static_cast<int>(val(yearFirst ? first : last));

  const int largest = kind == Kind::Month ? 12 : kind == Kind::Year ? 99 : daysIn(month, year);
  const int smallest = kind == Kind::Year ? 0 : 1;
  const int value = static_cast<int>(val(text.substr(selStart, selLength)));
  int next = value;
  switch (keyCode) {
    case kEnd: next = largest; break;
    case kHome: next = smallest; break;
    case kUp:
      // A value above the largest, such as day 31 after the month became 02, drops to the largest.
      // A year of 01 goes to 00, and 00 wraps to 99.
      if (value > 1 && value <= largest) {
        next = value - 1;
      } else {
        next = kind == Kind::Year && value == 1 ? 0 : largest;
      }
      break;
    default:
      next = value < largest ? value + 1 : smallest;
      break;
  }

  const std::string shown = twoDigits(next);
  result.acted = true;
  result.part = part;
  result.text = std::string(text.substr(0, selStart)) + shown +
                std::string(text.substr(selStart + selLength));
  result.selStart = selStart;
  // A one-digit part grows to two digits, so the length comes from the new text and not from
  // selLength.
  result.selLength = static_cast<int>(shown.size());
  return result;
}

}  // namespace brisko::entry
