// The customer file that the library holds open for receivables, with its in-memory code
// index: receivables names a customer by its position in code order. A deleted customer keeps
// its record with the deleted code until the file is compacted. One object per process
// (customerFiles()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/customers/customer_rec.h"
#include "library/frame/open_files.h"
#include "library/vendors/key_index.h"
#include "runtime/file_error.h"

namespace brisko {

struct CustomerIndexEntry : KeyIndexEntry {
  std::string zip;  // 7 characters; set only when the lists are filled
};

// A live customer as the lists show it, in code order.
struct CustomerListing {
  std::string code;  // 10
  std::string name;  // 32: NameLine1, or NameLine2 when the first is blank
  std::string zip;   // 7
};

class CustomerFiles {
 public:
  // Opens KVAR.CUS of `folder` (created when missing), closing an earlier handle first.
  // False when it cannot be opened or its length is not a whole number of records.
  bool openCustomerFile(const std::string& folder);
  void closeFile() { cus_.close(); }
  bool isOpen() const { return cus_.isOpen(); }

  // Builds the index from the live records, with each customer's ZIP, and returns them in
  // code order.
  std::vector<CustomerListing> buildCustomerIndex();
  // Position of the customer with `code` (a to z taken as A to Z); -1 when absent or blank.
  std::int32_t customerPosition(const std::string& code) const;
  // Reads the customer of `position` into `rec` (its alignment bytes untouched); false when
  // the position is outside the index or the record cannot be read.
  bool getCustomer(std::int32_t position, CustomerRec& rec) const;
  // Appends the customer and rebuilds the index from the file (ZIPs empty).
  void putNewCustomer(const CustomerRec& rec);
  // Rewrites the customer of `position`. n > 0: the entry takes the record's code and the
  // first n entries are sorted again. False when the record was not written (or flushed).
  bool putOldCustomer(std::int32_t position, const CustomerRec& rec, std::int32_t n, bool flush);
  // Marks the customer deleted in the file and drops its index entry.
  void deleteCustomer(std::int32_t position);

  // Rewrites KVAR.CUS with its live customers in code order: the new records go to a
  // temporary file beside it, which is synced and renamed over KVAR.CUS, and the new file is
  // opened and locked in place of the old. On any failure (a damaged file included) KVAR.CUS
  // stays as it was and the temporary file is removed. The index is rebuilt from the new file
  // (ZIPs empty).
  FileError compact(const std::string& folder);

  const std::vector<CustomerIndexEntry>& index() const { return index_; }

 private:
  bool validPosition(std::int32_t position) const;
  bool readRecord(std::int32_t record, CustomerRec& rec) const;
  bool writeRecord(std::int32_t record, const CustomerRec& rec);
  void rebuildIndex();

  LibraryFile cus_;  // in the library's table, so that its unload closes it
  std::string path_;
  std::vector<CustomerIndexEntry> index_;
  KeyCodeLookup lookup_;  // invalidated by every change of index_
};

CustomerFiles& customerFiles();

}  // namespace brisko
