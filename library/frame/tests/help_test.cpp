/*
 * Tests how a help request becomes something to open, and what the user sees when it can't be
 * opened. helpTarget is checked as a pure function from file name, command and number to a target
 * string. The SHOWHELP tests point environment variables at a temporary folder holding the pages
 * and, where opening should work, a shell script as the opener. The script records its arguments
 * in a file and a RecordingResponder collects dialogs, so both outcomes can be read back.
 */
#include "library/frame/help.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dialogs/recording_responder.h"
#include "platform/testing/temp_folder.h"

namespace {

using brisko::testing::readFile;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::waitForFile;
using brisko::testing::writeFile;

TEST(HelpTest, HelpTargetByFileAndCommand) {
  struct Case {
    std::string helpFile;
    std::int32_t command;
    std::int32_t data;
    std::string target;
  };
  const Case cases[] = {
      {"/opt/brisko/KVGL.hlp", 1, 1025, "file:///opt/brisko/KVGL.html#1025"},
      {"KVGEN.HLP", 1, 9002, "file:///prog/KVGEN.html#9002"},
      {"KVPR.hlp", 8, 3001, "file:///prog/KVPR.html#3001"},
      {"KVAP.hlp", 3, 1008, "/prog/KVAP.html"},    // contents: the page itself
      {"KVAP.hlp", 261, 0, "/prog/KVAP.html"},     // search
      {"/My Help/KVAR.hlp", 1, 7, "file:///My%20Help/KVAR.html#7"},
      {"KVAP.hlp", 2, 0, ""},                      // quit: nothing to open
      {"", 1, 1, ""},
      {"notes.txt", 3, 0, "/prog/notes.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(helpTarget(c.helpFile, c.command, c.data, "/prog"), c.target)
        << c.helpFile << " " << c.command;
  }
}

TEST(HelpTest, ShowHelpOpensThePageInTheProgramFolder) {
  TempFolder dir;
  // The record is written under a side name and then renamed, so the waiting test can't read it
  // half-written.
  writeFile(dir.file("open.sh"),
            "#!/bin/sh\necho \"$#|$1\" > \"$0.tmp\"; mv \"$0.tmp\" \"$0.out\"\n");
  ::chmod(dir.file("open.sh").c_str(), 0755);
  ScopedEnv opener("BRISKO_OPEN_COMMAND", dir.file("open.sh"));
  ScopedEnv program("BRISKO_PROGRAM_DIR", dir.path());
  writeFile(dir.file("KVGL.html"), "<html></html>");
  std::string helpFile = "KVGL.hlp";
  brisko::dialogs::RecordingResponder responder;
  SHOWHELP(nullptr, helpFile, 1, 1040);
  ASSERT_TRUE(waitForFile(dir.file("open.sh.out")));
  // The leading 1 is the argument count: page and fragment arrive as one argument.
  EXPECT_EQ(readFile(dir.file("open.sh.out")), "1|file://" + dir.path() + "KVGL.html#1040\n");
  EXPECT_TRUE(responder.shown().empty());
}

// Help that cannot be shown says so rather than doing nothing: no page installed, or no
// program to open it with.
TEST(HelpTest, ShowHelpWithoutAPageOrAnOpenerTellsTheUser) {
  TempFolder dir;
  ScopedEnv program("BRISKO_PROGRAM_DIR", dir.path());
  std::string helpFile = "KVPR.hlp";
  {
    // open.sh is never written in this test, so page and opener are both missing here; the message
    // must name the page.
    ScopedEnv opener("BRISKO_OPEN_COMMAND", dir.file("open.sh"));
    brisko::dialogs::RecordingResponder responder;
    responder.then(brisko::dialogs::DialogAnswer::enter());
    SHOWHELP(nullptr, helpFile, 1, 9002);
    ASSERT_EQ(responder.shown().size(), 1u);
    EXPECT_EQ(responder.shown()[0].buttonSet, 3);
    EXPECT_EQ(responder.shown()[0].text.toStdString(),
              "No help is installed for this program.\n\nThe help page " + dir.path() + "KVPR.html was not found.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("open.sh.out")));
  }
  // With the page in place, only the opener is missing, which gives the other message.
  writeFile(dir.file("KVPR.html"), "<html></html>");
  ScopedEnv opener("BRISKO_OPEN_COMMAND", dir.file("no-such-opener"));
  brisko::dialogs::RecordingResponder responder;
  responder.then(brisko::dialogs::DialogAnswer::enter());
  SHOWHELP(nullptr, helpFile, 3, 0);
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(),
            "The help page " + dir.path() + "KVPR.html could not be opened: no program to show it was found.");
}

}  // namespace
