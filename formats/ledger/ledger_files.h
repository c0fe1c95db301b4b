// Names of the ledger's files in a data folder: the current year, the prior-year set
// (prefix PR) and the parked newer year (prefix N), plus the chart's older and
// temporary names.
#pragma once

#include <string>

namespace brisko {

enum class LedgerYearSet { Current, Prior, Parked };
enum class LedgerFile { Trn, Coa, Cfg };

// "KVGL.TRN", "PRKVGL.COA", "NKVGL.CFG" ...
std::string ledgerFileName(LedgerYearSet set, LedgerFile file);

// Older name of the chart, renamed to KVGL.COA when loading finds no KVGL.COA.
inline constexpr const char* kOldChartFileName = "KVGLCOA.DAT";
// The previous chart, kept while the chart is rewritten.
inline constexpr const char* kChartBackupFileName = "KVGLCOA.TMP";

}  // namespace brisko
