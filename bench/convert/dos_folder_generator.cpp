/*
 * Builds four sets of older books from fixed formulas and, for the ledger, a seeded generator, so
 * the same year gives the same bytes. Each product function fills records in memory, has the
 * old-books helpers encode them and hands the bytes to a ProductWriter, which saves them and keeps
 * the tally returned to the caller. Amounts are worked out in whole cents and turned into doubles
 * when they are stored. Totals that depend on the entries, such as chart balances and year-to-date
 * pay, are written after all the entries have been generated.
 */
#include "bench/convert/dos_folder_generator.h"

#include <cstdio>
#include <map>

#include "bench/bench_client.h"
#include "bench/deterministic_random.h"
#include "convert/tests/old_books.h"
#include "runtime/day_date.h"

namespace brisko::bench {

namespace {

using namespace brisko::convert::testing;

constexpr int kMonths = 12;

// Saves files and tallies their names and sizes in one step, so the tally matches what was
// written. Records are counted separately because charts, customers and settings are not counted
// as records. Calling done moves the tally out, so it comes last.
class ProductWriter {
 public:
  ProductWriter(std::string folder, std::string code) : folder_(std::move(folder)) { out_.code = std::move(code); }
  void file(const std::string& name, const std::string& bytes) {
    brisko::testing::writeFile(folder_ + name, bytes);
    out_.files.push_back(name);
    out_.bytes += bytes.size();
  }
  void count(std::int64_t records) { out_.records += records; }
  DosProductFiles done() { return std::move(out_); }

 private:
  std::string folder_;
  DosProductFiles out_;
};

// The monthly files of a year, oldest first: `earlier`1..11 then the current file.
std::string monthFile(int month, const std::string& earlierPrefix, const std::string& ext, const std::string& current) {
  // With prefix GL, month 1 becomes GL11.TRN and month 11 becomes GL1.TRN, while month 12 takes
  // the current file's name: the higher the number, the older the file.
  return month == kMonths ? current : earlierPrefix + std::to_string(kMonths - month) + ext;
}

double cents(std::int64_t c) { return static_cast<double>(c) / 100.0; }

// The ledger: entries in balanced pairs over the chart; the chart's balances are the year's
// entries on top of the balance sheet's balances forward, so that the converter finds the
// year's start in the oldest file.
DosProductFiles ledger(const std::string& folder, int yearByte) {
  constexpr int kAccounts = 2000;
  constexpr int kEntries = 32760;
  ProductWriter w(folder, "RA-ZO");
  // The fixed seed makes the data repeatable. Adding, removing or moving a draw changes all the
  // values drawn after it.
  Lcg rng(1);
  std::vector<OldAccount> chart(kAccounts);
  std::vector<std::int64_t> balance(kAccounts);
  for (int i = 0; i < kAccounts; ++i) {
    OldAccount& a = chart[static_cast<std::size_t>(i)];
    a.account = std::to_string(1000 + i);
    // Spreads the accounts evenly over types '1' to '9': index 0 gives '1', 223 gives '2' and 1999
    // gives '9'.
    a.type = static_cast<char>('1' + i * 9 / kAccounts);
    a.description = "Account " + a.account;
    // Accounts 1000 to 1444 have type '1' or '2' and start with up to 9,999.99; the others start
    // the year at zero.
    balance[static_cast<std::size_t>(i)] = a.type <= '2' ? static_cast<std::int64_t>(rng.next(1000000)) : 0;
  }
  for (int month = 1; month <= kMonths; ++month) {
    // 32,760 over 12 is 2,730, an even number with no remainder, so each month holds whole pairs
    // and balances by itself.
    const int inMonth = kEntries / kMonths;
    std::vector<OldEntry> entries;
    std::int64_t debit = 0;
    for (int j = 0; j < inMonth; ++j) {
      const auto k = static_cast<std::size_t>(rng.next(kAccounts));
      // Drawn on even entries and reused with the opposite sign on the odd entry that follows, so
      // the variable has to outlive one turn of the loop.
      if (j % 2 == 0) debit = 1 + rng.next(500000);
      const std::int64_t amount = j % 2 == 0 ? debit : -debit;
      balance[k] += amount;
      entries.push_back({.account = chart[k].account,
                         .amount = cents(amount),
                         .month = month,
                         .day = 1 + j % 28,
                         .year = yearByte,
                         .description = "Invoice " + std::to_string(10000 + (month - 1) * inMonth + j),
                         .reference = std::to_string(1000 + rng.next(9000))});
    }
    w.file(monthFile(month, "GL", ".TRN", "RA-ZO.TRN"), oldEntries(4, entries));
    w.count(inMonth);
  }
  // The balances are final only now, after twelve months of entries have been added to the opening
  // amounts, so the chart is written last.
  for (std::size_t k = 0; k < chart.size(); ++k) chart[k].balance = cents(balance[k]);
  w.file("RA-ZO.COA", oldChart(4, kClientName, chart));
  return w.done();
}

// The payroll: every employee paid each Friday, gross to net in plain percentages; the
// year-to-date totals are those of the paychecks.
DosProductFiles payroll(const std::string& folder, int year) {
  constexpr int kEmployees = 500;
  ProductWriter w(folder, "RU-ZE");
  OldEmployer employer;
  employer.name1 = kClientName;
  employer.name2 = "";
  employer.address = kClientStreet;
  employer.city = kClientCityStateZip;
  employer.federalId = kClientFederalId;
  employer.stateId = kClientStateId;
  std::vector<OldEmployee> employees(kEmployees);
  std::map<int, std::vector<OldPaycheck>> byMonth;
  DayNumber friday = dayNumberOf(year, 1, 1);
  while (weekday(friday) != 6) ++friday;
  int number = 1001;
  // Steps a week at a time until the date leaves the year. In 2005 the Fridays run from January 7
  // to December 30, 52 of them, which makes 26,000 paychecks for 500 employees.
  for (DayNumber day = friday; civilDateOf(day).year == year; day += 7) {
    const CivilDate d = civilDateOf(day);
    for (int e = 0; e < kEmployees; ++e) {
      OldPaycheck c;
      // The remainder keeps the number within five digits; the 2005 checks run from 1001 to 27000
      // and do not reach the wrap.
      c.number = std::to_string(number++ % 100000);
      c.day = d.day;
      c.month = d.month;
      c.year = year - 1900;
      char name[26];
      std::snprintf(name, sizeof name, "Employee %04d", e);
      c.name = name;
      const std::int64_t gross = 40000 + 137 * e;
      const std::int64_t federal = gross / 10;
      // Multiplying before dividing keeps the precision of whole cents. For employee 0, gross
      // 40000 gives 4000, 3060 and 800 withheld and 32140 net; the net is found by subtraction, so
      // it absorbs the rounding and the parts add up to the gross.
      const std::int64_t combined = gross * 765 / 10000;
      const std::int64_t deduction = gross * 2 / 100;
      const std::int64_t amounts[8] = {gross, federal, combined, deduction, 0, 0, 0, gross - federal - combined - deduction};
      for (std::size_t m = 0; m < 8; ++m) c.amounts[m] = cents(amounts[m]);
      c.values[0] = 40;
      c.values[2] = cents(gross);
      OldEmployee& emp = employees[static_cast<std::size_t>(e)];
      // Adds the first four amounts, gross and the three withholdings, exactly as stored on the
      // check. Net pay is not accumulated.
      for (std::size_t m = 0; m < 4; ++m) emp.ytd[m] += cents(amounts[m]);
      byMonth[d.month].push_back(c);
    }
  }
  // The employer's record comes first in the file and the employees follow. This has to wait for
  // the paycheck loop, which fills their year-to-date totals.
  std::string empFile = oldEmployer(employer);
  for (int e = 0; e < kEmployees; ++e) {
    OldEmployee& emp = employees[static_cast<std::size_t>(e)];
    char name[26];
    // The same pattern as on the paychecks, so an employee's record and checks carry the same
    // name.
    std::snprintf(name, sizeof name, "Employee %04d", e);
    emp.name = name;
    emp.ssn = std::to_string(300000000 + e * 7919);
    emp.sortCode = "E" + std::to_string(e);
    emp.street = std::to_string(200 + e) + " Elm Street";
    emp.city = "Springfield IL 62701";
    emp.rate = 10 + e % 31;
    empFile += oldEmployee(emp);
  }
  w.file("RU-ZE.EMP", empFile);
  for (int month = 1; month <= kMonths; ++month) {
    // A month without paychecks would still get its file, because the map supplies an empty list
    // for a missing key.
    w.file(monthFile(month, "PR", ".PRC", "RU-ZE.PRC"), oldPaychecks(byMonth[month]));
    w.count(static_cast<std::int64_t>(byMonth[month].size()));
  }
  return w.done();
}

// The payables: every closed month paid; in the current one a third of the invoices open.
DosProductFiles payables(const std::string& folder, int yearByte) {
  constexpr int kVendors = 2000;
  constexpr int kRecords = 9999;
  ProductWriter w(folder, "RA-ZI");
  std::vector<OldVendor> vendors;
  for (int i = 0; i < kVendors; ++i) {
    char code[16];
    std::snprintf(code, sizeof code, "V%05d", i);
    vendors.push_back({.name = "Vendor number " + std::to_string(i),
                       .code = code,
                       .address = std::to_string(100 + i) + " Main Street",
                       .city = "Springfield IL 62701",
                       .account = std::to_string(1001 + i % 1900)});
  }
  w.file("RA-ZI.VND", oldVendors(4, vendors));
  int r = 0;
  for (int month = 1; month <= kMonths; ++month) {
    std::vector<OldInvoice> invoices;
    // The counter runs on across months and the bounds are cumulative, so rounding loses no
    // invoice: month 1 ends at 833, month 4 at 3333 and month 12 at 9999.
    for (const int end = kRecords * month / kMonths; r < end; ++r) {
      OldInvoice o;
      o.vendor = vendors[static_cast<std::size_t>(r % kVendors)].code;
      const int day = 1 + r % 28;
      o.date[0] = month, o.date[1] = day, o.date[2] = yearByte;
      // Capped at 28 so that the due date stays in the invoice's month, February included: day 27
      // is due on the 28th.
      o.due[0] = month, o.due[1] = std::min(day + 2, 28), o.due[2] = yearByte;
      o.number = "INV" + std::to_string(r);
      o.account = std::to_string(1001 + r % 1900);
      o.amount = cents(1000 + r % 90000);
      // Month 12 covers invoices 9165 to 9998; the 278 of them divisible by three keep an empty
      // check number and no payment date.
      if (month < kMonths || r % 3 != 0) {
        o.check = std::to_string(1000 + r / 3);
        o.paidOn[0] = o.due[0], o.paidOn[1] = o.due[1], o.paidOn[2] = yearByte;
      }
      invoices.push_back(o);
    }
    w.file(monthFile(month, "AP", ".INV", "RA-ZI.INV"), oldInvoices(4, invoices));
    w.count(static_cast<std::int64_t>(invoices.size()));
  }
  std::string settings(80, '\0');
  // Four characters replace four, so the later offset and the 80-byte length stay as they are.
  settings.replace(61, 4, "1001");
  settings.replace(69, 4, "2001");
  w.file("RA-ZI.CFG", settings);
  return w.done();
}

// The receivables: the open month of 30,000 entries, three charges to a payment, and 99 earlier
// months of 2,500.
DosProductFiles receivables(const std::string& folder, int year) {
  constexpr int kCustomers = 2000;
  constexpr int kOldPeriods = 99;
  const char* const kCodes[] = {"LAB", "PMT", "SVC", "PRT"};
  ProductWriter w(folder, "VO-DO");
  w.file("VO-DO.DES", oldSalesCodes({{.code = "LAB", .description = "Labor"},
                                     {.code = "PMT", .description = "Payment"},
                                     {.code = "PRT", .description = "Parts", .taxCode = 125},
                                     {.code = "SVC", .description = "Service call", .price = 25}}));
  std::vector<OldCustomer> customers;
  auto code = [](int i) {
    char c[16];
    std::snprintf(c, sizeof c, "C%05d", i);
    return std::string(c);
  };
  for (int i = 0; i < kCustomers; ++i) {
    customers.push_back({.code = code(i),
                         .name = "Customer number " + std::to_string(i),
                         .line3 = std::to_string(100 + i) + " Main Street",
                         .line4 = "Springfield IL " + std::to_string(62700 + i % 90),
                         .amounts = {0, 0, static_cast<double>(10 * (i % 50))}});
  }
  w.file("VO-DO.CUS", oldCustomers(customers));
  // Period 0 is the open one and the bound is inclusive, so this writes 100 files with 30,000 + 99
  // × 2,500 = 277,500 entries.
  for (int p = 0; p <= kOldPeriods; ++p) {
    const int count = p == 0 ? 30000 : 2500;
    // Month p before the year's last.
    const int monthsBack = p;
    // Counts back from December: period 11 is January of the same year, period 12 is December of
    // the year before, and for 2005 period 99 is September 1997.
    const int month = 12 - monthsBack % 12;
    const int yearByte = year - 1900 - monthsBack / 12;
    std::vector<OldCharge> charges;
    for (int i = 0; i < count; ++i) {
      // An unsigned multiplication that wraps, used to scatter customers, codes and amounts
      // without a generator. It depends on the sum of entry and period, so neighbouring periods do
      // not start with the same customer.
      const std::uint32_t k = (static_cast<std::uint32_t>(i) + static_cast<std::uint32_t>(p)) * 2654435761u;
      const bool payment = i % 4 == 3;
      OldCharge c;
      c.customer = code(static_cast<int>(k % kCustomers));
      c.date[0] = month, c.date[1] = 1 + i % 28, c.date[2] = yearByte;
      c.reference = std::to_string(100000 + i);
      // Position 1 in the list is PMT, which a charge must not carry, so it is turned into LAB;
      // LAB therefore comes up about twice as often as SVC or PRT.
      c.salesCode = payment ? "PMT" : kCodes[(k >> 8) % 4 == 1 ? 0 : (k >> 8) % 4];
      // Payments are negative, down to -599.99, and charges run from 5.00 to 404.99.
      c.amount = payment ? -cents(k % 60000) : cents(500 + k % 40000);
      charges.push_back(c);
    }
    w.file(p == 0 ? "VO-DO.INV" : "AR" + std::to_string(p) + ".INV", oldCharges(charges));
    w.count(count);
  }
  std::string statements(320, ' ');
  // The number of earlier periods is stored as a byte value, not as digits, so it has to fit in
  // one char.
  statements[12] = static_cast<char>(kOldPeriods);
  statements[13] = 0;
  // The client's name is exactly 15 characters long, which keeps the text at 320 bytes; a name of
  // another length would shift all that follows.
  statements.replace(57, 15, kClientName);
  w.file("VO-DO.CFG", statements);
  return w.done();
}

}  // namespace

std::vector<DosProductFiles> writeDosFolder(const std::string& folder, int year) {
  const int yearByte = year - 1900;
  // The order matters to callers that pair these results with the converter's products by
  // position.
  return {payroll(folder, year), ledger(folder, yearByte), payables(folder, yearByte), receivables(folder, year)};
}

}  // namespace brisko::bench
