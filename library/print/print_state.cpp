/*
 * Keeps the process's single print state and converts between twips and the chosen printer's
 * units; a scale of 0 gives 0 in both directions.
 */
#include "library/print/print_state.h"

#include <cmath>

#include "library/print/printer_backend.h"

namespace brisko::prn {

PrintState& printState() {
  static PrintState* state = [] {
    auto* s = new PrintState;
    s->backend = systemBackend();
    return s;
  }();
  return *state;
}

double twipsPerUnit(int unitsPerInch) {
  // The rounding shows on uneven resolutions: 203 units an inch give 7.0936 twips, kept as 7.1.
  if (unitsPerInch <= 0) return 0;
  return std::round(1440.0 / unitsPerInch * 10.0) / 10.0;
}

namespace {

std::int32_t divided(double twips, double perUnit) {
  return perUnit > 0 ? static_cast<std::int32_t>(std::lround(twips / perUnit)) : 0;
}

}  // namespace

std::int32_t unitsAcross(double twips) { return divided(twips, printState().tpx); }
std::int32_t unitsDown(double twips) { return divided(twips, printState().tpy); }

std::int32_t yFromPageTop(double twips) {
  const PrintState& s = printState();
  if (s.tpy <= 0) return 0;
  // The twips count from the paper's edge, y from the printable top: at 2.4 and offsetY 100, 1440
  // twips are 600 - 100 = 500.
  return static_cast<std::int32_t>(std::lround(twips / s.tpy - s.offsetY));
}

std::int32_t twipsAcross(double units) {
  return static_cast<std::int32_t>(std::lround(units * printState().tpx));
}
std::int32_t twipsDown(double units) {
  return static_cast<std::int32_t>(std::lround(units * printState().tpy));
}

void releaseDevice() {
  PrintState& s = printState();
  s.device.reset();
  s.settings = print::PageSetup{};
  s.fontSelected = false;
}

}  // namespace brisko::prn
