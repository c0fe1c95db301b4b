/*
 * Restores a set made of plain file copies, guided by the note stored beside them. The note is
 * decoded into slot names, the programs that were not chosen or are not in the set are taken out,
 * and the user confirms. Each remaining file is copied to a temporary name in the data folder,
 * with a prompt for another diskette when one is missing. The renames start after the last copy
 * has succeeded, and the note itself is then stored as KVDATE.DAT.
 */
#include "library/backup/old_set_restore.h"

#include <vector>

#include "library/backup/backup_note.h"
#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/frame/program_prefix.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "runtime/data_file_name.h"

namespace brisko::backup {

namespace {

// These are results of COPYDATAFILE: the first leads to a diskette prompt, the other two end the
// restore without the help text.
constexpr std::uint8_t kSourceMissing = 255;
constexpr std::uint8_t kSourceUnopened = 254;
constexpr std::uint8_t kTargetUnopened = 253;

struct Copied {
  std::string temp;
  std::string target;
};

}  // namespace

std::string fileErrorHelpText() {
  return "Problem reading or writing files.\n\nSome possible causes:"
         "\n  Path does not exist"
         "\n  Path contains invalid characters"
         "\n  Diskette or hard drive has errors"
         "\n  Diskette not formatted"
         "\n  Diskette or hard drive is full"
         "\n  Diskette not in drive"
         "\n  Files have been set as 'Read-Only'"
         "\n  Network path shared as 'Read-Only'";
}

void restoreOldSet(const std::string& dataFolder, const std::string& setFolder, int programMask,
                   BackupPrompts& prompts) {
  std::string data = ADDBACKSLASH(dataFolder);
  std::string folder = ADDBACKSLASH(setFolder);
  std::vector<std::uint8_t> raw;
  auto notePath = findFile(folder, "BRISKO.PTH");
  if (!notePath || !readWholeFile(*notePath, raw)) {
    prompts.notice("There are no Brisko backup files in " + folder);
    return;
  }
  BackupNote note = decodeBackupNote(raw);

  for (int id = 0; id < kProgramCount; ++id) {
    if (!(programMask & (1 << id)) || note.hasProgram[static_cast<std::size_t>(id)] != 0) continue;
    prompts.notice("There are no " + PROGPREFIX(id) + " backup files in " + folder);
    // Clearing the bit lets the remaining programs go on: mask 5 with no data for program 2
    // becomes 1.
    programMask &= ~(1 << id);
  }
  if (programMask == 0) return;
  if (!prompts.okCancel("Restore", "Replace existing data with files from " + folder + "?")) {
    prompts.notice("Restore aborted");
    return;
  }
  for (int id = 0; id < kProgramCount; ++id) {
    if (programMask & (1 << id)) continue;
    SlotRange range = mailSlotRange(id);
    // The note uses the same slot ranges as the mail lists, so with only program 2 chosen just
    // slots 100 to 199 keep their names.
    for (int s = range.first; s <= range.last; ++s) note.names[static_cast<std::size_t>(s)].clear();
  }

  prompts.showProgress("Copying files...");
  std::vector<Copied> copied;
  // Covers finished copies only. A copy that fails is not yet in copied, so its temporary file is
  // removed separately before this is called.
  auto abandon = [&] {
    for (const Copied& c : copied) removeFile(c.temp);
    prompts.closeProgress();
  };
  // The set's first diskette is the one already in use, so the first prompt asks for number 2; the
  // number rises with each prompt.
  int diskette = 2;
  for (const std::string& name : note.names) {
    // A slot names a file of the set's own folder; anything else is not followed.
    if (!isPlainFileName(name)) continue;
    // An existing file keeps its own spelling as the target; otherwise the slot's name is used.
    // The temporary file lies in the same folder, so the later rename stays within one directory.
    Copied c{data + "." + name + ".restore~",
             findFile(data, name).value_or(data + name)};
    for (;;) {
      // Looked up again after each diskette change; the diskette may spell the name in
      // another letter case.
      std::string source = findFile(folder, name).value_or(folder + name);
      std::uint8_t code = COPYDATAFILE(source, c.temp);
      if (code == 0) break;
      if (code == kSourceMissing) {
        if (prompts.okCancel("Backup", "Insert BRISKO BACKUP " + std::to_string(diskette++)))
          continue;
        removeFile(c.temp);
        abandon();
        return;
      }
      removeFile(c.temp);
      if (code != kSourceUnopened && code != kTargetUnopened) prompts.tallNotice(fileErrorHelpText());
      abandon();
      return;
    }
    copied.push_back(std::move(c));
  }
  FileError err;
  for (const Copied& c : copied) {
    if (!renameFile(c.temp, c.target, &err)) {
      // Temporary files already renamed are gone by now, which removeFile accepts.
      abandon();
      prompts.notice("Error " + std::to_string(err.number()) + " - Restore not completed");
      return;
    }
  }
  prompts.closeProgress();
  std::string noteTarget = findFile(data, "KVDATE.DAT").value_or(data + "KVDATE.DAT");
  // The raw bytes go to a name ending in ~ first, so an existing KVDATE.DAT is replaced only by a
  // fully written file.
  if (writeNewFile(noteTarget + "~", raw, nullptr)) renameFile(noteTarget + "~", noteTarget);
  prompts.notice("Restore completed");
}

}  // namespace brisko::backup
