/*
 * Exercises the password store on its file: saving, replacing, looking up and forgetting by server
 * and login, and the file's mode. Both tests set the environment before the first store call,
 * pointing the configuration at a temporary folder and steering the store to the file.
 */
#include "library/mail/password_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/testing/temp_folder.h"

namespace brisko::mail {
namespace {

TEST(PasswordStoreTest, TheFileKeepsOnePasswordPerServerAndLogin) {
  brisko::testing::TempFolder home;
  // Nothing creates this folder here, so the first save has to make it.
  brisko::testing::ScopedEnv config("XDG_CONFIG_HOME", home.path() + "config");
  brisko::testing::ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);  // no Secret Service here
  EXPECT_EQ(storedPassword("pop.a.example", "ann"), "");
  // Tab separates the fields of the file, so a password holding a tab and a backslash must be
  // escaped to come back unchanged.
  ASSERT_TRUE(savePassword("pop.a.example", "ann", "one\ttab\\"));
  ASSERT_TRUE(savePassword("POP.A.example ", "bob", "two"));
  ASSERT_TRUE(savePassword("pop.b.example", "ann", "three"));
  // Same server as "POP.A.example " above, so this replaces "two" instead of adding a line.
  ASSERT_TRUE(savePassword("pop.a.example", "bob", "two again"));
  EXPECT_EQ(storedPassword("pop.a.example", "ann"), "one\ttab\\");
  EXPECT_EQ(storedPassword("pop.a.example", "bob"), "two again");
  EXPECT_EQ(storedPassword("pop.b.example", "ann"), "three");
  EXPECT_EQ(storedPassword("pop.b.example", "Ann"), "");  // logins keep their case
  forgetPassword("pop.a.example", "ann");
  EXPECT_EQ(storedPassword("pop.a.example", "ann"), "");
  EXPECT_EQ(storedPassword("pop.b.example", "ann"), "three");

  struct stat st{};
  ASSERT_EQ(::stat(passwordFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(passwordFilePath(), home.path() + "config/brisko/mail-passwords");
}

TEST(PasswordStoreTest, AFileOthersCouldReadIsMadePrivateAtTheNextSave) {
  brisko::testing::TempFolder home;
  brisko::testing::ScopedEnv config("XDG_CONFIG_HOME", home.path());
  brisko::testing::ScopedEnv noKeyring("BRISKO_PASSWORD_STORE", std::string("file"));
  std::filesystem::create_directories(home.path() + "brisko");
  brisko::testing::writeFile(passwordFilePath(), "pop.a.example\tann\told\n");
  ::chmod(passwordFilePath().c_str(), 0644);
  ASSERT_TRUE(savePassword("pop.a.example", "ann", "new"));
  struct stat st{};
  ASSERT_EQ(::stat(passwordFilePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The whole file is compared, so an appended second line would fail too.
  EXPECT_EQ(brisko::testing::readFile(passwordFilePath()), "pop.a.example\tann\tnew\n");
}

}  // namespace
}  // namespace brisko::mail
