/*
 * Runs autoBackup, autoRestore and backupYear on real files in a temporary folder. The fixture
 * holds two KVAP files, which are program 2 in these calls; tests that need program 1 add a KVGL
 * file. ScriptedPrompts hands out queued answers and records every notice and question, while
 * snapshots of the folders show what changed on disk. Answers must be queued before the call that
 * uses them.
 */
#include "library/backup/auto_backup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::independentRead;
using testing::independentSet;
using testing::readFile;
using testing::ScriptedPrompts;
using testing::snapshot;
using testing::TempFolder;
using testing::writeFile;

// Here the newest set has digits too: 0 gives "KVAP00.sav" and 10 gives "KVAP10.sav".
std::string autoName(int n) { return (n < 10 ? "KVAP0" : "KVAP") + std::to_string(n) + ".sav"; }

class AutoBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = tmp.sub("data");
    autoFolder = tmp.sub("data/Brisko_Auto_Backup");
    writeFile(data + "KVAP.CFG", "config");
    writeFile(data + "KVAP.INV", "invoices");
  }

  // Each of the eleven sets holds its own number as content, so a test can tell where a set has
  // moved to.
  void fillAutoSets() {
    for (int n = 0; n <= 10; ++n)
      writeFile(autoFolder + autoName(n), independentSet({{"KVAP.INV", "set " + std::to_string(n)}}));
  }

  TempFolder tmp;
  std::string data;
  std::string autoFolder;
  ScriptedPrompts prompts;
};

TEST_F(AutoBackupTest, NewSetIsZeroAndTheOthersMoveUpDroppingTen) {
  fillAutoSets();
  std::string folder = data.substr(0, data.size() - 1);  // written back with its "/"
  autoBackup(2, folder, prompts);
  EXPECT_EQ(folder, data);

  auto files = snapshot(autoFolder);
  // Still eleven: the new set came in at 0 and the former set 10 went out.
  ASSERT_EQ(files.size(), 11u);
  auto newest = independentRead(files[autoName(0)]);
  EXPECT_EQ(newest, (std::vector<std::pair<std::string, std::string>>{
                        {"KVAP.CFG", "config"}, {"KVAP.INV", "invoices"}}));
  // Number n must now hold what n - 1 held, so "set 9" is found under 10 and "set 10" nowhere.
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(independentRead(files[autoName(n)])[0].second, "set " + std::to_string(n - 1)) << n;
}

TEST_F(AutoBackupTest, FailedSetLeavesTheGenerationsAsTheyWere) {
  fillAutoSets();
  auto before = snapshot(autoFolder);
  int fd = ::open((data + "KVAP.INV").c_str(), O_RDWR);  // another program holds it
  // An flock lock belongs to this opening of the file, so it also stands against a second opening
  // within the same process. LOCK_NB makes the test fail instead of hang if the lock can't be had.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::string folder = data;
  autoBackup(2, folder, prompts);
  ::close(fd);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Error 70 - Backup not completed"});
  // Names and contents are both compared, so a temporary set left in the folder would fail this as
  // well.
  EXPECT_EQ(snapshot(autoFolder), before);
}

TEST_F(AutoBackupTest, SkippedWhereItMustNot) {
  // The second case spells the automatic folder in small letters, so the match must not depend on
  // letter case. Only the diskette case tells the user anything.
  struct Case {
    const char* what;
    std::string folder;
    std::vector<std::string> notices;
  } cases[] = {
      {"old diskette drive", "a:/books/", {"Cannot auto backup to A: or B:"}},
      {"the automatic folder itself", data + "brisko_auto_backup/", {}},
      {"a closed year", tmp.sub("OldData/KVAP2005"), {}},
  };
  for (Case& c : cases) {
    prompts.notices.clear();
    autoBackup(2, c.folder, prompts);
    EXPECT_EQ(prompts.notices, c.notices) << c.what;
  }
  EXPECT_TRUE(snapshot(autoFolder).empty());
}

TEST_F(AutoBackupTest, LedgerWaitsWhilePayablesIsOpen) {
  // Gives program 1 something to back up, so an empty folder at the end comes from the waiting and
  // not from a lack of files.
  writeFile(data + "KVGL.TRN", "ledger");
  prompts.openPrograms[2] = -1;
  std::string folder = data;
  autoBackup(1, folder, prompts);
  EXPECT_TRUE(snapshot(autoFolder).empty());
}

TEST_F(AutoBackupTest, RestoreAsksTwiceThenForTheSet) {
  fillAutoSets();
  prompts.confirmations = {true, true};
  prompts.answers = {"4"};
  autoRestore(2, data, prompts);
  EXPECT_EQ(prompts.questions,
            (std::vector<std::string>{"Are you sure you want to replace the KVAP files?",
                                      "Are you REALLY sure you want to replace the KVAP files?"}));
  ASSERT_EQ(prompts.prompts.size(), 1u);
  EXPECT_EQ(prompts.prompts[0],
            "Choose a backup set:\r\r0 is the most recent backup, 10 is the oldest backup.\r\r"
            "Try 0 first.  If that data is not correct, try 1, then 2, then 3, and so on.");
  EXPECT_EQ(readFile(data + "KVAP.INV"), "set 4");
  // Set 4 holds KVAP.INV alone; a file the set lacks must keep its present content.
  EXPECT_EQ(readFile(data + "KVAP.CFG"), "config");
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Data Restored"});
}

TEST_F(AutoBackupTest, RestoreAnswers) {
  fillAutoSets();
  // 12 is taken as a set number but no such set exists, hence the notice. 21, -1, "abc" and an
  // empty answer end without a word, as does a No to either question.
  struct Case {
    std::vector<bool> confirmations;
    std::string answer;
    std::vector<std::string> notices;
  } cases[] = {
      {{true, true}, "12", {"Data not available"}},
      {{true, true}, "21", {}},
      {{true, true}, "-1", {}},
      {{true, true}, "abc", {}},
      {{true, true}, "", {}},
      {{false}, "0", {}},
      {{true, false}, "0", {}},
  };
  for (const Case& c : cases) {
    prompts.notices.clear();
    // Both queues are replaced for each case, so an answer left unused by a refused confirmation
    // can't reach the next one.
    prompts.confirmations.assign(c.confirmations.begin(), c.confirmations.end());
    prompts.answers = {c.answer};
    autoRestore(2, data, prompts);
    EXPECT_EQ(prompts.notices, c.notices) << c.answer;
    EXPECT_EQ(readFile(data + "KVAP.INV"), "invoices") << c.answer;
  }
}

TEST_F(AutoBackupTest, RestoreWithoutAutomaticSets) {
  autoRestore(2, data, prompts);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Files not available"});
  // The lack of sets is reported before any confirmation is asked.
  EXPECT_TRUE(prompts.questions.empty());
}

// Adds nothing to the fixture; it gives the year-end tests a suite name of their own.
class BackupYearTest : public AutoBackupTest {};

TEST_F(BackupYearTest, CopiesTheProgramsFilesAndProgram) {
  std::string programs = tmp.sub("programs");
  writeFile(programs + "KVAP", "program");
  writeFile(programs + "libBRISKO74.so", "library");
  std::string year = "2006";
  std::string folder = data;
  EXPECT_EQ(backupYear(folder, 2, year, programs, prompts), 1);
  // The complete folder is compared, so an extra file would fail the test as much as a missing
  // one.
  EXPECT_EQ(snapshot(data + "OLDDATA/KVAP2006/"),
            (std::map<std::string, std::string>{{"KVAP.CFG", "config"},
                                                {"KVAP.INV", "invoices"},
                                                {"KVAP", "program"},
                                                {"libBRISKO74.so", "library"}}));
}

TEST_F(BackupYearTest, LedgerReplacesAGivenYearPayablesAsksAgain) {
  writeFile(data + "KVGL.TRN", "ledger");
  std::string kvgl = tmp.sub("data/OLDDATA/KVGL2006");
  writeFile(kvgl + "KVGL.TRN", "stale");
  // The data folder has no KVGL.COA, so this file disappears only if the old year folder is
  // cleared and not just written over.
  writeFile(kvgl + "KVGL.COA", "stale chart");
  std::string year = "2006";
  EXPECT_EQ(backupYear(data, 1, year, "", prompts), 1);
  EXPECT_EQ(snapshot(kvgl), (std::map<std::string, std::string>{{"KVGL.TRN", "ledger"}}));

  // Even an empty year folder counts as used for program 2. The answer 2007 is then taken and
  // written back into year.
  tmp.sub("data/OLDDATA/KVAP2006");
  prompts.answers = {"2007"};
  EXPECT_EQ(backupYear(data, 2, year, "", prompts), 1);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Backup path already used: KVAP2006"});
  EXPECT_EQ(year, "2007");
  EXPECT_EQ(readFile(data + "OLDDATA/KVAP2007/KVAP.INV"), "invoices");
  EXPECT_TRUE(snapshot(data + "OLDDATA/KVAP2006/").empty());
}

TEST_F(BackupYearTest, NothingToDoOrCancelled) {
  std::string closed = tmp.sub("data/OLDDATA/KVAP2005");
  std::string year;
  // The folder already lies under OLDDATA, so the call reports success without asking for a year.
  EXPECT_EQ(backupYear(closed, 2, year, "", prompts), 1);
  EXPECT_TRUE(prompts.prompts.empty());

  for (const char* answer : {"", "0", "year"}) {
    prompts.answers = {answer};
    EXPECT_EQ(backupYear(data, 2, year, "", prompts), 0) << answer;
  }
  // The answer "0" must be turned down before a folder is made from it.
  EXPECT_FALSE(std::filesystem::exists(data + "OLDDATA/KVAP0"));
}

}  // namespace
}  // namespace brisko::backup
