/*
 * Exposes the process's single CustomerFiles as plain functions that pass numbers and records
 * straight through. The data folder has to be opened first; positions then come from a code lookup
 * or a filled list and serve the read, rewrite and delete calls.
 */
#include "library/customers/customer_routines.h"

#include "library/customers/customer_files.h"
#include "library/dialogs/message_box.h"
#include "library/frame/open_files.h"

using brisko::customerFiles;

std::int32_t AROPENCUSTFILE(const std::string& dataFolder) {
  return customerFiles().openCustomerFile(dataFolder) ? -1 : 0;
}

void ARCLOSEFILES() {
  customerFiles().closeFile();
  closeAllLibraryFiles();
}

void ARGETCUST(std::int32_t position, brisko::CustomerRec& rec) {
  customerFiles().getCustomer(position, rec);
}

void ARPUTNEWCUST(brisko::CustomerRec& rec) { customerFiles().putNewCustomer(rec); }

void ARPUTOLDCUST(std::int32_t position, brisko::CustomerRec& rec, std::int32_t n,
                  std::int16_t flush) {
  // Any non-zero flush counts as true, -1 included.
  customerFiles().putOldCustomer(position, rec, n, flush != 0);
}

void ARDELETECUSTOMER(std::int32_t position) { customerFiles().deleteCustomer(position); }

std::int32_t ARCUSTARRAYPOS(const std::string& code) {
  return customerFiles().customerPosition(code);
}

void ARCLEANCUSTFILE(const std::string& dataFolder) {
  // The error object tests true only on failure, so a successful compaction shows no message.
  if (const brisko::FileError err = customerFiles().compact(dataFolder)) {
    MBPLAINMSG("Error " + std::to_string(err.number()) +
               " compacting the customer file. It was left as it was.");
  }
}
