// Older DOS books for tests, written byte by byte after the record layouts the conversions
// read: 6-byte reals, length-prefixed texts, the ledger's chart and transaction records, the
// payroll's employer, employee and paycheck records.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/temp_folder.h"

namespace brisko::convert::testing {

// The 6-byte real nearest `value`.
inline std::string real48(double value) {
  std::string out(6, '\0');
  if (value == 0) return out;
  int e = 0;
  const double f = std::frexp(std::fabs(value), &e);  // value = f x 2^e, f in [0.5, 1)
  auto mantissa = static_cast<std::uint64_t>(std::llround((2 * f - 1) * std::ldexp(1.0, 39)));
  int exponent = e + 128;
  if (mantissa >> 39) {  // rounded up to the next power of two
    mantissa = 0;
    ++exponent;
  }
  if (value < 0) mantissa |= std::uint64_t{1} << 39;
  out[0] = static_cast<char>(exponent);
  for (int i = 1; i <= 5; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((mantissa >> (8 * (i - 1))) & 0xFF);
  return out;
}

// A record of `length` zero bytes with fields set at their offsets.
class OldRecordBytes {
 public:
  explicit OldRecordBytes(std::size_t length) : bytes_(length, '\0') {}
  // The characters of a text field at `offset` (cut or blank-padded to `width`), its length
  // byte just before them.
  OldRecordBytes& text(std::size_t offset, std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    if (offset > 0) bytes_[offset - 1] = static_cast<char>(n);
    bytes_.replace(offset, width, std::string(text.substr(0, n)) + std::string(width - n, ' '));
    return *this;
  }
  // Characters with no length byte.
  OldRecordBytes& chars(std::size_t offset, std::string_view text) {
    bytes_.replace(offset, text.size(), text);
    return *this;
  }
  OldRecordBytes& byte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = static_cast<char>(value);
    return *this;
  }
  OldRecordBytes& real(std::size_t offset, double value) {
    bytes_.replace(offset, 6, real48(value));
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The general ledger's chart, RA-ZO.COA, with accounts `v` characters wide.
struct OldAccount {
  std::string account;
  char type = '1';
  char level = '1';
  std::string description;
  double balance = 0;
  double priorPct = 0;
};

inline std::string oldChart(int v, const std::string& company, const std::vector<OldAccount>& accounts) {
  const auto w = static_cast<std::size_t>(v);
  std::string out = OldRecordBytes(50 + w).byte(0, static_cast<std::uint8_t>(v)).text(w + 11, company, 27).bytes();
  for (const OldAccount& a : accounts) {
    out += OldRecordBytes(50 + w)
               .text(1, a.account, w)
               .byte(w + 1, 2)
               .byte(w + 2, static_cast<std::uint8_t>(a.type))
               .byte(w + 3, static_cast<std::uint8_t>(a.level))
               .real(w + 4, a.priorPct)
               .text(w + 11, a.description, 27)
               .real(w + 44, a.balance)
               .bytes();
  }
  return out;
}

// A transaction of RA-ZO.TRN or GLn.TRN.
struct OldEntry {
  std::string account;
  double amount = 0;
  int month = 1, day = 15, year = 106;  // year bytes: 106 and 6 are 2006
  bool ytd = false;
  std::string description = "Entry";
  std::string reference = "R1";
  std::uint8_t byte28 = 0;
};

inline std::string oldEntries(int v, const std::vector<OldEntry>& entries) {
  const auto w = static_cast<std::size_t>(v);
  std::string out;
  for (const OldEntry& e : entries) {
    out += OldRecordBytes(40 + w)
               .text(1, e.description, 21)
               .text(23, e.reference, 5)
               .byte(28, e.byte28)
               .byte(29, e.ytd ? 1 : 0)
               .byte(30, static_cast<std::uint8_t>(e.month))
               .byte(31, static_cast<std::uint8_t>(e.day))
               .byte(32, static_cast<std::uint8_t>(e.year))
               .text(34, e.account, w)
               .real(34 + w, e.amount)
               .bytes();
  }
  return out;
}

// The payroll's employer, the first two records of RU-ZE.EMP.
struct OldEmployer {
  std::string name1 = "Lakeside Books", name2 = "Inc", address = "12 Shore Rd", city = "Tahoe City CA 96145";
  std::string federalId = "94-1234567", stateId = "123-4567-8";
  double allowance = 2500;
  double limits[4] = {7000, 7000, 0, 0};
  double rates[4] = {0.8, 3.4, 99.5, 0};
  std::string slotNames[4] = {"FUTA", "SUTA", "", ""};
  std::string slotCodes[4] = {"FUI", "SUI", "SWH", ""};
  double second120[4] = {7000, 7000, 0, 0};
  double second162[4] = {0.8, 3.4, 0, 0};
};

inline std::string oldEmployer(const OldEmployer& e) {
  OldRecordBytes first(351);
  first.text(1, e.name1, 25).text(27, e.name2, 25).text(53, e.address, 25).text(79, e.federalId, 10).real(99, e.allowance);
  OldRecordBytes second(351);
  second.text(1, e.city, 25).text(79, e.stateId, 10);
  for (std::size_t k = 0; k < 4; ++k) {
    first.real(126 + 6 * k, e.limits[k]).real(168 + 6 * k, e.rates[k]);
    second.chars(32 + 5 * k, (e.slotNames[k] + "     ").substr(0, 5))
        .chars(58 + 5 * k, (e.slotCodes[k] + "     ").substr(0, 5))
        .real(120 + 6 * k, e.second120[k])
        .real(162 + 6 * k, e.second162[k]);
  }
  return first.bytes() + second.bytes();
}

// An employee of RU-ZE.EMP; ytd holds gross, federal, combined social security and Medicare,
// then four deductions.
struct OldEmployee {
  std::string name, street = "1 Main St", city = "Reno NV 89501", sortCode = "baker", ssn = "111223333";
  double rate = 18.5;
  char status = 's';
  std::uint8_t exempt = 1;  // byte 106
  char code = '2';          // byte 107
  double ytd[7] = {0, 0, 0, 0, 0, 0, 0};
  std::string memo = "memo";
  std::uint8_t medicareExempt = 0;  // byte 318
  double allowance1 = 5000, allowance2 = 2500;
};

inline std::string oldEmployee(const OldEmployee& e) {
  OldRecordBytes r(351);
  r.text(1, e.name, 25).text(27, e.street, 25).text(53, e.city, 25).text(79, e.sortCode, 10).text(90, e.ssn, 9);
  r.real(99, e.rate).byte(105, static_cast<std::uint8_t>(e.status)).byte(106, e.exempt);
  r.byte(107, static_cast<std::uint8_t>(e.code));
  for (std::size_t w = 0; w < 7; ++w) r.real(150 + 6 * w, e.ytd[w]);
  r.text(235, e.memo, 40).byte(318, e.medicareExempt).real(319, e.allowance1).real(325, e.allowance2);
  return r.bytes();
}

// A paycheck of RU-ZE.PRC or PRn.PRC; amounts: gross, federal, combined social security and
// Medicare, four deductions, net.
struct OldPaycheck {
  std::string number = "1001";
  int day = 13, month = 1, year = 106;
  bool imported = false;
  std::string name;
  double values[6] = {80, 0, 1480, 0, 0, 0};
  double amounts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

inline std::string oldPaychecks(const std::vector<OldPaycheck>& checks) {
  std::string out;
  for (const OldPaycheck& c : checks) {
    OldRecordBytes r(120);
    r.chars(0, (c.number + "     ").substr(0, 5)).byte(5, static_cast<std::uint8_t>(c.day));
    r.byte(6, static_cast<std::uint8_t>(c.month)).byte(7, static_cast<std::uint8_t>(c.year)).byte(8, c.imported ? 1 : 0);
    r.chars(11, (c.name + std::string(25, ' ')).substr(0, 25));
    for (std::size_t h = 0; h < 6; ++h) r.real(36 + 6 * h, c.values[h]);
    for (std::size_t m = 0; m < 8; ++m) r.real(72 + 6 * m, c.amounts[m]);
    out += r.bytes();
  }
  return out;
}

// A vendor of RA-ZI.VND; `version` is the byte at 157 (3: 3-character accounts).
struct OldVendor {
  std::string name, code;
  std::string line2 = "", address = "9 Dock St", city = "Reno NV 89501";
  std::int32_t federalId = 0;
  std::uint8_t ssnForm = 0;  // byte 143: non-zero for a social security number
  char kind1099 = ' ';
  double amount = 0;
  std::string account = "5200";
  std::uint8_t day = 0;  // byte 158 + v
};

inline std::string oldVendors(int version, const std::vector<OldVendor>& vendors) {
  const std::size_t v = version == 3 ? 3 : 4;
  std::string out;
  for (const OldVendor& o : vendors) {
    OldRecordBytes r(v == 3 ? 164 : 165);
    r.text(1, o.name, 31).text(33, o.line2, 31).text(65, o.code, 10).text(76, o.address, 31).text(108, o.city, 31);
    for (std::size_t i = 0; i < 4; ++i) r.byte(139 + i, static_cast<std::uint8_t>(static_cast<std::uint32_t>(o.federalId) >> (8 * i)));
    r.byte(143, o.ssnForm).byte(144, static_cast<std::uint8_t>(o.kind1099)).real(151, o.amount);
    r.byte(157, static_cast<std::uint8_t>(version)).chars(158, (o.account + "    ").substr(0, v)).byte(158 + v, o.day);
    out += r.bytes();
  }
  return out;
}

// An invoice or check of RA-ZI.INV or APn.INV; date bytes are month, day, year (106 is 2006),
// zero bytes an unfilled date.
struct OldInvoice {
  std::string vendor = "ACME";
  int date[3] = {3, 1, 106};
  int due[3] = {3, 31, 106};
  int paidOn[3] = {0, 0, 0};
  std::string number = "INV-1";
  std::string account = "5200";
  double amount = 100;
  std::string check = "";  // " pay " marks it for payment
};

inline std::string oldInvoices(int v, const std::vector<OldInvoice>& invoices) {
  const auto w = static_cast<std::size_t>(v);
  std::string out;
  for (const OldInvoice& o : invoices) {
    OldRecordBytes r(55 + w);
    r.text(1, o.vendor, 10).text(22, o.number, 14).text(37, o.account, w).real(37 + w, o.amount);
    for (std::size_t i = 0; i < 3; ++i) {
      r.byte(12 + i, static_cast<std::uint8_t>(o.date[i]))
          .byte(15 + i, static_cast<std::uint8_t>(o.due[i]))
          .byte(18 + i, static_cast<std::uint8_t>(o.paidOn[i]));
    }
    r.chars(44 + w, (o.check + "     ").substr(0, 5));
    out += r.bytes();
  }
  return out;
}

// A sales code of VO-DO.DES; a tax code t taxes at t x 0.05 percent.
struct OldSalesCode {
  std::string code;
  std::string description = "Service";
  double price = 0;
  std::uint8_t taxCode = 0;
};

// VO-DO.DES: a header record, then the codes.
inline std::string oldSalesCodes(const std::vector<OldSalesCode>& codes) {
  std::string out = OldRecordBytes(40).bytes();
  for (const OldSalesCode& c : codes) {
    out += OldRecordBytes(40).text(1, c.code, 3).text(5, c.description, 28).real(33, c.price).byte(39, c.taxCode).bytes();
  }
  return out;
}

// A customer of VO-DO.CUS; `amounts` fill its amount block, one 6-byte real each.
struct OldCustomer {
  std::string code, name;
  std::string line2 = "", line3 = "1 Main St", line4 = "Reno NV 89501", memo = "";
  std::vector<double> amounts = {0, 0, 0};
};

// VO-DO.CUS: a chain of records, each after its length byte, whose fields follow each other,
// each after its own length byte.
inline std::string oldCustomers(const std::vector<OldCustomer>& customers) {
  std::string out;
  for (const OldCustomer& c : customers) {
    std::string rec;
    for (const std::string* field : {&c.code, &c.name, &c.line2, &c.line3, &c.line4, &c.memo}) {
      rec += static_cast<char>(field->size()) + *field;
    }
    std::string block;
    for (double v : c.amounts) block += real48(v);
    rec += static_cast<char>(block.size()) + block;
    out += static_cast<char>(rec.size()) + rec;
  }
  return out;
}

// A transaction of VO-DO.INV or ARn.INV: kind 4 is dated by month and day texts, the others by
// month, day and year bytes.
struct OldCharge {
  std::string customer = "SMITH";
  std::uint8_t kind = 1;
  int date[3] = {3, 15, 106};
  std::string textMonth = "", textDay = "";
  std::string reference = "1001";
  std::string salesCode = "SVC";
  double amount = 100;
};

// A header record, then the transactions.
inline std::string oldCharges(const std::vector<OldCharge>& charges) {
  std::string out = OldRecordBytes(46).bytes();
  for (const OldCharge& c : charges) {
    OldRecordBytes r(46);
    r.text(1, c.customer, 10).byte(11, c.kind).text(17, c.reference, 12).text(30, c.salesCode, 3).real(33, c.amount);
    if (c.kind == 4) {
      r.chars(12, c.textMonth).chars(14, c.textDay);
    } else {
      for (std::size_t i = 0; i < 3; ++i) r.byte(13 + i, static_cast<std::uint8_t>(c.date[i]));
    }
    out += r.bytes();
  }
  return out;
}

// An employee whose year so far holds gross pay, federal withholding, the combined social
// security and Medicare, and one deduction.
inline OldEmployee employeeWithYear(const char* name, const char* ssn, double gross, double federal, double combined,
                                    double deduction) {
  OldEmployee e;
  e.name = name;
  e.ssn = ssn;
  const double ytd[7] = {gross, federal, combined, deduction, 0, 0, 0};
  std::copy(std::begin(ytd), std::end(ytd), std::begin(e.ytd));
  return e;
}

// A 2006 paycheck of gross 1000: federal 100, combined 76.50, a deduction of 20, net 803.50.
inline OldPaycheck paycheckOf(const std::string& name, const std::string& number = "1001", int year = 106) {
  OldPaycheck c;
  c.name = name;
  c.number = number;
  c.year = year;
  const double amounts[8] = {1000, 100, 76.5, 20, 0, 0, 0, 803.5};
  std::copy(std::begin(amounts), std::end(amounts), std::begin(c.amounts));
  c.values[2] = 1000;
  return c;
}

// A client's older books: two employees with their year so far and a paycheck each, and a
// ledger whose year began in GL1.TRN, with a title line the conversion asks about.
inline void writeSampleBooks(const std::string& folder) {
  using brisko::testing::writeFile;
  writeFile(folder + "RU-ZE.EMP", oldEmployer({}) + oldEmployee(employeeWithYear("Ann Baker", "111223333", 3000, 300, 229.5, 50)) +
                                      oldEmployee(employeeWithYear("Carl Dunn", "222334444", 1000, 100, 76.5, 20)));
  writeFile(folder + "RU-ZE.PRC", oldPaychecks({paycheckOf("Ann Baker"), paycheckOf("Carl Dunn")}));
  writeFile(folder + "RA-ZO.COA",
            oldChart(4, "Lakeside Books",
                     {{.account = "1000", .description = "Cash", .balance = 1150},
                      {.account = "3000", .type = '2', .description = "Equity", .balance = -1000},
                      {.account = "3900", .type = '3', .level = '2', .description = "INCOME", .balance = 0.001},
                      {.account = "4000", .type = '3', .description = "Sales", .balance = -300},
                      {.account = "5000", .type = '6', .description = "Rent", .balance = 150}}));
  writeFile(folder + "GL1.TRN", oldEntries(4, {{.account = "4000", .amount = -200, .month = 3, .description = "Sales for March"},
                                               {.account = "1000", .amount = 200, .month = 3, .description = "Deposit"},
                                               {.account = "5000", .amount = 100, .month = 3, .description = "Rent for March"},
                                               {.account = "1000", .amount = -100, .month = 3, .description = "Check 101"}}));
  writeFile(folder + "RA-ZO.TRN", oldEntries(4, {{.account = "4000", .amount = -100, .month = 6, .description = "Sales for June"},
                                                 {.account = "1000", .amount = 100, .month = 6, .description = "Deposit"},
                                                 {.account = "5000", .amount = 50, .month = 6, .description = "Rent for June"},
                                                 {.account = "1000", .amount = -50, .month = 6, .description = "Check 102"}}));
}

// The same client's payables and receivables: vendors with the company's two vendor codes,
// invoices and checks of this period and the one before, customers with sales codes, their
// charges, and the older settings of both.
inline void writeSamplePayablesAndReceivables(const std::string& folder) {
  using brisko::testing::writeFile;
  writeFile(folder + "RA-ZI.VND",
            oldVendors(4, {{.name = "Acme Supply", .code = "ACME", .federalId = 941234567, .amount = 250, .day = 15},
                           {.name = "Lakeside Books", .code = "1099NAME", .federalId = 941112222},
                           {.name = "Net payroll", .code = "NETPAYROLL", .account = "7080"},
                           {.name = "Bolt Hardware", .code = "BOLT", .account = "5300"}}));
  OldInvoice paid1000;
  paid1000.number = "INV-0";
  paid1000.check = "1000";
  paid1000.paidOn[0] = 5;
  paid1000.paidOn[1] = 2;
  paid1000.paidOn[2] = 106;
  writeFile(folder + "AP1.INV", oldInvoices(4, {paid1000}));
  OldInvoice open;
  open.vendor = "BOLT";
  open.number = "B-17";
  open.account = "5300";
  open.amount = 42.5;
  OldInvoice marked = open;
  marked.number = "B-18";
  marked.check = " pay ";
  writeFile(folder + "RA-ZI.INV", oldInvoices(4, {open, marked}));
  std::string payablesSettings(80, '\0');
  payablesSettings.replace(61, 4, "1000");
  payablesSettings.replace(69, 4, "2000");
  writeFile(folder + "RA-ZI.CFG", payablesSettings);

  writeFile(folder + "VO-DO.DES", oldSalesCodes({{.code = "SVC", .description = "Service call", .price = 25, .taxCode = 145},
                                                 {.code = "PRT", .description = "Parts"}}));
  writeFile(folder + "VO-DO.CUS", oldCustomers({{.code = "SMITH", .name = "Smith Hardware", .amounts = {1.5, 25, 100}},
                                                {.code = "JONES", .name = "Jones Cafe", .amounts = {0, 0, 40}}}));
  writeFile(folder + "VO-DO.INV", oldCharges({{.reference = "1001", .amount = 125},
                                              {.customer = "JONES", .reference = "1002", .salesCode = "PRT", .amount = 60}}));
  writeFile(folder + "AR1.INV", oldCharges({{.date = {2, 10, 106}, .reference = "990", .amount = 75}}));
  std::string statements(320, ' ');
  statements[12] = 12;
  statements[13] = 0;
  statements.replace(57, 14, "Lakeside Books");
  writeFile(folder + "VO-DO.CFG", statements);
}

}  // namespace brisko::convert::testing
