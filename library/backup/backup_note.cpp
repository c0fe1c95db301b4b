/*
 * Turns the backup note into bytes and back, and answers from it when and where the last backup
 * went. Both questions go through readNote and decodeBackupNote, while writeBackupNote encodes a
 * fresh record holding just folder and date. lastBackupDate may answer with a marked day number,
 * which shownBackupDate turns into a readable date.
 */
#include "library/backup/backup_note.h"

#include <algorithm>
#include <cstdlib>

#include "library/backup/file_access.h"
#include "runtime/date_format.h"

namespace brisko::backup {

namespace {

constexpr const char* kNoteName = "KVDATE.DAT";
constexpr char kOlderDateMark = '\xBB';  // "»" in Windows-1252

void putField(Bytes rec, std::size_t at, std::size_t width, const std::string& text) {
  if (!text.empty()) putText(rec, at, width, text);
}

// Text of nothing but blanks gives "", since no first character is found.
std::string trimBoth(const std::string& text) {
  std::string t = rtrimText(text);
  std::size_t b = t.find_first_not_of(' ');
  return b == std::string::npos ? "" : t.substr(b);
}

// Reads the note's bytes; a missing note is created empty, as the menu has always left one.
std::vector<std::uint8_t> readNote(const std::string& dataFolder) {
  std::vector<std::uint8_t> bytes;
  if (auto path = findFile(dataFolder, kNoteName)) {
    readWholeFile(*path, bytes);
  } else {
    writeNewFile(dataFolder + kNoteName, {}, nullptr);
  }
  return bytes;
}

}  // namespace

// The offsets follow from the widths: 501 names of 12 bytes from 50 end at 6062, the day number
// ends at 6066 and six 2-byte flags at 6078. Bytes 6078 to 6089 are not read, and the date text
// ends at 6110. Anything beyond that is ignored.
BackupNote decodeBackupNote(ConstBytes raw) {
  std::vector<std::uint8_t> rec(kBackupNoteSize, 0);
  std::copy_n(raw.begin(), std::min(raw.size(), kBackupNoteSize), rec.begin());
  BackupNote note;
  note.folder = rtrimText(getText(rec, 0, 50));
  note.names.resize(kNoteSlots);
  for (int i = 0; i < kNoteSlots; ++i)
    note.names[static_cast<std::size_t>(i)] = rtrimText(getText(rec, 50 + 12 * static_cast<std::size_t>(i), 12));
  note.dayNumber = getI32(rec, 6062);
  for (std::size_t i = 0; i < note.hasProgram.size(); ++i) note.hasProgram[i] = getI16(rec, 6066 + 2 * i);
  note.dateText = rtrimText(getText(rec, 6090, 20));
  return note;
}

std::vector<std::uint8_t> encodeBackupNote(const BackupNote& note) {
  std::vector<std::uint8_t> rec(kBackupNoteSize, 0);
  Bytes r(rec);
  putField(r, 0, 50, note.folder);
  for (std::size_t i = 0; i < note.names.size() && i < kNoteSlots; ++i)
    putField(r, 50 + 12 * i, 12, note.names[i]);
  putI32(r, 6062, note.dayNumber);
  for (std::size_t i = 0; i < note.hasProgram.size(); ++i) putI16(r, 6066 + 2 * i, note.hasProgram[i]);
  putField(r, 6090, 20, note.dateText);
  return rec;
}

bool writeBackupNote(const std::string& dataFolder, const std::string& backupFolder,
                     const std::string& dateText, FileError* err) {
  BackupNote note;
  note.folder = backupFolder;
  note.dateText = dateText;
  // A note already there is replaced under the name it was found by. The rename runs only after
  // the temporary file is written, so a failed write leaves the old note standing.
  std::string target = findFile(dataFolder, kNoteName).value_or(dataFolder + kNoteName);
  std::string temp = dataFolder + "KVDATE.DA~";
  return writeNewFile(temp, encodeBackupNote(note), err) && renameFile(temp, target, err);
}

std::string lastBackupDate(const std::string& dataFolder) {
  std::vector<std::uint8_t> bytes = readNote(dataFolder);
  BackupNote note = decodeBackupNote(bytes);
  // The size tells the two forms apart: exactly 6110 bytes means the date text counts, even if it
  // is empty.
  if (bytes.size() == kBackupNoteSize) return trimBoth(note.dateText);
  if (note.dayNumber > 0) return kOlderDateMark + std::to_string(note.dayNumber);
  return "";
}

std::string shownBackupDate(const std::string& answer, const std::string& dateFmt) {
  if (answer.empty() || answer[0] != kOlderDateMark) return answer;
  char* end = nullptr;
  const std::string digits = answer.substr(1);
  const long day = std::strtol(digits.c_str(), &end, 10);
  // strtol stopped where it began, so no number follows the mark and the text is shown unchanged.
  if (end == digits.c_str()) return answer;
  return formatDate(static_cast<DayNumber>(day), dateFmt);
}

std::string lastBackupFolder(const std::string& dataFolder) {
  return trimBoth(decodeBackupNote(readNote(dataFolder)).folder);
}

}  // namespace brisko::backup
