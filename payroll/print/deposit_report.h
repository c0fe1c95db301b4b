// The tax deposit reports on the print engine's open page: every deposit with its rows in two
// columns a page, or the totals by month with each quarter and the year beside them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/tax_deposit_file.h"

namespace brisko::payroll {

using DepositLabels = std::array<std::string, kDepositAmountCount>;

struct DepositReportSetup {
  std::string employerName;
  std::string printedOn;  // today in the long date format
  int topMarginHalfLines = 0;
  std::string fontName;
  int bold = 0;
  int italic = 0;
  std::string dateFmt;
};

// The pages after the first start through the shell's report page routine; the caller has
// started the document and the first page and ends the last page.
void PrintDepositDetail(const DepositReportSetup& setup, const DepositLabels& labels,
                        const std::vector<TaxDepositRec>& deposits);
void PrintDepositSummary(const DepositReportSetup& setup, const DepositLabels& labels, const DepositTotals& totals);

}  // namespace brisko::payroll
