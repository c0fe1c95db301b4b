// KVGL started as a program on a data folder, headless, driven by UI scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <filesystem>
#include <fstream>

#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;

QString kvglPath() {
  const QByteArray dir = qgetenv("BRISKO_TEST_BIN_DIR");
  return (dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir)) + "/KVGL";
}

class KvglStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kvgl_start_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* d : {"data", "programs", "runtime"}) fs::create_directories(root_ / d);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    data_ = (root_ / "data").string() + "/";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A KVGL process on the data folder; `script` empty runs it without one.
  void start(QProcess& p, const std::string& script, const std::string& name,
             const QString& locale = QStringLiteral("en_US.UTF-8")) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRISKO_PROGRAM_DIR", QString::fromStdString((root_ / "programs").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "runtime").string()));
    env.insert("BRISKO_DIALOG_LOG", QString::fromStdString(log(name)));
    env.insert("LC_ALL", locale);
    if (!script.empty()) {
      const fs::path file = root_ / (name + ".script");
      std::ofstream(file) << script;
      env.insert("BRISKO_UI_SCRIPT", QString::fromStdString(file.string()));
    } else {
      env.remove("BRISKO_UI_SCRIPT");
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kvglPath(), {QString::fromStdString(data_)});
    ASSERT_TRUE(p.waitForStarted(5000)) << kvglPath().toStdString();
  }
  std::string log(const std::string& name) const { return (root_ / (name + ".log")).string(); }
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool waitFor(const std::function<bool()>& ready, int ms = 10000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (ready()) return true;
      QThread::msleep(20);
    }
    return ready();
  }

  fs::path root_;
  std::string data_;
};

TEST_F(KvglStartTest, EmptyFolderGetsDefaultFilesAndTheWindowCloses) {
  QProcess kvgl;
  start(kvgl, "menu \"File/Save and Exit\"\n", "run");
  ASSERT_TRUE(kvgl.waitForFinished(15000));
  EXPECT_EQ(kvgl.exitCode(), 0) << read(log("run"));
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVGL.CFG"), 1262u);
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVGL.TRN"), 0u);
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVGL.COA"), 0u);
  EXPECT_EQ(read(log("run")), "");  // no message on a clean start and exit
  // The recent-folder list of the program folder names the folder.
  EXPECT_TRUE(fs::exists(root_ / "programs" / "KVHIST2.DAT"));
}

TEST_F(KvglStartTest, SecondCopyShowsAlreadyOpenAndTheFirstKeepsItsFiles) {
  QProcess first;
  start(first, "", "first");
  const std::string trn = data_ + "KVGL.TRN";
  ASSERT_TRUE(waitFor([&] { return brisko::testExclusiveOpen(trn).code == brisko::FileErrc::InUse; }))
      << "the first copy never held KVGL.TRN";

  QProcess second;
  start(second, "answer Exit\n", "second");
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(read(log("second")), "msgbox\tBrisko Accounting\t9\tKVGL already open\n");

  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(brisko::testExclusiveOpen(trn).code, brisko::FileErrc::InUse);
  first.kill();
  first.waitForFinished(5000);
}

TEST_F(KvglStartTest, DamagedTransactionFileOffersRestoreAndAbortLeavesItAlone) {
  std::ofstream(root_ / "data" / "KVGL.TRN", std::ios::binary) << std::string(53, 'x');
  QProcess kvgl;
  start(kvgl, "answer Abort\n", "damaged");
  ASSERT_TRUE(kvgl.waitForFinished(15000));
  EXPECT_EQ(read(log("damaged")),
            "msgbox\tBrisko Accounting\t1\tError reading data files.\\n\\nInvalid transaction file"
            "\\n\\nClick Continue to restore from a backup.\n");
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVGL.TRN"), 53u);
}

}  // namespace
