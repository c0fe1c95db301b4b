/*
 * Puts backup sets into one temporary folder, restores them into another with restoreBackupSet,
 * and checks both the resulting files and the notices shown. Programs are chosen by number in the
 * third argument. The name argument goes in and out: a file name selects that set, an empty one
 * leads to brisko.sav, and "0" asks for a generation when there are several. Most sets are built
 * by the independent helpers instead of writeBackupSet, so a mistake shared by writer and reader
 * would still show.
 */
#include "library/backup/set_restore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "library/backup/set_writer.h"
#include "library/backup/tests/backup_test_support.h"

namespace brisko::backup {
namespace {

using testing::independentEntry;
using testing::independentSet;
using testing::le32;
using testing::readFile;
using testing::ScriptedPrompts;
using testing::snapshot;
using testing::TempFolder;
using testing::writeFile;
using testing::zlibPack;

class RestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = tmp.sub("data");
    sets = tmp.sub("sets");
  }

  // A data folder with files of several programs, backed up as brisko.sav, then changed.
  void backUpAndChangeEverything() {
    const char* names[] = {"KVAP.CFG", "KVAP.INV", "PKVAP.INV", "KVMICR.DAT", "KVGL.TRN",
                           "KVPR.EMP", "KVAR.CUS", "KVAR07.INV"};
    // The file's own name is part of its content, so contents that ended up under the wrong name
    // would be noticed.
    for (const char* n : names) writeFile(data + n, std::string("backed up ") + n);
    // The -1 takes in every program. A failed ASSERT leaves only this helper, not the test that
    // called it.
    ASSERT_EQ(writeBackupSet(data, sets, -1, prompts), 1);
    for (const char* n : names) writeFile(data + n, std::string("changed ") + n);
  }

  TempFolder tmp;
  std::string data;
  std::string sets;
  ScriptedPrompts prompts;
};

TEST_F(RestoreTest, IndependentlyWrittenSetRestoresByteForByte) {
  std::string binary;
  // 31 is odd, so each run of 256 bytes holds every byte value once, zero and the high ones
  // included; 4096 bytes make 16 such runs. Text handling anywhere on the way would spoil them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>(i * 31 % 256);
  writeFile(sets + "brisko.sav", independentSet({{"KVAP.VND", binary},
                                                 {"KVAP.ACR", ""},
                                                 {"kvap.cfg", "config"}}));
  std::string name;
  restoreBackupSet(data, sets, {2}, name, prompts);

  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Data Restored"});
  auto files = snapshot(data);
  EXPECT_EQ(files.size(), 3u);
  EXPECT_EQ(files["KVAP.VND"], binary);
  EXPECT_EQ(files["KVAP.CFG"], "config");
  // Indexing the map would create an absent entry with empty content, so the empty file's presence
  // has to be checked first.
  ASSERT_EQ(files.count("KVAP.ACR"), 1u);
  EXPECT_EQ(files["KVAP.ACR"], "");
}

TEST_F(RestoreTest, PayablesFromAFullSetWritesOnlyItsOwnFiles) {
  backUpAndChangeEverything();
  std::string name = "brisko.sav";
  restoreBackupSet(data, sets, {2}, name, prompts);

  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Data Restored"});
  for (auto& [file, content] : snapshot(data)) {
    // The dot in the prefix keeps KVAR and other programs out. PKVAP files and KVMICR.DAT do not
    // start with KVAP. but belong to program 2 all the same.
    bool payables = file.rfind("KVAP.", 0) == 0 || file.rfind("PKVAP.", 0) == 0 || file == "KVMICR.DAT";
    EXPECT_EQ(content, (payables ? "backed up " : "changed ") + file);
  }
}

TEST_F(RestoreTest, ExistingFileKeepsItsLetterCase) {
  writeFile(data + "kvap.inv", "old");
  writeFile(sets + "brisko.sav", independentSet({{"KVAP.INV", "new"}}));
  std::string name;
  restoreBackupSet(data, sets, {2}, name, prompts);
  // Comparing the whole map also proves that no second file named KVAP.INV was created beside the
  // lower-case one.
  EXPECT_EQ(snapshot(data), (std::map<std::string, std::string>{{"kvap.inv", "new"}}));
}

TEST_F(RestoreTest, DamagedOrHostileSetsChangeNothing) {
  // Most cases begin with this intact entry. A restore that wrote entries as it read them would
  // already have replaced KVAP.CFG by the time it met the bad one.
  std::string good = independentEntry("KVAP.CFG", "restored config");
  // An entry is a name padded with blanks to 20 bytes, the original length, the packed length,
  // then the packed data. The entry below claims 10 bytes, but its stream expands to the 5 of
  // "12345".
  std::string name20 = "KVAP.INV            ";
  std::string wrongLength = name20 + le32(10) + le32(static_cast<std::uint32_t>(zlibPack("12345").size())) + zlibPack("12345");
  // In the 2 GB case, 0x80000000 turns negative if it is held in a signed 32-bit number, so a
  // plain "larger than what is left" check could let it through.
  struct Case {
    const char* what;
    std::string set;
  } cases[] = {
      {"truncated", good + independentEntry("KVAP.INV", std::string(500, 'x')).substr(0, 40)},
      {"stored length of 2 GB", good + name20 + le32(100) + le32(0x80000000u) + "xx"},
      {"expands to another length", good + wrongLength},
      {"not a zlib stream", good + name20 + le32(5) + le32(5) + "hello"},
      {"not a set at all", "PK\x03\x04 this is some archive of another kind"},
      // Names that would be written outside the data folder, or are no file's name.
      {"a parent folder's file", good + independentEntry("../KVAP.CFG", "escape")},
      {"a name with a slash", good + independentEntry("KVAP.CFG/", "odd")},
      {"a name with a backslash", good + independentEntry("..\\KVAP.INV", "escape")},
      {"a control character", good + independentEntry("KVAP.INV\n", "odd")},
      {"an empty name", good + independentEntry("", "nameless")},
  };
  writeFile(data + "KVAP.CFG", "current config");
  writeFile(data + "KVAP.INV", "current invoices");
  auto before = snapshot(data);
  for (const Case& c : cases) {
    writeFile(sets + "brisko.sav", c.set);
    // Notices pile up across restores, so they are emptied to let each case be checked for exactly
    // one.
    prompts.notices.clear();
    std::string n;
    restoreBackupSet(data, sets, {2}, n, prompts);
    EXPECT_EQ(snapshot(data), before) << c.what;
    ASSERT_EQ(prompts.notices.size(), 1u) << c.what;
    EXPECT_NE(prompts.notices[0].find("is damaged"), std::string::npos) << c.what;
  }
}

TEST_F(RestoreTest, EntryNamesOutsideTheListAreNeverWritten) {
  writeFile(sets + "brisko.sav", independentSet({{"NOTES.TXT", "not a data file"},
                                                 {"KVAP.XYZ", "odd"},
                                                 {"KVAP.INV", "fine"}}));
  std::string name;
  restoreBackupSet(data, sets, {2}, name, prompts);
  // The two unlisted names are passed over without stopping the restore: the entry after them is
  // still written.
  EXPECT_EQ(snapshot(data), (std::map<std::string, std::string>{{"KVAP.INV", "fine"}}));
}

// A ledger set whose chart holds the asset account "/../" names the reconciliation file
// "/../.REC", which was restored into the data folder's parent: the set is damaged and
// nothing is written anywhere.
TEST_F(RestoreTest, AHostileChartInTheSetRestoresNothingAndSaysTheSetIsDamaged) {
  std::string chart(67, ' ');
  chart.replace(0, 4, "/../");
  // A chart record is 67 bytes with the account number at its start and a two-byte type, low byte
  // first, at offset 39. Only assets have a reconciliation file, so the type must be 1 for the odd
  // name to come into play.
  chart[39] = 1;  // an asset
  chart[40] = 0;
  writeFile(data + "KVGL.COA", "current chart");
  const auto before = snapshot(data);
  const auto parentBefore = snapshot(tmp.path());
  writeFile(sets + "brisko.sav", independentSet({{"KVGL.COA", chart}, {"/../.REC", "escape"}}));
  std::string name;
  restoreBackupSet(data, sets, {1}, name, prompts);
  EXPECT_EQ(snapshot(data), before);
  EXPECT_EQ(snapshot(tmp.path()), parentBefore);
  // The data folder's path followed by "/../.REC" resolves to this place, one level above the data
  // folder.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + ".REC"));
  ASSERT_EQ(prompts.notices.size(), 1u);
  EXPECT_NE(prompts.notices[0].find("is damaged"), std::string::npos) << prompts.notices[0];
}

TEST_F(RestoreTest, FileHeldByAnotherProgramStopsTheRestore) {
  writeFile(data + "KVAP.CFG", "current");
  writeFile(data + "KVAP.INV", "current");
  writeFile(sets + "brisko.sav", independentSet({{"KVAP.CFG", "new"}, {"KVAP.INV", "new"}}));
  int fd = ::open((data + "KVAP.INV").c_str(), O_RDWR);
  // A flock lock belongs to the opened file, not to the process, so a second open of KVAP.INV in
  // this same process meets the lock just as another program would.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  std::string name;
  restoreBackupSet(data, sets, {2}, name, prompts);
  ::close(fd);
  // KVAP.CFG comes first in the set and is not locked, yet it stays as it was: the held file is
  // noticed before anything is replaced.
  EXPECT_EQ(readFile(data + "KVAP.CFG"), "current");
  EXPECT_EQ(prompts.notices,
            std::vector<std::string>{"Cannot perform this operation while KVAP.INV is open."});
}

TEST_F(RestoreTest, SetWithoutTheProgramsFilesSaysSo) {
  writeFile(sets + "brisko.sav", independentSet({{"KVAP.INV", "x"}}));
  std::string name;
  // Program 4 has no entry in this set, and the notice names it by its prefix.
  restoreBackupSet(data, sets, {4}, name, prompts);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"No backed up data found for: KVBUDGET"});
  EXPECT_TRUE(snapshot(data).empty());
}

TEST_F(RestoreTest, MissingSetIsNotAvailable) {
  std::string name = "KVAP03.sav";
  restoreBackupSet(data, sets, {2}, name, prompts);
  EXPECT_EQ(prompts.notices, std::vector<std::string>{"Data not available"});
}

TEST_F(RestoreTest, LedgerReconciliationFilesComeBackWithTheChartOfTheSet) {
  auto account = [](const std::string& number, std::int16_t type) {
    std::string rec(67, ' ');
    rec.replace(0, number.size(), number);
    rec[39] = static_cast<char>(type);
    rec[40] = 0;
    return rec;
  };
  // Two assets and one account of type 2. The blank before 102 is dropped when the file name is
  // formed, giving 102.REC. The data folder has no chart of its own, so the list of .REC files can
  // only come from the chart inside the set.
  std::string chart = account("101", 1) + account("200", 2) + account(" 102", 1);
  writeFile(sets + "brisko.sav", independentSet({{"KVGL.COA", chart},
                                                 {"101.REC", "bank one"},
                                                 {"200.REC", "not an asset"},
                                                 {"102.REC", "bank two"}}));
  std::string name;
  restoreBackupSet(data, sets, {1}, name, prompts);
  auto files = snapshot(data);
  EXPECT_EQ(files["101.REC"], "bank one");
  EXPECT_EQ(files["102.REC"], "bank two");
  EXPECT_EQ(files.count("200.REC"), 0u);
}

class GenerationPromptTest : public RestoreTest {
 protected:
  void SetUp() override {
    // The base has to run first, because it creates the folder the generations are written to.
    RestoreTest::SetUp();
    for (int g = 0; g <= 3; ++g)
      writeFile(sets + generationName("brisko", g),
                independentSet({{"KVLBL.DAT", "generation " + std::to_string(g)}}));
  }
};

TEST_F(GenerationPromptTest, PromptNamesTheOldestExistingSet) {
  prompts.answers = {"0"};
  // "0" stands for a choice not yet made; after the answer the variable holds the file name of the
  // set taken.
  std::string name = "0";
  restoreBackupSet(data, sets, {5}, name, prompts);
  ASSERT_EQ(prompts.prompts.size(), 1u);
  EXPECT_EQ(prompts.prompts[0],
            "Choose a backup set:\r\r0 is the most recent backup.\r3 is the oldest backup.\r\r"
            "Try 0 first.  If that data is not correct, try the next highest number.");
  EXPECT_EQ(name, "brisko.sav");
  EXPECT_EQ(readFile(data + "KVLBL.DAT"), "generation 0");
}

TEST_F(GenerationPromptTest, OnlyWholeNumbersOfExistingSetsAreTaken) {
  // Blanks around the number and leading zeros are accepted, so " 3 " gives 3 and "02" gives 2.
  // "5" and "20" are whole numbers too, but only generations 0 to 3 exist.
  struct Case {
    const char* answer;
    const char* restored;  // nullptr: refused, asked again
  } cases[] = {
      {"2", "generation 2"}, {" 3 ", "generation 3"}, {"02", "generation 2"},
      {"5", nullptr},        {"1 2", nullptr},        {"2x", nullptr},
      {"-1", nullptr},       {"20", nullptr},
  };
  for (const Case& c : cases) {
    writeFile(data + "KVLBL.DAT", "current");
    prompts.notices.clear();
    // The list is replaced on each round, so an unused "" after an accepted answer does not carry
    // over to the next case.
    prompts.answers = {c.answer, ""};  // a refused answer is asked again; then cancelled
    std::string name = "0";
    restoreBackupSet(data, sets, {5}, name, prompts);
    if (c.restored) {
      EXPECT_EQ(readFile(data + "KVLBL.DAT"), c.restored) << c.answer;
      EXPECT_EQ(prompts.notices, std::vector<std::string>{"Data Restored"}) << c.answer;
    } else {
      EXPECT_EQ(readFile(data + "KVLBL.DAT"), "current") << c.answer;
      EXPECT_EQ(prompts.notices, std::vector<std::string>{"Not a valid backup set"}) << c.answer;
      // Cancelling hands back an empty name, which tells the caller that no set was chosen.
      EXPECT_EQ(name, "") << c.answer;
    }
  }
}

TEST_F(RestoreTest, WithoutGenerationsTheNewestSetIsTakenUnasked) {
  // With a single set there is nothing to choose between, so even "0" brings no prompt. The
  // upper-case name must be found as well.
  writeFile(sets + "BRISKO.SAV", independentSet({{"KVLBL.DAT", "only"}}));
  std::string name = "0";
  restoreBackupSet(data, sets, {5}, name, prompts);
  EXPECT_TRUE(prompts.prompts.empty());
  EXPECT_EQ(readFile(data + "KVLBL.DAT"), "only");
}

}  // namespace
}  // namespace brisko::backup
