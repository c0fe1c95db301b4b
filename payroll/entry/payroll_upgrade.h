// Upgrades of payroll data written by older versions: short configurations, the 193-byte
// employees and 121-byte paychecks, and the custom report's column numbers.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

// The three year sets of employee and paycheck files: current, parked newer year, prior year.
inline constexpr const char* kSetPrefixes[] = {"", "N", "PR"};

// The lengths of the configurations older versions wrote, each ending where a field the
// upgrade steps fill begins (915 is the early form the conversion writes). Any other length
// below the current 1608 bytes is a damaged file, not an older one.
inline constexpr std::size_t kOlderConfigLengths[] = {915, 1072, 1073, 1077, 1079, 1081, 1592, 1606};
bool isOlderConfigLength(std::size_t length);

// The files an upgrade rewrites, held in memory until every file of the folder has passed its
// checks: reads see what was staged, and nothing reaches the folder before commit(), so a
// damaged file found on the way (and the user's Abort) leaves the folder as it was.
class UpgradeStage {
 public:
  // The staged content of `path`, else the file itself; `exists` is false for a missing file.
  FileError read(const std::string& path, std::vector<std::uint8_t>& out, bool& exists) const;
  // Stages `content` as the new content of `path`.
  void write(const std::string& path, std::vector<std::uint8_t> content);
  bool staged(const std::string& path) const;
  bool empty() const { return files_.empty(); }
  // Writes the staged files, each replaced atomically, in the order first staged; stops at
  // the first failure. The stage is empty afterwards.
  FileError commit();

 private:
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files_;
};

// The defaults of a new configuration.
void setNewConfigDefaults(PayrollCfgRec& cfg);

struct ConfigUpgrade {
  bool runOldDataMode1 = false;  // the 1077-byte form
  bool clearSection125 = false;  // forms up to 1080 bytes held no usable section 125 amounts
  bool oldPaychecks = false;     // forms below 1073 bytes go with 121-byte paychecks
};
// Fills the fields a configuration of `length` bytes (915 to 1607) lacks.
ConfigUpgrade upgradeConfigFields(PayrollCfgRec& cfg, std::size_t length);

// The data year as the first four characters of DataVersion.
int dataYear(const PayrollCfgRec& cfg);

struct UpgradeResult {
  FileError error;
  std::string damagedWhat;  // a file of the wrong length, left untouched
  bool ok() const { return !error && damagedWhat.empty(); }
};

// Mode 0 (configurations below 1073 bytes) also moves the old deduction table into the
// slots and converts the paychecks; both modes tidy printer names and exemption flags.
// Employees are in the 193-byte form when `oldEmployees`. These upgrades write only to
// `stage`.
UpgradeResult oldDataUpgrade(PayrollCfgRec& cfg, int mode, const std::string& dataPath,
                             const std::vector<std::string>& installedPrinters, bool oldEmployees,
                             UpgradeStage& stage);

// Converts <prefix>KVPR.EMP from 193-byte records, keeping the old file as <prefix>KVPREMP.02.
UpgradeResult convertEmployeeFile(const std::string& dataPath, const std::string& prefix,
                                  std::int16_t defaultPayPeriods, UpgradeStage& stage);

// Every employee of the three sets gets as many state as federal allowances.
UpgradeResult copyFederalToStateAllowances(const std::string& dataPath, bool oldEmployees, UpgradeStage& stage);

// Custom.rpt's column field numbers move up for the fields added in 2002.
UpgradeResult renumberCustomReport(const std::string& dataPath, UpgradeStage& stage);

}  // namespace brisko::payroll
