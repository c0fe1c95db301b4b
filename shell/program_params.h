// The constants that make the shared shell into one particular accounting program.
#pragma once

#include <cstdint>
#include <string>

namespace brisko::shell {

enum class ProgramKind { Payroll = 0, Ledger = 1, Payables = 2, Receivables = 3, Budget = 4 };

struct ProgramParams {
  ProgramKind kind;
  std::int16_t programId;
  const char* prefix;            // names the program's files, lock and help page
  const char* title;             // the main window's caption
  const char* secondInstanceText;  // follows the prefix in the "already open" message
  std::size_t configLength;      // bytes of the one record of <prefix>.CFG
  const char* amountFormat;
  std::int16_t twipsPerCol;      // twips per character column of the report text file
  std::int32_t reportTextLeftTwips;  // where report text columns start
  bool hasOpenDataFiles;         // budgeting keeps no files open and adds no clients
  bool hasMicrCommands;
  bool hasChartStore;
  const char* reportsMenuTag;    // "" for none
  bool restoresListSettings;
};

const ProgramParams& programParams(ProgramKind kind);

}  // namespace brisko::shell
