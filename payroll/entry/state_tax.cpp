/*
 * Works out one paycheck's state withholding by computing a year's tax and dividing it by the pay
 * periods. CalcStateTax looks the code up among the bracket-table states, which share
 * methodBrackets, and then in kOwnMethodStates, where a function holds the state's own steps. Both
 * routes share one Work: deductions lower its annual wages, brackets or a flat rate build the
 * annual tax, and credits come off last. A method may leave a negative or unrounded tax, because
 * CalcStateTax clips, divides and rounds it afterwards.
 */
#include "payroll/entry/state_tax.h"

#include <algorithm>
#include <array>

#include "payroll/entry/bracket_tax.h"
#include "payroll/entry/state_tax_tables.h"

namespace brisko::payroll {
namespace {

// Rates are in thousandths of a percent: 9300 is 9.3%.
Decimal pct(std::int32_t milli) { return ratePercentMilli(milli); }
// The working state of one calculation: W is AnnualWages, the annual tax TaxAccum.
struct Work {
  const StateTaxInput& in;
  TaxRegisters reg;
  // Already normalised to S, M, 2 or H, so a method can treat whatever it does not test for as
  // single.
  char status;
  std::int64_t n;

  Decimal& W() { return reg.AnnualWages; }
  bool married() const { return status == 'M'; }
  void brackets(std::int64_t floor, std::initializer_list<Bracket> list) {
    // The span points into the caller's braced list, which lives just until the call's statement
    // ends, so it must not be kept.
    reg.applyBrackets({floor, std::span<const Bracket>(list.begin(), list.size())});
  }
};

// Brackets whose tops the method scales by k (married tops doubled and the like).
void bracketsScaled(Work& w, std::initializer_list<Bracket> list, Decimal k) {
  w.reg.BracketFloor = Decimal(0);
  for (const Bracket& b : list) {
    // kAbove marks an open top and must stay unscaled; a factor such as North Carolina's 0.625
    // would turn it into an ordinary limit.
    Decimal top = b.top == kAbove ? Decimal(kAbove) : Decimal(b.top) * k;
    w.reg.AddBracketTax(top, pct(b.rate));
  }
}

void methodCA(Work& w) {
  // A head of household gets the double deduction with any number of allowances, a married
  // employee from two upwards.
  bool doubleDeduction = (w.married() && w.n >= 2) || w.status == 'H';
  // The low-income tests look at gross wages, so they have to come before the deductions below.
  if (w.W() < Decimal(10492)) w.W() = Decimal(0);
  if (w.W() < Decimal(20931) && doubleDeduction) w.W() = Decimal(0);
  w.W() -= Decimal(3165);
  if (doubleDeduction) w.W() -= Decimal(3165);
  if (w.status == 'H') {
    w.brackets(0, {{12300, 1000}, {29143, 2000}, {37567, 4000}, {46494, 6000}, {54918, 8000},
                   {999999, 9300}, {kAbove, 10300}});
  } else {
    bracketsScaled(w, {{6147, 1000}, {14571, 2000}, {22997, 4000}, {31925, 6000}, {40346, 8000},
                       {999999, 9300}, {kAbove, 10300}},
                   Decimal(w.married() ? 2 : 1));
  }
  // The credit can push the tax below zero; CalcStateTax turns that into 0.
  w.reg.TaxAccum -= Decimal(85 * w.n);
}

void methodAL(Work& w) {
  // `k` scales the deduction cap and the bracket tops, `p` counts the 1500 exemptions and `n2`
  // leads to the 300 ones. Married with three allowances gives k = 2, p = 2 and n2 = 2, so 3000 +
  // 300 comes off. Married with none is worked as single.
  std::int64_t k = 1;
  std::int64_t p = std::min<std::int64_t>(1, w.n);
  std::int64_t n2 = w.n;
  if (w.n > 0 && w.married()) {
    p = std::min<std::int64_t>(2, w.n);
    n2 = std::max<std::int64_t>(0, w.n - 1);
    k = 2;
  }
  // Twenty percent of gross wages up to the cap, taken before the federal tax and exemptions
  // reduce W. With k = 2, wages of 30000 give 6000, cut to 4000.
  w.W() -= minOf(w.W() * frac(2, 1), Decimal(2000 * k));
  w.W() = w.W() - w.in.annualFederal - Decimal(300 * std::max<std::int64_t>(0, n2 - 1)) -
          Decimal(1500 * p);
  bracketsScaled(w, {{500, 2000}, {3000, 4000}, {kAbove, 5000}}, Decimal(k));
}

void methodAZ(Work& w) {
  // The rate is written just before a "%" in the memo: "10%" or "2.5%".
  Decimal rate = frac(182, 1);
  std::string_view memo = w.in.memo;
  std::size_t pos = memo.find('%');  // 0-based
  if (pos != std::string_view::npos && pos >= 2) {
    // A dot two places before the "%" means one decimal, so up to four characters are read:
    // "12.5%" gives 12.5. Otherwise two are read, and valueOfText ignores a blank, so " 5%" gives
    // 5.
    std::size_t width = memo[pos - 2] == '.' ? 4 : 2;
    std::size_t start = pos >= width ? pos - width : 0;
    rate = valueOfText(memo.substr(start, pos - start));
  }
  // The base is the federal tax, not wages: 4000 at 18.2 gives 728.
  w.reg.TaxAccum = w.in.annualFederal * rate / Decimal(100);
}

void methodCO(Work& w) {
  w.W() -= Decimal(2850 * w.n);
  // Married with two allowances at 60000: 60000 - 5700 - 6150 = 48150, times 0.0463 is 2229.345.
  // Low wages go negative here and are clipped later.
  w.reg.TaxAccum = (w.W() - Decimal(w.married() ? 6150 : 1650)) * frac(463, 4);
}

struct CtRow {
  Decimal t1;
  std::array<std::int64_t, 9> t;  // T2..T10
  // `b` is where the 5% rate starts and `e` the 3% tax up to there, so they change together: 3% of
  // 20000 is 600.
  std::int64_t b, e;
};

// Whole-number integer division as the tables define it: the dividend rounded first.
std::int64_t wholeDiv(Decimal x, std::int64_t d) {
  // Rounding comes before the truncating division, so 24999.60 over 1000 counts as 25, not 24.
  return static_cast<std::int64_t>(x.rounded(0).toDouble()) / d;
}

void methodCT(Work& w) {
  static const CtRow kM{Decimal(71), {24000, 100500, 96000, 52000, 50000, 41500, 40000, 33500, 30000}, 20000, 600};
  static const CtRow kS{frac(375, 1), {12750, 55500, 51000, 28600, 26600, 22800, 19400, 18900, 15900}, 10000, 300};
  static const CtRow kH{Decimal(56), {19000, 78500, 74000, 46000, 44000, 35500, 34000, 27500, 24000}, 16000, 480};
  const CtRow& r = w.married() ? kM : (w.status == 'H' ? kH : kS);
  auto T = [&r](int i) { return Decimal(r.t[static_cast<std::size_t>(i - 2)]); };

  Decimal W = w.W();
  // The exemption shrinks by 1000 for each further 1000 of wages, within 0 and T(2). Single at
  // 30000: 37.5 - 29 = 8.5, so 8500.
  Decimal x = ((r.t1 - Decimal(wholeDiv(W - Decimal(1), 1000))) * Decimal(1000)).rounded(0);
  x = minOf(maxOf(x, Decimal(0)), T(2));

  Decimal q(0);
  if (W >= T(2)) {
    struct Row { int limit; Decimal q; int start; Decimal next; Decimal step; };
    const Row rows[] = {
        {9, frac(75, 2), 10, frac(70, 2), frac(5, 2)},
        {7, frac(35, 2), 8, frac(30, 2), frac(5, 2)},
        {5, frac(15, 2), 6, frac(14, 2), frac(1, 2)},
        {3, frac(10, 2), 4, frac(9, 2), frac(1, 2)},
    };
    // The first limit that reaches W decides, hence the rising order and the break. Past row.start
    // the credit falls by one step per full 500. Single at 27100 is 500 over T(6), so 0.14 - 0.01
    // = 0.13. Above T(3) it stays 0.
    for (const Row& row : rows) {
      if (W <= T(row.limit)) {
        q = row.q;
        if (W > T(row.start)) q = row.next - Decimal(wholeDiv(W - T(row.start), 500)) * row.step;
        break;
      }
    }
  }
  // Taken off after the credit lookup, which needs wages before the exemption. Single at 30000
  // leaves 21500, giving 300 + 11500 x 0.05 = 875; the 10% credit makes it 787.50.
  W -= x;
  w.reg.TaxAccum = W > Decimal(r.b) ? Decimal(r.e) + (W - Decimal(r.b)) * frac(5, 2)
                                    : W * frac(3, 2);
  w.reg.TaxAccum = w.reg.TaxAccum * (Decimal(1) - q);
}

void methodGA(Work& w) {
  w.W() -= Decimal(w.married() ? 3000 : w.status == '2' ? 1500 : 2300);
  w.W() -= Decimal(2700 * w.n);
  // Adds 300 for each allowance past the second: four allowances give 1200 - 600 = 600 on top of
  // the 2700 each.
  if (w.n >= 3) w.W() -= Decimal(300 * w.n - 600);
  if (w.married() || w.status == 'H') {
    w.brackets(0, {{1000, 1000}, {3000, 2000}, {5000, 3000}, {7000, 4000}, {10000, 5000}, {kAbove, 6000}});
  } else if (w.status == '2') {
    w.brackets(0, {{500, 1000}, {1500, 2000}, {2500, 3000}, {3500, 4000}, {5000, 5000}, {kAbove, 6000}});
  } else {
    w.brackets(0, {{750, 1000}, {2250, 2000}, {3750, 3000}, {5250, 4000}, {7000, 5000}, {kAbove, 6000}});
  }
}

void methodIA(Work& w) {
  // The standard deduction follows the number of allowances here, not the filing status.
  w.W() = w.W() - w.in.annualFederal - Decimal(w.n < 2 ? 1500 : 3600);
  w.reg.applyBrackets(iowaBrackets());
  w.reg.TaxAccum -= Decimal(40 * w.n);
}

void methodIL(Work& w) { w.reg.TaxAccum = (w.W() - Decimal(2000 * w.n)) * frac(3, 2); }

void methodIN(Work& w) {
  w.W() -= Decimal(1000 * w.n);
  // The employee, and a spouse if married, do not count for the extra 1500. Married with four
  // allowances: 4000 + 2 x 1500 = 7000 off.
  w.W() -= Decimal(1500 * std::max<std::int64_t>(0, w.n - (w.married() ? 2 : 1)));
  w.reg.TaxAccum = w.W() * frac(34, 3);
}

void methodLA(Work& w) {
  std::int64_t f = (!w.married() || w.n < 2) ? 1 : 2;
  std::int64_t d = w.n > 0 ? w.n - f : 0;
  std::int64_t k = w.n > 0 ? f : 0;
  bracketsScaled(w, {{12500, 2100}, {25000, 3450}, {kAbove, 4800}}, Decimal(f));
  // Exemptions are not taken from wages; their tax at the lowest rates comes off afterwards.
  // Married with four allowances gives h = 9000 + 2000 = 11000, worth 231 at 2.1%.
  std::int64_t h = 4500 * k + 1000 * d;
  w.reg.TaxAccum -= frac(21, 3) * Decimal(h);
  // The second bracket is 3.45%, so the part of h beyond the first one is worth another 1.35%.
  if (h > 12500 * f) w.reg.TaxAccum -= frac(135, 4) * Decimal(h - 12500 * f);
}

void methodMA(Work& w) {
  w.W() -= minOf(w.W() * frac(765, 4), Decimal(2000));
  // The first allowance is worth 3575 in total and further ones 1000; with none claimed neither
  // applies.
  if (w.n > 0) w.W() -= Decimal(2575);
  w.W() -= Decimal(1000 * w.n);
  if (w.status == 'H') w.W() -= Decimal(1950);
  w.reg.TaxAccum = w.W() * frac(53, 3);
}

void methodMD(Work& w) {
  // Wages up to 4999.99 leave the tax at its initial 0.
  if (w.W() <= frac(499999, 2)) return;
  // The right side reads W before it changes, so the 15% is of gross wages, held between 1500 and
  // 2000: 12000 gives 1800.
  w.W() = w.W() - Decimal(2400 * w.n) -
          minOf(maxOf(w.W() * frac(15, 2), Decimal(1500)), Decimal(2000));
  // The county rate is written in the four characters before a "%" of the memo.
  Decimal county = frac(32, 3);
  std::size_t pos = w.in.memo.find('%');
  if (pos != std::string_view::npos && pos >= 4) {
    county = valueOfText(w.in.memo.substr(pos - 4, 4)) / Decimal(100);
  }
  w.reg.TaxAccum = w.W() * (frac(475, 4) + county);
}

void methodMI(Work& w) { w.reg.TaxAccum = (w.W() - Decimal(3200 * w.n)) * frac(39, 3); }

void methodMO(Work& w) {
  const Decimal& fw = w.in.annualFederal;
  if (w.married()) {
    w.W() -= Decimal(10000);
    w.W() -= minOf(fw, Decimal(10000));
    w.W() -= Decimal(1200 * w.n);
  } else if (w.status == 'H') {
    w.W() -= Decimal(7300);
    w.W() -= minOf(fw, Decimal(5000));
    if (w.n > 0) w.W() -= Decimal(3500);
    // For a head of household the first allowance is worth 3500 and later ones 1200, so three give
    // 5900.
    if (w.n >= 2) w.W() -= Decimal(1200 * w.n - 1200);
  } else {
    w.W() -= Decimal(5000);
    w.W() -= minOf(fw, Decimal(5000));
    w.W() -= Decimal(1200 * w.n);
  }
  w.brackets(0, {{1000, 1500}, {2000, 2000}, {3000, 2500}, {4000, 3000}, {5000, 3500},
                 {6000, 4000}, {7000, 4500}, {8000, 5000}, {9000, 5500}, {kAbove, 6000}});
}

void methodMS(Work& w) {
  const std::int64_t n = w.n;
  switch (w.status) {
    case 'H':
      w.W() -= Decimal(3400);
      if (n > 0) w.W() -= Decimal(9500);
      // One and two allowances give the same exemption; 1500 is added from the third on. Four
      // allowances add 3000.
      if (n >= 3) w.W() -= Decimal(1500 * n - 3000);
      break;
    case 'M':
      w.W() -= Decimal(4600);
      if (n > 0) w.W() -= Decimal(12000);
      if (n >= 3) w.W() -= Decimal(1500 * n - 3000);
      break;
    case '2':
      w.W() -= Decimal(2300);
      if (n > 0) w.W() -= Decimal(5500);
      if (n >= 2) w.W() -= Decimal(1500 * n - 1500);
      break;
    default:
      w.W() -= Decimal(2300);
      if (n > 0) {
        w.W() -= Decimal(6000);
        w.W() -= Decimal(1500 * n - 1500);
      }
  }
  w.brackets(0, {{5000, 3000}, {10000, 4000}, {kAbove, 5000}});
}

void methodNC(Work& w) {
  Decimal k;
  std::int64_t highWage;
  if (w.married()) {
    w.W() -= Decimal(3000);
    k = frac(625, 3);
    // Equals 80000 times k, the scaled top of the second bracket, in all three branches, so a
    // change to one needs the other.
    highWage = 50000;
  } else if (w.status == 'H') {
    w.W() -= Decimal(4400);
    k = Decimal(1);
    highWage = 80000;
  } else {
    w.W() -= Decimal(3000);
    k = frac(75, 2);
    highWage = 60000;
  }
  // Tested after the standard deduction but before allowances. Married at 53000 is exactly 50000
  // here and still gets 2500 per allowance.
  std::int64_t a = w.W() > Decimal(highWage) ? 2000 : 2500;
  w.W() -= Decimal(w.n * a);
  bracketsScaled(w, {{17000, 6000}, {80000, 7000}, {160000, 7750}, {kAbove, 8250}}, k);
}

void methodOK(Work& w) {
  // The part above 22560 is taxed flat and W is capped, so the brackets below add the tax on the
  // rest. At 30000 the flat part is 7440 x 0.0665 = 494.76.
  if (w.W() > Decimal(22560)) {
    w.reg.TaxAccum = (w.W() - Decimal(22560)) * frac(665, 4);
    w.W() = Decimal(22560);
  }
  Decimal d = minOf(maxOf(w.W() * frac(15, 2), Decimal(1000)), Decimal(2000));
  if (w.status == 'S' || w.status == '2') {
    Decimal j = maxOf(Decimal(0), w.W() - Decimal(5000) - Decimal(3200 * w.n));
    // Ten percent up to 7300 and 15% beyond. Single at the 22560 cap with one allowance: j =
    // 14360, so 730 + 1059 = 1789.
    Decimal exemption = j < Decimal(7300) ? j * frac(1, 1) : Decimal(730) + (j - Decimal(7300)) * frac(15, 2);
    w.W() -= exemption + Decimal(1000 * w.n) + d;
    // Status 2 raises the rates by 16% and leaves the tops alone: 3% becomes 3.48%. The first
    // bracket stays at 0.5%.
    Decimal m = w.status == 'S' ? Decimal(1) : frac(116, 2);
    w.reg.BracketFloor = Decimal(0);
    w.reg.AddBracketTax(Decimal(1000), pct(500));
    const std::pair<std::int64_t, std::int64_t> rest[] = {
        {2500, 1}, {3750, 2}, {4900, 3}, {6100, 4}, {7500, 5}, {9000, 6}, {10500, 7}, {12500, 8}, {16000, 9}, {kAbove, 10}};
    for (auto [top, rate] : rest) w.reg.AddBracketTax(Decimal(top), Decimal(rate) * m / Decimal(100));
  } else {
    Decimal j = maxOf(Decimal(0), w.W() - Decimal(10000) - Decimal(3200 * w.n));
    w.W() -= j * frac(1, 1) + Decimal(1000 * w.n) + d;
    w.brackets(0, {{2000, 500}, {5000, 1000}, {7500, 2000}, {8900, 3000}, {10400, 4000},
                   {12000, 5000}, {13250, 6000}, {15000, 7000}, {18000, 8000}, {kAbove, 9000}});
  }
}

void methodOR(Work& w) {
  w.W() -= minOf(Decimal(3500), w.in.annualFederal);
  // An unmarried employee with three or more allowances uses the married table.
  if (!w.married() && w.n < 3) {
    w.brackets(300, {{8030, 7000}, {kAbove, 9000}});
  } else {
    w.brackets(2725, {{16065, 7000}, {kAbove, 9000}});
  }
  w.reg.TaxAccum -= Decimal(147 * w.n);
}

void methodPA(Work& w) { w.reg.TaxAccum = w.W() * frac(307, 4); }

void methodPR(Work& w) {
  std::int64_t counted = w.n;
  switch (w.status) {
    case 'M': w.W() -= Decimal(6000); break;
    case 'H':
      w.W() -= Decimal(5500);
      // A head of household's first allowance adds nothing beyond the 5500: three allowances give
      // 2 x 1300.
      counted = std::max<std::int64_t>(0, w.n - 1);
      break;
    case '2': w.W() -= Decimal(4500); break;
    default: w.W() -= Decimal(3300);
  }
  w.W() -= Decimal(1300 * counted);
  if (w.status == '2') {
    w.brackets(0, {{1000, 6000}, {8500, 9000}, {15000, 14000}, {25000, 27000}, {kAbove, 33000}});
  } else {
    w.brackets(0, {{2000, 6000}, {17000, 9000}, {30000, 14000}, {50000, 27000}, {kAbove, 33000}});
  }
}

void methodSC(Work& w) {
  // The 10% deduction, at most 2600, needs at least one allowance. At 30000 with two allowances,
  // 4600 + 2600 comes off and 22800 remains.
  if (w.n > 0) w.W() = w.W() - Decimal(2300 * w.n) - minOf(Decimal(2600), w.W() * frac(1, 1));
  w.brackets(0, {{2000, 2000}, {4000, 3000}, {6000, 4000}, {8000, 5000}, {10000, 6000}, {kAbove, 7000}});
}

struct OwnMethodState {
  std::string_view code;
  TaxRounding rounding;
  void (*method)(Work&);
};

// CalcStateTax searches the bracket table first, so an entry here takes effect only for a code
// that table lacks.
constexpr OwnMethodState kOwnMethodStates[] = {
    {"AL", TaxRounding::Dollars, methodAL}, {"AZ", TaxRounding::Cents, methodAZ},
    {"CA", TaxRounding::Cents, methodCA},   {"CO", TaxRounding::Dollars, methodCO},
    {"CT", TaxRounding::Cents, methodCT},   {"GA", TaxRounding::Cents, methodGA},
    {"IA", TaxRounding::Dollars, methodIA}, {"IL", TaxRounding::Cents, methodIL},
    {"IN", TaxRounding::Cents, methodIN},   {"LA", TaxRounding::Cents, methodLA},
    {"MA", TaxRounding::Cents, methodMA},   {"MD", TaxRounding::Cents, methodMD},
    {"MI", TaxRounding::Cents, methodMI},   {"MO", TaxRounding::Dollars, methodMO},
    {"MS", TaxRounding::Dollars, methodMS}, {"NC", TaxRounding::Dollars, methodNC},
    {"OK", TaxRounding::Dollars, methodOK}, {"OR", TaxRounding::Dollars, methodOR},
    {"PA", TaxRounding::Cents, methodPA},   {"PR", TaxRounding::Dimes, methodPR},
    {"SC", TaxRounding::Dollars, methodSC},
};

void methodBrackets(Work& w, const BracketState& state) {
  const StatusVariant& v = state.variantFor(w.status);
  w.W() -= Decimal(v.perAllowance * w.n + v.fixed);
  w.reg.applyBrackets(v.brackets);
  w.reg.TaxAccum -= Decimal(state.creditPerAllowance * w.n);
  // Compared after the credit. A tax under the state's minimum is dropped whole, not raised to it;
  // with a minimum of 0 this removes negative tax.
  if (w.reg.TaxAccum < Decimal::fromScaled(state.minAnnualTaxMilli, 3)) w.reg.TaxAccum = Decimal(0);
}

int roundingPlaces(TaxRounding r) {
  switch (r) {
    case TaxRounding::Cents: return 2;
    case TaxRounding::Dimes: return 1;
    case TaxRounding::Dollars: return 0;
  }
  return 2;
}

char normalStatus(char s) { return (s == 'M' || s == '2' || s == 'H') ? s : 'S'; }

}  // namespace

Decimal valueOfText(std::string_view text) {
  std::string digits;
  bool seenDot = false;
  bool negative = false;
  for (char c : text) {
    // Blanks are skipped between digits too, so "1 0" reads as 10. Another character, or a second
    // dot, ends the number.
    if (c == ' ' || c == '\t') continue;
    if ((c == '-' || c == '+') && digits.empty() && !negative) {
      negative = c == '-';
      continue;
    }
    if (c == '.' && !seenDot) {
      seenDot = true;
      digits += c;
      continue;
    }
    if (c < '0' || c > '9') break;
    digits += c;
  }
  // Digits are gathered as an integer with a count of decimals, which keeps the value exact:
  // "4.75" becomes 475 with two places.
  std::int64_t units = 0;
  int places = 0;
  bool after = false;
  for (char c : digits) {
    if (c == '.') {
      after = true;
      continue;
    }
    if (places >= 9 || units > 100'000'000'000) break;  // beyond any rate a memo holds
    units = units * 10 + (c - '0');
    if (after) ++places;
  }
  Decimal v = Decimal::fromScaled(units, places);
  return negative ? -v : v;
}

Decimal CalcStateTax(const StateTaxInput& in) {
  Work w{in, TaxRegisters{in.annualWages, Decimal(0), Decimal(0)}, normalStatus(in.status),
         in.allowances};
  TaxRounding rounding;
  if (const BracketState* state = findBracketState(in.code)) {
    methodBrackets(w, *state);
    rounding = state->rounding;
  } else {
    auto it = std::find_if(std::begin(kOwnMethodStates), std::end(kOwnMethodStates),
                           [&](const OwnMethodState& s) { return s.code == in.code; });
    if (it == std::end(kOwnMethodStates)) return Decimal(0);
    it->method(w);
    rounding = it->rounding;
  }
  // Catches negative tax left by deductions or credits as well as amounts under a cent a year.
  Decimal annual = w.reg.TaxAccum < Decimal::fromScaled(1, 2) ? Decimal(0) : w.reg.TaxAccum;
  if (in.payPeriods <= 0) return Decimal(0);
  // Rounding follows the division, so it applies to the paycheck amount: 787.50 over 26 periods is
  // 30.29 in cents but 30 in dollars.
  return (annual / Decimal(in.payPeriods)).rounded(roundingPlaces(rounding));
}

}  // namespace brisko::payroll
