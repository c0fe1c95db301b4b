/*
 * Keeps a list of data folders, the latest first, in two one-record files in the program folder:
 * 26 places in KVHIST2.DAT and a copy of the first eleven in KVHIST.DAT. UPDATEDPATH merges the
 * two through UPDATEPATHS, then moves the given folder to the front; REMOVEDPATH takes an entry
 * out and closes the gap. Both finish by rewriting the short copy, so that the next merge starts
 * from the same order. Nothing is held in memory between calls.
 */
#include "library/paths/data_path_history.h"

#include <array>
#include <cstring>
#include <vector>

#include "library/paths/path_text.h"
#include "runtime/bytes.h"
#include "runtime/record_file.h"

namespace {

constexpr std::size_t kEntryLength = 260;
constexpr int kEntries = 26;       // KVHIST2.DAT
constexpr int kShortEntries = 11;  // KVHIST.DAT
using Entry = std::array<std::uint8_t, kEntryLength>;
using PathList = std::array<Entry, kEntries>;

Entry blankEntry() {
  Entry e;
  e.fill(' ');
  return e;
}

Entry entryOf(const std::string& text) {
  Entry e = blankEntry();
  // A path longer than 260 bytes is cut.
  std::memcpy(e.data(), text.data(), std::min(text.size(), kEntryLength));
  return e;
}

// A new list file reads as zero bytes, so both blanks and zeros pad an entry.
std::string textOf(const Entry& e) {
  return brisko::rtrimText(std::string_view(reinterpret_cast<const char*>(e.data()), kEntryLength));
}

// An entry that sorts below "!" (empty, blank or zero bytes) ends the list for readers.
bool isFilled(const Entry& e) { return e[0] > ' '; }

std::string fileIn(const std::string& folder, const char* name) { return ADDBACKSLASH(folder) + name; }

// Reads `count` entries of the one-record file; a short file reads as zero bytes, as the
// original record read did. Returns false (entries zeroed) when the file cannot be opened.
bool readList(brisko::RecordFile& file, PathList& list, int count) {
  for (auto& e : list) e.fill(0);
  if (!file.isOpen()) return false;
  std::vector<std::uint8_t> rec(kEntryLength * count, 0);
  // The buffer starts as zeros, so whatever a short file leaves unread stays zero.
  file.read(1, rec);
  for (int i = 0; i < count; ++i) std::memcpy(list[i].data(), rec.data() + i * kEntryLength, kEntryLength);
  return true;
}

void writeList(brisko::RecordFile& file, const PathList& list, int count) {
  if (!file.isOpen()) return;
  std::vector<std::uint8_t> rec(kEntryLength * count);
  for (int i = 0; i < count; ++i) std::memcpy(rec.data() + i * kEntryLength, list[i].data(), kEntryLength);
  file.write(1, rec);
}

brisko::RecordFile openList(const std::string& programFolder, const char* name, int count) {
  return brisko::RecordFile::open(fileIn(programFolder, name), kEntryLength * count,
                                  brisko::RecordFile::Mode::ReadWrite);
}

void writeShortCopy(const std::string& programFolder, const PathList& list) {
  auto file = openList(programFolder, "KVHIST.DAT", kShortEntries);
  writeList(file, list, kShortEntries);
}

}  // namespace

std::string GETDPATH(const std::string& programFolder, std::int32_t i) {
  if (i < 0 || i >= kEntries) return "";
  auto file = openList(programFolder, "KVHIST2.DAT", kEntries);
  PathList list;
  if (!readList(file, list, kEntries)) return "";
  // Unless the file is 26 * 260 = 6760 bytes long, which a newly created one is not, only entry 0
  // is kept and the other places become blanks.
  if (file.sizeBytes() != kEntryLength * kEntries) {
    for (int k = 1; k < kEntries; ++k) list[k] = blankEntry();
    writeList(file, list, kEntries);
  }
  return textOf(list[i]);
}

// The filled entries of the short list go first, then those of the long list not yet present: A, B
// merged with B, C gives A, B, C.
void UPDATEPATHS(const std::string& programFolder) {
  PathList older;
  {
    auto file = openList(programFolder, "KVHIST.DAT", kShortEntries);
    readList(file, older, kShortEntries);
  }
  auto file = openList(programFolder, "KVHIST2.DAT", kEntries);
  PathList current;
  if (!readList(file, current, kEntries)) return;

  PathList merged;
  merged.fill(blankEntry());
  int filled = 0;
  for (int i = 0; i < kShortEntries; ++i)
    if (isFilled(older[i])) merged[filled++] = older[i];
  // The blank places count as entries too, so blank entries are never carried over.
  for (int i = 0; i < kEntries && filled < kEntries; ++i) {
    bool known = false;
    for (int k = 0; k < kEntries && !known; ++k) known = merged[k] == current[i];
    if (!known) merged[filled++] = current[i];
  }
  writeList(file, merged, kEntries);
}

void UPDATEDPATH(const std::string& programFolder, const std::string& dataFolder) {
  UPDATEPATHS(programFolder);
  PathList list;
  {
    auto file = openList(programFolder, "KVHIST2.DAT", kEntries);
    if (!readList(file, list, kEntries)) return;
    // A folder already in front leaves the long list as it is; the short copy is still written
    // below.
    if (dataFolder != textOf(list[0])) {
      const Entry wanted = entryOf(dataFolder);
      int found = kEntries - 1;  // not found: entry 25 is dropped
      for (int i = 1; i < kEntries; ++i) {
        if (textOf(list[i]) == textOf(wanted)) {
          found = i;
          break;
        }
      }
      // Moves the entries before the found one down a place: choosing C in A, B, C, D gives C, A,
      // B, D.
      for (int i = found; i > 0; --i) list[i] = list[i - 1];
      list[0] = wanted;
      writeList(file, list, kEntries);
    }
  }
  // The merge puts the short list first, so a stale copy would undo the new order at the next
  // call.
  writeShortCopy(programFolder, list);
}

void REMOVEDPATH(const std::string& programFolder, std::int32_t i) {
  if (i < 0 || i >= kEntries) return;
  PathList list;
  {
    auto file = openList(programFolder, "KVHIST2.DAT", kEntries);
    if (!readList(file, list, kEntries)) return;
    // With i = 25 nothing moves and only the last place is blanked.
    for (int k = i; k < kEntries - 1; ++k) list[k] = list[k + 1];
    list[kEntries - 1] = blankEntry();
    writeList(file, list, kEntries);
  }
  // Without this the next UPDATEPATHS would bring a removed path back from KVHIST.DAT.
  writeShortCopy(programFolder, list);
}
