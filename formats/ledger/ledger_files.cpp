/*
 * Builds a file name from the year set's prefix, the common stem and the file's extension, so
 * Parked with Trn gives NKVGL.TRN.
 */
#include "formats/ledger/ledger_files.h"

namespace brisko {

std::string ledgerFileName(LedgerYearSet set, LedgerFile file) {
  std::string name;
  switch (set) {
    case LedgerYearSet::Current:
      // The current year's files carry no prefix.
      break;
    case LedgerYearSet::Prior:
      name = "PR";
      break;
    case LedgerYearSet::Parked:
      name = "N";
      break;
  }
  name += "KVGL.";
  switch (file) {
    case LedgerFile::Trn:
      name += "TRN";
      break;
    case LedgerFile::Coa:
      name += "COA";
      break;
    case LedgerFile::Cfg:
      name += "CFG";
      break;
  }
  return name;
}

}  // namespace brisko
