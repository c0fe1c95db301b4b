/*
 * Connects the exported backup routines to the screen: each one that may need to ask something
 * builds a DialogPrompts on the caller's window and passes it to the backup code, which sees just
 * the BackupPrompts interface. BKSFILECOPY gets a folder from the user and goes on to backUp or
 * restore; the other routines hand straight over. The browser's starting folder is the one thing
 * kept between calls, so PASSBRPIDL has to come before the BKSFILECOPY it is meant for.
 */
#include "library/backup/backup_routines.h"

#include <QApplication>
#include <QMessageBox>

#include <filesystem>

#include "library/backup/auto_backup.h"
#include "library/backup/backup_note.h"
#include "library/backup/backup_prompts.h"
#include "library/backup/data_file_list.h"
#include "library/backup/file_access.h"
#include "library/backup/old_set_restore.h"
#include "library/backup/restore_select_dialog.h"
#include "library/backup/set_restore.h"
#include "library/backup/set_writer.h"
#include "library/backup/text_util.h"
#include "library/dialogs/browse_paths.h"
#include "library/dialogs/input_box.h"
#include "library/dialogs/message_box.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "platform/dialogs/present_dialog.h"
#include "platform/forms/qt_text.h"
#include "platform/system/sleep.h"
#include "platform/system/special_folders.h"

namespace {

using brisko::backup::BackupPrompts;

// Where the folder browser starts; kept for the process between PASSBRPIDL and the browse.
std::string& browseRoot() {
  // Handed out by reference, so that PASSBRPIDL can assign to it; it is empty until then.
  static std::string root;
  return root;
}

// The prompts answered by the library's dialogs.
class DialogPrompts : public BackupPrompts {
 public:
  explicit DialogPrompts(QWidget* owner) : owner_(owner) {}
  ~DialogPrompts() override {
    // Puts the cursor back if the prompts go away while still busy, for instance when a restore
    // throws.
    if (busy_) QApplication::restoreOverrideCursor();
  }

  void notice(const std::string& text) override { MBPLAINMSG(text); }

  void tallNotice(const std::string& text) override {
    std::string t = text;
    std::string title = "Brisko Accounting";
    MBSHOWMSGBOX(t, 3, 1, 1, 0, 0, owner_, title);
  }

  std::string askText(const std::string& prompt, const std::string& defaultText,
                      int maxLength) override {
    std::string p = prompt;
    std::string d = defaultText;
    std::int32_t max = maxLength;
    return BKSINPUTBOX(owner_, p, d, max);
  }

  bool confirm(const std::string& text) override {
    std::string t = text;
    std::string title;
    // Only button result 1 is Yes; any other way out of the box counts as No.
    return MBSHOWMSGBOX(t, 0, 2, 2, 1, 0, owner_, title) == 1;
  }

  bool okCancel(const std::string& title, const std::string& text) override {
    brisko::dialogs::DialogRequest request;
    request.kind = brisko::dialogs::DialogKind::MessageBox;
    request.title = brisko::forms::toQt(title);
    request.text = brisko::forms::toQt(text);
    request.buttons = {{QStringLiteral("OK"), 1}, {QStringLiteral("Cancel"), 0}};
    // Cancel is the result both as the default and when the box is closed, so a stray Enter or
    // Escape does not agree to the warning.
    request.defaultResult = 0;
    request.closeResult = 0;
    auto result = brisko::dialogs::presentDialog(request, [&] {
      QMessageBox box(QMessageBox::Warning, request.title, request.text,
                      QMessageBox::Ok | QMessageBox::Cancel, owner_);
      box.setDefaultButton(QMessageBox::Cancel);
      return brisko::dialogs::DialogResult{box.exec() == QMessageBox::Ok ? 1 : 0, {}};
    });
    return result.code == 1;
  }

  std::string browseFolder(const std::string& mode) override {
    std::string m = mode;
    return BROWSEPATHS(owner_, browseRoot(), m);
  }

  int choosePrograms() override { return brisko::backup::chooseProgramsToRestore(owner_); }

  int programIsOpen(const std::string& dataFolder, int which) override {
    return PROGRAMISOPEN(dataFolder, which);
  }

  void showProgress(const std::string& text) override {
    std::string t = text;
    std::string title;
    MBSHOWMSGBOX(t, 4, 0, 0, 0, 0, owner_, title);
  }
  void closeProgress() override { MBCLOSEMSGBOX(); }

  void busy(bool on) override {
    // Qt stacks override cursors and needs one restore for each set. Ignoring a repeated call
    // keeps the two in balance, so busy(true) twice still takes one busy(false).
    if (on == busy_) return;
    busy_ = on;
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  }

  void pause() override { brisko::system::sleepSeconds(1); }

 private:
  QWidget* owner_;
  bool busy_ = false;
};

bool sameFolder(const std::string& a, const std::string& b) {
  using brisko::backup::trimBlanks;
  using brisko::backup::upperCase;
  // Compares the texts first, without regard to case, outer blanks or a missing final slash:
  // "/data/kv" and "/DATA/KV/" count as the same.
  if (upperCase(ADDBACKSLASH(trimBlanks(a))) == upperCase(ADDBACKSLASH(trimBlanks(b)))) return true;
  std::error_code ec;
  // Catches one folder reached by two paths, such as through a symbolic link. If the paths cannot
  // be compared, the answer is false and the folders pass as different.
  return std::filesystem::equivalent(a, b, ec);
}

void backUp(const std::string& dataFolder, const std::string& folder, const std::string& dateText,
            BackupPrompts& prompts) {
  // The note is written after the set, so a backup that returned 0 leaves the last recorded date
  // and folder as they were. Here -1 stands in the place where autoBackup passes a single
  // program's number.
  if (brisko::backup::writeBackupSet(dataFolder, folder, -1, prompts) == 0) return;
  brisko::FileError err;
  // The date is cut to the 20 bytes its field has in the note; a shorter text passes whole.
  if (!brisko::backup::writeBackupNote(dataFolder, ADDBACKSLASH(folder), dateText.substr(0, 20),
                                       &err)) {
    prompts.notice("Error " + std::to_string(err.number()) + " writing KVDATE.DAT");
    return;
  }
  prompts.notice("Backup completed");
}

void restore(const std::string& dataFolder, const std::string& folder, BackupPrompts& prompts) {
  using namespace brisko::backup;
  std::string from = ADDBACKSLASH(folder);
  // brisko.sav decides first, so a folder holding both kinds of set is restored from the newer
  // kind. BRISKO.PTH is looked for only when it is absent.
  if (findFile(from, "brisko.sav")) {
    int mask = prompts.choosePrograms();
    if (mask == 0) return;
    // Every ticked program comes from the one set the user picks.
    std::vector<int> ids;
    // Turns the ticked bits into program numbers in rising order: a mask of 5 gives 0 and 2. The
    // old-set branch passes the mask on as it is.
    for (int id = 0; id < kProgramCount; ++id)
      if (mask & (1 << id)) ids.push_back(id);
    std::string name = "0";
    prompts.busy(true);
    restoreBackupSet(dataFolder, from, ids, name, prompts);
    prompts.busy(false);
  } else if (findFile(from, "BRISKO.PTH")) {
    int mask = prompts.choosePrograms();
    if (mask != 0) restoreOldSet(dataFolder, from, mask, prompts);
  } else {
    prompts.notice("There are no Brisko backup files in " + from);
  }
}

}  // namespace

void BKSFILECOPY(QWidget* owner, std::string& dataFolder, std::int16_t mode,
                 std::string& dateText, std::int16_t /*programId*/) {
  DialogPrompts prompts(owner);
  std::string data = ADDBACKSLASH(dataFolder);
  std::string folder;
  // Asks again until the chosen folder differs from the data folder, so a set is not written into,
  // or restored from, the folder it belongs to. An empty answer means cancelled and ends the call.
  for (;;) {
    folder = prompts.browseFolder(mode == 1 ? "B" : "R");
    if (folder.empty()) return;
    if (!sameFolder(folder, data)) break;
    prompts.notice("Paths cannot be the same");
  }
  // Mode 1 backs up and any other value restores, matching the "B" or "R" given to the browser.
  if (mode == 1) backUp(data, folder, dateText, prompts);
  else restore(data, folder, prompts);
  if (owner) {
    owner->update();
    owner->setFocus();
  }
}

std::string FCGETDATE(std::string& dataFolder) {
  return brisko::backup::lastBackupDate(ADDBACKSLASH(dataFolder));
}

std::string FCGETBPATH(std::string& dataFolder) {
  return brisko::backup::lastBackupFolder(ADDBACKSLASH(dataFolder));
}

void PASSBRPIDL(const std::string& folder) { browseRoot() = folder; }

void FCAUTOBACKUP(std::int16_t programId, std::string& dataFolder, QWidget* owner) {
  DialogPrompts prompts(owner);
  brisko::backup::autoBackup(programId, dataFolder, prompts);
}

void FCAUTORESTORE(std::int16_t programId, std::string& dataFolder, QWidget* owner) {
  DialogPrompts prompts(owner);
  // Unlike autoBackup, autoRestore adds the final slash to a copy of its own, so the caller's
  // folder text stays unchanged.
  brisko::backup::autoRestore(programId, dataFolder, prompts);
}

std::int32_t BACKUPYEAR(QWidget* owner, std::string& dataFolder, std::int16_t programId,
                        std::string& year) {
  DialogPrompts prompts(owner);
  // Both `dataFolder` and `year` can come back changed: the folder with its final slash, the year
  // as the user typed it in.
  return brisko::backup::backupYear(dataFolder, programId, year, brisko::system::programFolder(),
                                    prompts);
}
