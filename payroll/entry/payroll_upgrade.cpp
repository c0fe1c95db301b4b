/*
 * Brings payroll data in older layouts up to the current ones: fills configuration fields that a
 * short record lacks, re-encodes employee and paycheck records, edits exemption flags and
 * allowances in place, and shifts custom report columns. The file steps read through an
 * UpgradeStage, check the size against the record length and stage the new bytes, so a later step
 * sees the result of an earlier one. Disk files change in commit(). Configuration fields are
 * changed directly in the caller's record and are not staged. Once convertEmployeeFile has staged
 * a set, later steps must be told that its employees are in the new form.
 */
#include "payroll/entry/payroll_upgrade.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <utility>

#include "formats/payroll/custom_report_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/payroll_types.h"
#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::payroll {
namespace {

constexpr const char* kDefaultPrinter = "DEFAULT PRINTER";

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, which a plain char above 127 can be, hence the cast
  // to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Reads a whole file; `exists` is false for a missing one.
FileError readFile(const std::string& path, std::vector<std::uint8_t>& out, bool& exists) {
  FileError err;
  RecordFile f = RecordFile::open(path, 1, RecordFile::Mode::ReadWriteExisting, &err);
  exists = err.code != FileErrc::FileNotFound;
  // A missing file is reported as success with `exists` false, so callers must test `exists` as
  // well as the error. Any other failure to open keeps its error.
  if (!f.isOpen()) return exists ? err : FileError{};
  if (!f.readAll(out)) return FileError{FileErrc::DeviceIo, "read failed"};
  return {};
}

// Where the fields the upgrades touch sit in the two employee forms.
struct EmpForm {
  std::size_t length, flags, fedAllowances, stateAllowances;
  bool wideAllowances;  // i16 in the old form, one byte in the new
};
// The numbers are record length, then the byte offsets of the flags, federal and state allowances.
// An old record has its flags at byte 179, a new one at byte 193.
constexpr EmpForm kOldEmp{193, 179, 177, 185, true};
constexpr EmpForm kNewEmp{280, 193, 192, 199, false};

// Applies `change` to every record of each set's employee file; rewrites only changed files.
UpgradeResult editEmployeeFiles(const std::string& dataPath, const EmpForm& form,
                                const std::function<bool(Bytes)>& change, UpgradeStage& stage) {
  UpgradeResult r;
  for (const char* prefix : kSetPrefixes) {
    std::string path = findDataFile(dataPath, std::string(prefix) + "KVPR.EMP");
    std::vector<std::uint8_t> bytes;
    bool exists = false;
    r.error = stage.read(path, bytes, exists);
    if (r.error) return r;
    // A set without an employee file, or with an empty one, is skipped rather than treated as
    // damage.
    if (!exists || bytes.empty()) continue;
    // Checked before the loop so that `change` never gets a partial record. Sets handled earlier
    // stay staged when this returns, so the caller must not commit after a damaged result.
    if (bytes.size() % form.length != 0) {
      r.damagedWhat = "employee file";
      return r;
    }
    bool changed = false;
    for (std::size_t at = 0; at < bytes.size(); at += form.length) {
      // `|=` calls `change` for each record. A short-circuiting `||` would stop editing after the
      // first changed one.
      changed |= change(Bytes(bytes.data() + at, form.length));
    }
    if (changed) stage.write(path, std::move(bytes));
  }
  return r;
}

// Run this once per path and stage: a second call would read the converted records back from the
// stage and measure them as old ones.
UpgradeResult convertPaycheckFile(const std::string& path, UpgradeStage& stage) {
  UpgradeResult r;
  std::vector<std::uint8_t> old;
  bool exists = false;
  r.error = stage.read(path, old, exists);
  if (r.error || !exists || old.empty()) return r;
  if (old.size() % PayrollPrcOldRec::kLength != 0) {
    r.damagedWhat = "paycheck file";
    return r;
  }
  // Record count and order are kept. For example, 363 bytes are three 121-byte paychecks, and the
  // output holds three records of the new length.
  std::size_t count = old.size() / PayrollPrcOldRec::kLength;
  std::vector<std::uint8_t> out(count * PayrollPrcRec::kLength);
  for (std::size_t i = 0; i < count; ++i) {
    PayrollPrcOldRec::upgrade(ConstBytes(old.data() + i * PayrollPrcOldRec::kLength,
                                         PayrollPrcOldRec::kLength))
        .encode(Bytes(out.data() + i * PayrollPrcRec::kLength, PayrollPrcRec::kLength));
  }
  stage.write(path, std::move(out));
  return r;
}

void clearSlot(PayrollCfgRec& cfg, std::size_t s) {
  cfg.DedSlotType[s] = 0;
  cfg.DedSlotLimit[s] = 0;
  cfg.DedSlotRate[s] = 0;
  // An unused heading is ten blanks, not an empty string, the same filling oldDataUpgrade leaves
  // in the old table.
  cfg.DedSlotHeading[s] = std::string(10, ' ');
}

}  // namespace

// Matches exact lengths: 1077 is accepted, 1078 is not. The current length of 1608 also gives
// false, so callers have to test for it separately.
bool isOlderConfigLength(std::size_t length) {
  return std::find(std::begin(kOlderConfigLengths), std::end(kOlderConfigLengths), length) !=
         std::end(kOlderConfigLengths);
}

FileError UpgradeStage::read(const std::string& path, std::vector<std::uint8_t>& out, bool& exists) const {
  // Paths are compared as text, so a file must be named the same way each time to be found here.
  // The caller gets a copy and may change or move it without touching the stage.
  for (const auto& [staged, content] : files_) {
    if (staged == path) {
      out = content;
      exists = true;
      return {};
    }
  }
  return readFile(path, out, exists);
}

void UpgradeStage::write(const std::string& path, std::vector<std::uint8_t> content) {
  for (auto& [staged, held] : files_) {
    if (staged == path) {
      // Restaging replaces the content but keeps the path's original place in the commit order.
      held = std::move(content);
      return;
    }
  }
  files_.emplace_back(path, std::move(content));
}

bool UpgradeStage::staged(const std::string& path) const {
  return std::any_of(files_.begin(), files_.end(), [&](const auto& f) { return f.first == path; });
}

FileError UpgradeStage::commit() {
  FileError err;
  for (const auto& [path, content] : files_) {
    // Atomicity holds per file. If the third of five fails, the first two are already replaced and
    // the rest are dropped by clear(), so a retry has to stage them again.
    if ((err = atomicRewrite(path, content))) break;
  }
  files_.clear();
  return err;
}

// Sets just the fields named here; the others keep what the caller's record already holds.
void setNewConfigDefaults(PayrollCfgRec& cfg) {
  cfg.EmployerName.clear();
  cfg.OtherIncomeType[0] = kIncomeOther;
  cfg.DedSlotType[0] = kDedStateWh;
  cfg.DedSlotHeading[0] = DeductionTypeNames[kDedStateWh];
  cfg.DedSlotType[3] = kDedMisc;
  cfg.DedSlotHeading[3] = DeductionTypeNames[kDedMisc];
  cfg.EmployerTaxName = {"FUI", "SUI", "", ""};
  // Index 0 goes with "FUI", the first tax name above. The limit and rate of "SUI" are left as
  // they were.
  cfg.EmployerTaxLimit[0] = 7000;
  cfg.EmployerTaxRate[0] = 0.8f;
  cfg.CheckType = 4;
  cfg.OvertimeAsExcess = 1;
  cfg.FormsFontName = cfg.ReportFontName = "Arial";
  cfg.FormsFontSize = cfg.ReportFontSize = 10;
  cfg.FormsPrinter = cfg.ReportPrinter = kDefaultPrinter;
  cfg.DataVersion = 2006;
  cfg.AfterTheFactMode = 0;
  cfg.AutoBackup = 1;
  cfg.SmtpServer = cfg.ReplyAddress = cfg.AchMailTo = "";
  cfg.Pop3Server = cfg.Pop3Login = cfg.SenderAddress = cfg.Pop3Password = "";
  cfg.RecentTo = {};
  cfg.CopyToReply = 1;
  cfg.ConnectionIndex = -1;
  cfg.PeriodEndingOffset = 0;
}

// The tests are cumulative, so a shorter record passes more of them. Length 1079 skips the first
// blocks but gets the bins, the mail fields and the W-2 settings; length 1606 gets just the sort
// code reset.
ConfigUpgrade upgradeConfigFields(PayrollCfgRec& cfg, std::size_t length) {
  ConfigUpgrade up;
  if (length < 1077) cfg.AfterTheFactMode = 0;
  up.runOldDataMode1 = length == 1077;
  if (length < 1079) {
    cfg.Reserved295 = 0;
    cfg.NoMemoLine = 0;
  }
  // Among the accepted lengths, 1079 is the longest that enters this block and 1081 the first that
  // does not.
  if (length <= 1080) {
    cfg.FormsBin = 7;
    cfg.ReportBin = 7;
    cfg.ReminderHidden = 0;
    cfg.QifCategory = "Wages";
    up.clearSection125 = true;
  }
  if (length < 1592) {
    cfg.AutoBackup = 1;
    cfg.FixedDecimal = 0;
    cfg.SmtpServer = cfg.ReplyAddress = cfg.AchMailTo = "";
    cfg.Pop3Server = cfg.Pop3Login = cfg.SenderAddress = cfg.Pop3Password = "";
    cfg.RecentTo = {};
    cfg.CopyToReply = 1;
    cfg.ConnectionIndex = -1;
    cfg.Reserved1185 = 0;
  }
  if (length < 1606) {
    // A new configuration starts at 0 instead; see setNewConfigDefaults.
    cfg.PeriodEndingOffset = 400;
    cfg.W2LeftAdjust = 0;
    cfg.W2TopAdjust = 0;
    cfg.W2PlainPaper = 0;
    cfg.Reserved295 = 0;
  }
  // Reset for any length, since even the 1606-byte form ends before the current 1608.
  cfg.EmployeeSortCode = 0;
  up.oldPaychecks = length < 1073;
  return up;
}

int dataYear(const PayrollCfgRec& cfg) {
  // Works on digits, so a longer value such as 20063 still gives 2006. A value under four digits
  // comes back whole.
  return std::stoi(std::to_string(cfg.DataVersion).substr(0, 4));
}

UpgradeResult oldDataUpgrade(PayrollCfgRec& cfg, int mode, const std::string& dataPath,
                             const std::vector<std::string>& installedPrinters, bool oldEmployees,
                             UpgradeStage& stage) {
  // Configuration edits come before the file checks, so `cfg` has already changed when a damaged
  // file is reported.
  if (cfg.ResetPrinters != 0) {
    cfg.ResetPrinters = 0;
    cfg.FormsPrinter = cfg.ReportPrinter = kDefaultPrinter;
  } else {
    // Old versions stored the printer with its port; keep the device name alone.
    for (const std::string& device : installedPrinters) {
      // The comparison ignores case and looks for the device name inside the stored text: "OFFICE
      // LASER on LPT1:" becomes "Office Laser" if that is installed. Without a match the stored
      // text stays.
      if (upper(cfg.FormsPrinter).find(upper(device)) != std::string::npos) cfg.FormsPrinter = device;
      if (upper(cfg.ReportPrinter).find(upper(device)) != std::string::npos) cfg.ReportPrinter = device;
    }
  }
  if (mode == 0) {
    // Mode 0 must run once per configuration, because the old table is blanked as it is moved and
    // a second run would copy the blanks over the slots.
    for (std::size_t s = 0; s < 4; ++s) {
      cfg.DedSlotType[s] = cfg.OldDedType[s];
      cfg.DedSlotLimit[s] = cfg.OldDedLimit[s];
      cfg.DedSlotRate[s] = cfg.OldDedRate[s];
      cfg.DedSlotHeading[s] = cfg.OldDedHeading[s];
      cfg.OldDedType[s] = 0;
      cfg.OldDedLimit[s] = 0;
      cfg.OldDedRate[s] = 0;
      cfg.OldDedHeading[s] = std::string(10, ' ');
    }
    for (std::size_t s = 4; s < 8; ++s) clearSlot(cfg, s);
  }
  // Searched after the move above so that mode 0 sees the new slots. The last matching slot wins,
  // and -1 leaves the employee files unread.
  int stateSlot = -1;
  for (int s = 0; s < 8; ++s) {
    if (cfg.DedSlotType[static_cast<std::size_t>(s)] == kDedStateWh) stateSlot = s;
  }

  UpgradeResult r;
  if (stateSlot >= 0) {
    // Exemptions were implied then: Social Security covered Medicare, federal covered state.
    // Slots 6 and 7 have no exemption bit; their bits are other flags.
    const EmpForm& form = oldEmployees ? kOldEmp : kNewEmp;
    r = editEmployeeFiles(dataPath, form, [&](Bytes rec) {
      auto flags = static_cast<std::uint16_t>(getI16(rec, form.flags));
      std::uint16_t before = flags;
      if ((flags & (1u << kExemptSocSec)) != 0) flags |= 1u << kExemptMedicare;
      if ((flags & (1u << kExemptFederal)) != 0 && stateSlot <= 5) {
        flags |= static_cast<std::uint16_t>(1u << (stateSlot + kExemptSlot0));
      }
      putI16(rec, form.flags, static_cast<std::int16_t>(flags));
      // Reports a real change only, so records whose bits are already set do not cause a rewrite.
      return flags != before;
    }, stage);
    if (!r.ok()) return r;
  }
  if (mode == 0) {
    for (const char* prefix : kSetPrefixes) {
      r = convertPaycheckFile(findDataFile(dataPath, std::string(prefix) + "KVPR.PRC"), stage);
      if (!r.ok()) return r;
    }
  }
  return r;
}

UpgradeResult convertEmployeeFile(const std::string& dataPath, const std::string& prefix,
                                  std::int16_t defaultPayPeriods, UpgradeStage& stage) {
  UpgradeResult r;
  std::string path = findDataFile(dataPath, prefix + "KVPR.EMP");
  std::vector<std::uint8_t> old;
  bool exists = false;
  r.error = stage.read(path, old, exists);
  // An empty file, unlike a missing one, goes on and is staged as empty under both names.
  if (r.error || !exists) return r;
  if (old.size() % PayrollEmpOldRec::kLength != 0) {
    r.damagedWhat = "employee file";
    return r;
  }
  // The old file stays beside the new one, as the previous versions kept it.
  stage.write(findDataFile(dataPath, prefix + "KVPREMP.02"), old);
  std::size_t count = old.size() / PayrollEmpOldRec::kLength;
  // Two old records, 386 bytes, become 560 bytes.
  std::vector<std::uint8_t> out(count * PayrollEmpRec::kLength);
  for (std::size_t i = 0; i < count; ++i) {
    PayrollEmpOldRec::upgrade(
        ConstBytes(old.data() + i * PayrollEmpOldRec::kLength, PayrollEmpOldRec::kLength),
        defaultPayPeriods)
        .encode(Bytes(out.data() + i * PayrollEmpRec::kLength, PayrollEmpRec::kLength));
  }
  stage.write(path, std::move(out));
  return r;
}

UpgradeResult copyFederalToStateAllowances(const std::string& dataPath, bool oldEmployees, UpgradeStage& stage) {
  const EmpForm& form = oldEmployees ? kOldEmp : kNewEmp;
  return editEmployeeFiles(dataPath, form, [&](Bytes rec) {
    if (form.wideAllowances) {
      std::int16_t fed = getI16(rec, form.fedAllowances);
      // Equal counts report no change, which keeps an already matching file out of the stage.
      if (getI16(rec, form.stateAllowances) == fed) return false;
      putI16(rec, form.stateAllowances, fed);
    } else {
      if (rec[form.stateAllowances] == rec[form.fedAllowances]) return false;
      rec[form.stateAllowances] = rec[form.fedAllowances];
    }
    return true;
  }, stage);
}

UpgradeResult renumberCustomReport(const std::string& dataPath, UpgradeStage& stage) {
  UpgradeResult r;
  std::string path = findDataFile(dataPath, "Custom.rpt");
  std::vector<std::uint8_t> bytes;
  bool exists = false;
  r.error = stage.read(path, bytes, exists);
  if (r.error || !exists) return r;
  if (bytes.size() < 1024) {
    r.damagedWhat = "custom report file";
    return r;
  }
  CustomReportRec report = CustomReportRec::decode(bytes);
  for (std::int32_t& n : report.ColumnField) {
    // Numbers below 9 stay, 9 to 30 move up one and those above 30 move up two: 8 stays 8, 9
    // becomes 10, 30 becomes 31 and 31 becomes 33. A second run would shift them again.
    if (n > 30) {
      n += 2;
    } else if (n >= 9) {
      n += 1;
    }
  }
  report.encode(bytes);
  stage.write(path, std::move(bytes));
  return r;
}

}  // namespace brisko::payroll
