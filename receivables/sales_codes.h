// The sales-code table: KVAR.DES in memory, sorted by the upper-cased code, with the lookup
// text the other screens search, and the file operations that keep KVAR.DES in step with it.
// Every change rewrites the file and reads it back, so the table is always the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/receivables/receivables_des_rec.h"
#include "formats/receivables/receivables_inv_rec.h"
#include "runtime/file_error.h"

namespace brisko {
class CustomerFiles;
}

namespace brisko::receivables {

inline constexpr std::int32_t kMostSalesCodes = 5000;

class SalesCodes {
 public:
  enum class Load { Loaded, Damaged, Failed };
  enum class Mode { Insert = 1, Change = 2 };

  // Entries 1..count().
  std::int32_t count() const { return static_cast<std::int32_t>(codes_.size()); }
  const ReceivablesDesRec& operator[](std::int32_t position) const {
    return codes_[static_cast<std::size_t>(position - 1)];
  }
  std::int32_t capacity() const { return capacity_; }
  // Every code's four characters followed by "»", in table order.
  const std::string& lookup() const { return lookup_; }
  // Position of the code (blank-padded to four characters), 0 when there is none. With
  // ignoreCase "abc" finds "ABC".
  std::int32_t find(const std::string& code, bool ignoreCase) const;
  // Where a new code goes: after every code that does not sort after it.
  std::int32_t insertionPoint(const std::string& code) const;
  // The capacity after a load or when full: count + 50, at most 5000.
  void grow();

  // KVAR.DES of the folder (a KVARDES.DAT taken over, or a KVARDES.TMP that an interrupted
  // rewrite left in its place put back). An empty or missing file gets the placeholder
  // "000!" "unidentified" and is written. Damaged: not a whole number of records; the table
  // is left as it was.
  Load load(const std::string& dataPath);
  const FileError& lastError() const { return error_; }

  // Stores `work`. Without resort the entry at `position` is replaced and that one record
  // written; with resort (mode Change takes the old entry out first) the code goes to its
  // sorted place and the whole file is rewritten. Returns the code's position, 0 when the
  // file could not be written (lastError()).
  std::int32_t store(const std::string& dataPath, std::int32_t position, Mode mode, bool resort,
                     const ReceivablesDesRec& work);
  // Takes the entry out and rewrites the file; false when it could not be written.
  bool remove(const std::string& dataPath, std::int32_t position);
  // Rewrites KVAR.DES from the table: a new file written beside it, synced and renamed over
  // it, so a failure leaves the old file whole; then reads it back.
  bool saveFile(const std::string& dataPath);
  // Every code's ledger account blank, the file rewritten.
  bool clearLedgerAccounts(const std::string& dataPath);

 private:
  void rebuildLookup();
  bool fail(FileError err);

  std::vector<ReceivablesDesRec> codes_;
  std::int32_t capacity_ = 0;
  std::string lookup_;
  FileError error_;
};

// The placeholder a folder without sales codes gets.
ReceivablesDesRec unidentifiedSalesCode();

// Why a code typed on the sales-code screen cannot be stored, or nothing. `editing` is the
// position of the entry being edited (0 while inserting): it may keep its own code in
// another letter case.
std::optional<std::string> salesCodeRefusal(const SalesCodes& codes, const std::string& code,
                                            std::int32_t editing);

// A list entry: the code, `separator` (" - " or " ") and the 32-character description.
std::string salesCodeItem(const ReceivablesDesRec& rec, const std::string& separator);
// The sales-tax code choices: positions of the codes with price 0 that are not taxable.
std::vector<std::int32_t> salesTaxCodeChoices(const SalesCodes& codes);

// The ledger's entry accounts a sales code may post to, from KVGL.COA: each account, a blank
// and its 27-character description. Read without creating the file: a folder without a
// ledger keeps none.
std::vector<std::string> ledgerAccountChoices(const std::string& dataPath);

// Whether a live record of the open period names the code.
bool salesCodeInUse(const std::vector<ReceivablesInvRec>& records, const std::string& code);

// Rewrites `oldCode` as `newCode` in every record of the transaction files of periods
// 0..periodsToKeep that exist. Invoice lines keep the old code. Nothing when the two
// four-character codes are equal.
FileError renameSalesCodeInPeriods(const std::string& dataPath, int periodsToKeep, const std::string& newCode,
                                   const std::string& oldCode);

// The customers' automatic bills that name `code`: with replace they name `newCode`, else
// their code is blanked and their amount and day zeroed. Every customer of the index is
// written back, the last with a flush.
void renameAutoBillCode(CustomerFiles& customers, bool replace, const std::string& code,
                        const std::string& newCode);

}  // namespace brisko::receivables
