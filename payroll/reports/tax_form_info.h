// The entries Forms 941 and 940-EZ need beyond the payroll data (employees on line 1, deposits,
// what to do with an overpayment, designee, signer, preparer, state reporting number): one
// 564-byte record, KVPR.94x. It holds PINs, SSNs and EINs, so it lives in the user's own suite
// folder with mode 0600; a copy in the program folder is read only while the user has none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/bytes.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"

namespace brisko::payroll {

struct TaxFormInfoRec {
  static constexpr std::size_t kLength = 564;

  std::int32_t NumEmployees941 = 0;
  Currency Deposits941;
  std::int32_t ApplyOverpayment941 = 0;  // -1 apply to the next return, 0 send a refund
  std::string DesigneeName941;           // 52
  std::string DesigneePhone941;          // 20
  std::string DesigneePin941;            // 8, five characters used
  std::string SignerNameTitle941;        // 52
  std::string SignerPhone941;            // 20
  std::string PreparerFirm941;           // 52
  std::string PreparerStreet941;         // 52
  std::string PreparerCityState941;      // 52
  std::string PreparerZip941;            // 12
  std::string PreparerPhone941;          // 20
  std::string PreparerEin941;            // 20
  std::string PreparerSsnPtin941;        // 20
  std::int32_t PreparerSelfEmployed941 = 0;
  Currency FutaDeposits940;
  std::int32_t ApplyOverpayment940 = 0;
  std::string StateReportingNo940;  // 20
  std::string DesigneeName940;      // 52
  std::string DesigneePhone940;     // 20
  std::string DesigneePin940;       // 8
  std::string SignerTitle940;       // 52

  static TaxFormInfoRec decode(ConstBytes rec);
  void encode(Bytes rec) const;
};

// Where the record is kept: `userFolder` (created with mode 0700 when missing) holds the
// user's KVPR.94x; `programFolder` may hold an installation's copy.
struct TaxFormInfoPlace {
  std::string userFolder;
  std::string programFolder;
  std::string userPath() const;
  std::string programPath() const;
};
// The place of this user and this program.
TaxFormInfoPlace taxFormInfoPlace();

// The user's record; while the user has none, the program folder's copy; else a blank
// record. A file of another length than 564 bytes reads as far as it goes, zeros after it.
FileError loadTaxFormInfo(const TaxFormInfoPlace& place, TaxFormInfoRec& out);
// Replaces the user's file whole (mode 0600); on failure the old file stays.
FileError saveTaxFormInfo(const TaxFormInfoPlace& place, const TaxFormInfoRec& rec);

// A dialog's amount: blanks, a sign, digits with thousands commas and one decimal point;
// reading stops at any other character ("1,250.00" is 1250.00, "abc" is 0).
Currency readFormAmount(std::string_view text);
// A dialog's whole number, read the same way, halves to even.
std::int32_t readFormCount(std::string_view text);
// The five characters of a PIN that the forms print.
std::string formPin(std::string_view text);

}  // namespace brisko::payroll
