/*
 * Maps program ids to fixed texts; unlisted ids, negative ones included, give an empty string.
 */
#include "library/frame/program_prefix.h"

std::string PROGPREFIX(std::int32_t programId) {
  switch (programId) {
    case 0: return "KVPR";
    case 1: return "KVGL";
    case 2: return "KVAP";
    case 3: return "KVAR";
    case 4: return "KVBUDGET";
    case 5: return "KVLBL";
    case 99: return "Payroll ACH";
    default: return "";
  }
}
