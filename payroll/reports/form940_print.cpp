#include "payroll/reports/form940_print.h"

#include <string>

#include "payroll/reports/form_page.h"
#include "runtime/bytes.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

// The x values below count from this margin, so the form's right edge lies 504 + 11010 = 11514
// from where the margin itself is measured.
constexpr int kForm940Left = 504;
constexpr int kForm940Width = 11010;
constexpr const char* kCaption = "940-EZ";
// The printed year follows kForm940Year, while the $7,000, .008 and $500 in the captions are plain
// text and stay as they are when the year changes.
const std::string kForm940YearText = std::to_string(kForm940Year);
// A single byte, 0xBB, which is the right double angle mark in the Windows Latin code page; the
// escape keeps it independent of the source file's encoding.
const std::string kArrow = "\xBB";

// rule() takes a start and a width, so 9432 + 1578 = 11010 reaches the right edge, and box() a
// start, a width and two lines. band() takes a left and a right edge instead, as 8856 to
// kForm940Width shows; mixing the two up draws past the form.
void rules(FormPage& p) {
  for (double l : {4, 8, 9, 10, 11, 12, 13}) p.rule(l, 9432, 1578);
  // The whole numbers are written 7.0 and not 7 because a braced list must have one element type
  // and 51.5 makes it double.
  for (double l : {7.0, 15.0, 19.0, 20.0, 21.0, 22.0, 35.0, 36.0, 37.0, 38.0, 41.0, 45.0, 51.5, 53.5, 56.5, 62.5}) {
    p.rule(l, 0, kForm940Width);
  }
  p.rule(23, 6264, 4752);
  for (double l : {26, 28}) p.rule(l, 6264, 2592);
  for (double l : {29, 30, 31, 32, 33}) p.rule(l, 8424, 2592);
  // Divides the return above from the voucher below, under the "DETACH HERE" caption.
  p.rule(46.5, 0, kForm940Width, 5);
  p.rule(49.5, 9288, 1728);
  for (double l : {58.5, 60.5}) p.rule(l, 3960, 7050);
  for (double l : {39.9, 40.9}) p.rule(l, 9570, 1440);
  // Only the first pair names its type; the plain braces after it take that type, and the list
  // would not compile without it.
  for (auto [a, b] : {std::pair{19.2, 19.9}, {20.2, 20.9}}) p.box(10866, 144, a, b);
  for (int x : {4824, 7074}) p.box(x, 144, 34.2, 34.9);
  for (int x : {7704, 10080}) p.box(x, 144, 38.2, 38.9);
  // Five cells of 288 for the designee's PIN, 9570 to 11010; PrintForm940Figures steps its digits
  // by the same 288.
  for (int x : {9570, 9858, 10146, 10434, 10722, 11010}) p.vertical(x, 39.9, 40.9);
  p.vertical(1944, 3.25, 7);
  p.vertical(9432, 3.25, 13);
  p.vertical(10440, 7, 13);
  for (int x : {6264, 6696}) p.vertical(x, 23, 28);
  for (int x : {8424, 8856}) p.vertical(x, 22, 35);
  // The column edges of the Part II table, 1872 apart. The quarter amounts are set 432 left of
  // each column's right edge, for example 3240 - 432 = 2808.
  for (int x : {1368, 3240, 5112, 6984, 8856}) p.vertical(x, 36, 38);
  p.vertical(1080, 38, 41);
  for (int x : {1800, 9288}) p.vertical(x, 48.5, 51.5);
  p.vertical(8280, 53.5, 56.5);
  p.vertical(3672, 53.5, 62.5);
  p.band(21.7, 0, 720, 220, 0);
  p.band(27.7, 8856, kForm940Width, 1180, 3);
  p.band(35.7, 0, 720, 220, 0);
  p.band(62.2, 0, 3672, 1420, 3);
}

// Sets a line's number at the left margin and, when rightX is above 0, again beside the amount
// column. It leaves Arial 8 bold as the current font, so a caption that follows must set its own
// font unless it is meant to be bold.
void numbers(FormPage& p, double line, const char* no, int rightX) {
  p.font("Arial", 8, true);
  p.text(line, 72, no);
  if (rightX > 0) p.text(line, rightX, no);
}

constexpr FormPage::Caption kEmployerCaptions[] = {
    {8, 1656, "Name (as distinguished from trade name)"}, {8, 6804, "Calendar year"},
    {10, 1656, "Trade name, if any"},                     {10, 6804, "Employer identification number"},
    {12, 1656, "Address (number and street)"},            {12, 6804, "City, state, and ZIP code"}};
// Besides the quarter headings this holds the third-party question with its Yes and No, which are
// drawn in the same font.
constexpr FormPage::Caption kPartTwo[] = {
    {35.9, 432, "Quarter"},
    {35.9, 1620, "First (Jan. 1 - Mar. 31)"},
    {35.9, 3384, "Second (Apr. 1 - June 30)"},
    {35.9, 5328, "Third (July 1 - Sept. 30)"},
    {35.9, 7164, "Fourth (Oct. 1 - Dec. 31)"},
    {35.9, 9540, "Total for year"},
    {36.9, 0, "Liability for quarter"},
    {37.9, 1296, "Do you want to allow another person to discuss this return with the IRS?"},
    {37.9, 7920, "YES. Complete the following."},
    {37.9, 10296, "No"},
};
constexpr FormPage::Caption kThirdParty[] = {{38.2, 0, "Third"}, {38.9, 0, "Party"}, {39.6, 0, "Designee"}};
// The declaration above the signature is kept here too, as it shares the designee captions' font.
// The 0xBB escapes stand at the end of their literals: a hex escape takes in every hex digit that
// follows it, so a letter such as "D" right after one would change the character.
constexpr FormPage::Caption kDesignee[] = {
    {39.3, 1296, "Designee's"},
    {39.3, 5040, "Phone"},
    {39.3, 7920, "Personal identification"},
    {39.9, 1296, "name"},
    {39.9, 1944, "\xBB"},
    {39.9, 5040, "no."},
    {39.9, 5472, "\xBB"},
    {39.9, 7920, "number (PIN)"},
    {39.9, 9360, "\xBB"},
    {40.8, 0, "Under penalties of perjury, I declare that I have examined this return, including accompanying "
              "schedules and statements, and, to the best of my knowledge and belief, it is true,"},
    {41.5, 0, "correct, and complete, and that no part of any payment made to a state unemployment fund claimed "
              "as a credit was, or is to be, deducted from the payments to employees."},
};
constexpr FormPage::Caption kSignature[] = {
    {44, 0, "Signature \xBB"}, {44, 4248, "Title (Owner, etc.) \xBB"}, {44, 8568, "Date \xBB"}};
// Box 2's caption is not in the table below, because it is set in larger bold type at the end of
// labels().
constexpr FormPage::Caption kVoucherNumbers[] = {{53.3, 0, "1"}, {53.3, 3780, "2"}, {56.3, 3780, "3"}};
constexpr FormPage::Caption kVoucherBoxes[] = {
    {53.3, 216, "Enter your employer identification number"},
    {56.3, 3996, "Enter your business name (individual name for sole proprietors)"},
    {58.3, 3996, "Enter your address"},
    {60.3, 3996, "Enter your city, state, and ZIP code"}};

// Works down the page with the font as running state: each text, caption table and width()
// measurement depends on the last font set before it. Moving a line past a font() call can change
// both its look and the place where the dots or text after it begin.
void labels(FormPage& p) {
  p.font("Arial", 12, true);
  p.centred(2.8, "Employer's Annual Federal");
  p.centred(4, "Unemployment (FUTA) Tax Return");
  p.font("Arial", 7);
  p.text(2.8, 9576, "OMB No. 1545-1110");
  p.text(3.8, 0, "Form");
  p.font("Arial", 18, true);
  p.text(2.9, 504, kCaption);
  p.text(4.3, 9792, kForm940YearText);
  p.font("Arial", 10);
  const char* marks[] = {"T", "FF", "FD", "FP", "I", "T"};
  for (int i = 0; i < 6; ++i) p.text(6.8 + i, 9576, marks[i]);
  p.font("Arial", 7);
  p.captions(kEmployerCaptions);
  p.runs(14.9, 0,
       {{"Arial", 9, false, true, "Answer the questions under "},
        {"Arial", 9, true, true, "Who May Use Form 940-EZ "},
        {"Arial", 9, false, true, "on page 2. If you cannot use Form 940-EZ, you must use form 940."}});
  p.font("Arial", 12, true);
  for (double l : {15.9, 16.9, 28.7, 31.7, 33.6}) p.text(l, 8028, kArrow);
  p.text(17.7, 6768, kArrow);
  for (double l : {18.7, 19.7}) p.text(l, 10548, kArrow);
  p.text(23.7, 1440, kArrow);
  p.font("Arial", 8, true);
  p.text(16.1, 72, "A");
  p.text(17.1, 72, "B");
  p.font("Arial", 8);
  p.text(16.1, 432, "Enter the amount of contributions paid to your state unemployment fund");
  // The last argument is the x where the caption ends, its start at 432 plus its measured width,
  // so the same wording must be passed to width() and to text().
  p.dots(16.1, 11, 7992, 216, 432 + p.width("Enter the amount of contributions paid to your state unemployment fund"));
  p.text(16.1, 8424, "$");
  p.dots(16.3, 34, kForm940Width, 72);
  p.text(17.1, 432, "(1) Enter the name of the state where you have to pay contributions");
  p.dots(17.1, 12, 7992, 216, 432 + p.width("(1) Enter the name of the state where you have to pay contributions"));
  p.dots(17.3, 34, kForm940Width, 72);
  p.text(17.9, 432, "(2) Enter your state reporting number as shown on your state unemployment tax return");
  p.font("Arial", 8, true);
  p.text(18.8, 0, "If you will not have to file returns in the future, check here, and complete and sign the return");
  p.text(19.8, 0, "If this is an Amended Return, check here");
  p.font("Arial", 8);
  p.dots(18.8, 15, 10368, 216);
  p.dots(19.8, 33, 10368, 216);
  p.font("Arial", 10, true);
  p.text(20.7, 72, "Part I");
  p.text(20.7, 864, "Taxable Wages and FUTA Tax");

  numbers(p, 21.9, "1", 8586);
  p.font("Arial", 7);
  p.text(21.9, 432, "Total payments (including payments shown on lines 2 and 3) during the calendar year for services of employees");
  p.font("Arial", 8);
  p.dots(21.9, 4, 8208, 216);
  numbers(p, 22.9, "2", 0);
  p.font("Arial", 8);
  p.text(22.9, 432, "Exempt payments. (Explain all exempt payments, attaching additional sheets");
  p.text(23.9, 432, "if necessary.)");
  p.dots(24.1, 62, 6084, 72);
  p.dots(25.1, 79, 6084, 72);
  p.font("Arial", 8, true);
  p.text(24.9, 6444, "2");
  numbers(p, 25.9, "3", 0);
  p.font("Arial", 8);
  p.text(25.9, 432, "Payments of more than $7,000 for services. Enter only amounts over the first");
  // runs() gives back the x where its last piece ends, which the dots below need because the
  // caption mixes plain and bold type.
  const int line3End = p.runs(26.9, 432, {{"Arial", 8, false, false, "$7,000 paid to each employee. "}, {"Arial", 8, true, false, "(see separate instructions)"}});
  p.text(26.9, 6444, "3");
  p.font("Arial", 8);
  p.dots(26.9, 6, 6048, 216, line3End);
  numbers(p, 27.9, "4", 8586);
  p.font("Arial", 8);
  p.text(27.9, 432, "Add lines 2 and 3");
  p.dots(27.9, 30, 8208, 216, 432 + p.width("Add lines 2 and 3"));
  numbers(p, 28.9, "5", 8586);
  const int line5End = p.runs(28.9, 432, {{"Arial", 8, true, false, "Total taxable wages "}, {"Arial", 8, false, false, "(subtract line 4 from line 1)"}});
  p.dots(28.9, 19, 7992, 216, line5End);
  numbers(p, 29.9, "6", 8586);
  // Bold comes from numbers() just above, and the width on the next line is measured in that same
  // bold type.
  p.text(29.9, 432, "FUTA tax.");
  const int after = 432 + p.width("FUTA tax. ");
  const int end = p.runs(29.9, after, {{"Arial", 8, false, false, "Multiply the wages on line 5 by .008 and enter here. "}});
  p.dots(29.9, 2, 8208, 216, end);
  p.font("Arial", 6, true);
  p.text(30, end, "(If the result is over $500, also complete Part II.)");
  numbers(p, 30.9, "7", 8586);
  p.font("Arial", 8);
  p.text(30.9, 432, "Total FUTA tax deposited for the year, including any overpayment applied from a prior year");
  p.dots(30.9, 6, 8208, 216, 432 + p.width("Total FUTA tax deposited for the year, including any overpayment applied from a prior year"));
  numbers(p, 31.9, "8", 8586);
  const int line8End = p.runs(31.9, 432,
       {{"Arial", 8, true, false, "Balance due "},
        {"Arial", 8, false, false, "(subtract line 7 from line 6). Pay to the "},
        {"Arial", 8, true, false, "\"United States Treasury\""}});
  p.font("Arial", 8);
  p.dots(31.9, 9, 7992, 216, line8End);
  p.runs(32.9, 432,
       {{"Arial", 8, false, false, "If you owe more than $500, see "},
        {"Arial", 8, true, false, "Depositing FUTA tax "},
        {"Arial", 8, false, false, "in separate instructions."}});
  numbers(p, 33.9, "9", 8586);
  p.runs(33.9, 432,
       {{"Arial", 8, true, false, "Overpayment "},
        {"Arial", 7, false, false, "(subtract line 6 from line 7). Check if it is to be:"}});
  p.font("Arial", 7, true);
  p.text(33.9, 5040, "Applied to next return or");
  p.text(33.9, 7272, "Refunded");
  p.font("Arial", 10, true);
  p.text(34.7, 18, "Part II");
  // Kept in a variable because it is both printed and measured: the smaller note starts at 864
  // plus its width in Arial 10 bold.
  const std::string heading = "Record of Quarterly Federal Unemployment Tax Liability ";
  p.text(34.7, 864, heading);
  p.runs(34.9, 864 + p.width(heading),
       {{"Arial", 6, false, false, "(Do not include state liability.) "},
        {"Arial", 7, true, false, "Complete only if line 6 is over $500."}});
  p.font("Arial", 7);
  p.captions(kPartTwo);
  p.font("Arial", 8, true);
  p.captions(kThirdParty);
  p.font("Arial", 7);
  p.captions(kDesignee);
  p.font("Arial", 7, true);
  p.captions(kSignature);
  p.font("Arial", 10, true);
  p.text(45.1, 9666, kCaption);
  p.centred(45.1, "DETACH HERE");
  p.font("Arial", 7);
  p.text(45.3, 0, "For Privacy Act and Paperwork Reduction Act Notice, see instructions.");
  p.text(45.3, 9144, "Form");
  p.text(45.3, 10584, "(" + kForm940YearText + ")");
  p.font("Arial", 12, true);
  p.centred(48.3, "Form 940-EZ Payment Voucher");
  p.text(48.4, 504, "940-V(EZ)");
  p.font("Arial", 7);
  p.text(48.3, 9468, "OMB No. 1545-1110");
  p.text(48.7, 0, "Form");
  p.font("Arial", 18, true);
  p.text(49.3, 9648, kForm940YearText);
  p.font("Arial", 8, true);
  p.centred(50.3, "Use this voucher only when making a payment with your return.");
  p.font("Arial", 8);
  p.text(51.4, 0, "Complete boxes 1, 2, and 3. Do not send cash, and do not staple your payment to this voucher. Make "
                  "your check or money order payable to the");
  p.runs(52.2, 0,
       {{"Arial", 8, true, false, "\"United States Treasury\". "},
        {"Arial", 8, false, false,
         "Be sure to enter your employer identification number, \"Form 940-EZ\", and \"" + kForm940YearText + "\" on your payment."}});
  p.font("Arial", 7, true);
  p.captions(kVoucherNumbers);
  p.font("Arial", 7);
  p.captions(kVoucherBoxes);
  p.font("Arial", 10, true);
  p.text(54.3, 3996, "Enter the amount of your payment. " + kArrow);
}

}  // namespace

// Needs no payroll data, so the empty form can be printed alone or under the figures.
void PrintForm940Blank() {
  FormPage p(kForm940Left);
  rules(p);
  labels(p);
}

void PrintForm940Figures(const PayrollCfgRec& cfg, const Form940Figures& f, const TaxFormInfoRec& info) {
  FormPage p(kForm940Left);
  p.font("Arial", 10);
  p.text(8.85, 1656, ltrimText(cfg.EmployerName));
  p.text(8.85, 6804, kForm940YearText);
  p.text(10.85, 1656, ltrimText(cfg.TradeName));
  p.text(10.85, 6804, ltrimText(cfg.FederalId));
  p.text(12.85, 1656, ltrimText(cfg.EmployerAddress));
  p.text(12.85, 6804, ltrimText(cfg.EmployerCityStateZip));
  if (f.haveSui) {
    p.amount(15.95, 10584, f.lineA);
    // The state code and reporting number share x 10584 with the amounts so that they line up in
    // that column.
    p.text(16.95, 10584, f.stateB1, Align::Decimal);
    p.text(17.85, 10584, trimText(info.StateReportingNo940), Align::Decimal);
  }
  p.amount(21.75, 10584, f.line1);
  if (!f.line2.isZero()) {
    p.text(24.75, 432, f.line2Text);
    p.amount(24.75, 7920, f.line2);
  }
  if (f.showLine3) p.amount(26.75, 7920, f.line3);
  if (!f.line4.isZero()) p.amount(27.75, 10584, f.line4);
  p.amount(28.75, 10584, f.line5);
  p.amount(29.75, 10584, f.line6);
  const Form940Balance b = form940Balance(f.line6, info.FutaDeposits940);
  if (b.showLine7) p.amount(30.75, 10584, b.line7);
  p.amount(31.75, 10584, b.line8);
  if (b.overpaid) {
    p.amount(33.75, 10584, b.line9);
    // 4821 falls on the "Applied to next return" box and 7089 on the "Refunded" box, so an
    // overpayment marks exactly one of them.
    p.text(33.85, info.ApplyOverpayment940 != 0 ? 4821 : 7089, "X");
  }
  if (f.partII) {
    const int xs[] = {2808, 4680, 6552, 8424};
    for (std::size_t q = 0; q < 4; ++q) p.amount(36.75, xs[q], f.quarterTax[q]);
    p.amount(36.75, 10584, f.line6);
  }
  // A name of blanks counts as no designee; one of the two boxes, Yes at 7704 or No at 10080, is
  // marked either way.
  const bool designee = !trimText(info.DesigneeName940).empty();
  p.text(37.85, designee ? 7704 : 10080, "X");
  if (designee) {
    p.font("Arial", 8);
    p.text(39.7, 2160, ltrimText(info.DesigneeName940));
    p.font("Arial", 10);
    p.text(39.7, 5688, ltrimText(info.DesigneePhone940));
    const std::string pin = formPin(info.DesigneePin940);
    // One character to a cell: the first lands at 9360 + 288 = 9648, inside the cell from 9570 to
    // 9858, and the fifth at 10800.
    for (std::size_t k = 0; k < pin.size(); ++k) p.text(39.7, 9360 + 288 * static_cast<int>(k + 1), pin.substr(k, 1));
  }
  p.font("Arial", 8);
  p.text(43.9, 5616, ltrimText(info.SignerTitle940));
  p.font("Arial", 10);
  // The voucher goes with a payment, so its boxes stay empty when no balance is due.
  if (b.voucher) {
    p.text(54.35, 216, ltrimText(cfg.FederalId));
    p.amount(54.35, 8604, b.line8, Align::Left);  // the voucher's box begins at 8604
    // Both names share one line. The outer ltrimText removes the joining space when the employer
    // name is blank.
    p.text(57.15, 3996, ltrimText(rtrimText(fixedText(cfg.EmployerName, 32)) + " " + ltrimText(cfg.TradeName)));
    p.text(59.15, 3996, ltrimText(cfg.EmployerAddress));
    p.text(61.15, 3996, ltrimText(cfg.EmployerCityStateZip));
  }
}

}  // namespace brisko::payroll
