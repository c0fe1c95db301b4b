// The end of a payables year over KVAP.INV's bytes and the configuration: the current period's
// checks set aside for the new year, the year offered for the year-end copy, and the one
// switch that turns KVAP.CFG and KVAP.INV into the prior-year set PKVAP.CFG and PKVAP.INV and
// starts the new year's files with the carried records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/payables_cfg_rec.h"
#include "formats/payables/payables_inv_rec.h"
#include "runtime/day_date.h"
#include "runtime/file_error.h"
#include "runtime/file_switch.h"

namespace brisko::payables {

// The current period's check lines (then its unpaid invoices) taken out for the new year: in
// `bytes` the unpaid invoices move to the period's front and the check lines behind them are
// marked free; the old year ends with the period before. Returns the check lines followed by
// the unpaid invoices, each in file order.
std::vector<PayablesInvRec> moveChecksAside(std::vector<std::uint8_t>& bytes, PayablesPostingCfg& cfg);

// The records behind the current period's break up to `live`: the invoices a close carried.
std::vector<PayablesInvRec> recordsBehindBreak(const std::vector<std::uint8_t>& bytes, const PayablesPostingCfg& cfg,
                                               std::int32_t live);

// The year of the first (at most 50) records of the year: the mean of each record's check
// date year, else its invoice date year, else this year; this year when there are none.
int offeredYear(const std::vector<std::uint8_t>& bytes, const PayablesPostingCfg& cfg, DayNumber today);

// The prior-year set replaced by the old year (`oldCfgRaw`, `oldInv`) and a new year of one
// period holding `carried`, all in one switch. A failure leaves the old year in place.
// `stopAfter` (tests only) ends the switch as a killed program would, after that many renames.
const FileSwitchSet& yearFiles();
FileError startNewYear(const std::string& dataPath, const std::vector<std::uint8_t>& oldCfgRaw,
                       const std::vector<std::uint8_t>& oldInv, const std::vector<PayablesInvRec>& carried,
                       std::vector<std::uint8_t>& newCfgRaw, int stopAfter = -1);

}  // namespace brisko::payables
