/*
 * Runs writeBackupSet on a small data folder and reads the result back with an independent reader.
 * The third argument is a program number, or -1 for all, and the return value is 1 for a finished
 * set and 0 for a failed one. The later tests cover the numbered older sets, which move up by one
 * on success and must stay untouched on failure.
 */
#include "library/backup/set_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::independentRead;
using testing::readFile;
using testing::ScriptedPrompts;
using testing::snapshot;
using testing::TempFolder;
using testing::writeFile;

class SetWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = tmp.sub("data");
    target = tmp.sub("target");
    writeFile(data + "KVAP.CFG", std::string(1364, 'a'));
    writeFile(data + "kvap.inv", std::string(650, 'i'));  // copied from Windows in lower case
    writeFile(data + "KVGL.TRN", "ledger");
    // Its name looks like a data file, but it is on no program's list, so it must not turn up in
    // any set.
    writeFile(data + "KVAR.ACR", "not a data file of any program");
  }

  TempFolder tmp;
  std::string data;
  std::string target;
  ScriptedPrompts prompts;
};

TEST_F(SetWriterTest, WritesEveryProgramsExistingFilesUnderTheirOwnNames) {
  ASSERT_EQ(writeBackupSet(data, target, -1, prompts), 1);
  auto files = independentRead(readFile(target + "brisko.sav"));
  // A vector is compared, so order counts: KVGL comes before KVAP, by program and not by alphabet.
  // The file stored as kvap.inv goes in under its listed upper-case name.
  std::vector<std::pair<std::string, std::string>> expected = {
      {"KVGL.TRN", "ledger"},
      {"KVAP.CFG", std::string(1364, 'a')},
      {"KVAP.INV", std::string(650, 'i')},
  };
  EXPECT_EQ(files, expected);
  EXPECT_TRUE(prompts.notices.empty());
}

TEST_F(SetWriterTest, OneProgramsSetIsNamedByItsPrefix) {
  ASSERT_EQ(writeBackupSet(data, target, 2, prompts), 1);
  EXPECT_EQ(independentRead(readFile(target + "KVAP.sav")).size(), 2u);
}

TEST_F(SetWriterTest, NewSetBecomesNewestAndTheOldestGenerationIsDropped) {
  writeFile(target + "brisko.sav", "gen0");
  // With brisko.sav these make 21 sets, the full number kept, so the next backup has to push out
  // generation 20.
  for (int g = 1; g <= 20; ++g) writeFile(target + generationName("brisko", g), "gen" + std::to_string(g));

  ASSERT_EQ(writeBackupSet(data, target, -1, prompts), 1);

  EXPECT_EQ(readFile(target + "brisko01.sav"), "gen0");
  // Each content moves up one place: what was in generation 4 is now in 5, and "gen20" is gone.
  for (int g = 2; g <= 20; ++g)
    EXPECT_EQ(readFile(target + generationName("brisko", g)), "gen" + std::to_string(g - 1)) << g;
  EXPECT_EQ(independentRead(readFile(target + "brisko.sav")).size(), 3u);
  EXPECT_EQ(snapshot(target).size(), 21u) << "no stray or parked files";
}

TEST_F(SetWriterTest, AutomaticFolderKeepsNoGenerationsInAnyLetterCase) {
  // "Auto" inside the folder's name is what switches the numbered sets off, whatever its letter
  // case.
  std::string autoFolder = tmp.sub("my_Auto_sets");
  writeFile(autoFolder + "brisko.sav", "old");
  ASSERT_EQ(writeBackupSet(data, autoFolder, -1, prompts), 1);
  auto files = snapshot(autoFolder);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files["brisko.sav"], "old");
}

TEST_F(SetWriterTest, FailedWriteKeepsEveryGeneration) {
  writeFile(target + "brisko.sav", "gen0");
  for (int g = 1; g <= 20; ++g) writeFile(target + generationName("brisko", g), "gen" + std::to_string(g));
  auto before = snapshot(target);

  // Another program holds the ledger's transactions open.
  int fd = ::open((data + "KVGL.TRN").c_str(), O_RDWR);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(writeBackupSet(data, target, -1, prompts), 0);
  ::close(fd);

  // Names and contents are both compared, so neither a half-written new set nor a generation
  // already moved up would pass.
  EXPECT_EQ(snapshot(target), before);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Error 70 - Backup not completed"});
}

TEST_F(SetWriterTest, MissingDestinationIsNamedInTheMessage) {
  EXPECT_EQ(writeBackupSet(data, tmp.path() + "nowhere/", -1, prompts), 0);
  ASSERT_EQ(prompts.notices.size(), 1u);
  EXPECT_EQ(prompts.notices[0],
            "Not a valid path to backup to (" + tmp.path() + "nowhere/) - Error 76");
}

}  // namespace
}  // namespace brisko::backup
