// The older payables into the suite's: the vendors of RA-ZI.VND, the invoices and checks of the
// year the user names (AP14.INV down to AP1.INV, then RA-ZI.INV for the current period) and
// RA-ZI.CFG become KVAP.VND, KVAP.INV (one period per older file) and KVAP.CFG in its early
// 887-byte form, which payables upgrades when it opens it. Two older vendor codes carry company
// data: "1099NAME  " the company's name and federal ID, "NETPAYROLL" the payroll account.
#pragma once

#include "convert/product_conversion.h"

namespace brisko::convert {

class PayablesConversion : public ProductConversion {
 public:
  std::string code() const override { return "RA-ZI"; }
  std::string keyFile() const override { return "RA-ZI.VND"; }
  bool convert(const ConversionFolders& folders, ConversionUi& ui) override;
};

// The older federal ID as payables shows it: "ddd-dd-dddd" for a social security number
// (`ssn`), "dd-ddddddd" for an employer number; blank for 0.
std::string federalIdText(std::int32_t id, bool ssn);

}  // namespace brisko::convert
