/*
 * Checks which folder chooseMachineFolder picks for the files a machine keeps. A writable program
 * folder is used directly. Otherwise the user's folder is created and filled with the shipped data
 * files, without programs, libraries or anything that would overwrite a changed file.
 */
#include "shell/machine_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class MachineFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    root_ = fs::temp_directory_path() / ("shell_machine_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "programs");
    write(root_ / "programs" / "KVGL.html", "help");
    write(root_ / "programs" / "INVOICE.LAY", "layout");
    write(root_ / "programs" / "KVGL", "program");
    // This file gets the execute permission, as an installed program has; it must not be copied to
    // the user's folder.
    fs::permissions(root_ / "programs" / "KVGL", fs::perms::owner_all);
    write(root_ / "programs" / "libBRISKO74.so", "library");
  }
  void TearDown() override { fs::remove_all(root_); }
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before anything reads it.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;
};

TEST_F(MachineFolderTest, WritableProgramFolderIsUsedAsItIs) {
  const std::string user = (root_ / "user").string();
  EXPECT_EQ(brisko::shell::chooseMachineFolder((root_ / "programs").string(), user, true),
            (root_ / "programs").string());
  EXPECT_FALSE(fs::exists(user));
}

TEST_F(MachineFolderTest, ReadOnlyInstallSeedsTheUserFolderOnceWithShippedFiles) {
  const fs::path user = root_ / "user";
  // The last argument says whether the program folder is writable, so a read-only install can be
  // tried although this folder can be written.
  EXPECT_EQ(brisko::shell::chooseMachineFolder((root_ / "programs").string(), user.string(), false),
            user.string());
  EXPECT_EQ(read(user / "KVGL.html"), "help");
  EXPECT_EQ(read(user / "INVOICE.LAY"), "layout");
  EXPECT_FALSE(fs::exists(user / "KVGL"));
  EXPECT_FALSE(fs::exists(user / "libBRISKO74.so"));

  // The user's own changes survive the next start.
  write(user / "INVOICE.LAY", "changed");
  brisko::shell::chooseMachineFolder((root_ / "programs").string(), user.string(), false);
  EXPECT_EQ(read(user / "INVOICE.LAY"), "changed");
}

}  // namespace
