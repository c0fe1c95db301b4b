/*
 * Runs real programs, mostly small sh scripts, to check how arguments, exit codes and failed
 * starts come back to the caller. The plain functions are tested first, then OpenerTest puts a
 * recording script in place of the desktop's opener and reads back what it was given. Detached
 * programs are not waited for, so those tests look for a file the program leaves behind.
 */
#include "platform/system/process.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"

namespace brisko::system {
namespace {

using brisko::testing::readFile;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::waitForFile;
using brisko::testing::writeFile;

TEST(ProcessTest, ArgumentsArriveUnchangedWithoutAShell) {
  std::string out;
  // printf repeats its format for each further argument, so every argument shows up closed by its
  // own "|". A shell would have expanded $HOME and "*" and cut at ";".
  ASSERT_EQ(runAndRead("printf", {"%s|", "a b", "'q'", "$HOME", "x;y", "*"}, out), 0);
  EXPECT_EQ(out, "a b|'q'|$HOME|x;y|*|");
}

TEST(ProcessTest, RunAndWaitGivesTheExitCodeOrMinusOne) {
  EXPECT_EQ(runAndWait("sh", {"-c", "exit 3"}), 3);
  // The shell kills itself with a signal, so there is no exit code to report.
  EXPECT_EQ(runAndWait("sh", {"-c", "kill -9 $$"}), -1);
  EXPECT_EQ(runAndWait("/nonexistent/program", {}), -1);
  EXPECT_EQ(runAndWait("", {}), -1);
}

TEST(ProcessTest, RunToEndTellsAFailedStartFromAnyEnd) {
  TempFolder dir;
  dir.write("plain", "#!/bin/sh\n");  // not marked executable
  EXPECT_EQ(runToEnd("sh", {"-c", "exit 3"}), 0);
  // The same end that gives -1 from runAndWait is 0 here, because the program did start.
  EXPECT_EQ(runToEnd("sh", {"-c", "kill -9 $$"}), 0);
  EXPECT_EQ(runToEnd(dir.file("missing"), {}), ENOENT);
  EXPECT_EQ(runToEnd(dir.file("plain"), {}), EACCES);
}

TEST(ProcessTest, DetachedProgramRunsAndIsNoChildOfOurs) {
  TempFolder dir;
  const std::string marker = dir.file("ran");
  // With sh -c, the first argument after the script becomes $0 and the next $1, so "zero" goes
  // into the marker file.
  ASSERT_TRUE(spawnDetached("sh", {"-c", "echo \"$0\" > \"$1\"", "zero", marker}));
  ASSERT_TRUE(waitForFile(marker));
  // Nothing is left for us to reap.
  errno = 0;
  // ECHILD means there is no child at all, running or ended; a child still running would give 0
  // instead.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // The start fails in the middle process, which passes it on through its exit code.
  EXPECT_FALSE(spawnDetached("/nonexistent/program", {}));
}

// Supplies the recording script that stands in for the opener. It writes to a temporary name and
// renames it at the end, so a test that waits for the ".out" file cannot read a half-written one.
class OpenerTest : public ::testing::Test {
 protected:
  // The recorder writes its argument count and arguments, one a line, then exits with $CODE.
  void SetUp() override {
    script_ = dir_.file("record.sh");
    writeFile(script_,
              "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.tmp\"\n"
              "mv \"$0.tmp\" \"$0.out\"\nexit ${CODE:-0}\n");
    ::chmod(script_.c_str(), 0755);
  }
  std::string recorded() const {
    return waitForFile(script_ + ".out") ? readFile(script_ + ".out") : "";
  }

  TempFolder dir_;
  std::string script_;
};

TEST_F(OpenerTest, OpensWithExactlyOneArgument) {
  ScopedEnv opener("BRISKO_OPEN_COMMAND", script_);
  struct Case {
    std::string target;
    std::string seen;
  };
  const Case cases[] = {
      {"mailto:a b@c.d?subject=x&body=$(id)", "mailto:a b@c.d?subject=x&body=$(id)"},
      {"/data/My Files/KVGL.html", "/data/My Files/KVGL.html"},
      {"-n", "./-n"},  // never taken for an option of the opener
  };
  for (const Case& c : cases) {
    // A record left by the case before would end the wait at once and be compared in place of the
    // new one.
    std::filesystem::remove(script_ + ".out");
    ASSERT_TRUE(openWithDesktop(c.target)) << c.target;
    EXPECT_EQ(recorded(), "1\n" + c.seen + "\n") << c.target;
  }
  EXPECT_FALSE(openWithDesktop(""));
}

TEST_F(OpenerTest, WaitingOpenReportsTheOpenersResult) {
  ScopedEnv opener("BRISKO_OPEN_COMMAND", script_);
  {
    ScopedEnv code("CODE", "0");
    EXPECT_TRUE(openDocumentAndWait("/x/BRISKO.DOC"));
    // No waiting is needed here: the call returns after the script has ended, so the record is
    // complete.
    EXPECT_EQ(readFile(script_ + ".out"), "1\n/x/BRISKO.DOC\n");
  }
  ScopedEnv code("CODE", "4");
  // The script ran, but its exit code 4 counts as failure.
  EXPECT_FALSE(openDocumentAndWait("/x/BRISKO.DOC"));
}

}  // namespace
}  // namespace brisko::system
