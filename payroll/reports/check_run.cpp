/*
 * Carries out the paycheck printing run record by record. CheckRun takes a confirmed starting
 * number, writes a check's new number to the file, then prints the check and moves on with
 * NextCheckNumberText. Dialogs, printing and progress go through CheckRunIo. Once the loop has
 * begun, endDocument is called on every way out, with a flag that tells whether the end was
 * reached.
 */
#include "payroll/reports/check_run.h"

#include "payroll/entry/paycheck_file.h"
#include "runtime/text.h"
#include "shell/entry_helpers.h"

namespace brisko::payroll {
namespace {

constexpr std::size_t kNumberWidth = 5;

std::string field(const std::string& text) {
  std::string f = text.substr(0, std::min(text.size(), kNumberWidth));
  f.resize(kNumberWidth, ' ');
  return f;
}

// Compares five characters without regard to case, so "123" and "123  " are the same number.
bool sameNumber(const std::string& a, const std::string& b) { return upperText(field(a)) == upperText(field(b)); }

}  // namespace

std::string NextCheckNumberText(const std::string& number, bool* wrapped) {
  if (wrapped) *wrapped = false;
  if (checkNumberValue(ltrimText(number)) <= 0) return field(number);
  std::string next = shell::NextNumberString(trimText(number));
  if (next.size() > kNumberWidth) {
    // The field holds five characters: a sixth digit would be cut to "10000".
    if (wrapped) *wrapped = true;
    next = "00001";
  }
  return field(next);
}

CheckRunResult CheckRun(PayrollStore& s, const ReportState& r, CheckRunIo& io) {
  CheckRunResult result;
  // The first record is read before anything is tested, so the period has to contain at least one
  // check.
  const PayrollPrcRec first = readCheck(s, r.FirstCheck);
  const std::string answer = upperText(trimText(io.askStartNumber(trimText(first.CheckNumber))));
  if (answer.empty() || !io.selectPrinter()) {
    result.aborted = true;
    return result;
  }
  std::string next = field(answer);
  const bool micr = s.Cfg.CheckType > 12;
  if (micr) io.loadLogo();
  bool ranToEnd = true;
  bool stubsAsked = false;
  const int count = r.LastCheck - r.FirstCheck + 1;
  for (int j = r.FirstCheck; j <= r.LastCheck; ++j) {
    if (!io.progress(static_cast<double>(j - r.FirstCheck + 1) / count)) {
      result.aborted = true;
      ranToEnd = false;
      break;
    }
    PayrollPrcRec check = readCheck(s, j);
    // The search stops at the last employee without comparing it, so the key is tested again
    // below.
    int emp = 1;
    while (emp < s.EmpCount && s.EmpArray[static_cast<std::size_t>(emp)].EmployeeKey != check.EmployeeKey) ++emp;
    const bool onFile = s.EmpCount > 0 && s.EmpArray[static_cast<std::size_t>(emp)].EmployeeKey == check.EmployeeKey;
    // A check that does not print keeps its number, so no two records share one.
    if (!onFile || sameNumber(check.CheckNumber, std::string(kEpayMark))) continue;
    const bool stub = sameNumber(check.CheckNumber, std::string(kDirectDepositMark));
    if (stub && !stubsAsked) {
      stubsAsked = true;
      result.stubsConfirmed = io.askStubs();
      // Declining the stubs ends the run without marking it as aborted, so the caller can tell the
      // two apart.
      if (!result.stubsConfirmed) {
        ranToEnd = false;
        break;
      }
    }
    // The number is written before the page starts, so a check that reaches paper already has its
    // number on file. A stub keeps its mark, and a check that already has the number is not
    // rewritten.
    if (!stub && !sameNumber(check.CheckNumber, next)) {
      check.CheckNumber = next;
      std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
      check.encode(rec);
      FileError err;
      if (!s.PrcFile.write(j, rec, &err) || !s.PrcFile.flush()) {
        io.reportWriteError(err);
        result.aborted = true;
        ranToEnd = false;
        break;
      }
    }
    if (!io.startPage(result.printed == 0)) {
      result.aborted = true;
      ranToEnd = false;
      break;
    }
    // A stub carries no check face: KVMICR.DAT's next number is left alone.
    if (micr && !stub) io.printMicrFace(checkNumberValue(ltrimText(check.CheckNumber)));
    const EmpTotals none{};
    const auto& year = r.EmpYearTotals;
    // An employee beyond the end of the year totals prints with zeros.
    io.printCheck(check, emp, static_cast<std::size_t>(emp) < year.size() ? year[static_cast<std::size_t>(emp)] : none);
    io.endPage();
    ++result.printed;
    bool wrapped = false;
    next = NextCheckNumberText(next, &wrapped);
    if (wrapped) io.warnNumberWrapped();
  }
  io.endDocument(ranToEnd);
  return result;
}

}  // namespace brisko::payroll
