#include "library/entry/next_number.h"

#include <algorithm>

std::string INCNUMSTR(std::string& text) {
  // Worked on the digits themselves so that long numbers do not overflow.
  const auto end = std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
  std::string number(text.begin(), end);
  const auto significant = number.find_first_not_of('0');
  number = significant == std::string::npos ? "0" : number.substr(significant);
  int i = static_cast<int>(number.size()) - 1;
  for (; i >= 0 && number[i] == '9'; --i) number[i] = '0';
  if (i < 0) {
    number.insert(number.begin(), '1');
  } else {
    ++number[i];
  }
  const auto width = text.find_last_not_of(' ') + 1;  // 0 for an all-blank text
  if (!text.empty() && text[0] == '0' && number.size() < width) {
    number.insert(0, width - number.size(), '0');
  }
  return number;
}
