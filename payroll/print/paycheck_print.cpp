/*
 * Prints one paycheck: the stub, a second stub where the check style has one, and then the check
 * body. Positions come from the layout worked out for the check type and top margin, while stub
 * rows advance line by line from the stub's start. The stubs use the font already in force and the
 * body switches to the forms font, so the stubs must come first. A direct deposit gets a void
 * marking in place of the written amount.
 */
#include "payroll/print/paycheck_print.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "library/checks/amount_words.h"
#include "library/checks/check_layout.h"
#include "library/print/print_job.h"
#include "library/print/print_layout.h"
#include "library/print/print_measures.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/paycheck_file.h"
#include "payroll/entry/payroll_types.h"
#include "runtime/date_format.h"
#include "runtime/number_format.h"
#include "shell/report_output.h"
#include "shell/shell_globals.h"

namespace brisko::payroll {
namespace {

// Stub columns.
constexpr std::int32_t kLabelX = 240, kValueX = 3000, kLabel2X = 4000, kValue2X = 6144;
constexpr std::int32_t kTitleX = 7344, kCurrentX = 9360, kYearX = 10800, kMemoX = 5460;
// Check body.
constexpr std::int32_t kBodyX = 1368, kWordsRightX = 10296, kStyle12NameX = 1512;
// One heading line, eleven rows, a blank line and the memo line make up a stub.
constexpr int kLinesForSecondStub = 14;

Currency amountOf(float value) { return Decimal::fromFloat(value).toCurrency(); }

// Stub labels stand at their x on the paper as the form's columns are printed.
void label(std::int32_t x, std::string text) { PRNPRINTTEXT(x, 0, text, 0, 0, 0); }
// Values that are not amounts stand aligned like amounts.
void value(std::int32_t x, const std::string& text) { shell::PrintRight(x, text); }

// A value of the second column: aligned like amounts, unless that would run it into its label
// (a long date does in a narrow font); it then starts a blank after the label. Labels stand
// inside the printer's margin, values on the paper's edge, as PrintRight places them.
void valueAfterLabel(const std::string& labelText, std::int32_t x, const std::string& text) {
  std::string t = text, zeros = "00", blank = " ", l = labelText;
  const bool onPaperEdge = shell::shellGlobals().ProgramId > 0;
  // Labels are placed inside the printer's margin. When values are measured from the paper's edge,
  // the margin has to be added before the two can be compared.
  const std::int32_t labelEnd = kLabel2X + (onPaperEdge ? PRNGETTWPXOFFSET() : 0) + PRNTWPTEXTWIDTH(l);
  const std::int32_t earliest = labelEnd + PRNTWPTEXTWIDTH(blank);
  // Amounts end two digits to the right of x, and so does this text. With x = 6144, digits 180
  // wide and text 500 wide it starts at 5824, which is fine if the label and its blank end at
  // 5710. Text 700 wide would start at 5624 and is moved to 5710 instead.
  if (x + PRNTWPTEXTWIDTH(zeros) - PRNTWPTEXTWIDTH(t) >= earliest) {
    value(x, text);
    return;
  }
  PRNPRINTTEXT(earliest, 0, t, 0, 0, onPaperEdge ? 1 : 0);
}
// The check body is placed on the paper, corrected for the printer's margin.
void body(std::int32_t x, std::int32_t y, std::string text, std::int32_t align) {
  PRNPRINTTEXT(x, y, text, 1, align, 1);
}

// Anything but the three listed codes, a blank included, prints as "Single".
std::string statusName(const std::string& w4) {
  if (w4 == "M") return "Married";
  if (w4 == "H") return "Hd. Household";
  if (w4 == "2") return "Two Income";
  return "Single";
}

// An employee's own deduction: an amount per check, or (negative) a percentage of gross.
void employeeDeduction(const std::string& caption, float amount) {
  // A deduction without a caption or with a zero amount leaves its part of the row empty.
  if (caption.empty() || amount == 0) return;
  label(kLabelX, caption);
  if (amount > 0) {
    shell::PrintAmount(kValueX, amountOf(amount));
    return;
  }
  std::string percent = "%";
  // The sign marks a percentage and is removed for printing: -5 becomes "5.00%".
  std::string text = formatNumber(Decimal::fromFloat(-amount).toDouble(), "0.00") + "%";
  // The anchor moves right by the width of the percent sign, which makes room for the sign behind
  // the digits.
  PRNPRINTTEXT(kValueX + PRNTWPTEXTWIDTH(percent), 0, text, 0, 3, 0);
}

// Walks eleven rows, and the row number does double duty as the index into the check's amounts and
// the year's totals. Row 0 is therefore gross pay and row 10 net pay, and the left and middle
// columns are fitted around that order. Changing the order of the rows means changing the order of
// the amounts too. It leaves the print position on the memo line.
void printStub(const PayrollPrcRec& check, const PaycheckPayee& payee, const PaycheckForm& form) {
  const PayrollCfgRec& cfg = form.cfg;
  const PayrollEmpRec& emp = payee.emp;
  const std::string& dateFmt = shell::shellGlobals().DateFmt;
  label(kLabelX, payee.stubName);
  value(kCurrentX, "CURRENT");
  value(kYearX, "YEAR");
  PRNINCRLINES(1);
  for (int row = 0; row <= 10; ++row) {
    switch (row) {
      case 0: {
        char last4[8];
        // Shows just the last four digits, with leading zeros kept: a key ending in 0078 prints
        // "XXX-XX-0078". The remainder can be negative, so its sign is dropped.
        std::snprintf(last4, sizeof last4, "%04d", static_cast<int>(std::abs(emp.EmployeeKey % 10000)));
        label(kLabelX, "SS Number");
        value(kValueX, std::string("XXX-XX-") + last4);
        label(kLabel2X, "Check Number");
        // Goes through the label check because a long check number could run into its label, as a
        // long date could.
        valueAfterLabel("Check Number", kValue2X, rtrimText(check.CheckNumber));
        label(kTitleX, "Gross Pay");
        break;
      }
      case 1:
        label(kLabelX, "Status");
        value(kValueX, statusName(rtrimText(emp.W4Status)));
        label(kLabel2X, cfg.OvertimeAsExcess ? "Total Hrs." : "Regular Hrs.");
        value(kValue2X, formatSingle(check.Hours, "0.00"));
        break;
      case 2:
        label(kLabelX, "Federal Allowances");
        value(kValueX, std::to_string(emp.FedAllowances));
        label(kLabel2X, "OT Hrs.");
        value(kValue2X, formatSingle(check.OvertimeHours, "0.00"));
        break;
      case 3:
        label(kLabelX, "State Allowances");
        value(kValueX, std::to_string(emp.StateAllowances));
        label(kLabel2X, "Regular Pay");
        shell::PrintAmount(kValue2X, amountOf(check.RegularPay));
        break;
      case 4:
        label(kLabelX, emp.flag(11) ? "Salary" : "Pay Rate");
        value(kValueX, formatSingle(emp.PayRate, "0.00###"));
        label(kLabel2X, "OT Pay");
        shell::PrintAmount(kValue2X, amountOf(check.OvertimePay));
        break;
      case 5:
        label(kLabelX, "Additional FWH");
        shell::PrintAmount(kValueX, Currency::fromUnits(emp.AdditionalFwh));
        break;
      case 6:
        label(kLabelX, "Additional SWH");
        shell::PrintAmount(kValueX, Currency::fromUnits(emp.AdditionalSwh));
        break;
      case 7:
        employeeDeduction(form.captions.RetirementCaption, emp.Retirement);
        break;
      case 8:
        employeeDeduction(form.captions.FixedDed1Caption, emp.FixedDed1);
        break;
      case 9:
        employeeDeduction(form.captions.FixedDed2Caption, emp.FixedDed2);
        break;
      case 10:
        label(kLabelX, "Pay Period");
        value(kValueX, payPeriodName(check.CheckPayPeriods));
        // An offset of 400 means that no period ending is printed.
        if (cfg.PeriodEndingOffset != 400) {
          label(kLabel2X, "Period Ending");
          // PeriodEndingDays is a number of days added to the check date, not a date of its own.
          valueAfterLabel("Period Ending", kValue2X, formatDate(check.CheckDate + check.PeriodEndingDays, dateFmt));
        }
        label(kTitleX, "Net Pay");
        break;
    }
    // Rows 5 to 7 have a free middle column and take other incomes 0 to 2.
    if (row >= 5 && row <= 7) {
      const int income = row - 5;
      const int type = cfg.OtherIncomeType[static_cast<std::size_t>(income)];
      // The type is an index into the name table. Type 0 or a value past the table's end leaves
      // the place blank and prevents a read outside the table.
      if (type >= 1 && type < static_cast<int>(IncomeTypeNames.size())) {
        label(kLabel2X, std::string(IncomeTypeNames[static_cast<std::size_t>(type)]));
        shell::PrintAmount(kValue2X, amountOf(check.OtherIncome[static_cast<std::size_t>(income)]));
      }
    }
    if (row >= 1 && row <= 3) label(kTitleX, std::string(AmountColumnTitles[static_cast<std::size_t>(row)]));
    // Rows 4 to 9 belong to deduction slots 0 to 5, whose headings come from the configuration. A
    // slot with a type below 1 gets no heading.
    if (row >= 4 && row <= 9) {
      const auto slot = static_cast<std::size_t>(row - 4);
      if (cfg.DedSlotType[slot] >= 1) label(kTitleX, rtrimText(cfg.DedSlotHeading[slot]));
    }
    // Both amounts are sent to print for each row, including rows whose title was left out above.
    shell::PrintAmount(kCurrentX, check.Amounts[static_cast<std::size_t>(row)]);
    shell::PrintAmount(kYearX, payee.ytd[static_cast<std::size_t>(row)]);
    PRNINCRLINES(1);
  }
  PRNINCRLINES(1);
  label(kLabelX, formatDate(check.CheckDate, dateFmt) + "  " + rtrimText(form.stubMemo));
  if (cfg.NoMemoLine == 0) label(kMemoX, rtrimText(emp.EmpMemo));
}

}  // namespace

// SETCHECKLOC hands its results back through the layout's fields; the last two arguments are the
// inputs.
CheckLayout checkLayoutFor(std::int16_t topMarginHalfLines, std::int16_t checkType) {
  CheckLayout l;
  SETCHECKLOC(l.wordsY, l.stubY, l.amountX, l.dateX, l.checkNoX, l.payeeY, l.smallPaper, l.dateLineY,
              topMarginHalfLines, checkType);
  return l;
}

std::string payPeriodName(int periods) {
  switch (periods) {
    case 1: return "Annual";
    case 4: return "Quarterly";
    case 12: return "Monthly";
    case 24: return "Semi-monthly";
    case 26: return "Biweekly";
    case 52: return "Weekly";
    // Counts of 53 and more are daily pay. Other counts without a case of their own, such as 13 or
    // 0, give "UNKNOWN".
    default: return periods >= 53 ? "Daily" : "UNKNOWN";
  }
}

void PrintPaycheck(const PayrollPrcRec& check, const PaycheckPayee& payee, const PaycheckForm& form,
                   const CheckLayout& layout) {
  const PayrollCfgRec& cfg = form.cfg;
  const int style = cfg.CheckType;
  const std::string& dateFmt = shell::shellGlobals().DateFmt;

  PRNSETYPOS(layout.stubY);
  printStub(check, payee, form);
  // A distance of zero means that this check style has a single stub.
  if (std::int32_t distance = secondStubDistance(style)) {
    std::int32_t y = layout.stubY + distance;
    PRNSETYPOS(y);
    // Raises the second stub by 120 twips at a time until a whole stub fits. A short page gets at
    // least one move even with a top margin of zero; otherwise the margin is the limit, so 3 half
    // lines allow 3 moves.
    for (int moves = 0; PRNLINESLEFT() < kLinesForSecondStub && (moves == 0 || moves < cfg.TopMarginHalfLines);
         ++moves) {
      y -= 120;
      PRNSETYPOS(y);
    }
    printStub(check, payee, form);
  }

  std::string face = cfg.FormsFontName;
  PRNCHANGEFONT(face, cfg.FormsFontSize + 2, 0, cfg.FormsBold, cfg.FormsItalic, 0, 0, 0);
  // Follows the font change so that the address lines below are spaced for the new font.
  PRNRESETLINEHEIGHT();
  const Currency net = check.Amounts[kNetPay];
  const std::string date = formatDate(check.CheckDate, dateFmt);
  // A direct deposit is not a payable check: no amount, words or date are printed in the body, but
  // the name and address still are.
  if (isDirectDepositMark(check.CheckNumber)) {
    body(kBodyX, layout.dateLineY, "DIRECT DEPOSIT STUB", 0);
    body(layout.amountX, layout.dateLineY, "**VOID**", 1);
  } else {
    const std::string words = BKSALPHA(net, static_cast<std::int16_t>(style), localeDollarsFlag());
    if (style == 11 || style == 12) {
      // Ten asterisks fill the space in front of the words for styles 11 and 12.
      body(kWordsRightX, layout.wordsY, std::string(10, '*') + " " + words, 1);
      if (style == 11) {
        body(layout.dateX, layout.dateLineY, date, 0);
      } else {
        // Style 12 puts the date 720 twips, half an inch, above the line that holds the name and
        // the amount.
        body(layout.amountX, layout.dateLineY - 720, date, 0);
        body(kStyle12NameX, layout.dateLineY, payee.payeeName, 0);
      }
      body(layout.amountX, layout.dateLineY, "**" + formatNumber(net, "###,###,##0.00"), 0);
    } else {
      body(kBodyX, layout.wordsY, words, 0);
      // These three styles have the check number printed in the body; the others leave it out.
      if (style == 1 || style == 5 || style == 10) body(layout.checkNoX, layout.dateLineY, rtrimText(check.CheckNumber), 0);
      body(layout.dateX, layout.dateLineY, date, 0);
      // Styles above 12 pass a different alignment for the amount, so the same amountX has another
      // meaning for them.
      body(layout.amountX, layout.dateLineY, localeCurrencyText(net), style > 12 ? 0 : 1);
    }
  }
  // Also sets the line from which the address and the city are counted, since those two follow by
  // line steps and not by positions of their own.
  body(kBodyX, layout.payeeY, payee.payeeName, 0);
  PRNINCRLINES(1);
  std::string address = rtrimText(payee.emp.EmpAddress);
  PRNPRINTTEXT(kBodyX, 0, address, 0, 0, 1);
  PRNINCRLINES(1);
  std::string city = rtrimText(payee.emp.EmpCityStateZip);
  PRNPRINTTEXT(kBodyX, 0, city, 0, 0, 1);
}

}  // namespace brisko::payroll
