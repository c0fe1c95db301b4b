/*
 * Sorts arrays of 1-based record numbers by a column of the records they point to, without
 * touching the records. Each entry point works out the file's path and passes sortRecordNumbers a
 * function that turns a decoded record into a key. The array is changed only in the final
 * reorderByKeys call, after a key exists for every number in range, so a failure on the way leaves
 * it whole.
 */
#include "library/sorts/display_sorts.h"

#include <optional>
#include <vector>

#include "formats/payables/payables_inv_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "library/paths/path_text.h"
#include "library/sorts/sort_key.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko {
namespace {

// An unknown column gives no key, which makes the sort give up at its first record.
std::optional<SortKey> payablesColumnKey(const PayablesInvRec& r, int column) {
  switch (column) {
    case 0:
      return textSortKey(r.CheckNumber, 5);
    case 1:
      return textSortKey(r.VendorCode, 10);
    case 2:
      return numberSortKey(r.InvoiceDate);
    case 3:
      return numberSortKey(r.DueDate);
    case 4:
      return textSortKey(r.InvoiceNumber, 14);
    case 5:
      return textSortKey(r.Account, 4);
    case 6:
      return numberSortKey(r.Amount.raw());
    case 7:
      return numberSortKey(r.CheckDate);
    default:
      return std::nullopt;
  }
}

// Columns count from 1 here, unlike the payables set, so column 0 gives no key.
std::optional<SortKey> receivablesColumnKey(const ReceivablesInvRec& r, int column) {
  switch (column) {
    case 1:
      return textSortKey(r.CustomerCode, 10);
    case 2:
      return numberSortKey(r.TransDate);
    case 3:
      return textSortKey(r.Reference, 14);
    case 4:
      return textSortKey(r.SalesCode, 4);
    case 5:
      return numberSortKey(r.Amount.raw());
    default:
      return std::nullopt;
  }
}

// Reads each pointed-to record once and sorts the record numbers by its key.
template <typename Rec, typename KeyOf>
void sortRecordNumbers(std::span<std::int32_t> recordNumbers, int count, const std::string& path,
                       KeyOf keyOf) {
  // Besides skipping trivial sorts, this keeps a negative count from turning into a huge size_t
  // below.
  if (count <= 1) return;
  std::span<std::int32_t> range =
      recordNumbers.first(std::min<std::size_t>(recordNumbers.size(), count));
  RecordFile file = RecordFile::open(path, Rec::kLength, RecordFile::Mode::ReadOnly);
  if (!file.isOpen()) return;
  std::vector<std::uint8_t> bytes;
  if (!file.readAll(bytes)) return;
  file.close();
  // Whole records only: the division ignores an incomplete one at the end.
  const std::int64_t records = static_cast<std::int64_t>(bytes.size() / Rec::kLength);

  std::vector<SortKey> keys;
  keys.reserve(range.size());
  for (std::int32_t n : range) {
    // Checked before the offset is computed: record 3 starts at 2 * kLength, and a number outside
    // the file would read outside the buffer.
    if (n < 1 || n > records) return;
    ConstBytes rec(bytes.data() + (n - 1) * Rec::kLength, Rec::kLength);
    std::optional<SortKey> key = keyOf(Rec::decode(rec));
    if (!key) return;
    keys.push_back(std::move(*key));
  }
  reorderByKeys(range, keys);
}

}  // namespace
}  // namespace brisko

void APSORTDISPLAY(std::span<std::int32_t> recordNumbers, int count, int column,
                   const std::string& dataFolder) {
  using namespace brisko;
  sortRecordNumbers<PayablesInvRec>(
      recordNumbers, count, findDataFile(ADDBACKSLASH(dataFolder), "KVAP.INV"),
      [column](const PayablesInvRec& r) { return payablesColumnKey(r, column); });
}

void ARSORTDISPLAY(std::span<std::int32_t> recordNumbers, int count, int column,
                   const std::string& filePath) {
  using namespace brisko;
  // Splits at the last slash of either kind, so /data/KVAR03.INV is looked up as KVAR03.INV in
  // /data/. A bare file name is used as given.
  const std::size_t slash = filePath.find_last_of("/\\");
  const std::string path = slash == std::string::npos ? filePath
                                                      : findDataFile(filePath.substr(0, slash + 1),
                                                                     filePath.substr(slash + 1));
  sortRecordNumbers<ReceivablesInvRec>(
      recordNumbers, count, path,
      [column](const ReceivablesInvRec& r) { return receivablesColumnKey(r, column); });
}
