/*
 * Recalculates one check in place. The stored amounts are loaded into exact decimals; pay, income
 * boxes, annual wages, federal withholding, FICA and the six deduction slots follow in that order,
 * and the results are written back before net pay is taken from them. The order matters because
 * later steps read the gross, taxable and annual figures that earlier ones leave, and the state
 * tax also reads the federal amount. The year-to-date sums must not include this check, since its
 * gross is added to them here.
 */
#include "payroll/entry/paycheck_calc.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "payroll/entry/bracket_tax.h"
#include "payroll/entry/decimal.h"
#include "payroll/entry/federal_withholding.h"
#include "payroll/entry/payroll_types.h"
#include "payroll/entry/state_tax.h"

namespace brisko::payroll {
namespace {

Decimal money(Currency c) { return Decimal::fromCurrency(c); }
Decimal fromF(float f) { return Decimal::fromFloat(f); }

bool containsNoCase(std::string_view text, std::string_view what) {
  // The bound adds instead of subtracting, because an unsigned difference would wrap when the text
  // is shorter than the pattern.
  for (std::size_t i = 0; i + what.size() <= text.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < what.size() && same; ++k) {
      same = std::toupper(static_cast<unsigned char>(text[i + k])) ==
             std::toupper(static_cast<unsigned char>(what[k]));
    }
    if (same) return true;
  }
  return false;
}

// Judged from the address text alone: " CA" in any case, and a space before a 9, the first digit
// of California ZIP codes.
bool isCaliforniaEmployer(const PayrollCfgRec& cfg) {
  return containsNoCase(cfg.EmployerCityStateZip, " CA") &&
         cfg.EmployerCityStateZip.find(" 9") != std::string::npos;
}

// Advance earned-income credit for one check, before it is negated.
Decimal advanceEic(const PayrollEmpRec& emp, Decimal annualWages, Decimal paid, int payPeriods) {
  char status = emp.W4Status.empty() ? 'S' : emp.W4Status[0];
  std::int64_t top, maximum, start;
  if (status == 'S' || status == 'H') {
    top = 7830;
    maximum = 1597;
    start = 14370;
  } else {
    // Only 'M' with the spouse flag uses the single amounts; otherwise f is 2 and the limits
    // become 7830 and 16370.
    std::int64_t f = (status == 'M' && emp.flag(kSpouseClaimsEic)) ? 1 : 2;
    top = 3915 * f;
    maximum = f == 1 ? 799 : 1598;
    start = 8185 * f;
  }
  TaxRegisters reg;
  reg.AnnualWages = annualWages;
  reg.AddBracketTax(Decimal(top), frac(204, 3));
  // Above the start the credit shrinks by 9.588 percent of the excess: at 20000 with a start of
  // 14370, 5630 x 0.09588 = 539.80 comes off the annual credit.
  if (annualWages > Decimal(start)) reg.TaxAccum -= (annualWages - Decimal(start)) * frac(9588, 5);
  Decimal amount = (reg.TaxAccum / Decimal(payPeriods)).rounded(0);
  if (amount.isNegative()) amount = Decimal(0);
  // Holds the year's total to the maximum: with 1500 already paid against 1597, this check gives
  // at most 97.
  if (amount + paid > Decimal(maximum)) amount = Decimal(maximum) - paid;
  return amount;
}

class Calculation {
 public:
  Calculation(PayrollPrcRec& check, const PaycheckContext& ctx)
      : c_(check), x_(ctx), cfg_(ctx.cfg), emp_(ctx.emp), periods_(ctx.payPeriods) {
    // Preloading lets a slot that no rule works out carry the amount it already holds.
    for (int j = 0; j < kAmountCount; ++j) amt_[j] = money(c_.Amounts[j]);
    status_ = emp_.W4Status.empty() ? 'S' : emp_.W4Status[0];
    state_ = std::string_view(emp_.StateTable).substr(0, 2);
    n_ = emp_.StateAllowances;
  }

  CalcNotes run() {
    pay();
    otherIncomes();
    annual_ = (taxable_ * Decimal(periods_)).cents();
    federal();
    fica();
    for (int s = 0; s < 6; ++s) slot(s);
    // Net pay is left out here because CalcNetPay derives it from the amounts just stored.
    for (int j = 0; j < kNetPay; ++j) c_.Amounts[j] = amt_[j].toCurrency();
    CalcNetPay(c_, cfg_);
    return notes_;
  }

 private:
  Decimal ytd(int j) const { return money(x_.ytd[j]); }
  Decimal& gross() { return amt_[kGrossPay]; }

  void pay() {
    Decimal rate = fromF(emp_.PayRate);
    Decimal regular, overtime;
    if (emp_.flag(kSalaried)) {
      // For a salaried employee PayRate is the pay of the whole check, and the hours are not used.
      regular = rate.cents();
    } else {
      regular = (fromF(c_.Hours) * rate).cents();
      // With overtime as excess, Hours already includes the overtime hours, so only the extra half
      // is due. At a rate of 10, 45 hours with 5 overtime give 450 + 25; otherwise 40 and 5 give
      // 400 + 75.
      Decimal factor = cfg_.OvertimeAsExcess != 0 ? frac(5, 1) : frac(15, 1);
      overtime = (fromF(c_.OvertimeHours) * rate * factor).cents();
    }
    c_.RegularPay = regular.toFloat();
    c_.OvertimePay = overtime.toFloat();
    gross() = (regular + overtime).cents();
  }

  void otherIncomes() {
    taxable_ = gross();
    for (std::size_t i = 0; i < 3; ++i) {
      Decimal a = fromF(c_.OtherIncome[i]);
      switch (cfg_.OtherIncomeType[i]) {
        case kIncomeTipsDecl:
          // Declared tips raise gross and taxable pay through the fall-through below; the copy in
          // the tips slots lets net pay subtract them again.
          for (int s = 0; s < 6; ++s) {
            if (cfg_.DedSlotType[s] == kDedTips) amt_[kDedSlot0 + s] = a;
          }
          [[fallthrough]];
        case kIncomeBonus:
        case kIncomeCommissions:
        case kIncomeMisc:
        case kIncomeOther:
        case kIncomeVacation:
        case kIncomePiecework:
          gross() = (gross() + a).cents();
          taxable_ = (taxable_ + a).cents();
          break;
        case kIncome401k:
        case kIncomeRetirement:
          a = retirement(a);
          // Gross is left alone, so FICA still counts the retirement amount.
          taxable_ -= a;
          if (state_ == "PA") paRetirementBox_ = a;
          c_.OtherIncome[i] = a.toFloat();
          break;
        case kIncomeCafeteria:
        case kIncomeSect125: {
          Decimal s125 = fromF(emp_.Section125).cents();
          // The employee's own amount fills only an empty box of this one type, and only when it
          // is below the gross reached so far, which depends on the boxes before it.
          if (cfg_.OtherIncomeType[i] == kIncomeSect125 && s125 > Decimal(0) && a == Decimal(0) &&
              s125 < gross()) {
            a = s125;
          }
          // Unlike retirement, this lowers gross as well, so FICA is worked out on the smaller
          // amount.
          gross() -= a;
          taxable_ -= a;
          c_.OtherIncome[i] = a.toFloat();
          break;
        }
        default:
          break;  // reimbursements count only in net pay
      }
    }
  }

  // The retirement box's amount, also given to the first retirement slot within its limit.
  Decimal retirement(Decimal a) {
    Decimal perCheck = fromF(emp_.Retirement);
    // A negative setting is a percent of gross and replaces what the box holds: -5 on a gross of
    // 1000 gives 50. A positive one is an amount and fills only an empty box.
    if (perCheck.isNegative()) {
      a = (gross() * perCheck.abs() / Decimal(100)).cents();
    } else if (perCheck > Decimal(0) && a == Decimal(0)) {
      a = perCheck;
    }
    for (int s = 0; s < 6; ++s) {
      if (cfg_.DedSlotType[s] != kDedRetirement) continue;
      int j = kDedSlot0 + s;
      amt_[j] = a;
      Decimal limit = fromF(cfg_.DedSlotLimit[s]);
      // With a limit of 14000 and 13900 taken so far, a 200 contribution becomes 100. The reduced
      // amount is also returned, so taxable wages drop by no more than the slot takes.
      if (limit > Decimal(0) && ytd(j) + a > limit) {
        amt_[j] = maxOf(Decimal(0), limit - ytd(j)).cents();
        a = amt_[j];
      }
      return a;
    }
    if (a != Decimal(0)) notes_.retirementNotConfigured = true;
    return a;
  }

  void federal() {
    Decimal withheld(0);
    if (!emp_.flag(kExemptFederal)) {
      withheld = FederalWithholdingTable(annual_, emp_.FedAllowances, status_, periods_);
    }
    Decimal a = withheld + Decimal(emp_.AdditionalFwh);
    // The cap comes before the 50-cent floor, so a negative gross also ends in zero withholding.
    if (a > gross()) a = gross();
    if (a < frac(1, 2)) a = Decimal(0);
    amt_[kFederalWh] = a;
  }

  // Works on running totals: the tax due on the year's gross including this check, less what
  // earlier checks withheld, which evens out earlier rounding. With 89000 before, 2000 now and a
  // base of 90000, social security is 5580 - 5518 = 62. An exempt employee gets the year's
  // withholding back.
  void fica() {
    Decimal y = ytd(kGrossPay) + gross();
    amt_[kSocSec] = emp_.flag(kExemptSocSec)
                        ? -ytd(kSocSec)
                        : (minOf(Decimal(x_.ssWageBase), y) * frac(62, 3)).cents() - ytd(kSocSec);
    amt_[kMedicare] = emp_.flag(kExemptMedicare) ? -ytd(kMedicare)
                                                 : (y * frac(145, 4)).cents() - ytd(kMedicare);
  }

  // Needs federal() to have run, since the check's federal withholding is annualized and passed
  // along.
  Decimal stateTax(std::string_view code, Decimal annualWages) const {
    return CalcStateTax({code, annualWages, amt_[kFederalWh] * Decimal(periods_), status_,
                         static_cast<int>(n_),
                         emp_.EmpMemo, periods_});
  }

  void slot(int s) {
    const int j = kDedSlot0 + s;
    const int type = cfg_.DedSlotType[s];
    // A flagged slot gives back what the year's checks took, except state withholding, which is
    // just zero.
    if (emp_.flag(j)) {
      amt_[j] = type == kDedStateWh ? Decimal(0) : -ytd(j);
      return;
    }
    Decimal& a = amt_[j];
    const Decimal rate = fromF(cfg_.DedSlotRate[s]);
    const Decimal limit = fromF(cfg_.DedSlotLimit[s]);
    const Decimal swh(emp_.AdditionalSwh);
    bool fresh = false;  // worked out by this calculation, not kept from the screen

    switch (type) {
      case kDedStateWh: {
        Decimal wages = annual_;
        // Retirement was taken out of taxable pay for the federal tax; for Pennsylvania it is
        // added back, annualized.
        if (paRetirementBox_) wages += *paRetirementBox_ * Decimal(periods_);
        a = stateTax(state_, wages) + swh;
        if (a > gross()) a = gross();
        if (a < frac(1, 2)) a = Decimal(0);
        break;
      }
      case kDedNycWh:
        if (state_ == "NY") a = stateTax("NX", annual_);
        break;
      case kDedAdvEic:
        if (emp_.flag(kEicClaimed)) {
          a = advanceEic(emp_, annual_, -ytd(j), periods_);
          fresh = true;
        }
        break;
      case kDedWaLi: {
        Decimal hours = fromF(c_.Hours);
        // When overtime is entered as excess, Hours already contains it and adding it would count
        // it twice.
        if (cfg_.OvertimeAsExcess == 0) hours += fromF(c_.OvertimeHours);
        a = (hours * rate).cents();
        break;
      }
      case kDedFixed1:
      case kDedFixed2: {
        Decimal v = fromF(type == kDedFixed1 ? emp_.FixedDed1 : emp_.FixedDed2);
        // A negative setting is a percent of gross.
        if (v.isNegative()) v = gross() * v.abs() / Decimal(100);
        a = minOf(v.cents(), maxOf(gross(), Decimal(0)));
        break;
      }
      default:
        break;  // entered on the screen, or filled from an income box
    }
    if (type == kDedNotUsed) return;

    Decimal v = rate;
    const Decimal ytdGross = ytd(kGrossPay);
    if (type == kDedLocalWh && state_ == "IN") {
      Decimal county = money(indianaCountyRate(emp_.EmpMemo));
      if (county != Decimal(0)) v = county;
      // Each allowance takes 1000 off annual wages, and each one beyond the first, or beyond two
      // for 'M', a further 1500. A married employee with 4 allowances deducts 4000 + 3000.
      std::int64_t extra = std::max<std::int64_t>(0, n_ - (status_ == 'M' ? 2 : 1));
      a = ((annual_ - Decimal(n_ * 1000) - Decimal(1500 * extra)) * v / Decimal(100) /
           Decimal(periods_))
              .cents();
    } else if (type == kDedSdiTax && state_ == "NY") {
      // The limit is a yearly wage, applied per check and per year: 6240 at 0.5 percent over 52
      // periods allows 0.60 a check and 31.20 a year.
      Decimal yearly = (limit * rate / Decimal(100)).cents();
      Decimal capPerCheck = limit.rounded(0) / Decimal(periods_);
      a = minOf(gross() * rate / Decimal(100), capPerCheck * rate / Decimal(100)).cents();
      // Washington is kept out because its rate is per hour, not a percent.
      if (ytd(j) + a > yearly) a = (yearly - ytd(j)).cents();
    } else if (rate > Decimal(0) && rate < Decimal(98) && type != kDedWaLi) {
      if (type == kDedSdiTax && isCaliforniaEmployer(cfg_)) {
        if (limit < ytdGross) {
          a = Decimal(0);
        } else {
          // Only wages up to the limit count: with a limit of 50000 and 49500 earned before, 500
          // of a 1200 gross is taxed.
          Decimal wage = limit < ytdGross + gross() ? (limit - ytdGross).cents() : gross();
          a = (wage * rate / Decimal(100)).cents();
        }
      } else {
        // Worked on running totals like FICA, less what the year's checks already took.
        a = (minOf(ytdGross + gross(), limit) * rate / Decimal(100)).cents() - ytd(j);
      }
      fresh = true;
    }
    // A negative rate is a percent of the federal withholding: -25 with 200 withheld gives 50,
    // plus the additional state amount.
    if (v < -frac(9, 6)) {
      a = (amt_[kFederalWh] * v.abs() / Decimal(100) + swh).cents();
      fresh = true;
    }
    // A negative limit is an annual deduction per allowance: -1000 with 3 allowances takes 3000
    // off annual wages. Standing last, this formula replaces the results of those above.
    if (limit < Decimal(-1)) {
      a = ((annual_ + limit * Decimal(n_)) * v / Decimal(100) / Decimal(periods_) + swh).cents();
      fresh = true;
    }
    // Caps the amount at gross but lets negative amounts through, which the refunds of
    // running-total slots rely on.
    a = minOf(a.cents(), maxOf(gross(), Decimal(0)));
    // Only an amount worked out now is a payment to the employee; a kept one is already signed.
    if (type == kDedAdvEic && fresh) a = -a;
  }

  PayrollPrcRec& c_;
  const PaycheckContext& x_;
  const PayrollCfgRec& cfg_;
  const PayrollEmpRec& emp_;
  const int periods_;
  std::array<Decimal, kAmountCount> amt_;
  char status_ = 'S';
  // Views the employee's StateTable text, so that record must outlive the calculation.
  std::string_view state_;
  std::int64_t n_ = 0;
  Decimal taxable_;
  Decimal annual_;
  std::optional<Decimal> paRetirementBox_;
  CalcNotes notes_;
};

}  // namespace

CalcNotes CalcPaycheck(PayrollPrcRec& check, const PaycheckContext& ctx) {
  // Without pay periods nothing can be annualized or divided back, so the check stays untouched.
  if (ctx.payPeriods <= 0) return {};
  return Calculation(check, ctx).run();
}

void CalcNetPay(PayrollPrcRec& check, const PayrollCfgRec& cfg) {
  Decimal net = money(check.Amounts[kGrossPay]);
  for (std::size_t i = 0; i < 3; ++i) {
    int type = cfg.OtherIncomeType[i];
    // Only these two kinds are added; the taxable kinds are already part of gross.
    if (type == kIncomeAutoAllow || type == kIncomeExpReimb) {
      net = (net + fromF(check.OtherIncome[i])).cents();
    }
  }
  for (int j = kFederalWh; j < kNetPay; ++j) net = (net - money(check.Amounts[j])).cents();
  check.Amounts[kNetPay] = net.toCurrency();
}

Currency indianaCountyRate(std::string_view memo) {
  std::size_t pos = memo.find('%');
  if (pos == std::string_view::npos) return Currency();
  std::string number;
  bool dot = false;
  // Positions after the "%" up to the memo's 39th character.
  for (std::size_t i = pos + 1; i < memo.size() && i < 39; ++i) {
    char ch = memo[i];
    // A space, control character or '!' ends the number, as does a second point: "%1.25 x" reads
    // 1.25.
    if (static_cast<unsigned char>(ch) <= '!') break;
    if (ch == '.' && !dot) {
      dot = true;
    } else if (ch < '0' || ch > '9') {
      break;
    }
    number += ch;
  }
  return valueOfText(number).toCurrency();
}

}  // namespace brisko::payroll
