/*
 * Builds payroll folders byte by byte, runs LoadAllData on them and checks the outcome, the store,
 * the messages asked and the bytes left on disk. The fixture gives each test its own folder and
 * answers questions through a hook that records them. Fields are read and written at fixed offsets
 * rather than through the record classes, so a shift in the file layout shows up even if encoding
 * and decoding still agree. The cases cover new folders, upgrades from older forms, repairs at
 * load, damaged files that must stay untouched, and saving.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "payroll/entry/payroll_load.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "runtime/bytes.h"

namespace brisko::payroll {
namespace {

namespace fs = std::filesystem;
using ByteVec = std::vector<std::uint8_t>;

// The folder name joins the process id and the test name, so tests running at the same time do not
// share files.
class PayrollLoadTest : public ::testing::Test {
 protected:
  PayrollLoadTest() {
    dir_ = fs::temp_directory_path() /
           ("pay_load_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier run under the same name would otherwise be loaded as payroll data.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // File names are appended straight to this path, so it has to end in a slash.
    path_ = dir_.string() + "/";
    // Each question lands in shown, and answer is given back as the choice. 1 takes the first
    // button, as in Continue; 0 does not go ahead.
    hooks.ask = [this](const PayrollMessage& m) {
      shown.push_back(m);
      return answer;
    };
  }
  // The paycheck file may still be open after a load, so it is closed before its folder is
  // removed.
  ~PayrollLoadTest() override {
    store.PrcFile.close();
    fs::remove_all(dir_);
  }

  void write(const std::string& name, const ByteVec& bytes) {
    std::ofstream(path_ + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ByteVec read(const std::string& name) {
    std::ifstream in(path_ + name, std::ios::binary);
    return ByteVec(std::istreambuf_iterator<char>(in), {});
  }
  // Encodes a full default record and then cuts or extends it to length. A shorter file thus lacks
  // the later fields entirely, as an older one would, and a longer one ends in zeros.
  ByteVec config(std::size_t length, std::int16_t year) {
    PayrollCfgRec cfg;
    setNewConfigDefaults(cfg);
    cfg.DataVersion = year;
    ByteVec bytes(PayrollCfgRec::kLength);
    cfg.encode(bytes);
    bytes.resize(length);
    return bytes;
  }
  // Record i begins at i * kLength, the layout the load expects of KVPR.PRC.
  ByteVec paychecks(std::vector<PayrollPrcRec> checks) {
    ByteVec bytes(checks.size() * PayrollPrcRec::kLength);
    for (std::size_t i = 0; i < checks.size(); ++i) {
      checks[i].encode(Bytes(bytes.data() + i * PayrollPrcRec::kLength, PayrollPrcRec::kLength));
    }
    return bytes;
  }
  LoadOutcome load() { return LoadAllData(store, path_, hooks); }

  fs::path dir_;
  std::string path_;
  PayrollLoadHooks hooks;
  PayrollStore store;
  std::vector<PayrollMessage> shown;
  int answer = 1;
};

TEST_F(PayrollLoadTest, NewFolderGetsDefaultConfiguration) {
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  ByteVec cfg = read("KVPR.CFG");
  ASSERT_EQ(cfg.size(), 1608u);
  EXPECT_EQ(getText(cfg, 208, 7), "FUI    ");
  EXPECT_EQ(getText(cfg, 215, 7), "SUI    ");
  EXPECT_EQ(getF32(cfg, 236), 7000.0f);
  EXPECT_EQ(getF32(cfg, 252), 0.8f);
  // Deduction slots are parallel arrays: the types are 16-bit values from 913, the headings ten
  // characters each from 993. Offset 919 is therefore the type of slot 3, since 913 + 2 * 3 = 919.
  EXPECT_EQ(getI16(cfg, 913), kDedStateWh);
  EXPECT_EQ(getText(cfg, 993, 10), "State WH  ");
  EXPECT_EQ(getI16(cfg, 919), kDedMisc);
  EXPECT_EQ(getI16(cfg, 911), 2006);
  EXPECT_EQ(getI16(cfg, 1389), -1);
  EXPECT_EQ(rtrimText(getText(cfg, 323, 255)), "DEFAULT PRINTER");
  EXPECT_TRUE(fs::exists(dir_ / "KVPR.EMP"));
  EXPECT_TRUE(fs::exists(dir_ / "KVPR.PRC"));
  EXPECT_EQ(store.Cfg.DefaultPayPeriods, 26);
  EXPECT_EQ(store.SSWageBase, 90000);
  // Setting up a new folder must not ask anything.
  EXPECT_TRUE(shown.empty());
}

TEST_F(PayrollLoadTest, DataTooOldEndsTheProgramAndKeepsTheFile) {
  write("KVPR.CFG", config(900, 1997));
  EXPECT_EQ(load().status, LoadStatus::EndProgram);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Your data is from 1997 or earlier. Contact Brisko for assistance.");
  EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"&Exit"});
  // Still 900 bytes: the load gave up before any upgrade could rewrite the file.
  EXPECT_EQ(read("KVPR.CFG").size(), 900u);
}

TEST_F(PayrollLoadTest, LaterDataYearAsksFirst) {
  write("KVPR.CFG", config(1608, 2007));
  // The first load is refused and the second accepted on the same file, which shows that refusing
  // changes nothing that stops a later try.
  answer = 0;
  EXPECT_EQ(load().status, LoadStatus::EndProgram);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Using 2007 data with the 2006 program may cause data loss.");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"&Continue", "&Abort"}));
  answer = 1;
  EXPECT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(getI16(read("KVPR.CFG"), 911), 2007);  // not stamped down

  // An old configuration is upgraded and stamped with this year first: nothing to ask.
  write("KVPR.CFG", config(1072, 2007));
  shown.clear();
  answer = 0;
  EXPECT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(getI16(read("KVPR.CFG"), 911), 2006);
}

// Follows one old folder through the whole upgrade: deductions move to the new slots, paychecks of
// both sets and the employee are converted, and the configuration grows to 1608 bytes.
TEST_F(PayrollLoadTest, OldConfigurationUpgradesPaychecksOfEverySet) {
  ByteVec cfg = config(1072, 2000);
  putI16(cfg, 168, kDedStateWh);  // the old deduction table
  putF32(cfg, 192, 1.5f);
  putText(cfg, 833, 10, "State Tax");
  // config() has already put the default type into slot 0. Clearing it means the State WH found
  // there after the load must come from the old table.
  putI16(cfg, 913, 0);
  write("KVPR.CFG", cfg);
  // Two old paychecks with keys 500 and 501. Their nine amounts, 8 bytes each from offset 49, run
  // from 10000 to 90000, so each value tells which place it came from.
  ByteVec old(2 * PayrollPrcOldRec::kLength, 0);
  for (int c = 0; c < 2; ++c) {
    std::size_t at = static_cast<std::size_t>(c) * PayrollPrcOldRec::kLength;
    putI32(old, at, 500 + c);
    putI32(old, at + 9, dayNumberOf(2000, 3, 1 + c));
    for (int i = 0; i < 9; ++i) putI64(old, at + 49 + 8 * static_cast<std::size_t>(i), (i + 1) * 10000);
  }
  write("KVPR.PRC", old);
  write("PRKVPR.PRC", old);
  // One employee in the 193-byte form of that year, exempt from federal withholding.
  ByteVec emp(PayrollEmpOldRec::kLength, 0);
  putText(emp, 0, 32, "Ann B Cole");
  putI32(emp, 106, 500);
  // The exemptions are bits of one 16-bit word at offset 179, and kExemptFederal is the number of
  // the bit.
  putI16(emp, 179, 1 << kExemptFederal);
  write("KVPR.EMP", emp);

  ASSERT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(read("KVPR.CFG").size(), 1608u);
  for (const char* name : {"KVPR.PRC", "PRKVPR.PRC"}) {
    ByteVec prc = read(name);
    ASSERT_EQ(prc.size(), 2 * PayrollPrcRec::kLength) << name;
    // Offset 129 is 49 + 8 * 10, so old amount 8 now stands at index 10. Its former place at 113
    // is cleared, while amount 7 stays where it was with 80000.
    EXPECT_EQ(getI64(prc, 129), 90000) << name;  // old amount 8, net pay
    EXPECT_EQ(getI64(prc, 113), 0);
    EXPECT_EQ(getI64(prc, 49 + 8 * 7), 80000);
    // The second record starts at 145, right after the first, and keeps its key.
    EXPECT_EQ(getI32(prc, 145), 501);
  }
  EXPECT_EQ(store.CheckCount, 2);
  EXPECT_EQ(store.Cfg.DedSlotType[0], kDedStateWh);
  EXPECT_EQ(store.Cfg.DedSlotRate[0], 1.5f);
  EXPECT_EQ(store.Cfg.DedSlotHeading[0], "State Tax ");
  // The old table is emptied once its entries are in the slots.
  EXPECT_EQ(store.Cfg.OldDedType[0], 0);
  EXPECT_EQ(store.Cfg.DataVersion, 2006);
  // This field lies at offset 1592, beyond the 1072 bytes written above, so its value cannot come
  // from the file.
  EXPECT_EQ(store.Cfg.PeriodEndingOffset, 400);
  ASSERT_EQ(store.EmpCount, 1);
  EXPECT_TRUE(store.EmpArray[1].flag(kExemptSlot0));  // federal exemption carried to state
  ByteVec kept = read("KVPREMP.02");  // the old form stays beside the new file
  ASSERT_EQ(kept.size(), 193u);
  EXPECT_EQ(getI32(kept, 106), 500);
  EXPECT_EQ(read("KVPR.EMP").size(), 280u);
}

TEST_F(PayrollLoadTest, Year1998CopiesFederalToStateAllowancesAndRenumbersCustomReport) {
  // Both versions convert the employee and renumber the report, but just 1998 copies the
  // allowances: federal 3 replaces state 1 there, while 19981 keeps the 1.
  for (std::int16_t version : {std::int16_t{1998}, std::int16_t{19981}}) {
    SCOPED_TRACE(version);
    write("KVPR.CFG", config(1608, version));
    ByteVec emp(PayrollEmpOldRec::kLength, 0);
    putI16(emp, 177, 3);
    putI16(emp, 185, 1);
    write("KVPR.EMP", emp);
    ByteVec report(1024, 0);
    // A repeating pattern instead of zeros makes a stray write outside the column numbers visible.
    for (std::size_t i = 0; i < report.size(); ++i) report[i] = static_cast<std::uint8_t>(i % 7);
    const std::int32_t before[] = {8, 9, 30, 31, -1};
    for (std::size_t c = 0; c < 5; ++c) putI32(report, 104 + 4 * c, before[c]);
    write("Custom.rpt", report);

    ASSERT_EQ(load().status, LoadStatus::Loaded);
    ASSERT_EQ(store.EmpCount, 1);
    EXPECT_EQ(store.EmpArray[1].FedAllowances, 3);
    EXPECT_EQ(store.EmpArray[1].StateAllowances, version == 1998 ? 3 : 1);
    ByteVec after = read("Custom.rpt");
    // Numbers move up to make room for new columns: 8 stays, 9 becomes 10, 30 becomes 31, and 31
    // becomes 33. The -1 is not a column number and is left as it is.
    const std::int32_t expected[] = {8, 10, 31, 33, -1};
    for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(getI32(after, 104 + 4 * c), expected[c]);
    ASSERT_EQ(after.size(), report.size());
    for (std::size_t i = 0; i < report.size(); ++i) {
      // The column numbers occupy bytes 104 to 187, room for 21 of them at 4 bytes each. Those
      // after the five set here hold the pattern, so they are left out of the comparison.
      if (i < 104 || i >= 188) {
        EXPECT_EQ(after[i], report[i]) << i;  // no other field is touched
      }
    }
    store.PrcFile.close();
  }
}

TEST_F(PayrollLoadTest, TrailingDeletedChecksAreNotCounted) {
  write("KVPR.CFG", config(1608, 2006));
  PayrollPrcRec live, gone;
  live.CheckDate = dayNumberOf(2005, 6, 1);
  live.EmployeeKey = 9;
  gone.CheckDate = PayrollPrcRec::kDeletedDate;
  write("KVPR.PRC", paychecks({live, gone, gone}));
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(store.CheckCount, 1);
  // Room is counted from the three records in the file, not from the one live check: 3 + 500 =
  // 503.
  EXPECT_EQ(store.CheckCapacity, 503);
  EXPECT_EQ(store.CheckIndex[1].EmployeeKey, 9);

  store.PrcFile.close();
  // With nothing but deleted records the count must go down to 0 and stop there.
  write("KVPR.PRC", paychecks({gone, gone}));
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(store.CheckCount, 0);
}

TEST_F(PayrollLoadTest, DamagedFilesAreReportedUntouched) {
  write("KVPR.CFG", config(1608, 2006));
  // 281 is one byte more than a 280-byte employee record, so the length is no whole number of
  // records.
  write("KVPR.EMP", ByteVec(281, 1));
  LoadOutcome o = load();
  EXPECT_EQ(o.status, LoadStatus::DamagedFile);
  EXPECT_EQ(o.damagedWhat, "employee file");
  EXPECT_EQ(read("KVPR.EMP").size(), 281u);

  // An empty employee file is valid, so the load gets past it and meets the paycheck file, whose
  // 146 bytes are one more than a record.
  write("KVPR.EMP", {});
  write("KVPR.PRC", ByteVec(146, 1));
  o = load();
  EXPECT_EQ(o.damagedWhat, "paycheck file");
  EXPECT_EQ(read("KVPR.PRC").size(), 146u);
}

TEST_F(PayrollLoadTest, AfterTheFactModeIsRepairedAndSaved) {
  ByteVec cfg = config(1608, 2006);
  // Offset 1073 holds AfterTheFactMode. The 1 must be gone from the store and from the file after
  // the load alone, with no call to SaveAllData.
  putI16(cfg, 1073, 1);
  write("KVPR.CFG", cfg);
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(store.Cfg.AfterTheFactMode, 0);
  EXPECT_EQ(getI16(read("KVPR.CFG"), 1073), 0);
}

// The paycheck screen adds the offset to the check's date: one past the 400 days either side
// is set to 0 at load and saved, the others are kept.
TEST_F(PayrollLoadTest, APeriodEndingOffsetBeyond400DaysIsRepairedAndSaved) {
  const struct {
    std::int32_t offset;
    // Both ends of the range, 400 and -400, are kept, and 401 is the first to go. The smallest
    // 32-bit value has no positive counterpart, so a test on the absolute value would not handle
    // it. It is written as a subtraction because 2147483648 does not fit an int.
    std::int32_t loaded;
  } cases[] = {{2147483647, 0}, {-2147483647 - 1, 0}, {401, 0}, {-401, 0}, {400, 400}, {-400, -400}, {14, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    ByteVec cfg = config(1608, 2006);
    putI32(cfg, 1592, c.offset);
    write("KVPR.CFG", cfg);
    ASSERT_EQ(load().status, LoadStatus::Loaded);
    // The load leaves the paycheck file open; it is closed here so the next case opens it anew.
    store.PrcFile.close();
    EXPECT_EQ(store.Cfg.PeriodEndingOffset, c.loaded);
    EXPECT_EQ(getI32(read("KVPR.CFG"), 1592), c.loaded);
  }
}

// The configuration is already stamped 2006, so it gives no hint of an earlier year. The one
// check, of December 2004, matches the year named in the message, and the limit is 87900 instead
// of the 90000 of a new folder.
TEST_F(PayrollLoadTest, PreviousYearChecksUseThe2004WageBase) {
  write("KVPR.CFG", config(1608, 2006));
  PayrollPrcRec check;
  check.CheckDate = dayNumberOf(2004, 12, 24);
  write("KVPR.PRC", paychecks({check}));
  write("NKVPR.PRC", {});
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  EXPECT_EQ(store.SSWageBase, 87900);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Using previous year data and 2004 Social Security limit");
}

TEST_F(PayrollLoadTest, CaliforniaEmployerIsOfferedTheSdiFigures) {
  // The address line at offset 96 names the state, and the 2005 stamp makes the load run that
  // year's upgrade.
  ByteVec cfg = config(1608, 2005);
  putText(cfg, 96, 32, "Fresno, CA 93650");
  // Slot 1 already holds the figures; the question is about slot 2.
  putI16(cfg, 913 + 2 * 1, kDedSdiTax);
  // Limits start at 929 and rates at 961, both 4 bytes per slot, so slot 1 is at 933 and 965.
  putF32(cfg, 929 + 4 * 1, 79418);
  putF32(cfg, 961 + 4 * 1, 1.08f);
  putI16(cfg, 913 + 2 * 2, kDedSdiTax);
  putF32(cfg, 929 + 4 * 2, 70000);
  putF32(cfg, 961 + 4 * 2, 1.0f);
  write("KVPR.CFG", cfg);
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  // One question for two SDI slots: the slot that already agrees does not cause another. The
  // default answer of 1 accepts it, and slot 2 takes the new limit and rate.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "2005 California SDI\n         Limit        79418\n         Percent    1.08\n\n"
            "Update configuration automatically?");
  EXPECT_EQ(store.Cfg.DedSlotLimit[2], 79418.0f);
  EXPECT_EQ(store.Cfg.DedSlotRate[2], 1.08f);
  EXPECT_EQ(store.Cfg.DataVersion, 2006);
}

TEST_F(PayrollLoadTest, SavingRewritesDirtyEmployeesWithoutLeftovers) {
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  // The count is set first because GrowEmpArray makes room according to it; employees are then
  // stored from index 1.
  store.EmpCount = 2;
  GrowEmpArray(store);
  store.EmpArray[1].EmployeeKey = 11;
  store.EmpArray[2].EmployeeKey = 22;
  store.EmpsDirty = true;
  // A false result means that no error came back.
  ASSERT_FALSE(SaveAllData(store, path_));
  EXPECT_FALSE(store.EmpsDirty);
  // Saving also closes the paycheck file, so the store needs another load before checks can be
  // read again.
  EXPECT_FALSE(store.PrcFile.isOpen());
  ByteVec emp = read("KVPR.EMP");
  ASSERT_EQ(emp.size(), 560u);
  // The two records fill 560 bytes. The second starts at 280 with its key 106 bytes in, and entry
  // 0 of the array is not written.
  EXPECT_EQ(getI32(emp, 280 + 106), 22);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 3);  // KVPR.CFG, KVPR.EMP, KVPR.PRC and nothing temporary
}

// Every file of the folder, by name.
std::map<std::string, ByteVec> folderFiles(const fs::path& dir) {
  std::map<std::string, ByteVec> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::ifstream in(e.path(), std::ios::binary);
    // Whole contents are kept, not just lengths, so a rewrite of equal size is noticed too.
    files[e.path().filename().string()] = ByteVec(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// An upgrade that meets a damaged file on its way says so and writes nothing: the
// configuration, the converted paychecks and employees and the kept old employee file all
// wait until every file has passed.
TEST_F(PayrollLoadTest, AnUpgradeThatMeetsDamageLeavesTheFolderAsItWas) {
  // Well-formed old records of one entry each. Placed beside a broken file, they give the upgrade
  // something it could convert before it meets the damage.
  ByteVec oldEmp(PayrollEmpOldRec::kLength, 0);
  putI32(oldEmp, 106, 500);
  ByteVec oldPrc(PayrollPrcOldRec::kLength, 0);
  putI32(oldPrc, 9, dayNumberOf(2000, 3, 1));
  struct Case {
    const char* what;
    std::size_t cfgLength;
    std::int16_t year;
    std::map<std::string, ByteVec> files;
    const char* damaged;
  };
  // The damage comes in different places: after convertible paychecks, in a second paycheck set,
  // beside convertible employees, and in a folder where the year alone calls for an upgrade. Each
  // broken length is a few bytes over a whole record.
  const Case cases[] = {
      {"old employees of a broken length", 1072, 2000,
       {{"KVPR.PRC", oldPrc}, {"KVPR.EMP", ByteVec(PayrollEmpOldRec::kLength + 5, 1)}}, "employee file"},
      {"old paychecks of a broken length", 1072, 2000,
       {{"KVPR.PRC", oldPrc}, {"PRKVPR.PRC", ByteVec(PayrollPrcOldRec::kLength + 1, 1)}, {"KVPR.EMP", oldEmp}},
       "paycheck file"},
      {"converted employees beside a broken paycheck file", 1608, 2000,
       {{"KVPR.PRC", ByteVec(PayrollPrcRec::kLength + 1, 1)}, {"KVPR.EMP", oldEmp}}, "paycheck file"},
      {"a year's upgrade beside employees of a broken length", 1608, 2005,
       {{"KVPR.EMP", ByteVec(PayrollEmpRec::kLength + 3, 1)}}, "employee file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Files of the previous case would otherwise be part of this one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write("KVPR.CFG", config(c.cfgLength, c.year));
    for (const auto& [name, bytes] : c.files) write(name, bytes);
    const auto before = folderFiles(dir_);
    const LoadOutcome o = load();
    store.PrcFile.close();
    EXPECT_EQ(o.status, LoadStatus::DamagedFile);
    EXPECT_EQ(o.damagedWhat, c.damaged);
    // Names and bytes are compared together, so a leftover temporary file or an early KVPREMP.02
    // fails as well as a changed file.
    EXPECT_EQ(folderFiles(dir_), before);
  }
}

// A configuration shorter than 1608 bytes is an older version's only at the lengths those
// versions wrote; any other is damage, reported and left alone, never padded.
TEST_F(PayrollLoadTest, AConfigurationOfNoOlderLengthIsDamaged) {
  // 1071 and 1607 are each one byte short of a length that is accepted, so a check for a mere
  // minimum length would not pass.
  for (std::size_t length : {std::size_t{916}, std::size_t{1000}, std::size_t{1071}, std::size_t{1500},
                             std::size_t{1607}}) {
    SCOPED_TRACE(length);
    write("KVPR.CFG", config(length, 2005));
    const LoadOutcome o = load();
    EXPECT_EQ(o.status, LoadStatus::DamagedFile);
    EXPECT_EQ(o.damagedWhat, "configuration file");
    EXPECT_EQ(read("KVPR.CFG").size(), length);
  }
  for (std::size_t length : kOlderConfigLengths) {
    SCOPED_TRACE(length);
    // Written over the 1608-byte file of the round before, so each length is upgraded from its own
    // short form.
    write("KVPR.CFG", config(length, 2005));
    EXPECT_EQ(load().status, LoadStatus::Loaded);
    store.PrcFile.close();
    EXPECT_EQ(read("KVPR.CFG").size(), 1608u);
  }
}

// Bytes past the 1608 of the configuration are a later version's: loading, repairing and
// saving keep them as they are.
TEST_F(PayrollLoadTest, BytesPastTheConfigurationAreKept) {
  ByteVec cfg = config(1608, 2006);
  putI16(cfg, 1073, 1);  // repaired and saved at load
  ByteVec tail(92);
  // Multiplying by 7 gives 92 different byte values, so bytes that are zeroed, shifted or swapped
  // cannot pass for the original ones.
  for (std::size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<std::uint8_t>(i * 7 + 1);
  cfg.insert(cfg.end(), tail.begin(), tail.end());
  write("KVPR.CFG", cfg);
  ASSERT_EQ(load().status, LoadStatus::Loaded);
  ByteVec after = read("KVPR.CFG");
  // 1608 + 92 = 1700. The repair rewrote the file during the load, so the tail has already
  // survived one write.
  ASSERT_EQ(after.size(), 1700u);
  EXPECT_EQ(getI16(after, 1073), 0);
  EXPECT_EQ(ByteVec(after.begin() + 1608, after.end()), tail);

  // A changed field gives SaveAllData something to write, which sends the tail through the second
  // way of saving.
  store.Cfg.EmployerName = "Changed";
  ASSERT_FALSE(SaveAllData(store, path_));
  after = read("KVPR.CFG");
  ASSERT_EQ(after.size(), 1700u);
  EXPECT_EQ(ByteVec(after.begin() + 1608, after.end()), tail);
}

}  // namespace
}  // namespace brisko::payroll
