/*
 * Reads a recording back in one pass: page and font lines change a running state, and a text line
 * copies that state and adds its own place, alignment and string. Lines of other kinds are passed
 * over. The overload with a wanted text filters the result of the same pass.
 */
#include "platform/print/testing/recorded_texts.h"

#include <regex>

#include "platform/print/recording_surface.h"

namespace brisko::print::testing {

int RecordedText::right() const { return x + RecordingSurface::textWidthFor(face, height, text); }

std::vector<RecordedText> recordedTexts(const std::vector<std::string>& lines) {
  static const std::regex page(R"re(^page (\d+)$)re");
  // Inside the quotes a backslash takes the next character with it, so an escaped quote does not
  // end the name.
  static const std::regex font(R"re(^font "((?:[^"\\]|\\.)*)" (\d+) weight (\d+).*)re");
  static const std::regex text(R"re(^text (-?\d+) (-?\d+) (\w+) "((?:[^"\\]|\\.)*)"$)re");
  static const std::regex escaped(R"(\\(.))");
  std::vector<RecordedText> out;
  RecordedText now;
  for (const std::string& l : lines) {
    std::smatch m;
    if (std::regex_match(l, m, page)) {
      now.page = std::stoi(m[1]);
    } else if (std::regex_match(l, m, font)) {
      now.face = std::regex_replace(m[1].str(), escaped, "$1");
      now.height = std::stoi(m[2]);
      now.weight = std::stoi(m[3]);
    } else if (std::regex_match(l, m, text)) {
      // A copy, so that the next text starts from the same page and font; a page line leaves the
      // font as it was.
      RecordedText t = now;
      t.x = std::stoi(m[1]);
      t.y = std::stoi(m[2]);
      t.align = m[3];
      // Drops each escaping backslash and keeps the character after it.
      t.text = std::regex_replace(m[4].str(), escaped, "$1");
      out.push_back(std::move(t));
    }
  }
  return out;
}

std::vector<RecordedText> recordedTexts(const std::vector<std::string>& lines, const std::string& wanted) {
  std::vector<RecordedText> out;
  for (RecordedText& t : recordedTexts(lines)) {
    if (t.text == wanted) out.push_back(std::move(t));
  }
  return out;
}

}  // namespace brisko::print::testing
