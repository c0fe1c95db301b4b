// Where the fields of each of the sixteen check styles go, in twips from the page's top and
// left edges. Styles 0 to 12 are pre-printed forms, 13 to 15 blank stock with a MICR line.
#pragma once

#include <cstdint>

// Writes the style's row (checkNoX only for styles 1, 5 and 10; nothing for a style outside
// 0 to 15), then moves the four y values down 120 twips per half line when halfLines is above
// 0. smallPaper is -1 for the forms printed on 8 x 7 inch paper.
void SETCHECKLOC(std::int16_t& wordsY, std::int16_t& stubY, std::int16_t& amountX,
                 std::int16_t& dateX, std::int16_t& checkNoX, std::int16_t& payeeY,
                 std::int16_t& smallPaper, std::int16_t& dateLineY, std::int16_t halfLines,
                 std::int16_t style);

namespace brisko {

// How far below the first stub a style's second stub starts, in twips; 0 for the styles with
// one stub.
std::int32_t secondStubDistance(int style);

}  // namespace brisko
