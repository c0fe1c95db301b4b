/*
 * Reads a record file whole into memory and tells customer file forms apart by length.
 */
#include "labels/source_files.h"

#include <sys/stat.h>

#include "library/customers/customer_rec.h"
#include "runtime/data_file_name.h"
#include "runtime/regular_file.h"

namespace brisko {

FileError readSourceFile(const std::string& dataPath, std::string_view name,
                         std::vector<std::uint8_t>& out) {
  out.clear();
  const std::string path = findDataFile(dataPath, name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return readRegularFile(path, out);
}

// A length of 0 counts as current, and so does 660; 236 leaves a remainder and does not.
bool isCurrentCustomerFile(std::size_t length) { return length % CustomerRec::kFileLength == 0; }

}  // namespace brisko
