// Which data files belong to which program: the lists a backup set is written from and
// restored against. Programs are numbered 0 KVPR, 1 KVGL, 2 KVAP, 3 KVAR, 4 KVBUDGET, 5 KVLBL.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/bytes.h"

namespace brisko::backup {

inline constexpr int kProgramCount = 6;


// The program's data-file names in set order. The ledger's list ends with the
// reconciliation files (<account>.REC) of up to ten asset accounts of `chart`
// (KVGL.COA's bytes, in file order) for which `exists` answers true.
std::vector<std::string> dataFileList(int programId, ConstBytes chart,
                                      const std::function<bool(const std::string&)>& exists);

// The list for the files of a data folder: the chart and the existence test are the folder's.
std::vector<std::string> dataFileListIn(int programId, const std::string& dataFolder);

// Attachment slots for e-mailing data files: 501 names, each program in its own range.
inline constexpr int kMailSlots = 501;
struct SlotRange {
  int first;
  int last;
};
SlotRange mailSlotRange(int programId);
// Fills the program's slot range of `slotNames` (kMailSlots names) in attachment order.
void fillMailSlots(int programId, const std::string& dataFolder, std::vector<std::string>& slotNames);
// Fills the program's range of `list`; when its bit is set in `programMask` the range is
// also copied into `attachments`, the names the e-mail of data files sends.
void mailFileList(int programId, const std::string& dataFolder, std::vector<std::string>& list,
                  std::vector<std::string>& attachments, int programMask);

}  // namespace brisko::backup
