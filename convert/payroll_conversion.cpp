/*
 * Converts the older employee, paycheck and settings files into early payroll records, holding
 * everything in memory until write() hands over the three results. The employee file comes first:
 * its two leading records fill cfg_ and the allowance amount that each employee record then needs.
 * Each employee also gets an opening paycheck made from the amounts in the employee record, and
 * readPaychecks() takes matched checks off it, leaving the part that no single check accounts for.
 * readSettings() must run after readEmployer(), because it overrides some of its values and reads
 * its city line.
 */
#include "convert/payroll_conversion.h"

#include <array>
#include <cmath>
#include <unordered_map>

#include "convert/old_file.h"
#include "convert/old_numbers.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/payroll/payroll_prc_rec.h"
#include "payroll/entry/decimal.h"
#include "runtime/bytes.h"
#include "runtime/text.h"
#include "runtime/val.h"

namespace brisko::convert {

namespace {

constexpr const char* kPayrollTitle = "Payroll";
constexpr std::size_t kOldEmpLength = 351;
constexpr std::size_t kOldPrcLength = 120;
constexpr std::size_t kEmpLength = 193;  // the early employee record
constexpr std::size_t kPrcLength = 121;  // the early paycheck record
constexpr std::size_t kPayrollCfgLength = 915;  // the early configuration
constexpr std::size_t kPayrollTaxSlots = 4;
// Employee and paycheck names are both read at this width, so they can be compared untrimmed.
constexpr std::size_t kNameWidth = 25;  // names as the older files hold them
// Raw units are ten-thousandths, so 50 is 0.005; an opening amount at or under it counts as
// nothing left.
const Currency kHalfCent = Currency::fromRaw(50);

// A paycheck in the early 121-byte form.
struct EarlyPaycheck {
  std::int32_t key = 0;
  std::string checkNumber;
  DayNumber date = 0;
  std::int16_t imported = 0;
  std::array<float, 6> singles{};  // hours, overtime hours, pay, overtime pay, other income 1 and 2
  // a[0] is the gross, a[1] to a[7] are what is taken from it and a[8] is the net. Until reshape()
  // has run, a[2] holds social security and Medicare together.
  std::array<Currency, 9> a{};     // gross, federal, social security, Medicare, deductions, net

  float& pay() { return singles[2]; }

  // Into `r`, kPrcLength zeroed bytes.
  void encode(Bytes r) const {
    putI32(r, 0, key);
    putText(r, 4, 5, checkNumber);
    putI32(r, 9, date);
    putI16(r, 13, imported);
    for (std::size_t h = 0; h < singles.size(); ++h) putF32(r, 17 + 4 * h, singles[h]);
    // The six singles end at 41 and the nine 8-byte amounts run from 49 to 121, the record's
    // length; bytes not written here stay as the caller zeroed them.
    for (std::size_t m = 0; m < a.size(); ++m) putI64(r, 49 + 8 * m, a[m].raw());
  }
};

struct Employee {
  std::vector<std::uint8_t> record = std::vector<std::uint8_t>(kEmpLength, 0);
  std::string name;  // its first 25 characters, which paychecks are matched by
  // Shrinks as paychecks are read; what is left decides whether it is written at all.
  EarlyPaycheck opening;
};

Currency checked(std::optional<Currency> value, const OldRecord& rec, std::size_t offset) {
  // damaged() does not return, so the dereference below is reached only with a value.
  if (!value) rec.damaged(offset, "the amounts add up beyond the currency range");
  return *value;
}

// The older combined social security and Medicare amount a[2] splits into social security and
// Medicare at 1.45 percent of the gross, to the cent as payroll computes money; the amounts
// after it move up one place.
void reshape(std::array<Currency, 9>& a, const OldRecord& rec, std::size_t offset) {
  // Runs from the top down so that no amount is overwritten before it has moved; what a[8] held is
  // dropped.
  for (std::size_t m = 8; m >= 3; --m) a[m] = a[m - 1];
  using payroll::Decimal;
  // A gross of 1000.00 with 76.50 combined gives 14.50 Medicare and leaves 62.00 social security.
  // Finding the second by subtraction keeps the two adding up to the old amount.
  a[3] = (Decimal::fromCurrency(a[0]) * Decimal::fromScaled(145, 4)).cents().toCurrency();
  a[2] = checked(checkedDifference(a[2], a[3]), rec, offset);
}

std::int16_t checkedI16(std::int64_t value, const OldRecord& rec, std::size_t offset, const std::string& what) {
  // Without this test the narrowing below would silently change a large value.
  if (value < INT16_MIN || value > INT16_MAX) rec.damaged(offset, what + " is too large");
  return static_cast<std::int16_t>(value);
}

// An allowance amount as a count of the employer's allowance amount, truncated; none when
// the employer's amount is 0.
std::int16_t allowanceCount(const OldRecord& rec, std::size_t offset, Currency perAllowance) {
  const Currency amount = rec.amount(offset);
  // Guards the division below. The amount has been read by now, so a damaged field throws even
  // when there is nothing to divide by.
  if (perAllowance.isZero()) return 0;
  // Both raw values are in ten-thousandths, so the scale cancels: 5000.00 over 2000.00 gives 2.
  return checkedI16(amount.raw() / perAllowance.raw(), rec, offset, "an allowance count");
}

class PayrollRun {
 public:
  PayrollRun(const ConversionFolders& folders, ConversionUi& ui, int yy) : folders_(folders), ui_(ui), yy_(yy) {}

  bool run() {
    const OldFile emp = OldFile::require(folders_.source, "RU-ZE.EMP");
    const std::size_t records = emp.recordCount(kOldEmpLength);
    // Also keeps records - 2 from wrapping round, since the count is unsigned.
    if (records < 2) emp.damaged(emp.size(), "it ends before its two employer records");
    if (records - 2 > static_cast<std::size_t>(PayrollEmpRec::kMaxEmployees)) {
      throw ConversionStopped("RU-ZE.EMP holds more employees than payroll keeps (" +
                              std::to_string(PayrollEmpRec::kMaxEmployees) + ").");
    }
    readEmployer(emp.record(1, kOldEmpLength), emp.record(2, kOldEmpLength));
    const std::size_t n = records - 2;
    for (std::size_t i = 1; i <= n; ++i) {
      ui_.showStatus("Converting Employee " + std::to_string(i) + " of " + std::to_string(n));
      // Employees start at record 3; i also serves as the key of one whose social security number
      // is 0.
      readEmployee(emp.record(i + 2, kOldEmpLength), static_cast<std::int32_t>(i));
    }
    // A paycheck goes to the first employee of its name.
    for (std::size_t i = 0; i < employees_.size(); ++i) byName_.try_emplace(employees_[i].name, i);
    // PR99.PRC is tried first and RU-ZE.PRC, m = 0, last; paychecks keep this reading order in the
    // output.
    for (int m = 99; m >= 0; --m) {
      if (const std::optional<OldFile> prc = OldFile::read(folders_.source, m > 0 ? "PR" + std::to_string(m) + ".PRC" : "RU-ZE.PRC")) {
        readPaychecks(*prc);
      }
    }
    ui_.showStatus("Saving KVPR Data");
    readSettings();
    write();
    if (const std::string m = unmatched_.message({"paycheck", "paychecks"}, "for names that match no employee");
        !m.empty()) {
      ui_.tell(m);
    }
    return true;
  }

 private:
  void readEmployer(const OldRecord& first, const OldRecord& second) {
    std::vector<std::uint8_t>& c = cfg_;
    putText(c, 0, 32, first.text(1, 25));
    putText(c, 32, 32, first.text(27, 25));
    putText(c, 64, 32, first.text(53, 25));
    putText(c, 128, 15, first.text(79, 10));
    perAllowance_ = first.amount(99);
    // Whole units, halves to even.
    const std::int64_t raw = perAllowance_.raw();
    // Division truncates toward zero and the remainder takes the amount's sign, so each direction
    // has its own test. 2.5 gives 2 with rest 5000 and stays 2, 3.5 goes to 4 and -3.5 to -4.
    std::int64_t whole = raw / 10000;
    const std::int64_t rest = raw % 10000;
    if (rest > 5000 || (rest == 5000 && whole % 2 != 0)) ++whole;
    if (rest < -5000 || (rest == -5000 && whole % 2 != 0)) --whole;
    putI16(c, 158, checkedI16(whole, first, 99, "the allowance amount"));
    for (std::size_t k = 0; k < kPayrollTaxSlots; ++k) {
      const double limit = first.real(126 + 6 * k);
      putF32(c, 176 + 4 * k, limit > 999998 ? 1e10f : static_cast<float>(limit));
      const double rate = first.real(168 + 6 * k);
      putF32(c, 192 + 4 * k, rate > 99 ? 0.0f : static_cast<float>(rate));
      // A rate above 98 marks a withholding tax rather than an employer's tax.
      const Currency marker = first.amount(168 + 6 * k);
      std::int16_t kind = 1;
      std::string name = second.text(32 + 5 * k, 5);
      // Has to come before the test against 98, which 99.98 would pass as well.
      if (marker == Currency::fromCents(9998)) {
        kind = 9;
        name = "NYC WH";
      } else if (marker > Currency::fromUnits(98)) {
        kind = 2;
        name = "State WH";
      }
      putI16(c, 168 + 2 * k, kind);
      putText(c, 833 + 10 * k, 10, name);
      putText(c, 208 + 7 * k, 7, second.text(58 + 5 * k, 5));
      putF32(c, 236 + 4 * k, second.single(120 + 6 * k));
      putF32(c, 252 + 4 * k, second.single(162 + 6 * k));
    }
    // Stands only when RU-ZE.CFG is missing; otherwise readSettings() replaces it.
    putI16(c, 287, 1);
    // readSettings() later searches this line for a California address.
    putText(c, 96, 32, second.text(1, 25));
    putText(c, 143, 15, second.text(79, 10));
  }

  void readEmployee(const OldRecord& rec, std::int32_t number) {
    Employee e;
    std::vector<std::uint8_t>& r = e.record;
    e.name = rec.text(1, kNameWidth);
    putText(r, 0, 32, e.name);
    putText(r, 32, 32, rec.text(27, 25));
    // Padded to the new field's width; ParseState() scans back over the trailing blanks.
    const std::string city = fixedText(rec.text(53, 25), 32);
    putText(r, 64, 32, city);
    putText(r, 159, 2, ParseState(city));
    putText(r, 96, 10, upperText(rec.text(79, 10)));
    const double ssn = std::nearbyint(val(rec.text(90, 9)));
    // Written as a negated range test so that NaN is refused along with values out of range.
    if (!(ssn >= INT32_MIN && ssn <= INT32_MAX)) rec.damaged(90, "the social security number is too large");
    // Paychecks carry this key to point to their employee, so a number of 0 is replaced by the
    // employee's position in the file.
    const auto key = ssn == 0 ? number : static_cast<std::int32_t>(ssn);
    putI32(r, 106, key);
    putF32(r, 110, rec.single(99));
    putText(r, 114, 1, upperText(rec.text(105, 1)));

    std::int16_t flags = 0;
    const std::uint8_t exempt = rec.byte(106);
    // 254 is a special value, stored as 1 together with flag bit 1; other values are kept as they
    // are.
    putI16(r, 177, exempt == 254 ? 1 : exempt);
    if (exempt == 254) flags |= 1 << 1;
    const std::uint8_t code = rec.byte(107);
    // Codes '0' to '9' become 0 to 9. Anything above '9' is stored as 0 and told apart by flag bit
    // 10; anything below '0' is 0 without the flag.
    putI16(r, 175, code >= '0' && code <= '9' ? code - '0' : 0);
    if (code > '9') flags |= 1 << 10;
    if (rec.byte(318) == 1) flags |= (1 << 2) | (1 << 3);
    putI16(r, 179, flags);
    putText(r, 115, 40, rec.text(235, 40));
    putI16(r, 155, allowanceCount(rec, 319, perAllowance_));
    putI16(r, 157, allowanceCount(rec, 325, perAllowance_));
    putText(r, 165, 6, "");

    EarlyPaycheck& p = e.opening;
    p.key = key;
    p.checkNumber = "PRIOR";
    // Dated January 1 of the converted year: yy_ 98 gives 1998, yy_ 5 gives 2005. yearOf() has a
    // value for 0 to 99, which the dereference depends on.
    p.date = dayNumberOf(*yearOf(static_cast<std::uint8_t>(yy_)), 1, 1);
    // Seven amounts are read and reshape() spreads them over a[0] to a[7]; the net is then worked
    // out as the gross less a[1] to a[7].
    for (std::size_t w = 0; w < 7; ++w) p.a[w] = rec.amount(150 + 6 * w);
    reshape(p.a, rec, 150);
    p.pay() = static_cast<float>(p.a[0].toDouble());
    Currency deducted;
    for (std::size_t m = 1; m <= 7; ++m) deducted = checked(checkedSum(deducted, p.a[m]), rec, 150);
    p.a[8] = checked(checkedDifference(p.a[0], deducted), rec, 150);
    employees_.push_back(std::move(e));
  }

  void readPaychecks(const OldFile& file) {
    const std::size_t count = file.recordCount(kOldPrcLength);
    paychecks_.reserve(paychecks_.size() + count);
    for (std::size_t i = 1; i <= count; ++i) {
      const OldRecord rec = file.record(i, kOldPrcLength);
      const std::optional<int> year = yearOf(rec.byte(7));
      if (!year) rec.damaged(7, "year " + std::to_string(rec.byte(7)) + " is no year");
      // The file holds earlier years from here on.
      if (*year % 100 != yy_) return;
      EarlyPaycheck c;
      c.checkNumber = rec.text(0, 5);
      // The day is stored before the month here, at 5 and 6.
      c.date = rec.date(6, 5, 7);
      c.imported = rec.byte(8) == 1 ? -1 : 0;
      for (std::size_t h = 0; h < c.singles.size(); ++h) c.singles[h] = rec.single(36 + 6 * h);
      // Eight amounts fill the record to its end at 120; the last one is the net, which reshape()
      // moves to a[8].
      for (std::size_t m = 0; m < 8; ++m) c.a[m] = rec.amount(72 + 6 * m);
      reshape(c.a, rec, 72);

      const std::string name = rec.text(11, kNameWidth);
      const auto found = byName_.find(name);
      // A check with an unknown name is left out and noted for the message run() shows after
      // saving.
      if (found == byName_.end()) {
        unmatched_.note(trimText(name));
        continue;
      }
      // The pointer stays valid because employees_ does not change size here.
      Employee* owner = &employees_[found->second];
      c.key = owner->opening.key;
      paychecks_.push_back(c);
      ui_.showStatus("Converting Paycheck ... " + std::to_string(paychecks_.size()));
      EarlyPaycheck& p = owner->opening;
      // An opening of 5000.00 less checks of 2000.00 and 3000.00 leaves nothing; with the first
      // check alone, 3000.00 stays as the PRIOR check. Once the remaining gross is half a cent or
      // less, further checks no longer change it.
      if (p.a[0] > kHalfCent) {
        for (std::size_t m = 0; m < p.a.size(); ++m) p.a[m] = checked(checkedDifference(p.a[m], c.a[m]), rec, 72);
        p.pay() -= c.pay();
      }
    }
  }

  // Check type, income types and totals flag from RU-ZE.CFG, then the values every converted
  // configuration gets.
  void readSettings() {
    std::vector<std::uint8_t>& c = cfg_;
    // Kept when there is no RU-ZE.CFG.
    std::int16_t checkType = 4;
    if (const std::optional<OldFile> file = OldFile::read(folders_.source, "RU-ZE.CFG")) {
      const OldRecord old = file->whole();
      if (old.byte(10) == 1) {
        checkType = old.byte(74) == 1 ? 4 : 3;
      } else if (old.byte(72) == 1) {
        checkType = old.byte(73) == 1 ? 0 : 1;
      } else {
        checkType = old.byte(73) == 1 ? 5 : 2;
      }
      switch (old.byte(75)) {
        case 'E': putI16(c, 160, 6); break;
        // Offset 174 is the kind of the fourth tax slot (168 + 2 * 3), so 'T' and '4' override
        // what readEmployer() stored there.
        case 'T': putI16(c, 160, 11); putI16(c, 174, 6); break;
        case '4': putI16(c, 160, 1); putI16(c, 174, 7); break;
        case 'C': putI16(c, 160, 4); break;
        case 'O': putI16(c, 160, 7); break;
        default: break;
      }
      putI16(c, 287, old.byte(101));
    }
    putI16(c, 285, checkType);
    putI16(c, 162, 8);
    putI16(c, 289, 0);
    putText(c, 291, 6, "");
    putI16(c, 301, 0);
    putText(c, 303, 20, "Arial");
    putText(c, 323, 255, "");
    putText(c, 578, 255, "");
    putI16(c, 873, 10);
    putText(c, 875, 20, "Arial");
    putI16(c, 895, 10);
    putI16(c, 897, 0);
    putI16(c, 899, 0);
    putI16(c, 901, 0);
    putI32(c, 903, 0);
    const std::string cityLine = upperText(getText(c, 96, 32));
    // Both parts are needed, since " CA" can also begin a word of a city name: "FRESNO CA 93721"
    // gives 1, "SAN CARLOS AZ 85550" gives 0.
    const bool california = cityLine.find(" CA") != std::string::npos && cityLine.find(" 9") != std::string::npos;
    putI16(c, 907, california ? 1 : 0);
    putI16(c, 909, 1);
    putI16(c, 911, kEarlyDataVersion);
  }

  void write() {
    std::vector<std::uint8_t> emp;
    emp.reserve(employees_.size() * kEmpLength);
    for (const Employee& e : employees_) emp.insert(emp.end(), e.record.begin(), e.record.end());
    // Sized for an opening check per employee plus every paycheck, and zeroed as encode()
    // requires; it is cut to the number written further down.
    std::vector<std::uint8_t> prc((employees_.size() + paychecks_.size()) * kPrcLength);
    std::size_t checks = 0;
    auto add = [&](const EarlyPaycheck& p) {
      p.encode(Bytes(prc.data() + checks * kPrcLength, kPrcLength));
      ++checks;
    };
    for (const Employee& e : employees_) {
      // Decided by the net, not the gross: a net of half a cent or less writes no PRIOR check.
      if (e.opening.a[8] > kHalfCent) add(e.opening);
    }
    for (const EarlyPaycheck& p : paychecks_) add(p);
    prc.resize(checks * kPrcLength);
    // Opening checks count towards the limit too, and the stop comes before anything is put in the
    // target folder.
    if (checks > static_cast<std::size_t>(PayrollPrcRec::kMaxChecks)) {
      throw ConversionStopped("The year holds more paychecks than payroll keeps (" +
                              std::to_string(PayrollPrcRec::kMaxChecks) + ").");
    }
    putInPlace(folders_.target, {{"KVPR.EMP", emp}, {"KVPR.PRC", prc}, {"KVPR.CFG", cfg_}});
  }

  const ConversionFolders& folders_;
  ConversionUi& ui_;
  int yy_;
  std::vector<std::uint8_t> cfg_ = std::vector<std::uint8_t>(kPayrollCfgLength, 0);
  Currency perAllowance_;
  std::vector<Employee> employees_;
  std::unordered_map<std::string, std::size_t> byName_;
  std::vector<EarlyPaycheck> paychecks_;
  LeftOut unmatched_;  // paychecks of names no employee has
};

}  // namespace

bool PayrollConversion::convert(const ConversionFolders& folders, ConversionUi& ui) {
  if (hasTargetFile(folders.target, "KVPR.EMP") && !ui.confirmReplace(kPayrollTitle)) return false;
  const std::optional<int> yy = askConversionYear(ui, "RU-ZE");
  // Without a year nothing has been read or written yet, so the conversion can simply end here.
  if (!yy) return false;
  return runStoppable(ui, kPayrollTitle, [&] { return PayrollRun(folders, ui, *yy).run(); });
}

}  // namespace brisko::convert
