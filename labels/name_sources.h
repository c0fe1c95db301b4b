// The label program's sources of names: customers, employees, vendors and its own entered
// names, each read whole into one array of LabelNameRec. The other programs' files are only read.
#pragma once

#include <string>
#include <vector>

#include "labels/customer_balances.h"
#include "labels/label_name_rec.h"
#include "runtime/file_error.h"

namespace brisko {

enum class SourceKind { None = 0, Customers = 1, Employees = 2, Vendors = 3, EnteredNames = 4 };

// The source list's entries for the files present in `dataPath`, in the list's order.
std::vector<std::string> ListDataSources(const std::string& dataPath);
// The entry chosen after listing: the entered names when present, else the first; -1 when none.
int chosenSourceIndex(const std::vector<std::string>& entries);
// Which source an entry names ("AP", then "AR", "PR", "User").
SourceKind sourceKindOf(const std::string& entry);

struct NamesRead {
  std::vector<LabelNameRec> names;
  FileError error;  // a file that could not be read; `names` is then empty
};

// Fills the names of one source. Customers take their class from `balances`; entered names
// are read from KVLBL.DAT (created empty when missing) and get "?" / "00000" in memory for a
// blank city, state or ZIP.
NamesRead ReadNamesSource(const std::string& dataPath, SourceKind kind,
                          const CustBalanceTable& balances);

// An entered name as the program holds it: "?" for a blank city or state, "00000" for a
// blank ZIP code.
void fillEnteredPlaceholders(LabelNameRec& name);

// All of KVLBL.DAT as stored; a missing file is created empty.
NamesRead LoadNamesFile(const std::string& dataPath);

// Rewrites a KVLBL.DAT of 216-byte records as 256-byte records (e-mail blank) and keeps the
// old file as KVLBL.OLD. The old content is saved as KVLBL.OLD before KVLBL.DAT is replaced,
// each atomically, so a failure loses nothing. A file that is not whole 216-byte records
// (already converted) stays as it is.
FileError ConvertOldNamesFile(const std::string& dataPath);

enum class VendorMemoMode { Phone = 1, AccountMemo = 2 };
// Memo of each vendor in `names` from KVAP.MEM: its phone or its account number/memo.
FileError LoadVendorMemos(const std::string& dataPath, VendorMemoMode mode,
                          std::vector<LabelNameRec>& names);

}  // namespace brisko
