// kvautodl as the accounting programs start it, driven by a UI script.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "platform/testing/program_run.h"
#include "platform/testing/temp_folder.h"
#include "utilities/autodl/tests/signing_key.h"
#include "utilities/autodl/tests/update_servers.h"

namespace brisko::autodl {
namespace {

using brisko::testing::readFile;
using brisko::testing::TempFolder;

// Drives the real program from start to end: the child process gets its settings through the
// environment, its answers from the script, and the version file and setup from `http`.
TEST(KvautodlEndToEnd, YesDownloadsChecksAndRunsTheSignedSetup) {
  TempFolder root;
  for (const char* folder : {"programs", "tmp", "markers", "runtime"}) {
    std::filesystem::create_directories(root.file(folder));
  }
  // A runtime folder is expected to be open to its owner alone; create_directories leaves the
  // wider default permissions.
  std::filesystem::permissions(root.file("runtime"), std::filesystem::perms::owner_all);
  const std::string marker = root.file("markers/setup");
  testing::SigningKey publisher;
  testing::FakeHttpServer http;
  // GL is later than the 38718 passed below while the version is the same 3.8, so an update is
  // offered rather than a new release.
  http.versionFile = "VE: 3.8\r\nAP: 1\r\nAR: 1\r\nGL: 38720\r\nPR: 1\r\n";
  http.serveSetup(publisher.signedFile(testing::setupScript(marker)));
  root.write("script", "answer Yes\n");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The FTP host set below names port 1, where this test runs no server, so the setup has to come
  // from `http`.
  const auto set = [&env](const char* name, const std::string& value) {
    env.insert(name, QString::fromStdString(value));
  };
  set("QT_QPA_PLATFORM", "offscreen");
  set("BRISKO_UI_SCRIPT", root.file("script"));
  set("BRISKO_DIALOG_LOG", root.file("dialogs.log"));
  set("BRISKO_PROGRAM_DIR", root.file("programs"));
  set("TMPDIR", root.file("tmp"));
  set("XDG_RUNTIME_DIR", root.file("runtime"));
  set("BRISKO_MAKER_UPDATEHOST", http.host());
  set("BRISKO_MAKER_FTPHOST", "127.0.0.1:1");
  set("BRISKO_MAKER_UPDATEKEY", publisher.publicHex());
  QProcess kvautodl;
  kvautodl.setProcessEnvironment(env);
  kvautodl.setProcessChannelMode(QProcess::ForwardedChannels);
  const QString bin = qEnvironmentVariable("BRISKO_TEST_BIN_DIR", QCoreApplication::applicationDirPath());
  kvautodl.start(bin + "/kvautodl", {"KVGL,3.8,ACME,38718"});
  ASSERT_TRUE(kvautodl.waitForStarted(30000));

  // Our servers answer only while this thread's event loop runs.
  QEventLoop loop;
  QObject::connect(&kvautodl, &QProcess::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // only stops a hung run
  // No events run between this check and exec(), so a finish cannot slip by; a process that has
  // already ended would otherwise leave the loop waiting for the timer.
  if (kvautodl.state() != QProcess::NotRunning) loop.exec();
  if (kvautodl.state() != QProcess::NotRunning) {
    kvautodl.kill();
    kvautodl.waitForFinished();
    FAIL() << "kvautodl did not end";
  }

  EXPECT_EQ(kvautodl.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kvautodl.exitCode(), 0);
  EXPECT_EQ(readFile(root.file("dialogs.log")),
            "msgbox\tBrisko Auto Update\t4\tAn updated version is available.\\n\\nDownload now?\n");
  // One request for the version file and one for the setup.
  EXPECT_EQ(http.requests.size(), 2u);
  // The script counts its own bytes: 40000 were served, and 39928 shows that the 72 bytes of
  // marker and signature were cut off before it ran.
  EXPECT_EQ(readFile(marker), "39928\n");
  EXPECT_TRUE(std::filesystem::is_empty(root.file("tmp")));
}

}  // namespace
}  // namespace brisko::autodl
