// KVMICR.DAT, the MICR settings file of a data folder: one MicrSetupRec. Every routine opens
// it for one operation and closes it again; nothing of it stays in memory between calls.
#pragma once

#include <cstdint>
#include <string>

#include "library/checks/micr_setup_rec.h"
#include "runtime/file_error.h"

namespace brisko::micr {

// The file in `dataFolder` (a separator ensured), found in any letter case.
std::string micrFilePath(const std::string& dataFolder);
bool micrFileExists(const std::string& dataFolder);

// Reads record 1; a short file reads as zeros where it ends. A missing file is created empty
// when `create` is set, else FileNotFound. `length` (may be null) gets the file's length.
// On failure `rec` is left as it was.
FileError readMicrRecord(const std::string& dataFolder, bool create, MicrSetupRec& rec,
                         std::uint64_t* length = nullptr);

// Replaces record 1, keeping whatever follows it. The old file stays intact on failure.
FileError writeMicrRecord(const std::string& dataFolder, const MicrSetupRec& rec);

// "Error <n> opening:" (or writing) and the path, as a plain library message.
void showMicrFileError(const char* action, const std::string& dataFolder, const FileError& err);

}  // namespace brisko::micr
