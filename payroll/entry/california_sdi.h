// California employers pay the state's disability insurance at the year's wage limit and
// rate; the loader and the configuration screen offer those figures for an SDI slot.
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/entry/payroll_message.h"

namespace brisko::payroll {

// " CA" in any letter case and " 9" in the employer's city line.
bool californiaEmployer(std::string_view cityLine);
// The slot is an "SDI Tax" slot whose limit or rate differs from the year's.
bool californiaSdiDiffers(const PayrollCfgRec& cfg, std::size_t slot);
void setCaliforniaSdi(PayrollCfgRec& cfg, std::size_t slot);
// "Update configuration automatically?" with the year's figures; Yes answers 1.
PayrollMessage californiaSdiQuestion();

}  // namespace brisko::payroll
