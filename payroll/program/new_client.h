// What a new client's folder starts with: this client's payroll settings under the new name,
// with no trade name, address, city line or identification numbers.
#pragma once

#include <string>

#include "formats/payroll/payroll_cfg_rec.h"

namespace brisko::payroll {

PayrollCfgRec newClientConfig(const PayrollCfgRec& current, const std::string& name);

}  // namespace brisko::payroll
