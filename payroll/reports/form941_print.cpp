/*
 * Draws the two pages of the 941 and its Schedule B, each by one public function that lays down
 * rules, then captions, then the figures in Courier New on top. The three share a left margin and
 * some helpers for the quarter box and the EIN, but each page has its own coordinates, so a box,
 * its caption and its figure must be moved together. Amounts come in ready from the figures code;
 * this code adds up just the month and quarter totals it prints, and takes the employee count and
 * deposits from the tax form record.
 */
#include "payroll/reports/form941_print.h"

#include <array>

#include "payroll/reports/form_page.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

constexpr int kForm941Left = 720;  // x 0 of the return, from the paper's edge
// Stands at the foot of both pages of the return. It is fixed text, while the year in the title
// follows the figures.
constexpr const char* kRevision = "Form  941  (Rev. 1-2005)";
constexpr const char* kQuarterNames[] = {"1: January, February, March", "2: April, May, June",
                                         "3: July, August, September", "4: October, November, December"};

// A numbered line of the return: its number (at 216 right-aligned, or a sub-line's at 360),
// caption, note, dots up to the amount column and the number again beside that column.
struct NumberedLine {
  double line;
  // Its second character decides the layout: a letter, as in "5a", makes it a sub-line, while "10"
  // counts as a main line.
  const char* no;
  const char* caption;
  // Use "" for no note and not a null pointer, since numbered() reads its first character.
  const char* note;
  // 0 leaves the dots out, and dotsTo is then not used.
  int dots;
  // Where the dots stop: 7632 before the amount boxes at 8136, 5904 before those at 6048.
  int dotsTo;
  bool numberAgain;
};

// Draws one row of kPage1Lines from left to right, carrying in `end` the x reached so far so that
// the dots can start after the text, whether or not a note follows the caption.
void numbered(FormPage& p, const NumberedLine& l) {
  p.font("Arial", 8, true);
  // The tests run in order, so a number of one character stops at the terminator and nothing
  // beyond it is read.
  const bool sub = l.no[0] != '\0' && l.no[1] != '\0' && (l.no[1] < '0' || l.no[1] > '9');
  if (sub) {
    p.text(l.line, 360, l.no);
  } else {
    p.text(l.line, 216, l.no, Align::Right);
  }
  const int x = sub ? 648 : 324;
  // Measured in the bold Arial 8 set above; when there is a note, captionNote gives the end of
  // caption and note together and replaces this value.
  int end = x + p.width(l.caption);
  if (l.note[0] != '\0') {
    end = p.captionNote(l.line, x, l.caption, "Arial", 8, false, l.note);
  } else {
    p.text(l.line, x, l.caption);
  }
  if (l.dots > 0) p.dots(l.line, l.dots, l.dotsTo, 288, end);
  if (l.numberAgain) p.text(l.line, 8064, l.no, Align::Right);
}

constexpr NumberedLine kPage1Lines[] = {
    {21.35, "2", "Wages, tips, and other compensation", "", 16, 7632, true},
    {23.1, "3", "Total income tax withheld from wages, tips, and other compensation", "", 8, 7632, true},
    {24.3, "4", "If no wages, tips, and other compensation are subject to social security or Medicare tax", "", 2, 7632,
     false},
    {25.5, "5", "Taxable social security and Medicare wages and tips:", "", 0, 0, false},
    {28.1, "5a", "Taxable social security wages", "", 0, 0, false},
    {29.85, "5b", "Taxable social security tips", "", 0, 0, false},
    {31.6, "5c", "Taxable Medicare wages & tips", "", 0, 0, false},
    {33.4, "5d", "Total social security and Medicare taxes", "(Column 2, lines 5a + 5b + 5c = 5d)", 5, 7632, true},
    {35.1, "6", "Total taxes before adjustments", "(lines 3 + 5d = 6)", 13, 7632, true},
    {36.3, "7", "Tax adjustments", "(If your answer is a negative number, write it in brackets.):", 0, 0, false},
    {37.75, "7a", "Current quarter's fractions of cents", "", 9, 5904, false},
    {39.5, "7b", "Current quarter's sick pay", "", 12, 5904, false},
    {41.25, "7c", "Current quarter's adjustments for tips and group-term life insurance", "", 1, 5904, false},
    {43, "7d", "Current year's income tax withholding", "(Attach Form 941c)", 4, 5904, false},
    {44.75, "7e", "Prior quarter's social security and Medicare taxes", "(Attach Form 941c)", 1, 5904, false},
    {46.5, "7f", "Special additions to federal income tax", "(reserved use)", 5, 5904, false},
    {48.25, "7g", "Special additions to social security and Medicare", "(reserved use)", 4, 5904, false},
    {50, "7h", "Total adjustments", "(Combine all amounts: lines 7a through 7g.)", 9, 7632, true},
    {51.7, "8", "Total taxes after adjustments", "(Combine lines 6 and 7h.)", 12, 7632, true},
    {53.4, "9", "Advance earned income credit (EIC) payments made to employees", "", 8, 7632, true},
    {55.1, "10", "Total taxes after adjustment for advance EIC", "(lines 8 - 9 = 10)", 10, 7632, true},
    {56.8, "11", "Total deposits for this quarter, including overpayment applied from a prior quarter", "", 4, 7632, true},
    {58.5, "12", "Balance due", "(lines 10 - 11 = 12)  Make checks payable to the U.S. Treasury", 7, 7632, true},
    {60.3, "13", "Overpayment", "(If line 11 is more than line 10, write the difference here.):", 2, 5904, false},
};

// Sets one digit in each of the nine EIN boxes. Anything but nine digits, such as the empty string
// einDigits gives for an unusable ID, leaves all the boxes blank and keeps digits[i] within range.
// The x positions passed in lie 126 right of each box's left edge, for example 2376 + 126 = 2502.
void einBoxes(FormPage& p, double line, const std::array<int, 9>& x, const std::string& digits) {
  if (digits.size() != 9) return;
  for (std::size_t i = 0; i < 9; ++i) p.text(line, x[i], std::string(1, digits[i]));
}

// The quarter box's title and note and the employer's first captions, which the return and
// its schedule both carry, each at its own place.
struct QuarterHeading {
  // The four lines are given one by one because the distances between these texts differ on the
  // two pages.
  double title, ein, checkOne, name;
  // boxX starts the texts inside the quarter box and leftX the employer captions at the left.
  int boxX, leftX;
  const char* checkText;
};
// Leaves the page in the small bold type of the "Name" caption, and page1Labels goes on from there
// without setting a font.
void quarterHeading(FormPage& p, const QuarterHeading& h) {
  p.font("Arial", 9, true);
  p.text(h.title, h.boxX, "Report for this Quarter ...");
  p.font("Arial", 7, true);
  p.text(h.ein, h.leftX, "Employer identification number");
  p.font("Arial", 8, true);
  p.text(h.checkOne, h.boxX, h.checkText);
  p.font("Arial", 7, true);
  p.captionNote(h.name, h.leftX, "Name", "Arial", 7, false, "(not your trade name)");
}

// The step of 1.5 lines matches the check boxes that the rules functions draw, at 9 + 1.5k on page
// 1 and 10 + 1.5k on Schedule B.
void quarterChoices(FormPage& p, double firstLine, int x) {
  p.font("Arial", 8);
  for (int k = 0; k < 4; ++k) p.text(firstLine + 1.5 * k, x, kQuarterNames[k]);
}

// Lays out the boxes of page 1. Those in the right-hand column end at 8136 + 2592 = 10728, and
// their amounts are placed 396 left of that, at 10332.
void page1Rules(FormPage& p) {
  p.box(0, 7200, 5.7, 16.2);
  p.box(7632, 3096, 5.7, 15.7);
  // The wider gap between the second and third box, 756 instead of 504, leaves room for the EIN's
  // hyphen, drawn by the short rule that follows.
  for (int x : {2376, 2880, 3636, 4140, 4644, 5148, 5652, 6156, 6660}) p.box(x, 396, 6, 7.5);
  p.rule(6.8, 3384, 144);
  p.box(2016, 5040, 7.8, 9.3);
  p.box(1584, 5472, 9.6, 11.1);
  p.box(864, 6192, 11.5, 13);
  p.box(864, 3744, 13.8, 15.3);
  p.box(4752, 720, 13.8, 15.3);
  p.box(5616, 1440, 13.8, 15.3);
  for (int k = 0; k < 4; ++k) p.box(7776, 216, 9 + 1.5 * k, 10 + 1.5 * k);
  for (int k = 0; k < 3; ++k) p.box(8136, 2592, 19 + 1.75 * k, 20.5 + 1.75 * k);
  p.box(8136, 196, 24.4, 25.2);
  for (int k = 0; k < 3; ++k) {
    p.box(3168, 2088, 27.5 + 1.75 * k, 29 + 1.75 * k);
    p.box(6048, 2088, 27.5 + 1.75 * k, 29 + 1.75 * k);
  }
  for (int k = 0; k < 2; ++k) p.box(8136, 2592, 32.8 + 1.7 * k, 34.3 + 1.7 * k);
  for (int k = 0; k < 7; ++k) p.box(6048, 2088, 37.15 + 1.75 * k, 38.65 + 1.75 * k);
  for (int k = 0; k < 6; ++k) p.box(8136, 2592, 49.4 + 1.7 * k, 50.9 + 1.7 * k);
  p.box(6048, 2088, 59.7, 61.2);
  for (int k = 0; k < 2; ++k) p.box(9072, 196, 60.3 + k, 61.1 + k);
  p.band(8.3, 7776, 10584, 480, 0);
  p.band(18.5, 0, 10800, 240, 0);
}

constexpr FormPage::Caption kPage1Heading[] = {{3.9, 0, "Form"},
                                               {4.6, 0, "(Rev. January 2005)"},
                                               {4.6, 2592, "Department of the Treasury - Internal Revenue Service"},
                                               {4.6, 9504, "OMB No. 1545-0029"}};
constexpr FormPage::Caption kPage1Address[] = {{12.8, 936, "Number"}, {12.8, 2448, "Street"},
                                               {12.8, 5760, "Suite or room number"}, {15.2, 936, "City"},
                                               {15.2, 4896, "State"}, {15.2, 5760, "ZIP Code"}};
// The printed factors .124 and .029 repeat the rates in socialSecurityTax and medicareTax; a
// change of rate has to be made in both places.
constexpr FormPage::Caption kPage1Foot[] = {
    {28.1, 5364, "X .124 ="},          {29.85, 5364, "X .124 ="},        {31.6, 5364, "X .029 ="},
    {60.2, 8208, "Check one"},         {60.2, 9360, "Apply to next return."},
    {61.2, 9360, "Send a refund."},    {62, 10800, kRevision, false, Align::Right}};

// Writes the fixed text of page 1 with the year of the figures in its title. Each caption table is
// drawn right after a font() call, so the two belong together.
void page1Labels(FormPage& p, int year) {
  p.font("Courier New", 12);
  p.text(3.1, 10224, "9901");
  p.font("Arial", 16, true);
  p.text(3.2, 432, "941 for " + std::to_string(year) + ":");
  p.font("Arial", 14, true);
  p.text(3.3, 2592, "Employer's Quarterly Federal Tax Return");
  p.font("Arial", 7);
  p.captions(kPage1Heading);
  quarterHeading(p, {6.5, 6.6, 7.4, 8.4, 7884, 144, "(Check one)"});
  p.captionNote(10.2, 144, "Trade name", "Arial", 7, false, "(if any)");
  // Takes its type from the calls before it, since no font is set between the quarter heading and
  // this text.
  p.text(12.1, 144, "Address");
  quarterChoices(p, 9.1, 8136);
  p.font("Arial", 6);
  p.captions(kPage1Address);
  p.font("Arial", 9);
  p.text(16.4, 0, "Read the separate instructions before you fill out this form. Please type or print within the boxes.");
  p.font("Arial", 9, true);
  p.text(17.5, 216, "Part 1: Answer these questions for this quarter.");
  p.font("Arial", 8, true);
  p.text(18.8, 216, "1", Align::Right);
  p.text(18.8, 324, "Number of employees who received wages, tips, or other compensation for the pay period");
  p.text(19.6, 324, "including Mar. 12 (Quarter 1), June 12 (Quarter 2), Sept. 12 (Quarter 3), Dec. 12 (Quarter 4)");
  // The dots follow the second line of the caption, so that line alone is measured, in the same
  // bold Arial 8 it is printed in.
  p.dots(19.6, 2, 7632, 288, 324 + p.width("including Mar. 12 (Quarter 1), June 12 (Quarter 2), Sept. 12 (Quarter 3), Dec. 12 (Quarter 4)"));
  p.text(19.6, 8064, "1", Align::Right);
  for (const NumberedLine& l : kPage1Lines) numbered(p, l);
  p.font("Arial", 8);
  p.text(24.1, 8424, "Check here and go to line 6.");
  p.font("Arial", 9);
  p.text(26.4, 3312, "Column 1");
  p.text(26.4, 6192, "Column 2");
  p.font("Arial", 8);
  p.captions(kPage1Foot);
  p.font("Arial", 8, true);
  p.text(62, 0, "For Privacy Act and Paperwork Reduction Act Notice, see the back of the Payment Voucher.");
}


// Lays out page 2: deposit schedule, business questions, designee, signature and paid preparer, in
// that order from top to bottom.
void page2Rules(FormPage& p) {
  p.rule(5, 0, 10800);
  p.rule(62.8, 0, 10800);
  p.vertical(7200, 5, 7);
  for (int x : {576, 1008}) p.box(x, 360, 10.5, 12);
  for (auto [a, b] : {std::pair{13.2, 14.0}, {14.7, 15.5}, {25.0, 25.8}}) p.box(1584, 180, a, b);
  // Months 1 to 3 and their total, two lines apart; PrintForm941Page2 sets the amounts 0.2 below
  // each top, from 17.2 to 23.2.
  for (int k = 0; k < 4; ++k) p.box(4032, 2628, 17 + 2 * k, 18.5 + 2 * k);
  p.box(8928, 180, 28.9, 29.7);
  p.box(8928, 180, 32.25, 33.05);
  p.box(3456, 1584, 30, 31.5);
  p.box(576, 180, 37.25, 38.05);
  p.box(576, 180, 40.8, 41.6);
  p.box(2736, 7992, 37, 38.5);
  p.box(2736, 2880, 39, 40.5);
  // Drawn from right to left, 10440 down to 8712. The PIN's characters are set from left to right,
  // each 72 inside its box, the first at 8784.
  for (int k = 0; k < 5; ++k) p.box(10440 - 432 * k, 288, 39, 40.2);
  p.box(2160, 8568, 46, 47.5);
  p.box(2160, 8568, 47.7, 49.2);
  p.box(2160, 1584, 49.4, 50.9);
  p.box(4464, 2880, 49.4, 50.9);
  // The preparer's boxes end a little above their bottom rules.
  auto openBox = [&p](int x, int w, double a, double b) {
    p.rule(a, x, w);
    p.rule(b, x, w);
    p.vertical(x, a, b - 0.05);
    p.vertical(x + w, a, b - 0.05);
  };
  openBox(2160, 8568, 53.25, 54.7);
  openBox(2160, 8568, 54.9, 56.35);
  openBox(2160, 5184, 56.55, 58);
  openBox(2160, 5184, 58.2, 59.65);
  openBox(8208, 2520, 56.55, 58);
  openBox(8208, 2520, 58.2, 59.65);
  openBox(8208, 2520, 59.85, 61.3);
  p.box(2160, 1584, 59.85, 61.3);
  p.box(4464, 2880, 59.85, 61.3);
  p.box(2160, 180, 61.5, 62.3);
  for (double line : {8.2, 28.2, 34.7, 43.4, 52.7}) p.band(line, 0, 10800, 360, 0);
}

constexpr FormPage::Caption kPage2Deposits[] = {
    {8.2, 144, "If you are unsure about whether you are a monthly schedule depositor or a semiweekly schedule "
               "depositor, see Publication 15"},
    {8.9, 144, "(Circular E), Section 11."},
    {10.3, 1584, "Write the state abbreviation for the state where you made your deposits OR write MU if you made your"},
    {11.1, 360, "14", false, Align::Right},
    {11.1, 1584, "deposits in multiple states"},
    {13.1, 360, "15", false, Align::Right},
    {13.1, 576, "Check one:"},
    {13.1, 2016, "Line 10 is less than $2,500, go to part 3."},
    {14.6, 2016, "You were a monthly schedule depositor for the entire quarter and line 10 is $2,500 or"},
    {15.4, 2016, "more, fill out the tax liability for each month. Then go to Part 3."},
    {17.6, 2016, "Tax liability:"},
    {17.6, 3168, "Month 1"},
    {19.6, 3168, "Month 2"},
    {21.6, 3168, "Month 3"},
    {23.6, 3168, "Total"},
    {23.6, 6768, "Total must equal line 10."},
};
constexpr FormPage::Caption kPage2Business[] = {
    {28.8, 9216, "Check here, and"}, {30.6, 576, "enter the final date you paid wages"}, {32.15, 9216, "Check here."}};
constexpr FormPage::Caption kPage2Designee[] = {
    {35.8, 576, "instructions for details."}, {37.15, 864, "Yes."}, {37.15, 1296, "Designee's name"},
    {39.15, 1296, "Phone"}, {39.15, 5904, "Personal Identification Number (PIN)"}, {40.7, 864, "No."}};
constexpr FormPage::Caption kPage2Signer[] = {
    {46.6, 576, "Sign your name here"}, {48.3, 576, "Print name and title"}, {50, 576, "Date"}, {50, 3888, "Phone"}};
constexpr FormPage::Caption kPage2Preparer[] = {
    {53.8, 576, "Preparer's signature"}, {55.45, 576, "Firm's name"},  {57.1, 576, "Address"},
    {57.1, 7452, "EIN"},                 {58.75, 7452, "ZIP code"},    {60.4, 576, "Date"},
    {60.4, 3888, "Phone"},               {60.4, 7452, "SSN/PTIN"},     {61.4, 2592, "Check here if you are self-employed."},
    {62.6, 0, "Page 2"},                 {62.6, 10800, kRevision, false, Align::Right},
};

// Writes the fixed text of page 2. The two long questions, 16 and 17, are held in strings because
// their printed width decides where their dots begin.
void page2Labels(FormPage& p) {
  p.font("Courier New", 12);
  p.text(3.1, 10224, "9902");
  p.font("Arial", 7, true);
  p.captionNote(4.8, 0, "Name", "Arial", 7, false, "(not your trade name)");
  p.text(4.8, 7344, "Employer Identification Number");
  p.font("Arial", 9, true);
  p.text(7, 216, "Part 2: Tell us about your deposit schedule for this quarter.");
  p.font("Arial", 8, true);
  p.captions(kPage2Deposits);
  p.captionNote(24.9, 2016, "You were a semiweekly schedule depositor for any part of this quarter.", "Arial", 8, false,
                "Fill out Schedule B (Form 941):");
  p.font("Arial", 8);
  p.text(25.7, 2016, "Report of Tax Liability for Semiweekly Schedule Depositors and attach it to this form.");
  p.font("Arial", 9, true);
  p.text(27, 216, "Part 3: Tell us about your business. If a question does NOT apply to your business, leave it blank.");
  p.font("Arial", 8, true);
  p.text(28.8, 360, "16", Align::Right);
  const std::string closed = "If your business has closed and you do not have to file returns in the future";
  p.text(28.8, 576, closed);
  p.dots(28.8, 9, 8784, 288, 576 + p.width(closed));
  p.text(32.15, 360, "17", Align::Right);
  const std::string seasonal = "If you are a seasonal employer and you do not have to file a return for every quarter of the year";
  p.text(32.15, 576, seasonal);
  p.dots(32.15, 4, 8784, 288, 576 + p.width(seasonal));
  p.font("Arial", 8);
  p.captions(kPage2Business);
  p.font("Arial", 9, true);
  p.text(33.5, 216, "Part 4: May we contact your third-party designee?");
  p.font("Arial", 8, true);
  p.captionNote(35, 576,
                "Do you want to allow an employee, a paid tax preparer, or another person to discuss this return with "
                "the IRS?",
                "Arial", 8, false, "See the");
  p.font("Arial", 8);
  p.captions(kPage2Designee);
  p.font("Arial", 9, true);
  p.text(42.2, 216, "Part 5: Sign here");
  p.font("Arial", 8);
  p.text(43.6, 576, "Under penalties of perjury, I declare that I have examined this return, including accompanying "
                    "schedules and statements, and to");
  p.text(44.4, 576, "the best of my knowledge and belief, it is true, correct, and complete.");
  p.font("Arial", 24, true, true);
  p.text(45.3, 72, "X");
  p.font("Arial", 8);
  p.captions(kPage2Signer);
  p.font("Arial", 9, true);
  p.text(51.5, 216, "Part 6: For paid preparers only (optional)");
  p.font("Arial", 8);
  p.captions(kPage2Preparer);
}

// Lays out Schedule B: three month blocks 13 lines apart, each with numbered day boxes and a
// larger total box at the right.
void scheduleBRules(FormPage& p) {
  p.box(7578, 3096, 6.7, 16.7);
  for (int x : {2232, 2736, 3492, 3996, 4500, 5004, 5508, 6012, 6516}) p.box(x, 396, 7.6, 9.1);
  p.rule(8.4, 3240, 144);
  p.box(1872, 5040, 9.5, 11);
  for (int k = 0; k < 4; ++k) p.box(7776, 216, 10 + 1.5 * k, 11 + 1.5 * k);
  for (int b = 0; b < 3; ++b) {
    for (int j = 0; j < 4; ++j) {
      // Four columns of eight rows, cut off at 31, so the last column has seven. The grid is the
      // same for each month, whatever its length.
      for (int r = 0; r < 8 && r + 1 + 8 * j <= 31; ++r) {
        p.box(144 + 2088 * j, 1872, 21.9 + 13 * b + 1.475 * r, 23.2 + 13 * b + 1.475 * r);
      }
    }
    // The total boxes step by 13.1 and not 13. Their captions and amounts use the same 13.1, or
    // they would drift out of the boxes from the first month to the third.
    p.box(8352, 2448, 21.7 + 13.1 * b, 25.2 + 13.1 * b);
  }
  p.box(8352, 2448, 60, 62.8);
  p.rule(62.8, 0, 10800);
  p.band(9.3, 7748, 10512, 480, 0);
}

constexpr FormPage::Caption kScheduleBHeading[] = {{5.6, 9504, "OMB No. 1545-0029"},
                                                   {5.9, 0, "(Rev. January 2005)"},
                                                   {5.9, 2880, "Department of the Treasury - Internal Revenue Service"}};
constexpr FormPage::Caption kScheduleBUse[] = {
    {17, 0, "Use this schedule to show your tax liability for the quarter; DO NOT use it to show your deposits. "
            "You must fill out this form"},
    {17.8, 0, "and attach it to Form 941 (or Form 941-SS) if you are a semiweekly schedule depositor or became "
              "one because your"},
    {18.6, 0, "accumulated tax liability on any day was $100,000 or more. Write your daily tax liability on the "
              "numbered space that"},
    {19.4, 0, "corresponds to the date wages were paid. See Section 11 in Pub. 15 (Circular E), Employer's Tax "
              "Guide, for details."},
};

// Writes the fixed text of Schedule B, then the small day numbers beside the boxes.
void scheduleBLabels(FormPage& p) {
  p.font("Arial", 16, true);
  p.text(3.2, 0, "Schedule B (Form 941):");
  p.font("Arial", 12, true);
  p.text(4.6, 0, "Report of Tax Liability for Semiweekly Schedule Depositors");
  p.font("Arial", 7);
  p.captions(kScheduleBHeading);
  quarterHeading(p, {7.5, 8.2, 8.3, 10.1, 7866, 0, "(Check one.)"});
  quarterChoices(p, 10.1, 8118);
  p.font("Arial", 9, true);
  p.captions(kScheduleBUse);
  p.font("Arial", 7, true);
  // Counts from 1 where the rules count from 0, so the offsets are one block smaller: 8.6 + 13.1 =
  // 21.7, the top of the first total box.
  for (int i = 1; i <= 3; ++i) {
    p.text(7.8 + 13 * i, 18, "Month " + std::to_string(i));
    p.text(8.6 + 13.1 * i, 8496, "Tax liability for Month " + std::to_string(i));
  }
  p.text(60, 8496, "Total liability for the quarter");
  p.font("Arial", 8);
  p.text(60.3, 864, "Fill in your total liability for the quarter (Month 1 + Month 2 + Month 3) = Total tax liability "
                    "for the quarter");
  p.font("Arial", 8, true);
  p.captionNote(61.3, 864, "Total must = line 10 on Form 941", "Arial", 8, false, "(or line 8 on Form 941-SS)");
  p.text(62.8, 0, "For Paperwork Reduction Act Notice, see separate instructions.");
  p.font("Arial", 7, true);
  p.text(62.8, 10800, "Schedule B (Form 941) Rev. 1-2005", Align::Right);
  p.font("Arial", 7);
  for (int b = 0; b < 3; ++b) {
    for (int d = 1; d <= 31; ++d) {
      // The inverse of the box loop in scheduleBRules: day 17 gives column 2, row 0.
      // PrintScheduleB repeats this formula for the amounts, and all three must agree.
      const int j = (d - 1) / 8, r = (d - 1) % 8;
      p.text(22.4 + 1.475 * r + 13 * b, 108 + 2088 * j, std::to_string(d), Align::Right);
    }
  }
}

}  // namespace

// Gathers what page 1 and Schedule B share, so that both print the same name and EIN. An unusable
// federal ID or address line causes no error: the parts that could not be read stay empty and
// print as blanks.
Form941Employer form941Employer(const PayrollCfgRec& cfg) {
  Form941Employer e;
  e.name1 = ltrimText(cfg.EmployerName);
  e.name2 = ltrimText(cfg.TradeName);
  e.address = ltrimText(cfg.EmployerAddress);
  e.einDigits = einDigits(cfg.FederalId);
  e.cityStateZip = parseCityStateZip(cfg.EmployerCityStateZip);
  return e;
}

void PrintForm941Page1(const Form941Employer& employer, const Form941Figures& f, const TaxFormInfoRec& info) {
  FormPage p(kForm941Left);
  page1Rules(p);
  page1Labels(p, f.year);
  p.font("Courier New", 12);
  einBoxes(p, 6, {2502, 3006, 3762, 4266, 4770, 5274, 5778, 6282, 6786}, employer.einDigits);
  p.text(7.8, 2160, employer.name1);
  p.text(9.6, 2160, employer.name2);
  p.text(11.5, 1152, employer.address);
  const CityStateZip& csz = employer.cityStateZip;
  p.text(13.8, 1152, csz.city);
  p.text(13.8, 4896, csz.state);
  p.text(13.8, 5760, csz.zip);
  p.text(8.75 + 1.5 * (f.quarter - 1), 7812, "X");
  p.amount(20.9, 10332, f.line2);
  p.amount(22.7, 10332, f.line3);
  p.amount(27.7, 4896, f.ssWages);
  p.amount(27.7, 7776, f.ssTax);
  if (!f.tips.isZero()) {
    p.amount(29.4, 4896, f.tips);
    p.amount(29.4, 7776, f.tipsTax);
  }
  p.amount(31.2, 4896, f.medicareWages);
  p.amount(31.2, 7776, f.medicareTax);
  p.amount(32.8, 10332, f.line5d);
  p.amount(34.6, 10332, f.line6);
  if (!f.line7a.isZero()) {
    p.amount(37.3, 7776, f.line7a);
    p.amount(49.5, 10332, f.line7a);
  }
  p.amount(51.2, 10332, f.line8);
  if (!f.line9.isZero()) p.amount(52.9, 10332, f.line9);
  p.amount(54.6, 10332, f.line10);

  p.text(19.2, 10098, std::to_string(info.NumEmployees941), Align::Right);
  const Form941Balance b = form941Balance(f.line10, info.Deposits941);
  p.amount(56.3, 10332, b.line11);
  p.amount(58, 10332, b.line12);
  if (b.overpaid) {
    p.amount(59.9, 7776, b.line13);
    p.text(info.ApplyOverpayment941 != 0 ? 60 : 61, 9108, "X");
  }
}

}  // namespace brisko::payroll

namespace brisko::payroll {

// Draws page 2 from the schedule and texts prepared in `page` and from the designee, signer and
// preparer data in `info`. It works out nothing but the total of the three months.
void PrintForm941Page2(const Form941Page2& page, const TaxFormInfoRec& info) {
  FormPage p(kForm941Left);
  page2Rules(p);
  page2Labels(p);
  p.font("Courier New", 12);
  p.text(5.6, 216, fixedText(page.name1Stored, 32));
  p.text(5.6, 7344, fixedText(page.federalIdStored, 15));
  // Without a state both boxes stay blank. With one, a letter goes in each box, so a code of two
  // characters is expected, the length depositState gives.
  if (page.state) {
    p.text(10.5, 684, page.state->substr(0, 1));
    p.text(10.5, 1116, page.state->substr(1, 1));
  }
  const Form941Schedule& s = page.schedule;
  // `kind` holds one value, so no more than one of the three schedule boxes is marked.
  if (s.kind == Form941Schedule::Small) p.text(12.85, 1611, "X");
  if (s.kind == Form941Schedule::Semiweekly) p.text(24.65, 1611, "X");
  if (s.kind == Form941Schedule::Monthly) {
    p.text(14.35, 1611, "X");
    Currency total;
    for (int m = 0; m < 3; ++m) {
      p.amount(17.2 + 2 * m, 6228, s.months[static_cast<std::size_t>(m)]);
      total += s.months[static_cast<std::size_t>(m)];
    }
    p.amount(23.2, 6228, total);
  }
  // A name of blanks means No, and any phone or PIN on record is then left off the page.
  if (trimText(info.DesigneeName941).empty()) {
    p.text(40.4, 594, "X");
  } else {
    p.text(36.9, 594, "X");
    p.text(36.9, 2880, ltrimText(info.DesigneeName941));
    p.text(38.9, 2880, ltrimText(info.DesigneePhone941));
    const std::string pin = formPin(info.DesigneePin941);
    // Steps by the 432 of the PIN boxes: 8352 + 432 = 8784 for the first character, 10512 for the
    // fifth.
    for (std::size_t k = 0; k < pin.size(); ++k) p.text(38.9, 8352 + 432 * static_cast<int>(k + 1), pin.substr(k, 1));
  }
  p.text(47.75, 2304, ltrimText(info.SignerNameTitle941));
  p.text(49.5, 2304, page.today);
  p.text(49.5, 4608, ltrimText(info.SignerPhone941));
  // The firm's name switches the whole preparer section: when it is blank, the date and the
  // self-employed mark are left out as well.
  if (!trimText(info.PreparerFirm941).empty()) {
    p.text(54.8, 2304, ltrimText(info.PreparerFirm941));
    p.text(56.5, 2304, ltrimText(info.PreparerStreet941));
    p.text(56.5, 8352, ltrimText(info.PreparerEin941));
    p.text(58.15, 2304, ltrimText(info.PreparerCityState941));
    p.text(58.15, 8352, ltrimText(info.PreparerZip941));
    p.text(59.85, 2304, page.today);
    p.text(59.85, 4608, ltrimText(info.PreparerPhone941));
    p.text(59.85, 8352, ltrimText(info.PreparerSsnPtin941));
    if (info.PreparerSelfEmployed941 != 0) p.text(61.15, 2178, "X");
  }
}

// Fills Schedule B from a table of three months by day. The quarter just places the mark in the
// quarter box; `days` must already be that quarter's table, as dailyLiability builds it.
void PrintScheduleB(const Form941Employer& employer, int quarter, const DailyLiabilityTable& days) {
  FormPage p(kForm941Left);
  scheduleBRules(p);
  scheduleBLabels(p);
  p.font("Courier New", 12);
  p.text(3.1, 10224, "9903");
  einBoxes(p, 7.6, {2358, 2862, 3618, 4122, 4626, 5130, 5634, 6138, 6642}, employer.einDigits);
  p.text(9.5, 2160, employer.name1);
  p.text(9.75 + 1.5 * (quarter - 1), 7812, "X");
  Currency quarterTotal;
  for (int b = 0; b < 3; ++b) {
    Currency month;
    for (int d = 1; d <= 31; ++d) {
      const Currency a = days[static_cast<std::size_t>(b)][static_cast<std::size_t>(d)];
      // Days without liability keep an empty box, while month and quarter totals are set even at
      // zero.
      if (a.isZero()) continue;
      const int j = (d - 1) / 8, r = (d - 1) % 8;
      p.amount(21.8 + 13 * b + 1.475 * r, 1692 + 2088 * j, a);
      month += a;
    }
    p.amount(23.8 + 13.1 * b, 10476, month);
    quarterTotal += month;
  }
  p.amount(61.4, 10476, quarterTotal);
}

}  // namespace brisko::payroll
