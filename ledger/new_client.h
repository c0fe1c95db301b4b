// What a new client's folder starts with: this client's settings under the new name with an
// empty period table, and this client's chart without its year-end figures.
#pragma once

#include <string>

#include "formats/ledger/ledger_cfg.h"
#include "shell/chart_store.h"

namespace brisko::ledger {

// The settings in use with `name` as company name, period 1 and no period breaks.
LedgerCfgRec newClientConfig(const LedgerCfgRec& current, const std::string& name);

// The chart in use with every "Prior Year %" and balance forward at 0.
shell::Chart newClientChart(const shell::Chart& current);

}  // namespace brisko::ledger
