/*
 * Checks the folder lookups by setting the environment variables they read, once to a usable value
 * and once to none or to one that must be ignored. The expected results carry no trailing "/",
 * even where the variable does. The runtime fallback and the program folder are compared with the
 * real system, namely a folder under /tmp and the path of this test program.
 */
#include "platform/system/special_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko::system {
namespace {

using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::writeFile;

TEST(SpecialFoldersTest, UserDataFolder) {
  // Fixed so that the two fallback rows have a known result whoever runs the test.
  ScopedEnv home("HOME", "/home/ann");
  struct Case {
    std::optional<std::string> dataHome;
    std::string expected;
  };
  const Case cases[] = {
      {"/srv/data", "/srv/data/brisko"},
      {"/srv/data/", "/srv/data/brisko"},
      {std::nullopt, "/home/ann/.local/share/brisko"},
      {"relative/path", "/home/ann/.local/share/brisko"},  // not absolute: ignored
  };
  for (const Case& c : cases) {
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(userDataFolder(), c.expected) << c.dataHome.value_or("(unset)");
  }
}

TEST(SpecialFoldersTest, RuntimeFolderFallsBackToPrivateTmpFolder) {
  {
    ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1234");
    EXPECT_EQ(runtimeFolder(), "/run/user/1234");
  }
  ScopedEnv runtime("XDG_RUNTIME_DIR", std::nullopt);
  const std::string folder = runtimeFolder();
  EXPECT_EQ(folder, "/tmp/brisko-" + std::to_string(::getuid()));
  struct stat st{};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  // No permission bit for group or others may be set.
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST(SpecialFoldersTest, DesktopFolderFromUserDirsElseHomeDesktop) {
  TempFolder dir;
  // dir.path() ends in "/", which is cut so that "$HOME/Bureau" expands without a double slash.
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);  // as $HOME is held
  ScopedEnv home("HOME", folder);
  ScopedEnv config("XDG_CONFIG_HOME", folder);
  writeFile(dir.file("user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  // xdg-user-dir reads user-dirs.dirs from the XDG config folder; where it is not installed, this
  // half is skipped.
  if (::access("/usr/bin/xdg-user-dir", X_OK) == 0) {
    EXPECT_EQ(desktopFolder(), dir.path() + "Bureau");
  }
  // With PATH reduced to the temporary folder the program cannot be found, runAndRead gives -1,
  // and the home folder's Desktop is the answer.
  ScopedEnv path("PATH", dir.path());  // no xdg-user-dir to ask
  EXPECT_EQ(desktopFolder(), dir.path() + "Desktop");
}

TEST(SpecialFoldersTest, ProgramFolder) {
  {
    ScopedEnv dir("BRISKO_PROGRAM_DIR", "/opt/brisko/");
    EXPECT_EQ(programFolder(), "/opt/brisko");
  }
  ScopedEnv dir("BRISKO_PROGRAM_DIR", std::nullopt);
  char exe[4096] = {};
  // One byte is left unread, so the zeroed array still ends the text.
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  // Holds while the test program is built under exactly this name.
  EXPECT_EQ(programFolder() + "/platform_system_tests", std::string(exe));
}

}  // namespace
}  // namespace brisko::system
