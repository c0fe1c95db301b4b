/*
 * Turns a year's paycheck and employee files into the amounts of the W-2 and W-3 boxes. readW2Data
 * picks the file set and sums the paychecks by employee; buildW2Boxes proposes from the payroll
 * configuration which deduction goes into which box. w2Amounts joins both for one employee, and
 * w3Totals adds its results up over those with wages. Nothing is kept between calls: the data
 * passes through W2YearData and W2Boxes, in which employees count from 1 and index 0 is spare.
 */
#include "payroll/reports/w2_data.h"

#include <algorithm>

#include "payroll/entry/payroll_types.h"
#include "payroll/reports/report_run.h"
#include "runtime/day_date.h"
#include "runtime/record_file.h"

namespace brisko::payroll {

namespace {

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string heading(const PayrollCfgRec& cfg, int slot) {
  std::string h = cfg.DedSlotHeading[static_cast<std::size_t>(slot)];
  // Pads or cuts to ten characters. A heading is therefore never an empty string, which
  // buildW2Boxes relies on to tell a filled box from an open one.
  h.resize(10, ' ');
  return h;
}

int slotType(const PayrollCfgRec& cfg, int slot) { return cfg.DedSlotType[static_cast<std::size_t>(slot)]; }

// Types a box may take; the fixed boxes' types (state WH, tips, retirement, advance EIC) not.
bool offeredType(int t) {
  switch (t) {
    case kDedMisc: case kDedLocalWh: case kDedSdiTax: case kDedMedIns: case kDedOther: case kDedNycWh:
    case kDedWaLi: case kDedDraw: case kDedUnion: case kDedFixed1: case kDedFixed2:
      return true;
    default:
      return false;
  }
}

// A limit between 0 and `below` exclusive, else "none" as 100000000.
Currency limitOr(float limit, std::int64_t below) {
  const Currency l = currencyOf(limit);
  if (l > Currency() && l < Currency::fromUnits(below)) return l;
  // Far above any real wage, so std::min leaves the amount as it is. Both bounds are exclusive: a
  // limit of 999999 with `below` 999999 also ends here.
  return Currency::fromUnits(100'000'000);
}

void fail(W2YearData& d, FileError err, const std::string& file) {
  // Keeps the first error only, so that error and errorFile belong together. The search goes on
  // after it, so a result can be found and still carry an error from an earlier set.
  if (!d.error) {
    d.error = err;
    d.errorFile = file;
  }
}

}  // namespace

W2YearData readW2Data(const std::string& dataPath, int taxYear) {
  W2YearData d;
  std::vector<std::uint8_t> rec(PayrollPrcRec::kLength);
  for (const W2FileSet& set : kW2Candidates) {
    FileError err;
    const RecordFile prc = RecordFile::open(dataPath + set.prc, PayrollPrcRec::kLength, RecordFile::Mode::ReadOnly, &err);
    if (!prc.isOpen()) {
      if (err.code != FileErrc::FileNotFound) fail(d, err, dataPath + set.prc);
      continue;
    }
    if (prc.count() == 0 || !prc.read(1, rec)) continue;
    // The first paycheck alone decides. A set that starts in December 2004 is passed over for
    // 2005, even if its later paychecks fall in 2005.
    if (civilDateOf(PayrollPrcRec::decode(rec).CheckDate).year != taxYear) continue;

    d.found = true;
    d.prcFileName = set.prc;
    d.empFileName = set.emp;
    d.checkCount = static_cast<int>(prc.count());
    // The blank entry at 0 lets employees be indexed from 1; totals gets the same size below.
    d.emps.assign(1, PayrollEmpRec{});
    const RecordFile emp = RecordFile::open(dataPath + set.emp, PayrollEmpRec::kLength, RecordFile::Mode::ReadOnly, &err);
    if (emp.isOpen()) {
      std::vector<std::uint8_t> all;
      if (emp.readAll(all)) {
        // Whole records only: a shorter remainder at the end of the file is left out.
        for (std::size_t at = 0; at + PayrollEmpRec::kLength <= all.size(); at += PayrollEmpRec::kLength) {
          d.emps.push_back(PayrollEmpRec::decode(ConstBytes(all.data() + at, PayrollEmpRec::kLength)));
        }
      } else {
        fail(d, FileError{FileErrc::DeviceIo}, dataPath + set.emp);
      }
    } else if (err.code != FileErrc::FileNotFound) {
      fail(d, err, dataPath + set.emp);
    }
    d.empCount = static_cast<int>(d.emps.size()) - 1;
    d.totals.assign(d.emps.size(), W2Totals{});
    for (int n = 1; n <= d.checkCount; ++n) {
      prc.read(n, rec);
      const PayrollPrcRec c = PayrollPrcRec::decode(rec);
      // Records with a negative CheckDate add nothing to the totals, though checkCount includes
      // them.
      if (c.CheckDate < 0) continue;
      for (int e = 1; e <= d.empCount; ++e) {
        // The first employee with the key gets the amounts and the loop ends there, so a duplicate
        // key further down stays at zero. A paycheck that matches nobody is dropped.
        if (d.emps[static_cast<std::size_t>(e)].EmployeeKey != c.EmployeeKey) continue;
        W2Totals& t = d.totals[static_cast<std::size_t>(e)];
        for (int a = 0; a < kAmountCount; ++a) {
          // Rounded before adding, so the year is a sum of whole cents: two amounts of 10.004 give
          // 20.00, not 20.01.
          t[static_cast<std::size_t>(a)] = t[static_cast<std::size_t>(a)] + c.Amounts[static_cast<std::size_t>(a)].roundedToCents();
        }
        break;
      }
    }
    return d;
  }
  return d;
}

std::vector<std::string> w2StateCodes(const W2YearData& d) {
  std::vector<std::string> codes;
  for (int e = 1; e <= d.empCount; ++e) {
    std::string s = d.emps[static_cast<std::size_t>(e)].StateTable;
    s.resize(2, ' ');
    // After the resize a blank state is two spaces, which sorts before "!"; so does any state that
    // starts with a space.
    if (s <= "!") s = "{XX}";
    if (std::find(codes.begin(), codes.end(), s) == codes.end()) codes.push_back(s);
  }
  return codes;
}

W2Boxes buildW2Boxes(const PayrollCfgRec& cfg) {
  W2Boxes b;
  std::vector<int> listedTypes;  // by offered heading
  for (int k = 0; k < 6; ++k) {
    const int t = slotType(cfg, k);
    if (t == kDedRetirement) b.retirement = true;
    // A type is offered once, under the heading of its first slot. listedTypes and offered grow
    // together, so one index serves both.
    if (!offeredType(t) || std::find(listedTypes.begin(), listedTypes.end(), t) != listedTypes.end()) continue;
    listedTypes.push_back(t);
    b.offered.push_back(heading(cfg, k));
  }
  std::vector<bool> taken(listedTypes.size(), false);
  auto take = [&](std::size_t i, int box) {
    taken[i] = true;
    b.box[static_cast<std::size_t>(box)] = b.offered[i];
  };
  // The local tax box, index 5, is filled first and by this priority. Otherwise the loop below
  // could give the local tax to one of the boxes 14.
  for (int t : {kDedNycWh, kDedLocalWh, kDedSdiTax, kDedWaLi}) {
    const auto it = std::find(listedTypes.begin(), listedTypes.end(), t);
    if (it != listedTypes.end()) {
      take(static_cast<std::size_t>(it - listedTypes.begin()), 5);
      break;
    }
  }
  for (int box = 0; box < 6; ++box) {
    if (!b.box[static_cast<std::size_t>(box)].empty()) continue;
    int best = -1;
    for (std::size_t i = 0; i < listedTypes.size(); ++i) {
      // Picks the lowest type number still free, so with types 9 and 4 left, 4 goes into the next
      // open box and 9 into the one after it.
      if (!taken[i] && (best < 0 || listedTypes[i] < listedTypes[static_cast<std::size_t>(best)])) best = static_cast<int>(i);
    }
    if (best >= 0) {
      take(static_cast<std::size_t>(best), box);
    } else {
      b.box[static_cast<std::size_t>(box)] = kW2NotUsed;
    }
  }
  return b;
}

std::vector<std::string> w2BoxChoices(const W2Boxes& b, int n) {
  std::vector<std::string> choices{kW2NotUsed};
  for (const std::string& h : b.offered) {
    bool elsewhere = false;
    for (int other = 0; other < 6; ++other) {
      // Box n itself is left out of the comparison, so its present heading stays among its own
      // choices.
      if (other != n && b.box[static_cast<std::size_t>(other)] == h) elsewhere = true;
    }
    if (!elsewhere) choices.push_back(h);
  }
  return choices;
}

bool w2BoxUsed(const W2Boxes& b, int n) { return b.box[static_cast<std::size_t>(n)] != kW2NotUsed; }

W2Amounts w2Amounts(const PayrollCfgRec& cfg, const W2Boxes& boxes, const PayrollEmpRec& emp,
                    const W2Totals& t, Currency allocTips) {
  W2Amounts a{};
  auto slot = [&a](int i) -> Currency& { return a[static_cast<std::size_t>(i)]; };
  const Currency gross = t[kGrossPay];
  Currency stateLimit;
  // The slots are summed first, because the wage boxes below depend on the tips and on box 12a.
  for (int k = 0; k < 6; ++k) {
    const Currency amount = t[static_cast<std::size_t>(kDedSlot0 + k)];
    switch (slotType(cfg, k)) {
      case kDedStateWh:
        // Without a state withholding slot stateLimit stays zero, and with it the state wages.
        stateLimit = limitOr(cfg.DedSlotLimit[static_cast<std::size_t>(k)], 999999);
        slot(kW2StateTax) = slot(kW2StateTax) + amount;
        break;
      case kDedTips: slot(kW2SsTips) = slot(kW2SsTips) + amount; break;
      case kDedRetirement: slot(kW2Box12a) = slot(kW2Box12a) + amount; break;
      case kDedAdvEic: slot(kW2AdvEic) = slot(kW2AdvEic) + amount; break;
      default: break;
    }
  }
  slot(kW2AllocTips) = allocTips;
  // The wage base caps the gross before the tips come off.
  if (!emp.flag(2)) slot(kW2SsWages) = std::min(gross, Currency::fromUnits(kW2SocSecLimit)) - slot(kW2SsTips);
  if (!emp.flag(3)) slot(kW2MedWages) = gross;
  slot(kW2FedWh) = t[kFederalWh];
  slot(kW2SsTax) = t[kSocSec];
  slot(kW2MedTax) = t[kMedicare];
  slot(kW2Wages) = gross - slot(kW2Box12a);
  slot(kW2StateWages) = std::min(slot(kW2Wages), stateLimit);
  // Pennsylvania gets box 12a added back: with 50,000 gross and 2,000 in box 12a, box 1 is 48,000
  // and the state wages are 50,000, still held to the limit.
  if (emp.StateTable == "PA") slot(kW2StateWages) = std::min(slot(kW2StateWages) + slot(kW2Box12a), stateLimit);

  Currency localLimit;
  // Box index to amount slot. The slots do not run on after box 14c, hence the table.
  static constexpr std::array<int, 6> kBoxSlot = {kW2Box14a, kW2Box14a + 1, kW2Box14a + 2, kW2Box17a, kW2Box19a, kW2LocalTax};
  for (int k = 0; k < 6; ++k) {
    const std::string h = rtrim(heading(cfg, k));
    for (int box = 0; box < 6; ++box) {
      // Matched by heading text, not by type, so slots with the same heading add up in one box.
      if (rtrim(boxes.box[static_cast<std::size_t>(box)]) != h) continue;
      slot(kBoxSlot[static_cast<std::size_t>(box)]) = slot(kBoxSlot[static_cast<std::size_t>(box)]) + t[static_cast<std::size_t>(kDedSlot0 + k)];
      if (box == 5) {
        // For kDedNycWh the limit is box 1 itself, so box 12a stays out of the local wages: 48,000
        // in the example above, where another local tax gives 50,000.
        localLimit = slotType(cfg, k) == kDedNycWh ? slot(kW2Wages) : limitOr(cfg.DedSlotLimit[static_cast<std::size_t>(k)], 1000000);
      }
      break;
    }
  }
  slot(kW2LocalWages) = std::min(slot(kW2Wages) + slot(kW2Box12a), localLimit);
  return a;
}

W3Totals w3Totals(const PayrollCfgRec& cfg, const W2Boxes& boxes, const W2YearData& d,
                  const std::vector<Currency>& allocTips) {
  W3Totals w;
  for (int e = 1; e <= d.empCount; ++e) {
    const W2Totals& t = d.totals[static_cast<std::size_t>(e)];
    // Zero or negative gross makes no form, so neither its amounts nor the count reach the W-3.
    if (t[kGrossPay] <= Currency()) continue;
    const Currency tips = static_cast<std::size_t>(e) < allocTips.size() ? allocTips[static_cast<std::size_t>(e)] : Currency();
    const W2Amounts a = w2Amounts(cfg, boxes, d.emps[static_cast<std::size_t>(e)], t, tips);
    ++w.forms;
    for (std::size_t i = 0; i < a.size(); ++i) w.sums[i] = w.sums[i] + a[i];
  }
  return w;
}

bool w2RetirementCode(const std::string& code) {
  // The length check keeps out "", which find would report at position 0, and longer runs such as
  // "DE".
  return code.size() == 1 && std::string("DEFGHS").find(code[0]) != std::string::npos;
}

}  // namespace brisko::payroll
