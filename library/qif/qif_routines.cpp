/*
 * Runs the import: reads the file into memory, parses it, then matches and settles the
 * transactions in a list that the process shares between calls. QIFREAD replaces that list, QIFGET
 * copies single records out of it and QIFCLEANUP empties it. The vendor file must already be open
 * when QIFREAD is called, because the vendors are taken from it. A chart that cannot be read does
 * not stop the import; accounts then come from a vendor's default or from the caller.
 */
#include "library/qif/qif_routines.h"

#include "library/dialogs/message_box.h"
#include "library/paths/file_tests.h"
#include "library/paths/path_text.h"
#include "library/qif/qif_matching.h"
#include "library/qif/qif_parse.h"
#include "library/vendors/vendor_files.h"
#include "runtime/data_file_name.h"
#include "runtime/record_file.h"

namespace brisko::qif {

namespace {

// The list lives from one QIFREAD to QIFCLEANUP or the next QIFREAD.
QifTrnList& transactionList() {
  static QifTrnList list;
  return list;
}

std::vector<LedgerCoaRec> readChart(const std::string& dataFolder) {
  std::vector<LedgerCoaRec> chart;
  const RecordFile coa = RecordFile::open(findDataFile(ADDBACKSLASH(dataFolder), "KVGL.COA"),
                                          LedgerCoaRec::kLength, RecordFile::Mode::ReadOnly);
  std::vector<std::uint8_t> bytes;
  if (!coa.isOpen() || !coa.readAll(bytes)) return chart;
  // Whole records only; leftover bytes at the end of the file are ignored.
  const std::size_t records = bytes.size() / LedgerCoaRec::kLength;
  chart.reserve(records);
  for (std::size_t r = 0; r < records; ++r) {
    chart.push_back(LedgerCoaRec::fromBytes(
        ConstBytes(bytes).subspan(r * LedgerCoaRec::kLength, LedgerCoaRec::kLength)));
  }
  return chart;
}

}  // namespace

QifChart QIFMAPCATEGORY(const std::string& dataFolder, QifTrnList& list) {
  QifChart chart = qifChartOf(readChart(dataFolder));
  for (std::size_t i = 1; i <= list.size(); ++i) mapCategory(list.at(i), chart);
  return chart;
}

void QIFMAPPAYEE(QifTrnList& list) {
  std::vector<VendorRec> vendors;
  for (NumberedVendor& v : vendorFiles().liveVendors()) vendors.push_back(std::move(v.vendor));
  for (std::size_t i = 1; i <= list.size(); ++i) mapPayee(list.at(i), vendors);
}

}  // namespace brisko::qif

std::int32_t QIFREAD(const std::string& dataFolder, const std::string& defaultAccount) {
  using namespace brisko;
  using namespace brisko::qif;
  QifTrnList& list = transactionList();
  // Emptied before any check, so after a failed read QIFGET finds nothing from the run before.
  list.clear();

  const std::string path = findDataFile(ADDBACKSLASH(dataFolder), "KVAP.QIF");
  if (FILEEXISTS(path) == 0) {
    MBPLAINMSG("No file to import");
    return 0;
  }
  std::vector<std::uint8_t> bytes;
  {
    const RecordFile file = RecordFile::open(path, 1, RecordFile::Mode::ReadOnly);
    // A failed open and a failed read end with the same message.
    if (!file.isOpen() || !file.readAll(bytes)) {
      MBPLAINMSG("KVAP.QIF is already opened");
      return 0;
    }
  }
  QifParse parsed =
      parseQif(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (parsed.transactions.empty()) {
    MBPLAINMSG("Nothing to read");
    return 0;
  }
  if (parsed.percentSplit) MBPLAINMSG("Percentage splits are not supported.");

  list = std::move(parsed.transactions);
  // The order matters: amounts are completed first, categories get the first say on the account,
  // vendors fill the gaps, and settling needs the results of all three.
  for (std::size_t i = 1; i <= list.size(); ++i) completeAmount(list.at(i));
  const QifChart chart = QIFMAPCATEGORY(dataFolder, list);
  QIFMAPPAYEE(list);
  for (std::size_t i = 1; i <= list.size(); ++i) settleTransaction(list.at(i), chart, defaultAccount);
  return static_cast<std::int32_t>(list.size());
}

void QIFGET(std::int32_t i, brisko::QifTrnRec& rec) {
  const brisko::qif::QifTrnList& list = brisko::qif::transactionList();
  // The lower bound keeps 0 out, for which at() would compute an index below the first block.
  if (i >= 1 && static_cast<std::size_t>(i) <= list.size()) rec = list.at(static_cast<std::size_t>(i));
}

void QIFCLEANUP() { brisko::qif::transactionList().clear(); }
