/*
 * Tests NETSEND, which writes a Brisko.url shortcut into the current folder and then hands the
 * same target to the opener program, and the MAXWARN notice. The fixture fixes the maker's
 * addresses through environment variables and works in a temporary folder, where a script plays
 * the opener. Its send helper returns both results of one call, the shortcut's content and the
 * recorded arguments, for comparison. Failures are seen through a RecordingResponder, which
 * answers the dialogs.
 */
#include "library/frame/net_send.h"

#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "library/frame/max_warn.h"
#include "platform/testing/temp_folder.h"
#include "platform/dialogs/recording_responder.h"

namespace {

using brisko::dialogs::DialogAnswer;
using brisko::dialogs::RecordingResponder;
using brisko::testing::readFile;
using brisko::testing::ScopedCurrentFolder;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using brisko::testing::waitForFile;
using brisko::testing::writeFile;

// A folder to work in, the maker's settings fixed, and an opener that records its arguments.
class NetSendTest : public ::testing::Test {
 protected:
  NetSendTest()
      : cwd_(work_.path()),
        home_("BRISKO_MAKER_HOME", "https://maker.test/"),
        upgrade_("BRISKO_MAKER_UPGRADE", "https://maker.test/upgrade"),
        news_("BRISKO_MAKER_NEWS", "https://maker.test/news"),
        questions_("BRISKO_MAKER_QUESTIONS", "https://maker.test/qa"),
        support_("BRISKO_MAKER_SUPPORT", "help@maker.test"),
        program_("BRISKO_PROGRAM_DIR", work_.path()),
        opener_("BRISKO_OPEN_COMMAND", work_.file("open.sh")) {
    // The script records the argument count and then one argument per line. It renames the
    // finished file into place so that a waiting test never reads part of it.
    writeFile(work_.file("open.sh"),
              "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.tmp\"\n"
              "mv \"$0.tmp\" \"$0.out\"\n");
    ::chmod(work_.file("open.sh").c_str(), 0755);
  }

  // NETSEND, then the shortcut file and the one line the opener was given.
  std::pair<std::string, std::string> send(int kind, std::string address) {
    // A record left by an earlier call would satisfy waitForFile at once and be taken for this
    // call's result.
    std::filesystem::remove(work_.file("open.sh.out"));
    NETSEND(kind, address);
    const std::string seen = waitForFile(work_.file("open.sh.out"))
                                 ? readFile(work_.file("open.sh.out"))
                                 : "(not opened)";
    return {readFile(work_.file("Brisko.url")), seen};
  }

  // The exact bytes expected in the file: CRLF line ends and an empty line after the URL.
  static std::string shortcut(const std::string& url) {
    return "[InternetShortcut]\r\nURL=" + url + "\r\n\r\n";
  }

  // Declared first because the members below are built from its path; it is also destroyed last,
  // so the folder outlives them.
  TempFolder work_;
  ScopedCurrentFolder cwd_;
  ScopedEnv home_, upgrade_, news_, questions_, support_, program_, opener_;
};

TEST_F(NetSendTest, WritesTheShortcutAndOpensItsTarget) {
  struct Case {
    int kind;
    std::string address;
    std::string urlLine;  // after "URL="
    std::string opened;
  };
  const Case cases[] = {
      {0, "", "Mailto:help@maker.test", "mailto:help@maker.test"},
      {256, "", "Mailto:help@maker.test", "mailto:help@maker.test"},  // only the low byte counts
      {1, "", "https://maker.test/upgrade", "https://maker.test/upgrade"},
      {2, "", "https://maker.test/news", "https://maker.test/news"},
      {4, "", "https://maker.test/qa", "https://maker.test/qa"},
      {3, "", "https://maker.test/", "https://maker.test/"},
      {5, "ann@x.test", "https://maker.test/", "https://maker.test/"},
      {255, "", "https://maker.test/", "https://maker.test/"},
      {6, "", "Mailto:", "mailto:"},
      {6, "ann@x.test", "Mailto:ann@x.test", "mailto:ann@x.test"},
      {262, "ann@x.test", "Mailto:ann@x.test", "mailto:ann@x.test"},
  };
  RecordingResponder responder;
  for (const Case& c : cases) {
    const auto [file, opened] = send(c.kind, c.address);
    EXPECT_EQ(file, shortcut(c.urlLine)) << "kind " << c.kind;
    // The leading 1 is the argument count, so the target was not split up.
    EXPECT_EQ(opened, "1\n" + c.opened + "\n") << "kind " << c.kind;
  }
  EXPECT_TRUE(responder.shown().empty());
}

TEST_F(NetSendTest, AddressIsOneEncodedArgument) {
  // What a typed address holds must not reach the mail program as headers or attachments.
  const auto [file, opened] = send(6, "J\xE9r\xF4me <jo@x.test>?attach=/etc/passwd&cc=a,b");
  // The shortcut keeps the address in its Windows-1252 bytes, unescaped.
  EXPECT_EQ(file, shortcut("Mailto:J\xE9r\xF4me <jo@x.test>?attach=/etc/passwd&cc=a,b"));
  // The opened target is converted to UTF-8 first and then percent-encoded, so the single byte E9
  // becomes %C3%A9. The @ stays, while ?, =, / , & and the comma are escaped and can't begin a
  // header field.
  EXPECT_EQ(opened,
            "1\nmailto:J%C3%A9r%C3%B4me%20%3Cjo@x.test%3E"
            "%3Fattach%3D%2Fetc%2Fpasswd%26cc%3Da%2Cb\n");

  // CR and LF are removed, so the text after them stays on the same URL line instead of starting a
  // second one.
  const auto [brokenFile, brokenOpened] = send(6, "jo@x.test\r\nURL=https://elsewhere.test");
  EXPECT_EQ(brokenFile, shortcut("Mailto:jo@x.testURL=https://elsewhere.test"));
}

TEST_F(NetSendTest, FailureShowsTheMessage) {
  RecordingResponder responder;
  // One answer for each of the two failures below.
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter());

  ScopedEnv noOpener("BRISKO_OPEN_COMMAND", work_.file("missing-opener"));
  std::string address;
  NETSEND(3, address);
  EXPECT_EQ(readFile(work_.file("Brisko.url")), shortcut("https://maker.test/"));  // left in place

  // The shortcut cannot be written: nothing is opened.
  TempFolder blocked;
  // A folder that already has the shortcut's name keeps the file from being created.
  std::filesystem::create_directory(blocked.file("Brisko.url"));
  {
    ScopedCurrentFolder there(blocked.path());
    // A working opener is set again, so a missing record can only come from the failed write and
    // not from a missing program.
    ScopedEnv opener("BRISKO_OPEN_COMMAND", work_.file("open.sh"));
    NETSEND(3, address);
  }
  EXPECT_FALSE(std::filesystem::exists(work_.file("open.sh.out")));

  ASSERT_EQ(responder.shown().size(), 2u);
  for (const auto& shown : responder.shown()) {
    EXPECT_EQ(shown.text.toStdString(), "Error attempting to open internet application.");
    EXPECT_EQ(shown.title.toStdString(), "Brisko Accounting");
    EXPECT_EQ(shown.buttonSet, 3);
  }
  EXPECT_TRUE(responder.problems().isEmpty());
}

TEST(MaxWarnTest, IsAPlainNotice) {
  RecordingResponder responder;
  responder.then(DialogAnswer::enter());
  MAXWARN();
  ASSERT_EQ(responder.shown().size(), 1u);
  EXPECT_EQ(responder.shown()[0].text.toStdString(), "Maximum capacity has been reached");
  EXPECT_EQ(responder.shown()[0].buttonSet, 3);
  EXPECT_EQ(responder.shown()[0].title.toStdString(), "Brisko Accounting");
}

}  // namespace
