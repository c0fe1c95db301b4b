// Whole runs of the update checker against a web host and an FTP mirror on 127.0.0.1, with
// stub programs in its program folder and the dialogs answered by the test.
#include "utilities/autodl/auto_updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>

#include "platform/dialogs/recording_responder.h"
#include "platform/dialogs/ui_script_runner.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qstring_print.h"
#include "platform/testing/temp_folder.h"
#include "utilities/autodl/tests/signing_key.h"
#include "utilities/autodl/tests/update_servers.h"

namespace brisko::autodl {
namespace {

using brisko::dialogs::DialogAnswer;
using brisko::testing::readFile;
using brisko::testing::ScopedEnv;
using brisko::testing::TempFolder;
using testing::FakeFtpServer;
using testing::FakeHttpServer;
using testing::setupScript;
using testing::SigningKey;

// The texts the runs below expect, written out in full so that a changed wording fails a test.
const std::string kQuestion = "An updated version is available.\n\nDownload now?";
const std::string kFallback = "Error with HTTP download\nAttempting FTP";
const std::string kNotRun = "Unable to open file, try again.";

// Each test gets its own servers, signing key and folders. A test first shapes what the servers
// send, then queues the answers to the dialogs, then runs the updater, and at the end looks at the
// boxes, the requests and the marker files that the stub programs leave behind.
class AutoUpdaterRun : public ::testing::Test {
 protected:
  AutoUpdaterRun() {
    for (const char* program : {"KVGL", "KVAR", "KVBUDGET", "Brisko32"}) {
      addProgram(program, "#!/bin/sh\necho started > '" + marker(program) + "'\n");
    }
    // The opener stores its first argument without a newline, so the marker can be compared with
    // the address exactly.
    addProgram("opener", "#!/bin/sh\nprintf '%s' \"$1\" > '" + marker("opened") + "'\n");
    settings_.webHostText = http_.host();
    settings_.web = splitHostAndPort(http_.host(), 80);
    settings_.ftp = splitHostAndPort(ftp_.host(), 21);
    settings_.upgradePage = "https://www.maker.test/upgrade.html";
    settings_.makerAddress = "www.maker.test";
    settings_.publicKeyHex = publisher_.publicHex();
    // VE is the release; the other lines are build days per program. A KVGL of build 38718 is
    // therefore behind GL's 38720, while one of 38720 is current.
    http_.versionFile = "VE: 3.8\r\nAP: 38700\r\nAR: 38700\r\nGL: 38720\r\nPR: 38700\r\n";
  }

  std::string marker(const std::string& name) const { return markers_.file(name); }
  std::string programFolder() const { return programs_.path().substr(0, programs_.path().size() - 1); }

  // The execute bits are needed because the updater starts these scripts as programs.
  void addProgram(const std::string& name, const std::string& script) {
    programs_.write(name, script);
    ::chmod(programs_.file(name).c_str(), 0755);
  }

  // The signed setup program, served whole by both servers.
  void serveSignedSetup() {
    // Both servers hold the same bytes, so the marker can't tell which one delivered them; tests
    // that care look at ftp_.commands as well.
    const std::string file = publisher_.signedFile(setupScript(marker("setup")));
    http_.serveSetup(file);
    ftp_.file = file;
  }
  // Only the setup download fails; the version file is still served. The length of 9 matches the
  // body, so the 404 is a complete answer and not a broken one.
  void failHttp() {
    http_.setupHead = "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 9\r\n";
    http_.setupBody = "not here!";
  }

  // Anything the responder lists as a problem fails the test, with its text in the message.
  void run(const std::string& commandLine) {
    AutoUpdater updater(parseUpdaterCommandLine(commandLine), settings_, programFolder());
    updater.WinMain();
    EXPECT_TRUE(responder_.problems().isEmpty()) << responder_.problems().join("; ").toStdString();
  }

  // Checks the title of each box on the way, so a test comparing the texts covers the titles too.
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    for (const auto& r : responder_.shown()) {
      EXPECT_EQ(r.title, "Brisko Auto Update");
      texts.push_back(r.text.toStdString());
    }
    return texts;
  }

  // A started program is a separate process and writes its marker in its own time, hence the wait.
  // Markers stay until the test ends, so a test that starts several programs must use a different
  // one each time or remove the marker in between.
  bool started(const std::string& name) const {
    return brisko::testing::waitFor([&] { return std::filesystem::exists(marker(name)); }, 30000);
  }
  // The setup program ran: it wrote its own size, the download less the signature.
  bool setupRan() const { return readFile(marker("setup")) == "39928\n"; }

  // The order of these members matters: tmpdir_ and opener_ take their values from temp_ and
  // programs_, which must be built before them.
  TempFolder programs_;
  TempFolder markers_;
  TempFolder temp_;
  // The private download folder is made under TMPDIR, so temp_.entryCount() of 0 after a run shows
  // that no download was left behind.
  ScopedEnv tmpdir_{"TMPDIR", temp_.path()};
  ScopedEnv opener_{"BRISKO_OPEN_COMMAND", programs_.file("opener")};
  SigningKey publisher_;
  FakeHttpServer http_;
  FakeFtpServer ftp_;
  UpdateSettings settings_;
  dialogs::RecordingResponder responder_;
};

TEST_F(AutoUpdaterRun, WithoutFourFieldsOnlyTheReleaseIsShown) {
  http_.versionFile = "VE: 3.9\r\nGL: 38720\r\nPR: 38700\r\n";
  responder_.then(DialogAnswer::enter());
  run("KVGL,3.8,ACME");
  EXPECT_EQ(boxes(), std::vector<std::string>{"The current version of Brisko is: 3.9"});
  // The short command line also changes the request: the client given is not passed on and the
  // Referer is UNKNOWN. Compare the download request in the signed setup test, which carries the
  // client, program and version.
  const std::vector<std::string> requests = {
      "GET /_version.kv HTTP/1.1\r\nReferer: UNKNOWN\r\nUser-Agent: DUZU DO\r\nHost: " +
      http_.host() + "\r\n\r\n"};
  EXPECT_EQ(http_.requests, requests);
  EXPECT_EQ(temp_.entryCount(), 0);
}

// Releases are compared as text: "3.80" differs from "3.8" although the numbers are equal. The
// older build day plays no part, and the user is sent to the upgrade page instead of being offered
// a download.
TEST_F(AutoUpdaterRun, AnotherReleaseIsOfferedOnTheUpgradePage) {
  responder_.then(DialogAnswer::enter());
  run("KVGL,3.80,ACME,38718");
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "The current version of KVGL is 3.8\nYou are using version 3.80.\n\n"
                         "The latest version can be ordered at www.maker.test"});
  EXPECT_EQ(programs_.read("Brisko.url"),
            "[InternetShortcut]\r\nURL=https://www.maker.test/upgrade.html\r\n\r\n");
  ASSERT_TRUE(started("opened"));
  // The shell creates the marker before printf fills it, so its existence isn't enough and the
  // content is waited for separately.
  EXPECT_TRUE(brisko::testing::waitFor(
      [&] { return readFile(marker("opened")) == "https://www.maker.test/upgrade.html"; }));
  // The single request is the one for the version file; nothing was downloaded.
  EXPECT_EQ(http_.requests.size(), 1u);
}

TEST_F(AutoUpdaterRun, QuestionsAndTheProgramANoStartsAgain) {
  struct Case {
    std::string commandLine;
    std::string text;
    // The result Enter would give: 6 when an update is offered and 7, which counts as No, when the
    // program is current.
    int defaultAnswer;
    DialogAnswer answer;
    std::string restarted;  // empty: nothing may start
  };
  const std::string current = "You already have the current version.\n\nContinue downloading?";
  // KVGL's 38720 equals the GL line, so it is current; KVAR's 38699 is one below AR's 38700, so it
  // is offered the update. KVBUDGET has no line in the version file and is offered it even with
  // build day 99999. BRISKO with an unknown client just sees the release, and the menu program
  // starts again.
  const Case cases[] = {
      {"KVBUDGET,3.8,ACME,99999", kQuestion, 6, DialogAnswer::button("No"), "KVBUDGET"},
      {"KVGL,3.8,ACME,38720", current, 7, DialogAnswer::enter(), "KVGL"},
      {"KVAR,3.8,ACME,38699", kQuestion, 6, DialogAnswer::button("&No"), "KVAR"},
      {"BRISKO,3.8,UNKNOWN,0", "The current version of Brisko is: 3.8", 1, DialogAnswer::enter(),
       "Brisko32"},
      // Not one of the suite's programs: a start would fail and show a message.
      {"KVPURGE,3.8,ACME,0", kQuestion, 6, DialogAnswer::button("No"), ""},
  };
  for (const Case& c : cases) {
    // A new responder for each case makes shown() start empty, so index 0 is this case's box.
    dialogs::RecordingResponder responder;
    responder.then(c.answer);
    AutoUpdater(parseUpdaterCommandLine(c.commandLine), settings_, programFolder()).WinMain();
    ASSERT_EQ(responder.shown().size(), 1u) << c.commandLine;
    EXPECT_EQ(responder.shown()[0].text.toStdString(), c.text);
    EXPECT_EQ(responder.shown()[0].defaultResult, c.defaultAnswer) << c.commandLine;
    if (!c.restarted.empty()) {
      EXPECT_TRUE(started(c.restarted)) << c.commandLine;
    }
  }
  EXPECT_EQ(temp_.entryCount(), 0);
  // A result of 0 from rfind with start 0 means "begins with": each request was for the version
  // file, so no answer of No led to a download.
  for (const std::string& r : http_.requests) EXPECT_EQ(r.rfind("GET /_version.kv ", 0), 0u);
}

TEST_F(AutoUpdaterRun, SignedSetupComesOverHttpRunsAndLeavesNothing) {
  serveSignedSetup();
  responder_.then(DialogAnswer::button("Yes"));
  run("KVGL,3.8,ACME,38718");
  EXPECT_EQ(boxes(), std::vector<std::string>{kQuestion});
  // The version file comes first and the setup program second; a third request would mean a
  // repeated download.
  ASSERT_EQ(http_.requests.size(), 2u);
  EXPECT_EQ(http_.requests[1],
            "GET /Brisko32.exe HTTP/1.1\r\nReferer: ACME\r\nUser-Agent: KVGL 3.8\r\nHost: " +
                http_.host() + "\r\n\r\n");
  // Read without waiting, because the run returns after the setup program has finished.
  EXPECT_TRUE(setupRan());
  EXPECT_EQ(temp_.entryCount(), 0);
  // The mirror is not contacted at all when HTTP delivers the file.
  EXPECT_TRUE(ftp_.commands.empty());
}

TEST_F(AutoUpdaterRun, AFailedHttpDownloadFallsBackToFtp) {
  const std::string file = publisher_.signedFile(setupScript(marker("setup")));
  struct Case {
    const char* name;
    std::string head;
    std::string body;
  };
  // The signed file is 40000 bytes, the 39928 of the script plus 72. "No length" sends all of it
  // and is still refused, because without a Content-Length the end can't be checked; "cut short"
  // announces 40000 and sends 30000.
  const Case cases[] = {
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n", "not here!"},
      {"no length", "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n", file},
      {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 40000\r\n", file.substr(0, 30000)},
  };
  for (const Case& c : cases) {
    // The marker of the case before would otherwise satisfy setupRan() even if nothing ran this
    // time.
    std::filesystem::remove(marker("setup"));
    // A server per case keeps the command lists apart; the settings have to be pointed at it
    // before the updater is built, as that takes them by value.
    FakeFtpServer ftp;
    ftp.file = file;
    settings_.ftp = splitHostAndPort(ftp.host(), 21);
    http_.setupHead = c.head;
    http_.setupBody = c.body;
    dialogs::RecordingResponder responder;
    responder.then(DialogAnswer::button("Yes")).then(DialogAnswer::button("OK"));
    AutoUpdater(parseUpdaterCommandLine("KVGL,3.8,ACME,38718"), settings_, programFolder()).WinMain();
    ASSERT_EQ(responder.shown().size(), 2u) << c.name;
    EXPECT_EQ(responder.shown()[1].text.toStdString(), kFallback) << c.name;
    // The client field serves as the anonymous password. The order is part of the check: the data
    // port is asked for before the binary type is set, and QUIT ends the session.
    const std::vector<std::string> commands = {"USER anonymous", "PASS ACME", "PASV",
                                               "TYPE I", "RETR Brisko32.exe", "QUIT"};
    EXPECT_EQ(ftp.commands, commands) << c.name;
    EXPECT_TRUE(setupRan()) << c.name;
    EXPECT_EQ(temp_.entryCount(), 0) << c.name;
  }
}

TEST_F(AutoUpdaterRun, DataConnectionGoesToTheServerWhateverHostThePassiveReplyNames) {
  // Port 4 x 256 + 1 where this machine has it free.
  if (!ftp_.listenForData(1025)) {
    ASSERT_TRUE(ftp_.listenForData());
  }
  // The passive reply names a host that is not the test server. The one data connection counted
  // below can therefore only have come from using the control connection's own address, with just
  // the port taken from the reply.
  ftp_.passiveHost = "10,0,0,9";
  serveSignedSetup();
  failHttp();
  responder_.then(DialogAnswer::button("Yes")).then(DialogAnswer::enter());
  run("KVGL,3.8,ACME,38718");
  EXPECT_EQ(ftp_.dataConnections, 1);
  EXPECT_TRUE(setupRan());
}

TEST_F(AutoUpdaterRun, AnFtpRefusalIsShownAndNothingRuns) {
  serveSignedSetup();
  failHttp();
  // The refusal comes as the greeting, before any login. The file on the mirror is properly
  // signed, so the refusal alone keeps it from running, and its text reaches the user unchanged.
  ftp_.greeting = "421 Too many users";
  responder_.then(DialogAnswer::button("Yes")).then(DialogAnswer::enter()).then(DialogAnswer::enter());
  run("KVGL,3.8,ACME,38718");
  EXPECT_EQ(boxes(), (std::vector<std::string>{kQuestion, kFallback, "421 Too many users"}));
  EXPECT_EQ(responder_.shown()[2].buttonSet, 0);
  EXPECT_FALSE(std::filesystem::exists(marker("setup")));
  EXPECT_EQ(temp_.entryCount(), 0);
}

TEST_F(AutoUpdaterRun, OnlyTheMakersSignedSetupRuns) {
  const std::string script = setupScript(marker("setup"));
  std::string tampered = publisher_.signedFile(script);
  // Flips one bit inside the script, leaving marker and signature as they were, so the signature
  // check itself has to notice it.
  tampered[20] ^= 0x01;
  struct Case {
    const char* name;
    std::string file;
    std::string key;
  };
  // In checkAndStripSetup the unsigned and the empty file end as NoMarker, the tampered and the
  // foreign one as BadSignature, and the empty key as NoKey. The user sees the same message for
  // all of them.
  const Case cases[] = {
      {"unsigned", script, publisher_.publicHex()},
      {"tampered", tampered, publisher_.publicHex()},
      {"signed by another", SigningKey().signedFile(script), publisher_.publicHex()},
      {"no key set", publisher_.signedFile(script), ""},
      {"empty", "", publisher_.publicHex()},
  };
  for (const Case& c : cases) {
    http_.serveSetup(c.file);
    settings_.publicKeyHex = c.key;
    dialogs::RecordingResponder responder;
    responder.then(DialogAnswer::button("Yes")).then(DialogAnswer::enter());
    AutoUpdater(parseUpdaterCommandLine("KVGL,3.8,ACME,38718"), settings_, programFolder()).WinMain();
    ASSERT_EQ(responder.shown().size(), 2u) << c.name;
    // A file that fails the check does not count as a failed download: the second box is this
    // message and not the one announcing FTP.
    EXPECT_EQ(responder.shown()[1].text.toStdString(), kNotRun) << c.name;
    EXPECT_FALSE(std::filesystem::exists(marker("setup"))) << c.name;
    EXPECT_EQ(temp_.entryCount(), 0) << c.name;
  }
}

// Presses "&Abort" on the progress window; false when it is not on view.
bool pressAbort() {
  // Both names are the object names that ProgressWindow gives itself and its button, so a rename
  // there must be repeated here.
  auto* abort = qobject_cast<QPushButton*>(dialogs::findControl("UpdateDlg", "CmdAbort"));
  if (abort == nullptr) return false;
  abort->click();
  return true;
}

TEST_F(AutoUpdaterRun, AbortWhileTheBodyArrivesRunsNothingAndLeavesNoFile) {
  serveSignedSetup();
  // The server pauses after 10000 of the 40000 bytes, so the button is pressed while the updater
  // is waiting for the rest.
  http_.pauseAfter = 10000;
  bool pressed = false;
  http_.onPause = [&pressed] { pressed = pressAbort(); };
  responder_.then(DialogAnswer::button("Yes"));
  run("KVGL,3.8,ACME,38718");
  // Without this check the test could pass with no window on view and nothing pressed.
  EXPECT_TRUE(pressed);
  EXPECT_EQ(boxes(), std::vector<std::string>{kQuestion});
  EXPECT_FALSE(std::filesystem::exists(marker("setup")));
  // An abort is not treated as an HTTP failure, so there is neither a fallback message nor an FTP
  // session.
  EXPECT_TRUE(ftp_.commands.empty());
  EXPECT_EQ(temp_.entryCount(), 0);
}

TEST_F(AutoUpdaterRun, AbortWhileTheVersionFileIsAwaitedEndsTheRun) {
  bool pressed = false;
  http_.onVersionRequest = [&pressed] { pressed = pressAbort(); };
  // No answer is queued, because the run must end without showing any box.
  run("KVGL,3.8,ACME,38718");
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(boxes().empty());
  // The abort comes once the version request has reached the server, so exactly one request is
  // expected, not none.
  EXPECT_EQ(http_.requests.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(marker("opened")));
}

}  // namespace
}  // namespace brisko::autodl
