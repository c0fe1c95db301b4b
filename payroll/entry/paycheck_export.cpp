/*
 * Turns stored checks into a QIF file or a direct-deposit file and records on the checks that this
 * was done. Both runs change copies of the checks in memory and store them only once the output
 * file is written. If storing the marks fails, the output file is removed, so it cannot list
 * checks that a later run would take again. The exported bit and the deposit mark are what a
 * repeated run goes by to skip finished checks.
 */
#include "payroll/entry/paycheck_export.h"

#include <algorithm>
#include <cstdio>

#include "payroll/entry/paycheck_file.h"
#include "runtime/atomic_write.h"
#include "runtime/bytes.h"
#include "runtime/date_format.h"

namespace brisko::payroll {
namespace {

bool exported(const PayrollPrcRec& c) { return (c.CheckFlags & kExportedFlag) != 0; }

// The employee whose key the check carries, 0 when none.
int employeeOfKey(const PayrollStore& s, std::int32_t key) {
  // Employees are numbered from 1, which leaves 0 free to mean no match.
  for (int k = 1; k <= s.EmpCount; ++k) {
    if (s.EmpArray[static_cast<std::size_t>(k)].EmployeeKey == key) return k;
  }
  return 0;
}

std::string fileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The result only points into the text, so the string must live until the write that uses it has
// returned.
ConstBytes bytesOf(const std::string& text) {
  return ConstBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

std::string fourDigitYearPattern(const std::string& dateFmt) {
  // "YY/MM/DD" becomes "YYYY/MM/DD", and "MM/DD/YY", with its year at index 6, becomes
  // "MM/DD/YYYY".
  if (!dateFmt.empty() && (dateFmt[0] == 'Y' || dateFmt[0] == 'y')) return "YY" + dateFmt;
  if (dateFmt.size() >= 7 && (dateFmt[6] == 'Y' || dateFmt[6] == 'y')) return dateFmt + "YY";
  return dateFmt;
}

std::vector<std::string> qifCheckLines(const PayrollPrcRec& check, const std::string& payee, const PayrollEmpRec& emp,
                                       const std::string& category, const std::string& dateFmt) {
  // Negated because a paycheck takes money out of the account.
  const std::string amount = (-check.Amounts[kNetPay].roundedToCents()).toString();
  return {"D" + formatDate(check.CheckDate, fourDigitYearPattern(dateFmt)),
          "U" + amount,
          "T" + amount,
          "N" + rtrimText(check.CheckNumber),
          "P" + payee,
          "A" + payee,
          "A" + rtrimText(emp.EmpAddress),
          "A" + rtrimText(emp.EmpCityStateZip),
          "L" + rtrimText(category),
          "^"};
}

bool qifAsksFirstCheck(const PayrollStore& s) {
  if (s.CheckCount < 1 || exported(readCheck(s, 1))) return false;
  // With 10 employees, 21 checks ask and 20 do not.
  return s.CheckCount > 2 * s.EmpCount;
}

int findCheckByNumber(const PayrollStore& s, const std::string& number) {
  const std::string wanted = fixedText(number, 5);
  const std::vector<PayrollPrcRec> checks = readAllChecks(s);
  for (std::size_t i = 0; i < checks.size(); ++i) {
    if (fixedText(checks[i].CheckNumber, 5) == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

FileError resetQifMarks(PayrollStore& s) {
  std::vector<PayrollPrcRec> checks = readAllChecks(s);
  bool changed = false;
  for (PayrollPrcRec& c : checks) {
    if (!exported(c)) continue;
    c.CheckFlags = static_cast<std::int16_t>(c.CheckFlags & ~kExportedFlag);
    changed = true;
  }
  // The paycheck file is rewritten only when some mark was really cleared.
  return changed ? rewritePaycheckFile(s, checks) : FileError{};
}

QifExport exportQif(PayrollStore& s, const std::string& path, const std::string& category, const std::string& dateFmt,
                    int first, const NameParser& parse) {
  QifExport out;
  std::vector<PayrollPrcRec> checks = readAllChecks(s);
  // The header line stands even when no check qualifies, so the file is still written.
  std::vector<std::string> lines = {"!Type:Bank"};
  bool marked = false;
  for (int i = 1; i <= static_cast<int>(checks.size()); ++i) {
    PayrollPrcRec& c = checks[static_cast<std::size_t>(i - 1)];
    if (exported(c)) continue;
    // Checks before the chosen one get the mark without being written, so later exports pass over
    // them: with first at 5, checks 1 to 4 are only marked.
    if (i >= first) {
      const int emp = employeeOfKey(s, c.EmployeeKey);
      if (emp == 0) continue;  // a payee nobody knows stays for a later export
      const std::string payee = FormatEmpName(s, emp, false, parse);
      const std::vector<std::string> own =
          qifCheckLines(c, payee, s.EmpArray[static_cast<std::size_t>(emp)], category, dateFmt);
      lines.insert(lines.end(), own.begin(), own.end());
      ++out.exported;
    }
    c.CheckFlags = static_cast<std::int16_t>(c.CheckFlags | kExportedFlag);
    marked = true;
  }
  // On failure the marks exist only in the local copies and are dropped with them.
  if ((out.error = atomicRewrite(path, bytesOf(fileText(lines))))) {
    out.exported = 0;
    return out;
  }
  if (marked) {
    if ((out.error = rewritePaycheckFile(s, checks))) {
      // The file would list checks that stay exportable: it goes.
      std::remove(path.c_str());
      out.exported = 0;
      out.marksFailed = true;
    }
  }
  return out;
}

int firstAchCheck(const PayrollStore& s) {
  int n = s.CheckCount;
  if (n < 1) return 1;
  // Walks back from the last check while the date stays the same, which relies on checks of one
  // date standing together. Dates of Jan 7, Jan 21 and Jan 21 give 2.
  const DayNumber last = s.CheckIndex[static_cast<std::size_t>(n)].CheckDate;
  while (n > 1 && s.CheckIndex[static_cast<std::size_t>(n - 1)].CheckDate == last) --n;
  return n;
}

DirectDepositRun runDirectDeposit(PayrollStore& s, AchBatch batch, const std::string& path, const NameParser& parse) {
  DirectDepositRun run;
  const int first = firstAchCheck(s);
  std::vector<PayrollPrcRec> checks = readAllChecks(s);
  const int count = static_cast<int>(checks.size());
  run.checksInRun = std::max(0, count - first + 1);
  std::vector<bool> paid(checks.size(), false);
  // Entries the caller left in the batch are dropped.
  batch.entries.clear();
  for (int k = 1; k <= s.EmpCount; ++k) {
    if (!HasDirectDeposit(s, k)) continue;
    const PayrollEmpRec& e = s.EmpArray[static_cast<std::size_t>(k)];
    Currency amount;
    for (int i = first; i <= count; ++i) {
      const PayrollPrcRec& c = checks[static_cast<std::size_t>(i - 1)];
      // A check already carrying the deposit mark was paid by an earlier run.
      if (c.EmployeeKey != e.EmployeeKey || isDirectDepositMark(c.CheckNumber)) continue;
      // Several checks of one employee in the run add up to a single entry.
      amount += c.Amounts[kNetPay];
      paid[static_cast<std::size_t>(i - 1)] = true;
    }
    if (amount > Currency()) {
      batch.entries.push_back({e.DdRouting, e.DdAccount, amount, e.EmployeeKey, FormatEmpName(s, k, false, parse)});
    }
  }
  const std::string text = achFileText(batch);
  // Returning here leaves the checks unmarked and the deposit count at 0.
  if ((run.error = atomicRewritePrivate(path, bytesOf(text)))) return run;

  // The paid checks, marked, go behind the others of the run in their order.
  std::vector<PayrollPrcRec> kept(checks.begin(), checks.begin() + (first - 1));
  std::vector<PayrollPrcRec> moved;
  for (int i = first; i <= count; ++i) {
    PayrollPrcRec c = checks[static_cast<std::size_t>(i - 1)];
    if (paid[static_cast<std::size_t>(i - 1)]) {
      // The mark takes the place of the check number, which is how later runs recognize a paid
      // check.
      c.CheckNumber = std::string(kDirectDepositMark);
      moved.push_back(c);
    } else {
      kept.push_back(c);
    }
  }
  run.directDeposits = static_cast<int>(moved.size());
  // With nothing paid there is no mark to store, so the paycheck file is left as it is.
  if (moved.empty()) return run;
  // The run shares one date, so moving its paid checks to the end does not disturb the date order.
  kept.insert(kept.end(), moved.begin(), moved.end());
  if ((run.error = rewritePaycheckFile(s, kept))) {
    // Checks left unpaid must not stand in a file the bank could still be sent.
    std::remove(path.c_str());
    run.directDeposits = 0;
    run.marksFailed = true;
  }
  return run;
}

}  // namespace brisko::payroll
