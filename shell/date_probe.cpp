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

namespace {

// Separators the date boxes read back; a blank, a letter or a digit would make the texts
// unreadable.
bool usableSeparator(char c) { return c == '/' || c == '-' || c == '.'; }

// Whether the probe's text begins with `expected`, each "|" standing for the separator found
// at `sepAt`.
bool groupsMatch(const std::string& text, std::size_t sepAt, const std::string& expected) {
  const char sep = text[sepAt];
  if (!usableSeparator(sep)) return false;
  std::string want = expected;
  for (char& c : want) {
    if (c == '|') c = sep;
  }
  return text.compare(0, want.size(), want) == 0;
}

}  // namespace

DatePatterns probeDatePatterns(const std::string& formattedProbe) {
  std::string text = formattedProbe.substr(0, 8);
  text.resize(8, ' ');
  // Month first with "/" whenever the system's short date gives no numeric order with a
  // usable separator: the C and POSIX locales write "11 Oct 3344".
  DatePatterns p{"MM/DD/YY", "/", "MMMM DD, YYYY"};
  auto take = [&p, &text](std::size_t sepAt, const char* a, const char* b, const char* c, bool monthFirst) {
    p.dateSep = text.substr(sepAt, 1);
    p.dateFmt = std::string(a) + p.dateSep + b + p.dateSep + c;
    p.longDateFmt = monthFirst ? "MMMM DD, YYYY" : "DD MMMM, YYYY";
  };
  switch (text[1]) {
    case '0':  // 10/11/3344: month first
      if (groupsMatch(text, 2, "10|11|")) take(2, "MM", "DD", "YY", true);
      break;
    case '1':  // 11.10.3344: day first
      if (groupsMatch(text, 2, "11|10|")) take(2, "DD", "MM", "YY", false);
      break;
    case '3':  // 3344-10-11
      if (groupsMatch(text, 4, "3344|10|")) take(4, "YY", "MM", "DD", false);
      break;
    case '4':  // 44-10-11
      if (groupsMatch(text, 2, "44|10|")) take(2, "YY", "MM", "DD", false);
      break;
    default:
      break;
  }
  return p;
}

}  // namespace brisko::shell
