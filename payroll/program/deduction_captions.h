// The captions shown beside an employee's fixed deductions and retirement amount, which follow
// the configuration's deduction slots; worked out again after every load and configuration save.
#pragma once

#include <string>

#include "formats/payroll/payroll_cfg_rec.h"

namespace brisko::payroll {

struct FixedDedCaptions {
  std::string FixedDed1Caption;   // the heading of the slot of type 14, "Fxd Ded 1" when blank
  std::string FixedDed2Caption;   // the same for type 15
  std::string RetirementCaption;  // type 7, only while an other income is 401 K or retirement
  bool ManyDeductions = false;    // slot 4 or 5 is in use
};

FixedDedCaptions SetFixedDedCaptions(const PayrollCfgRec& cfg);

}  // namespace brisko::payroll
