// Importing KVAP.QIF into payables: QIFREAD reads and matches the whole file into the
// process's transaction list, QIFGET hands out one transaction, QIFCLEANUP frees the list.
#pragma once

#include <cstdint>
#include <string>

#include "library/qif/qif_matching.h"
#include "library/qif/qif_trn_list.h"

// Reads KVAP.QIF of the data folder, matches each transaction to a ledger account of KVGL.COA
// and to a vendor of the open vendor file (payables' default account and DEPOSITS or
// EXPENSES otherwise), and returns the count. 0 after "No file to import", "KVAP.QIF is
// already opened" or "Nothing to read"; percentage splits are reported and the rest imported.
// The file is only read.
std::int32_t QIFREAD(const std::string& dataFolder, const std::string& defaultAccount);
// Transaction i (from 1) of the last QIFREAD; `rec` is left as it was outside the list.
void QIFGET(std::int32_t i, brisko::QifTrnRec& rec);
void QIFCLEANUP();

namespace brisko::qif {

// The accounts of KVGL.COA in `dataFolder` (none when it cannot be read) matched to `list`;
// returns the chart, with its first income and expense accounts, for the rest of the run.
QifChart QIFMAPCATEGORY(const std::string& dataFolder, QifTrnList& list);
// The live vendors of the vendor file payables holds open matched to `list`.
void QIFMAPPAYEE(QifTrnList& list);

}  // namespace brisko::qif
