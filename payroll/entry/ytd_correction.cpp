/*
 * Decides whether a paycheck's Social Security and Medicare amounts need explaining before the
 * check is saved. Each tax is compared with the plain percentage of this check's gross and, if it
 * differs, with what the year-to-date totals call for. The lines gathered this way form one
 * message, and the user's answer to it decides whether saving goes on.
 */
#include "payroll/entry/ytd_correction.h"

#include <string>

#include "payroll/entry/decimal.h"
#include "payroll/entry/payroll_types.h"

namespace brisko::payroll {
namespace {

// raw() counts ten-thousandths, hence the division by 100. The sign is taken off first, so -5
// cents gives "-0.05" and not a lost minus sign.
std::string twoDecimals(Decimal d) {
  Currency c = d.cents().toCurrency();
  std::int64_t cents = c.raw() / 100;
  std::string sign = cents < 0 ? "-" : "";
  if (cents < 0) cents = -cents;
  std::string frac = std::to_string(cents % 100);
  if (frac.size() < 2) frac.insert(0, "0");
  return sign + std::to_string(cents / 100) + "." + frac;
}

// One line for an amount that is not the plain percentage of this check.
void explain(std::string& lines, std::string_view title, Currency amountOnCheck, Decimal gross,
             Decimal ytdTotal, Decimal ytdWithheld, Decimal rate) {
  Decimal amount = Decimal::fromCurrency(amountOnCheck);
  // A difference of exactly one dollar still passes without a line.
  if ((amount - gross * rate).abs() <= Decimal(1)) return;
  // With 10000 earned including this check, a rate of 0.062 and 500 already withheld, the amount
  // is 620 - 500 = 120. A check showing 120 was corrected; one showing 90 "should be 120.00".
  Decimal ytdAmount = ytdTotal * rate - ytdWithheld;
  lines += title;
  // Differences below a dollar either way count as the year-to-date amount.
  if ((amount - ytdAmount).abs() < Decimal(1)) {
    lines += " was corrected for YTD.";
  } else {
    lines += " should be " + twoDecimals(ytdAmount);
  }
  lines += "\n";
}

}  // namespace

std::optional<PayrollMessage> ytdCorrectionMessage(const PayrollPrcRec& check,
                                                   const PaycheckContext& ctx) {
  if (ctx.cfg.AfterTheFactMode == -1) return std::nullopt;
  auto ytd = [&](int j) { return Decimal::fromCurrency(ctx.ytd[j]); };
  Decimal gross = Decimal::fromCurrency(check.Amounts[kGrossPay]);
  Decimal y = ytd(kGrossPay) + gross;

  std::string lines;
  // Once gross including this check reaches the wage base, the plain percentage no longer applies
  // and Social Security is not examined.
  if (!ctx.emp.flag(kExemptSocSec) && Decimal(ctx.ssWageBase) > y) {
    explain(lines, AmountColumnTitles[kSocSec], check.Amounts[kSocSec], gross, y, ytd(kSocSec),
            Decimal::fromScaled(62, 3));
  }
  if (!ctx.emp.flag(kExemptMedicare)) {
    explain(lines, AmountColumnTitles[kMedicare], check.Amounts[kMedicare], gross, y,
            ytd(kMedicare), Decimal::fromScaled(145, 4));
  }
  if (lines.empty()) return std::nullopt;
  return PayrollMessage{"On this check:\n" + lines +
                            "\nFor the best accuracy, KVPR calculates percentage taxes using the "
                            "YTD method. Click Help for detailed examples.",
                        8, {"&OK", "&Help"}, kYtdHelpTopic};
}

bool CorrectYtdTaxes(const PayrollPrcRec& check, const PaycheckContext& ctx, const AskUser& ask) {
  auto message = ytdCorrectionMessage(check, ctx);
  if (!message) return true;
  // Answer 1 is the first button, "&OK".
  return ask(*message) == 1;
}

}  // namespace brisko::payroll
