// KVPR.PRC as the paycheck screen keeps it: checks in date and number order, a saved check
// moved to its place, a deleted one taken out, and the number a new check proposes.
// Whenever records change places the whole new order replaces the file at once (temporary
// file, fsync, rename), so a crash never leaves a check twice or lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/payroll_store.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

inline constexpr std::string_view kDirectDepositMark = "D Dep";
inline constexpr std::string_view kEpayMark = " epay";

bool isDirectDepositMark(std::string_view number);
// A check number's value: the digits it begins with, 0 when it begins with none.
std::int32_t checkNumberValue(std::string_view number);
// Whether the text (blanks around it aside) is a number, as the run time's IsNumeric saw it.
bool isNumericText(std::string_view text);

// Reads paycheck n (1..CheckCount) through the open KVPR.PRC.
PayrollPrcRec readCheck(const PayrollStore& s, int n);
// Checks 1..CheckCount in one read (element 0 is check 1).
std::vector<PayrollPrcRec> readAllChecks(const PayrollStore& s);

// Where a check saved from record `pos` belongs among checks 1..CheckCount: later past checks
// of earlier dates (a "D Dep" check to the end first), then earlier past checks of later dates
// or of its date with higher numbers.
int placeOfCheck(const std::vector<PayrollPrcRec>& checks, int pos, const PayrollPrcRec& check);

// Writes `check` as record `pos` (CheckCount + 1 adds it) and moves it to its place, with
// CheckIndex and CheckCount in step. Answers the record it now stands at; on failure the
// file and the store are as they were.
struct SavedCheck {
  int pos = 0;
  FileError error;
};
SavedCheck SaveCheckRecord(PayrollStore& s, const PayrollPrcRec& check, int pos);

// Takes record `pos` out: the later checks move up and the freed last record holds `check`
// dated -1, so the file keeps its length. On failure nothing changed.
FileError DeleteCheckRecord(PayrollStore& s, PayrollPrcRec check, int pos);

// Replaces KVPR.PRC with `checks` (records 1..n, then the file's records past n unchanged)
// and indexes them again; the file stays open and locked throughout.
FileError rewritePaycheckFile(PayrollStore& s, const std::vector<PayrollPrcRec>& checks);

// The base a new check's number grows from on pre-printed forms: the last check's number
// when numeric, raised to one below payables' next number (the 5 characters of KVAP.CFG at
// 292) when that lies less than 100 above it. Empty when there is none.
std::string lastCheckNumberBase(std::string_view lastCheckNumber, std::optional<std::string> payablesNext);
// Payables' next check number from KVAP.CFG in `dataPath`, when the file is there.
std::optional<std::string> payablesNextCheckNumber(const std::string& dataPath);

// The number of the last of the 51 checks before the last one on file that has a number
// above 0 (the look-back past a direct-deposit check); empty when none has.
std::string lastNumberedCheckBeforeLast(const PayrollStore& s);

// The warning of the screen's start when the checks on file and today disagree on the year.
std::optional<std::string> yearWarning(DayNumber today, DayNumber firstCheck, DayNumber lastCheck);
inline constexpr std::string_view kMixedYearsText =
    "Warning! This check is dated for a different year than the others.\n\n"
    "If the year is correct, before this check can be saved, click File, then click Start a New "
    "Year, Return to Current Year, or Previous Year.";
// Whether a check of `checkDate` would mix years with check 1 on file.
bool mixesYears(const PayrollStore& s, DayNumber checkDate);

}  // namespace brisko::payroll
