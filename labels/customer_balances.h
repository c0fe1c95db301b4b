// Each customer's balance: the balance carried in KVAR.CUS plus the open transactions of
// KVAR.INV, and the balance class the label filters use.
#pragma once

#include <string>
#include <vector>

#include "runtime/currency.h"
#include "runtime/file_error.h"

namespace brisko {

struct CustBalanceRec {
  std::string Code;  // 10
  Currency Balance;
};

// Sorted ascending by code.
using CustBalanceTable = std::vector<CustBalanceRec>;

// Reads KVAR.CUS (current 330-byte form, or the older 236-byte form in file order up to the
// first deleted code) and adds KVAR.INV's amounts. A missing file gives an empty table.
CustBalanceTable ComputeCustomerBalances(const std::string& dataPath, FileError* err = nullptr);

// 1 debit balance or no entry, -1 zero, -2 credit.
int GetBalanceStatus(const CustBalanceTable& table, const std::string& code);

}  // namespace brisko
