// Brisko32 as a user starts it, driven by a UI script.
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>

#include "library/paths/data_path_history.h"
#include "platform/testing/program_run.h"

namespace brisko::menu {
namespace {

namespace fs = std::filesystem;
using testing::readFile;

TEST(Brisko32EndToEnd, AFolderChosenInTheListAndIconOneStartTheLedgerThere) {
  testing::ProgramRun run("Brisko32");
  const QByteArray bin = qgetenv("BRISKO_TEST_BIN_DIR");
  const std::string stub = (bin.isEmpty() ? std::string(".") : bin.toStdString()) + "/menu_stub_program";
  fs::copy_file(stub, run.programFile("KVGL"));
  const std::string other = (run.root() / "clients" / "Bolt Works").string() + "/";
  fs::create_directories(other);
  testing::writeFile(other + "KVGL.CFG", "BOLT WORKS");
  // Remembering the folder is what puts it in list 17; without this the script would have no such
  // item to click.
  UPDATEDPATH(run.programFile(""), other);

  const std::string script =
      "check MenuDlg\n"
      "click 17 item \"" + other + "\" on MenuDlg\n"
      "click 1 on MenuDlg\n";
  // The menu ends by itself once the program has started, so the script needs no exit step.
  EXPECT_EQ(run.run(script, "menu"), 0);
  // The program runs on its own after the menu has ended, so its record may appear later and is
  // waited for.
  ASSERT_TRUE(testing::waitFor([&] { return fs::exists(run.programFile("KVGL.args")); }, 30000));
  // The folder arrives as one argument, blanks and all.
  EXPECT_EQ(readFile(run.programFile("KVGL.args")), other + "\n");
  EXPECT_EQ(run.logText("menu"), "");
}

}  // namespace
}  // namespace brisko::menu
