/*
 * Passes the run's forms on to the print code, turning the run's choices and payroll records into
 * the types that code takes. begin has to come first, since it creates the sheets that printW2
 * fills.
 */
#include "payroll/reports/w2_paper_forms.h"

#include "payroll/reports/w3_print.h"
#include "runtime/val.h"

namespace brisko::payroll {

void W2PaperForms::begin(const W2PrintSetup& setup) {
  const W2RunChoice& c = setup.choice;
  style_.fourUp = !c.twoUp;
  style_.plainPaper = c.plainPaper;
  style_.allocTips = c.allocatedTips;
  style_.leftInches = val(c.left);
  style_.topInches = val(c.top);
  style_.inBetweenInches = val(c.inBetween);
  employer_ = w2Employer(*setup.cfg);
  code12a_ = c.code12a;
  // Replaces the sheets of an earlier run, so the form count on the sheet starts anew.
  sheets_.emplace(style_, employer_, W2FormConfig{setup.boxes, c.code12a, setup.njRegNumber});
}

void W2PaperForms::printW2(PayrollEmpRec* emp, const W2Amounts& amounts, int controlNumber, int copyType) {
  // No employee means a test form, and the amounts passed in are then ignored.
  if (emp == nullptr) {
    sheets_->PrintW2(w2TestEmployee(), w2TestAmounts(), controlNumber, copyType);
  } else {
    sheets_->PrintW2(w2Employee(*emp, parse_), amounts, controlNumber, copyType);
  }
}

void W2PaperForms::printW3(const W3Totals& totals, const W3Answers* company) {
  // Stays empty without company answers, and PrintW3 is told so.
  std::optional<W3Company> part;
  if (company != nullptr) {
    const W3Contact& c = company->contact;
    part = W3Company{company->state, c.person, c.phone, c.email, c.fax};
  }
  PrintW3(style_, employer_, totals, code12a_, part, w3FilingTexts());
}

}  // namespace brisko::payroll
