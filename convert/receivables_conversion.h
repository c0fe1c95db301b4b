// The older receivables into the suite's: the sales codes of VO-DO.DES, the customers of the
// VO-DO.CUS chain, the open period's VO-DO.INV and the earlier AR1.INV, AR2.INV, ... and the
// statement and invoice settings of VO-DO.CFG and QDINV.CFG become KVAR.DES, KVAR.CUS in its
// older 236-byte form, KVAR.INV, KVAR01.INV, ... and KVAR.CFG in its early 2350-byte form,
// which receivables upgrades when it opens them. The sales-tax table is built from the older
// sales codes' tax codes, and the user names the sales code of automatic billing.
#pragma once

#include <optional>

#include "convert/product_conversion.h"
#include "runtime/day_date.h"

namespace brisko::convert {

class ReceivablesConversion : public ProductConversion {
 public:
  // `day` stands for today, which dates the entries the older program dated by month and day
  // alone.
  explicit ReceivablesConversion(std::optional<DayNumber> day = std::nullopt) : day_(day) {}
  std::string code() const override { return "VO-DO"; }
  std::string keyFile() const override { return "VO-DO.CUS"; }
  bool convert(const ConversionFolders& folders, ConversionUi& ui) override;

 private:
  std::optional<DayNumber> day_;
};

}  // namespace brisko::convert
