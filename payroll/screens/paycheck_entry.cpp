/*
 * Works out what the paycheck screen shows or proposes: hours from text, a pay period index,
 * position counters, the tab order of the amount boxes and the next check number. Each function
 * computes its result from its arguments alone and changes nothing in the store.
 */
#include "payroll/screens/paycheck_entry.h"

#include "library/entry/next_number.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payroll {

float hoursOfText(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Without a colon the text is plain decimal hours; with one, "7:45" becomes 7.75 and "7:20"
  // becomes 7.33.
  if (colon == std::string_view::npos) return static_cast<float>(val(text));
  const auto hours = static_cast<std::int64_t>(val(text.substr(0, colon)));
  const auto minutes = static_cast<std::int64_t>(val(text.substr(colon + 1)));
  // Minutes become hundredths of an hour, rounded half away from zero.
  const Decimal h = (Decimal(hours) + Decimal(minutes) / Decimal(60)).cents();
  return h.toFloat();
}

int paycheckPeriodIndex(int periods) {
  switch (periods) {
    case 1: return 6;
    case 4: return 5;
    case 12: return 4;
    case 24: return 3;
    case 52: return 1;
    case 260: return 0;
    default: return 2;
  }
}

CheckCounters checkCounters(const PayrollStore& s, int checkPos, bool adding, DayNumber date) {
  const int add = adding ? 1 : 0;
  // An existing check counts itself here; a new one is added through `add` in the result.
  int same = adding ? 0 : 1;
  int following = 0;
  // Stopping at the first earlier date relies on CheckIndex being in date order; later dates are
  // passed over uncounted. If checks 4 to 6 of 8 share a date, position 5 gives "5 of 8" and "2 of
  // 3".
  for (int i = checkPos + add - 1; i >= 1; --i) {
    const DayNumber d = s.CheckIndex[static_cast<std::size_t>(i)].CheckDate;
    if (d < date) break;
    if (d == date) ++same;
  }
  for (int i = checkPos + 1; i <= s.CheckCount; ++i) {
    if (s.CheckIndex[static_cast<std::size_t>(i)].CheckDate != date) break;
    ++same;
    ++following;
  }
  return {std::to_string(checkPos + add) + " of " + std::to_string(s.CheckCount + add),
          std::to_string(same + add - following) + " of " + std::to_string(same + add)};
}

std::vector<TabPlacement> amountTabPlacements(bool afterTheFact, const std::array<std::string, 10>& titles,
                                              const PayrollCfgRec& cfg) {
  std::vector<TabPlacement> out;
  if (afterTheFact) {
    for (int box = 9; box >= 1; --box) {
      out.push_back({box, titles[static_cast<std::size_t>(box)].empty() ? 30 + box : 8});
    }
    return out;
  }
  // Every box first goes to 40, then the slots of the listed types are placed again from 8 upward,
  // so a box can occur twice and its later entry must win. With only slots 0 and 2 listed, box 4
  // gets 8 and box 6 gets 9.
  for (int box = 1; box <= 9; ++box) out.push_back({box, 40});
  int next = 8;
  for (int slot = 0; slot < 6; ++slot) {
    switch (cfg.DedSlotType[static_cast<std::size_t>(slot)]) {
      case kDedMisc: case kDedMedIns: case kDedOther: case kDedDraw: case kDedUnion:
        out.push_back({slot + 4, next++});
        break;
      default:
        break;
    }
  }
  return out;
}

std::string proposedCheckNumber(std::string base, bool micr, std::string_view micrNext,
                                std::string_view currentNumber, const PayrollStore& s) {
  if (val(base) > 0) {
    if (micr) return std::string(micrNext);
    return INCNUMSTR(base);
  }
  if (isDirectDepositMark(currentNumber) || currentNumber == kEpayMark) {
    std::string found = rtrimText(lastNumberedCheckBeforeLast(s));
    return found.empty() ? std::string() : INCNUMSTR(found);
  }
  // '!' directly follows the blank in ASCII, so this catches an empty number or one starting with
  // a blank.
  if (std::string(currentNumber) < "!") return {};
  return rtrimText(currentNumber);
}

}  // namespace brisko::payroll
