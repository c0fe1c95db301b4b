/*
 * Runs the dial-up calls against entries made of plain shell commands, so no modem is needed. Each
 * test writes dialup.conf into a temporary folder that XDG_CONFIG_HOME points to, picks an entry
 * by its number from 1, and compares return values and the messages shown.
 */
#include "library/mail/dial_up_connect.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/mail/mail_session.h"
#include "platform/dialogs/recording_responder.h"
#include "platform/testing/program_run.h"
#include "platform/testing/temp_folder.h"

namespace brisko::mail {
namespace {

using dialogs::DialogAnswer;

class DialUpConnectTest : public ::testing::Test {
 protected:
  void writeEntries(const std::string& text) {
    std::filesystem::create_directories(home.path() + "brisko");
    brisko::testing::writeFile(home.path() + "brisko/dialup.conf", text);
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const auto& d : responder.shown()) out.push_back(d.text.toStdString());
    return out;
  }

  // Must stay above config, whose initialiser reads its path; members are built in this order.
  brisko::testing::TempFolder home;
  brisko::testing::ScopedEnv config{"XDG_CONFIG_HOME", home.path()};
  dialogs::RecordingResponder responder;
};

TEST_F(DialUpConnectTest, DialsTheChosenEntryAndHangsItUp) {
  // This file stands for the link: the connect command creates it, the hang-up command removes it
  // and the status command tests for it. The blank in its name checks that quoting reaches the
  // shell.
  const std::string up = home.path() + "link up";
  writeEntries("Office\t/bin/false\t/bin/true\t/bin/false\n"
               "Home ISP\ttouch \"" + up + "\"\trm -f \"" + up + "\"\ttest -e \"" + up + "\"\n");
  std::vector<std::string> names;
  EXPECT_EQ(RASENTRYLIST(names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"Office", "Home ISP"}));
  mailSession().Connection = 2;
  EXPECT_EQ(RASCONNECTIONS(), 0);
  EXPECT_EQ(EMAILCONNECT(), 1);
  EXPECT_EQ(RASCONNECTIONS(), 1);
  EXPECT_EQ(EMAILCONNECT(), 2);  // already connected
  EMAILHANGUP();
  // The hang-up command may still be running when EMAILHANGUP returns, so the result is polled.
  EXPECT_TRUE(testing::waitFor([&] { return !std::filesystem::exists(up); }, 60000));
  EXPECT_TRUE(messages().empty());
}

TEST_F(DialUpConnectTest, FailuresSayWhatToCheck) {
  writeEntries("Office\t/bin/false\t/bin/true\t/bin/false\n");
  // One answer for each of the three messages expected below.
  responder.then(DialogAnswer::enter()).then(DialogAnswer::enter()).then(DialogAnswer::enter());
  mailSession().Connection = 1;
  EXPECT_EQ(EMAILCONNECT(), 0);  // the connect command fails
  mailSession().Connection = 2;
  EXPECT_EQ(RASDIALENTRY(2), 0);  // no such entry
  mailSession().Connection = 0;
  EMAILHANGUP();  // the direct connection has nothing to end
  EXPECT_EQ(messages(), (std::vector<std::string>{"Cannot make connection - check your Dial Up Network settings.",
                                                  "Cannot make connection - check your Dial Up Network settings.",
                                                  "Problem accessing connection - disconnect manually."}));
}

}  // namespace
}  // namespace brisko::mail
