/*
 * Maps a program number to its data-file names, in one order for backup sets and in another for
 * the mail slots; KVPR.CFG, for instance, is first in the set list but third among the slots. The
 * names are fixed except for the ledger, whose reconciliation files are worked out from the
 * chart's records. The mail functions fill one vector of slots shared by the programs, each
 * writing just the range mailSlotRange gives it.
 */
#include "library/backup/data_file_list.h"

#include <cstdio>

#include "library/backup/file_access.h"
#include "runtime/data_file_name.h"

namespace brisko::backup {

namespace {

constexpr std::size_t kChartRecord = 67;
constexpr int kMaxReconciliationFiles = 10;

std::string twoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

// Walks the chart's fixed-size records and turns qualifying accounts into names, which are added
// behind those already in names.
void appendReconciliationFiles(std::vector<std::string>& names, ConstBytes chart,
                               const std::function<bool(const std::string&)>& exists) {
  int found = 0;
  // An incomplete record at the end is ignored: a chart of 140 bytes yields records at 0 and 67,
  // and its last 6 bytes are not read.
  for (std::size_t at = 0; at + kChartRecord <= chart.size(); at += kChartRecord) {
    if (getI16(chart, at + 39) != 1) continue;  // assets only
    std::string account = getText(chart, at, 4);
    // The account may be padded on either side of its four characters; a field of blank, 1, 2,
    // blank gives 12.REC. A wholly blank field is skipped.
    std::size_t b = account.find_first_not_of(' ');
    account = b == std::string::npos ? "" : rtrimText(account.substr(b));
    if (account.empty()) continue;
    std::string name = account + ".REC";
    // An account that would name a file outside the folder is damage, never a file to copy.
    if (!isPlainFileName(name) || !exists(name)) continue;
    names.push_back(name);
    // The limit counts names added, not records looked at, so accounts without a file do not use
    // it up.
    if (++found == kMaxReconciliationFiles) return;
  }
}

void appendNumbered(std::vector<std::string>& names, const std::string& head,
                    const std::string& ext) {
  // Runs from 01 to 99 without testing for existence, so KVAR with .INV gives KVAR01.INV to
  // KVAR99.INV.
  for (int i = 1; i <= 99; ++i) names.push_back(head + twoDigits(i) + ext);
}

}  // namespace

// Only program 1 uses chart and exists; the other lists are the same whatever is passed. An
// unknown program number gives an empty list.
std::vector<std::string> dataFileList(int programId, ConstBytes chart,
                                      const std::function<bool(const std::string&)>& exists) {
  switch (programId) {
    case 0:
      return {"KVPR.CFG",   "KVPR.PRC",   "KVPR.EMP",   "KVPR.DDD",  "KVPR.TDR",
              "KVMICR.DAT", "KVPR.94x",   "PRKVPR.EMP", "PRKVPR.PRC", "NKVPR.EMP",
              "NKVPR.PRC",  "PRKVPR.TDR", "NKVPR.TDR",  "CUSTOM.RPT"};
    case 1: {
      std::vector<std::string> names = {"KVGL.CFG",   "KVGL.COA",   "KVGL.TRN",  "PRKVGL.COA",
                                        "PRKVGL.CFG", "PRKVGL.TRN", "NKVGL.COA", "NKVGL.CFG",
                                        "NKVGL.TRN",  "KVGL.REC"};
      appendReconciliationFiles(names, chart, exists);
      return names;
    }
    case 2:
      return {"KVAP.CFG", "KVAP.VND",  "KVAP.INV",  "KVAP.ACR",
              "KVAP.MEM", "PKVAP.CFG", "PKVAP.INV", "KVMICR.DAT"};
    case 3: {
      std::vector<std::string> names = {"KVAR.CFG", "KVAR.DES", "KVAR.CUS", "KVAR.INV",
                                        "KVAR.LIN"};
      appendNumbered(names, "KVAR", ".INV");
      appendNumbered(names, "KVAR", ".LIN");
      return names;
    }
    case 4: return {"KVBUDGET.CFG", "KVBUDGET.DAT"};
    case 5: return {"KVLBL.CFG", "KVLBL.DAT"};
    default: return {};
  }
}

std::vector<std::string> dataFileListIn(int programId, const std::string& dataFolder) {
  std::vector<std::uint8_t> chart;
  if (programId == 1) {
    // If the chart is not found or cannot be read, chart stays empty and the ledger's list ends
    // after its fixed names.
    if (auto path = findFile(dataFolder, "KVGL.COA")) readWholeFile(*path, chart);
  }
  return dataFileList(programId, chart, [&](const std::string& name) {
    return findFile(dataFolder, name).has_value();
  });
}

// The ranges adjoin and together cover slots 0 to 500, which is why kMailSlots is 501. The range
// for an unknown number ends before it starts, so a loop from first to last does nothing.
SlotRange mailSlotRange(int programId) {
  switch (programId) {
    case 0: return {0, 49};
    case 1: return {50, 99};
    case 2: return {100, 199};
    case 3: return {200, 474};
    case 4: return {475, 490};
    case 5: return {491, 500};
    default: return {0, -1};
  }
}

void fillMailSlots(int programId, const std::string& dataFolder, std::vector<std::string>& slotNames) {
  // Resizing keeps names already present, so calls for different programs can build up one vector.
  slotNames.resize(kMailSlots);
  SlotRange range = mailSlotRange(programId);
  std::vector<std::string> names;
  switch (programId) {
    case 0:
      names = {"KVPR.EMP",   "KVPR.PRC",  "KVPR.CFG",  "PRKVPR.EMP", "PRKVPR.PRC", "NKVPR.EMP",
               "NKVPR.PRC",  "KVPR.DDD",  "KVPR.TDR",  "PRKVPR.TDR", "NKVPR.TDR",  "KVMICR.DAT"};
      break;
    case 1: {
      names = {"KVGL.COA",   "KVGL.CFG",  "KVGL.TRN",  "PRKVGL.COA", "PRKVGL.CFG",
               "PRKVGL.TRN", "NKVGL.COA", "NKVGL.CFG", "NKVGL.TRN",  "KVGL.REC"};
      // The reconciliation files take slots 60 to 69.
      std::vector<std::string> ledger = dataFileListIn(1, dataFolder);
      // Index 10 skips the ten fixed names dataFileList puts first for the ledger, which are
      // listed above in slot order. The two counts must stay in step: one more fixed name there
      // would need 11 here.
      for (std::size_t i = 10; i < ledger.size(); ++i) names.push_back(ledger[i]);
      break;
    }
    case 2:
      names = {"KVAP.VND", "KVAP.CFG", "KVAP.INV", "KVAP.ACR", "KVAP.MEM", "PKVAP.CFG",
               "PKVAP.INV", "KVMICR.DAT"};
      break;
    case 3:
      names = {"KVAR.CUS", "KVAR.DES", "KVAR.CFG", "KVAR.INV", "KVAR.LIN"};
      appendNumbered(names, "KVAR", ".INV");
      appendNumbered(names, "KVAR", ".LIN");
      break;
    case 4: names = {"KVBUDGET.CFG", "KVBUDGET.DAT"}; break;
    case 5: names = {"KVLBL.CFG", "KVLBL.DAT"}; break;
    default: return;
  }
  // Slots beyond the names are blanked, which clears leftovers of an earlier call. Program 3 has 5
  // + 99 + 99 = 203 names, so slots 200 to 402 are filled and 403 to 474 become empty.
  for (int slot = range.first; slot <= range.last; ++slot) {
    std::size_t i = static_cast<std::size_t>(slot - range.first);
    slotNames[static_cast<std::size_t>(slot)] = i < names.size() ? names[i] : std::string();
  }
}

void mailFileList(int programId, const std::string& dataFolder, std::vector<std::string>& list,
                  std::vector<std::string>& attachments, int programMask) {
  fillMailSlots(programId, dataFolder, list);
  attachments.resize(kMailSlots);
  // The range test comes before the shift, which would be undefined for a negative number. When
  // the bit is clear, attachments keeps what it held.
  if (programId < 0 || programId >= kProgramCount || !(programMask & (1 << programId))) return;
  SlotRange range = mailSlotRange(programId);
  for (int slot = range.first; slot <= range.last; ++slot)
    attachments[static_cast<std::size_t>(slot)] = list[static_cast<std::size_t>(slot)];
}

}  // namespace brisko::backup
