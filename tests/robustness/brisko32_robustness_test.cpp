// Brisko32 through the damaged-input harness. The menu reads the heads of the programs'
// configuration files, the backup note, its KVMENU.DAT and the recent-folder lists; the data
// folder stands in for the program folder so that the last three are damaged too.
#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "runtime/bytes.h"
#include "tests/robustness/harness.h"

namespace brisko::robustness {
namespace {

std::string record(std::size_t length, std::initializer_list<std::pair<std::size_t, std::string>> texts) {
  std::string rec(length, '\0');
  for (const auto& [at, text] : texts) rec.replace(at, text.size(), text);
  return rec;
}

std::string history(std::size_t entries, std::initializer_list<std::string> folders) {
  std::string rec;
  auto f = folders.begin();
  for (std::size_t i = 0; i < entries; ++i) rec += fixedText(f != folders.end() ? *f++ : "", 260);
  return rec;
}

ProgramProfile brisko32Profile() {
  ProgramProfile p;
  p.program = "Brisko32";
  p.dataFolderIsProgramFolder = true;
  p.files = {
      {"KVGL.CFG", 1262, 1, {}},
      {"KVAP.CFG", 1364, 1, {}},
      {"KVPR.CFG", 1608, 1, {}},
      {"KVAR.CFG", 2350, 1, {}},
      {"KVBUDGET.CFG", 64, 1, {}},
      {"KVDATE.DAT", 6110, 1, {{"BackupDay", 6062, 4, 2958465}}},
      {"KVMENU.DAT", 4, 1, {{"KeepOpen", 0, 4, 8}}},
      {"KVHIST2.DAT", 6760, 1, {}},
      {"KVHIST.DAT", 2860, 1, {}},
  };
  p.writeValidFolder = [](const std::string& data) {
    const auto write = [&data](const char* name, const std::string& bytes) { testing::writeFile(data + name, bytes); };
    write("KVGL.CFG", record(1262, {{0, fixedText("ACME CORP", 32)}}));
    write("KVAP.CFG", record(1364, {{0, fixedText("ACME SUPPLY", 32)}, {32, fixedText("WEST", 32)}}));
    write("KVPR.CFG", record(1608, {{0, fixedText("ACME PAYROLL", 32)}, {32, fixedText("", 32)}}));
    write("KVAR.CFG", record(2350, {{0, fixedText("ACME RECEIVABLES", 40)}}));
    write("KVBUDGET.CFG", record(64, {}));
    write("KVDATE.DAT", record(6110, {{0, fixedText("/media/usb/", 50)}, {6090, fixedText("02/28/06", 20)}}));
    write("KVMENU.DAT", std::string("\x08\0\0\0", 4));
    // Remembered folders that are gone: the menu skips them and reads nothing there.
    write("KVHIST2.DAT", history(26, {"/nonexistent-brisko/a/", "/nonexistent-brisko/b/"}));
    write("KVHIST.DAT", history(11, {"/nonexistent-brisko/c/"}));
  };
  p.walk =
      "menu \"Options/Keep Menu Program Open\"\n"
      "menu \"Options/Keep Menu Program Open\"\n"
      "menu \"Options/Hide Current Path\"\n"
      "answer No\n";
  p.exit = "click 98 on MenuDlg";
  return p;
}

TEST(Robustness, Brisko32NeverCrashesHangsOrChangesWhatItMayNot) {
  const HarnessReport report = runHarness(brisko32Profile());
  std::cout << report.summary();
  EXPECT_TRUE(report.passed());
}

}  // namespace
}  // namespace brisko::robustness
