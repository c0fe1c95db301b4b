// The older payroll into the suite's: the employees of RU-ZE.EMP (whose first two records hold
// the employer), the paychecks of the year the user names (PR99.PRC down to PR1.PRC, then
// RU-ZE.PRC) and RU-ZE.CFG become KVPR.EMP (193-byte employees), KVPR.PRC (121-byte paychecks)
// and KVPR.CFG in its early 915-byte form; the payroll program upgrades them when it opens
// them. Each employee gets an opening paycheck "PRIOR", dated 1 January, with what the
// year-to-date totals hold beyond the converted paychecks.
#pragma once

#include "convert/product_conversion.h"

namespace brisko::convert {

class PayrollConversion : public ProductConversion {
 public:
  std::string code() const override { return "RU-ZE"; }
  std::string keyFile() const override { return "RU-ZE.EMP"; }
  bool convert(const ConversionFolders& folders, ConversionUi& ui) override;
};

}  // namespace brisko::convert
