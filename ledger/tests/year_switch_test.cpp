/*
 * Replaces a set of year files as one unit in a temporary folder and checks that it ends up wholly
 * old or wholly new. switchFiles applies the list of changes under a journal, and
 * recoverFileSwitch completes an interrupted switch if the journal exists or drops the prepared
 * files if it does not.
 */
#include "ledger/year_switch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace brisko::ledger {
namespace {

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The current year becomes the prior one, a new current year starts and the parked set goes.
class YearSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.write("KVGL.TRN", "old year");
    folder_.write("KVGL.CFG", "old cfg");
    folder_.write("NKVGL.TRN", "parked");
    folder_.write("NOTES.OLD", "a user's own file");
  }
  // An empty optional means the file is to be deleted.
  std::vector<FileChange> changes() const {
    return {{"PRKVGL.TRN", bytes("old year")}, {"KVGL.TRN", bytes("new year")}, {"KVGL.CFG", bytes("new cfg")},
            {"NKVGL.TRN", std::nullopt}};
  }
  void expectOld() const {
    EXPECT_EQ(folder_.read("KVGL.TRN"), "old year");
    EXPECT_EQ(folder_.read("KVGL.CFG"), "old cfg");
    EXPECT_EQ(folder_.read("NKVGL.TRN"), "parked");
    EXPECT_FALSE(folder_.exists("PRKVGL.TRN"));
    expectNoLeftovers();
  }
  void expectNew() const {
    EXPECT_EQ(folder_.read("PRKVGL.TRN"), "old year");
    EXPECT_EQ(folder_.read("KVGL.TRN"), "new year");
    EXPECT_EQ(folder_.read("KVGL.CFG"), "new cfg");
    EXPECT_FALSE(folder_.exists("NKVGL.TRN"));
    expectNoLeftovers();
  }
  void expectNoLeftovers() const {
    // Both outcomes hold three year files plus the user's note, so any journal, .NEW or .OLD file
    // left behind raises the count.
    EXPECT_EQ(folder_.entryCount(), 4) << "leftovers";
    EXPECT_FALSE(folder_.exists(kSwitchJournal));
    EXPECT_EQ(folder_.read("NOTES.OLD"), "a user's own file");
  }
  testing::TempFolder folder_;
};

TEST_F(YearSwitch, EveryChangeLands) {
  ASSERT_FALSE(switchFiles(folder_.path(), changes()));
  expectNew();
}

TEST_F(YearSwitch, AKillAtAnyRenameIsFinishedAtTheNextStart) {
  // There is one stop for each of the four changes. SetUp rewrites the old files, but the
  // prior-year file from the round before has to be removed separately.
  for (int stop = 1; stop <= 4; ++stop) {
    SetUp();
    std::filesystem::remove(folder_.file("PRKVGL.TRN"));
    ASSERT_FALSE(switchFiles(folder_.path(), changes(), stop));
    EXPECT_TRUE(folder_.exists(kSwitchJournal)) << stop;
    ASSERT_FALSE(recoverFileSwitch(folder_.path()));
    expectNew();
  }
}

TEST_F(YearSwitch, AKillBeforeTheJournalLeavesTheOldYear) {
  // The new files were written, the journal never was.
  folder_.write("KVGL.TRN.NEW", "new year");
  folder_.write("PRKVGL.TRN.NEW", "old year");
  ASSERT_FALSE(recoverFileSwitch(folder_.path()));
  expectOld();
}

TEST_F(YearSwitch, AFailurePartWayPutsBackWhatWasRenamed) {
  // The old configuration cannot be set aside: a folder holds its place.
  std::filesystem::create_directories(folder_.file("KVGL.CFG.OLD/x"));
  EXPECT_TRUE(switchFiles(folder_.path(), changes()));
  // The blocking folder must go first, as expectOld counts the folder's entries.
  std::filesystem::remove_all(folder_.file("KVGL.CFG.OLD"));
  expectOld();
}

}  // namespace
}  // namespace brisko::ledger
