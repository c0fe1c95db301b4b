// Reading and keeping a receivables data folder, below the screens: the configuration
// (created or upgraded), the customer file's conversion to 330-byte records, the status
// text of the period being edited, the icon-logo rule and the period files' repairs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/receivables/receivables_cfg_rec.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

// Record 1 of KVAR.CFG brought to the current layout. Nothing is written here: a created or
// upgraded record (upgrade.rewrite) is the caller's to write once the folder has loaded, so
// that a folder found damaged on the way is left as it was.
struct ConfigLoad {
  ReceivablesCfgUpgrade upgrade;
  FileError error;
};
ConfigLoad loadReceivablesConfig(const std::string& dataPath, const std::string& layoutFolder);
// Writes a created or upgraded record whole (the old file stays as it was if that fails).
FileError writeReceivablesConfig(const std::string& dataPath, const std::vector<std::uint8_t>& raw);

// A period being edited that no period file can stand for (below 0 or past 99, only a damaged
// file holds it) becomes the open period. True when it was repaired.
bool repairPeriodBack(ReceivablesCfgRec& cfg);

// "Editing Current Period Data", or "Editing Data From n Period(s) Ago".
std::string periodStatusText(int periodBack);

// Icons can no longer be printed as logos: a logo file ending in ".ICO" (any case) loses its
// name and folder. True when either logo was cleared.
bool clearIconLogos(ReceivablesCfgRec& cfg);
inline constexpr const char* kIconLogoMessage =
    "Icons can no longer be used for logo printing.\n\n"
    "Select another logo, or send us your icon, and we can convert it to a bitmap.";

// KVAR.CUS of 236-byte customers into 330-byte ones. The old records are kept in KVARCUS.OLD
// until the new file is whole: a KVARCUS.OLD found (an earlier run was cut short) is the
// source; otherwise KVAR.CUS becomes KVARCUS.OLD. The new file is written beside KVAR.CUS,
// synced and renamed over it, and only then is KVARCUS.OLD removed. An old file that is not a
// whole number of records is `damaged` and nothing is renamed or written; a KVAR.CUS that is a
// whole number of 330-byte records and not of 236-byte ones is converted already (its
// configuration came from an older copy) and is left as it is.
struct CustomerConversion {
  bool damaged = false;
  FileError error;
  std::int32_t customers = 0;
};
CustomerConversion convertCustomerFile(const std::string& dataPath);
// The 330-byte file records the old file's bytes become.
std::vector<std::uint8_t> convertedCustomers(ConstBytes oldFile);

// The open period's file after an upgrade from before posting: no record is posted. With
// allRecords every record of the file, else the live ones.
FileError clearPostingGroups(RecordFile& trans, bool allRecords);

// A line file that is not a whole number of invoice lines is kept as <name>.BAD (an older
// .BAD goes) and an empty one takes its place: `file` is reopened on it.
FileError replaceDamagedLineFile(RecordFile& file);
inline constexpr const char* kDamagedLineFileMessage = "Deleting damaged invoice detail file.";

}  // namespace brisko::receivables
