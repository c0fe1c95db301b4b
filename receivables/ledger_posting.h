// Posting the open period's new entries into the ledger. The entries not yet posted become
// one line per sales code on the code's ledger account (charges as credits, payments and
// credits as debits) and a line for the change of the receivables balance; the lines go after
// the last period break of KVGL.TRN under the reference "AR " + the next posting group, and
// the posted entries take that group, so that no entry is ever posted twice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "formats/receivables/period_files.h"
#include "receivables/sales_codes.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::receivables {

struct PostingLines {
  std::vector<LedgerTrnRec> lines;  // in account order, the change line last
  std::int16_t group = 0;           // the group the posted entries take
  Currency total;                   // the change in the receivables balance
  std::string error;                // why nothing can be posted ("Sales Code 'X' not found")
};

// The lines of the entries (display order) whose posting group is below 1, dated
// `postingDate`. `entryAccounts` are the ledger's entry accounts (4 characters each).
// `progress` is told the percentage every 25 entries.
PostingLines collectPostingLines(const std::vector<ReceivablesInvRec>& entries, const SalesCodes& codes,
                                 const std::vector<std::string>& entryAccounts, const std::string& receivablesAccount,
                                 DayNumber postingDate, const std::function<void(int percent)>& progress = {});
// The same of the period file's records at the index's positions 1..count(), from its bytes.
PostingLines collectPostingLines(ConstBytes periodBytes, const RecordIndex& index, const SalesCodes& codes,
                                 const std::vector<std::string>& entryAccounts, const std::string& receivablesAccount,
                                 DayNumber postingDate, const std::function<void(int percent)>& progress = {});

// The ledger's files while a posting is made: KVGL.TRN and KVGL.CFG stay held from open()
// until the object goes, so that neither the ledger nor another posting starts meanwhile.
class LedgerPostingTarget {
 public:
  // Holds the ledger's files of the folder and checks them against the receivables account.
  // ledgerOpen(): another program holds KVGL.TRN (nothing more is done); error(): the
  // refusal's text, without ". No entries posted.".
  static LedgerPostingTarget open(const std::string& dataPath, const std::string& receivablesAccount);

  bool ledgerOpen() const { return ledgerOpen_; }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& entryAccounts() const { return accounts_; }
  int period() const { return period_; }                // the ledger period posted into
  std::int32_t lastBreak() const { return lastBreak_; }  // the lines go after this record

  struct WriteResult {
    bool full = false;           // the lines would pass the ledger's capacity: nothing written
    FileError error;             // the write that failed; a failure before KVGL.CFG marks nothing
    bool ledgerWritten = false;  // KVGL.CFG holds the raised break
  };
  // Writes the lines after the break and flushes, raises the period's break in KVGL.CFG and
  // flushes, then gives every entry of the index whose group is below 1 the lines' group
  // and flushes the period file.
  WriteResult write(const PostingLines& lines, RecordFile& periodFile, const RecordIndex& index);
  // The same with the period file's bytes as read for the lines (nothing has written the file
  // since), which take the marks: the file is not read again.
  WriteResult write(const PostingLines& lines, RecordFile& periodFile, const RecordIndex& index,
                    std::vector<std::uint8_t>& periodBytes);

 private:
  std::string dataPath_;
  RecordFile trn_;
  RecordFile cfg_;
  std::vector<std::uint8_t> cfgRaw_;
  std::vector<std::string> accounts_;
  int period_ = 0;
  std::int32_t lastBreak_ = 0;
  bool ledgerOpen_ = false;
  std::string error_;
};

// "Posting to KVGL completed.", a line break, the total and " change in A/R Balance.".
std::string postingCompletedText(Currency total);

}  // namespace brisko::receivables
