// The File menu's period commands over the period table: what the menu offers, moving to
// the next period (opening it with the recurring entries when it is new) and back.
#pragma once

#include <string>

#include "ledger/period_recurring.h"
#include "ledger/period_state.h"
#include "ledger/period_trn_source.h"

namespace brisko::ledger {

struct MenuItemState {
  std::string caption;
  bool enabled = false;
  bool operator==(const MenuItemState&) const = default;
};

struct PeriodMenuState {
  bool damaged = false;  // the current period is unusable: send the user to the reset
  MenuItemState newPeriod;
  MenuItemState backPeriod;
  MenuItemState newYear;
  bool priorYearEnabled = false;  // "&Go Back to Prior Year"
};

// priorYearExists: PRKVGL.TRN is in the folder; parkedYearHeld: NKVGL.TRN is not empty.
PeriodMenuState periodMenuState(const LedgerPeriods& state, bool priorYearExists,
                                bool parkedYearHeld);

struct NextPeriodResult {
  bool moved = false;        // false: no next period from here; nothing changed
  bool opened = false;       // a new period was opened, not an existing one entered
  bool capped = false;       // not every recurring entry was carried
  std::size_t carried = 0;
  FileError error;           // a copy failed; nothing changed
};

// "Start a New Period" / "Go Forward to Period n". Refused beyond period 14 and from an
// empty period, as the menu is.
NextPeriodResult StartNextPeriod(TrnSource& source, LedgerPeriods& state);

// "Go Back to Period n": an empty last period left behind is dropped. False from period 1.
bool GoBackOnePeriod(LedgerPeriods& state);

}  // namespace brisko::ledger
