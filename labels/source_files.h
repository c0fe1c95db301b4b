// Reading one of the suite's record files whole for the label program, which never writes
// or locks the other programs' files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/file_error.h"

namespace brisko {

// The whole file `name` of `dataPath` (found regardless of letter case). A missing file is
// empty and no error; any other failure leaves `out` empty and is returned.
FileError readSourceFile(const std::string& dataPath, std::string_view name,
                         std::vector<std::uint8_t>& out);

// Whether KVAR.CUS of this length holds 330-byte records (else the older 236-byte form).
bool isCurrentCustomerFile(std::size_t length);

}  // namespace brisko
