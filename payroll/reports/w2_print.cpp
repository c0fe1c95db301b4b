/*
 * Prints W-2 forms, two to a sheet or as four copies of one employee, on plain or preprinted
 * paper. w2Employer and w2Employee turn the records into printable text, and W2Sheets::PrintW2
 * takes one employee at a time. It starts a new page when the sheet is full, has the form itself
 * drawn on plain paper, and then sets the values through W2Fields. The place on the sheet lives in
 * sheetSlot_ and formOffset_, so calls must come in print order. Heights are counted in lines of
 * 240 twips, x positions in twips.
 */
#include "payroll/reports/w2_print.h"

#include <cmath>
#include <utility>

#include "library/print/print_measures.h"
#include "payroll/reports/form_page.h"
#include "runtime/bytes.h"
#include "runtime/number_format.h"
#include "runtime/text.h"
#include "shell/report_output.h"

namespace brisko::payroll {
namespace {

const std::string kW2YearText = std::to_string(kW2TaxYear);
constexpr int kLowerTwoUp = 7900;    // the lower form's fields, below the upper one's
// 7560 / 240 is 31.5 lines, the same as kLowerRowLines. The two have to change together, or the
// values leave their boxes in the lower row.
constexpr int kLowerFourUp = 7560;   // plain paper's lower row of copies
// 33 lines are 7920 twips, 20 more than the 7900 by which the fields move down.
constexpr double kLowerFormLines = 33;    // the lower two-up form's drawing
constexpr double kLowerRowLines = 31.5;   // the lower four-up row's drawing

// The x of each field; one set per layout.
struct Columns {
  int rightCopy;  // four up: the right-hand copy's offset
  // For the amounts x is where the decimal point stands, for texts it is the left edge. The
  // layouts below are filled by position, so a new member needs a value at the same place in all
  // three.
  int text, last, left, right, code12a, box13, box14Text, box14, state, stateId, box16, box17, box18,
      box19, box20, box17aText, box17a, box19aText, box19a;
};
constexpr Columns kTwoUp{0,    1008, 3564, 8712, 11160, 9504, 7650,  6696, 8712,  936,  1512,
                         5256, 6840, 8568, 10152, 10548, 4176, 6840, 10548, 10152};
// The first value has to equal kFourUpRight, by which the right-hand copy is drawn. `last` is 0 in
// both four-up sets, because fourUpRow prints the full name in one piece.
constexpr Columns kFourUpPlain{5832, 550,  0,    3600, 5616, 4290, 982,  1800, 3600, 550, 875,
                               3600, 5616, 1800, 3600, 4608, 2880, 5616, 4608, 3600};
constexpr Columns kFourUpPreprinted{5940, 550,  0,    3564, 5580, 4290, 950,  1800, 3564, 432, 767,
                                    3564, 5580, 1800, 3564, 4608, 2880, 5580, 4608, 3564};

// The zeros in the pattern keep leading zeros: 12345678 prints as 012-34-5678. Nine digits fit a
// double exactly.
std::string w2SsnText(std::int32_t ssn) { return formatNumber(static_cast<double>(ssn), "000-00-0000"); }

// ---- The two-up drawing ----------------------------------------------------------------

constexpr YearEndForm::Rule kTwoUpRules[] = {
    {3, 0, 4608},     {5, 0, 10800},    {7, 0, 10800},    {9, 5904, 4896},
    {11, 5904, 4896}, {13, 0, 10800},   {15, 0, 10800},   {17, 5904, 4896, 82, 5904},
    {19, 5904, 4896}, {21, 8352, 2448}, {23, 8352, 2448}, {24, 0, 10800},
    {26, 0, 0, 150, 10800}, {28, 0, 10800},
};
constexpr YearEndForm::Vertical kTwoUpVerticals[] = {
    {2304, 3, 5},   {3600, 3, 5},   {4608, 3, 5},    {2736, 15, 17},  {5904, 5, 24},
    {8352, 5, 24},  {0, 3, 28},     {3168, 24, 28},  {4896, 24, 28},  {6480, 24, 28},
    {8208, 24, 28}, {9792, 24, 28}, {10800, 5, 28},  {9072, 15.8, 17}, {9072, 17.8, 19},
    {9072, 19.8, 21}, {9072, 21.8, 23}, {576, 24.8, 26}, {576, 26.8, 28},
};
constexpr YearEndForm::Caption kTwoUpNumbers[] = {
    {3.8, 108, "a"},          {3.9, 4824, "For Official Use Only \xBB"}, {4.8, 4824, "OMB No. 1545-0008"},
    {5.8, 108, "b"},          {5.8, 6048, "1"},          {5.8, 8496, "2"},
    {7.8, 108, "c"},          {7.8, 6048, "3"},          {7.8, 8496, "4"},
    {9.8, 6048, "5"},         {9.8, 8496, "6"},          {11.8, 6048, "7"},
    {11.8, 8496, "8"},        {13.8, 108, "d"},          {13.8, 6048, "9"},
    {13.8, 8496, "10", true}, {15.8, 108, "e"},          {15.8, 6048, "11", true},
    {15.8, 8496, "12a", true}, {17.8, 6048, "13", true}, {17.8, 8496, "12b", true},
    {19.8, 6048, "14", true}, {19.8, 8496, "12c", true}, {21.8, 8496, "12d", true},
    {23.8, 108, "f"},         {24.8, 36, "15"},          {24.8, 3222, "16"},
    {24.8, 4950, "17"},       {24.8, 6534, "18"},        {24.8, 8262, "19"},
    {24.8, 9846, "20"},
};
constexpr YearEndForm::Caption kTwoUpCaptions[] = {
    {3.8, 288, "Control number"},
    {4.4, 3744, "Void"},
    {5.8, 288, "Employer identification number"},
    {5.8, 6264, "Wages, tips, other compensation"},
    {5.8, 8730, "Federal income tax withheld"},
    {7.8, 288, "Employer's name, address, and ZIP code"},
    {7.8, 6264, "Social security wages"},
    {7.8, 8730, "Social security tax withheld"},
    {9.8, 6264, "Medicare wages and tips"},
    {9.8, 8730, "Medicare tax withheld"},
    {11.8, 6264, "Social security tips"},
    {11.8, 8730, "Allocated tips"},
    {13.8, 288, "Employee's social security number"},
    {13.8, 6264, "Advance EIC payment"},
    {13.8, 8730, "Dependent care benefits"},
    {15.8, 288, "Employee's first name and initial"},
    {15.8, 2844, "Last name"},
    {15.8, 6264, "Nonqualified plans"},
    {15.8, 8730, "See instructions for box 12"},
    {19.8, 6264, "Other"},
    {23.8, 288, "Employee's address and ZIP code"},
    {24.8, 792, "Employer's state ID number"},
    {24.8, 3456, "State wages, tips, etc."},
    {24.8, 5184, "State income tax"},
    {24.8, 6768, "Local wages, tips, etc."},
    {24.8, 8496, "Local income tax"},
};
constexpr YearEndForm::Caption kTwoUpSmall[] = {
    {17.8, 6192, "Statutory"}, {17.8, 6912, "Retirement"}, {17.8, 7632, "Third-party"},
    {18.2, 6192, "employee"},  {18.2, 6912, "plan"},       {18.2, 7632, "sick pay"},
    {24.95, 288, "State"},     {24.95, 10080, "Locality name"},
};

std::string copyCaption(int copyType) {
  switch (copyType) {
    case 1: return "Copy 1  For State, City, or Local Tax Department";
    case 2: return "Copy D  For Employer Records";
    // Takes every other number, including the 0 of a blank answer and the -1 of a run that did not
    // ask.
    default: return "Copy A  For Social Security Administration - ";
  }
}

void drawTwoUpForm(int copyType, int leftTwips, double shift, bool upper) {
  // The same rule as in copyCaption: whatever is not 1 or 2 is Copy A and gets the filing notice.
  const bool copyA = copyType != 1 && copyType != 2;
  // The form starts half an inch, 720 twips, from the left, and the user's margin adjustment is
  // added to that.
  YearEndForm f(720 + leftTwips, shift);
  f.font(10);
  f.rules(kTwoUpRules);
  f.verticals(kTwoUpVerticals);
  f.font(18);
  f.text(29, 432, "W-2");
  f.font(20);
  f.text(29, 5040, kW2YearText);
  f.font(14, true);
  f.text(4.2, 2592, "22222");
  f.font(12);
  f.text(30.7, 4896, "0000/1092");
  f.font(10, true);
  f.text(28.8, 1296, "Wage and Tax");
  f.text(29.6, 1296, "Statement");
  if (upper) {
    const std::string warning = "Do Not Cut, Fold, or Staple Forms on This Page";
    f.text(33, 648, warning + " - " + warning);
  }
  f.font(7, true);
  f.captions(kTwoUpNumbers);
  const std::string caption = copyCaption(copyType);
  f.text(30.6, 0, caption);
  if (copyA) {
    // The caption's width is measured while the bold 7-point font is still set, so the sentence
    // goes on right behind it. With another font set first the two would overlap or gape.
    f.runs(30.6, f.width(caption), {{"Arial", 7, false, false, "Send this entire"}});
    f.runs(31.6, 0,
           {{"Arial", 7, false, false, "photocopies are "},
            {"Arial", 7, true, false, "not "},
            {"Arial", 7, false, false, "acceptable."}});
  }
  f.font(7);
  f.captions(kTwoUpCaptions);
  // The middle line of the notice. It is drawn after the last one because it needs the regular
  // font, while the lines at 30.6 and 31.6 bring their own fonts along.
  if (copyA) f.text(31.1, 0, "page with Form W-3 to the Social Security Administration;");
  f.font(6, true);
  f.text(30, 0, "Form");
  f.text(30, 10800, "For Privacy Act and Paperwork Reduction", Align::Right);
  f.text(30.6, 10800, "Act Notice, see separate instructions.", Align::Right);
  f.font(6);
  f.text(29, 10800, "Department of the Treasury - Internal Revenue Service", Align::Right);
  f.font(5);
  f.captions(kTwoUpSmall);
}

// ---- The four-up drawing ---------------------------------------------------------------

constexpr int kFourUpRight = 5832;

// The boxes of the upper-left copy's first figures, drawn once a sheet.
constexpr YearEndForm::Rule kFourUpOnceRules[] = {
    {3.5625, 1584, 3960}, {5.0625, 1584, 3960}, {18.5625, 1872, 3672}, {20.0625, 1872, 3672}};
constexpr YearEndForm::Vertical kFourUpOnceVerticals[] = {
    {1570, 3.5, 5.0625}, {3586, 3.5, 5.0625}, {5530, 3.5, 5.0625},
    {1858, 18.5, 20.0625}, {3730, 18.5, 20.0625}, {5530, 18.5, 20.0625}};
// Rules of one copy by quarter line.
constexpr YearEndForm::Rule kFourUpRules[] = {
    {2, 0, 5544},    {3.5, 0, 5544},   {5, 1584, 3960},  {5.75, 0, 1584},  {6.5, 1584, 3960},
    {8, 0, 5544},    {12.5, 0, 5544},  {14, 0, 5544},    {18.5, 0, 5544},  {20, 0, 5544},
    {21.5, 0, 5544}, {23, 0, 1152},    {24.5, 0, 1152},  {26, 0, 5544},    {28.25, 0, 5544},
    {30.5, 0, 5544},
};
constexpr YearEndForm::Vertical kFourUpVerticals[] = {
    {3888, 2, 3.5},    {1584, 3.5, 8},   {3600, 3.5, 8},  {1872, 18.5, 20}, {3744, 18.5, 20}, {1152, 21.5, 26},
    {396, 26, 27.3},   {1908, 26, 30.5}, {3744, 20, 30.5}, {0, 2, 30.5},    {5544, 2, 30.5},
};
constexpr YearEndForm::Caption kFourUpNumbers[] = {
    {4.3, 1620, "1"},   {4.3, 3636, "2"},    {5.8, 1620, "3"},    {5.8, 3636, "4"},   {7.2, 1620, "5"},
    {7.2, 3636, "6"},   {19.3, 36, "7"},     {19.3, 1908, "8"},   {19.3, 3780, "9"},  {20.8, 3780, "12a"},
    {22.3, 36, "13"},   {22.3, 1188, "14"},  {28.4, 36, "15"},    {28.4, 1944, "16"}, {28.4, 3816, "17"},
    {28.95, 36, "18"},  {28.95, 1944, "19"}, {28.95, 3816, "20"}, {31.3, 36, "Form W-2 Wage and Tax Statement"},
};
constexpr YearEndForm::Caption kFourUpCaptions[] = {
    {2.9, 4896, "OMB No."},
    {3.5, 4896, "1545-0008"},
    {4.3, 36, "Control number"},
    {4.3, 1764, "Wages, tips, other comp."},
    {4.3, 3780, "Federal income tax withheld"},
    {5.8, 1764, "Social security wages"},
    {5.8, 3780, "Social security tax withheld"},
    {6.45, 36, "Employer ID number"},
    {7.2, 1764, "Medicare wages and tips"},
    {7.2, 3780, "Medicare tax withheld"},
    {8.7, 36, "Employer's name, address, and ZIP code"},
    {13.2, 36, "Employee's social security number"},
    {14.7, 36, "Employee's name, address, and ZIP code"},
    {19.3, 180, "Social security tips"},
    {19.3, 2016, "Allocated tips"},
    {19.3, 3888, "Advance EIC payment"},
    {22.3, 324, "Stat. Emp."},
    {22.3, 1368, "Other"},
    {23.8, 342, "Ret. plan"},
    {25.3, 100, "3rd-party sick pay"},
    {28.4, 252, "State   Emplr's state ID #"},
    {28.4, 2160, "State wages, tips, etc."},
    {28.4, 4032, "State income tax"},
    {28.95, 252, "Local wages, tips, etc."},
    {28.95, 2160, "Local income tax"},
    {28.95, 4032, "Locality name"},
};

// Called once for each row. `row` moves the drawing down, while `pass` only chooses which copy of
// the lower row gets its label during this call.
void drawFourUpRow(int leftTwips, double top, double row, int pass) {
  YearEndForm f(434 + leftTwips, top + row);
  f.font(10);
  // Quarter line by quarter line, both copies of the row.
  for (const YearEndForm::Rule& r : kFourUpRules) {
    // Each rule is handed over as a span of one, so the left and right pieces at the same height
    // are drawn one after the other.
    for (int dx : {0, kFourUpRight}) f.rules({&r, 1}, dx);
  }
  for (int dx : {0, kFourUpRight}) f.verticals(kFourUpVerticals, dx);
  f.font(14, true);
  for (int dx : {0, kFourUpRight}) f.text(2.8, dx + 4032, kW2YearText);
  f.font(6, true);
  for (int dx : {0, kFourUpRight}) f.captions(kFourUpNumbers, dx);
  f.font(6);
  for (int dx : {0, kFourUpRight}) {
    f.captions(kFourUpCaptions, dx);
    f.text(31.3, dx + 5508, "Dept. of the Treasury - IRS", Align::Right);
  }
  // The state copy's label stands on the lower row's left copy, then on its right one.
  YearEndForm lower(434 + leftTwips, top + kLowerRowLines);
  // Measured from kLowerRowLines and not from `row`, so both calls write into the lower row: pass
  // 0 at x 36, pass 1 at 5832 + 36 = 5868.
  lower.font(7, true);
  lower.text(2.8, pass * kFourUpRight + 36, "Copy 2 To Be Filed With Employee's State,");
  lower.text(3.5, pass * kFourUpRight + 36, "City, or Local Income Tax Return");
}

// ---- Box 20 ----------------------------------------------------------------------------

bool allDigits(const std::string& s) {
  // An empty string is not a number, though the loop alone would let it through.
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// Top margin, place on the sheet and the fixed field start become one shift in lines. With
// formOffset 7900 all fields stand 7900 / 240, about 32.9 lines, lower.
W2Fields::W2Fields(int leftTwips, int topTwips, int formOffset)
    : page_(leftTwips), shift_((topTwips + formOffset + kFieldTop) / 240.0) {}

void W2Fields::font(int size, bool bold, const char* face) { page_.font(face, size, bold); }

// Lines count from 1 here, hence the 1 taken off before the shift.
void W2Fields::text(double line, int x, const std::string& t) { page_.text(line - 1 + shift_, x, t); }

void W2Fields::amount(double line, int x, Currency a) {
  // Aligned at the decimal point, so amounts of different length stand in line under one x.
  page_.text(line - 1 + shift_, x, formatNumber(a, "0.00"), Align::Decimal);
}

// 1440 twips make an inch, so 0.25 gives 360. Negative inches work too and move the form up or to
// the left.
int w2Twips(double inches) { return static_cast<int>(std::nearbyint(inches * 1440)); }

W2Employer w2Employer(const PayrollCfgRec& cfg) {
  W2Employer e;
  // The order matters: both layouts print lines[0] to lines[3] from top to bottom, and fourUpRow
  // closes the gap when lines[1], the trade name, is blank.
  e.lines = {upperText(fixedText(cfg.EmployerName, 32)), upperText(fixedText(cfg.TradeName, 32)),
             upperText(fixedText(cfg.EmployerAddress, 32)), upperText(fixedText(cfg.EmployerCityStateZip, 32))};
  e.federalId = fixedText(cfg.FederalId, 15);
  e.stateId = fixedText(cfg.StateId, 15);
  return e;
}

W2Employee w2Employee(PayrollEmpRec& e, const NameParser& parse) {
  W2Employee w;
  // The employee key is what the form prints as the social security number.
  w.ssn = e.EmployeeKey;
  const EmpNameParts p = SplitEmpName(e, parse);
  w.firstAndInitial = upperText(p.first + " " + p.middle);
  w.last = upperText(p.last);
  w.fullName = upperText(FormatEmpName(e, false, parse));
  w.street = upperText(fixedText(e.EmpAddress, 32));
  w.cityLine = upperText(fixedText(e.EmpCityStateZip, 32));
  w.state = fixedText(e.StateTable, 2);
  // Kept because w2Locality looks for a county code behind a '#' in it.
  w.memo = fixedText(e.EmpMemo, 40);
  return w;
}

W2Employee w2TestEmployee() {
  W2Employee w;
  w.test = true;
  w.ssn = 999999999;
  // Ten F, " M ", thirty L, cut to the 32-character name field.
  w.firstAndInitial = "FFFFFFFFFF M";
  // 12 characters, a space and 19 more make the 32, so the test form shows how much room the
  // longest name takes.
  w.last = std::string(19, 'L');
  w.fullName = w.firstAndInitial + " " + w.last;
  w.state = "XX";
  return w;
}

W2Amounts w2TestAmounts() {
  W2Amounts a;
  a.fill(Currency::fromCents(999999999));
  // Negative because this box is printed with its sign turned, so the test form shows a positive
  // 9,999,999.99 like the other boxes.
  a[kW2AdvEic] = Currency::fromCents(-999999999);
  return a;
}

std::string w2Locality(const W2Employee& e, const W2Boxes& boxes) {
  const std::size_t hash = e.memo.find('#');
  // Needs at least one character behind the '#'; without it the box heading is used, as for the
  // other states.
  if (e.state == "IN" && hash != std::string::npos && hash + 1 < e.memo.size()) {
    std::string code(1, e.memo[hash + 1]);
    for (std::size_t i = hash + 2; i < e.memo.size() && i < 39; ++i) {
      const char c = e.memo[i];
      // Reads on only while everything so far is digits: "#49 X" gives "C-49". The first character
      // is taken whatever it is, so "#A1" gives "C-A".
      if (static_cast<unsigned char>(c) <= '!' || !allDigits(code + c)) break;
      code += c;
    }
    return "C-" + code;
  }
  return boxes.box[5];
}

void PW2A(int copyType, int leftTwips, int topTwips) {
  // Twips to lines, the unit in which the drawing is shifted.
  const double top = topTwips / 240.0;
  drawTwoUpForm(copyType, leftTwips, top, true);
  // Both forms of a sheet show the same copy. The last argument keeps the warning off the lower
  // one.
  drawTwoUpForm(copyType, leftTwips, top + kLowerFormLines, false);
}

void PW24(int leftTwips, int topTwips) {
  const double top = topTwips / 240.0;
  YearEndForm f(434 + leftTwips, top);
  f.font(10);
  f.rules(kFourUpOnceRules);
  f.verticals(kFourUpOnceVerticals);
  // Two calls make the four copies. Pass 0 also labels the lower left copy and pass 1 the lower
  // right one, so leaving out either call would lose a label as well as a row.
  drawFourUpRow(leftTwips, top, 0, 0);
  drawFourUpRow(leftTwips, top, kLowerRowLines, 1);
  f.font(7, true);
  f.text(2.8, 36, "Copy B To Be Filed With Employee's");
  // 5868 is the right-hand copy's offset of 5832 plus the 36 used on the left.
  f.text(2.8, 5868, "Copy C For EMPLOYEE'S RECORDS");
  f.text(3.5, 36, "Federal Tax Return");
  f.text(3.5, 5868, "See Separate Notice to Employee");
  f.font(6);
  f.text(31.8, 5868, "This information is being furnished to the IRS. If you are required to file a tax return, a negligence");
  f.text(32.3, 36, "This information is being furnished to the Internal Revenue Service");
  f.text(32.3, 5868, "penalty or other sanction may be imposed on you if this income is taxable and you fail to report it.");
}

W2Sheets::W2Sheets(const W2Style& style, W2Employer employer, W2FormConfig config)
    : style_(style),
      employer_(std::move(employer)),
      config_(std::move(config)),
      leftTwips_(w2Twips(style.leftInches)),
      topTwips_(w2Twips(style.topInches)) {}

void W2Sheets::drawSheet(int copyType) {
  // Preprinted paper already carries the form, so only the values are printed on it.
  if (!style_.plainPaper) return;
  if (style_.fourUp) {
    PW24(leftTwips_, topTwips_);
  } else {
    PW2A(copyType, leftTwips_, topTwips_);
  }
}

// sheetSlot_ is 0 before the first form, 1 after the upper form and 2 when the sheet is full. Two
// up, the third form finds 2, starts a page, draws it and leaves 1. The page is changed only when
// another form arrives, so no blank sheet follows the last one.
void W2Sheets::PrintW2(const W2Employee& e, const W2Amounts& a, int controlNumber, int copyType) {
  // copyType only matters when a sheet is drawn. The lower form of a two-up sheet therefore shows
  // the copy chosen for the upper one.
  if (sheetSlot_ == 0) drawSheet(copyType);
  if (sheetSlot_ == 2) {
    shell::PrintNewPage();
    drawSheet(copyType);
    sheetSlot_ = 1;
  } else {
    ++sheetSlot_;
  }
  // The extra gap applies to preprinted paper only, since the drawn form has a fixed distance.
  // With 0.1 inch the lower form starts at 7900 + 144 = 8044 twips.
  const double inBetween = style_.plainPaper ? 0 : style_.inBetweenInches * 1440;
  const int lower = static_cast<int>(std::nearbyint(kLowerTwoUp + inBetween));
  if (!style_.fourUp) {
    twoUp(e, a, controlNumber);
    // Set for the next call: 0 and `lower` take turns, in step with sheetSlot_, so the form after
    // a page change is an upper one again.
    formOffset_ = formOffset_ != 0 ? 0 : lower;
    return;
  }
  // One employee fills the whole sheet: the same row is printed at the top and again below it, and
  // each row holds two copies.
  formOffset_ = 0;
  fourUpRow(e, a, controlNumber);
  formOffset_ = style_.plainPaper ? kLowerFourUp : lower;
  fourUpRow(e, a, controlNumber);
  // Marks the sheet as full, so the next employee starts a new page.
  sheetSlot_ = 2;
}

void W2Sheets::twoUp(const W2Employee& e, const W2Amounts& a, int controlNumber) {
  const Columns& c = kTwoUp;
  const W2Boxes& boxes = config_.boxes;
  // A test form fills all the boxes, including those the configuration leaves unused, to show
  // where each one prints.
  auto used = [&](int n) { return e.test || w2BoxUsed(boxes, n); };
  W2Fields f(leftTwips_, topTwips_, formOffset_);
  f.font(12);
  f.text(4, c.text, e.test ? "TEST W-2" : std::to_string(controlNumber));
  f.text(6, c.text, employer_.federalId);
  // Box 1 is printed even at zero, while the amounts after it are left blank unless they are
  // positive.
  f.amount(6, c.left, a[kW2Wages]);
  if (a[kW2FedWh] > Currency()) f.amount(6, c.right, a[kW2FedWh]);
  f.text(8, c.text, employer_.lines[0]);
  if (a[kW2SsWages] > Currency()) f.amount(8, c.left, a[kW2SsWages]);
  if (a[kW2SsTax] > Currency()) f.amount(8, c.right, a[kW2SsTax]);
  f.text(9, c.text, employer_.lines[1]);
  f.text(10, c.text, employer_.lines[2]);
  if (a[kW2MedWages] > Currency()) f.amount(10, c.left, a[kW2MedWages]);
  if (a[kW2MedTax] > Currency()) f.amount(10, c.right, a[kW2MedTax]);
  f.text(11, c.text, employer_.lines[3]);
  if (a[kW2SsTips] > Currency()) f.amount(12, c.left, a[kW2SsTips]);
  // Left out unless the run was started with allocated tips, so amounts entered earlier do not
  // slip onto the form.
  if ((style_.allocTips || e.test) && !a[kW2AllocTips].isZero()) f.amount(12, c.right, a[kW2AllocTips]);
  // Only on the upper form and only on plain paper, where the drawing follows the margins that are
  // to be adjusted.
  if (e.test && style_.plainPaper && formOffset_ == 0) {
    // Where the margins should put the form's edges, with arrows at them.
    f.font(12, true, "Symbol");
    f.text(2, 720, "\xAF");
    f.text(17.8, 720, "\xAC");
    f.font(12, true);
    f.text(2, 936, "THIS LINE SHOULD BE EXACTLY \xBD INCH FROM THE TOP EDGE OF THE PAPER");
    f.text(18, 1008, "THIS LINE SHOULD BE EXACTLY \xBD INCH");
    f.text(19, 1008, "FROM THE LEFT EDGE OF THE PAPER");
    f.font(8);
    f.text(20.2, 1008, "To adjust the margins, enter the adjustments");
    f.text(21, 1008, "in the 'Adjust Margin' boxes on the W-2 screen");
    // Back to the size of the remaining fields, since the hints above ended in 8 point.
    f.font(12);
  }
  f.text(14, c.text, w2SsnText(e.ssn));
  // The year's total holds the advance payment with the opposite sign, so it is turned for the
  // form.
  if (!a[kW2AdvEic].isZero()) f.amount(14, c.left, -a[kW2AdvEic]);
  f.text(16, c.text, e.firstAndInitial);
  f.text(16, c.last, e.last);
  // The code goes with the amount: without a positive amount neither is printed.
  if (a[kW2Box12a] > Currency()) {
    f.text(16, c.code12a, config_.code12a);
    f.amount(16, c.right, a[kW2Box12a]);
  }
  f.text(18.25, c.text, e.street);
  if (a[kW2Box12a] > Currency() && w2RetirementCode(config_.code12a)) f.text(18.25, c.box13, "X");
  f.text(19.25, c.text, e.cityLine);
  f.font(8);
  for (int k = 0; k < 3; ++k) {
    if (!used(k) || a[static_cast<std::size_t>(kW2Box14a + k)].isZero()) continue;
    f.text(20 + k, c.box14Text, boxes.box[static_cast<std::size_t>(k)]);
    f.amount(20 + k, c.box14, a[static_cast<std::size_t>(kW2Box14a + k)]);
  }
  f.font(10);
  f.text(25, c.state, e.test ? "XX" : e.state);
  f.text(25, c.stateId, employer_.stateId);
  if (a[kW2StateWages] > Currency()) f.amount(25, c.box16, a[kW2StateWages]);
  if (a[kW2StateTax] > Currency()) f.amount(25, c.box17, a[kW2StateTax]);
  if (used(5)) {
    if (a[kW2LocalWages] > Currency()) f.amount(25, c.box18, a[kW2LocalWages]);
    if (a[kW2LocalTax] > Currency()) f.amount(25, c.box19, a[kW2LocalTax]);
    const std::string locality = w2Locality(e, boxes);
    // The box's own heading is set small to fit the narrow box; a county code is not.
    const bool heading = locality == boxes.box[5];
    if (heading) f.font(8);
    f.text(25, c.box20, locality);
    if (heading) f.font(10);
  }
  // The New Jersey number takes the second state line, below the employer's own state. A number of
  // blanks counts as none.
  if (!trimText(config_.njRegNumber).empty()) {
    f.text(27, c.state, "NJ");
    f.text(27, c.stateId, config_.njRegNumber);
  }
  if (used(3)) {
    // The heading is printed even when the amount is zero. The amount has the x of box 17, so it
    // stands right under the state tax.
    f.text(27, c.box17aText, boxes.box[3]);
    if (a[kW2Box17a] > Currency()) f.amount(27, c.box17a, a[kW2Box17a]);
  }
  if (used(4)) {
    f.font(8);
    f.text(27, c.box19aText, boxes.box[4]);
    f.font(10);
    if (a[kW2Box19a] > Currency()) f.amount(27, c.box19a, a[kW2Box19a]);
  }
}

void W2Sheets::fourUpRow(const W2Employee& e, const W2Amounts& a, int controlNumber) {
  const Columns& c = style_.plainPaper ? kFourUpPlain : kFourUpPreprinted;
  const W2Boxes& boxes = config_.boxes;
  auto used = [&](int n) { return e.test || w2BoxUsed(boxes, n); };
  // Uses the formOffset_ that PrintW2 has just set, so the same code serves the upper and the
  // lower row.
  W2Fields f(leftTwips_, topTwips_, formOffset_);
  f.font(8);
  // Every field stands on the left copy and again on the right one.
  auto text = [&](double line, int x, const std::string& t) {
    f.text(line, x, t);
    f.text(line, x + c.rightCopy, t);
  };
  auto amount = [&](double line, int x, Currency v) {
    f.amount(line, x, v);
    f.amount(line, x + c.rightCopy, v);
  };
  text(4.5, c.text, e.test ? "TEST Four Up" : std::to_string(controlNumber));
  amount(4.5, c.left, a[kW2Wages]);
  if (a[kW2FedWh] > Currency()) amount(4.5, c.right, a[kW2FedWh]);
  if (a[kW2SsWages] > Currency()) amount(6, c.left, a[kW2SsWages]);
  if (a[kW2SsTax] > Currency()) amount(6, c.right, a[kW2SsTax]);
  text(7.5, c.text, employer_.federalId);
  if (a[kW2MedWages] > Currency()) amount(7.5, c.left, a[kW2MedWages]);
  if (a[kW2MedTax] > Currency()) amount(7.5, c.right, a[kW2MedTax]);
  text(9.3, c.text, employer_.lines[0]);
  // Without a trade name the address moves up: street and city are then on 10 and 10.7, otherwise
  // on 10.7 and 11.4.
  double line = 10;
  if (!trimText(employer_.lines[1]).empty()) {
    text(line, c.text, employer_.lines[1]);
    line += 0.7;
  }
  text(line, c.text, employer_.lines[2]);
  text(line + 0.7, c.text, employer_.lines[3]);
  // The four-up test form leaves number, name and address out; the two-up one prints sample values
  // there.
  if (!e.test) {
    text(13.5, c.text, w2SsnText(e.ssn));
    text(15.7, c.text, e.fullName);
    text(16.4, c.text, e.street);
    text(17.1, c.text, e.cityLine);
  }
  // Box 7 exists in this place only on the four-up form, so its x is written here and is the same
  // for both kinds of paper.
  if (a[kW2SsTips] > Currency()) amount(19.5, 1800, a[kW2SsTips]);
  if ((style_.allocTips || e.test) && !a[kW2AllocTips].isZero()) amount(19.5, c.left, a[kW2AllocTips]);
  if (!a[kW2AdvEic].isZero()) amount(19.5, c.right, -a[kW2AdvEic]);
  if (a[kW2Box12a] > Currency()) {
    text(21, c.code12a, config_.code12a);
    amount(21, c.right, a[kW2Box12a]);
  }
  if (a[kW2Box12a] > Currency() && w2RetirementCode(config_.code12a)) text(24, c.box13, "X");
  for (int k = 0; k < 3; ++k) {
    if (!used(k) || a[static_cast<std::size_t>(kW2Box14a + k)].isZero()) continue;
    // The three lines are 24, 24.65 and 25.3, closer together than the whole lines of the two-up
    // form.
    text(24 + 0.65 * k, c.box14Text, boxes.box[static_cast<std::size_t>(k)]);
    amount(24 + 0.65 * k, c.box14, a[static_cast<std::size_t>(kW2Box14a + k)]);
  }
  text(26.45, c.state, e.test ? "XX" : e.state);
  text(26.45, c.stateId, employer_.stateId);
  if (a[kW2StateWages] > Currency()) amount(26.45, c.box16, a[kW2StateWages]);
  if (a[kW2StateTax] > Currency()) amount(26.45, c.box17, a[kW2StateTax]);
  if (!trimText(config_.njRegNumber).empty()) {
    text(27.1, c.state, "NJ");
    text(27.1, c.stateId, config_.njRegNumber);
  }
  if (used(3)) {
    text(27.1, c.box17aText, boxes.box[3]);
    if (a[kW2Box17a] > Currency()) amount(27.1, c.box17a, a[kW2Box17a]);
  }
  if (used(5)) {
    if (a[kW2LocalWages] > Currency()) amount(29.25, c.box18, a[kW2LocalWages]);
    if (a[kW2LocalTax] > Currency()) amount(29.25, c.box19, a[kW2LocalTax]);
    // No change of font is needed as in twoUp, because the whole row is set in 8 point.
    text(29.25, c.box20, w2Locality(e, boxes));
  }
  if (used(4)) {
    // Box 19a stands on the line under the local tax, in the same column, as box 17a does under
    // the state tax.
    text(29.9, c.box19aText, boxes.box[4]);
    if (a[kW2Box19a] > Currency()) amount(29.9, c.box19a, a[kW2Box19a]);
  }
}

}  // namespace brisko::payroll
