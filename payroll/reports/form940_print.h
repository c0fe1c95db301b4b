// The annual federal unemployment return (940-EZ) and its payment voucher on one plain-paper
// page, drawn on the print engine's open page: the blank form, then its figures.
#pragma once

#include "formats/payroll/payroll_cfg_rec.h"
#include "payroll/reports/form940_figures.h"
#include "payroll/reports/tax_form_info.h"

namespace brisko::payroll {

void PrintForm940Blank();
void PrintForm940Figures(const PayrollCfgRec& cfg, const Form940Figures& f, const TaxFormInfoRec& info);

}  // namespace brisko::payroll
