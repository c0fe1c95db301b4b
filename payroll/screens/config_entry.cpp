/*
 * Converts the configuration screen's limits, percents and headings between stored values and
 * text, and works out what a changed setting entails. Huge positive or negative limits are marks,
 * shown as words, and the parsers know those words by first letter alone. Formatting and parsing
 * must therefore stay paired, or showing and storing a limit would alter it.
 */
#include "payroll/screens/config_entry.h"

#include "formats/payroll/payroll_emp_rec.h"
#include "payroll/entry/payroll_types.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payroll {
namespace {

// A threshold rather than an equality test, so the no-limit mark needs no exact float match.
constexpr float kShownAsNone = 1000000.0f;

// Pass letter in upper case; its lower-case form is derived from it, and leading blanks are
// skipped.
bool beginsWith(std::string_view text, char letter) {
  const std::string t = ltrimText(text);
  return !t.empty() && (t[0] == letter || t[0] == letter + ('a' - 'A'));
}

}  // namespace

std::string formatDedLimit(float limit, int type) {
  if (type == kDedWaLi) return "Hours";
  if (limit > kShownAsNone) return "None";
  return formatSingle(limit, "");
}

float parseDedLimit(std::string_view text, int type) {
  if (type == kDedWaLi) return 0;
  if (beginsWith(text, 'N')) return PayrollCfgRec::kNoLimit;
  const std::string t = trimText(text);
  const auto v = static_cast<float>(val(t));
  // With a trailing minus, "250-" comes back as -250.
  return !t.empty() && t.back() == '-' ? -v : v;
}

std::string formatTaxLimit(float limit) {
  if (limit > kShownAsNone) return "None";
  if (limit < -kShownAsNone) return "Hours";
  return formatSingle(limit, "");
}

float parseTaxLimit(std::string_view text) {
  if (beginsWith(text, 'N')) return PayrollCfgRec::kNoLimit;
  if (beginsWith(text, 'H')) return PayrollCfgRec::kHoursLimit;
  return static_cast<float>(val(text));
}

std::string settledTaxLimitText(std::string_view text) {
  if (beginsWith(text, 'N') || beginsWith(text, 'H')) return std::string(text);
  const double v = val(text);
  if (v > kShownAsNone) return "None";
  // A typed -5 turns into the word here, so parseTaxLimit then yields the hours mark instead of
  // -5.
  if (v < 0) return "Hours";
  return std::string(text);
}

std::string formatRate(float rate) { return formatSingle(rate, "0.00###"); }

std::string headingForType(int type) {
  if (type == kDedNotUsed) return "";
  if (type == kDedFixed1) return "Fxd Ded 1";
  if (type == kDedFixed2) return "Fxd Ded 2";
  // The type is used directly as the index, so it must be one the name table holds.
  return std::string(DeductionTypeNames[static_cast<std::size_t>(type)]);
}

std::string storedHeading(int type, std::string_view typed) {
  if (type == kDedNotUsed) return "";
  if (!trimText(typed).empty()) return std::string(typed);
  return headingForType(type);
}

void resetFederalUnemploymentRows(PayrollCfgRec& cfg) {
  for (std::size_t r = 0; r < 4; ++r) {
    const std::string name = upperText(trimText(cfg.EmployerTaxName[r]));
    if (name == "FUI" || name == "FUTA") {
      cfg.EmployerTaxLimit[r] = 7000.0f;
      cfg.EmployerTaxRate[r] = 0.8f;
    }
  }
}

std::int16_t followChangedSlots(std::int16_t flags, const std::array<std::int16_t, 6>& typeAtEntry,
                                const std::array<std::int16_t, 6>& typeNow) {
  PayrollEmpRec before;
  before.EmpFlags = flags;
  // Reading from before and writing to after lets slots trade types: if slots 0 and 1 swap and
  // only slot 0 was exempt, slot 0 loses its bit and slot 1 gains it.
  PayrollEmpRec after = before;
  for (std::size_t l = 0; l < 6; ++l) {
    if (typeNow[l] == typeAtEntry[l]) continue;
    const int bit = kExemptSlot0 + static_cast<int>(l);
    after.setFlag(bit, false);
    if (typeNow[l] == kDedAdvEic) {
      after.setFlag(bit, !before.flag(kEicClaimed));
    } else if (typeNow[l] > 0) {
      for (std::size_t m = 0; m < 6; ++m) {
        if (before.flag(kExemptSlot0 + static_cast<int>(m)) && typeAtEntry[m] == typeNow[l]) after.setFlag(bit, true);
      }
    }
  }
  return after.EmpFlags;
}

}  // namespace brisko::payroll
