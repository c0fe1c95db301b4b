// kvpurge as a user starts it on a folder, its boxes answered by a UI script.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/program_run.h"

namespace brisko::purge {
namespace {

namespace fs = std::filesystem;

// Four of the five files match a pattern of the plan; README.TXT matches none and must survive.
void writeFixture(const testing::ProgramRun& run) {
  fs::create_directories(run.dataFile("Brisko_Auto_Backup"));
  for (const char* f : {"KVGL.CFG", "KVGL.TRN", "KVMENU.DAT", "README.TXT", "Brisko_Auto_Backup/KVGL00.sav"}) {
    testing::writeFile(run.dataFile(f), "x");
  }
}

TEST(KvpurgeEndToEnd, BothQuestionsAnsweredYesDeleteAndSaySo) {
  testing::ProgramRun run("kvpurge");
  writeFixture(run);
  EXPECT_EQ(run.run("answer Yes\nanswer Yes\nanswer OK\n", "purge"), 0);
  EXPECT_EQ(run.logText("purge"),
            "msgbox\tBrisko\t4\tDelete ALL Brisko data files?\\n\\n" + run.data() + "\n"
            "msgbox\tBrisko\t4\tTHIS CANNOT BE UNDONE!\\n\\n4 files will be deleted:\\nKVMENU.DAT\\n"
            "Brisko_Auto_Backup/KVGL00.sav\\nKVGL.CFG\\nKVGL.TRN\\n\\nREALLY delete ALL Brisko data files?\n"
            "msgbox\tBrisko\t0\t4 files deleted.\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(run.data())) left.push_back(e.path().filename().string());
  // With README.TXT alone left, the emptied backup folder has gone too, though the closing box
  // counts only the 4 files.
  EXPECT_EQ(left, std::vector<std::string>{"README.TXT"});
}

TEST(KvpurgeEndToEnd, NoAtEitherQuestionDeletesNothing) {
  // Closing the first box must work like No, since only Yes lets the program go on.
  for (const char* script : {"answer No\n", "answer Yes\nanswer No\n", "answer close\n"}) {
    testing::ProgramRun run("kvpurge");
    writeFixture(run);
    EXPECT_EQ(run.run(script, "purge"), 0) << script;
    EXPECT_TRUE(fs::exists(run.dataFile("KVGL.CFG"))) << script;
    EXPECT_TRUE(fs::exists(run.dataFile("Brisko_Auto_Backup/KVGL00.sav"))) << script;
    // The iterator doesn't enter subfolders: four files and the backup folder make 5.
    EXPECT_EQ(std::distance(fs::directory_iterator(run.data()), fs::directory_iterator()), 5) << script;
  }
}

TEST(KvpurgeEndToEnd, AFolderWithoutTheSuitesDataIsRefused) {
  testing::ProgramRun run("kvpurge");
  // Matches *.DAT, so only the refusal for want of a KV*.CFG file keeps it from being deleted.
  testing::writeFile(run.dataFile("notes.DAT"), "x");
  EXPECT_EQ(run.run("answer OK\n", "purge"), 1);
  EXPECT_EQ(run.logText("purge"), "msgbox\tBrisko\t0\t" + run.data() +
                                      "\\nholds no Brisko data (no KV*.CFG file).\\n\\nNothing was deleted.\n");
  EXPECT_TRUE(fs::exists(run.dataFile("notes.DAT")));
}

}  // namespace
}  // namespace brisko::purge
