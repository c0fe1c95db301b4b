// kvpurge through the damaged-input harness: it reads no file's content, so what matters is
// files of the wrong kind in a data file's place (a folder, a FIFO, a device link, a file
// without access rights) and a folder it may not change; a run refused or answered No must
// leave everything as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

ProgramProfile kvpurgeProfile() {
  ProgramProfile p;
  p.program = "kvpurge";
  p.files = {
      {"KVGL.CFG", 1262, 1, {}},
      {"KVGL.TRN", 52, 32760, {}},
      {"KVMENU.DAT", 4, 1, {}},
  };
  p.writeValidFolder = [](const std::string& data) {
    testing::writeFile(data + "KVGL.CFG", std::string(1262, ' '));
    testing::writeFile(data + "KVGL.TRN", std::string(104, ' '));
    testing::writeFile(data + "KVMENU.DAT", std::string(4, '\0'));
    testing::writeFile(data + "README.TXT", "kept");
    std::filesystem::create_directories(data + "Brisko_Auto_Backup");
    testing::writeFile(data + "Brisko_Auto_Backup/KVGL00.sav", "set");
  };
  p.walk = "answer Yes\nanswer Yes\n";
  p.exit = "answer OK";
  return p;
}

TEST(Robustness, KvpurgeNeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(kvpurgeProfile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
