#include "shell/date_probe.h"

#include <array>

namespace brisko::shell {

namespace {

constexpr int kYear = 3344, kMonth = 10, kDay = 11;

std::string twoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string formatProbeDate(const std::string& pattern) {
  static const std::array<const char*, 12> kMonths = {
      "January", "February", "March", "April", "May", "June", "July",
      "August", "September", "October", "November", "December"};
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'') {
      const std::size_t close = pattern.find('\'', i + 1);
      if (close == i + 1) {
        out += '\'';  // '' is a quote
      } else {
        out += pattern.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      }
      i = close == std::string::npos ? pattern.size() : close + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    if (c == 'd') {
      if (run == 1) out += std::to_string(kDay);
      else if (run == 2) out += twoDigits(kDay);
      else out += run == 3 ? "Sun" : "Sunday";  // 11 October 3344 is a Sunday
    } else if (c == 'M') {
      if (run <= 2) out += run == 1 ? std::to_string(kMonth) : twoDigits(kMonth);
      else out += std::string(kMonths[kMonth - 1]).substr(0, run == 3 ? 3 : std::string::npos);
    } else if (c == 'y') {
      out += run >= 3 ? std::to_string(kYear) : twoDigits(kYear % 100);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

DatePatterns probeDatePatterns(const std::string& formattedProbe, const std::string& previousSep) {
  std::string text = formattedProbe.substr(0, 8);
  text.resize(8, ' ');
  DatePatterns p{text, previousSep, "DD MMMM, YYYY"};
  auto groups = [&p](const char* a, const char* b, const char* c) {
    p.dateFmt = std::string(a) + p.dateSep + b + p.dateSep + c;
  };
  switch (text[1]) {
    case '0':  // 10/11/3344: month first
      p.dateSep = text.substr(2, 1);
      groups("MM", "DD", "YY");
      p.longDateFmt = "MMMM DD, YYYY";
      break;
    case '1':  // 11.10.3344: day first
      p.dateSep = text.substr(2, 1);
      groups("DD", "MM", "YY");
      break;
    case '3':  // 3344-10-11
      p.dateSep = text.substr(4, 1);
      groups("YY", "MM", "DD");
      break;
    case '4':  // 44-10-11
      p.dateSep = text.substr(2, 1);
      groups("YY", "MM", "DD");
      break;
    default:
      break;
  }
  return p;
}

}  // namespace brisko::shell
