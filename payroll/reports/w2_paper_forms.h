// The W-2 run's forms on paper: the print engine's open job filled through W2Sheets and
// PrintW3, as the W-2 screen's "Print" uses it.
#pragma once

#include <optional>

#include "payroll/reports/w2_print.h"
#include "payroll/reports/w2_run.h"

namespace brisko::payroll {

class W2PaperForms : public W2FormPrinter {
 public:
  // `parse` splits each employee's name as the employee table does.
  explicit W2PaperForms(NameParser parse) : parse_(std::move(parse)) {}

  // Call after the job has started: the sheets count from the job's first page.
  void begin(const W2PrintSetup& setup) override;
  void printW2(PayrollEmpRec* emp, const W2Amounts& amounts, int controlNumber, int copyType) override;
  void printW3(const W3Totals& totals, const W3Answers* company) override;

 private:
  NameParser parse_;
  W2Style style_;
  W2Employer employer_;
  std::string code12a_;
  std::optional<W2Sheets> sheets_;
};

}  // namespace brisko::payroll
