// An item of an invoice (*.KVI) or statement (*.KVS) layout file: 142-byte records, the last
// of which is the page record, whose fields carry the page's settings instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/bytes.h"

namespace brisko {

struct LayoutRec {
  static constexpr std::size_t kLength = 142;

  std::string ItemText;  // 100
  std::string FontName;  // 20
  float FontSize = 0;    // points; the page record: the page length in 254ths of 240 twips
  std::int16_t Bold = 0;
  std::int16_t Italic = 0;  // the page record: statements' totals-line mode
  std::int16_t Kind = 0;    // what the item prints; 0 nothing
  std::int16_t PosY = 0;    // twips from the top; the page record: non-zero = plain paper
  std::int16_t PosX = 0;    // twips; the page record: statements' aging on pre-printed forms
  std::int16_t Reserved134 = 0;
  std::int16_t AmountFlag = 0;  // non-zero: an amount aligned on its decimal point at PosX
  std::int16_t Reserved138 = 0;
  std::int16_t Reserved140 = 0;

  static LayoutRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

}  // namespace brisko
