// The file work of payables' loading that needs no screen: the configuration read, created
// or upgraded, the cash account's balance in the ledger's files, and the texts the start
// shows. The program's LoadAllData hook runs them in order and turns what they report into
// messages.
#pragma once

#include <string>

#include "formats/payables/payables_cfg_rec.h"
#include "runtime/currency.h"
#include "runtime/file_error.h"
#include "shell/chart_store.h"

namespace brisko::payables {

// Record 1 of KVAP.CFG (a missing file is created), brought to the current layout. The caller
// writes it back when the upgrade changed it, once the files it goes with have been checked.
struct PayablesCfgLoad {
  PayablesCfgUpgrade cfg;
  FileError error;
};
PayablesCfgLoad loadPayablesConfig(const std::string& dataPath);

// The ledger's balance of the cash account: the chart entry's balance forward plus the
// account's entries in KVGL.TRN up to the last break of KVGL.CFG. Without the account in the
// chart the ledger's files are not touched and the balance is 0; otherwise missing files are
// created empty. They are read without a lock: the ledger may be working on them. Anything
// but a plain file in their place is damage.
struct CashBalance {
  Currency balance;
  bool damaged = false;  // KVGL.TRN not whole records, or shorter than its last break
  FileError error;
};
CashBalance ledgerCashBalance(const std::string& dataPath, const shell::Chart& chart,
                              const std::string& cashAccount);

// The file's date and time as the paycheck import keeps it (20 characters at most): local
// time as "MM/DD/YYYY HH:MM:SS"; "" for a missing file.
std::string fileDateText(const std::string& path);

std::string editingPeriodText(int period);
std::string dataVersionQuestion(int dataVersion);

// The "Where am I?" summary.
struct WhereAmI {
  int period = 0;
  int invoices = 0;
  int checks = 0;
  bool accrual = false;
  int transactions = 0;
  std::string lastBackup;  // "" when never backed up
};
std::string whereAmIText(const WhereAmI& w);

}  // namespace brisko::payables
