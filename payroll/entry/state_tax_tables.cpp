/*
 * Supplies the figures for states whose tax is a deduction, one run of brackets and a credit. The
 * data has three layers: bracket arrays, variants that pair a set of filing statuses with
 * deductions and an array, and kBracketStates, which ties a code to its variants, credit, minimum
 * and rounding. A caller gets an entry from findBracketState and then asks its variantFor for the
 * employee's status. The tables are constants with static storage, so the returned pointers and
 * references stay valid for the whole run. Iowa's brackets go out separately through iowaBrackets.
 */
#include "payroll/entry/state_tax_tables.h"

#include <array>

namespace brisko::payroll {
namespace {

// Sets of status letters, searched by character, so their order has no meaning. kNotM and kM
// together cover the four statuses.
constexpr std::string_view kAll = "SM2H";
constexpr std::string_view kNotM = "S2H";
constexpr std::string_view kM = "M";

// Pairs of annual top and rate in thousandths of a percent: {6000, 2500} is 2.5% up to 6000. Keep
// the tops rising and end with kAbove, which covers the wages beyond the last limit.
constexpr Bracket kAR[] = {{3000, 1000}, {6000, 2500}, {9000, 3500}, {15000, 4500}, {25000, 6000},
                           {kAbove, 7000}};
constexpr Bracket kDC[] = {{10000, 5000}, {30000, 7500}, {kAbove, 9000}};
constexpr Bracket kDE[] = {{5000, 2200},  {10000, 3900}, {20000, 4800},
                           {25000, 5200}, {60000, 5550}, {kAbove, 5950}};
constexpr Bracket kHI1[] = {{2000, 1400},  {4000, 3200},  {8000, 5500},  {12000, 6400},
                            {16000, 6800}, {20000, 7200}, {kAbove, 7600}};
// The married tops are twice the single ones at the same rates, so a change to one array usually
// belongs in both.
constexpr Bracket kHI2[] = {{4000, 1400},  {8000, 3200},  {16000, 5500}, {24000, 6400},
                            {32000, 6800}, {40000, 7200}, {kAbove, 7600}};
// Not tied to a variant below; methodIA gets this array through iowaBrackets.
constexpr Bracket kIA[] = {{1269, 360},   {2538, 720},   {5076, 2430},  {11421, 4500},
                           {19035, 6120}, {25380, 6480}, {38070, 6800}, {57105, 7920},
                           {kAbove, 8980}};
// Idaho's married tops are the single tops doubled plus 2900.
constexpr Bracket kID1[] = {{2706, 1600}, {3763, 3600}, {4819, 4100},  {5876, 5100},
                            {6932, 6100}, {9573, 7100}, {22779, 7400}, {kAbove, 7800}};
// For example, 2 x 2706 + 2900 = 8312.
constexpr Bracket kID2[] = {{8312, 1600},  {10426, 3600}, {12538, 4100}, {14652, 5100},
                            {16764, 6100}, {22046, 7100}, {48458, 7400}, {kAbove, 7800}};
constexpr Bracket kKS1[] = {{18000, 3500}, {33000, 6250}, {kAbove, 6450}};
constexpr Bracket kKS2[] = {{36000, 3500}, {66000, 6250}, {kAbove, 6450}};
constexpr Bracket kKY[] = {{3000, 2000}, {4000, 3000},  {5000, 4000},
                           {8000, 5000}, {75000, 5800}, {kAbove, 6000}};
constexpr Bracket kMEm[] = {{14350, 2000}, {23150, 4500}, {40900, 7000}, {kAbove, 8500}};
// Tops count from zero wages, not from the floor in vME: with a floor of 2150, the first band up
// to 6600 is 4450 wide.
constexpr Bracket kMEs[] = {{6600, 2000}, {11000, 4500}, {19850, 7000}, {kAbove, 8500}};
constexpr Bracket kME2[] = {{7175, 2000}, {11575, 4500}, {20450, 7000}, {kAbove, 8500}};
constexpr Bracket kMN1[] = {{21690, 5350}, {67130, 7050}, {kAbove, 7850}};
constexpr Bracket kMN2[] = {{34570, 5350}, {121010, 7050}, {kAbove, 7850}};
constexpr Bracket kMT[] = {{7000, 1800}, {15000, 4400}, {120000, 6000}, {kAbove, 6600}};
constexpr Bracket kND1[] = {{31500, 2100},  {66500, 3920}, {152000, 4340},
                            {328100, 5040}, {kAbove, 5540}};
constexpr Bracket kND2[] = {{56200, 2100},  {106800, 3920}, {190000, 4340},
                            {333200, 5040}, {kAbove, 5540}};
constexpr Bracket kNE1[] = {{4400, 2490},  {15500, 3470}, {22750, 5320}, {28100, 6570},
                            {54100, 6980}, {75100, 7220}, {kAbove, 7360}};
constexpr Bracket kNE2[] = {{8250, 2490},  {22400, 3470}, {35400, 5320}, {42950, 6570},
                            {58250, 6980}, {75250, 7220}, {kAbove, 7360}};
constexpr Bracket kNJ1[] = {{20000, 1500}, {35000, 2000},  {40000, 3900},
                            {75000, 6100}, {500000, 7000}, {kAbove, 9900}};
// Has one band more than kNJ1, 2.7% from 50000 to 70000, so the two arrays do not line up entry by
// entry.
constexpr Bracket kNJ2[] = {{20000, 1500},  {50000, 2000},  {70000, 2700}, {80000, 3900},
                            {150000, 6100}, {500000, 7000}, {kAbove, 9900}};
constexpr Bracket kNM1[] = {{7250, 1700}, {12750, 3200}, {17750, 4700}, {kAbove, 6000}};
constexpr Bracket kNM2[] = {{14750, 1700}, {22750, 3200}, {30750, 4700}, {kAbove, 6000}};
// Rates need not rise with wages: 8.55% up to 200000 is followed by 7.75%. The order comes from
// the tops, never the rates.
constexpr Bracket kNY1[] = {{8000, 4000},   {11000, 4500},  {13000, 5250},  {20000, 5900},
                            {90000, 6850},  {100000, 7640}, {150000, 8540}, {200000, 8550},
                            {500000, 7750}, {kAbove, 8200}};
// Differs from kNY1 only in the rates of the bands ending at 150000 and 200000.
constexpr Bracket kNY2[] = {{8000, 4000},   {11000, 4500},  {13000, 5250},  {20000, 5900},
                            {90000, 6850},  {100000, 7640}, {150000, 8140}, {200000, 8950},
                            {500000, 7750}, {kAbove, 8200}};
constexpr Bracket kNX1[] = {{8000, 1900},   {8700, 2650},   {15000, 3100},  {25000, 3700},
                            {60000, 3900},  {100000, 4000}, {150000, 4400}, {200000, 5440},
                            {500000, 4400}, {kAbove, 4800}};
// As with the state arrays, the tops match kNX1 and just the bands ending at 150000 and 200000
// have other rates.
constexpr Bracket kNX2[] = {{8000, 1900},   {8700, 2650},   {15000, 3100},  {25000, 3700},
                            {60000, 3900},  {100000, 4000}, {150000, 4000}, {200000, 6030},
                            {500000, 4400}, {kAbove, 4800}};
constexpr Bracket kOH[] = {{5000, 808},   {10000, 1615}, {15000, 3230},  {20000, 4038},
                           {40000, 4845}, {80000, 5653}, {100000, 6460}, {kAbove, 8075}};
constexpr Bracket kRI1[] = {{31500, 3750},  {69750, 7000}, {151950, 7750},
                            {328250, 9000}, {kAbove, 9900}};
constexpr Bracket kRI2[] = {{54750, 3750},  {116600, 7000}, {187900, 7750},
                            {331500, 9000}, {kAbove, 9900}};
constexpr Bracket kUT1[] = {{2840, 2300}, {3590, 3100}, {4340, 4000},
                            {5090, 4900}, {5840, 5700}, {kAbove, 6500}};
constexpr Bracket kUT2[] = {{3590, 2300}, {5090, 3100}, {6590, 4000},
                            {8090, 4900}, {9590, 5700}, {kAbove, 6500}};
constexpr Bracket kVA[] = {{3000, 2000}, {5000, 3000}, {17000, 5000}, {kAbove, 5750}};
constexpr Bracket kVT1[] = {{31500, 3600},  {69750, 7200}, {151950, 8500},
                            {328250, 9000}, {kAbove, 9500}};
constexpr Bracket kVT2[] = {{55300, 3600},  {120750, 7200}, {189600, 8500},
                            {333250, 9000}, {kAbove, 9500}};
// The rate drops from 7.28% to 6.5% above 43953 and then rises to 6.75%.
constexpr Bracket kWI1[] = {{10620, 4600}, {11825, 5154},  {18629, 6888},
                            {43953, 7280}, {115140, 6500}, {kAbove, 6750}};
constexpr Bracket kWI2[] = {{13470, 4600}, {14950, 6150},  {20067, 7380},
                            {42450, 7800}, {115140, 6500}, {kAbove, 6750}};
constexpr Bracket kWV1[] = {{10000, 3000}, {25000, 4000}, {40000, 4500},
                            {60000, 6000}, {kAbove, 6500}};
// The tops are 60% of those in kWV1, at the same rates: 6000 against 10000.
constexpr Bracket kWV2[] = {{6000, 3000}, {15000, 4000}, {24000, 4500},
                            {36000, 6000}, {kAbove, 6500}};

// The numbers are the deduction per allowance, the fixed deduction, and then the wage floor with
// its brackets. Here 2000 comes off whatever the allowances, which count through the credit in
// kBracketStates.
constexpr StatusVariant vAR[] = {{kAll, 0, 2000, {0, kAR}}};
// Status 2 alone is split off, and only its floor differs; married employees share the single
// figures.
constexpr StatusVariant vDC[] = {{"SMH", 1370, 0, {2000, kDC}}, {"2", 1370, 0, {1000, kDC}}};
// Both variants use the same brackets; the married one differs by its doubled fixed deduction.
constexpr StatusVariant vDE[] = {{kNotM, 0, 3250, {2000, kDE}}, {kM, 0, 6500, {2000, kDE}}};
constexpr StatusVariant vHI[] = {{kNotM, 1040, 0, {0, kHI1}}, {kM, 1040, 0, {0, kHI2}}};
constexpr StatusVariant vID[] = {{kNotM, 2900, 0, {1650, kID1}}, {kM, 2900, 0, {6200, kID2}}};
constexpr StatusVariant vKS[] = {{kNotM, 2250, 0, {3000, kKS1}}, {kM, 2250, 0, {6000, kKS2}}};
constexpr StatusVariant vKY[] = {{kAll, 0, 1910, {0, kKY}}};
// The married variant comes first here, so the fallback in variantFor has to look for the letter S
// instead of taking the first entry.
constexpr StatusVariant vME[] = {{kM, 2850, 0, {5450, kMEm}},
                                 {"SH", 2850, 0, {2150, kMEs}},
                                 {"2", 2850, 0, {2725, kME2}}};
constexpr StatusVariant vMN[] = {{kNotM, 3200, 0, {1800, kMN1}}, {kM, 3200, 0, {5500, kMN2}}};
constexpr StatusVariant vMT[] = {{kAll, 1900, 0, {0, kMT}}};
constexpr StatusVariant vND[] = {{kNotM, 3200, 0, {3400, kND1}}, {kM, 3200, 0, {8200, kND2}}};
constexpr StatusVariant vNE[] = {{kNotM, 1490, 0, {2200, kNE1}}, {kM, 1490, 0, {5250, kNE2}}};
// Head of household goes with married here, unlike the states split by kNotM and kM.
constexpr StatusVariant vNJ[] = {{"S2", 1000, 0, {0, kNJ1}}, {"MH", 1000, 0, {0, kNJ2}}};
constexpr StatusVariant vNM[] = {{kNotM, 3250, 0, {1750, kNM1}}, {kM, 3250, 0, {6750, kNM2}}};
// A single employee with two allowances has 2 x 1000 + 6975 = 8975 taken off before the brackets.
constexpr StatusVariant vNY[] = {{kNotM, 1000, 6975, {0, kNY1}}, {kM, 1000, 7475, {0, kNY2}}};
constexpr StatusVariant vNX[] = {{kNotM, 1000, 5000, {0, kNX1}}, {kM, 1000, 5500, {0, kNX2}}};
constexpr StatusVariant vOH[] = {{kAll, 650, 0, {0, kOH}}};
constexpr StatusVariant vRI[] = {{kNotM, 3200, 0, {2650, kRI1}}, {kM, 3200, 0, {6450, kRI2}}};
// The allowance amount itself depends on the status: 1770, or 1800 when married.
constexpr StatusVariant vUT[] = {{kNotM, 1770, 0, {2090, kUT1}}, {kM, 1800, 0, {2090, kUT2}}};
constexpr StatusVariant vVA[] = {{kAll, 900, 3000, {0, kVA}}};
constexpr StatusVariant vVT[] = {{kNotM, 3200, 0, {2650, kVT1}}, {kM, 3200, 0, {8000, kVT2}}};
// Nothing is deducted from wages. Allowances count through the credit of 22 in kBracketStates, so
// three are worth 66 a year.
constexpr StatusVariant vWI[] = {{kNotM, 0, 0, {4000, kWI1}}, {kM, 0, 0, {5500, kWI2}}};
constexpr StatusVariant vWV[] = {{"SMH", 2000, 0, {0, kWV1}}, {"2", 2000, 0, {0, kWV2}}};

using R = TaxRounding;
// After the variants come the credit per allowance, the smallest annual tax that is withheld, in
// thousandths, and the rounding. Maine's 40001 is 40.001, so a tax of exactly 40.00 is dropped;
// New Mexico's 29000 keeps 29.00. Codes must be unique, because the lookup stops at the first
// match.
constexpr std::array kBracketStates = {
    BracketState{"AR", vAR, 20, 0, R::Cents},      BracketState{"DC", vDC, 0, 0, R::Dollars},
    BracketState{"DE", vDE, 110, 0, R::Cents},     BracketState{"HI", vHI, 0, 0, R::Dollars},
    BracketState{"ID", vID, 0, 0, R::Dollars},     BracketState{"KS", vKS, 0, 0, R::Dollars},
    BracketState{"KY", vKY, 20, 0, R::Cents},      BracketState{"ME", vME, 0, 40001, R::Dollars},
    BracketState{"MN", vMN, 0, 0, R::Dollars},     BracketState{"MT", vMT, 0, 0, R::Dollars},
    BracketState{"ND", vND, 0, 0, R::Cents},       BracketState{"NE", vNE, 0, 0, R::Cents},
    BracketState{"NJ", vNJ, 0, 0, R::Dimes},       BracketState{"NM", vNM, 0, 29000, R::Dimes},
    BracketState{"NY", vNY, 0, 0, R::Dimes},       BracketState{"NX", vNX, 0, 0, R::Dimes},
    BracketState{"OH", vOH, 0, 0, R::Cents},       BracketState{"RI", vRI, 0, 0, R::Cents},
    BracketState{"UT", vUT, 0, 0, R::Dollars},     BracketState{"VA", vVA, 0, 0, R::Dollars},
    BracketState{"VT", vVT, 0, 0, R::Dollars},     BracketState{"WI", vWI, 22, 0, R::Dimes},
    BracketState{"WV", vWV, 0, 0, R::Dollars},
};

}  // namespace

// CalcStateTax passes a normalised status and the variants of each state above cover all four
// letters, so the first loop finds a match. A different letter falls back to the single variant.
const StatusVariant& BracketState::variantFor(char status) const {
  for (const StatusVariant& v : variants) {
    if (v.statuses.find(status) != std::string_view::npos) return v;
  }
  for (const StatusVariant& v : variants) {
    if (v.statuses.find('S') != std::string_view::npos) return v;
  }
  // Reached when no variant lists S either; front() needs at least one variant.
  return variants.front();
}

// Matches the code exactly, including case. A null result is normal: CalcStateTax then tries the
// states with their own methods.
const BracketState* findBracketState(std::string_view code) {
  for (const BracketState& s : kBracketStates) {
    if (s.code == code) return &s;
  }
  return nullptr;
}

// The floor is 0 because methodIA takes its deductions off the wages first. "IA" has no entry in
// kBracketStates; one there would be found first and bypass that method.
BracketList iowaBrackets() { return {0, kIA}; }

}  // namespace brisko::payroll
