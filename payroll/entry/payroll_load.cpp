#include "payroll/entry/payroll_load.h"

#include <filesystem>

#include "payroll/entry/california_sdi.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/payroll_upgrade.h"
#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko::payroll {
namespace {

const std::vector<std::string> kExitButton = {"&Exit"};
const std::vector<std::string> kContinueButton = {"&Continue"};

int ask(const PayrollLoadHooks& hooks, PayrollMessage m) {
  return hooks.ask ? hooks.ask(m) : 1;
}

LoadOutcome fromUpgrade(const UpgradeResult& r) {
  if (r.error) return {LoadStatus::FileFailed, {}, r.error};
  return {LoadStatus::DamagedFile, r.damagedWhat, {}};
}

// California employers are offered the year's SDI limit and rate for the first SDI slot
// that lacks them.
void offerCaliforniaSdi(PayrollCfgRec& cfg, const PayrollLoadHooks& hooks) {
  for (std::size_t s = 0; s < 6; ++s) {
    if (!californiaSdiDiffers(cfg, s)) continue;
    if (ask(hooks, californiaSdiQuestion()) == 1) setCaliforniaSdi(cfg, s);
    return;
  }
}

// KVPR.EMP as staged by an upgrade, else as the folder holds it (a missing file is created).
FileError readEmployees(PayrollStore& s, const std::string& dataPath, bool clearSection125,
                        LoadOutcome& outcome, UpgradeStage& stage) {
  const std::string path = findDataFile(dataPath, "KVPR.EMP");
  std::vector<std::uint8_t> bytes;
  if (stage.staged(path)) {
    bool exists = false;
    if (FileError err = stage.read(path, bytes, exists)) return err;
  } else {
    FileError err;
    RecordFile f = RecordFile::open(path, PayrollEmpRec::kLength, RecordFile::Mode::ReadWrite, &err);
    if (!f.isOpen()) return err;
    if (!f.readAll(bytes)) return FileError{FileErrc::DeviceIo, "read failed"};
  }
  if (bytes.size() % PayrollEmpRec::kLength != 0) {
    outcome = {LoadStatus::DamagedFile, "employee file", {}};
    return {};
  }
  s.EmpCount = static_cast<int>(bytes.size() / PayrollEmpRec::kLength);
  GrowEmpArray(s);
  for (int i = 1; i <= s.EmpCount; ++i) {
    auto at = static_cast<std::size_t>(i - 1) * PayrollEmpRec::kLength;
    Bytes rec(bytes.data() + at, PayrollEmpRec::kLength);
    PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(i)];
    e = PayrollEmpRec::decode(rec);
    if (clearSection125) {
      e.Section125 = 0;
      e.encode(rec);
    }
  }
  if (clearSection125) stage.write(path, std::move(bytes));
  return {};
}

// Whether KVPR.PRC, as an upgrade staged it or as it is, holds whole paychecks; checked before
// anything staged lands. A file that cannot be opened is left for OpenDataFiles to report.
bool paychecksWhole(const std::string& dataPath, const UpgradeStage& stage) {
  const std::string path = findDataFile(dataPath, "KVPR.PRC");
  std::uint64_t size = 0;
  if (stage.staged(path)) {
    std::vector<std::uint8_t> bytes;
    bool exists = false;
    stage.read(path, bytes, exists);
    size = bytes.size();
  } else {
    const RecordFile f = RecordFile::open(path, PayrollPrcRec::kLength, RecordFile::Mode::ReadOnly);
    size = f.sizeBytes();
  }
  return size % PayrollPrcRec::kLength == 0;
}

// The configuration as written: the record, followed by whatever the file holds past it now
// (a later version's fields, kept as they are).
std::vector<std::uint8_t> configBytes(const PayrollCfgRec& cfg, const std::string& path) {
  std::vector<std::uint8_t> bytes(PayrollCfgRec::kLength);
  cfg.encode(bytes);
  std::vector<std::uint8_t> now;
  if (!readRegularFile(path, now) && now.size() > PayrollCfgRec::kLength) {
    bytes.insert(bytes.end(), now.begin() + static_cast<std::ptrdiff_t>(PayrollCfgRec::kLength), now.end());
  }
  return bytes;
}

}  // namespace

FileError writePayrollConfig(const PayrollCfgRec& cfg, const std::string& dataPath) {
  const std::string path = findDataFile(dataPath, "KVPR.CFG");
  return atomicRewrite(path, configBytes(cfg, path));
}

LoadOutcome LoadAllData(PayrollStore& s, const std::string& dataPath, const PayrollLoadHooks& hooks) {
  s.EmpCount = 0;
  s.CheckCount = 0;
  s.PrcFile.close();

  // The configuration, read whole: a short file is an older version's.
  const std::string cfgPath = findDataFile(dataPath, "KVPR.CFG");
  std::vector<std::uint8_t> bytes;
  {
    FileError err;
    RecordFile f = RecordFile::open(cfgPath, 1, RecordFile::Mode::ReadWrite, &err);
    if (!f.isOpen() || !f.readAll(bytes)) return {LoadStatus::FileFailed, {}, err};
  }
  const std::size_t length = bytes.size();
  bytes.resize(std::max(length, PayrollCfgRec::kLength), 0);
  // A new file offers the pay periods the configuration in memory holds (those read when the
  // main window was set up).
  const std::int16_t periodsInMemory = s.Cfg.DefaultPayPeriods;
  s.Cfg = PayrollCfgRec::decode(bytes);
  PayrollCfgRec& cfg = s.Cfg;
  const bool california = californiaEmployer(cfg.EmployerCityStateZip);

  // Every change below is staged, and lands only once all files have passed their checks.
  UpgradeStage stage;
  auto stageConfig = [&] { stage.write(cfgPath, configBytes(cfg, cfgPath)); };
  ConfigUpgrade up;
  bool upgraded = false;
  if (length == 0) {
    setNewConfigDefaults(cfg);
    cfg.DefaultPayPeriods = periodsInMemory;
    stageConfig();
  } else if (length >= PayrollCfgRec::kLength) {
    if (cfg.AfterTheFactMode != 0 && cfg.AfterTheFactMode != -1) {
      cfg.AfterTheFactMode = 0;
      stageConfig();
    }
  } else {
    if (length < 915) {
      ask(hooks, {"Your data is from 1997 or earlier. Contact Brisko for assistance.", 9,
                  kExitButton, 0});
      return {LoadStatus::EndProgram, {}, {}};
    }
    if (!isOlderConfigLength(length)) return {LoadStatus::DamagedFile, "configuration file", {}};
    up = upgradeConfigFields(cfg, length);
    upgraded = true;
    if (up.runOldDataMode1) {
      UpgradeResult r = oldDataUpgrade(cfg, 1, dataPath, hooks.installedPrinters,
                                       dataYear(cfg) < 2002, stage);
      if (!r.ok()) return fromUpgrade(r);
    }
    stageConfig();
  }
  // The period's ending lies at most 400 days from the check (400 itself hides it); a damaged
  // offset beyond that would carry the dates the screens add it to past any day.
  if (cfg.PeriodEndingOffset < -400 || cfg.PeriodEndingOffset > 400) {
    cfg.PeriodEndingOffset = 0;
    stageConfig();
  }

  // Data-year steps.
  const int year = dataYear(cfg);
  if (up.oldPaychecks || year < kProgramYear) {
    const bool oldEmployees = year < 2002;
    if (up.oldPaychecks) {
      UpgradeResult r = oldDataUpgrade(cfg, 0, dataPath, hooks.installedPrinters, oldEmployees, stage);
      if (!r.ok()) return fromUpgrade(r);
    }
    std::string version = std::to_string(cfg.DataVersion);
    if (version.substr(0, 4) == "1998" &&
        (version.size() == 4 || (version.size() == 5 && version.back() != '1'))) {
      UpgradeResult r = copyFederalToStateAllowances(dataPath, oldEmployees, stage);
      if (!r.ok()) return fromUpgrade(r);
    }
    if (oldEmployees) {
      for (const char* prefix : kSetPrefixes) {
        UpgradeResult r = convertEmployeeFile(dataPath, prefix, cfg.DefaultPayPeriods, stage);
        if (!r.ok()) return fromUpgrade(r);
      }
      UpgradeResult r = renumberCustomReport(dataPath, stage);
      if (!r.ok()) return fromUpgrade(r);
    }
    if (california) offerCaliforniaSdi(cfg, hooks);
    cfg.DataVersion = kProgramYear;
    stageConfig();
  }

  // The upgrades above may have stamped the data with this program's year.
  if (const int dataYearNow = dataYear(cfg); dataYearNow > kProgramYear) {
    std::string text = "Using " + std::to_string(dataYearNow) + " data with the " +
                       std::to_string(kProgramYear) + " program may cause data loss.";
    if (ask(hooks, {text, 1, {"&Continue", "&Abort"}, 0}) != 1) return {LoadStatus::EndProgram, {}, {}};
  }

  s.LastNameFirst = cfg.lastNameFirst();
  s.EmpArray.clear();
  LoadOutcome outcome;
  if (FileError e = readEmployees(s, dataPath, up.clearSection125, outcome, stage)) {
    return {LoadStatus::FileFailed, {}, e};
  }
  if (outcome.status != LoadStatus::Loaded) return outcome;
  if (!stage.empty()) {
    if (!paychecksWhole(dataPath, stage)) return {LoadStatus::DamagedFile, "paycheck file", {}};
    if (FileError e = stage.commit()) return {LoadStatus::FileFailed, {}, e};
  }

  if (upgraded) {
    // Upgraded data is put into the configured order, saved and loaded afresh.
    if (hooks.sortEmployees) hooks.sortEmployees(s.EmpArray, cfg.EmployeeSortCode, s.EmpCount);
    s.EmpsDirty = true;
    if (FileError e = SaveAllData(s, dataPath)) return {LoadStatus::FileFailed, {}, e};
    return LoadAllData(s, dataPath, hooks);
  }

  s.CurEmp = s.EmpCount > 0 ? 1 : 0;
  if (cfg.DefaultPayPeriods == 0) cfg.DefaultPayPeriods = 26;
  outcome = OpenDataFiles(s, dataPath);
  if (outcome.status == LoadStatus::FileFailed) {
    ask(hooks, {"Error opening paycheck file.\nError " + std::to_string(outcome.error.number()), 9,
                kExitButton, 0});
    return {LoadStatus::EndProgram, {}, outcome.error};
  }
  if (outcome.status != LoadStatus::Loaded) return outcome;

  s.SSWageBase = kSSWageBase;
  if (std::filesystem::exists(findDataFile(dataPath, "NKVPR.PRC")) && s.CheckCount > 0 &&
      civilDateOf(s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate).year < 2005) {
    s.SSWageBase = kSSWageBase2004;
    ask(hooks, {"Using previous year data and 2004 Social Security limit", 3, kContinueButton, 0});
  }
  return {};
}

LoadOutcome OpenDataFiles(PayrollStore& s, const std::string& dataPath) {
  FileError err;
  s.PrcFile = RecordFile::open(findDataFile(dataPath, "KVPR.PRC"), PayrollPrcRec::kLength,
                               RecordFile::Mode::ReadWrite, &err);
  if (!s.PrcFile.isOpen()) return {LoadStatus::FileFailed, {}, err};
  if (s.PrcFile.sizeBytes() % PayrollPrcRec::kLength != 0) {
    s.PrcFile.close();
    return {LoadStatus::DamagedFile, "paycheck file", {}};
  }
  std::vector<std::uint8_t> bytes;
  if (!s.PrcFile.readAll(bytes)) {
    s.PrcFile.close();
    return {LoadStatus::DamagedFile, "Paycheck File", {}};
  }
  s.CheckCount = static_cast<int>(s.PrcFile.count());
  s.CheckCapacity = s.CheckCount + 500 > 32000 ? PayrollPrcRec::kMaxChecks : s.CheckCount + 500;
  s.CheckIndex.assign(static_cast<std::size_t>(std::max(s.CheckCapacity, s.CheckCount)) + 1, {});
  for (int i = 1; i <= s.CheckCount; ++i) {
    ConstBytes rec(bytes.data() + static_cast<std::size_t>(i - 1) * PayrollPrcRec::kLength,
                   PayrollPrcRec::kLength);
    s.CheckIndex[static_cast<std::size_t>(i)] = {getI32(rec, 0), getI32(rec, 9)};
  }
  // Deleting a check leaves its record, dated -1, at the end of the file.
  while (s.CheckCount > 0 &&
         s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate == PayrollPrcRec::kDeletedDate) {
    --s.CheckCount;
  }
  return {};
}

FileError SaveAllData(PayrollStore& s, const std::string& dataPath) {
  if (FileError e = writePayrollConfig(s.Cfg, dataPath)) return e;
  if (s.PrcFile.isOpen()) {
    s.PrcFile.flush();
    s.PrcFile.close();
  }
  if (s.EmpsDirty) {
    if (FileError e = writeEmployeeFile(s, dataPath)) return e;
    s.EmpsDirty = false;
  }
  return {};
}

FileError writeEmployeeFile(const PayrollStore& s, const std::string& dataPath) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(s.EmpCount) * PayrollEmpRec::kLength);
  for (int i = 1; i <= s.EmpCount; ++i) {
    s.EmpArray[static_cast<std::size_t>(i)].encode(
        Bytes(bytes.data() + static_cast<std::size_t>(i - 1) * PayrollEmpRec::kLength, PayrollEmpRec::kLength));
  }
  return atomicRewrite(findDataFile(dataPath, "KVPR.EMP"), bytes);
}

}  // namespace brisko::payroll
