// The backup note KVDATE.DAT: one 6110-byte record telling where and when the data folder
// was last backed up. The same record is BRISKO.PTH of an old diskette set, where its name
// slots list the set's files and its flags tell which programs the set holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/bytes.h"
#include "runtime/file_error.h"

namespace brisko::backup {

inline constexpr std::size_t kBackupNoteSize = 6110;
inline constexpr int kNoteSlots = 501;

struct BackupNote {
  std::string folder;               // 50 characters at 0
  std::vector<std::string> names;   // 501 slots of 12 characters from 50; "" = empty slot
  std::int32_t dayNumber = 0;       // older form of the date, at 6062
  std::array<std::int16_t, 6> hasProgram{};  // per program, at 6066
  std::string dateText;             // 20 characters at 6090
};

// A short record reads as if its missing tail were zeros.
BackupNote decodeBackupNote(ConstBytes rec);
// Fields left empty stay zero bytes.
std::vector<std::uint8_t> encodeBackupNote(const BackupNote& note);

// Records a finished backup in the data folder's KVDATE.DAT (replaced whole).
bool writeBackupNote(const std::string& dataFolder, const std::string& backupFolder,
                     const std::string& dateText, FileError* err = nullptr);

// Date of the last backup: the date text of a full note; for an older, shorter note
// "»" followed by its day number; "" when none. A missing note is created empty.
std::string lastBackupDate(const std::string& dataFolder);
// An answer of lastBackupDate as the user reads it: "»" and a day number becomes that date
// in `dateFmt` ("MM/DD/YY"); any other answer is shown as it stands.
std::string shownBackupDate(const std::string& answer, const std::string& dateFmt);
// Folder of the last backup, trimmed; "" when none.
std::string lastBackupFolder(const std::string& dataFolder);

}  // namespace brisko::backup
