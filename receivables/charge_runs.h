// The runs that add charges to the open period for every customer at once: sales tax on the
// taxable entries not yet taxed, and late charges on overdue balances. Each new entry is
// written after the last one, zero-filled but for its own fields. A run stops at the first
// write that fails and reports it with what was added before it, and stops when the period
// file is full.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/period_files.h"
#include "library/customers/customer_rec.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

struct ChargeRunResult {
  Currency total;  // of the entries added
  std::int32_t added = 0;
  FileError error;  // the write that stopped the run
};

// The customers in index order, with the index position of a code (-1 when absent).
struct CustomerBook {
  std::vector<CustomerRec> customers;
  std::function<std::int32_t(const std::string& code)> position;
};

struct SalesTaxRun {
  std::string salesTaxCode;             // the code the tax lines carry
  std::string reference;                // the tax code's description; 14 characters are kept
  DayNumber date = 0;                   // today
  std::array<Currency, 5> rates = {};  // percent, of tax types 1-5
};

// Every live entry with tax status 0 and a tax type above 0 whose customer is in the index
// adds its amount to its customer's taxable sum and is marked taxed (-1). Each customer of a
// tax type above 0 with a sum other than 0 gets one tax line of its sum times its type's rate.
ChargeRunResult calculateSalesTax(RecordFile& file, PeriodTotals& period, const CustomerBook& book,
                                  const SalesTaxRun& run);

struct LateChargeRun {
  DayNumber postingDate = 0;
  std::string salesCode;  // as typed
  bool codeTaxable = false;
  std::string reference;
  Currency minimum;
};

// A customer with a late-charge rate and an overdue balance (balance forward plus the
// period's payments and credits; the period's charges never count) gets the larger of the
// minimum and the balance times its rate.
ChargeRunResult addLateCharges(RecordFile& file, PeriodTotals& period, const CustomerBook& book,
                               const LateChargeRun& run);

struct AutoBillRun {
  int year = 0;
  int month = 0;                      // 1..12
  std::array<std::string, 2> names;  // the references of accounts 1 and 2
  // A sales code's own taxable flag; empty when the code does not exist (taxable).
  std::function<std::optional<bool>(const std::string& code)> codeTaxable;
};

// Each customer's standing charges, in index order, accounts 1 then 2: an account with a
// sales code and an amount beyond 0.01 either way becomes one entry dated its day of the
// month (at most the month's last day).
ChargeRunResult addAutoBills(RecordFile& file, PeriodTotals& period, const CustomerBook& book, const AutoBillRun& run);

// The month and year typed for the automatic bills, rounded to whole numbers: 0 or below ends
// the command (nullopt); a month past 12 is December; years below 80 are of the 2000s, 80 to 99
// of the 1900s.
std::optional<int> autoBillMonth(double typed);
std::optional<int> autoBillYear(double typed);
// "Post Auto Bill entries dated", a line break, "February 2007?".
std::string autoBillQuestion(int year, int month);

// "Total Tax Added: 8.70", "Total Late Charges: 4.50", with the failure that stopped the run.
std::string chargeRunMessage(const std::string& label, const ChargeRunResult& result);

}  // namespace brisko::receivables
