// KVGL started as a program on a data folder, headless, driven by UI scripts.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include <algorithm>
#include <functional>
#include <map>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_trn.h"
#include "ledger/reports/tests/report_fixture.h"
#include "ledger/tests/kvgl_folder.h"
#include "platform/testing/program_run.h"
#include "runtime/record_file.h"

namespace {

namespace fs = std::filesystem;

// Every test starts KVGL on its own empty data folder.
class KvglStartTest : public ::testing::Test {
 protected:
  KvglStartTest() : data_(kvgl_.data()), root_(kvgl_.root()) {}

  void start(QProcess& p, const std::string& script, const std::string& name) {
    ASSERT_TRUE(kvgl_.start(p, script, name)) << kvgl_.programPath().toStdString();
  }
  std::string log(const std::string& name) const { return kvgl_.log(name); }
  static std::string read(const std::string& path) { return brisko::testing::readFile(path); }

  brisko::testing::ProgramRun kvgl_{"KVGL"};
  const std::string data_;
  const fs::path root_;
};

TEST_F(KvglStartTest, EmptyFolderGetsDefaultFilesAndTheWindowCloses) {
  QProcess kvgl;
  start(kvgl, "menu \"File/Save and Exit\"\n", "run");
  ASSERT_TRUE(kvgl.waitForFinished(120000));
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
  start(first, "mark up\n", "first");
  const std::string trn = data_ + "KVGL.TRN";
  // Probed only once the first copy is up: a probe's own brief hold could refuse its open.
  ASSERT_TRUE(brisko::testing::waitFor([&] { return read(log("first")).find("mark\tup\n") != std::string::npos; }));
  ASSERT_TRUE(brisko::testExclusiveOpen(trn).code == brisko::FileErrc::InUse)
      << "the first copy never held KVGL.TRN";

  QProcess second;
  start(second, "answer Exit\n", "second");
  ASSERT_TRUE(second.waitForFinished(120000));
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
  ASSERT_TRUE(kvgl.waitForFinished(120000));
  EXPECT_EQ(read(log("damaged")),
            "msgbox\tBrisko Accounting\t1\tError reading data files.\\n\\nInvalid transaction file"
            "\\n\\nClick Continue to restore from a backup.\n");
  EXPECT_EQ(fs::file_size(root_ / "data" / "KVGL.TRN"), 53u);
}

// A ledger with automatic backup on, saved once so that its automatic set exists, and then
// damaged: KVGL.TRN one byte too long.
class KvglDamagedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brisko::ledger::e2e::writeLedger(kvgl_.data(), brisko::ledger::fixture::chart(),
                                     brisko::ledger::fixture::entries(), brisko::ledger::fixture::breaks(), 2);
    brisko::LedgerCfgRec cfg = brisko::ledger::e2e::readCfg(kvgl_.data());
    cfg.AutoBackup = 1;
    brisko::ledger::e2e::writeCfg(kvgl_.data(), cfg);
    ASSERT_EQ(kvgl_.run("menu \"File/Save and Exit\"\n", "backup"), 0) << kvgl_.logText("backup");
    ASSERT_TRUE(fs::exists(kvgl_.dataFile("Brisko_Auto_Backup/KVGL00.sav")));
    goodTrn_ = read(kvgl_.dataFile("KVGL.TRN"));
    std::ofstream(kvgl_.dataFile("KVGL.TRN"), std::ios::binary | std::ios::app) << 'x';
  }
  static std::string read(const std::string& path) { return brisko::testing::readFile(path); }
  // Every file of the data folder and its contents.
  std::map<std::string, std::string> folderFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(kvgl_.data())) {
      if (e.is_regular_file()) files[e.path().string()] = read(e.path().string());
    }
    return files;
  }

  brisko::testing::ProgramRun kvgl_{"KVGL"};
  std::string goodTrn_;
  const std::string damaged_ =
      "msgbox\tBrisko Accounting\t1\tError reading data files.\\n\\nInvalid transaction file"
      "\\n\\nClick Continue to restore from a backup.\n";
  const std::string useAuto_ = "msgbox\tBrisko Accounting\t0\tRestore using 'Auto Backup' files?\n";
};

// Damage found while loading, before the configuration is read: the automatic restore is
// still offered, and the program starts again on the restored files.
TEST_F(KvglDamagedTest, TheAutomaticRestoreIsOfferedAndRestores) {
  const std::string script =
      "answer Continue\nanswer Yes\nanswer Yes\nanswer Yes\ninput 0\nanswer enter\n"
      "menu \"File/Save and Exit\"\n";
  ASSERT_EQ(kvgl_.run(script, "restore"), 0) << kvgl_.logText("restore");
  const std::string log = kvgl_.logText("restore");
  EXPECT_EQ(log.rfind(damaged_ + useAuto_, 0), 0u) << log;
  EXPECT_NE(log.find("Are you REALLY sure you want to replace the KVGL files?"), std::string::npos) << log;
  EXPECT_EQ(read(kvgl_.dataFile("KVGL.TRN")), goodTrn_);
}

// Declining every restore ends the program at once instead of showing the same box again,
// and no file of the folder changes.
TEST_F(KvglDamagedTest, ADeclinedRestoreEndsWithTheFolderUntouched) {
  const auto before = folderFiles();
  ASSERT_EQ(kvgl_.run("answer Continue\nanswer No\ncancel\n", "declined"), 0) << kvgl_.logText("declined");
  const std::string log = kvgl_.logText("declined");
  EXPECT_EQ(log.rfind(damaged_ + useAuto_ + "folder\t", 0), 0u) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  EXPECT_EQ(folderFiles(), before);
}

// A bookkeeper's first session: two balancing entries typed on an empty folder, the second
// amount filled by Enter; after a restart the screen offers the last one for deletion.
TEST_F(KvglStartTest, TypedEntriesAreThereAfterARestart) {
  QProcess first;
  start(first,
        "menu Transactions\n"
        "type \"Rent{Enter}\" into Text(1) on TrnFrm\n"
        "type \"1001{Enter}\" into Text(2) on TrnFrm\n"
        "type \"{Enter}\" into Text(3) on TrnFrm\n"
        "type \"{Enter}\" into Text(4) on TrnFrm\n"
        "type \"500{Enter}\" into Text(6) on TrnFrm\n"
        "type \"Bank{Enter}\" into Text(1) on TrnFrm\n"
        "type \"{Enter}{Enter}{Enter}\" into Text(2) on TrnFrm\n"
        "type \"{Enter}\" into Text(6) on TrnFrm\n"
        "menu \"File/Save and Exit\"\n",
        "enter");
  ASSERT_TRUE(first.waitForFinished(120000));
  EXPECT_EQ(first.exitCode(), 0) << read(log("enter"));
  EXPECT_EQ(read(log("enter")), "");

  const std::string trn = read(data_ + "KVGL.TRN");
  ASSERT_EQ(trn.size(), 2 * brisko::LedgerTrnRec::kLength);
  const auto rec = [&](int n) {
    return brisko::LedgerTrnRec::fromBytes(brisko::ConstBytes(
        reinterpret_cast<const std::uint8_t*>(trn.data()) + (n - 1) * brisko::LedgerTrnRec::kLength,
        brisko::LedgerTrnRec::kLength));
  };
  EXPECT_EQ(rec(1).Description.substr(0, 4), "Rent");
  EXPECT_EQ(rec(1).Amount, brisko::Currency::fromUnits(500));
  EXPECT_EQ(rec(2).Description.substr(0, 4), "Bank");
  EXPECT_EQ(rec(2).Reference, "1001 ");
  EXPECT_EQ(rec(2).Amount, brisko::Currency::fromUnits(-500));
  EXPECT_EQ(rec(2).Account, "000!");  // the placeholder of an empty chart
  const std::string cfg = read(data_ + "KVGL.CFG");
  ASSERT_EQ(cfg.size(), brisko::LedgerCfgRec::kLength);
  EXPECT_EQ(brisko::LedgerCfgRec::fromBytes(brisko::ConstBytes(reinterpret_cast<const std::uint8_t*>(cfg.data()),
                                                               cfg.size()))
                .PeriodBreaks[1],
            2);

  QProcess second;
  start(second,
        "menu Transactions\n"
        "click CmdDelete on TrnFrm\n"
        "answer No\n"
        "menu \"File/Save and Exit\"\n",
        "again");
  ASSERT_TRUE(second.waitForFinished(120000));
  EXPECT_EQ(second.exitCode(), 0) << read(log("again"));
  const std::string shown = read(log("again"));
  EXPECT_EQ(shown, "msgbox\tBrisko Accounting\t0\tDelete this transaction?\n");
  EXPECT_EQ(read(data_ + "KVGL.TRN"), trn);
}

// A damaged period table is mended as it is loaded and the user is told once: the report
// screen, which indexes the table by the current period, opens; the File menu, which sent
// every opening of it to the repair screen, lets the user save and leave; and the mended
// table is what the exit saves.
TEST_F(KvglStartTest, ADamagedPeriodTableIsMendedAtLoadAndReportedOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> edits;  // slot, value
    int current;
    std::vector<int> savedBreaks;  // slots 1..3
    int savedCurrent;
  };
  const Case cases[] = {
      {"breaks past the file", {{1, 10}, {2, 30}}, 2, {10, 20, 0}, 2},
      {"a negative first slot", {{0, -32768}, {1, 10}, {2, 20}}, 2, {10, 20, 0}, 2},
      {"a negative break", {{1, -5}, {2, 20}}, 2, {0, 20, 0}, 2},
      {"a decreasing break", {{1, 15}, {2, 5}, {3, 20}}, 3, {15, 15, 20}, 3},
      {"current period 100", {{1, 10}, {2, 20}}, 100, {10, 20, 0}, 2},
      {"current period 32767", {{1, 10}, {2, 20}}, 32767, {10, 20, 0}, 2},
      {"current period 0", {{1, 10}, {2, 20}}, 0, {10, 20, 0}, 2},
  };
  const std::string told =
      "msgbox\tBrisko Accounting\t3\tData files have been damaged. Click File / Change Period Breaks / "
      "Auto Reset to attempt repair.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      brisko::RecordFile f = brisko::RecordFile::open(data_ + "KVGL.TRN", brisko::LedgerTrnRec::kLength,
                                                      brisko::RecordFile::Mode::ReadWrite);
      brisko::LedgerTrnRec r;
      r.Account = "103 ";
      f.resize(0);
      for (int n = 1; n <= 20; ++n) f.write(n, r.encode());
      brisko::LedgerCfgRec cfg = brisko::LedgerCfgRec::fromBytes(brisko::upgradeLedgerCfg({}));
      for (auto [slot, value] : c.edits) cfg.PeriodBreaks[slot] = static_cast<std::int16_t>(value);
      cfg.CurrentPeriod = static_cast<std::int16_t>(c.current);
      const std::vector<std::uint8_t> raw = cfg.encode();
      std::ofstream(data_ + "KVGL.CFG", std::ios::binary)
          .write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
    }
    const std::string name = std::string("table-") + std::to_string(&c - cases);
    ASSERT_EQ(kvgl_.run("answer Continue\nmenu Reports\nmenu \"File/Save and Exit\"\n", name), 0)
        << read(log(name));
    EXPECT_EQ(read(log(name)), told);
    const std::string cfg = read(data_ + "KVGL.CFG");
    const brisko::LedgerCfgRec saved = brisko::LedgerCfgRec::fromBytes(
        brisko::ConstBytes(reinterpret_cast<const std::uint8_t*>(cfg.data()), cfg.size()));
    EXPECT_EQ(saved.PeriodBreaks[0], 0);
    for (int slot = 1; slot <= 3; ++slot) {
      EXPECT_EQ(saved.PeriodBreaks[slot], c.savedBreaks[static_cast<std::size_t>(slot - 1)]) << "slot " << slot;
    }
    EXPECT_EQ(saved.CurrentPeriod, c.savedCurrent);
  }
}

// A configuration that is not a plain file (a FIFO would block the open, a folder threw in
// the saved window place, /dev/zero was read for ever) is a file that cannot be opened: the
// program says so and ends, and the thing in its place stays.
TEST_F(KvglStartTest, AConfigurationThatIsNoPlainFileIsReportedAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    fs::file_type type;
  };
  const Case cases[] = {
      {"fifo", [](const std::string& p) { ::mkfifo(p.c_str(), 0666); }, fs::file_type::fifo},
      {"folder", [](const std::string& p) { fs::create_directory(p); }, fs::file_type::directory},
      {"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string cfg = data_ + "KVGL.CFG";
    std::error_code ec;
    fs::remove(cfg, ec);
    c.make(cfg);
    const std::string name = std::string("plain-") + std::to_string(&c - cases);
    kvgl_.run("answer enter\n", name);
    EXPECT_EQ(read(log(name)),
              "msgbox\tBrisko Accounting\t9\tError opening " + cfg +
                  "\\n\\nError: 75\\nFile may be open, in use, or marked as read-only\n");
    EXPECT_EQ(fs::status(cfg).type(), c.type);
  }
}

}  // namespace
