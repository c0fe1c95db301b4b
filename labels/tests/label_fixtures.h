// Small data folders for the label program's tests, written through the owners' codecs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/payables/vendor_rec.h"
#include "formats/payroll/payroll_emp_rec.h"
#include "formats/receivables/old_customer_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "labels/label_name_rec.h"
#include "library/customers/customer_rec.h"
#include "platform/testing/temp_folder.h"

namespace brisko::testing {

// Records follow one another without header or separator, each in a zero-filled buffer of the
// given length, which must be the size the record's encode() expects.
template <typename Rec>
std::string encodeAll(const std::vector<Rec>& recs, std::size_t length) {
  std::string out;
  for (const Rec& r : recs) {
    std::vector<std::uint8_t> bytes(length);
    r.encode(bytes);
    out.append(bytes.begin(), bytes.end());
  }
  return out;
}

// An empty name1 gives a customer with just a second name line. The memo has 48 characters, more
// than the 32 a label name's memo holds.
inline CustomerRec customer(const std::string& code, const std::string& name1, const std::string& line,
                            Currency balance = {}, const std::string& email = "") {
  CustomerRec c;
  c.Code = code;
  c.NameLine1 = name1;
  c.NameLine2 = name1.empty() ? "Second Line Co" : "";
  c.Street = "1 Main St";
  c.CityStateZip = line;
  c.CustomerMemo = "555-0100 call after noon, memo beyond thirty-two";
  c.BalanceForward = balance;
  c.EmailAddress = email;
  return c;
}

// Sets the code and the amount; the other fields keep their defaults.
inline ReceivablesInvRec transaction(const std::string& code, Currency amount) {
  ReceivablesInvRec t;
  t.CustomerCode = code;
  t.Amount = amount;
  return t;
}

inline std::string customerFile(const std::vector<CustomerRec>& recs) {
  return encodeAll(recs, CustomerRec::kFileLength);
}

// Pads each field to its width in the file, so "CA" becomes 16 characters and comparisons must
// allow for the blanks. Memo and AddressLine are left alone: a test needing an address line sets
// it, and one printing entered names calls fillEnteredPlaceholders() on the result.
inline LabelNameRec enteredName(const std::string& name1, const std::string& city,
                                const std::string& state, const std::string& zip,
                                const std::string& code, const std::string& email = "") {
  LabelNameRec r;
  r.Name1 = fixedText(name1, 32);
  r.Name2 = fixedText("", 32);
  r.Street = fixedText("9 Elm Rd", 32);
  r.City = fixedText(city, 16);
  r.State = fixedText(state, 16);
  r.Zip = fixedText(zip, 10);
  r.SortingCode = fixedText(code, 10);
  r.Email = fixedText(email, 40);
  return r;
}

}  // namespace brisko::testing
