/*
 * Tests the dial-up entries from text to running commands. Parsing is checked on literal text,
 * reading on a config folder redirected to a temporary one, and running on small system programs
 * whose exit codes are known.
 */
#include "platform/net/dial_up.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/temp_folder.h"

namespace brisko::net {
namespace {

using Args = std::vector<std::string>;

TEST(DialUpTest, ParsesEntriesAndSkipsWhatIsNotOne) {
  // Two of these seven lines are entries. The second entry ends in CRLF and holds escaped quotes;
  // the last line does have four fields, but its status command is empty.
  const std::string text =
      "# name, connect, hang-up, status\n"
      "Office ISP\tpon office\tpoff office\t/usr/bin/test -e /run/ppp0.pid\n"
      "\n"
      "Home \"Line\"\t/opt/dial \"my provider\" \"a \\\"b\\\" c\"\t/opt/hang\t/opt/up\r\n"
      "two fields only\tpon x\n"
      "bad quote\tpon \"x\tpoff\tup\n"
      "empty status\tpon\tpoff\t\n";
  const std::vector<DialUpEntry> e = parseDialUpEntries(text);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].name, "Office ISP");
  EXPECT_EQ(e[0].connect, (Args{"pon", "office"}));
  EXPECT_EQ(e[0].hangUp, (Args{"poff", "office"}));
  EXPECT_EQ(e[0].status, (Args{"/usr/bin/test", "-e", "/run/ppp0.pid"}));
  EXPECT_EQ(e[1].name, "Home \"Line\"");
  EXPECT_EQ(e[1].connect, (Args{"/opt/dial", "my provider", "a \"b\" c"}));
}

TEST(DialUpTest, NoFileMeansNoEntries) {
  testing::TempFolder home;
  // The variable must be set before the path is asked for, or the test would look in the real
  // user's folder.
  testing::ScopedEnv config("XDG_CONFIG_HOME", home.path() + "cfg");
  EXPECT_EQ(dialUpFilePath(), home.path() + "cfg/brisko/dialup.conf");
  EXPECT_TRUE(readDialUpEntries().empty());
  std::filesystem::create_directories(home.path() + "cfg/brisko");
  testing::writeFile(dialUpFilePath(), "A\t/bin/true\t/bin/true\t/bin/false\n");
  ASSERT_EQ(readDialUpEntries().size(), 1u);
}

TEST(DialUpTest, CommandsRunAsArgumentListsWithTheirExitCodes) {
  testing::TempFolder dir;
  DialUpEntry e;
  // A shell would split this name at the semicolon and the blank and try to run z.
  e.connect = {"touch", dir.file("x;y $(z)")};
  e.status = {"/bin/false"};
  EXPECT_TRUE(dialEntry(e));
  // The whole text is one file name: nothing read it as shell syntax.
  EXPECT_TRUE(dir.exists("x;y $(z)"));
  EXPECT_EQ(dir.entryCount(), 1);
  EXPECT_FALSE(entryConnected(e));
  e.status = {"/bin/true"};
  EXPECT_TRUE(entryConnected(e));
  e.connect = {"/bin/false"};
  EXPECT_FALSE(dialEntry(e));
  // A program that cannot be started counts as a failed dial, just like a non-zero exit.
  e.connect = {dir.file("no-such-program")};
  EXPECT_FALSE(dialEntry(e));
}

}  // namespace
}  // namespace brisko::net
