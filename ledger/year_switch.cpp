/*
 * Both wrappers hand the shared file switch the same journal name and file list, so recovery looks
 * for the very journal that an interrupted switch left behind.
 */
#include "ledger/year_switch.h"

namespace brisko::ledger {

namespace {

// The files a year switch may change: the three year sets.
const FileSwitchSet& yearSet() {
  // Built on the first call and kept: three prefixes times three extensions make nine names,
  // KVGL.TRN to NKVGL.CFG.
  static const FileSwitchSet set = [] {
    FileSwitchSet s{kSwitchJournal, {}};
    for (const char* prefix : {"KVGL", "PRKVGL", "NKVGL"}) {
      for (const char* ext : {".TRN", ".COA", ".CFG"}) s.files.push_back(std::string(prefix) + ext);
    }
    return s;
  }();
  return set;
}

}  // namespace

FileError switchFiles(const std::string& dataPath, const std::vector<FileChange>& changes, int stopAfter) {
  return brisko::switchFiles(dataPath, yearSet(), changes, stopAfter);
}

FileError recoverFileSwitch(const std::string& dataPath) { return brisko::recoverFileSwitch(dataPath, yearSet()); }

}  // namespace brisko::ledger
