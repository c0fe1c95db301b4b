// Where the period operations read and write transactions: KVGL.TRN through the program's
// open record file, or records in memory. Records are numbered from 1.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/ledger/ledger_trn.h"
#include "runtime/file_error.h"
#include "runtime/record_file.h"

namespace brisko::ledger {

class TrnSource {
 public:
  virtual ~TrnSource() = default;
  // Records held, live ones and free slots alike.
  virtual std::int32_t recordCount() const = 0;
  // False (and `rec` left alone) when record n is not there.
  virtual bool read(std::int32_t n, LedgerTrnRec& rec) const = 0;
  // Writing past the end extends the records.
  virtual FileError write(std::int32_t n, const LedgerTrnRec& rec) = 0;
};

// Over an open KVGL.TRN; the file stays the caller's.
class FileTrnSource : public TrnSource {
 public:
  explicit FileTrnSource(RecordFile& file) : file_(file) {}
  std::int32_t recordCount() const override;
  bool read(std::int32_t n, LedgerTrnRec& rec) const override;
  FileError write(std::int32_t n, const LedgerTrnRec& rec) override;

 private:
  RecordFile& file_;
};

// Records in memory, record n at records[n - 1].
class MemoryTrnSource : public TrnSource {
 public:
  MemoryTrnSource() = default;
  explicit MemoryTrnSource(std::vector<LedgerTrnRec> records) : records(std::move(records)) {}
  std::int32_t recordCount() const override { return static_cast<std::int32_t>(records.size()); }
  bool read(std::int32_t n, LedgerTrnRec& rec) const override;
  FileError write(std::int32_t n, const LedgerTrnRec& rec) override;

  std::vector<LedgerTrnRec> records;
};

}  // namespace brisko::ledger
