/*
 * Computes the new text and caret of an amount field for one key, changing nothing but the
 * caller's state. The key becomes a character or is left alone; the character is then merged with
 * the field by plain insertion or by calc mode, a minus is moved to the front, and the outcome is
 * checked for marks, places and limit. A result that fails the check beeps and is not written,
 * though the key still counts as taken.
 */
#include "library/entry/num_input.h"

#include <algorithm>
#include <cmath>

#include "runtime/val.h"

namespace brisko::entry {
namespace {

constexpr int kClearKey = 12;
constexpr int kNumLockKey = 144;

char characterOf(int keyCode, int decimals) {
  if (keyCode >= '0' && keyCode <= '9') return static_cast<char>(keyCode);
  if (keyCode >= 96 && keyCode <= 105) return static_cast<char>('0' + keyCode - 96);
  if (keyCode == 109 || keyCode == 189) return '-';
  if (keyCode == 110 || keyCode == 190) return '.';
  if (keyCode == 186 && decimals == 999) return ':';
  return 0;
}

std::string withoutPoints(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '.') out += c;
  }
  return out;
}

// Leading zeros go: the digits are shifted in with two implied decimals.
std::string withoutLeadingZeros(const std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

// Text without the mark fits; with decimals 0 a mark is refused even with nothing after it.
bool placesFit(const std::string& text, char mark, int decimals) {
  const auto at = text.find(mark);
  if (at == std::string::npos) return true;
  return decimals != 0 && static_cast<int>(text.size() - at - 1) <= decimals;
}

}  // namespace

NumKeyResult numInputKey(std::string_view fieldText, int selStart, int selLength, int keyCode,
                         int decimals, float maxValue, int calcMode, int& state) {
  NumKeyResult result;
  if (decimals != 2 && decimals != 999) calcMode = 0;
  // The character is worked out before 999 is turned into 2, because the colon depends on the 999.
  const char typed = characterOf(keyCode, decimals);
  if (decimals == 999) decimals = 2;
  if (typed == 0) {
    result.numLockOff = keyCode == kClearKey;
    result.beep = keyCode == kNumLockKey;
    return result;
  }
  result.taken = true;

  const std::string text(fieldText.substr(0, 19));
  const int size = static_cast<int>(text.size());
  const int s = std::clamp(selStart, 0, size);
  const int e = std::clamp(s + std::max(selLength, 0), s, size);
  const std::string before = text.substr(0, s);
  const std::string selected = text.substr(s, e - s);
  const std::string after = text.substr(e);

  std::string out;
  int caret = s + 1;
  if (calcMode == 0) {
    out = before + typed + after;
  } else {
    if (typed == '.') {
      if (state != 2) state = 1;
    } else if (text.empty() || (s == 0 && e == size) || selected.find('.') != std::string::npos) {
      state = 0;
    }
    if (state == 0) {
      // Typing 4 at the end of 1.23 gives the digits 1234 and so 12.34.
      const std::string digits = withoutLeadingZeros(withoutPoints(before + typed + after));
      if (digits.size() <= 1) {
        // 5 becomes .05; a lone 0 stands for .00 rather than for nothing.
        out = ".0" + (digits.empty() ? std::string("0") : digits);
        caret = static_cast<int>(out.size());
      } else {
        out = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
      }
    } else if (state == 1) {
      // A point makes the digits so far a whole number: 12.34 with the caret at its end becomes
      // 1234 and a point, and the next digits are typed after it.
      const std::string head = withoutPoints(before);
      out = head + "." + withoutPoints(after);
      caret = static_cast<int>(head.size()) + 1;
      state = 2;
    } else {
      out = before + typed + after;
    }
  }

  // A minus anywhere makes the amount negative and ends the entry.
  const auto minuses = std::count(out.begin(), out.end(), '-');
  if (minuses >= 2) {
    out = text;
    result.focusNext = true;
  } else if (minuses == 1 && out.front() != '-') {
    // The sign goes before the old text and not before out, which calc mode may already have
    // regrouped around the typed minus.
    out = "-" + text;
    result.focusNext = true;
  }

  const auto marks = std::count(out.begin(), out.end(), '.') + std::count(out.begin(), out.end(), ':');
  // Compared as the single-precision limit is held, so that 999.99 fits a limit of 999.99.
  const bool fits = marks <= 1 && placesFit(out, '.', decimals) && placesFit(out, ':', decimals) &&
                    static_cast<float>(std::fabs(val(out))) <= maxValue;
  if (!fits) {
    result.beep = true;
    result.focusNext = false;
    return result;
  }
  result.write = true;
  result.text = out;
  // Dropped zeros can leave the text shorter than the caret expects: 2 typed after .05 gives .52,
  // and the caret goes from 4 to 3.
  result.caret = std::clamp(caret, 0, static_cast<int>(out.size()));
  return result;
}

}  // namespace brisko::entry
