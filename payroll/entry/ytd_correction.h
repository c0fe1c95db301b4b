// The check before a paycheck is saved: Social Security and Medicare amounts that differ
// from the plain percentage of this check are explained (the year-to-date method).
#pragma once

#include <optional>

#include "formats/payroll/payroll_cfg_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/paycheck_calc.h"
#include "payroll/entry/payroll_message.h"

namespace brisko::payroll {

inline constexpr int kYtdHelpTopic = 3001;

// The explanation to show before saving, or nothing when the amounts need none
// (and always nothing in after-the-fact mode). Buttons "&OK" and "&Help" (set 8).
std::optional<PayrollMessage> ytdCorrectionMessage(const PayrollPrcRec& check,
                                                   const PaycheckContext& ctx);

// Shows the explanation when there is one; true when the check may be saved
// ("&OK"); "&Help" answers false after the caller opened the help topic.
bool CorrectYtdTaxes(const PayrollPrcRec& check, const PaycheckContext& ctx, const AskUser& ask);

}  // namespace brisko::payroll
