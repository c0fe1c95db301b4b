// The current period of KVGL.TRN as a record source for the transaction screen. Every
// insertion and deletion moves the later records of the year, updates the period table
// in the configuration record and writes KVGL.CFG at once, so the table on disk never
// falls out of step with the records even if the program dies afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "formats/ledger/ledger_cfg.h"
#include "formats/ledger/ledger_trn.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"
#include "shell/config_record.h"
#include "shell/record_source.h"

namespace brisko::ledger {

using shell::RecordSource;

class TrnPeriod : public RecordSource<LedgerTrnRec> {
 public:
  // `file` is the open KVGL.TRN, `config` the ledger's configuration record and `trnCount`
  // the program's live count; all three are kept in step. The range is the period
  // `CurrentPeriod` names in the configuration.
  TrnPeriod(RecordFile& file, shell::ConfigRecord& config, std::string dataPath, std::int32_t& trnCount);

  std::int32_t first() const override;
  std::int32_t last() const override;
  bool read(std::int32_t n, LedgerTrnRec& rec) const override;
  bool write(std::int32_t n, const LedgerTrnRec& rec) override;
  // Refused beyond kLedgerMaxTransactions live records or when the period table cannot
  // take the record (a current period after the last used one).
  bool insert(std::int32_t n, const LedgerTrnRec& rec) override;
  // The last live record becomes a free slot ("dEL "); the file keeps its length.
  bool remove(std::int32_t n) override;

  // Any live record of the year (1..TrnCount), for totals that look beyond the period.
  bool readAny(std::int32_t n, LedgerTrnRec& rec) const;

  LedgerCfgRec cfg() const { return LedgerCfgRec::fromBytes(config_.raw()); }
  // The failure of the last refused write, insert or remove; empty when none was a file error.
  const FileError& lastError() const { return error_; }

 private:
  bool copyRecord(std::int32_t from, std::int32_t to);
  // Writes the changed table into the record and the record to KVGL.CFG.
  bool saveTable(const LedgerCfgRec& cfg);

  RecordFile& file_;
  shell::ConfigRecord& config_;
  std::string dataPath_;
  std::int32_t& trnCount_;
  FileError error_;
};

}  // namespace brisko::ledger
