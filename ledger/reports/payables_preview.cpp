/*
 * Has payables write its posting file, turns the records of that file into ledger entries and
 * deletes it; a folder without KVAP.INV ends the call before anything is written.
 */
#include "ledger/reports/payables_preview.h"

#include <filesystem>

#include "library/posting/payables_posting.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::ledger {

std::vector<LedgerTrnRec> loadPayablesPreview(const std::string& dataPath, DayNumber today) {
  std::vector<LedgerTrnRec> preview;
  std::error_code ec;
  if (!std::filesystem::exists(findDataFile(dataPath, "KVAP.INV"), ec)) return preview;
  APPOSTTOFILE(dataPath, today, 0);
  const std::string path = findDataFile(dataPath, "KVAPTOGL.TRN");
  {
    // The inner block ends the file object's life before the file is removed below.
    RecordFile file = RecordFile::open(path, LedgerTrnRec::kLength, RecordFile::Mode::ReadOnly);
    std::vector<std::uint8_t> bytes;
    if (file.isOpen() && file.readAll(bytes)) {
      // Only whole records are taken: a tail shorter than kLength fails the bound.
      for (std::size_t off = 0; off + LedgerTrnRec::kLength <= bytes.size(); off += LedgerTrnRec::kLength) {
        preview.push_back(LedgerTrnRec::fromBytes(ConstBytes(bytes).subspan(off, LedgerTrnRec::kLength)));
      }
    }
  }
  std::filesystem::remove(path, ec);  // a file that stays is replaced by the next preview
  return preview;
}

}  // namespace brisko::ledger
