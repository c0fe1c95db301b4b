/*
 * Drives restoreOldSet against a temporary data folder and a second folder that plays the
 * diskette. The diskette's BRISKO.PTH holds an encoded note of file names and program flags. The
 * third argument picks programs by bit, while ScriptedPrompts supplies the answers and records
 * what was asked. The tests then compare the recorded texts and the data folder's contents with
 * what that choice should give.
 */
#include "library/backup/old_set_restore.h"

#include <filesystem>

#include "library/backup/backup_note.h"
#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::readFile;
using testing::ScriptedPrompts;
using testing::snapshot;
using testing::TempFolder;
using testing::writeFile;

class OldSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = tmp.sub("data");
    disk = tmp.sub("disk");
    BackupNote note;
    note.names.resize(kNoteSlots);
    note.names[0] = "KVPR.EMP";
    // Both KVAP files are named in the note, but SetUp puts only KVAP.VND on the diskette.
    // KVAP.INV is left for the tests to supply, and its absence is what leads to the request for a
    // second diskette.
    note.names[100] = "KVAP.VND";
    note.names[101] = "KVAP.INV";
    note.hasProgram[0] = -1;
    // The index matches the bit in the mask: 0b100 selects entry 2, while entry 1 keeps its
    // default, so 0b10 asks for a program this set does not have.
    note.hasProgram[2] = -1;
    auto rec = encodeBackupNote(note);
    pth = std::string(rec.begin(), rec.end());
    writeFile(disk + "BRISKO.PTH", pth);
    writeFile(disk + "KVPR.EMP", "old employees");
    writeFile(disk + "KVAP.VND", "old vendors");
    writeFile(data + "KVPR.EMP", "current employees");
    writeFile(data + "KVAP.VND", "current vendors");
  }

  TempFolder tmp;
  std::string data;
  std::string disk;
  std::string pth;
  ScriptedPrompts prompts;
};

TEST_F(OldSetTest, CopiesTheTickedProgramsAcrossDiskettes) {
  std::string second = disk + "KVAP.INV";
  // The second diskette's file "arrives" when the prompt is answered.
  struct InsertingPrompts : ScriptedPrompts {
    std::string file;
    bool okCancel(const std::string& title, const std::string& text) override {
      // The file is written before the answer goes back, so it is there when the restore looks
      // again.
      if (text.rfind("Insert", 0) == 0) writeFile(file, "old invoices");
      return ScriptedPrompts::okCancel(title, text);
    }
  } inserting;
  inserting.file = second;
  inserting.confirmations = {true, true};
  restoreOldSet(data, disk, 0b100, inserting);

  EXPECT_EQ(inserting.questions,
            (std::vector<std::string>{"Replace existing data with files from " + disk + "?",
                                      "Insert BRISKO BACKUP 2"}));
  EXPECT_EQ(inserting.notices, std::vector<std::string>{"Restore completed"});
  auto files = snapshot(data);
  EXPECT_EQ(files["KVAP.VND"], "old vendors");
  EXPECT_EQ(files["KVAP.INV"], "old invoices");
  EXPECT_EQ(files["KVPR.EMP"], "current employees") << "payroll was not ticked";
  // The diskette's note is kept in the data folder too, byte for byte, under this other name.
  EXPECT_EQ(files["KVDATE.DAT"], pth);
}

TEST_F(OldSetTest, FindsDisketteFilesInAnyLetterCase) {
  std::filesystem::rename(disk + "KVAP.VND", disk + "kvap.vnd");
  writeFile(disk + "Kvap.Inv", "old invoices");
  prompts.confirmations = {true};
  restoreOldSet(data, disk, 0b100, prompts);
  EXPECT_EQ(prompts.questions.size(), 1u) << "no diskette change asked for";
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Restore completed"});
  EXPECT_EQ(readFile(data + "KVAP.VND"), "old vendors");
  EXPECT_EQ(readFile(data + "KVAP.INV"), "old invoices");
}

TEST_F(OldSetTest, UnreadableFileShowsTheHelpInTheTallBox) {
  // Opens, but its first byte cannot be read (address 0 is never mapped).
  std::filesystem::create_symlink("/proc/self/mem", disk + "KVAP.INV");
  prompts.confirmations = {true};
  auto before = snapshot(data);
  restoreOldSet(data, disk, 0b100, prompts);
  EXPECT_EQ(prompts.tallNotices, std::vector<std::string>{fileErrorHelpText()});
  EXPECT_TRUE(prompts.notices.empty());
  // KVAP.VND could be read, yet it must not have been copied either: one failed file leaves the
  // whole data folder unchanged.
  EXPECT_EQ(snapshot(data), before);
}

TEST_F(OldSetTest, CancelledDisketteLeavesEveryFileAsItWas) {
  // Yes to the replacement, no to the second diskette. Bits 0 and 2 are ticked, so KVPR.EMP and
  // KVAP.VND were already at hand when the cancel came.
  prompts.confirmations = {true, false};
  auto before = snapshot(data);
  restoreOldSet(data, disk, 0b101, prompts);
  EXPECT_EQ(snapshot(data), before);
}

TEST_F(OldSetTest, ProgramsTheSetLacksAreDropped) {
  restoreOldSet(data, disk, 0b10, prompts);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"There are no KVGL backup files in " + disk});
  EXPECT_TRUE(prompts.questions.empty());

  prompts.notices.clear();
  prompts.confirmations = {false};
  restoreOldSet(data, disk, 0b1, prompts);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Restore aborted"});
  EXPECT_EQ(readFile(data + "KVPR.EMP"), "current employees");
}

}  // namespace
}  // namespace brisko::backup
