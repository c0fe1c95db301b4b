// The older general ledger into the suite's: its chart (RA-ZO.COA), the current year's
// transactions (RA-ZO.TRN for the current period, GL1.TRN to GL14.TRN for earlier ones) and its
// settings (RA-ZO.CFG) become KVGL.COA, KVGL.TRN and KVGL.CFG in its early 777-byte form, which
// the ledger upgrades when it first opens it. The year's start is found by balancing the
// chart's income balances against the transactions; each older file becomes one period and each
// account's balance a balance forward at the start of the year.
#pragma once

#include "convert/product_conversion.h"

namespace brisko::convert {

class LedgerConversion : public ProductConversion {
 public:
  std::string code() const override { return "RA-ZO"; }
  std::string keyFile() const override { return "RA-ZO.COA"; }
  bool convert(const ConversionFolders& folders, ConversionUi& ui) override;
};

}  // namespace brisko::convert
