/*
 * Puts one W-3 on the open page in two layers: the blank form with its instructions, drawn when
 * the paper is plain, and then the totals and employer data. The blank form is driven by tables of
 * lines and captions plus a few large texts, drawn font by font. PrintW3 turns the margins into
 * twips once and hands the same values to both layers, so the figures stay in their boxes when the
 * margins move. The texts of the filing address come in from the caller, who can get them from
 * w3FilingTexts. Employer data goes on only when the caller passes a company.
 */
#include "payroll/reports/w3_print.h"

#include <cstdlib>

#include "payroll/reports/form_page.h"
#include "runtime/text.h"

namespace brisko::payroll {
namespace {

// The printed year in the title, the instructions and the notice at the foot follows the W-2 tax
// year through this one text.
const std::string kW3YearText = std::to_string(kW2TaxYear);

// Each entry holds a line, a start and a length in twips: 4608 + 6192 = 10800, the right edge of
// the form. A box that moves needs its rule, its verticals and both caption tables changed
// together.
constexpr YearEndForm::Rule kRules[] = {
    {3, 0, 3600},   {5, 0, 10800},    {7, 4608, 6192},  {9, 0, 10800},   {11, 0, 10800},
    {13, 0, 10800}, {15, 4608, 6192, 64, 4608},         {17, 4608, 6192}, {19, 4608, 6192},
    {21, 0, 10800}, {23, 0, 10800},   {25, 0, 10800},   {27, 0, 10800},  {29, 0, 7704},
    {31, 0, 10800}, {35, 0, 10800},
};
constexpr YearEndForm::Vertical kVerticals[] = {
    {2304, 3, 5}, {3600, 3, 5}, {2304, 9, 11}, {7704, 5, 17}, {864, 24, 25},
    {4608, 5, 31}, {7704, 23, 31}, {0, 3, 31}, {10800, 5, 31},
};
constexpr YearEndForm::Caption kNumbers[] = {
    {3.8, 108, "a"},          {3.9, 3780, "For Official Use Only \xBB"}, {4.8, 3780, "OMB No. 1545-0008"},
    {5.8, 108, "b"},          {5.8, 4752, "1"},          {5.8, 7848, "2"},
    {7.8, 4752, "3"},         {7.8, 7848, "4"},          {9.8, 108, "c"},
    {9.8, 2412, "d"},         {9.8, 4752, "5"},          {9.8, 7848, "6"},
    {11.8, 108, "e"},         {11.8, 4752, "7"},         {11.8, 7848, "8"},
    {13.8, 108, "f"},         {13.8, 4752, "9"},         {13.8, 7848, "10", true},
    {15.8, 4752, "11", true}, {15.8, 7848, "12", true},  {17.8, 4752, "13", true},
    {19.8, 4752, "14", true}, {20.8, 108, "g"},          {21.8, 108, "h"},
    {23.8, 108, "15", true},  {23.8, 4752, "16", true},  {23.8, 7848, "17", true},
    {25.8, 4752, "18", true}, {25.8, 7848, "19", true},
};
constexpr YearEndForm::Caption kCaptions[] = {
    {3.8, 360, "Control number"},
    {5.8, 1584, "941"},
    {5.8, 2160, "Military"},
    {5.8, 3024, "943"},
    {5.8, 4968, "Wages, tips, other compensation"},
    {5.8, 8064, "Federal income tax withheld"},
    {7.5, 2232, "Hshld."},
    {7.5, 2808, "Medicare"},
    {7.5, 3636, "Third-party"},
    {7.8, 4968, "Social security wages"},
    {7.8, 8064, "Social security tax withheld"},
    {8, 1584, "CT-1"},
    {8, 2232, "emp."},
    {8, 2808, "govt. emp."},
    {8, 3636, "sick pay"},
    {9.8, 360, "Total number of Forms W-2"},
    {9.8, 2664, "Establishment number"},
    {9.8, 4968, "Medicare wages and tips"},
    {9.8, 8064, "Medicare tax withheld"},
    {11.8, 360, "Employer identification number"},
    {11.8, 4968, "Social security tips"},
    {11.8, 8064, "Allocated tips"},
    {13.8, 360, "Employer's name"},
    {13.8, 4968, "Advance EIC payment"},
    {13.8, 8064, "Dependent care benefits"},
    {15.8, 4968, "Nonqualified plans"},
    {15.8, 8064, "Deferred compensation"},
    {17.8, 4968, "For third-party sick pay use only"},
    {19.8, 4968, "Income tax withheld by payer of third-party sick pay"},
    {20.8, 360, "Employer's address and ZIP code"},
    {21.8, 360, "Other EIN used this year"},
    {23.8, 360, "State"},
    {23.8, 1008, "Employer's state ID number"},
    {23.8, 4968, "State wages, tips, etc."},
    {23.8, 8064, "State income tax"},
    {25.8, 4968, "Local wages, tips, etc."},
    {25.8, 8064, "Local income tax"},
    {27.8, 216, "Contact person"},
    {27.8, 4824, "Telephone number"},
    {27.8, 8064, "For Official Use Only"},
    {28.9, 4824, "("},
    {28.9, 5472, ")"},
    {29.8, 216, "E-mail address"},
    {29.8, 4824, "Fax number"},
    {30.9, 4824, "("},
    {30.9, 5472, ")"},
    {31.8, 0, "Under penalties of perjury, I declare that I have examined this return and accompanying documents, "
              "and, to the best of my knowledge and belief,"},
    {32.4, 0, "they are true, correct, and complete."},
    {34.9, 0, "Signature \xBB"},
    {34.9, 4608, "Title \xBB"},
    {34.9, 9072, "Date \xBB"},
    {36.9, 0, "Form"},
};

// The instructions below the form, in the order of their fonts.
void instructions(YearEndForm& f, const W3FilingTexts& texts) {
  // Each run carries its own font, so one line can mix bold, plain and italic. Calls to text use
  // the font set last instead, which is why font is called again after runs and before the next
  // text.
  auto plain = [](const std::string& t) { return FormPage::Run{"Arial", 8, false, false, t}; };
  auto bold = [](const std::string& t) { return FormPage::Run{"Arial", 8, true, false, t}; };
  auto italic = [](const std::string& t) { return FormPage::Run{"Arial", 8, false, true, t}; };
  f.font(8, true);
  // One word to a line, 0.7 lines apart. The first pair names the type that the two brace lists
  // after it take.
  for (auto [line, word] : {std::pair{6.7, "Kind"}, {7.4, "of"}, {8.1, "Payer"}}) f.text(line, 288, word);
  f.text(38, 0, "Send this entire page with the entire Copy A page of Form(s) W-2 to the Social Security Administration.");
  f.text(38.8, 0, "Photocopies are not acceptable. DO NOT STAPLE OR FOLD");
  f.runs(39.9, 0, {bold("Do not "), plain("send any payment (cash, checks, money orders, etc.) with Forms W-2 and W-3.")});
  f.runs(43.5, 0, {bold("Separate instructions. "), plain("See the separate "), bold(kW3YearText + " Instructions")});
  f.runs(44.3, 0, {bold("for Forms W-2 and W-3 "), plain("for information on completing this")});
  f.font(8, true);
  f.text(45.8, 6336, "Social Security Administration");
  f.text(46.6, 6336, "Data Operations Center");
  f.text(47.4, 6336, texts.cityLine);
  f.runs(48.1, 0, {plain("Use this form to transmit Copy A of "), bold("Form(s) W-2, "), plain("Wage and")});
  f.runs(50.5, 0, {plain("Form W-3 for the correct year. "), bold("File Form W-3 even if only")});
  f.runs(51.3, 0, {bold("one Form W-2 is being filed. "), plain("If you are filing Form(s) W-2 on")});
  f.font(8, true);
  f.text(49.25, 5832, "Note: ");
  // Measured while the bold font of "Note: " is still set, so the italic sentence starts right
  // where that word ends. Measuring after a font change would leave a gap or an overlap.
  const int note = 5832 + f.width("Note: ");
  f.runs(49.3, note, {italic("If you use \"Certified Mail\" to file, change the ZIP code to")});
  // The three lines fall at 50.1, 50.9 and 51.7, between the note's first line at 49.3 and the
  // next fixed one at 52.5. A fourth would need that spacing changed.
  for (std::size_t k = 0; k < 3; ++k) f.text(50.1 + 0.8 * static_cast<double>(k), 5832, texts.noteLines[k]);
  f.runs(52.5, 5832, {FormPage::Run{"Arial", 8, true, true, "Circular E, "}, italic("Employer's Tax Guide (Pub. 15), for a list of IRS")});
  f.text(53.3, 5832, "approved private delivery services.");
  f.font(8);
  f.text(43.5, 5832, "Send this entire page with the entire Copy A page of Form(s) W-2");
  f.text(44.3, 5832, "to:");
  f.text(45.1, 0, "form.");
  f.text(48.9, 0, "Tax Statement. Make a copy of Form W-3, and keep it with");
  f.text(49.7, 0, "Copy D (For Employer) of Form(s) W-2 for your records. Use");
  f.runs(52.1, 0, {plain("magnetic media or electronically, "), bold("do not ")});
  f.font(8);
  f.text(52.1, 2925, "file Form W-3.");
  f.text(55.1, 6032, "Do not send magnetic media to the address shown above.");
  f.text(55.9, 0, "File Form W-3 with Copy A of Form(s) W-2 by");
  // The form is due in the year after the tax year: a tax year of 2000 would print "February 28,
  // 2001."
  f.text(56.7, 0, "February 28, " + std::to_string(kW2TaxYear + 1) + ".");
}

// A variable that is set but empty counts as set and gives an empty line; the built-in text is
// used only when there is none. The value is copied because later calls on the environment may
// change what getenv returned.
std::string setting(const char* name, const char* builtIn) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string(builtIn);
}

// A telephone or fax number as the form's two boxes take it: the area code, then the rest.
void phone(W2Fields& f, double line, int x, const std::string& number) {
  // Splits by position, so it expects bare digits: "5705551234" gives "570" and "555-1234". The
  // size tests keep substr from starting past the end, which would throw. An empty number still
  // prints the "-" of the second part.
  f.text(line, x + 4644, number.substr(0, 3));
  f.text(line, x + 5364, (number.size() > 3 ? number.substr(3, 3) : "") + "-" + (number.size() > 6 ? number.substr(6) : ""));
}

}  // namespace

W3FilingTexts w3FilingTexts() {
  return {setting("BRISKO_W3_CITY", "Wilkes-Barre, PA 18769-0001"),
          {setting("BRISKO_W3_NOTE1", "\"18769-0002.\" If you use an IRS approved private delivery"),
           setting("BRISKO_W3_NOTE2", "service, add \"ATTN: W-2 Process, 1150 E. Mountain Dr.\" to the"),
           setting("BRISKO_W3_NOTE3", "address and change the ZIP code to \"18702-7997.\" See")}};
}

// The order follows the fonts, not the page: each font call holds for the texts after it, so a
// line moved to another group changes its size or weight.
void PW3(int leftTwips, int topTwips, const W3FilingTexts& texts) {
  // The form starts half an inch (720 twips) inside the left margin. Lines are 240 twips high, six
  // to the inch, so a top margin of 480 twips moves everything down 2 lines.
  YearEndForm f(720 + leftTwips, topTwips / 240.0);
  f.font(10);
  f.rules(kRules);
  f.verticals(kVerticals);
  f.font(20);
  f.text(36, 432, "W-3");
  f.text(36, 7128, kW3YearText);
  f.font(14, true);
  f.text(41.8, 0, "An Item To Note");
  f.text(4.2, 2592, "33333");
  f.font(12, true);
  f.text(36.4, 1332, "Transmittal of Wage and Tax Statements");
  f.text(41.8, 5832, "Where To File");
  f.text(46.6, 0, "Purpose of Form");
  f.text(54.1, 0, "When To File");
  f.font(12);
  f.text(30.5, 10656, "0000/1092", Align::Right);
  instructions(f, texts);
  // Set again here because instructions changes the font for its own texts.
  f.font(7, true);
  f.captions(kNumbers);
  f.centred(60, "For Privacy Act and Paperwork Reduction Act Notice, see the " + kW3YearText +
                    " Instructions for Forms W-2 and W-3.");
  f.font(7);
  f.captions(kCaptions);
  f.font(6);
  f.text(36.4, 10800, "Department of the Treasury", Align::Right);
  f.text(37, 10800, "Internal Revenue Service", Align::Right);
}

// PrintW3 uses this same test, so a caller that asks first learns exactly what the page will show.
bool w3Box12Prints(const W3Totals& t, const std::string& code12a) {
  return !t.sums[kW2Box12a].isZero() && w2RetirementCode(code12a);
}

void PrintW3(const W2Style& style, const W2Employer& employer, const W3Totals& totals,
             const std::string& code12a, const std::optional<W3Company>& company,
             const W3FilingTexts& texts) {
  const int left = w2Twips(style.leftInches), top = w2Twips(style.topInches);
  if (style.plainPaper) PW3(left, top, texts);
  const W2Amounts& s = totals.sums;
  // The employer's column stands 72 twips further left on a preprinted form than on the drawn one.
  // The amount columns below are the same for both papers.
  const int x = style.plainPaper ? 1080 : 1008;  // the text column
  constexpr int kLeft = 7992, kRight = 11160;
  W2Fields f(left, top, 0);
  f.font(10);
  f.text(4, x, "W-3 Data");
  // The kind of payer is marked in a fixed place that depends only on the paper; no argument
  // chooses another kind.
  f.text(5.9, style.plainPaper ? 2340 : 2484, "X");
  f.amount(6, kLeft, s[kW2Wages]);
  f.amount(6, kRight, s[kW2FedWh]);
  f.amount(8, kLeft, s[kW2SsWages]);
  f.amount(8, kRight, s[kW2SsTax]);
  f.text(10, x, std::to_string(totals.forms));
  f.amount(10, kLeft, s[kW2MedWages]);
  f.amount(10, kRight, s[kW2MedTax]);
  if (company) f.text(12, x, employer.federalId);
  // Boxes that need not apply are skipped, so they stay blank. Allocated tips need both the
  // style's switch and a total other than 0.
  if (s[kW2SsTips] > Currency()) f.amount(12, kLeft, s[kW2SsTips]);
  if (style.allocTips && !s[kW2AllocTips].isZero()) f.amount(12, kRight, s[kW2AllocTips]);
  if (company) f.text(14, x, employer.lines[0]);
  // The sign is turned for the form: a sum of -25.00 prints as 25.00.
  if (!s[kW2AdvEic].isZero()) f.amount(14, kLeft, -s[kW2AdvEic]);
  if (company) f.text(16, x, employer.lines[1]);
  if (w3Box12Prints(totals, code12a)) f.amount(16, kRight, s[kW2Box12a]);
  // The name and address come from the employer record, but the state and the contact from the
  // answers in company. Without company this whole part stays blank.
  if (company) {
    f.text(17, x, employer.lines[2]);
    f.text(18, x, employer.lines[3]);
    f.text(24, x, upperText(company->state));
    f.text(24, x + 720, employer.stateId);
  }
  f.amount(24, kLeft, s[kW2StateWages]);
  f.amount(24, kRight, s[kW2StateTax]);
  f.amount(26, kLeft, s[kW2LocalWages]);
  f.amount(26, kRight, s[kW2LocalTax]);
  if (company) {
    f.text(28, x, company->contact);
    phone(f, 28, x, company->phone);
    f.text(30, x, company->email);
    phone(f, 30, x, company->fax);
  }
}

}  // namespace brisko::payroll
