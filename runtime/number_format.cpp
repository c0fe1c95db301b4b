/*
 * Turns numbers and money amounts into text by a picture. A finite value is first reduced to a
 * Decimal, a sign with significant digits and a decimal exponent, so that rounding, padding and
 * grouping work on characters and bring in no new binary error. formatDecimal picks the section by
 * sign and zero, and render then splits it into tokens, rounds its own copy of the value and fills
 * the placeholders. The locale's money text bypasses all this and uses the picture path as its
 * fallback.
 */
#include "runtime/number_format.h"

#include <locale.h>
#include <monetary.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace brisko {

namespace {

// |value| = 0.d1d2d3... x 10^point, digits without leading zeros; empty digits is zero.
struct Decimal {
  bool negative = false;
  std::string digits;
  // May be negative or larger than the digit count: 0.00125 is "125" with point -2, 1200 is "12"
  // with point 4.
  int point = 0;
};

// `significant` digits, as the run time turned the value to text before formatting it.
Decimal decimalOf(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value) && value != 0;
  if (value == 0) return d;
  char buf[64];
  // Scientific form has one digit before the point, hence significant - 1 after it. Rounding here
  // removes binary error: 1.005, stored slightly low, becomes the digits 1005 and prints as "1.01"
  // in "0.00".
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));  // "1.23450000000000e+03"
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  // The exponent counts from behind the first digit, point from before it, so e+03 gives 4.
  d.point = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

Decimal decimalOf(Currency value) {
  Decimal d;
  std::int64_t raw = value.raw();
  d.negative = raw < 0;
  // Zero has to leave here without digits: the trimming loop below has no length check and relies
  // on a nonzero digit to stop it.
  if (raw == 0) return d;
  // Negating the lowest raw value would overflow; its digits are known.
  d.digits = raw == INT64_MIN ? std::string("9223372036854775808")
                              : std::to_string(raw < 0 ? -raw : raw);
  // The raw value counts ten-thousandths. The point is set before trimming: raw 15000 gives point
  // 1, and the digits "15" then still mean 1.5.
  d.point = static_cast<int>(d.digits.size()) - 4;
  while (d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds half away from zero to `decimals` places.
void roundTo(Decimal& d, int decimals) {
  // Number of digits that survive. 2.675 to two places has point 1, so keep is 3; the digit after
  // "267" is 5 and the result is "268".
  int keep = d.point + decimals;
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return;
  // The value is below a tenth of the last place and cannot round up: 0.0004 to two places has
  // keep -1. With keep 0 the first digit still decides, so 0.005 becomes 0.01.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    // The carry ran off the left end, or no digit was kept: 9.996 to two places goes from "999" to
    // "000" to "1000" with point 2, which is 10.00.
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
  }
}

std::string integerDigits(const Decimal& d) {
  if (d.digits.empty() || d.point <= 0) return "";
  std::string out = d.digits.substr(0, static_cast<std::size_t>(d.point));
  out.resize(static_cast<std::size_t>(d.point), '0');
  return out;
}

std::string fractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    int index = d.point + i;  // position in digits
    bool inside = !d.digits.empty() && index >= 0 && index < static_cast<int>(d.digits.size());
    out += inside ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  return out;
}

std::string plainText(const Decimal& d) {
  std::string out = integerDigits(d);
  if (out.empty()) out = "0";
  int decimals = static_cast<int>(d.digits.size()) - d.point;
  if (decimals > 0) out += "." + fractionDigits(d, decimals);
  return d.negative && !d.digits.empty() ? "-" + out : out;
}

struct Token {
  enum Kind { Zero, Hash, Point, Literal } kind;
  char c;
  bool isPlaceholder() const { return kind == Zero || kind == Hash; }
};

struct Section {
  std::vector<Token> integerPart;   // before the decimal point
  std::vector<Token> fractionPart;  // after it
  bool hasPoint = false;
  bool grouping = false;
};

Section parseSection(std::string_view text) {
  std::vector<Token> tokens;
  bool hasPoint = false;
  for (char c : text) {
    if (c == '0') {
      tokens.push_back({Token::Zero, c});
    } else if (c == '#') {
      tokens.push_back({Token::Hash, c});
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
      tokens.push_back({Token::Point, c});
    } else {
      tokens.push_back({Token::Literal, c});
    }
  }
  Section s;
  s.hasPoint = hasPoint;
  bool afterPoint = false;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Point) {
      afterPoint = true;
      continue;
    }
    if (afterPoint) {
      s.fractionPart.push_back(t);
      continue;
    }
    // A comma counts as grouping when placeholders stand on both sides of it before the point, as
    // in "#,##0", and is then dropped from the tokens. Elsewhere, as in "0,.00", it is printed as
    // it stands, which is why this needs a second pass over the finished token list.
    if (t.kind == Token::Literal && t.c == ',') {
      bool before = false;
      bool after = false;
      for (std::size_t j = 0; j < i; ++j) before |= tokens[j].isPlaceholder();
      for (std::size_t j = i + 1; j < tokens.size() && tokens[j].kind != Token::Point; ++j)
        after |= tokens[j].isPlaceholder();
      if (before && after) {
        s.grouping = true;
        continue;
      }
    }
    s.integerPart.push_back(t);
  }
  return s;
}

int countPlaceholders(const std::vector<Token>& tokens) {
  int n = 0;
  for (const Token& t : tokens) n += t.isPlaceholder() ? 1 : 0;
  return n;
}

std::string render(Decimal d, std::string_view sectionText) {
  Section s = parseSection(sectionText);
  int fractionCount = countPlaceholders(s.fractionPart);
  int integerCount = countPlaceholders(s.integerPart);
  if (integerCount + fractionCount == 0) {
    std::string out;
    for (const Token& t : s.integerPart) out += t.c;
    if (s.hasPoint) out += '.';
    for (const Token& t : s.fractionPart) out += t.c;
    return out;
  }
  // The added placeholder follows any literals, so "$.00" shows 12.5 as "$12.50" and 0.5 as
  // "$.50".
  if (integerCount == 0) {
    // ".00": whole digits, if any, still print just before the point.
    s.integerPart.push_back({Token::Hash, '#'});
    integerCount = 1;
  }
  // A "%" anywhere in the section shows the value as a percentage: 0.124 in "00.00%" is "12.40%".
  if (sectionText.find('%') != std::string_view::npos && !d.digits.empty()) d.point += 2;
  // Rounding follows the percent shift, so 0.12345 in "0.00%" is "12.35%". It precedes reading the
  // whole digits because a carry can add one.
  roundTo(d, fractionCount);

  // Zero padding starts at the leftmost "0" placeholder.
  int minDigits = 0;
  int seen = 0;
  for (const Token& t : s.integerPart) {
    if (!t.isPlaceholder()) continue;
    if (t.kind == Token::Zero) {
      // That placeholder and all to its right must show a digit: "#,##0" needs one, "0##" needs
      // three.
      minDigits = integerCount - seen;
      break;
    }
    ++seen;
  }
  std::string digits = integerDigits(d);
  if (static_cast<int>(digits.size()) < minDigits)
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');

  // Built right to left, then reversed.
  std::string reversed;
  auto emitDigit = [&](int fromRight) {
    if (s.grouping && fromRight > 0 && fromRight % 3 == 0) reversed += ',';
    reversed += digits[digits.size() - 1 - static_cast<std::size_t>(fromRight)];
  };
  int length = static_cast<int>(digits.size());
  int k = 0;
  // Literals keep their place between digits because k counts placeholders from the right: 5551234
  // in "000-0000" is "555-1234". Zero padding is already in digits, so a placeholder beyond their
  // length prints nothing.
  for (auto it = s.integerPart.rbegin(); it != s.integerPart.rend(); ++it) {
    if (!it->isPlaceholder()) {
      reversed += it->c;
      continue;
    }
    if (k == integerCount - 1) {
      for (int i = k; i < length; ++i) emitDigit(i);  // the leftmost takes all the rest
    } else if (k < length) {
      emitDigit(k);
    }
    ++k;
  }
  std::string out(reversed.rbegin(), reversed.rend());

  if (s.hasPoint) out += '.';
  std::string fraction = fractionDigits(d, fractionCount);
  int shown = fractionCount;
  std::vector<Token::Kind> kinds;
  for (const Token& t : s.fractionPart)
    if (t.isPlaceholder()) kinds.push_back(t.kind);
  // Trailing "#" places lose their zeros back to the nearest "0" place or nonzero digit: 1.5 in
  // "0.0##" is "1.5". The point stays even when no decimal is left, so 3 in "0.##" is "3.".
  while (shown > 0 && kinds[static_cast<std::size_t>(shown) - 1] == Token::Hash &&
         fraction[static_cast<std::size_t>(shown) - 1] == '0')
    --shown;
  int j = 0;
  for (const Token& t : s.fractionPart) {
    if (!t.isPlaceholder()) {
      out += t.c;
      continue;
    }
    if (j < shown) out += fraction[static_cast<std::size_t>(j)];
    ++j;
  }
  return out;
}

std::vector<std::string_view> splitSections(std::string_view pattern) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  // At least one section comes back, so sections[0] exists for any pattern; text after a third ";"
  // is dropped. The views point into the caller's pattern.
  while (out.size() < 3) {
    std::size_t end = pattern.find(';', start);
    if (end == std::string_view::npos) {
      out.push_back(pattern.substr(start));
      break;
    }
    out.push_back(pattern.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string formatDecimal(const Decimal& d, std::string_view pattern) {
  if (pattern.empty()) return plainText(d);
  std::vector<std::string_view> sections = splitSections(pattern);
  bool isZero = d.digits.empty();
  if (isZero && sections.size() >= 3 && !sections[2].empty()) return render(d, sections[2]);
  if (!isZero && d.negative) {
    if (sections.size() >= 2 && !sections[1].empty()) return render(d, sections[1]);
    // The sign goes before the section's own literals: -5 in "$0" is "-$5".
    return "-" + render(d, sections[0]);
  }
  return render(d, sections[0]);
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return formatDecimal(decimalOf(value, 15), pattern);
}

std::string formatSingle(float value, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return formatDecimal(decimalOf(static_cast<double>(value), 7), pattern);
}

std::string formatNumber(Currency value, std::string_view pattern) {
  return formatDecimal(decimalOf(value), pattern);
}

std::string localeCurrencyText(Currency amount) {
  locale_t loc = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
  if (loc == static_cast<locale_t>(nullptr)) loc = newlocale(LC_MONETARY_MASK, "C", static_cast<locale_t>(nullptr));
  std::array<char, 64> buf{};
  const ssize_t n = strfmon_l(buf.data(), buf.size(), loc, "%n", amount.toDouble());
  freelocale(loc);
  // strfmon_l reports failure when the text does not fit the buffer. The locale object is freed
  // before this test so that both returns release it.
  if (n < 0) return formatNumber(amount, "0.00");
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace brisko
