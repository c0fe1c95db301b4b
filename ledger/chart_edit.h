// What the ledger's chart screen computes beyond the fields both chart screens share
// (shell/chart_fields.h): the balance column and the files "clear all balances" deletes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_coa.h"
#include "formats/ledger/period_breaks.h"
#include "ledger/period_trn_source.h"
#include "runtime/file_error.h"
#include "shell/chart_fields.h"
#include "shell/chart_store.h"
#include "shell/record_source.h"

namespace brisko::ledger {

using shell::accountFromBoxes;
using shell::ChartBoxTexts;
using shell::chartBoxTexts;
using shell::ChartRowTexts;
using shell::chartRowTexts;
using shell::ChartSource;
using shell::CodeCheck;
using shell::codeCheckMessage;
using shell::kAccountTypeItems;
using shell::kTitleTypeItems;
using shell::totalLevelText;
using shell::validateCode;

// The balance column: index 0 the total of everything added, 1..ChartCount each account.
// `ytd`: balances forward plus records 1 .. the current period's end; otherwise the current
// period's records without year-to-date entries. Accounts missing from the chart are left out.
std::vector<Currency> chartBalances(const shell::Chart& chart, const TrnSource& trn,
                                    const PeriodBreaks& breaks, int currentPeriod, bool ytd);

// The heading of the balance column for a mode: 0 off, 1 current, 2 year to date.
std::string balanceHeading(int mode, int currentPeriod);

// "Account 120 has a balance and cannot be changed to a title account".
std::string titleChangeRefusal(const LedgerCoaRec& account);

// The ledger's own files that clearing all balances deletes: its transaction files, its
// reconciliations (KVGL.REC and one per chart account), the prior-year and parked charts and
// the configurations. Another program's *.TRN or *.REC in the folder is not among them.
std::vector<std::string> ledgerClearFiles(const shell::Chart& chart);

// Clearing all balances and transactions: the files above deleted from `dataPath` (absent or
// locked ones passed over), the year back to an empty period 1 in `cfg`, every account's
// prior-year percentage and balance forward 0. The accounts stay; the caller saves and reloads.
void clearLedgerYear(const std::string& dataPath, shell::Chart& chart, LedgerCfgRec& cfg);

}  // namespace brisko::ledger
