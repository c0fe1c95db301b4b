/*
 * Tests the calls a program makes as it starts: the version test, the name prefix for a program
 * number, and the name lock that keeps a second copy from running. The lock tests redirect
 * XDG_RUNTIME_DIR to a folder of their own and use a child process as the other copy.
 */
#include "library/frame/startup_calls.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "library/frame/program_prefix.h"
#include "platform/system/process.h"
#include "platform/testing/holding_child.h"
#include "platform/testing/temp_folder.h"

namespace {

using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;

TEST(StartupCallsTest, VersionTestAcceptsCallersBelow75) {
  struct Case {
    std::int16_t version;
    std::int32_t result;
  };
  // The boundary is 74 against 75. The negative cases show that the version is compared as a
  // signed number: -32768 gives -1 like any low version.
  const Case cases[] = {{74, -1}, {75, 0}, {76, 0}, {0, -1}, {-1, -1}, {-32768, -1}, {32767, 0}};
  for (const Case& c : cases) EXPECT_EQ(TESTDLL(c.version), c.result) << c.version;
}

TEST(StartupCallsTest, ProgramPrefixes) {
  struct Case {
    std::int32_t id;
    const char* prefix;
  };
  // Numbers without a program give an empty string, including those just outside the known ones.
  const Case cases[] = {{0, "KVPR"},   {1, "KVGL"},  {2, "KVAP"},         {3, "KVAR"},
                        {4, "KVBUDGET"}, {5, "KVLBL"}, {99, "Payroll ACH"}, {6, ""},
                        {-1, ""},        {98, ""}};
  for (const Case& c : cases) EXPECT_EQ(PROGPREFIX(c.id), c.prefix) << c.id;
}

// Another copy of a program: a child process that takes the name and keeps it until told.
class OtherCopy : public brisko::testing::HoldingChild {
 public:
  // The captured name is const inside the lambda, so SETMUTEX gets a local copy.
  explicit OtherCopy(const std::string& name)
      : HoldingChild([name] {
          std::string own = name;
          return SETMUTEX(own);
        }) {}
  bool holds() const { return took(); }
};

TEST(StartupCallsTest, MutexNameHeldByAnotherCopyUntilItEnds) {
  TempFolder runtime;
  ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
  std::string name = "KVAP";
  OtherCopy other(name);
  ASSERT_TRUE(other.holds());
  EXPECT_FALSE(SETMUTEX(name));

  other.end();
  EXPECT_TRUE(SETMUTEX(name));
  EXPECT_TRUE(SETMUTEX(name));  // a restart of the program asks again: still ours

  // A separate program sees the name taken.
  EXPECT_EQ(brisko::system::runAndWait("flock", {"-n", runtime.file("KVAP.lock"), "true"}), 1);
}

TEST(StartupCallsTest, MutexWithoutRuntimeFolderLetsTheProgramRun) {
  // No lock can be kept in a folder that doesn't exist; the program is let through rather than
  // refused.
  ScopedEnv env("XDG_RUNTIME_DIR", "/nonexistent/runtime");
  std::string name = "KVGL";
  EXPECT_TRUE(SETMUTEX(name));
}

}  // namespace
