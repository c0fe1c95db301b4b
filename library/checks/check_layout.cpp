/*
 * Holds the check positions as one table row per style and copies a row into the caller's
 * variables. SETCHECKLOC then applies the half-line shift to whatever the vertical variables hold,
 * while horizontal positions stay put. secondStubDistance keeps its own list of styles, so a
 * change to a style's stubs may concern both.
 */
#include "library/checks/check_layout.h"

namespace {

struct CheckLayout {
  std::int16_t wordsY, stubY, amountX, dateX, checkNoX, payeeY, smallPaper, dateLineY;
};

// -1 is also a real value in the smallPaper column; only checkNoX is tested against this marker.
constexpr std::int16_t kKeep = -1;  // the style has no check number on its face

constexpr CheckLayout kCheckLayouts[16] = {
    {1800, 6180, 11196, 7669, kKeep, 2940, -1, 2420},
    {6900, 1020, 11232, 6228, 7848, 7940, -1, 7500},
    {1860, 6180, 10764, 7236, kKeep, 2940, 0, 2400},
    {6810, 840, 11016, 7734, kKeep, 7940, -1, 7380},
    {6720, 900, 11036, 7794, kKeep, 7940, 0, 7260},
    {6900, 1020, 10932, 6192, 7900, 7940, -1, 7560},
    {6810, 840, 11142, 7662, kKeep, 7940, -1, 7380},
    {1940, 6180, 10850, 7472, kKeep, 2940, -1, 2480},
    {6720, 900, 11358, 7830, kKeep, 7940, 0, 7380},
    {6720, 900, 11358, 7830, kKeep, 7940, 0, 7380},
    {2300, 6120, 10800, 7021, 8352, 2940, -1, 1740},
    {2370, 5640, 9936, 7380, kKeep, 2940, 0, 1860},
    {2370, 5640, 9936, 7380, kKeep, 2940, 0, 1860},
    {2100, 6180, 9504, 6876, kKeep, 2940, 0, 1560},
    {7020, 900, 9504, 6876, kKeep, 7860, 0, 6480},
    {7020, 900, 9504, 6876, kKeep, 7860, 0, 6480},
};

}  // namespace

void SETCHECKLOC(std::int16_t& wordsY, std::int16_t& stubY, std::int16_t& amountX,
                 std::int16_t& dateX, std::int16_t& checkNoX, std::int16_t& payeeY,
                 std::int16_t& smallPaper, std::int16_t& dateLineY, std::int16_t halfLines,
                 std::int16_t style) {
  // The table is indexed directly by style, so this range test guards the access.
  if (style >= 0 && style <= 15) {
    const CheckLayout& l = kCheckLayouts[style];
    wordsY = l.wordsY;
    stubY = l.stubY;
    amountX = l.amountX;
    dateX = l.dateX;
    // For the other styles the caller's value survives, so it must be set before the call.
    if (l.checkNoX != kKeep) checkNoX = l.checkNoX;
    payeeY = l.payeeY;
    smallPaper = l.smallPaper;
    dateLineY = l.dateLineY;
  }
  if (halfLines > 0) {
    const auto shift = [halfLines](std::int16_t& y) {
      // Two half lines move style 13's wordsY from 2100 to 2340.
      y = static_cast<std::int16_t>(y + 120 * halfLines);
    };
    shift(wordsY);
    shift(stubY);
    shift(payeeY);
    shift(dateLineY);
  }
}

namespace brisko {

std::int32_t secondStubDistance(int style) {
  switch (style) {
    case 4: case 9: return 9900;
    case 14: case 15: return 10320;
    // For style 13 this matches the stubs in micr_check.cpp: 10560 - 5520 = 5040.
    case 2: case 11: case 12: case 13: return 5040;
    default: return 0;
  }
}

}  // namespace brisko
