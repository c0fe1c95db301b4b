/*
 * Splits a one-line address by position, without a list of states. Both parsers drop the dots
 * first, take a comma as the boundary when there is one, and otherwise work back from the first
 * digit. An empty result becomes "?".
 */
#include "labels/address_parse.h"

#include <algorithm>
#include <cctype>

#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko {

namespace {

std::string withoutDots(std::string_view line) {
  std::string t;
  for (char c : line) {
    if (c != '.') t += c;
  }
  return trimText(t);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 1-based position of the first digit, 0 when there is none.
std::size_t firstDigit(const std::string& t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isDigit(t[i])) return i + 1;
  }
  return 0;
}

std::string orQuestionMark(const std::string& text) {
  std::string t = trimText(text);
  return t.empty() ? std::string("?") : upperText(t);
}

}  // namespace

std::string ParseCity(std::string_view line) {
  const std::string t = withoutDots(line);
  std::string city;
  if (std::size_t comma = t.find(','); comma != std::string::npos) {
    city = t.substr(0, comma);
  } else {
    const std::size_t d = firstDigit(t);
    if (d > 4) {
      // Stopping at d - 3 leaves out the blank before the ZIP, so the last blank counted is the
      // one ahead of a two-letter state. "St Paul MN 55101" has d = 12; its first 9 characters
      // hold 2 blanks, and cutting at the second gives "St Paul".
      const std::size_t blanks = static_cast<std::size_t>(std::count(t.begin(), t.begin() + (d - 3), ' '));
      std::size_t seen = 0;
      for (std::size_t i = 0; i < t.size() && blanks > 0; ++i) {
        if (t[i] == ' ' && ++seen == blanks) {
          city = t.substr(0, i);
          break;
        }
      }
    }
  }
  return orQuestionMark(city);
}

std::string ParseState(std::string_view line) {
  std::string t = withoutDots(line);
  if (t.empty()) return "?";
  const std::size_t d = firstDigit(t);
  const auto digits = std::count_if(t.begin(), t.end(), isDigit);
  std::size_t keep = 0;
  // Five or more digits keep all text before the first one; fewer drop one more character. With no
  // digit, keep stays 0 and the state is "?".
  if (d > 0) keep = digits > 4 ? d - 1 : (d >= 2 ? d - 2 : 0);
  t = rtrimText(t.substr(0, keep));
  std::string state;
  if (std::size_t comma = t.find(','); comma != std::string::npos) {
    state = t.substr(comma + 1);
  } else if (t.size() >= 3 && t[t.size() - 3] == ' ') {
    state = t.substr(t.size() - 2);
  } else {
    // The last blank from the second-to-last character down to the second.
    for (std::size_t i = t.size() >= 2 ? t.size() - 2 : 0; i >= 1 && i < t.size(); --i) {
      // Reached when no two-letter state ends the text: "Boston Mass" breaks at index 6 and gives
      // "Mass".
      if (t[i] == ' ') {
        state = ltrimText(t.substr(i));
        break;
      }
    }
  }
  return orQuestionMark(state);
}

}  // namespace brisko
