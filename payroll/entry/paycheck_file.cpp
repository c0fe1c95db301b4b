/*
 * Keeps the paycheck file, made of fixed-length records, in step with the in-memory index of
 * employee keys and dates. Checks are numbered from 1 while the vectors start at 0, hence the
 * repeated pos - 1. A save that leaves a check in its place writes one record; a save that moves
 * it, and a deletion, go through rewritePaycheckFile, which replaces the content and rebuilds the
 * index. The remaining functions work out check numbers and compare the years of checks.
 */
#include "payroll/entry/paycheck_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::payroll {
namespace {

// Offset from the start of the file, counted from 0, of a five-character number.
constexpr std::size_t kPayablesNextNumberAt = 292;
constexpr int kLookBack = 51;

std::vector<std::uint8_t> encodeChecks(const std::vector<PayrollPrcRec>& checks) {
  std::vector<std::uint8_t> bytes(checks.size() * PayrollPrcRec::kLength);
  for (std::size_t i = 0; i < checks.size(); ++i) {
    checks[i].encode(Bytes(bytes.data() + i * PayrollPrcRec::kLength, PayrollPrcRec::kLength));
  }
  return bytes;
}

// Checks 1..count as the file holds them (element 0 is check 1), read in one go.
std::vector<PayrollPrcRec> readChecks(const PayrollStore& s, int count) {
  std::vector<std::uint8_t> whole;
  s.PrcFile.readAll(whole);
  std::vector<PayrollPrcRec> checks;
  // The spare place is for the check that SaveCheckRecord may append.
  checks.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i < count; ++i) {
    std::size_t at = static_cast<std::size_t>(i) * PayrollPrcRec::kLength;
    // A file shorter than the count ends the reading early, so the result can hold fewer checks
    // than asked for.
    if (at + PayrollPrcRec::kLength > whole.size()) break;
    checks.push_back(PayrollPrcRec::decode(ConstBytes(whole.data() + at, PayrollPrcRec::kLength)));
  }
  return checks;
}

void indexChecks(PayrollStore& s, const std::vector<PayrollPrcRec>& checks, int count) {
  if (s.CheckCapacity < count) {
    // Grows by at least 500 places so that adding checks one by one seldom raises the capacity:
    // 1000 places with 1001 checks become 1500. Above 31999 it goes straight to the maximum.
    s.CheckCapacity = s.CheckCapacity > 31999 ? PayrollPrcRec::kMaxChecks : std::max(count, s.CheckCapacity + 500);
  }
  // One element more than the capacity, because element 0 is not used.
  s.CheckIndex.resize(static_cast<std::size_t>(std::max(s.CheckCapacity, count)) + 1);
  for (int i = 1; i <= count; ++i) {
    const PayrollPrcRec& c = checks[static_cast<std::size_t>(i - 1)];
    s.CheckIndex[static_cast<std::size_t>(i)] = {c.EmployeeKey, c.CheckDate};
  }
  s.CheckCount = count;
}

}  // namespace

bool isDirectDepositMark(std::string_view number) { return rtrimText(number) == kDirectDepositMark; }

// Reads the leading digits only, so a text that starts with anything else, such as the deposit
// mark, counts as 0.
std::int32_t checkNumberValue(std::string_view number) {
  std::int32_t v = 0;
  for (char c : number) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    // Stops after nine significant digits; the largest result, 999999999, still fits 32 bits.
    if (v > 99999999) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Accepts one leading sign and one point but wants at least one digit: "-12.5" passes, while "."
// and an empty text do not.
bool isNumericText(std::string_view text) {
  std::string t = trimText(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

PayrollPrcRec readCheck(const PayrollStore& s, int n) {
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  s.PrcFile.read(n, rec);
  return PayrollPrcRec::decode(rec);
}

std::vector<PayrollPrcRec> readAllChecks(const PayrollStore& s) { return readChecks(s, s.CheckCount); }

// Expects the check to stand at pos in the vector already, and steps from there past its
// neighbours to the place it should take. Dates decide first. Within one date the numbers decide,
// but only when the check has a positive one: 105 steps past 104 and stops before 106.
int placeOfCheck(const std::vector<PayrollPrcRec>& checks, int pos, const PayrollPrcRec& check) {
  const int count = static_cast<int>(checks.size());
  const std::int32_t number = checkNumberValue(check.CheckNumber);
  auto at = [&](int n) -> const PayrollPrcRec& { return checks[static_cast<std::size_t>(n - 1)]; };
  while (pos < count) {
    const PayrollPrcRec& next = at(pos + 1);
    bool later = next.CheckDate < check.CheckDate || isDirectDepositMark(check.CheckNumber) ||
                 (next.CheckDate == check.CheckDate && number > 0 && checkNumberValue(next.CheckNumber) < number);
    if (!later) break;
    ++pos;
  }
  while (pos > 1) {
    const PayrollPrcRec& before = at(pos - 1);
    bool earlier = check.CheckDate < before.CheckDate ||
                   (before.CheckDate == check.CheckDate && number > 0 && checkNumberValue(before.CheckNumber) > number);
    if (!earlier) break;
    --pos;
  }
  return pos;
}

FileError rewritePaycheckFile(PayrollStore& s, const std::vector<PayrollPrcRec>& checks) {
  // Records past the given ones (freed places) keep their bytes.
  std::vector<std::uint8_t> whole;
  s.PrcFile.readAll(whole);
  std::vector<std::uint8_t> bytes = encodeChecks(checks);
  if (whole.size() > bytes.size()) bytes.insert(bytes.end(), whole.begin() + static_cast<std::ptrdiff_t>(bytes.size()), whole.end());
  // The index and count change only after the file was replaced, so a failed write leaves both as
  // they were.
  if (FileError e = s.PrcFile.replaceContent(bytes)) return e;
  int count = static_cast<int>(checks.size());
  indexChecks(s, checks, count);
  // Deleted checks at the end are free places, not checks.
  while (s.CheckCount > 0 &&
         s.CheckIndex[static_cast<std::size_t>(s.CheckCount)].CheckDate == PayrollPrcRec::kDeletedDate) {
    --s.CheckCount;
  }
  return {};
}

SavedCheck SaveCheckRecord(PayrollStore& s, const PayrollPrcRec& check, int pos) {
  // A position past the last check means a new one, which is put at the end whatever the exact
  // value of pos.
  const bool adding = pos > s.CheckCount;
  std::vector<PayrollPrcRec> checks = readChecks(s, s.CheckCount);
  if (adding) {
    checks.push_back(check);
    pos = static_cast<int>(checks.size());
  } else {
    checks[static_cast<std::size_t>(pos - 1)] = check;
  }
  const int place = placeOfCheck(checks, pos, check);
  // No other record moves, so one write is enough.
  if (place == pos) {
    std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
    check.encode(rec);
    FileError err;
    if (!s.PrcFile.write(pos, rec, &err) || !s.PrcFile.flush()) {
      // A failed flush does not fill err, so the system error is used; the place 0 returned with
      // it means nothing was saved.
      if (!err) err = fileErrorFromErrno(errno);
      return {0, err};
    }
    indexChecks(s, checks, static_cast<int>(checks.size()));
    return {pos, {}};
  }
  // The place is counted with the check already taken out, so erasing must come first: from 2 to
  // 4, index 1 is erased and the check goes in at index 3, ending fourth.
  checks.erase(checks.begin() + (pos - 1));
  checks.insert(checks.begin() + (place - 1), check);
  if (FileError e = rewritePaycheckFile(s, checks)) return {0, e};
  return {place, {}};
}

// Moves the check to the end under the deleted date instead of shortening the file;
// rewritePaycheckFile then leaves it out of the count. The position must be that of an existing
// check.
FileError DeleteCheckRecord(PayrollStore& s, PayrollPrcRec check, int pos) {
  std::vector<PayrollPrcRec> checks = readChecks(s, s.CheckCount);
  checks.erase(checks.begin() + (pos - 1));
  check.CheckDate = PayrollPrcRec::kDeletedDate;
  checks.push_back(check);
  return rewritePaycheckFile(s, checks);
}

std::string lastCheckNumberBase(std::string_view lastCheckNumber, std::optional<std::string> payablesNext) {
  std::string base = isNumericText(lastCheckNumber) ? rtrimText(lastCheckNumber) : std::string();
  if (payablesNext && isNumericText(*payablesNext)) {
    const double next = val(*payablesNext);
    const double last = val(base);
    // The payables number is used only when it is ahead by less than 100: after 1050, a next
    // number of 1100 gives 1099, while 1200 leaves 1050. One is taken off because the base is the
    // last number used, not the next.
    if (last < next && last > next - 100) base = std::to_string(static_cast<std::int64_t>(next) - 1);
  }
  return base;
}

std::optional<std::string> payablesNextCheckNumber(const std::string& dataPath) {
  std::vector<std::uint8_t> raw;
  // A file that cannot be read, or one too short to hold the five characters, counts as having no
  // number.
  if (readRegularFile(findDataFile(dataPath, "KVAP.CFG"), raw) || raw.size() < kPayablesNextNumberAt + 5) {
    return std::nullopt;
  }
  return std::string(raw.begin() + kPayablesNextNumberAt, raw.begin() + kPayablesNextNumberAt + 5);
}

std::string lastNumberedCheckBeforeLast(const PayrollStore& s) {
  // Starts at the check before the last and looks at no more than 51, passing over those without a
  // number, such as direct deposits.
  for (int n = s.CheckCount - 1; n >= 1 && n >= s.CheckCount - kLookBack; --n) {
    std::string found = readCheck(s, n).CheckNumber;
    if (checkNumberValue(found) > 0) return found;
  }
  return {};
}

std::optional<std::string> yearWarning(DayNumber today, DayNumber firstCheck, DayNumber lastCheck) {
  const int thisYear = civilDateOf(today).year;
  // Tested first, so when today's year is past the last check's this warning wins even if the
  // checks also span two years.
  if (thisYear > civilDateOf(lastCheck).year) {
    return "WARNING! Start a new year if entering checks for " + std::to_string(thisYear) + ".";
  }
  if (civilDateOf(firstCheck).year != civilDateOf(lastCheck).year) {
    return "WARNING! The first and last checks are dated for different years.\n\n"
           "You should delete all checks entered for the new year, click 'File', click 'Start a "
           "New Year', then reenter the checks for the new year.";
  }
  return std::nullopt;
}

bool mixesYears(const PayrollStore& s, DayNumber checkDate) {
  // The first check stands for the year of the file; with no checks its index entry must not be
  // read, and nothing can be mixed.
  return s.CheckCount > 0 && civilDateOf(checkDate).year != civilDateOf(s.CheckIndex[1].CheckDate).year;
}

}  // namespace brisko::payroll
