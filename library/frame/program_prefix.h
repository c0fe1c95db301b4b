// The file prefix of each program, by its ProgramId.
#pragma once

#include <cstdint>
#include <string>

// "KVPR", "KVGL", "KVAP", "KVAR", "KVBUDGET", "KVLBL" for 0 to 5, "Payroll ACH" for 99,
// "" for any other id.
std::string PROGPREFIX(std::int32_t programId);
