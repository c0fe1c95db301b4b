/*
 * Prints the user-defined employee report and keeps its definition in Custom.rpt. A definition
 * names its columns by field number, and the same number selects the title, heading, width and
 * value in CustomFieldList, headingOf, paperWidth or textWidth, and valueOf. PCustom reads the
 * definition, adds the period's checks into CustomFieldSums, measures the columns, then prints a
 * line for each employee and a closing total line. Summing and choosing the font come before
 * measuring, because paper widths depend on both.
 */
#include "payroll/reports/custom_report.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/reports/report_page.h"
#include "runtime/atomic_write.h"
#include "runtime/data_file_name.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

using shell::PrintAt;
using shell::PrintNewLines;

constexpr int kLeft = 240;
constexpr int kDedSlots = 6;

std::string slotHeading(const PayrollCfgRec& c, int slot) { return c.DedSlotHeading[static_cast<std::size_t>(slot)]; }
bool slotUsed(const PayrollCfgRec& c, int slot) { return c.DedSlotType[static_cast<std::size_t>(slot)] > 0; }

// A fixed deduction, retirement or section 125 amount: a percentage is stored negative.
std::string amountOrPercent(float value, bool percent) {
  const Currency c = currencyOf(value);
  return percent ? formatNumber(c < Currency{} ? -c : c, "0.00") + "%" : formatNumber(c, "0.00");
}
// Decides by sign: -5 prints as "5.00%" and 25 as "25.00". The small margin keeps a value that is
// nearly zero from counting as a percentage.
std::string amountOrPercent(float value) { return amountOrPercent(value, value <= -0.001f); }

// Serves fields 31 to 34; any other number falls through to Section125, so callers must test the
// range.
float percentField(const PayrollEmpRec& e, int f) {
  switch (f) {
    case 31: return e.FixedDed1;
    case 32: return e.FixedDed2;
    case 33: return e.Retirement;
    default: return e.Section125;
  }
}

// Nine digits with leading zeros: 12345678 becomes "012345678". The sign is dropped because it
// only marks the account type, which field 35 shows as Svg for a negative number.
std::string routingText(std::int32_t routing) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%09ld", routing < 0 ? -static_cast<long>(routing) : static_cast<long>(routing));
  return buf;
}

std::string yesNo(const PayrollEmpRec& e, int bit) { return e.flag(bit) ? "Yes" : "No"; }

// Printed width in twips on paper, characters in the text file.
int widthOf(std::string text) { return onPrinter() ? PRNTWPTEXTWIDTH(text) : static_cast<int>(text.size()); }

void reportFont8(const PayrollCfgRec& c) {
  std::string face = rtrimText(c.ReportFontName);
  PRNCHANGEFONT(face, 8, 0, c.ReportBold, c.ReportItalic, 0, 0, 0);
}

struct Cell {
  std::string text;
  bool right = false;
};

// What an employee's line shows in a column of field `f`.
Cell valueOf(const ReportRun& run, int j, int f, const CustomFieldSums& sums) {
  const PayrollEmpRec& e = run.s.EmpArray[static_cast<std::size_t>(j)];
  if (f >= CustomFieldSums::kFirstField) return {sums.text(f, j), true};
  // Fields 14 to 23 map to flag bits 0 to 9: field 18, the first deduction slot, is bit 4. The
  // ranges are handled before the switch, so it need only list single fields.
  if (f >= 14 && f <= 23) return {yesNo(e, f - 14)};
  switch (f) {
    case 1: return {run.empName(j)};
    case 2: return {trimText(e.EmpAddress)};
    case 3: return {trimText(e.EmpCityStateZip)};
    case 5: return {ssnText(e.EmployeeKey)};
    case 6: return {e.StateTable};
    case 7: return {trimText(e.Department), true};
    case 8: return {formatNumber(currencyOf(e.PayRate), "0.0000"), true};
    case 9: return {std::to_string(e.EmpPayPeriods)};
    case 10: return {yesNo(e, 11)};
    case 11: return {dateText(e.HireDate)};
    case 12: return {yesNo(e, 10)};
    case 13: return {trimText(e.EmpMemo)};
    case 24: return {e.W4Status};
    case 25: return {std::to_string(e.FedAllowances), true};
    case 26: return {std::to_string(e.StateAllowances), true};
    case 27: return {std::to_string(e.AdditionalFwh), true};
    case 28: return {std::to_string(e.AdditionalSwh), true};
    case 29: return {yesNo(e, 12)};
    case 30: return {yesNo(e, 13)};
    case 31: case 32: case 33: case 34: return {amountOrPercent(percentField(e, f)), true};
    case 35: return {e.DdRouting < 0 ? "Svg" : e.DdRouting > 0 ? "Ckg" : ""};
    case 36: return {trimText(e.DdAccount)};
    case 37: return {e.DdRouting != 0 ? routingText(e.DdRouting) : ""};
    // Fields 0 and 4 are not used; their empty text makes place print nothing.
    default: return {};
  }
}

// The two heading lines of a column and whether they end at its right edge.
struct ColumnHeading {
  std::string line1, line2;
  bool right = false;
};

// Fields from 40 on, and several single ones, take the title stored in the definition; the others
// have fixed short headings, or deduction names from the configuration.
ColumnHeading headingOf(const PayrollCfgRec& c, int f, const std::string& title) {
  static const char* const exemptions[] = {"UI", "FWH", "SS", "Medi"};
  if (f >= 40) return {"", title, true};
  if (f >= 14 && f <= 17) return {exemptions[f - 14], "Exem"};
  if (f >= 18 && f <= 23) return {trimText(slotHeading(c, f - 18)), "Exem"};
  switch (f) {
    case 1: case 2: case 5: case 10: case 13: case 24: return {"", title};
    case 3: return {"City, State", "& Zip"};
    case 6: return {"Tax", "Table"};
    case 7: return {"", "Dept", true};
    case 8: return {"", title, true};
    case 9: return {"Pay", "Period"};
    case 11: return {"Hire", "Date"};
    case 12: return {"Ex-", "Emp"};
    case 25: return {"FWH", "Allow", true};
    case 26: return {"State", "Allow", true};
    case 27: return {"Add'l", "FWH", true};
    case 28: return {"Add'l", "SWH", true};
    case 29: return {"EIC", "Claim"};
    case 30: return {"EIC", "Spouse"};
    case 31: return {"Fixed", "Ded 1", true};
    case 32: return {"Fixed", "Ded 2", true};
    case 33: return {"Ret", "Amt", true};
    case 34: return {"125", "Amt", true};
    case 35: return {"DD", "Type"};
    case 36: return {"DD", "Bank Acct"};
    case 37: return {"DD", "Routing"};
    // The label follows the configuration: with OvertimeAsExcess set the hours are headed as a
    // total, otherwise as regular.
    case 38: return {c.OvertimeAsExcess != 0 ? "TTL" : "Reg", "Hrs", true};
    case 39: return {"OT", "Hrs", true};
    default: return {};
  }
}

// The widest value of the variable-width fields over all employees, with their minimums.
struct MeasuredWidths {
  int name, street, city, rate, memo;
  std::array<int, 4> percent;  // fields 31..34
};

// Scans all employees because these texts have no fixed length. On paper the result depends on the
// current font, so the font must be set first. The starting values are the minimum widths, in
// member order.
MeasuredWidths measure(const ReportRun& run) {
  const bool paper = onPrinter();
  MeasuredWidths w{paper ? 720 : 4, paper ? 720 : 10, paper ? 1296 : 11, paper ? 720 : 10, paper ? 720 : 4, {}};
  w.percent.fill(paper ? 360 : 3);
  for (int j = 1; j <= run.s.EmpCount; ++j) {
    const PayrollEmpRec& e = run.s.EmpArray[static_cast<std::size_t>(j)];
    w.name = std::max(w.name, widthOf(run.empName(j)));
    w.street = std::max(w.street, widthOf(trimText(e.EmpAddress)));
    w.city = std::max(w.city, widthOf(trimText(e.EmpCityStateZip)));
    w.memo = std::max(w.memo, widthOf(trimText(e.EmpMemo)));
    w.rate = std::max(w.rate, widthOf(formatNumber(currencyOf(e.PayRate), "0.0000")));
    for (int f = 31; f <= 34; ++f) {
      int& p = w.percent[static_cast<std::size_t>(f - 31)];
      // Measured as a percentage whatever the value is, so that the column has room for the
      // percent sign in each row.
      p = std::max(p, widthOf(amountOrPercent(percentField(e, f), true)));
    }
  }
  return w;
}

// Width in twips. Sum columns are measured by the total in row 0, so sums.total() has to run
// before. Some fields with a fixed format are measured by a sample text; the rest have constants
// or the measured maximum.
int paperWidth(const ReportRun& run, const MeasuredWidths& m, int f, const std::string& title,
               const CustomFieldSums& sums) {
  auto tw = [](std::string t) { return PRNTWPTEXTWIDTH(t); };
  if (f >= 14 && f <= 17) return 360;
  if (f >= 18 && f <= 23) return std::max(360, tw(trimText(slotHeading(run.cfg(), f - 18))));
  if (f >= 24 && f <= 28) return 468;
  if (f >= 31 && f <= 34) return m.percent[static_cast<std::size_t>(f - 31)];
  if (f == 38 || f == 39) return tw(sums.text(f, 0));
  if (f >= 40) return std::max(tw(sums.text(f, 0)), tw(trimText(title)));
  switch (f) {
    case 1: return m.name;
    case 2: return m.street;
    case 3: return m.city;
    case 8: return m.rate;
    case 13: return m.memo;
    case 5: return tw(ssnText(132456789));
    case 6: case 12: case 29: case 35: return 360;
    case 7: case 30: return 600;
    case 9: return tw("Period");
    case 10: return tw("Salaried");
    case 11: return tw(dateText(run.today));
    case 36: return tw(std::string(14, '2'));
    case 37: return tw(std::string(9, '2'));
    default: return 0;
  }
}

// The counterpart for the text file, in characters; the gap between columns is added by the
// caller.
int textWidth(const MeasuredWidths& m, int f) {
  if (f >= 14 && f <= 17) return 4;
  if (f >= 18 && f <= 23) return 10;
  if (f >= 31 && f <= 34) return m.percent[static_cast<std::size_t>(f - 31)];
  if (f >= 40) return 13;
  switch (f) {
    case 1: return m.name;
    case 2: return m.street;
    case 3: return m.city;
    case 8: return m.rate;
    case 13: return m.memo;
    case 4: return 1;
    case 5: case 38: case 39: return 11;
    case 6: case 25: case 26: case 29: return 5;
    case 7: case 9: case 24: case 30: return 6;
    case 10: case 11: case 27: case 28: return 8;
    case 12: return 3;
    case 35: return 4;
    case 36: return 14;
    case 37: return 9;
    default: return 13;
  }
}

const char* periodWord(PeriodKind k) {
  switch (k) {
    case PeriodKind::Month: return "MONTH";
    case PeriodKind::Quarter: return "QUARTER";
    case PeriodKind::Year: return "YEAR";
    default: return "PERIOD";
  }
}

}  // namespace

// The position in this list is the field number that a saved definition stores and that the
// switches above use, so entries must keep their order and unused ones their place. The result has
// 56 names, 0 to 55.
std::vector<std::string> CustomFieldList(const PayrollCfgRec& c) {
  std::vector<std::string> names = {
      "{Not Used}",       "Name",           "Address",         "City, State, & Zip", "{Not Used}",
      "SSN",              "Tax Table",      "Department",      "Pay Rate",           "Pay Period",
      "Salaried",         "Hire Date",      "Ex-Employee",     "Memo",               "Exempt: FUI/SUI",
      "Exempt: FWH",      "Exempt: Soc Sec", "Exempt: Medicare"};
  for (int k = 0; k < kDedSlots; ++k) {
    // An unused slot shows its number in place of a name; here counting starts at 1, for the
    // deduction amounts below at 4.
    names.push_back("Exempt: " + (slotUsed(c, k) ? rtrimText(slotHeading(c, k)) : std::to_string(k + 1)));
  }
  for (const char* n : {"Status", "Federal Allow", "State Allow", "Additional FWH", "Additional SWH", "EIC Claimed",
                        "Spouse EIC", "Fixed Ded 1", "Fixed Ded 2", "Retirement Amt", "Sect 125 Amt", "DD Acct Type",
                        "DD Bank Acct #", "DD Routing #", "Reg/Total Hrs", "OT Hours", "Reg Pay", "OT Pay"}) {
    names.emplace_back(n);
  }
  for (int k = 0; k < 3; ++k) {
    const int type = c.OtherIncomeType[static_cast<std::size_t>(k)];
    // An income type of zero, or one outside the name table, gives a numbered name instead, such
    // as "Oth Inc 1".
    names.push_back(type > 0 && type < static_cast<int>(IncomeTypeNames.size())
                        ? rtrimText(IncomeTypeNames[static_cast<std::size_t>(type)])
                        : "Oth Inc " + std::to_string(k + 1));
  }
  for (const char* n : {"Gross Pay", "FWH", "Soc Sec", "Medicare"}) names.emplace_back(n);
  for (int k = 0; k < kDedSlots; ++k) {
    names.push_back("Ded: " + (slotUsed(c, k) ? fixedText(slotHeading(c, k), 10) : std::to_string(k + 4)));
  }
  names.emplace_back("Net Pay");
  return names;
}

// Builds a standard definition of fifteen columns: name, SSN, the two hours fields, then gross pay
// through net pay.
CustomReportRec CustomReportDefaults(const PayrollCfgRec& c) {
  CustomReportRec rec;
  rec.ReportTitle = fixedText("Employee Totals", CustomReportRec::kTitleWidth);
  const bool twoNames = !rtrimText(c.TradeName).empty();
  rec.HeadingChoice[0] = twoNames ? 1 : 0;
  rec.HeadingChoice[2] = twoNames ? 2 : 1;
  rec.HeadingChoice[5] = 3;
  rec.HeadingChoice[6] = 5;
  rec.HeadingChoice[8] = 4;
  rec.HeadingChoice[9] = 6;
  const std::array<int, CustomReportRec::kUsedColumns> fields = {1, 5, 38, 39, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55};
  const std::vector<std::string> names = CustomFieldList(c);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    int f = fields[i];
    // A deduction column whose slot is not in use becomes field 0 with a blank title; field 50
    // stands for slot 50 - 49 = 1.
    if (f >= 49 && f <= 54 && !slotUsed(c, f - 49)) f = 0;
    rec.ColumnField[i] = f;
    rec.ColumnTitle[i] = fixedText(f > 0 ? names[static_cast<std::size_t>(f)] : "", CustomReportRec::kColumnTitleWidth);
  }
  rec.markUnused();
  return rec;
}

std::string customReportPath(const std::string& dataPath) { return findDataFile(dataPath, "Custom.rpt"); }

// Gives nothing when the file is missing, is no regular file or cannot be opened. Otherwise at
// most kLength bytes are read, and a shorter file reaches fromFile with just the bytes it has.
std::optional<CustomReportRec> ReadCustomReport(const std::string& dataPath) {
  const std::string path = customReportPath(dataPath);
  struct stat st {};
  // Only a regular file is opened: a pipe of that name would wait for ever.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  char buf[CustomReportRec::kLength];
  in.read(buf, sizeof buf);
  bytes.assign(buf, buf + in.gcount());
  return CustomReportRec::fromFile(bytes);
}

// The record is taken by value, so marking its unused parts leaves the caller's copy as it was.
FileError WriteCustomReport(const std::string& dataPath, CustomReportRec rec) {
  rec.markUnused();
  std::vector<std::uint8_t> bytes(CustomReportRec::kLength);
  rec.encode(bytes);
  return atomicRewrite(customReportPath(dataPath), bytes);
}

// Row 0 is reserved for the totals, so emp must be a valid employee number from 1. The columns
// follow fields 38 to 55 in order: hours, pay, three other incomes, then the check amounts, so
// column 7 is field 45, gross pay.
void CustomFieldSums::add(int emp, const PayrollPrcRec& check) {
  auto& row = rows_[static_cast<std::size_t>(emp)];
  row[0] += Decimal::fromFloat(check.Hours);
  row[1] += Decimal::fromFloat(check.OvertimeHours);
  // Money is rounded to cents for each check, while hours keep their fractions until text() rounds
  // them for print.
  row[2] += Decimal::fromFloat(check.RegularPay).cents();
  row[3] += Decimal::fromFloat(check.OvertimePay).cents();
  for (std::size_t k = 0; k < 3; ++k) row[4 + k] += Decimal::fromFloat(check.OtherIncome[k]).cents();
  for (std::size_t k = 0; k < kAmountCount; ++k) row[7 + k] += Decimal::fromCurrency(check.Amounts[k]).cents();
}

// Clearing row 0 first means a repeated call does not count anything twice; it must run again
// after any later add.
void CustomFieldSums::total() {
  rows_[0] = {};
  for (std::size_t j = 1; j < rows_.size(); ++j) {
    for (std::size_t f = 0; f < rows_[0].size(); ++f) rows_[0][f] += rows_[j][f];
  }
}

std::string CustomFieldSums::text(int field, int emp) const {
  return formatNumber(at(field, emp).cents().toCurrency(), "0.00");
}

void PCustom(ReportRun& run) {
  PayrollStore& s = run.s;
  ReportState& r = run.r;
  const PayrollCfgRec& c = run.cfg();
  std::optional<CustomReportRec> def = ReadCustomReport(shell::shellGlobals().DataPath);
  if (!def) {
    run.ask.showMessage("No custom report available.", 3, 0, false);
    ReportRun::abort();
    return;
  }
  shell::ShowProgress(0.01, "Calculating Balances");
  // Titles copied from the field list carry a "Ded: " prefix that would take up column width:
  // "Ded: Health" prints as "Health".
  for (std::string& t : def->ColumnTitle) {
    if (upperText(t.substr(0, 5)) == "DED: ") t = t.substr(5);
  }

  CustomFieldSums sums(s.EmpCount);
  const int count = r.LastCheck - r.FirstCheck + 1;
  for (int n = r.FirstCheck; n <= r.LastCheck && n <= s.CheckCount; ++n) {
    if (n % 25 == 0) {
      shell::ShowProgress(static_cast<double>(n - r.FirstCheck + 1) / count, "");
      if (ReportRun::aborted()) return;
    }
    const PayrollPrcRec check = readCheck(s, n);
    const int j = run.employeeOf(check.EmployeeKey);
    // A check without its employee would be missing from the totals, so the whole report stops
    // instead of passing over it.
    if (j == 0) {
      run.ask.showMessage("Invalid Data - An employee has been deleted", 3, 2, false);
      ReportRun::abort();
      return;
    }
    sums.add(j, check);
  }
  sums.total();

  const bool paper = onPrinter();
  if (paper) reportFont8(c);
  const MeasuredWidths m = measure(run);
  shell::ShowProgress(0.01, "Custom Report");

  // edge[i] is the right edge of column i and edge[i - 1] its left one, with edge[0] at 0. An
  // unused column repeats the edge before it and so takes no room.
  std::array<int, CustomReportRec::kUsedColumns + 1> edge{};
  std::array<int, CustomReportRec::kUsedColumns + 1> field{};
  int e = 0;
  for (int i = 1; i <= CustomReportRec::kUsedColumns; ++i) {
    const int f = field[static_cast<std::size_t>(i)] = def->ColumnField[static_cast<std::size_t>(i - 1)];
    if (f != 0) {
      if (paper) {
        e += paperWidth(run, m, f, def->ColumnTitle[static_cast<std::size_t>(i - 1)], sums);
        if (e > 0) e += 108;
      } else {
        // A text column of 11 characters advances by 11 + 1 = 12, turned into twips because the
        // print positions are given in twips here too.
        e += (textWidth(m, f) + 1) * twipsPerCol();
      }
    }
    edge[static_cast<std::size_t>(i)] = e;
  }
  r.Layout.ReportLeft = kLeft;
  if (paper) {
    r.Layout.ExtraWidth = 3300;
  } else {
    r.Layout.LastAmountColumn = 10;
  }

  // On paper this is 240 + 3300 / 2 + 5000 = 6890.
  const int middle = kLeft + r.Layout.ExtraWidth / 2 + 5000;
  const int rightEnd = r.Layout.ExtraWidth + kLeft + (paper ? 11284 : 8484);
  auto atRight = [&](const std::string& text) {
    if (paper) {
      PrintAt(rightEnd - widthOf(text), text);  // ends where the heading rule ends
    } else {
      PrintAt(rightEnd, text);
    }
  };
  // Slot 0 shares the title line; slots 1 to 9 fill three lines of left, middle and right, so the
  // second line uses 4, 5 and 6.
  auto slot = [&](int i) { return EmployerDataStr(c, def->HeadingChoice[static_cast<std::size_t>(i)]); };
  // Right-aligned text is given the column's right edge, other text its left one.
  auto place = [&](int i, const std::string& text, bool right) {
    if (text.empty()) return;
    if (right) {
      PCNumStr(kLeft + edge[static_cast<std::size_t>(i)], text);
    } else {
      PrintAt(kLeft + edge[static_cast<std::size_t>(i - 1)], text);
    }
  };
  // Text output gets a single heading, because only paper has page breaks; there a new page and
  // its number precede each heading but the first.
  auto heading = [&](bool first) {
    if (paper) {
      if (!first) {
        shell::PrintNewPage();
        ++r.PageNo;
      }
      reportPageTop(c);
      reportFont8(c);
    }
    PrintAt(kLeft, rtrimText(def->ReportTitle));
    PrintAt(middle, slot(0));
    atRight(std::string(periodWord(run.kind)) + " ENDING: " + run.periodName);
    PrintNewLines(1);
    for (int line = 0; line < 3; ++line) {
      PrintAt(kLeft, slot(1 + 3 * line));
      PrintAt(middle, slot(2 + 3 * line));
      atRight(trimText(slot(3 + 3 * line)));
      PrintNewLines(line == 2 ? 2 : 1);
    }
    // headingOf is asked twice for each column, because the output goes line by line.
    for (int line = 1; line <= 2; ++line) {
      for (int i = 1; i <= CustomReportRec::kUsedColumns; ++i) {
        const ColumnHeading h =
            headingOf(c, field[static_cast<std::size_t>(i)], trimText(def->ColumnTitle[static_cast<std::size_t>(i - 1)]));
        place(i, line == 1 ? h.line1 : h.line2, h.right);
      }
      PrintNewLines(1);
    }
    PrintHeadingRule(r);
  };

  for (int j = 1; j <= s.EmpCount; ++j) {
    if (j == 1 || (paper && shell::LinesLeft() < 5)) heading(j == 1);
    if (j % 5 == 0) {
      shell::ShowProgress(static_cast<double>(j) / s.EmpCount, "");
      if (ReportRun::aborted()) return;
    }
    for (int i = 1; i <= CustomReportRec::kUsedColumns; ++i) {
      const Cell v = valueOf(run, j, field[static_cast<std::size_t>(i)], sums);
      place(i, v.text, v.right);
    }
    PrintNewLines(1);
  }
  // Without employees the loop printed no heading, so it comes here, above the totals.
  if (s.EmpCount == 0) heading(true);
  PrintNewLines(1);
  PrintAt(kLeft, "TOTALS:");
  PrintNewLines(1);
  for (int i = 1; i <= CustomReportRec::kUsedColumns; ++i) {
    const int f = field[static_cast<std::size_t>(i)];
    if (f >= CustomFieldSums::kFirstField) place(i, sums.text(f, 0), true);
  }
  PrintNewLines(1);
}

}  // namespace brisko::payroll
