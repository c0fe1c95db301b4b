// KVPR started as a program on a data folder, headless, driven by UI scripts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <QtCore/QThread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;

QString kvprPath() {
  const QByteArray dir = qgetenv("BRISKO_TEST_BIN_DIR");
  return (dir.isEmpty() ? QStringLiteral(".") : QString::fromLocal8Bit(dir)) + "/KVPR";
}

// Every start past the tables' year begins with this warning.
std::string taxTableWarningLine() {
  return "msgbox\tBrisko Accounting\t3\tWARNING: This program contains 2005 tax tables.\\n\\nSystem date is " +
         std::to_string(QDate::currentDate().year()) + "\n";
}

class KvprStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kvpr_start_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* d : {"data", "programs", "runtime"}) fs::create_directories(root_ / d);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    data_ = (root_ / "data").string() + "/";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A KVPR process on the data folder; `script` empty runs it without one.
  void start(QProcess& p, const std::string& script, const std::string& name) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("BRISKO_PROGRAM_DIR", QString::fromStdString((root_ / "programs").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "runtime").string()));
    env.insert("BRISKO_DIALOG_LOG", QString::fromStdString(log(name)));
    env.insert("LC_ALL", "en_US.UTF-8");
    if (!script.empty()) {
      const fs::path file = root_ / (name + ".script");
      std::ofstream(file) << script;
      env.insert("BRISKO_UI_SCRIPT", QString::fromStdString(file.string()));
    } else {
      env.remove("BRISKO_UI_SCRIPT");
    }
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(kvprPath(), {QString::fromStdString(data_)});
    ASSERT_TRUE(p.waitForStarted(5000)) << kvprPath().toStdString();
  }
  // Runs KVPR with the script to its end.
  int run(const std::string& script, const std::string& name) {
    QProcess kvpr;
    start(kvpr, script, name);
    EXPECT_TRUE(kvpr.waitForFinished(15000)) << read(log(name));
    return kvpr.exitCode();
  }
  std::string log(const std::string& name) const { return (root_ / (name + ".log")).string(); }
  std::string read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::string& file, const std::string& bytes) const {
    std::ofstream(data_ + file, std::ios::binary) << bytes;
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

// A full-length configuration of the given data year.
std::string configOfYear(std::int16_t year) {
  brisko::PayrollCfgRec cfg;
  brisko::payroll::setNewConfigDefaults(cfg);
  cfg.DataVersion = year;
  std::vector<std::uint8_t> rec(brisko::PayrollCfgRec::kLength);
  cfg.encode(rec);
  return {rec.begin(), rec.end()};
}

template <typename T>
T at(const std::string& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST_F(KvprStartTest, EmptyFolderGetsANewConfigurationAndEmptyFiles) {
  EXPECT_EQ(run("answer Continue\nmenu \"File/Save and Exit\"\n", "run"), 0) << read(log("run"));
  EXPECT_EQ(read(log("run")), taxTableWarningLine());

  const std::string cfg = read(data_ + "KVPR.CFG");
  ASSERT_EQ(cfg.size(), 1608u);
  EXPECT_EQ(cfg.substr(208, 7), "FUI    ");
  EXPECT_EQ(at<float>(cfg, 236), 7000.0f);
  EXPECT_EQ(at<float>(cfg, 252), 0.8f);
  EXPECT_EQ(at<std::int16_t>(cfg, 911), 2006);
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVPR.EMP"), 0u);
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVPR.PRC"), 0u);
}

TEST_F(KvprStartTest, SavedDataStaysAcrossARestart) {
  // The second start reads what the first wrote, and "Save Data" keeps it byte for byte.
  ASSERT_EQ(run("answer Continue\nmenu \"File/Save and Exit\"\n", "first"), 0) << read(log("first"));
  const std::string first = read(data_ + "KVPR.CFG");
  ASSERT_EQ(run("answer Continue\nmenu \"File/Save Data\"\nmenu \"File/Save and Exit\"\n", "second"), 0)
      << read(log("second"));
  EXPECT_EQ(read(log("second")), taxTableWarningLine());
  EXPECT_EQ(read(data_ + "KVPR.CFG"), first);
}

TEST_F(KvprStartTest, DataItCannotUseEndsTheProgramAndStaysUntouched) {
  struct Case {
    const char* name;
    std::string cfg;
    const char* answer;
    std::string line;  // after the tax-table warning
  };
  const Case cases[] = {
      {"old", std::string(914, ' '), "Exit",
       "msgbox\tBrisko Accounting\t9\tYour data is from 1997 or earlier. Contact Brisko for assistance.\n"},
      {"later", configOfYear(2007), "Abort",
       "msgbox\tBrisko Accounting\t1\tUsing 2007 data with the 2006 program may cause data loss.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("KVPR.CFG", c.cfg);
    run(std::string("answer Continue\nanswer ") + c.answer + "\n", c.name);
    EXPECT_EQ(read(log(c.name)), taxTableWarningLine() + c.line);
    EXPECT_EQ(read(data_ + "KVPR.CFG"), c.cfg);
  }
}

TEST_F(KvprStartTest, LaterDataYearMayBeUsedAnyway) {
  write("KVPR.CFG", configOfYear(2007));
  EXPECT_EQ(run("answer Continue\nanswer Continue\nmenu \"File/Save and Exit\"\n", "go"), 0) << read(log("go"));
  const std::string cfg = read(data_ + "KVPR.CFG");
  ASSERT_EQ(cfg.size(), 1608u);
  EXPECT_EQ(at<std::int16_t>(cfg, 911), 2007);  // the data keeps its year
}

TEST_F(KvprStartTest, DamagedEmployeeFileOffersRestoreAndAbortLeavesItAlone) {
  write("KVPR.EMP", std::string(281, 'x'));
  run("answer Continue\nanswer Abort\n", "damaged");
  EXPECT_EQ(read(log("damaged")),
            taxTableWarningLine() +
                "msgbox\tBrisko Accounting\t1\tError reading data files.\\n\\nInvalid employee file"
                "\\n\\nClick Continue to restore from a backup.\n");
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVPR.EMP"), 281u);
}

TEST_F(KvprStartTest, SecondCopyShowsAlreadyOpenAndTheFirstKeepsItsFiles) {
  QProcess first;
  start(first, "answer Continue\n", "first");
  const std::string prc = data_ + "KVPR.PRC";
  ASSERT_TRUE(waitFor([&] { return brisko::testExclusiveOpen(prc).code == brisko::FileErrc::InUse; }))
      << "the first copy never held KVPR.PRC";

  QProcess second;
  start(second, "answer Exit\n", "second");
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(read(log("second")), "msgbox\tBrisko Accounting\t9\tKVPR already open.\n");

  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(brisko::testExclusiveOpen(prc).code, brisko::FileErrc::InUse);
  first.kill();
  first.waitForFinished(5000);
}

}  // namespace
