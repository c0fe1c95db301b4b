// The update checker's rules that need no server: its command line, the version file, which
// program a "No" starts again, the FTP replies and its settings.
#include <gtest/gtest.h>

#include "platform/testing/temp_folder.h"
#include "utilities/autodl/auto_updater.h"
#include "utilities/autodl/update_protocol.h"
#include "utilities/autodl/update_settings.h"
#include "utilities/autodl/updater_command_line.h"
#include "utilities/autodl/version_info.h"

namespace brisko::autodl {
namespace {

using namespace std::string_literals;

// A line counts when it has exactly four comma-separated fields; with three or five, the values
// given are dropped and the defaults stand in for them.
TEST(UpdaterCommandLineTest, FourFieldsOrTheDefaults) {
  struct Case {
    std::string line;
    std::string code, version, client;
    std::int32_t build;
    bool four;
  };
  // A build that is no number, or too large for 32 bits such as 99999999999, becomes 0 without
  // spoiling the other fields. An empty client name in a four-field line stays empty instead of
  // turning into UNKNOWN. The last line needs the s suffix, since a plain literal would end at its
  // \0.
  const Case cases[] = {
      {"KVGL,3.8,ACME,38718", "KVGL", "3.8", "ACME", 38718, true},
      {"BRISKO,3.8,UNKNOWN,0", "BRISKO", "3.8", "UNKNOWN", 0, true},
      {"KVPR,3.8,ACME,38718.5", "KVPR", "3.8", "ACME", 38718, true},  // halves to even
      {"KVPR,3.8,ACME,99999999999", "KVPR", "3.8", "ACME", 0, true},
      {"KVAR,3.8,,x", "KVAR", "3.8", "", 0, true},
      {"KVGL,3.8,ACME", "Duzu DO", "", "UNKNOWN", 0, false},
      {"KVGL,3.8,AC,ME,38718", "Duzu DO", "", "UNKNOWN", 0, false},
      {"", "Duzu DO", "", "UNKNOWN", 0, false},
      // Nothing that ends a request line or an FTP command gets through.
      {"KV\rGL,3.8\x7f,AC\r\nME\0\t\x1b,38718"s, "KVGL", "3.8", "ACME", 38718, true},
  };
  for (const Case& c : cases) {
    const UpdaterCommandLine p = parseUpdaterCommandLine(c.line);
    EXPECT_EQ(p.ProgramCode, c.code) << c.line;
    EXPECT_EQ(p.InstalledVersion, c.version) << c.line;
    EXPECT_EQ(p.ClientName, c.client) << c.line;
    EXPECT_EQ(p.BuildStamp, c.build) << c.line;
    EXPECT_EQ(p.hasFourFields, c.four) << c.line;
  }
  // A client name with a blank reaches the program as two arguments. Joining them with one blank,
  // without argv[0], restores the four fields.
  const char* argv[] = {"kvautodl", "KVGL,3.8,ACME", "CORP,38718"};
  EXPECT_EQ(joinArguments(3, argv), "KVGL,3.8,ACME CORP,38718");
}

// The HTTP headers pass through the same function as the file's own lines, so unknown lines must
// be skipped without ending the read.
TEST(VersionInfoTest, ReadsKeyedLinesUntilPayroll) {
  VersionInfoFile info;
  // "XVE: 4.0" comes after the VE line and must not replace its value: a key counts only at the
  // start of a line. 38700.4 is rounded to 38700.
  const char* lines[] = {"HTTP/1.1 200 OK", "Date: Mon, 1 Jan 2024", "VE: 3.9 beta",
                         "XVE: 4.0",        "AP: 38700.4",            "AR:38701",
                         "GL: 38702"};
  for (const char* line : lines) EXPECT_TRUE(takeVersionLine(line, info)) << line;
  // False tells the caller to stop reading, but the number on this line is still stored, as the PR
  // check below shows.
  EXPECT_FALSE(takeVersionLine("PR: 38703", info));
  EXPECT_EQ(info.VE, "3.9 beta");
  EXPECT_EQ(info.AP, 38700);
  EXPECT_EQ(info.AR, 0);  // no blank after the colon: not a line of the file
  EXPECT_EQ(info.GL, 38702);
  EXPECT_EQ(info.PR, 38703);
}

// The version text is compared first and the build numbers matter only when it is equal. The build
// is then held against the number for the caller's own program.
TEST(VersionInfoTest, VerdictByCodeAndBuild) {
  // Four different numbers, so that a code looked up under the wrong program gives a wrong
  // verdict.
  VersionInfoFile info;
  info.VE = "3.8";
  info.AP = 100;
  info.AR = 200;
  info.GL = 300;
  info.PR = 400;
  struct Case {
    std::string line;
    VersionVerdict verdict;
  };
  // For KVAR the file says 200: 199 is older and gets the update question, 201 is newer and counts
  // as current. KVPR with 300 would pass against GL but is behind its own 400. KVBUDGET and KVLBL
  // have no number in the file, so even 99999 leads to the question. The three-field line falls
  // back to an empty version, which differs from 3.8, so the missing field has to be noticed
  // before versions are compared.
  const Case cases[] = {
      {"KVAP,3.8,A,100", VersionVerdict::AskAlreadyCurrent},
      {"KVAR,3.8,A,199", VersionVerdict::AskUpdateAvailable},
      {"KVAR,3.8,A,201", VersionVerdict::AskAlreadyCurrent},
      {"KVGL,3.8,A,300", VersionVerdict::AskAlreadyCurrent},
      {"KVPR,3.8,A,300", VersionVerdict::AskUpdateAvailable},
      {"KVBUDGET,3.8,A,99999", VersionVerdict::AskUpdateAvailable},
      {"KVLBL,3.8,A,99999", VersionVerdict::AskUpdateAvailable},
      {"BRISKO,3.8,UNKNOWN,0", VersionVerdict::RestartMenu},
      {"BRISKO,3.9,UNKNOWN,0", VersionVerdict::OrderNewRelease},
      {"KVGL,3.80,A,300", VersionVerdict::OrderNewRelease},  // compared as text
      {"KVGL,3.8,A", VersionVerdict::ShowReleaseOnly},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(judgeVersion(parseUpdaterCommandLine(c.line), info), c.verdict) << c.line;
  }
}

// Codes must match whole and in the same letter case; any other text gives no path instead of
// being joined to the folder. "Duzu DO" is the code a malformed command line falls back to, so
// such a start brings no program back.
TEST(RestartTest, OnlyTheSuitesProgramsAreStartedAgain) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"KVGL", "/opt/brisko/KVGL"},         {"KVPR", "/opt/brisko/KVPR"},
      {"KVAP", "/opt/brisko/KVAP"},         {"KVAR", "/opt/brisko/KVAR"},
      {"KVBUDGET", "/opt/brisko/KVBUDGET"}, {"BRISKO", "/opt/brisko/Brisko32"},
      {"KVPURGE", std::nullopt},            {"kvgl", std::nullopt},
      {"../../bin/sh", std::nullopt},       {"Duzu DO", std::nullopt},
  };
  for (const auto& [code, program] : cases) {
    EXPECT_EQ(restartProgramFor(code, "/opt/brisko"), program) << code;
  }
}

// The two requests differ in path and User-Agent: the version request sends a fixed agent, the
// setup request the caller's code and version. The Host header repeats the configured text, port
// included.
TEST(UpdateProtocolTest, RequestsAsSent) {
  const UpdaterCommandLine caller = parseUpdaterCommandLine("KVGL,3.8,ACME,38718");
  EXPECT_EQ(versionFileRequest("www.maker.test", caller),
            "GET /_version.kv HTTP/1.1\r\nReferer: ACME\r\nUser-Agent: DUZU DO\r\n"
            "Host: www.maker.test\r\n\r\n");
  EXPECT_EQ(setupProgramRequest("www.maker.test:8080", caller),
            "GET /Brisko32.exe HTTP/1.1\r\nReferer: ACME\r\nUser-Agent: KVGL 3.8\r\n"
            "Host: www.maker.test:8080\r\n\r\n");
}

TEST(UpdateProtocolTest, FtpReplies) {
  EXPECT_EQ(ftpReplyCode("227 Entering Passive Mode"), 227);
  EXPECT_EQ(ftpReplyCode(""), 0);
  EXPECT_TRUE(ftpReplyContinues("220-Welcome"));
  EXPECT_FALSE(ftpReplyContinues("220 Ready"));

  // The last two numbers form the port: 4 x 256 + 1 = 1025 and 195 x 256 + 80 = 50000. Blanks
  // around a number are accepted, but a group of five or seven numbers, a number above 255 or a
  // letter voids the reply.
  const std::pair<std::string, std::optional<std::uint16_t>> passive[] = {
      {"227 Entering Passive Mode (10,0,0,9,4,1).", 1025},
      {"227 Entering Passive Mode (127,0,0,1,195,80)", 50000},
      {"227 =(1, 2, 3, 4, 0, 21)", 21},
      {"227 Entering Passive Mode", std::nullopt},
      {"227 (10,0,0,9,4)", std::nullopt},
      {"227 (10,0,0,9,4,1,7)", std::nullopt},
      {"227 (10,0,0,9,256,1)", std::nullopt},
      {"227 (10,0,0,9,a,1)", std::nullopt},
  };
  for (const auto& [line, port] : passive) EXPECT_EQ(passivePort(line), port) << line;

  EXPECT_EQ(announcedSize("150 Opening BINARY mode data connection for Brisko32.exe (40000 bytes)."), 40000);
  EXPECT_EQ(announcedSize("150 Opening data connection"), 0);
}

TEST(UpdateProtocolTest, HttpStatusAndLength) {
  EXPECT_TRUE(httpStatusIsOk("HTTP/1.1 200 OK"));
  EXPECT_TRUE(httpStatusIsOk("HTTP/1.0 200"));
  EXPECT_FALSE(httpStatusIsOk("HTTP/1.1 404 Not Found"));
  // The code must be exactly three digits long; a bare prefix test would accept 2000.
  EXPECT_FALSE(httpStatusIsOk("HTTP/1.1 2000 OK"));
  EXPECT_FALSE(httpStatusIsOk("VE: 200"));

  // The name is compared as a whole, so X-Content-Length does not count, and a sign or trailing
  // letters make the value invalid.
  const std::pair<std::string, std::optional<std::int64_t>> lengths[] = {
      {"Content-Length: 40000", 40000}, {"content-length:0", 0},
      {"CONTENT-LENGTH:  12 ", 12},     {"Content-Length: -5", std::nullopt},
      {"Content-Length: 12abc", std::nullopt}, {"X-Content-Length: 5", std::nullopt},
      {"Content-Type: text/plain", std::nullopt},
  };
  for (const auto& [line, length] : lengths) EXPECT_EQ(contentLength(line), length) << line;
}

// 39999 of 40000 is 99.9975 percent and must show 99. A total of 0 shows 100% and must not divide
// by zero.
TEST(UpdateProtocolTest, ProgressTexts) {
  EXPECT_EQ(httpProgressText(16384, 1234567), "16384 of 1234567 bytes\n1%");
  EXPECT_EQ(ftpProgressText(16384, 1234567), " 16384 of  1234567 bytes\n1%");
  EXPECT_EQ(httpProgressText(39999, 40000), "39999 of 40000 bytes\n99%");
  EXPECT_EQ(httpProgressText(0, 0), "0 of 0 bytes\n100%");
}

TEST(UpdateSettingsTest, HostsPortsAndKeyFromTheProgramFolder) {
  // 99999 is no valid port, so the host is kept and the fallback port used. The brackets around an
  // IPv6 address are not part of the host.
  const std::tuple<std::string, std::uint16_t, std::string, std::uint16_t> hosts[] = {
      {"www.maker.test", 80, "www.maker.test", 80},
      {"127.0.0.1:8080", 80, "127.0.0.1", 8080},
      {"ftp.maker.test", 21, "ftp.maker.test", 21},
      {"[::1]:2121", 21, "::1", 2121},
      {"host:99999", 80, "host", 80},
  };
  for (const auto& [text, fallback, host, port] : hosts) {
    const HostAndPort h = splitHostAndPort(text, fallback);
    EXPECT_EQ(h.host, host) << text;
    EXPECT_EQ(h.port, port) << text;
  }

  brisko::testing::TempFolder programs;
  brisko::testing::ScopedEnv env("BRISKO_MAKER_UPDATEKEY", "ab" + std::string(62, '0'));
  // The hosts are expected from maker.ini, so overrides set on the machine running the test must
  // not reach them.
  brisko::testing::ScopedEnv web("BRISKO_MAKER_UPDATEHOST", std::nullopt);
  brisko::testing::ScopedEnv ftp("BRISKO_MAKER_FTPHOST", std::nullopt);
  brisko::testing::writeFile(programs.file("maker.ini"),
                             "home=https://www.maker.test/\nupdatehost = 127.0.0.1:8080\n"
                             "ftphost=ftp.maker.test\nupdatekey=ff\n");
  // Blanks around the "=" in maker.ini are dropped, and the home address loses its scheme and
  // closing slash.
  const UpdateSettings s = updateSettingsFrom(loadMakerSettings(programs.path()));
  EXPECT_EQ(s.webHostText, "127.0.0.1:8080");
  EXPECT_EQ(s.web.port, 8080);
  EXPECT_EQ(s.ftp.host, "ftp.maker.test");
  EXPECT_EQ(s.ftp.port, 21);
  EXPECT_EQ(s.makerAddress, "www.maker.test");
  EXPECT_EQ(s.publicKeyHex, "ab" + std::string(62, '0'));  // the environment wins
}

TEST(UpgradePageTest, InternetShortcutLines) {
  EXPECT_EQ(internetShortcutFileText("https://www.maker.test/upgrade.html"),
            "[InternetShortcut]\r\nURL=https://www.maker.test/upgrade.html\r\n\r\n");
}

}  // namespace
}  // namespace brisko::autodl
