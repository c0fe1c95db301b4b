// The panel beside the folder list: the date of the folder's last backup (label 99) and the
// company name that each program keeps at the head of its configuration file (labels 21-25).
#pragma once

#include <array>
#include <string>

namespace brisko::menu {

// Labels 21 to 25 in order: ledger, budgeting, payables, payroll, receivables. Texts are
// Windows-1252; a program whose file is missing has an empty text.
using CompanyNames = std::array<std::string, 5>;

// Read from the configuration files of the folder (ending in "/"), found in any letter case:
// KVGL.CFG's 32-character name; the same for budgeting when KVBUDGET.CFG is there; KVAP.CFG's
// two 32-character name lines joined by a blank; KVPR.CFG's name line 1, or line 2 when line 1
// is blank; KVAR.CFG's 40-character name. Each part is trimmed of blanks.
CompanyNames readCompanyNames(const std::string& folder);

// Label 99 for an answer of FCGETDATE: "Last Backup Date: " and the date (an older note's day
// number shown in `dateFmt`), or "Last Backup Date: UNKNOWN" when the answer is no date: empty,
// blank, or without a positive number at its start.
std::string backupDateLabel(const std::string& answer, const std::string& dateFmt);

}  // namespace brisko::menu
