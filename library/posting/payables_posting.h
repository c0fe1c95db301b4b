// The payables posting file: the current payables period turned into ledger lines in
// KVAPTOGL.TRN of the data folder, for payables' period close (final mode) and the ledger's
// report preview. The caller reads and deletes KVAPTOGL.TRN and must not hold KVAP.CFG,
// KVAP.INV, KVAP.ACR or KVAPTOGL.TRN open during the call.
//
// With accrual posting on, a final posting moves the previous KVAP.ACR to KVAP.ACx and
// writes its own accruals, negated, into a new KVAP.ACR; the caller deletes KVAP.ACx after
// a successful posting and renames it back after a failed one.
//
// When a file cannot be read, the configuration is too short or names a period outside its
// table, or the output cannot be written, KVAPTOGL.TRN is left empty and KVAP.ACR as it was,
// so that both callers post or show nothing.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/day_date.h"

// mode 0 previews; any other value posts for good. Vendor names come from the vendor index
// the process built (APFILLVNDARRAY); without one the lines carry the vendor codes.
void APPOSTTOFILE(const std::string& dataFolder, brisko::DayNumber postingDate, std::int32_t mode);
