// KVPR started as a program on a data folder, headless, driven by UI scripts.
#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QProcess>
#include <cstring>
#include <filesystem>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_upgrade.h"
#include "platform/testing/program_run.h"
#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;

// Every start past the tables' year begins with this warning.
std::string taxTableWarningLine() {
  return "msgbox\tBrisko Accounting\t3\tWARNING: This program contains 2005 tax tables.\\n\\nSystem date is " +
         std::to_string(QDate::currentDate().year()) + "\n";
}

// Every test starts KVPR on its own empty data folder.
class KvprStartTest : public ::testing::Test {
 protected:
  KvprStartTest() : data_(kvpr_.data()), root_(kvpr_.root()) {}

  void start(QProcess& p, const std::string& script, const std::string& name) {
    ASSERT_TRUE(kvpr_.start(p, script, name)) << kvpr_.programPath().toStdString();
  }
  // Runs KVPR with the script to its end.
  int run(const std::string& script, const std::string& name) {
    const int code = kvpr_.run(script, name);
    EXPECT_NE(code, -1) << read(log(name));
    return code;
  }
  std::string log(const std::string& name) const { return kvpr_.log(name); }
  static std::string read(const std::string& path) { return brisko::testing::readFile(path); }
  void write(const std::string& file, const std::string& bytes) const { brisko::testing::writeFile(data_ + file, bytes); }

  brisko::testing::ProgramRun kvpr_{"KVPR"};
  const std::string data_;
  const fs::path root_;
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
  // The main window and the background screen pass the screen check, the warning on the way too.
  EXPECT_EQ(run("answer Continue\ncheck OpenFrm\nmenu \"File/Save and Exit\"\n", "run"), 0) << read(log("run"));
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
  start(first, "answer Continue\nmark up\n", "first");
  const std::string prc = data_ + "KVPR.PRC";
  // Probed only once the first copy is up: a probe's own brief hold could refuse its open.
  ASSERT_TRUE(brisko::testing::waitFor([&] { return read(log("first")).find("mark\tup\n") != std::string::npos; }));
  ASSERT_TRUE(brisko::testExclusiveOpen(prc).code == brisko::FileErrc::InUse)
      << "the first copy never held KVPR.PRC";

  QProcess second;
  start(second, "answer Exit\n", "second");
  ASSERT_TRUE(second.waitForFinished(120000));
  EXPECT_EQ(read(log("second")), "msgbox\tBrisko Accounting\t9\tKVPR already open.\n");

  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(brisko::testExclusiveOpen(prc).code, brisko::FileErrc::InUse);
  first.kill();
  first.waitForFinished(5000);
}

}  // namespace
