// The W-3 on paper: the totals of all W-2s with the employer's and the contact's data, onto
// a preprinted W-3 or onto plain paper, where the whole page with its instructions is drawn
// first. Draws on the print engine's open page; the run asks the questions beforehand.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "payroll/reports/w2_data.h"
#include "payroll/reports/w2_print.h"

namespace brisko::payroll {

// The filing address's city line and the note on certified mail and private delivery
// services: built in, each replaced by its environment variable when set
// (BRISKO_W3_CITY, BRISKO_W3_NOTE1, BRISKO_W3_NOTE2, BRISKO_W3_NOTE3).
struct W3FilingTexts {
  std::string cityLine;
  std::array<std::string, 3> noteLines;
};
W3FilingTexts w3FilingTexts();

// The blank plain-paper W-3 page, margins in twips.
void PW3(int leftTwips, int topTwips, const W3FilingTexts& texts);

// The employer's part, printed on plain paper and when the company data is not preprinted:
// the answers to the state and contact prompts.
struct W3Company {
  std::string state;
  std::string contact, phone, email, fax;
};

// Whether the W-3's box 12 can carry the deferrals: the total is not 0 and the code is one
// that also marks the W-2's retirement box. A total that cannot go there is for the user to
// enter by hand.
bool w3Box12Prints(const W3Totals& t, const std::string& code12a);

// One W-3 on the open page, in the two-up positions whatever the style: on plain paper the
// blank page first. No employer data without `company`.
void PrintW3(const W2Style& style, const W2Employer& employer, const W3Totals& totals,
             const std::string& code12a, const std::optional<W3Company>& company,
             const W3FilingTexts& texts);

}  // namespace brisko::payroll
